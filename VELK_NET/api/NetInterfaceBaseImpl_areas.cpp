// Reduced-speed areas on a lane or a lane connector: creation with their
// speed intervals, look-up, listing, change and removal.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILink.h"

namespace {

bool joinsLanes(IConnector* connector, int fromNumber, int toNumber)
{
    for (ILaneConnector* laneConnector : connector->laneConnectors()) {
        if (laneConnector->fromLane() && laneConnector->toLane() && laneConnector->fromLane()->number() == fromNumber
            && laneConnector->toLane()->number() == toNumber)
            return true;
    }
    return false;
}

// Whether the area's lanes exist on its road; a missing link passes when allowed.
bool placeAccepted(NetInterface* net, const Online::DynaReduceSpeedAreaParam& param, bool missingLinkPasses)
{
    if (param.laneNumber < 0)
        return false;
    if (param.toLaneNumber < 0) {
        ILink* link = net->findLink(param.roadId);
        if (!link)
            return missingLinkPasses;
        return param.laneNumber < link->laneCount();
    }
    IConnector* connector = net->findConnector(param.roadId);
    if (!connector || !connector->fromLink() || !connector->toLink())
        return false;
    return param.laneNumber < connector->fromLink()->laneCount() && param.toLaneNumber < connector->toLink()->laneCount()
           && joinsLanes(connector, param.laneNumber, param.toLaneNumber);
}

} // namespace

IReduceSpeedArea* NetInterfaceBaseImpl::createReduceSpeedArea(Online::DynaReduceSpeedAreaParam param)
{
    if (!gpScene || !placeAccepted(this, param, false))
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("ReduceSpeedArea"));
    if (id < 1)
        return nullptr;
    auto* record = new ReduceSpeedArea;
    record->reduceSpeedAreaID = int(id);
    record->name = param.name;
    record->location = m2p(param.location);
    record->areaLength = m2p(param.length);
    record->roadID = param.roadId;
    record->laneNumber = param.laneNumber + 1;
    record->toLaneNumber = param.toLaneNumber + 1;
    auto* area = new GReduceSpeedArea(record, nullptr);
    for (const Online::DynaReduceSpeedIntervalParam& interval : qAsConst(param.reduceSpeedIntervalParams)) {
        if (!area->addReduceSpeedInterval(interval)) {
            // The item does not own its record: both go.
            delete area;
            delete record;
            return nullptr;
        }
    }
    gpScene->mlGReduceSpeedArea.append(area);
    gpScene->addItemToScene(area);
    // Vehicles find the areas of their lane through this index.
    if (area->mpLaneObject)
        gpScene->mhGReduceSpeedAreaOnLaneObject.insertUnique(area->mpLaneObject, area);
    return area;
}

void NetInterfaceBaseImpl::removeReduceSpeedArea(IReduceSpeedArea* area)
{
    GReduceSpeedArea* item = GReduceSpeedArea::iToGReduceSpeedArea(area);
    if (!item || !gpScene)
        return;
    ILaneObject* laneObject = item->mpLaneObject;
    gpScene->removeGReduceSpeedArea(item, nullptr, false);
    gpScene->mhGReduceSpeedAreaOnLaneObject.remove(laneObject, item);
}

QList<IReduceSpeedArea*> NetInterfaceBaseImpl::reduceSpeedAreas()
{
    QList<IReduceSpeedArea*> result;
    if (gpScene) {
        for (GReduceSpeedArea* area : gpScene->mlGReduceSpeedArea)
            result.append(area);
    }
    return result;
}

IReduceSpeedArea* NetInterfaceBaseImpl::findReduceSpeedArea(long id)
{
    if (!gpScene)
        return nullptr;
    for (GReduceSpeedArea* area : gpScene->mlGReduceSpeedArea) {
        if (area->id() == id)
            return area;
    }
    return nullptr;
}

bool NetInterfaceBaseImpl::updateReduceSpeedArea(Online::DynaReduceSpeedAreaParam param)
{
    // A link that does not exist is no reason to refuse the change.
    if (!placeAccepted(this, param, true))
        return false;
    GReduceSpeedArea* area = GReduceSpeedArea::iToGReduceSpeedArea(findReduceSpeedArea(param.id));
    if (!area || !area->mpReduceSpeedArea)
        return false;
    ReduceSpeedArea* record = area->mpReduceSpeedArea;
    record->name = param.name;
    record->location = m2p(param.location);
    record->areaLength = m2p(param.length);
    record->releaseSpeedInterval();
    for (const Online::DynaReduceSpeedIntervalParam& interval : qAsConst(param.reduceSpeedIntervalParams)) {
        if (!area->addReduceSpeedInterval(interval))
            return false;
    }
    return true;
}
