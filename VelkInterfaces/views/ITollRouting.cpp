#include "VelkInterfaces/views/ITollRouting.h"

ITollRouting::~ITollRouting() = default;

long ITollRouting::id()
{
    return 0;
}

long ITollRouting::tollDeciPointId()
{
    return 0;
}

long ITollRouting::tollLaneId()
{
    return 0;
}

double ITollRouting::calcuLength()
{
    return 0.0;
}

bool ITollRouting::contain(ISection* /*section*/)
{
    return false;
}

ISection* ITollRouting::nextRoad(ISection* /*section*/)
{
    return nullptr;
}

QList<ILink*> ITollRouting::getLinks()
{
    return {};
}

QList<IConnector*> ITollRouting::getConns()
{
    return {};
}
