// Measuring objects on lanes and lane connectors (data collectors, queue
// counters, travel-time detectors), and the network's vehicle types and
// vehicle compositions.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/api/NetApiMessages.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/records/_VehicleDrivInfoCollector.h"
#include "VelkInterfaces/records/_VehicleQueueCounter.h"
#include "VelkInterfaces/records/_VehicleType.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtCore/QReadLocker>

#include <algorithm>

namespace {

constexpr int kTextErrorTitle = 63;              // "错误信息"
constexpr int kTextNoCollectorId = 65;
constexpr int kTextNoQueueCounterId = 66;
constexpr int kTextNoQueueCounterIdCritical = 67;
constexpr int kTextNoTravelDetectorId = 68;
// A detector stands this far above its road.
constexpr double kDetectorRaise = 0.01;

double detectorDistance(double distance, UnitOfMeasure unit)
{
    const double scale = gNet.config() && gNet.config()->scale > 0.0 ? gNet.config()->scale : 1.0;
    return unit == UnitOfMeasure::Metric ? distance / scale : distance;
}

// Where one detector (or one end of a travel detector) stands.
struct DetectorPlace
{
    int roadId = 0;
    int laneNumber = -1;     // from 1; -1 for a whole link
    int toLaneNumber = -1;   // from 1 on a lane connector
    QPointF point;
    QGraphicsItem* road = nullptr;
};

DetectorPlace onLane(ILane* lane, double distance)
{
    DetectorPlace place;
    ILink* link = lane->link();
    place.roadId = link ? int(link->id()) : 0;
    place.laneNumber = lane->number() + 1;
    lane->getPointByDist(distance, place.point);
    place.road = dynamic_cast<QGraphicsItem*>(link);
    return place;
}

DetectorPlace onLaneConnector(ILaneConnector* laneConnector, double distance)
{
    DetectorPlace place;
    IConnector* connector = laneConnector->connector();
    place.roadId = connector ? int(connector->id()) : 0;
    place.laneNumber = laneConnector->fromLane() ? laneConnector->fromLane()->number() + 1 : -1;
    place.toLaneNumber = laneConnector->toLane() ? laneConnector->toLane()->number() + 1 : -1;
    laneConnector->getPointByDist(distance, place.point);
    place.road = dynamic_cast<QGraphicsItem*>(connector);
    return place;
}

// A whole link: the middle of the points at the distance on its first and last lane.
DetectorPlace onLink(ILink* link, double distance)
{
    DetectorPlace place;
    place.roadId = int(link->id());
    const QList<ILane*> lanes = link->lanes();
    QPointF first;
    QPointF last;
    if (!lanes.isEmpty() && lanes.first()->getPointByDist(distance, first)
        && lanes.last()->getPointByDist(distance, last))
        place.point = (first + last) / 2.0;
    place.road = dynamic_cast<QGraphicsItem*>(link);
    return place;
}

// Collector and queue counter: the id, or the message of the kind when a view exists.
long detectorId(NetInterface* net, const char* table, int messageEntry)
{
    const long id = net->getIDByItemName(QString::fromLatin1(table));
    if (id < 1) {
        // The lane-connector form of the queue counter draws a critical box.
        NetApiMessages::showWithView(netTextTable()[kTextErrorTitle], netTextTable()[messageEntry], QMessageBox::Yes,
                                     messageEntry == kTextNoQueueCounterIdCritical ? QMessageBox::Critical
                                                                                   : QMessageBox::NoIcon);
        return -1;
    }
    return id;
}

template <typename Item>
void admitDetector(Item* item, QList<Item*>& list, QGraphicsItem* road)
{
    item->setVisible(true);
    item->setFlag(QGraphicsItem::ItemIsMovable);
    list.append(item);
    gpScene->addItemToScene(item);
    if (road)
        item->setZValue(road->zValue() + kDetectorRaise);
    item->adjust();
}

IVehicleDrivInfoCollector* makeCollector(long id, const DetectorPlace& place, double distance)
{
    auto* record = new VehicleDrivInfoCollector;
    record->collecterID = int(id);
    record->name = QString::number(id);
    record->roadID = place.roadId;
    record->laneNumber = place.laneNumber;
    record->toLaneNumber = place.toLaneNumber;
    record->distance = distance;
    record->x = place.point.x();
    record->y = place.point.y();
    auto* item = new GVehicleDrivInfoCollector(record);
    admitDetector(item, gpScene->mlGVehicleDrivInfoCollector, place.road);
    return item;
}

IVehicleQueueCounter* makeQueueCounter(long id, const DetectorPlace& place, double distance)
{
    auto* record = new VehicleQueueCounter;
    record->queueCounterID = int(id);
    record->name = QString::number(id);
    record->roadID = place.roadId;
    record->laneNumber = place.laneNumber;
    record->toLaneNumber = place.toLaneNumber;
    record->distance = distance;
    record->x = place.point.x();
    record->y = place.point.y();
    auto* item = new GVehicleQueueCounter(record, nullptr);
    admitDetector(item, gpScene->mlGVehicleQueueCounter, place.road);
    return item;
}

QList<IVehicleTravelDetector*> makeTravelDetector(NetInterface* net, const DetectorPlace& start, double startDist,
                                                  const DetectorPlace& end, double endDist)
{
    const long id = net->getIDByItemName(QStringLiteral("VehicleTravelDetector"));
    if (id < 1) {
        NetApiMessages::showWithView(netTextTable()[kTextErrorTitle], netTextTable()[kTextNoTravelDetectorId],
                                     QMessageBox::Yes);
        return {};
    }
    auto* record = new VehicleTravelDetector;
    record->detectorId = int(id);
    record->name = QString::number(id);
    record->startRoadId = start.roadId;
    record->start_laneNumber = start.laneNumber;
    record->start_toLaneNumber = start.toLaneNumber;
    record->startDist = startDist;
    record->startX = start.point.x();
    record->startY = start.point.y();
    record->teminalRoadId = end.roadId;
    record->teminal_laneNumber = end.laneNumber;
    record->teminal_toLaneNumber = end.toLaneNumber;
    record->teminalDist = endDist;
    record->teminalX = end.point.x();
    record->teminalY = end.point.y();
    auto* startItem = new GVehicleTravelDetector(record, true, nullptr);
    auto* endItem = new GVehicleTravelDetector(record, false, nullptr);
    if (!startItem->mpRoadItem || !endItem->mpRoadItem) {
        // Neither item is registered; the shared record goes with them.
        delete startItem;
        delete endItem;
        delete record;
        return {};
    }
    for (GVehicleTravelDetector* item : {startItem, endItem}) {
        gpScene->addItemToScene(item);
        gpScene->mlGVehicleTravelDetector.append(item);
        item->setFlag(QGraphicsItem::ItemIsMovable);
        item->adjust();
    }
    startItem->mpPartner = endItem;
    endItem->mpPartner = startItem;
    return {startItem, endItem};
}

// Where a location lies: a lane, a lane connector or a whole link.
DetectorPlace placeOn(ILane* lane, double distance)
{
    return onLane(lane, distance);
}

DetectorPlace placeOn(ILaneConnector* laneConnector, double distance)
{
    return onLaneConnector(laneConnector, distance);
}

DetectorPlace placeOn(ILink* link, double distance)
{
    return onLink(link, distance);
}

// A collector or queue counter at the distance along the lane or lane connector.
template <typename Road, typename Item>
Item* placeDetector(NetInterface* net, Road* road, double distance, UnitOfMeasure unit, const char* table,
                    int messageEntry, Item* (*make)(long, const DetectorPlace&, double))
{
    if (!road || !gpScene)
        return nullptr;
    const double along = detectorDistance(distance, unit);
    const long id = detectorId(net, table, messageEntry);
    return id < 1 ? nullptr : make(id, placeOn(road, along), along);
}

template <typename StartRoad, typename EndRoad>
QList<IVehicleTravelDetector*> travelDetector(NetInterface* net, StartRoad* start, EndRoad* end,
                                              double startDistance, double endDistance, UnitOfMeasure unit)
{
    if (!start || !end || !gpScene)
        return {};
    const double from = detectorDistance(startDistance, unit);
    const double to = detectorDistance(endDistance, unit);
    return makeTravelDetector(net, placeOn(start, from), from, placeOn(end, to), to);
}

} // namespace

