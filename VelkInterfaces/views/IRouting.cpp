#include "VelkInterfaces/views/IRouting.h"

IRouting::~IRouting() = default;

long IRouting::id()
{
    return 0;
}

long IRouting::deciPointId()
{
    return 0;
}

double IRouting::calcuLength(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

bool IRouting::contain(ISection* /*section*/)
{
    return false;
}

ISection* IRouting::nextRoad(ISection* /*section*/)
{
    return nullptr;
}

QList<ILink*> IRouting::getLinks()
{
    return {};
}

double IRouting::currRatio()
{
    return 1.0;
}

void IRouting::setVehiStopAtEnd(bool /*stop*/)
{}
