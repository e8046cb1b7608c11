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
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/road/GLink.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QPair>
#include <QtCore/QReadLocker>
#include <QtCore/QSet>
#include <QtCore/QVector>
#include <QtCore/QWriteLocker>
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

// The lane ids a lane connector joins (0 for a missing lane).
LanePair lanePairOf(const LaneConnector* laneConnector)
{
    return LanePair(laneConnector->mpFromLane ? laneConnector->mpFromLane->laneID : 0,
                    laneConnector->mpToLane ? laneConnector->mpToLane->laneID : 0);
}

// False when a pair of the record is already in the set; the pairs are added.
bool addLanePairs(const Connector* record, QSet<LanePair>& pairs)
{
    for (const LaneConnector* laneConnector : record->mlLaneConnector) {
        if (!laneConnector)
            continue;
        const LanePair pair = lanePairOf(laneConnector);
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

// State kept for a scene until it is destroyed.
template <typename T>
T& keptFor(GraphicsScene* scene)
{
    static QHash<GraphicsScene*, T*> kept;
    T*& entry = kept[scene];
    if (!entry) {
        entry = new T;
        QObject::connect(scene, &QObject::destroyed, [scene] {
            delete kept.take(scene);
        });
    }
    return *entry;
}

SignalRecords* signalRecordsOf(GraphicsScene* scene)
{
    if (!scene) {
        // Writes without a scene go nowhere.
        static SignalRecords none;
        none.detached.clear();
        none.removedMainlines.clear();
        return &none;
    }
    return &keptFor<SignalRecords>(scene);
}

// Whether two lists share their data: a list copied from the other and
// changed since has its own (implicit sharing detaches it), so the same data
// means the same content.
template <typename T>
bool sameData(const QList<T>& a, const QList<T>& b)
{
    return a.size() == b.size() && (a.isEmpty() || &a.at(0) == &b.at(0));
}

// What the last refresh of the links' routing lists saw: the routing
// registry in order, each routing's link lists (shared copies) and the list
// each link got.
struct LinkRoutings
{
    QList<GRouting*> routings;
    QVector<QList<QList<GLink*>>> pieces;
    QHash<GLink*, QList<GRouting*>> byLink;
};

// The link lists of the routing's pieces, as the routing seam of the links gives them.
QList<QList<GLink*>> routingPieces(const GRouting* routing)
{
    QList<QList<GLink*>> pieces;
    for (const OneRouting& piece : routing->mlOneRouting)
        pieces.append(piece.mlGLink);
    return pieces;
}

bool samePieces(const GRouting* routing, const QList<QList<GLink*>>& kept)
{
    const QList<OneRouting>& pieces = routing->mlOneRouting;
    if (pieces.size() != kept.size())
        return false;
    for (int i = 0; i < kept.size(); ++i) {
        if (!sameData(pieces.at(i).mlGLink, kept.at(i)))
            return false;
    }
    return true;
}

// A registered connector as the lane-pair check last counted it: what its
// pairs were read from, so that any change of them is seen.
struct CountedConnector
{
    GConnector* item = nullptr;
    Connector* record = nullptr;
    long connId = 0;
    QList<LaneConnector*> laneConnectors; // shared copy of the record's list
    QVector<const Lane*> lanes;           // from and to lane of each lane connector
    QVector<LanePair> pairs;

    explicit CountedConnector(GConnector* connector)
        : item(connector)
        , record(connector->mpConnector)
    {
        if (!record)
            return;
        connId = record->connID;
        laneConnectors = record->mlLaneConnector;
        for (const LaneConnector* laneConnector : qAsConst(laneConnectors)) {
            if (!laneConnector)
                continue;
            lanes << laneConnector->mpFromLane << laneConnector->mpToLane;
            pairs.append(lanePairOf(laneConnector));
        }
    }

    bool unchanged(GConnector* connector) const
    {
        if (connector != item || connector->mpConnector != record)
            return false;
        if (!record)
            return true;
        if (record->connID != connId || !sameData(record->mlLaneConnector, laneConnectors))
            return false;
        int k = 0;
        for (const LaneConnector* laneConnector : qAsConst(laneConnectors)) {
            if (!laneConnector)
                continue;
            if (laneConnector->mpFromLane != lanes.at(2 * k) || laneConnector->mpToLane != lanes.at(2 * k + 1)
                || lanePairOf(laneConnector) != pairs.at(k))
                return false;
            ++k;
        }
        return true;
    }
};

// The lane pairs of every registered connector with a record, counted: the
// registry's connectors at the last check, in order, with how often each
// pair occurs.
struct LanePairIndex
{
    QVector<CountedConnector> connectors;
    QHash<LanePair, int> counts;
    // Occurrences beyond the first, over all pairs.
    int repeats = 0;
    QMultiHash<long, int> byConnId; // connector id -> index in connectors

    void add(GConnector* connector)
    {
        connectors.append(CountedConnector(connector));
        const CountedConnector& counted = connectors.last();
        if (!counted.record)
            return;
        byConnId.insert(counted.connId, connectors.size() - 1);
        for (const LanePair& pair : counted.pairs) {
            if (counts[pair]++ > 0)
                ++repeats;
        }
    }

    // In step with the scene's connector registry: counted again from
    // scratch unless the registry only grew and nothing counted changed
    // (every counted connector is looked at, the records may change in place).
    void follow(const QList<GConnector*>& current)
    {
        bool grown = current.size() >= connectors.size();
        for (int i = 0; grown && i < connectors.size(); ++i)
            grown = connectors.at(i).unchanged(current.at(i));
        if (!grown)
            *this = LanePairIndex();
        for (int i = connectors.size(); i < current.size(); ++i)
            add(current.at(i));
    }
};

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
    // The registered pairs are counted once and kept in step with the
    // registry; the connectors sharing the record's id are taken out of the
    // counts here.
    LanePairIndex& index = keptFor<LanePairIndex>(gpScene);
    index.follow(gpScene->mlGConnector.toList());
    QHash<LanePair, int> skipped;
    int repeats = index.repeats;
    for (auto it = index.byConnId.constFind(record->connID); it != index.byConnId.cend() && it.key() == record->connID;
         ++it) {
        for (const LanePair& pair : index.connectors.at(it.value()).pairs) {
            if (index.counts.value(pair) - skipped[pair]++ >= 2)
                --repeats;
        }
    }
    if (repeats > 0)
        return false;
    for (const LanePair& pair : qAsConst(pairs)) {
        if (index.counts.value(pair) - skipped.value(pair) > 0)
            return false;
    }
    return true;
}

void refreshLinkRoutings()
{
    if (!gpScene)
        return;
    LinkRoutings& last = keptFor<LinkRoutings>(gpScene);
    const QList<GRouting*> routings = gpScene->mlGRouting.toList();
    bool extended = routings.size() >= last.routings.size();
    for (int i = 0; extended && i < last.routings.size(); ++i)
        extended = routings.at(i) == last.routings.at(i) && samePieces(routings.at(i), last.pieces.at(i));
    if (!extended) {
        last.pieces.clear();
        last.byLink.clear();
    }
    for (int i = last.pieces.size(); i < routings.size(); ++i) {
        GRouting* routing = routings.at(i);
        const QList<QList<GLink*>> pieces = routingPieces(routing);
        for (const QList<GLink*>& piece : pieces) {
            for (GLink* link : piece) {
                QList<GRouting*>& list = last.byLink[link];
                // Once per routing, even when several of its pieces hold the link.
                if (list.isEmpty() || list.last() != routing)
                    list.append(routing);
            }
        }
        last.pieces.append(pieces);
    }
    last.routings = routings;

    const QList<GLink*> links = gpScene->mlGLink.toList();
    for (GLink* link : links) {
        if (!link)
            continue;
        const QList<GRouting*> result = last.byLink.value(link);
        {
            QReadLocker locker(&link->mRoutingFlagLock);
            if (sameData(link->mlGRouting, result))
                continue;
        }
        QWriteLocker locker(&link->mRoutingFlagLock);
        link->mlGRouting = result;
    }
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