IVehicleDrivInfoCollector* NetInterfaceBaseImpl::createVehiCollectorOnLink(ILane* lane, double distance,
                                                                          UnitOfMeasure unit)
{
    return placeDetector(this, lane, distance, unit, "VehicleDrivInfoCollecter", kTextNoCollectorId, &makeCollector);
}

IVehicleDrivInfoCollector* NetInterfaceBaseImpl::createVehiCollectorOnConnector(ILaneConnector* laneConnector,
                                                                               double distance, UnitOfMeasure unit)
{
    return placeDetector(this, laneConnector, distance, unit, "VehicleDrivInfoCollecter", kTextNoCollectorId,
                         &makeCollector);
}

IVehicleQueueCounter* NetInterfaceBaseImpl::createVehiQueueCounterOnLink(ILane* lane, double distance,
                                                                        UnitOfMeasure unit)
{
    return placeDetector(this, lane, distance, unit, "VehicleQueueCounter", kTextNoQueueCounterId, &makeQueueCounter);
}

IVehicleQueueCounter* NetInterfaceBaseImpl::createVehiQueueCounterOnConnector(ILaneConnector* laneConnector,
                                                                             double distance, UnitOfMeasure unit)
{
    return placeDetector(this, laneConnector, distance, unit, "VehicleQueueCounter", kTextNoQueueCounterIdCritical,
                         &makeQueueCounter);
}

