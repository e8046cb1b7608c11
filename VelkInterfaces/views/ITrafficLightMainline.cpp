#include "VelkInterfaces/views/ITrafficLightMainline.h"

ITrafficLightMainline::ITrafficLightMainline(QObject* parent)
    : QObject(parent)
{
}

ITrafficLightMainline::~ITrafficLightMainline() = default;

int ITrafficLightMainline::id()
{
    return 0;
}

QString ITrafficLightMainline::name()
{
    return QString();
}

void ITrafficLightMainline::setName(QString /*name*/)
{}

void ITrafficLightMainline::removeAllMainlines()
{}
