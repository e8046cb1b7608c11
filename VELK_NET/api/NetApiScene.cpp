#include "VELK_NET/api/NetApiScene.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/road/GLink.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>

#include <cmath>

namespace {

using LanePair = QPair<long, long>;

// Stacking values of the background map and the grid group (before and
// after the grid is drawn).
constexpr double kBackgroundMapZ = -100000.0;
constexpr double kGridZ = -99990.0;
constexpr double kDrawnGridZ = -99999.0;

// False when a pair of the record is already in the set; the pairs are added.
bool addLanePairs(const Connector* record, QSet<LanePair>& pairs)
{
    for (const LaneConnector* laneConnector : record->mlLaneConnector) {
        if (!laneConnector)
            continue;
        const LanePair pair(laneConnector->mpFromLane ? laneConnector->mpFromLane->laneID : 0,
                            laneConnector->mpToLane ? laneConnector->mpToLane->laneID : 0);
        if (pairs.contains(pair))
            return false;
        pairs.insert(pair);
    }
    return true;
}

// What the interface takes out of a scene's signal control and the scene
// keeps no list of: phases taken out of their plan and main lines taken out
// of the network. Freed with the scene; the controllers and main lines
// themselves live in the scene's own lists.
struct SignalRecords
{
    QList<SignalPhase*> detached;
    QList<TrafficLightMainline*> removedMainlines;

    ~SignalRecords()
    {
        QSet<SignalPhase*> phases;
        for (SignalPhase* phase : qAsConst(detached))
            phases.insert(phase);
        qDeleteAll(phases);
        QSet<TrafficLightMainline*> lines;
        for (TrafficLightMainline* line : qAsConst(removedMainlines))
            lines.insert(line);
        qDeleteAll(lines);
    }
};

SignalRecords* signalRecordsOf(GraphicsScene* scene)
{
    static QHash<GraphicsScene*, SignalRecords*> records;
    if (!scene) {
        // Writes without a scene go nowhere.
        static SignalRecords none;
        none.detached.clear();
        none.removedMainlines.clear();
        return &none;
    }
    SignalRecords*& entry = records[scene];
    if (!entry) {
        entry = new SignalRecords;
        QObject::connect(scene, &QObject::destroyed, [scene] {
            delete records.take(scene);
        });
    }
    return entry;
}

// Without a scene a list that is empty on every call.
template <typename T>
QList<T*>& sceneListOr(QList<T*> GraphicsScene::*list)
{
    if (gpScene)
        return gpScene->*list;
    static QList<T*> none;
    none.clear();
    return none;
}

} // namespace

namespace NetApiScene {

NetInterface* networkInterface(NetInterface* fallback)
{
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    return net ? net : fallback;
}

QList<SignalController*>& signalControllers()
{
    return sceneListOr(&GraphicsScene::mlSignalController);
}

QList<SignalController*>& parkedSignalControllers()
{
    return sceneListOr(&GraphicsScene::mlParkedSignalController);
}

QList<TrafficLightMainline*>& trafficLightMainlines()
{
    return sceneListOr(&GraphicsScene::mlTrafficLightMainline);
}

QList<TrafficLightMainline*>& removedMainlines()
{
    return signalRecordsOf(gpScene)->removedMainlines;
}

QList<SignalPhase*>& detachedPhases()
{
    return signalRecordsOf(gpScene)->detached;
}

void removeTrafficLight(SignalController* controller)
{
    // Only a controller of the scene's list is parked: the scene frees what it parks.
    if (gpScene && controller && gpScene->mlSignalController.contains(controller))
        gpScene->removeTrafficLight(controller);
}

bool linkIdFree(long linkId)
{
    return !gpScene || !gpScene->mlGLink.value(linkId);
}

bool connectorIdFree(long connectorId)
{
    return !gpScene || !gpScene->mlGConnector.value(connectorId + kConnectorSectionIdOffset);
}

bool laneConnectorPairsUnique(Connector* record)
{
    if (!record)
        return true;
    QSet<LanePair> pairs;
    if (!addLanePairs(record, pairs))
        return false;
    if (!gpScene)
        return true;
    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
    for (GConnector* connector : connectors) {
        Connector* other = connector ? connector->mpConnector : nullptr;
        if (!other || other->connID == record->connID)
            continue;
        if (!addLanePairs(other, pairs))
            return false;
    }
    return true;
}

GLaneConnector* findLaneConnector(long fromLaneId, long toLaneId)
{
    if (!gpScene)
        return nullptr;
    const ListHash<GLaneConnector*> laneConnectors = gpScene->mlGLaneConnector;
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (laneConnector && laneConnector->mpFromGLane && laneConnector->mpToGLane
            && laneConnector->mpFromGLane->id() == fromLaneId && laneConnector->mpToGLane->id() == toLaneId)
            return laneConnector;
    }
    return nullptr;
}

void refitItemsOnLanes(GLink* link)
{
    if (!gpScene || !link)
        return;
    for (int type : {NetItemType::GSignalLampType, NetItemType::GVehicleDrivInfoCollecterType,
                     NetItemType::GVehicleQueueCounterType, NetItemType::GReduceSpeedAreaType,
                     NetItemType::GGuideArrowType, NetItemType::GBusStationType})
        gpScene->removeAndAdjustItemByGLane(type, link);
}

void addCustomerItem(CustomerGraphicsObject* item)
{
    if (gpScene)
        gpScene->addCustomerItem(item);
}

void setSceneRectByConfig()
{
    Configuration* config = gNet.config();
    if (!gpScene || !gpScene->scene() || !config || config->scale <= 0.0)
        return;
    const double step = 50.0 / config->scale;
    auto halfExtent = [step, config](double configured) {
        return (std::floor(configured / config->scale / 2.0 / step) + 1.0) * step;
    };
    const double halfWidth = halfExtent(config->sceneWidth);
    const double halfHeight = halfExtent(config->sceneHeight);
    gpScene->scene()->setSceneRect(-halfWidth, -halfHeight, 2.0 * halfWidth, 2.0 * halfHeight);
}

double roadNetArea()
{
    if (!gpScene)
        return 0.0;
    QPolygonF points;
    const ListHash<GLink*> links = gpScene->mlGLink;
    points.reserve(3 * links.count());
    for (GLink* link : links)
        points += QPolygonF(QVector<QPointF>::fromList(link->mlCenterPoint));
    QPainterPath path;
    path.addPolygon(points);
    const QRectF bounds = path.boundingRect();
    const double scale = gNet.config() ? gNet.config()->scale : 1.0;
    return bounds.height() * bounds.width() * scale * scale;
}

void setBackgroundMapVisible(bool visible)
{
    // The background map item stands lowest in the Qt scene.
    if (!gpScene || !gpScene->scene())
        return;
    for (QGraphicsItem* item : gpScene->scene()->items()) {
        if (item->zValue() == kBackgroundMapZ)
            item->setVisible(visible);
    }
}

void setGridVisible(bool visible)
{
    if (!gpScene || !gpScene->scene())
        return;
    for (QGraphicsItem* item : gpScene->scene()->items()) {
        if (item->zValue() == kGridZ || item->zValue() == kDrawnGridZ)
            item->setVisible(visible);
    }
}

bool hasCrossPoints(GLaneConnector* laneConnector)
{
    QList<Crossing> unused;
    return crossings(laneConnector, unused);
}

bool crossings(GLaneConnector* laneConnector, QList<Crossing>& result)
{
    // The scene keeps no crossing relations of its own yet: nothing is held.
    Q_UNUSED(laneConnector)
    result.clear();
    return false;
}

} // namespace NetApiScene
