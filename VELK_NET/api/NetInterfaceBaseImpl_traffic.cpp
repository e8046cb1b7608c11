// Objects that steer traffic: decision points and routings, departure points
// (dispatch points of the interface), guide arrows, vehicle types and
// vehicle compositions.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/api/NetApiMessages.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/records/_VehicleType.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>

#include <algorithm>

namespace {

constexpr int kTextErrorTitle = 63;          // "错误信息"
constexpr int kTextNoDeparturePointId = 64;
constexpr int kTextHintTitle = 77;           // "提示信息"
constexpr int kTextNoGuideArrowId = 73;

double sceneLength(double value, UnitOfMeasure unit)
{
    const double scale = gNet.config() && gNet.config()->scale > 0.0 ? gNet.config()->scale : 1.0;
    return unit == UnitOfMeasure::Metric ? value / scale : value;
}

void repaintView()
{
    if (gpView && gpScene)
        gpScene->update(gpView->sceneRect());
}

} // namespace

IDecisionPoint* NetInterfaceBaseImpl::createDecisionPoint(ILink* link, double distance, QString name,
                                                          UnitOfMeasure unit)
{
    GLink* item = GLink::iToGLink(link);
    if (!item || !gpScene)
        return nullptr;
    auto* point = new GDecisionPoint(sceneLength(distance, unit), item);
    // A distance off the centre line, or no id for its record: nothing is registered.
    if (!point->mpDecisionPoint) {
        delete point;
        return nullptr;
    }
    point->mpDecisionPoint->deciPointName = name;
    point->setParentItem(item);
    point->setFlag(QGraphicsItem::ItemIsSelectable);
    point->setFlag(QGraphicsItem::ItemIsMovable);
    item->mpGDecisionPoint = point;
    gpScene->mlGDecisionPoint.append(point);
    gpScene->addItemToScene(point);
    return point;
}

IRouting* NetInterfaceBaseImpl::createRouting(QList<ILink*> links)
{
    if (links.size() < 2 || !gpScene)
        return nullptr;
    QList<GLink*> items;
    for (ILink* link : links) {
        GLink* item = GLink::iToGLink(link);
        if (!item)
            return nullptr;
        items.append(item);
    }
    auto* routing = new GRouting(nullptr, OneRouting(items));
    routing->mId = ++GRouting::generId;
    routing->buildRoadList();
    routing->mpEndGLink = routing->mlRoad.isEmpty() ? nullptr : GLink::iToGLink(routing->mlRoad.last()->castToLink());
    routing->buildLCS();
    routing->selectGLinkAndGConnector(false);
    gpScene->mlGRouting.append(routing);
    return routing;
}

IRouting* NetInterfaceBaseImpl::createDeciRouting(IDecisionPoint* decisionPoint, QList<ILink*> links)
{
    GDecisionPoint* point = GDecisionPoint::iToGDecisionPoint(decisionPoint);
    if (!point || !point->mpDecisionPoint || links.size() < 2 || !gpScene)
        return nullptr;
    GRouting* routing = GRouting::iToGRouting(createRouting(links));
    if (!routing)
        return nullptr;
    NetInterface* net = NetApiScene::networkInterface(this);
    const long id = net->getIDByItemName(QStringLiteral("Routing"));
    // The registry is keyed by the routing's id: it leaves under the old one.
    gpScene->mlGRouting.remove(routing);
    if (id < 1) {
        delete routing;
        return nullptr;
    }
    routing->mId = id;
    routing->mpGDecisionPoint = point;
    point->mlGRouting.append(routing);
    gpScene->mlGRouting.append(routing);
    if (point->mpGLink)
        point->mpGLink->adjust(true);
    // The point's list owns nothing: the item keeps the record it adds there.
    routing->mpOwnedRecord = routing->createRouting();
    point->mpDecisionPoint->routings.append(routing->mpOwnedRecord);
    NetApiScene::refreshLinkRoutings();
    routing->selectGLinkAndGConnector(true);
    repaintView();
    return routing;
}