QList<IVehicleTravelDetector*> NetInterfaceBaseImpl::createVehicleTravelDetector_link2link(
    ILink* fromLink, ILink* toLink, double fromDistance, double toDistance, UnitOfMeasure unit)
{
    return travelDetector(this, fromLink, toLink, fromDistance, toDistance, unit);
}

QList<IVehicleTravelDetector*> NetInterfaceBaseImpl::createVehicleTravelDetector_link2conn(
    ILink* fromLink, ILaneConnector* toLaneConnector, double fromDistance, double toDistance, UnitOfMeasure unit)
{
    return travelDetector(this, fromLink, toLaneConnector, fromDistance, toDistance, unit);
}

QList<IVehicleTravelDetector*> NetInterfaceBaseImpl::createVehicleTravelDetector_conn2link(
    ILaneConnector* fromLaneConnector, ILink* toLink, double fromDistance, double toDistance, UnitOfMeasure unit)
{
    return travelDetector(this, fromLaneConnector, toLink, fromDistance, toDistance, unit);
}

QList<IVehicleTravelDetector*> NetInterfaceBaseImpl::createVehicleTravelDetector_conn2conn(
    ILaneConnector* fromLaneConnector, ILaneConnector* toLaneConnector, double fromDistance, double toDistance,
    UnitOfMeasure unit)
{
    return travelDetector(this, fromLaneConnector, toLaneConnector, fromDistance, toDistance, unit);
}

IVehicleDrivInfoCollector* NetInterfaceBaseImpl::findVehiInfoCollector(long id)
{
    if (!gpScene)
        return nullptr;
    for (GVehicleDrivInfoCollector* item : gpScene->mlGVehicleDrivInfoCollector) {
        if (item->mpVehicleDrivInfoCollector && item->mpVehicleDrivInfoCollector->collecterID == id)
            return item;
    }
    return nullptr;
}

IVehicleQueueCounter* NetInterfaceBaseImpl::findVehiQueueCounter(long id)
{
    if (!gpScene)
        return nullptr;
    for (GVehicleQueueCounter* item : gpScene->mlGVehicleQueueCounter) {
        if (item->mpVehicleQueueCounter && item->mpVehicleQueueCounter->queueCounterID == id)
            return item;
    }
    return nullptr;
}

IVehicleTravelDetector* NetInterfaceBaseImpl::findVehiTravelDetector(long id)
{
    if (!gpScene)
        return nullptr;
    const QList<GVehicleTravelDetector*> items = gpScene->mlGVehicleTravelDetector;
    for (GVehicleTravelDetector* item : items) {
        if (item->mpVehicleTravelDetector && item->mpVehicleTravelDetector->detectorId == id
            && item->isStartDetector())
            return item;
    }
    return nullptr;
}

QList<IVehicleDrivInfoCollector*> NetInterfaceBaseImpl::vehiInfoCollectors()
{
    QList<IVehicleDrivInfoCollector*> result;
    if (gpScene) {
        for (GVehicleDrivInfoCollector* item : gpScene->mlGVehicleDrivInfoCollector)
            result.append(item);
    }
    return result;
}

QList<IVehicleQueueCounter*> NetInterfaceBaseImpl::vehiQueueCounters()
{
    QList<IVehicleQueueCounter*> result;
    if (gpScene) {
        for (GVehicleQueueCounter* item : gpScene->mlGVehicleQueueCounter)
            result.append(item);
    }
    return result;
}

QList<IVehicleTravelDetector*> NetInterfaceBaseImpl::vehiTravelDetectors()
{
    QList<IVehicleTravelDetector*> result;
    if (gpScene) {
        for (GVehicleTravelDetector* item : gpScene->mlGVehicleTravelDetector) {
            if (item->isStartDetector())
                result.append(item);
        }
    }
    return result;
}

