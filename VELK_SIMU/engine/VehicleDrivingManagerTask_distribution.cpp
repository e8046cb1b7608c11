// Distribution of links (and in link-group mode their outgoing connectors)
// over the driving workers, by the number of vehicles they carry.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <algorithm>

namespace VehicleDrivingDistribution {

// An entry for the link with the vehicles the supervisor lists on it; with
// `ownRoadOnly` only those whose driver is still on this link.
LinkVehicles* entryFor(GLink* link, bool ownRoadOnly)
{
    auto* entry = new LinkVehicles;
    entry->mpGLink = link;
    const QList<GVehicle*> vehicles = gVehicleSupervisor.lGVehicleOnRoad(link->id(), GLink::kType);
    for (GVehicle* vehicle : vehicles) {
        if (!ownRoadOnly || (vehicle->driver() && vehicle->driver()->roadAndSegm().mpRoad == static_cast<ISection*>(link)))
            entry->mlGVehicle.append(vehicle);
    }
    return entry;
}

// More vehicles first; equal loads keep their order.
void sortByLoad(QList<LinkVehicles*>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const LinkVehicles* a, const LinkVehicles* b) {
        return a->mlGVehicle.size() > b->mlGVehicle.size();
    });
}

void clearWorker(VehicleDrivingTask* task)
{
    task->removeAllVehicle();
    task->mlGConnector.clear();
}

} // namespace VehicleDrivingDistribution

void VehicleDrivingManagerTask::distributeLinkForTaskThread()
{
    using namespace VehicleDrivingDistribution;
    if (mbLinksDistributed || !gpScene)
        return;
    const int T = mvDrivingTask.size();
    if (T == 0)
        return;
    // 1. More groups than workers: one group.
    if (mlLinkGroups.size() > T) {
        for (int g = 1; g < mlLinkGroups.size(); ++g)
            mlLinkGroups[0].append(mlLinkGroups.at(g));
        while (mlLinkGroups.size() > 1)
            mlLinkGroups.removeLast();
    }
    const int G = mlLinkGroups.size();
    if (G > 1) {
        // 2. One group per worker, with the links' outgoing connectors.
        for (int i = 0; i < G && i < T; ++i) {
            QList<LinkVehicles*> entries;
            QList<GConnector*> connectors;
            for (long id : mlLinkGroups.at(i)) {
                LinkEntry* table = gVehicleSupervisor.tables().linkById(id);
                GLink* link = table ? table->link : nullptr;
                if (!link)
                    continue;
                entries.append(entryFor(link, true));
                for (ConnectorEntry* connector : table->toConnectors)
                    connectors.append(connector->connector);
            }
            sortByLoad(entries);
            clearWorker(mvDrivingTask.at(i));
            mvDrivingTask.at(i)->mlLinkVehicles = entries;
            mvDrivingTask.at(i)->mlGConnector = connectors;
        }
        gSimuConfig.mbDistrLinkByMetis = true;
    } else if (G == 1 && !mlLinkGroups.first().isEmpty()) {
        // 3. One group spread over the workers by load.
        distributeLinkForTaskThread(mlLinkGroups.first());
        return;
    } else {
        // 4. Every link of the scene, greedily to the least loaded worker.
        QList<LinkVehicles*> entries;
        for (LinkEntry* link : gVehicleSupervisor.tables().mvLink)
            entries.append(entryFor(link->link, false));
        QVector<int> load(T, 0);
        for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
            clearWorker(task);
        for (LinkVehicles* entry : qAsConst(entries)) {
            int best = 0;
            for (int i = 1; i < T; ++i) {
                if (load.at(i) < load.at(best))
                    best = i;
            }
            mvDrivingTask.at(best)->mlLinkVehicles.append(entry);
            load[best] += entry->mlGVehicle.size();
        }
        gSimuConfig.mbDistrLinkByMetis = false;
    }
    mbLinksDistributed = true;
}

void VehicleDrivingManagerTask::distributeLinkForTaskThread(QList<long> linkIds)
{
    using namespace VehicleDrivingDistribution;
    if (!gpScene)
        return;
    QList<LinkVehicles*> entries;
    for (long id : linkIds) {
        if (LinkEntry* table = gVehicleSupervisor.tables().linkById(id))
            entries.append(entryFor(table->link, true));
    }
    if (entries.isEmpty() || mvDrivingTask.isEmpty()) {
        qDeleteAll(entries);
        return;
    }
    sortByLoad(entries);
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
        clearWorker(task);
    for (LinkVehicles* entry : qAsConst(entries)) {
        VehicleDrivingTask* chosen = nullptr;
        for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
            if (task->mlLinkVehicles.isEmpty()) {
                chosen = task;
                break;
            }
        }
        if (!chosen) {
            // The least total load, starting from the bound 10000; worker 0 when all reach it.
            int best = 10000;
            chosen = mvDrivingTask.first();
            for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
                int total = 0;
                for (const LinkVehicles* owned : qAsConst(task->mlLinkVehicles))
                    total += owned->mlGVehicle.size();
                if (total < best) {
                    best = total;
                    chosen = task;
                }
            }
        }
        chosen->mlLinkVehicles.append(entry);
    }
    mbLinksDistributed = true;
}