bool NetInterfaceBaseImpl::removeDeciRouting(IDecisionPoint* decisionPoint, IRouting* routing)
{
    GDecisionPoint* point = GDecisionPoint::iToGDecisionPoint(decisionPoint);
    GRouting* item = GRouting::iToGRouting(routing);
    if (!point || !item || !gpScene || !item->mpGDecisionPoint || !point->mpDecisionPoint
        || !item->mpGDecisionPoint->mpDecisionPoint
        || item->mpGDecisionPoint->mpDecisionPoint->deciPointID != point->mpDecisionPoint->deciPointID)
        return false;
    GDecisionPoint* owner = item->mpGDecisionPoint;
    item->selectGLinkAndGConnector(false);
    owner->mlGRouting.removeOne(item);
    QList<Routing*>& records = owner->mpDecisionPoint->routings;
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i) && records.at(i)->routingID == item->mId) {
            records.removeAt(i);
            break;
        }
    }
    gpScene->mlGRouting.remove(item);
    if (!gpScene->mlParkedGRouting.contains(item))
        gpScene->mlParkedGRouting.append(item);
    NetApiScene::refreshLinkRoutings();
    repaintView();
    return true;
}

QList<IDecisionPoint*> NetInterfaceBaseImpl::decisionPoints()
{
    QList<IDecisionPoint*> result;
    if (!gpScene)
        return result;
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points)
        result.append(point);
    return result;
}

IDecisionPoint* NetInterfaceBaseImpl::findDecisionPoint(long id)
{
    if (!gpScene)
        return nullptr;
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (point->mpDecisionPoint && point->mpDecisionPoint->deciPointID == id)
            return point;
    }
    return nullptr;
}

IRouting* NetInterfaceBaseImpl::findRouting(long id)
{
    if (!gpScene)
        return nullptr;
    const ListHash<GRouting*> routings = gpScene->mlGRouting;
    for (GRouting* routing : routings) {
        if (!routing->mpGDecisionPoint)
            continue;
        Routing* record = routing->getRouting();
        if (record && record->routingID == id)
            return routing;
    }
    return nullptr;
}

IDispatchPoint* NetInterfaceBaseImpl::createDispatchPoint(ILink* link, QString name, bool addToScene)
{
    GLink* item = link && gpScene ? gpScene->findGLinkByLinkID(link->id(), true) : nullptr;
    if (!item)
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("DeparturePoint"));
    if (id < 1) {
        NetApiMessages::showWithView(netTextTable()[kTextErrorTitle], netTextTable()[kTextNoDeparturePointId],
                                     QMessageBox::Yes);
        return nullptr;
    }
    auto* record = new DeparturePoint;
    record->departurePointID = int(id);
    record->name = name.isEmpty() ? QString::number(id) : name;
    auto* point = new GDeparturePoint(item, record);
    if (addToScene) {
        gpScene->addItemToScene(point);
        gpScene->addItemToList(point);
    }
    return point;
}

QList<IDispatchPoint*> NetInterfaceBaseImpl::dispatchPoints()
{
    QList<IDispatchPoint*> result;
    if (!gpScene)
        return result;
    for (GDeparturePoint* point : gpScene->mlGDeparturePoint)
        result.append(point);
    return result;
}

IDispatchPoint* NetInterfaceBaseImpl::findDispatchPoint(long id)
{
    if (!gpScene)
        return nullptr;
    for (GDeparturePoint* point : gpScene->mlGDeparturePoint) {
        if (point->id() == id)
            return point;
    }
    return nullptr;
}

bool NetInterfaceBaseImpl::removeDecisionPoint(IDecisionPoint* point)
{
    auto* item = dynamic_cast<GDecisionPoint*>(point);
    if (!item || !gpScene)
        return false;
    // Its routings go with it, and the engine reads routings: between two steps only.
    return SimuEditGate::runEdit([&] { gpScene->removeGDecisionPoint(item, nullptr, false); });
}

bool NetInterfaceBaseImpl::removeDispatchPoint(IDispatchPoint* point)
{
    GDeparturePoint* item = GDeparturePoint::iToGDeparturePoint(point);
    if (!item || !gpScene || !gpScene->mlGDeparturePoint.contains(item))
        return false;
    gpScene->removeGDeparturePoint(item, nullptr, false);
    return true;
}

