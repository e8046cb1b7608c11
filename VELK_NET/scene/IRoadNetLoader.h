#pragma once

#include "VELK_NET/VELK_NET_export.h"

class GBusLine;
class GBusStation;
class GConnector;
class GDecisionPoint;
class GDeparturePoint;
class GGuideArrow;
class GLink;
class GReduceSpeedArea;
class GVehicleDrivInfoCollector;
class GVehicleQueueCounter;
class GVehicleTravelDetector;
class QSqlDatabase;

// What the network loader offers the item-creation objects: one create
// operation per bulk item kind. An implementation reads record `id` of network
// `netId` from `db`, answers an item of that id that is registered already,
// answers null when the record or an item it needs is missing, and otherwise
// builds the item, enters it into the live scene's registry and, when asked,
// into the Qt scene. Every operation here answers null.
class VELK_NET_EXPORT IRoadNetLoader
{
public:
    IRoadNetLoader() = default;
    IRoadNetLoader(const IRoadNetLoader&) = default;
    IRoadNetLoader& operator=(const IRoadNetLoader&) = default;

    virtual GLink* createGLink(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GGuideArrow* createGGuideArrow(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GConnector* createGConnector(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GDecisionPoint* createGDecisionPoint(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GDeparturePoint* createGDeparturePoint(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GVehicleDrivInfoCollector* createGVehicleDrivInfoCollecter(QSqlDatabase& db, long netId, long id,
                                                                      bool addToScene);
    virtual GVehicleQueueCounter* createGVehicleQueueCounter(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GVehicleTravelDetector* createGVehicleTravelDetector(QSqlDatabase& db, long netId, long id,
                                                                bool addToScene);
    virtual GReduceSpeedArea* createGReduceSpeedArea(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GBusStation* createGBusStation(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual GBusLine* createGBusLine(QSqlDatabase& db, long netId, long id, bool addToScene);
    virtual ~IRoadNetLoader();
};
