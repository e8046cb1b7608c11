// GraphicsScene: signal control read from storage into the scene — the
// controllers and signal groups, the lamps placed on their lanes and lane
// connectors and linked with the phases that switch them, and the arterial
// main lines. Records that storage cannot deliver are skipped silently.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/signal/GSignalLamp.h"

#include <QtCore/QStringList>

namespace GraphicsSceneSignals {

// Foot of the point on the line, its segment and the fraction of that
// segment's length between the segment's first point and the point.
struct Placement
{
    int segment = -1;
    double fraction = 0.0;
};

template <typename LaneObject>
Placement placeOn(LaneObject* laneObject, const QList<QPointF>& line, const QPointF& position)
{
    Placement placement;
    QPointF foot;
    gGeometryTools.getNearestProofFromPointToPoints(position, &line, foot, placement.segment, 0);
    if (placement.segment >= 0 && placement.segment < line.size()) {
        const double segmentLength = laneObject->segmLength(placement.segment);
        // A segment of no length places the lamp at its start.
        if (segmentLength > 0.0)
            placement.fraction =
                gGeometryTools.distanceTwoPoint(position, line.at(placement.segment)) / segmentLength;
    }
    return placement;
}

} // namespace GraphicsSceneSignals

using namespace GraphicsSceneSignals;

void GraphicsScene::loadTrafficLight(QSqlDatabase& database, long netId)
{
    QList<long> ids;
    DBTools::selectTrafficLights(database, netId, ids);
    for (long id : qAsConst(ids)) {
        if (SignalController* controller = DBTools::selectTrafficLightByID(database, netId, id))
            mlSignalController.append(controller);
    }
}

void GraphicsScene::loadSignalGroup(QSqlDatabase& database, long netId)
{
    QList<long> ids;
    DBTools::selectSignalGroupIDs(database, netId, ids);
    for (long id : qAsConst(ids)) {
        if (SignalController* group = DBTools::selectSignalGroupByID(database, netId, id))
            mlSignalController.append(group);
    }
}

void GraphicsScene::loadSignalLamp(QSqlDatabase& database, long netId)
{
    mlGSignalLamp.clear();
    QList<long> ids;
    DBTools::selectSignalLampIDs(database, netId, ids);
    for (long id : qAsConst(ids)) {
        SignalLamp* record = DBTools::selectSignalLampByID(database, netId, id);
        if (!record)
            continue;
        const QPointF position(record->x, record->y);
        ILaneObject* laneObject = nullptr;
        Placement placement;
        if (record->toLaneID != 0) {
            GLaneConnector* laneConnector = findGLaneConnectorByID(record->laneID, record->toLaneID);
            if (!laneConnector) {
                delete record;
                continue;
            }
            placement = placeOn(laneConnector, laneConnector->mlCenterPoint, position);
            if (laneConnector->mpToGLane)
                record->toLaneNumber = laneConnector->mpToGLane->number();
            if (laneConnector->mpFromGLane)
                record->fromLaneNumber = laneConnector->mpFromGLane->number();
            laneObject = laneConnector;
        } else {
            // The registry files each lane id once, so its index answers what
            // a walk of the list would; the walk stays for an index gone stale.
            GLane* lane = mlGLane.value(record->laneID);
            if (!lane || lane->id() != record->laneID) {
                lane = nullptr;
                const ListHash<GLane*> lanes = mlGLane;
                for (GLane* candidate : lanes) {
                    if (candidate && candidate->id() == record->laneID) {
                        lane = candidate;
                        break;
                    }
                }
            }
            if (!lane) {
                delete record;
                continue;
            }
            placement = placeOn(lane, *lane->centerPoints(), position);
            laneObject = lane;
        }
        // The item owns the record from here on and places itself.
        auto* lamp = new GSignalLamp(laneObject, record, nullptr);
        lamp->mTrafficLightId = record->TrafficLightId;
        lamp->mSegmIndex = placement.segment;
        lamp->mSegmRatio = placement.fraction;
        putGSignalLampToMap(lamp);
        mlGSignalLamp.append(lamp);
        addItem(lamp);
    }

    // Lamps and phases learn of each other; a phase's lamps follow from the
    // lamps' phase lists.
    GraphicsScene* live = gpScene ? gpScene : this;
    for (SignalController* controller : qAsConst(mlSignalController)) {
        for (SignalPlan* plan : controller ? controller->getPlans() : QList<SignalPlan*>()) {
            for (SignalPhase* phase : plan ? plan->getPhases() : QList<SignalPhase*>()) {
                if (!phase)
                    continue;
                // Empty parts stay: a part that is not a number looks up lamp 0.
                const QStringList parts = phase->signalLampIds().split(QLatin1Char(','));
                for (const QString& part : parts) {
                    GSignalLamp* lamp = live->findGSignalLampById(part.toLong(nullptr, 10));
                    if (!lamp || !lamp->mpSignalLamp)
                        continue;
                    if (!lamp->mpSignalLamp->phases.contains(phase))
                        lamp->mpSignalLamp->phases.append(phase);
                }
            }
        }
    }
}

void GraphicsScene::loadMainline(QSqlDatabase& database, long netId)
{
    // The list is emptied, not freed: its main lines may be held elsewhere.
    mlTrafficLightMainline.clear();
    QList<long> ids;
    DBTools::selectMainlineIDs(database, netId, ids);
    for (long id : qAsConst(ids)) {
        if (TrafficLightMainline* mainline = DBTools::selectTrafficLightMainlineByID(database, netId, id))
            mlTrafficLightMainline.append(mainline);
    }
}
