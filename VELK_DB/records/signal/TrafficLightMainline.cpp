#include "VELK_DB/records/signal/TrafficLightMainline.h"

#include <utility>

TrafficLightMainline::TrafficLightMainline() = default;

TrafficLightMainline::~TrafficLightMainline() = default;

int TrafficLightMainline::id()
{
    return SignalMainLineId;
}

QString TrafficLightMainline::name()
{
    return mName;
}

void TrafficLightMainline::setName(QString newName)
{
    mName = std::move(newName);
}

QList<Mainline> TrafficLightMainline::mainlines()
{
    return mainlineList;
}

void TrafficLightMainline::addMainlines(Mainline mainline)
{
    mainlineList.append(mainline);
}

void TrafficLightMainline::removeAllMainlines()
{
    mainlineList.clear();
}
