// Links, connectors and lanes through the interface: look-ups, the layer that
// prepares the creation arguments for the core creation operations, lane
// connectors, crossing points and moving links.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/api/NetApiMoves.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtGui/QVector3D>

namespace {

using PointMap = QMap<QString, QList<QVector3D>>;

double networkScale()
{
    return gNet.config() && gNet.config()->scale > 0.0 ? gNet.config()->scale : 1.0;
}

double toScene(double value, UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? value / networkScale() : value;
}

QPointF toScene(const QPointF& point, UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? point / networkScale() : point;
}

QList<QVector3D> toScene(const QList<QVector3D>& points, UnitOfMeasure unit)
{
    if (unit != UnitOfMeasure::Metric)
        return points;
    const float scale = float(networkScale());
    QList<QVector3D> result;
    for (const QVector3D& point : points)
        result.append(point / scale);
    return result;
}

QList<double> toScene(const QList<double>& values, UnitOfMeasure unit)
{
    QList<double> result;
    for (double value : values)
        result.append(toScene(value, unit));
    return result;
}

QList<PointMap> toScene(const QList<PointMap>& maps, UnitOfMeasure unit)
{
    if (unit != UnitOfMeasure::Metric)
        return maps;
    QList<PointMap> result;
    for (const PointMap& map : maps) {
        PointMap converted;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            converted.insert(it.key(), toScene(it.value(), unit));
        result.append(converted);
    }
    return result;
}

QList<QVector3D> flatTo3D(const QList<QPointF>& points)
{
    QList<QVector3D> result;
    for (const QPointF& point : points)
        result.append(QVector3D(float(point.x()), float(point.y()), 0.0f));
    return result;
}

// The break-point spacing in scene units: 1 m unless the plug-in sets another.
double breakPointSpacing()
{
    double metres = 1.0;
    if (gpVelkPlugin) {
        if (CustomerNet* customer = gpVelkPlugin->customerNet()) {
            double value = metres;
            if (customer->curvatureMinDist(NetItemType::GLinkType, 0, value))
                metres = value;
        }
    }
    return metres / networkScale();
}

double planeDistance(const QVector3D& a, const QVector3D& b)
{
    return gGeometryTools.distanceTwoPoint(a.toPointF(), b.toPointF());
}

// Walks the list from its end, dropping the earlier point of every pair
// closer than the spacing, from index first down to stopAt; the indexes go to removed.
void collectClosePoints(QList<QVector3D> points, int stopAt, double spacing, QList<int>& removed)
{
    for (int c = points.size() - 1; c >= stopAt; --c) {
        if (c - 1 < 0 || c >= points.size())
            continue;
        if (planeDistance(points.at(c - 1), points.at(c)) < spacing) {
            points.removeAt(c - 1);
            if (!removed.contains(c - 1))
                removed.append(c - 1);
        }
    }
}

} // namespace

double NetInterfaceBaseImpl::metricToScene(double value, UnitOfMeasure unit)
{
    return toScene(value, unit);
}

QPointF NetInterfaceBaseImpl::metricToScene(const QPointF& point, UnitOfMeasure unit)
{
    return toScene(point, unit);
}

QList<QVector3D> NetInterfaceBaseImpl::metricToScene(const QList<QVector3D>& points, UnitOfMeasure unit)
{
    return toScene(points, unit);
}

QList<double> NetInterfaceBaseImpl::metricToScene(const QList<double>& values, UnitOfMeasure unit)
{
    return toScene(values, unit);
}

QList<PointMap> NetInterfaceBaseImpl::metricToScene(const QList<PointMap>& lanesWithPoints, UnitOfMeasure unit)
{
    return toScene(lanesWithPoints, unit);
}

ILink* NetInterfaceBaseImpl::findLink(long id)
{
    return gpScene ? gpScene->findGLinkByLinkID(id, true) : nullptr;
}

ILane* NetInterfaceBaseImpl::findLane(long id)
{
    if (!gpScene)
        return nullptr;
    const ListHash<GLane*> lanes = gpScene->mlGLane;
    for (GLane* lane : lanes) {
        if (lane && lane->id() == id)
            return lane;
    }
    return nullptr;
}

ILaneConnector* NetInterfaceBaseImpl::findLaneConnector(long fromLaneId, long toLaneId)
{
    return NetApiScene::findLaneConnector(fromLaneId, toLaneId);
}

