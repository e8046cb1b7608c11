// Copies of route, decision-point, bus-line and event-zone records. Each of
// these records copies deeply by itself (what the destination held before is
// kept alive until the destination dies); these operations pick what is copied.
#include "VELK_DB/records/Net.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"

namespace {
template <typename T>
bool distinct(const T* source, const T* destination)
{
    return source && destination && source != destination;
}
} // namespace

void Net::copyRouting(Routing* source, Routing* destination)
{
    // The destination's decision point and link sequences stay.
    if (!distinct(source, destination))
        return;
    destination->routingID = source->routingID;
    destination->routingName = source->routingName;
    destination->proportion = source->proportion;
}

void Net::copyDecisionPoint(DecisionPoint* source, DecisionPoint* destination)
{
    // Intervals and lane-pair caches are copied (under the entries' locks);
    // the routes stay shared.
    if (distinct(source, destination))
        *destination = *source;
}

void Net::copyBusLine(BusLine* source, BusLine* destination)
{
    // Stops with arrivals of their own; the stops set aside are not copied.
    if (distinct(source, destination))
        *destination = *source;
}

void Net::copyAccidentZone(AccidentZone* source, AccidentZone* destination)
{
    // Lane entries and intervals of its own; the copied intervals are not applied.
    if (distinct(source, destination))
        *destination = *source;
}

void Net::copyReconstruction(Reconstruction* source, Reconstruction* destination)
{
    if (distinct(source, destination))
        *destination = *source;
}

void Net::copyRoadWorkZone(RoadWorkZone* source, RoadWorkZone* destination)
{
    if (distinct(source, destination))
        *destination = *source;
}

void Net::copyReduceSpeedArea(ReduceSpeedArea* source, ReduceSpeedArea* destination)
{
    // Only the intervals; the area's own members stay.
    if (distinct(source, destination))
        destination->copyIntervalsFrom(*source);
}
