// ItemSelected: which network objects the window lists, with their type names,
// ids and names.

#include "VELK_WIN/editors/search/ItemSelected.h"

#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtWidgets/QGraphicsObject>

namespace ItemSelectedEntries {

// Type number of each listed kind and the UI text of its type name.
struct TypeName
{
    int type;
    int text;
};
constexpr TypeName kTypeNames[] = {
    {65538, 205}, {65540, 206}, {65542, 207}, {65543, 208}, {65544, 210}, {65545, 209}, {65546, 211},
    {65547, 212}, {65548, 213}, {65549, 214}, {65550, 197}, {65551, 198}, {65556, 215}, {65557, 216},
    {65558, 217}, {65559, 218}, {65560, 219}, {65561, 220}, {65562, 221}, {65566, 223}, {65567, 224},
    {65568, 225}, {65570, 226}, {65571, 222}, {65573, 229}, {66538, 228}, {66539, 227}, {66540, 231},
    {66541, 232}, {67537, 233}, {67539, 234}, {95537, 235}, {95539, 236}};

constexpr int kFirstRegionType = 65556;
constexpr int kLastRegionType = 65562;
constexpr int kPathViaPointType = 65566;
constexpr int kPathStartPointType = 65567;
constexpr int kPathEndPointType = 65568;

int typeNameText(int type)
{
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type)
            return entry.text;
    }
    return -1;
}

// Id and name of items whose interface gives both.
template <typename Item>
bool idAndName(QGraphicsItem* item, ItemEntry& entry)
{
    auto* object = dynamic_cast<Item*>(item);
    if (!object)
        return false;
    entry.id = qint32(object->id());
    entry.name = object->name();
    return true;
}

} // namespace ItemSelectedEntries

bool ItemSelected::entryFor(QGraphicsItem* item, ItemEntry& entry)
{
    using namespace ItemSelectedEntries;
    if (!item)
        return false;
    const int type = item->type();
    const int text = typeNameText(type);
    if (text < 0)
        return false;
    entry = ItemEntry();
    entry.type = type;
    entry.typeName = uiTextTable()[text];
    entry.item = item;
    entry.guard = item->toGraphicsObject();
    entry.isObject = !entry.guard.isNull();

    bool known = false;
    switch (type) {
    case GLink::kType:
        known = idAndName<GLink>(item, entry);
        break;
    case GConnector::kType:
        known = idAndName<GConnector>(item, entry);
        break;
    case GDecisionPoint::kType:
        known = idAndName<GDecisionPoint>(item, entry);
        break;
    case GDeparturePoint::kType:
        known = idAndName<GDeparturePoint>(item, entry);
        break;
    case GVehicle::kType:
        if (auto* vehicle = dynamic_cast<GVehicle*>(item)) {
            entry.id = qint32(vehicle->id());
            entry.name = QString::number(entry.id);
            known = true;
        }
        break;
    case GSignalLamp::kType:
        known = idAndName<GSignalLamp>(item, entry);
        break;
    case GVehicleDrivInfoCollector::kType:
        if (auto* collector = dynamic_cast<GVehicleDrivInfoCollector*>(item)) {
            entry.id = qint32(collector->id());
            entry.name = collector->collName();
            known = true;
        }
        break;
    case GVehicleQueueCounter::kType:
        if (auto* counter = dynamic_cast<GVehicleQueueCounter*>(item)) {
            entry.id = qint32(counter->id());
            entry.name = counter->counterName();
            known = true;
        }
        break;
    case GVehicleTravelDetector::kType:
        if (auto* detector = dynamic_cast<GVehicleTravelDetector*>(item)) {
            entry.id = qint32(detector->id());
            entry.name = detector->detectorName()
                + (detector->isStartDetector() ? QStringLiteral("（起点）") : QStringLiteral("（终点）"));
            known = true;
        }
        break;
    case GReduceSpeedArea::kType:
        known = idAndName<GReduceSpeedArea>(item, entry);
        break;
    case GBusStation::kType:
        known = idAndName<GBusStation>(item, entry);
        break;
    case GBusLine::kType:
        known = idAndName<GBusLine>(item, entry);
        break;
    case TGraphicsTrafficLightItem::kType:
        known = idAndName<TGraphicsTrafficLightItem>(item, entry);
        break;
    case GRoadWorkZone::kType:
        known = idAndName<GRoadWorkZone>(item, entry);
        break;
    case GAccidentZone::kType:
        known = idAndName<GAccidentZone>(item, entry);
        break;
    case GLimitedZone::kType:
        known = idAndName<GLimitedZone>(item, entry);
        break;
    case GReconstruction::kType:
        if (auto* reconstruction = dynamic_cast<GReconstruction*>(item)) {
            entry.id = qint32(reconstruction->id());
            entry.name = QString::number(entry.id);
            known = true;
        }
        break;
    default:
        if (type >= kFirstRegionType && type <= kLastRegionType) {
            if (auto* region = dynamic_cast<IGraphicsRegionItem*>(item)) {
                entry.id = qint32(region->getId());
                entry.name = region->getName();
                known = true;
            }
        } else if (type == kPathViaPointType || type == kPathStartPointType || type == kPathEndPointType) {
            // A via point is listed only while fully opaque.
            auto* point = dynamic_cast<TGraphicsPedestrianPathPoint*>(item);
            if (point && (type != kPathViaPointType || item->opacity() == 1.0)) {
                entry.id = qint32(point->getId());
                known = true;
            }
        }
        // Paths, pedestrian travel detectors, toll and parking objects are
        // listed once their items exist in this program.
        break;
    }
    return known;
}