ILaneConnector* NetInterfaceBaseImpl::findLaneConnector(long id)
{
    if (!gpScene)
        return nullptr;
    const ListHash<GLaneConnector*> laneConnectors = gpScene->mlGLaneConnector;
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (laneConnector && laneConnector->id() == id)
            return laneConnector;
    }
    return nullptr;
}

IConnector* NetInterfaceBaseImpl::findConnector(long id)
{
    return gpScene ? gpScene->findGConnectorByConnID(id) : nullptr;
}

IConnector* NetInterfaceBaseImpl::findConnectorByLinkIds(long fromLinkId, long toLinkId)
{
    if (!gpScene)
        return nullptr;
    return gpScene->findGConnectorByLinkIds(fromLinkId, toLinkId);
}

QList<IConnectorArea*> NetInterfaceBaseImpl::allConnectorArea()
{
    QList<IConnectorArea*> result;
    if (!gpScene)
        return result;
    for (GConnectorArea* area : gpScene->mlGConnectorArea)
        result.append(area);
    return result;
}

IConnectorArea* NetInterfaceBaseImpl::findConnectorArea(long id)
{
    if (!gpScene)
        return nullptr;
    for (GConnectorArea* area : gpScene->mlGConnectorArea) {
        if (area && area->id() == id)
            return area;
    }
    return nullptr;
}

QList<Online::CrossPoint> NetInterfaceBaseImpl::crossPoints(ILaneConnector* laneConnector)
{
    QList<Online::CrossPoint> result;
    GLaneConnector* self = GLaneConnector::iToGLaneConnector(laneConnector);
    if (!self || !gpScene)
        return result;
    QList<NetApiScene::Crossing> held;
    if (SimuEditGate::simulationRunning() && NetApiScene::crossings(self, held)) {
        for (const NetApiScene::Crossing& crossing : held) {
            Online::CrossPoint point;
            point.pLaneConnector = laneConnector;
            point.pCrossedLaneConnector = crossing.other;
            point.distance = crossing.distance;
            point.segmIndex = crossing.segmIndex;
            point.crossPoint = crossing.point;
            result.append(point);
        }
        return result;
    }

    // The other lane connectors of the first connector area holding this one.
    QList<GLaneConnector*> others;
    for (GConnectorArea* area : gpScene->mlGConnectorArea) {
        bool holds = false;
        for (GConnector* connector : area->mlGConnector) {
            if (connector->mlGLaneConnector.contains(self))
                holds = true;
        }
        if (!holds)
            continue;
        for (GConnector* connector : area->mlGConnector) {
            for (GLaneConnector* other : connector->mlGLaneConnector) {
                if (other != self)
                    others.append(other);
            }
        }
        break;
    }
    if (!self->mpFromGLane || !self->mpToGLane)
        return result;
    const QList<QPointF> ownLine = self->centerBreakPoints();
    for (GLaneConnector* other : others) {
        if (!other->mpFromGLane || !other->mpToGLane)
            continue;
        if (other->mpFromGLane == self->mpFromGLane || other->mpToGLane == self->mpToGLane)
            continue;
        if (other->mpGConnector == self->mpGConnector) {
            // Lane connectors of one connector that keep their order never cross.
            const int fromOrder = other->mpFromGLane->number() - self->mpFromGLane->number();
            const int toOrder = other->mpToGLane->number() - self->mpToGLane->number();
            if (fromOrder * toOrder >= 0)
                continue;
        }
        const QList<QPointF> otherLine = other->centerBreakPoints();
        for (QPointF point : gGeometryTools.lPointTwoLine(ownLine, otherLine)) {
            int segment = -1;
            const double distance = gGeometryTools.distToFirstPoint(point, &otherLine, segment);
            Online::CrossPoint entry;
            entry.pLaneConnector = laneConnector;
            entry.pCrossedLaneConnector = other;
            entry.distance = distance;
            entry.segmIndex = segment;
            entry.crossPoint = point;
            if (result.isEmpty() || distance > result.last().distance) {
                result.append(entry);
                continue;
            }
            int at = 0;
            while (at < result.size() && result.at(at).distance < distance)
                ++at;
            result.insert(at, entry);
        }
    }
    return result;
}