IVehicleDrivInfoCollector* NetInterfaceBaseImpl::updateVehiCollector(_VehicleDrivInfoCollector collector)
{
    auto* item = dynamic_cast<GVehicleDrivInfoCollector*>(findVehiInfoCollector(collector.collecterID));
    if (!item)
        return nullptr;
    *item->mpVehicleDrivInfoCollector = collector;
    item->adjust();
    return item;
}

IVehicleQueueCounter* NetInterfaceBaseImpl::updateVehiQueueCounter(_VehicleQueueCounter counter)
{
    auto* item = dynamic_cast<GVehicleQueueCounter*>(findVehiQueueCounter(counter.queueCounterID));
    if (!item)
        return nullptr;
    *item->mpVehicleQueueCounter = counter;
    item->adjust();
    return item;
}

bool NetInterfaceBaseImpl::removeVehiCollector(IVehicleDrivInfoCollector* collector)
{
    if (gpScene)
        gpScene->removeGCollector(GVehicleDrivInfoCollector::iToGVehicleDrivInfoCollector(collector), nullptr, false);
    return true;
}

bool NetInterfaceBaseImpl::removeVehiQueueCounter(IVehicleQueueCounter* counter)
{
    if (gpScene)
        gpScene->removeGQueueCounter(GVehicleQueueCounter::iToGVehicleQueueCounter(counter), nullptr, false);
    return true;
}

bool NetInterfaceBaseImpl::removeVehicleTravelDetector(IVehicleTravelDetector* detector)
{
    if (gpScene)
        gpScene->removeGTravelDetector(GVehicleTravelDetector::iToGVehicleTravelDetector(detector), nullptr, false);
    return true;
}

QList<_VehicleType> NetInterfaceBaseImpl::vehicleTypes()
{
    QList<_VehicleType> result;
    QReadLocker lock(&VehicleType::mlock);
    for (const VehicleType& type : qAsConst(ghVehicleType))
        result.append(type);
    return result;
}

QList<Online::VehicleCompositionList> NetInterfaceBaseImpl::vehicleCompositions()
{
    QList<Online::VehicleCompositionList> result;
    QList<long> codes = ghVehicleComposition.keys();
    std::sort(codes.begin(), codes.end());
    for (long code : qAsConst(codes)) {
        const VehicleComposition& composition = ghVehicleComposition[code];
        Online::VehicleCompositionList entry;
        entry.id = composition.vehicleConsCode;
        entry.name = composition.name;
        for (const VehicleConsDetail& detail : composition.details)
            entry.vehiCompositions.append(Online::VehiComposition(detail.vehicleTypeCode, detail.proportion));
        result.append(entry);
    }
    return result;
}

bool NetInterfaceBaseImpl::updateVehicleComposition(long id, QList<Online::VehiComposition> compositions)
{
    if (compositions.isEmpty())
        return false;
    {
        QReadLocker lock(&VehicleType::mlock);
        for (const Online::VehiComposition& entry : compositions) {
            if (!ghVehicleType.contains(entry.vehiTypeCode))
                return false;
        }
    }
    if (!ghVehicleComposition.contains(id))
        return false;
    QList<VehicleConsDetail> details;
    for (const Online::VehiComposition& entry : compositions) {
        VehicleConsDetail detail;
        detail.vehicleConsCode = int(id);
        detail.vehicleTypeCode = entry.vehiTypeCode;
        detail.proportion = entry.proportion;
        details.append(detail);
    }
    // The manager thread reads the departure intervals' compositions while it
    // generates vehicles: the lists change between two steps.
    return SimuEditGate::runEdit([&] {
        ghVehicleComposition[id].details = details;
        if (!gpScene)
            return;
        for (GDeparturePoint* point : gpScene->mlGDeparturePoint) {
            if (!point || !point->mpDeparturePoint)
                continue;
            for (DepartureInterval& interval : point->mpDeparturePoint->intervals) {
                if (interval.vehiCons.vehicleConsCode == id) {
                    interval.vehiCons.details = details;
                    break;
                }
            }
        }
    });
}

bool NetInterfaceBaseImpl::removeVehicleComposition(long id)
{
    if (SimuEditGate::simulationRunning() || !ghVehicleComposition.contains(id))
        return false;
    if (gpScene) {
        for (GDeparturePoint* point : gpScene->mlGDeparturePoint) {
            if (!point || !point->mpDeparturePoint)
                continue;
            QList<DepartureInterval>& intervals = point->mpDeparturePoint->intervals;
            for (int i = intervals.size() - 1; i >= 0; --i) {
                if (intervals.at(i).vehiCons.vehicleConsCode == id)
                    intervals.removeAt(i);
            }
        }
    }
    ghVehicleComposition.remove(id);
    return true;
}
