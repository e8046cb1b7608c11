#include "VELK_NET/scene/IRoadNetLoader.h"

GLink* IRoadNetLoader::createGLink(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GGuideArrow* IRoadNetLoader::createGGuideArrow(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GConnector* IRoadNetLoader::createGConnector(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GDecisionPoint* IRoadNetLoader::createGDecisionPoint(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GDeparturePoint* IRoadNetLoader::createGDeparturePoint(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GVehicleDrivInfoCollector* IRoadNetLoader::createGVehicleDrivInfoCollecter(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GVehicleQueueCounter* IRoadNetLoader::createGVehicleQueueCounter(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GVehicleTravelDetector* IRoadNetLoader::createGVehicleTravelDetector(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GReduceSpeedArea* IRoadNetLoader::createGReduceSpeedArea(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GBusStation* IRoadNetLoader::createGBusStation(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

GBusLine* IRoadNetLoader::createGBusLine(QSqlDatabase&, long, long, bool)
{
    return nullptr;
}

IRoadNetLoader::~IRoadNetLoader() = default;