ILink* NetInterfaceBaseImpl::createLink3D(QList<QVector3D> points, int laneCount, QString name, bool addToScene,
                                          UnitOfMeasure unit)
{
    const QList<QVector3D> converted = toScene(points, unit);
    if (converted.size() < 2 || laneCount < 1)
        return nullptr;
    // The default width is in scene units whatever unit the points came in.
    const QList<double> widths(QVector<double>(laneCount, 3.5).toList());
    return createLink3DWithLaneWidth(converted, widths, name, addToScene, UnitOfMeasure::Default);
}

ILink* NetInterfaceBaseImpl::createLinkWithLaneWidth(QList<QPointF> points, QList<double> laneWidths, QString name,
                                                     bool addToScene, UnitOfMeasure unit)
{
    QList<QPointF> converted;
    for (const QPointF& point : points)
        converted.append(toScene(point, unit));
    return createLink3DWithLaneWidth(flatTo3D(converted), toScene(laneWidths, unit), name, addToScene,
                                     UnitOfMeasure::Default);
}

ILink* NetInterfaceBaseImpl::createLinkWithLanesWidth(QList<QPointF> points, QList<double> laneWidths, QString name,
                                                      bool addToScene, UnitOfMeasure unit)
{
    QList<QPointF> converted;
    for (const QPointF& point : points)
        converted.append(toScene(point, unit));
    return createLink3DWithLanesWidth(flatTo3D(converted), toScene(laneWidths, unit), name, addToScene,
                                      UnitOfMeasure::Default);
}

// The core creation operations are supplied by the user interface's implementation.
ILink* NetInterfaceBaseImpl::createLink3DWithLanesWidth(QList<QVector3D>, QList<double>, QString, bool,
                                                        UnitOfMeasure)
{
    return nullptr;
}

ILink* NetInterfaceBaseImpl::createLink3DWithLaneWidth(QList<QVector3D> points, QList<double> laneWidths,
                                                       QString name, bool addToScene, UnitOfMeasure unit)
{
    return NetInterfaceBaseImpl::createLink3DWithLanesWidth(points, laneWidths, name, addToScene, unit);
}

ILink* NetInterfaceBaseImpl::createLink3DWithLanePoints(QList<QVector3D>, QList<PointMap>, QString, bool,
                                                        UnitOfMeasure)
{
    return nullptr;
}

IConnector* NetInterfaceBaseImpl::createConnector(long, long, QList<int>, QList<int>, QString, bool)
{
    return nullptr;
}

ILink* NetInterfaceBaseImpl::createLink3DWithLanePointsAndAttrs(QList<QVector3D> centerPoints,
                                                                QList<PointMap> lanesWithPoints,
                                                                QList<QString> laneTypes,
                                                                QList<QJsonObject> laneAttrs, QString name,
                                                                bool addToScene, UnitOfMeasure unit)
{
    ILink* link = createLink3DWithLanePoints(toScene(centerPoints, unit), toScene(lanesWithPoints, unit), name,
                                             addToScene, UnitOfMeasure::Default);
    if (link) {
        link->setLaneTypes(laneTypes);
        link->setLaneOtherAtrrs(laneAttrs);
    }
    return link;
}

IConnector* NetInterfaceBaseImpl::createConnector3DWithPoints(long fromLinkId, long toLinkId,
                                                              QList<int> fromLaneNumbers, QList<int> toLaneNumbers,
                                                              QList<PointMap> laneConnectorsWithPoints, QString name,
                                                              bool addToScene, UnitOfMeasure unit)
{
    QList<PointMap> maps = toScene(laneConnectorsWithPoints, unit);
    IConnector* connector = createConnector(fromLinkId, toLinkId, fromLaneNumbers, toLaneNumbers, name, addToScene);
    GConnector* item = GConnector::iToGConnector(connector);
    if (!item || fromLaneNumbers.size() != toLaneNumbers.size() || fromLaneNumbers.size() != maps.size())
        return connector;
    checkBreakPointsForCreateGConnector(maps);
    for (int i = 0; i < maps.size() && i < item->mlGLaneConnector.size(); ++i) {
        GLaneConnector* laneConnector = item->mlGLaneConnector.at(i);
        laneConnector->reBuildPoints(maps.at(i));
        laneConnector->buildJsonPoints();
    }
    item->adjust();
    return connector;
}

