// GConnector: the bus-line marks of its lane connectors and the routings that
// run through it. Bus lines, routings and decision points are reached through
// GConnectorSeams until their items exist in this library.

#include "VELK_NET/items/connector/GConnector.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/common/ListHash.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"

GConnectorSeams& connectorSeams()
{
    static GConnectorSeams seams;
    return seams;
}

namespace {

bool sameBusLine(GBusLine* a, GBusLine* b)
{
    long (*busLineId)(GBusLine*) = connectorSeams().busLineId;
    return busLineId ? busLineId(a) == busLineId(b) : a == b;
}

bool isBusLane(GLane* lane, const QString& busLaneWord)
{
    return lane && lane->mpLane && lane->mpLane->actionType == busLaneWord;
}

} // namespace

void GConnector::withGBusLine()
{
    for (GLaneConnector* laneConnector : mlGLaneConnector) {
        laneConnector->mbIsBusLine = false;
        laneConnector->mbBusLineSelected = false;
    }
    if (!mpFromGLink || !mpToGLink || mpFromGLink->mlGBusLine.isEmpty() || mpToGLink->mlGBusLine.isEmpty())
        return;
    bool shared = false;
    for (GBusLine* fromLine : mpFromGLink->mlGBusLine) {
        for (GBusLine* toLine : mpToGLink->mlGBusLine) {
            if (sameBusLine(fromLine, toLine)) {
                shared = true;
                break;
            }
        }
        if (shared)
            break;
    }
    if (!shared)
        return;

    const bool selected = mpFromGLink->mbBusLineSelected && mpToGLink->mbBusLineSelected;
    const QString busLaneWord = gSpecialWords.getWord(QStringLiteral("公交专用道"));
    const ListHash<GLane*> toLanes = mpToGLink->mlGLane;
    bool toHasBusLane = false;
    for (GLane* lane : toLanes) {
        if (isBusLane(lane, busLaneWord)) {
            toHasBusLane = true;
            break;
        }
    }

    // The lane connectors from each bus lane into the to-link are this
    // connector's own: the scene's lane lookups are filled once when the
    // network opens and would still name the lane connectors that a rebuild
    // (a dragged vertex, an edited connector) took out of use.
    QList<GLaneConnector*> candidates;
    bool fromHasBusLane = false;
    const ListHash<GLane*> fromLanes = mpFromGLink->mlGLane;
    for (GLane* lane : fromLanes) {
        if (!isBusLane(lane, busLaneWord))
            continue;
        fromHasBusLane = true;
        for (GLaneConnector* laneConnector : mlGLaneConnector) {
            if (!laneConnector || laneConnector->mpFromGLane != lane || !laneConnector->mpToGLane
                || laneConnector->mpToGLane->mpGLink != mpToGLink)
                continue;
            if (!toHasBusLane || isBusLane(laneConnector->mpToGLane, busLaneWord))
                candidates.append(laneConnector);
        }
    }
    if (!fromHasBusLane)
        candidates = mlGLaneConnector;

    for (GLaneConnector* laneConnector : candidates) {
        if (selected)
            laneConnector->mbBusLineSelected = true;
        else
            laneConnector->mbIsBusLine = true;
    }
}

QList<GRouting*> GConnector::withGRoutings()
{
    QList<GRouting*> result;
    bool (*runsFromTo)(GRouting*, GLink*, GLink*) = connectorSeams().routingRunsFromTo;
    if (!gpScene || !runsFromTo || !mpFromGLink || !mpToGLink)
        return result;
    const ListHash<GRouting*> routings = gpScene->mlGRouting;
    for (GRouting* routing : routings) {
        if (!result.contains(routing) && runsFromTo(routing, mpFromGLink, mpToGLink))
            result.append(routing);
    }
    return result;
}

bool GConnector::isOnSelectedRouting()
{
    const GConnectorSeams& seams = connectorSeams();
    if (!gpScene || !mpFromGLink || !mpToGLink || !seams.decisionPointSelected || !seams.decisionPointRoutings
        || !seams.routingDecisionPoint || !seams.routingRunsFromTo)
        return false;
    const ListHash<GDecisionPoint*> decisionPoints = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* decisionPoint : decisionPoints) {
        if (!seams.decisionPointSelected(decisionPoint))
            continue;
        for (GRouting* routing : seams.decisionPointRoutings(decisionPoint)) {
            GDecisionPoint* own = seams.routingDecisionPoint(routing);
            if (own && seams.decisionPointSelected(own)
                && seams.routingRunsFromTo(routing, mpFromGLink, mpToGLink))
                return true;
        }
    }
    return false;
}