IGuidArrow* NetInterfaceBaseImpl::createGuidArrow(ILane* lane, double length, double distToTerminal,
                                                  Online::GuideArrowType arrowType, UnitOfMeasure unit)
{
    GLane* laneItem = GLane::iToGLane(lane);
    if (!laneItem || !laneItem->mpLane || !gpScene)
        return nullptr;
    const double sceneArrowLength = sceneLength(length, unit);
    const double sceneDistance = sceneLength(distToTerminal, unit);
    const long id = getIDByItemName(QStringLiteral("GuideArrow"));
    if (id < 1) {
        NetApiMessages::showWithView(netTextTable()[kTextHintTitle], netTextTable()[kTextNoGuideArrowId],
                                     QMessageBox::Ok, QMessageBox::Critical);
        return nullptr;
    }
    auto* record = new GuideArrow;
    record->guideArrowID = id;
    record->laneID = lane->id();
    record->arrowType = int(arrowType);
    // Stored in metres.
    record->length = p2m(sceneArrowLength);
    record->distToTerminal = p2m(sceneDistance);
    laneItem->mpLane->mlGuideArrow.append(record);
    auto* arrow = new GGuideArrow(record, laneItem);
    arrow->setFlag(QGraphicsItem::ItemIsMovable);
    gpScene->addItemToList(arrow);
    gpScene->addItemToScene(arrow);
    return arrow;
}

void NetInterfaceBaseImpl::removeGuidArrow(IGuidArrow* arrow)
{
    GGuideArrow* item = GGuideArrow::iToGGuideArrow(arrow);
    if (item && gpScene)
        gpScene->removeGGuideArrow(item, nullptr, false);
}

int NetInterfaceBaseImpl::guidArrowCount()
{
    return gpScene ? gpScene->mlGGuideArrow.size() : 0;
}

QList<long> NetInterfaceBaseImpl::guidArrowIds()
{
    QList<long> ids;
    if (!gpScene)
        return ids;
    for (GGuideArrow* arrow : gpScene->mlGGuideArrow)
        ids.append(arrow->id());
    return ids;
}

QList<IGuidArrow*> NetInterfaceBaseImpl::guidArrows()
{
    QList<IGuidArrow*> result;
    if (!gpScene)
        return result;
    for (GGuideArrow* arrow : gpScene->mlGGuideArrow)
        result.append(arrow);
    return result;
}

IGuidArrow* NetInterfaceBaseImpl::findGuidArrow(long id)
{
    if (!gpScene)
        return nullptr;
    for (GGuideArrow* arrow : gpScene->mlGGuideArrow) {
        if (arrow->id() == id)
            return arrow;
    }
    return nullptr;
}

bool NetInterfaceBaseImpl::createVehicleType(_VehicleType vehicleType)
{
    // A lookup that finds nothing answers the default type, named "0".
    const VehicleType found = VehicleType::findVeicleType(ghVehicleType, vehicleType.vehicleTypeName);
    if (found.vehicleTypeName != QLatin1String("0"))
        return false;
    VehicleType type;
    type = vehicleType;
    QWriteLocker lock(&VehicleType::mlock);
    QList<long> codes = ghVehicleType.keys();
    std::sort(codes.begin(), codes.end());
    type.vehicleTypeCode = codes.isEmpty() ? 1 : int(codes.last() + 1);
    ghVehicleType.insert(type.vehicleTypeCode, type);
    return true;
}

long NetInterfaceBaseImpl::createVehicleComposition(QString name, QList<Online::VehiComposition> compositions)
{
    if (compositions.isEmpty())
        return -1;
    for (const VehicleComposition& existing : qAsConst(ghVehicleComposition)) {
        if (existing.name == name)
            return -1;
    }
    const long code = getIDByItemName(QStringLiteral("VehicleConstitutent"));
    if (code < 1)
        return -1;
    VehicleComposition composition;
    composition.vehicleConsCode = int(code);
    composition.name = name;
    {
        QReadLocker lock(&VehicleType::mlock);
        for (const Online::VehiComposition& entry : compositions) {
            if (ghVehicleType.isEmpty() || !ghVehicleType.contains(entry.vehiTypeCode) || entry.proportion < 0.0)
                return -1;
            VehicleConsDetail detail;
            detail.vehicleConsCode = int(code);
            detail.vehicleTypeCode = int(entry.vehiTypeCode);
            detail.proportion = entry.proportion;
            composition.details.append(detail);
        }
    }
    ghVehicleComposition.insert(code, composition);
    return code;
}