void NetInterfaceBaseImpl::checkBreakPointsForCreateGConnector(QList<PointMap>& laneConnectorsWithPoints)
{
    const double spacing = breakPointSpacing();
    for (PointMap& map : laneConnectorsWithPoints) {
        QList<QVector3D>& centre = map[QStringLiteral("center")];
        QList<QVector3D>& left = map[QStringLiteral("left")];
        QList<QVector3D>& right = map[QStringLiteral("right")];
        for (int k = centre.size() - 2; k >= 1; --k) {
            if (k + 1 >= centre.size() || planeDistance(centre.at(k), centre.at(k + 1)) >= spacing)
                continue;
            if (k + 1 < left.size() && !right.isEmpty()) {
                centre.removeAt(k);
                if (k < left.size())
                    left.removeAt(k);
                if (k < right.size())
                    right.removeAt(k);
            } else if (left.isEmpty() && right.isEmpty()) {
                centre.removeAt(k);
            }
        }
    }
}

void NetInterfaceBaseImpl::checkBreakPointsForCreateGLink(QList<QVector3D>& centerPoints,
                                                          QList<PointMap>& lanesWithPoints)
{
    const double spacing = breakPointSpacing();
    QList<int> removed;
    QList<QVector3D> copy = centerPoints;
    for (int c = copy.size() - 1; c >= 1; --c) {
        if (c >= copy.size() || planeDistance(copy.at(c - 1), copy.at(c)) >= spacing)
            continue;
        // The first point stays: the pair's later point goes instead.
        const int dropped = c == 1 ? 1 : c - 1;
        copy.removeAt(dropped);
        removed.append(dropped);
    }
    if (!lanesWithPoints.isEmpty()) {
        collectClosePoints(lanesWithPoints.first().value(QStringLiteral("right")), 2, spacing, removed);
        collectClosePoints(lanesWithPoints.last().value(QStringLiteral("left")), 2, spacing, removed);
    }
    std::sort(removed.begin(), removed.end(), std::greater<int>());
    for (int index : qAsConst(removed)) {
        if (index >= 0 && index < centerPoints.size() - 1)
            centerPoints.removeAt(index);
    }
    for (PointMap& map : lanesWithPoints) {
        QList<QVector3D>& centre = map[QStringLiteral("center")];
        QList<QVector3D>& left = map[QStringLiteral("left")];
        QList<QVector3D>& right = map[QStringLiteral("right")];
        for (int index : qAsConst(removed)) {
            if (index >= 0 && index < centre.size() - 1 && index < left.size() - 1 && index < right.size() - 1) {
                centre.removeAt(index);
                left.removeAt(index);
                right.removeAt(index);
            }
        }
    }
}

ILaneConnector* NetInterfaceBaseImpl::createLaneConnector(IConnector* connector, long fromLaneId, long toLaneId)
{
    GConnector* item = GConnector::iToGConnector(connector);
    if (!item || !item->mpConnector || !gpScene)
        return nullptr;
    for (GLaneConnector* existing : item->mlGLaneConnector) {
        if (existing->mpFromGLane && existing->mpToGLane && existing->mpFromGLane->id() == fromLaneId
            && existing->mpToGLane->id() == toLaneId)
            return nullptr;
    }
    GLane* fromLane = gpScene->mlGLane.value(fromLaneId);
    GLane* toLane = gpScene->mlGLane.value(toLaneId);
    if (!fromLane || !toLane || !fromLane->mpLane || !toLane->mpLane)
        return nullptr;
    if (!item->fromLink() || !item->toLink() || fromLane->link()->id() != item->fromLink()->id()
        || toLane->link()->id() != item->toLink()->id())
        return nullptr;

    GLaneConnector* laneConnector = nullptr;
    // A new lane connector joins the lists the engine walks: between steps only.
    const bool ran = SimuEditGate::runEdit([&] {
        auto* record = new LaneConnector(item->mpConnector, fromLane->mpLane, toLane->mpLane);
        item->mpConnector->mlLaneConnector.append(record);
        laneConnector = new GLaneConnector(item, record);
        item->mlGLaneConnector.append(laneConnector);
        gpScene->mlGLaneConnector.append(laneConnector);
        item->adjust();
        laneConnector->setParentItem(item->mpGConnectorArea);
    });
    return ran ? laneConnector : nullptr;
}

