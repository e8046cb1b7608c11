// The signal lamp that applies ahead and its distance from the vehicle's front.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VELK_DB/records/road/Lane.h"

#include <algorithm>

ISignalLamp* VehicleDriving::getCurrSignalLamp()
{
    GSignalLamp* lamp = mpSignalLamp;
    return lamp ? static_cast<ISignalLamp*>(lamp) : nullptr;
}

void VehicleDriving::calcSignalLamp(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    if (!index.mpRoad)
        return;
    mpSignalLamp = nullptr;
    mDistToSignalLamp = m(10000.0);
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    // Candidates in the order of their lane objects' lamp lists (farthest from
    // the end first), lane before lane connector.
    // Each list with the entry that holds it: the lane object of its lamps.
    const QList<GSignalLamp*>* lists[2] = {nullptr, nullptr};
    LampPlace places[2];
    if (index.mpRoad->gtype() == GLink::kType) {
        const LinkEntry* link = linkEntry(index);
        const int number = mLaneNumber;
        if (!link || number < 0 || number >= link->lanes.size() || !link->lanes.at(number))
            return;
        places[0].lane = link->lanes.at(number);
        lists[0] = &places[0].lane->lamps;
        if (index.mpLaneConnector) {
            if (LaneConnectorEntry* lc = tables.laneConnector(index.mpLaneConnector)) {
                places[1].laneConnector = lc;
                lists[1] = &lc->lamps;
            }
        }
    } else if (LaneConnectorEntry* lc = laneConnectorEntry(index)) {
        places[0].laneConnector = lc;
        lists[0] = &lc->lamps;
        if (lc->to) {
            places[1].lane = lc->to;
            lists[1] = &lc->to->lamps;
        }
    }
    const double v = mCurrSpeed;
    const double reach = std::max(v * v / (2.0 * std::max(mpVehicle->mrMaxDece, 1e-9)), m(50.0));
    // The candidates ordered by distance from the end of their lane object,
    // largest first; the nearest qualifying lamp wins (the earlier on a tie).
    GSignalLamp* best = nullptr;
    double bestDist = 0.0;
    GSignalLamp* merged[64];
    const LampPlace* mergedPlace[64];
    int count = 0;
    for (int l = 0; l < 2; ++l) {
        if (!lists[l])
            continue;
        for (GSignalLamp* lamp : *lists[l]) {
            if (count < 64) {
                merged[count] = lamp;
                mergedPlace[count++] = &places[l];
            }
        }
    }
    // A stable insertion sort: the same order as std::stable_sort, without
    // the temporary buffer that one allocates at every call.
    for (int i = 1; i < count; ++i) {
        GSignalLamp* lamp = merged[i];
        const LampPlace* place = mergedPlace[i];
        int j = i;
        for (; j > 0 && lamp->mDistToEnd > merged[j - 1]->mDistToEnd; --j) {
            merged[j] = merged[j - 1];
            mergedPlace[j] = mergedPlace[j - 1];
        }
        merged[j] = lamp;
        mergedPlace[j] = place;
    }
    for (int k = 0; k < count; ++k) {
        GSignalLamp* lamp = merged[k];
        // The lamp's lane object is that of the list it was found in, as the
        // run tables filed it; a lamp moved since is looked up again.
        const LampPlace& place = *mergedPlace[k];
        const ILaneObject* listed = place.lane ? static_cast<ILaneObject*>(place.lane->lane)
                                    : place.laneConnector ? static_cast<ILaneObject*>(place.laneConnector->laneConnector)
                                                          : nullptr;
        const double d =
            listed == lamp->mpLaneObject ? distToLamp(lamp, place, index) : distToGSL(lamp, index, true);
        if (!(d > 0.0001 && d < reach))
            continue;
        if (lamp->colorKind() == GSignalLamp::ColorKind::Gray)
            continue;
        if (!best || d < bestDist) {
            best = lamp;
            bestDist = d;
        }
    }
    if (best) {
        mpSignalLamp = best;
        mDistToSignalLamp = bestDist;
    } else {
        mpSignalLamp = nullptr;
        mDistToSignalLamp = m(1000.0);
    }
}

double VehicleDriving::distToGSL(GSignalLamp* lamp, RoadAndSegmIndex& index, bool)
{
    using namespace EngineUnits;
    if (!lamp || !lamp->mpLaneObject || !index.mpRoad)
        return m(1000.0);
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    // A lane object is a lane or a lane connector: the second table is asked
    // only when the first does not know it.
    LampPlace place;
    place.lane = tables.laneOfObject(lamp->mpLaneObject);
    place.laneConnector = place.lane ? nullptr : tables.laneConnectorOfObject(lamp->mpLaneObject);
    return distToLamp(lamp, place, index);
}

double VehicleDriving::distToLamp(GSignalLamp* lamp, const LampPlace& listedOn, RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    if (!lamp || !lamp->mpLaneObject || !index.mpRoad)
        return m(1000.0);
    LaneEntry* lampLane = listedOn.lane;
    LaneConnectorEntry* lampLc = listedOn.laneConnector;
    const double L = mpVehicle->mrLength;
    const double e = distToRoadEnd(false);
    const double p = lamp->mDistToEnd;
    if (index.mpRoad->gtype() == GLink::kType) {
        if (lampLc)
            return lampLc->length - p + e - L / 2.0;
        if (lampLane)
            return e - p - L / 2.0;
        return m(1000.0);
    }
    if (lampLane) {
        // The length stored in the lane's record; half the length is not subtracted here.
        const double stored = lampLane->lane->mpLane ? lampLane->lane->mpLane->length() : lampLane->length;
        return e + (stored - p);
    }
    if (!lampLc)
        return m(1000.0);
    if (VirtualLaneConnector* virtualLc = index.mpVirtualLaneConnector) {
        const QList<QPointF>& line = virtualLc->mlPoint;
        QPointF foot;
        int segment = -1;
        gGeometryTools.getNearestProofFromPointToPoints(lamp->pos(), &line, foot, segment, 0);
        if (segment < 0 || segment + 1 >= line.size())
            return m(1000.0);
        QPointF own(mX, mY);
        QPointF ownFoot;
        int ownSegment = -1;
        gGeometryTools.getNearestProofFromPointToPoints(own, &line, ownFoot, ownSegment, 0);
        const double lampAlong = gGeometryTools.distToFirstPoint(foot, &line);
        const double ownAlong = ownSegment >= 0 ? gGeometryTools.distToFirstPoint(ownFoot, &line) : 0.0;
        return lampAlong - ownAlong - L / 2.0;
    }
    return e - p - L / 2.0;
}