void NetInterfaceBaseImpl::removeLink(ILink* link)
{
    GLink* item = GLink::iToGLink(link);
    if (!item || !gpScene)
        return;
    // The engine walks links: taken out between two steps only.
    SimuEditGate::runEdit([&] { gpScene->removeGLink(item, nullptr, false, false); });
}

void NetInterfaceBaseImpl::removeConnector(IConnector* connector)
{
    GConnector* item = GConnector::iToGConnector(connector);
    if (!item || !gpScene)
        return;
    SimuEditGate::runEdit([&] { gpScene->removeGConnector(item, nullptr, false, false); });
}

bool NetInterfaceBaseImpl::removeLaneConnector(ILaneConnector* laneConnector)
{
    if (!laneConnector)
        return false;
    IConnector* connector = laneConnector->connector();
    if (connector && connector->laneConnectors().size() == 1) {
        removeConnector(connector);
        return true;
    }
    GLaneConnector* item = GLaneConnector::iToGLaneConnector(laneConnector);
    if (!item || !gpScene)
        return false;
    GConnector* owner = item->mpGConnector;
    return SimuEditGate::runEdit([&] {
        const long fromLaneId = item->mpFromGLane ? item->mpFromGLane->id() : 0;
        const long toLaneId = item->mpToGLane ? item->mpToGLane->id() : 0;
        if (owner) {
            for (GRouting* routing : owner->withGRoutings()) {
                QList<long> keys;
                {
                    QReadLocker lock(&routing->mLCStructLock);
                    for (long key : routing->mhLCStruct.uniqueKeys()) {
                        for (LCStruct* pair : routing->mhLCStruct.values(key)) {
                            if (pair && pair->laneID1 == fromLaneId && pair->laneID2 == toLaneId)
                                keys.append(key);
                        }
                    }
                }
                QWriteLocker lock(&routing->mLCStructLock);
                for (long key : qAsConst(keys)) {
                    const QList<LCStruct*> pairs = routing->mhLCStruct.values(key);
                    routing->mhLCStruct.remove(key);
                    qDeleteAll(pairs);
                }
                routing->markChanged();
            }
        }
        item->setParentItem(nullptr);
        item->setVisible(false);
        item->setSelected(false);
        gpScene->removeItem(item);
        if (owner) {
            if (owner->mpConnector)
                owner->mpConnector->mlLaneConnector.removeAll(item->mpLaneConnector);
            owner->mlGLaneConnector.removeAll(item);
        }
        gpScene->mlGLaneConnector.remove(item);
        bool kept = false;
        const ListHash<GLaneConnector*> parked = gpScene->mlParkedGLaneConnector;
        for (GLaneConnector* removed : parked) {
            if (removed->id() == item->id())
                kept = true;
        }
        if (!kept)
            gpScene->mlParkedGLaneConnector.append(item);
        else
            gpScene->mlRetiredGLaneConnector.append(item);
        gpScene->removeItemsByGLaneConnector(nullptr, owner);
    });
}

void NetInterfaceBaseImpl::moveLinks(QList<ILink*> links, QPointF offset, UnitOfMeasure unit)
{
    if (!gpScene)
        return;
    const QPointF shift = toScene(offset, unit);
    SimuEditGate::runEdit([&] {
        if (gpView)
            gpView->setBatchOperation(true);
        QList<GLink*> moved;
        for (ILink* link : links) {
            if (GLink* item = GLink::iToGLink(link))
                moved.append(item);
        }
        const QList<GConnector*> connectors = NetApiMoves::connectorsAt(moved);
        for (GLink* item : qAsConst(moved))
            NetApiMoves::moveLink(item, shift);
        for (GConnector* connector : connectors) {
            if (moved.contains(connector->mpFromGLink) && moved.contains(connector->mpToGLink))
                NetApiMoves::moveConnector(connector, shift);
            else
                // One end stays: the connector is rebuilt from the moved link ends.
                NetApiMoves::followLinkEnds(connector);
        }
        for (GConnectorArea* area : NetApiMoves::areasHolding(connectors))
            area->unitGConnectors();
        if (gpView)
            gpView->setBatchOperation(false);
    });
}
