// Copies of link, lane, connector and vertex records that own their children.
#include "VELK_DB/records/Net.h"

#include "VELK_DB/records/NetIndexLock.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"


#include <utility>

namespace {

// A new lane with every member of source and guide arrows of its own.
Lane* newLaneCopy(const Lane& source)
{
    auto* lane = new Lane;
    static_cast<_Lane&>(*lane) = static_cast<const _Lane&>(source);
    lane->mlLimitVehicle = source.mlLimitVehicle;
    lane->mlLimitChange = source.mlLimitChange;
    lane->mlLimitSpeed = source.mlLimitSpeed;
    lane->mLength = source.mLength;
    for (const GuideArrow* arrow : source.mlGuideArrow) {
        if (arrow)
            lane->mlGuideArrow.append(new GuideArrow(*arrow));
    }
    return lane;
}

QList<Vertex*> newVertexCopies(const QList<Vertex*>& source)
{
    QList<Vertex*> copies;
    for (const Vertex* vertex : source)
        copies.append(new Vertex(vertex ? *vertex : Vertex()));
    return copies;
}

Node* newNodeCopy(const Node* source, Vertex* vertex)
{
    auto* node = new Node;
    if (source) {
        node->nodeID = source->nodeID;
        node->nodeName = source->nodeName;
    }
    node->mpVertex = vertex;
    return node;
}

} // namespace

// The nodes and vertices the destination held before are kept with it.
void Net::copyLinkShape(const Link& source, Link& destination)
{
    static_cast<_Link&>(destination) = static_cast<const _Link&>(source);
    destination.mlRetiredVertex.append(destination.mlVertex);
    destination.mlVertex = newVertexCopies(source.mlVertex);
    destination.mlRetiredNode.append(destination.mpStartNode);
    destination.mlRetiredNode.append(destination.mpEndNode);
    Vertex* first = destination.mlVertex.isEmpty() ? nullptr : destination.mlVertex.first();
    Vertex* last = destination.mlVertex.isEmpty() ? nullptr : destination.mlVertex.last();
    destination.mpStartNode = newNodeCopy(source.mpStartNode, first);
    destination.mpEndNode = newNodeCopy(source.mpEndNode, last);
}

void Net::copyLink(Link* source, Link* destination, Net* network)
{
    if (!source || !destination || source == destination)
        return;
    copyLinkShape(*source, *destination);
    destination->mlRetiredLane.append(destination->mlLane);
    destination->mlLane.clear();
    for (const Lane* sourceLane : qAsConst(source->mlLane)) {
        Lane* lane = newLaneCopy(*sourceLane);
        lane->mpOwnerLink = destination;
        destination->mlLane.append(lane);
        if (network) {
            NetIndexLock locker(mhLaneLock, NetIndexLock::Mode::Write);
            if (!network->mhLane.contains(lane->laneID))
                network->mhLane.insert(lane->laneID, lane);
        }
    }
}

Link* Net::copyLinkTo(Link* source, Net* network)
{
    if (!source)
        return nullptr;
    auto* link = new Link;
    copyLinkShape(*source, *link);
    // A new link's own nodes need not outlive the copy.
    qDeleteAll(std::exchange(link->mlRetiredNode, {}));

    double widthSum = 0.0;
    for (const Lane* sourceLane : qAsConst(source->mlLane)) {
        Lane* lane = newLaneCopy(*sourceLane);
        lane->linkID = link->linkID;
        lane->serialNumber = link->mlLane.size() + 1;
        lane->mpOwnerLink = link;
        link->mlLane.append(lane);
        widthSum += lane->width;
    }
    link->laneNumber = link->mlLane.size();
    // Without lanes the mean is undefined: the source's lane width stays.
    if (!link->mlLane.isEmpty())
        link->laneWidth = widthSum / link->mlLane.size();
    link->calcuLength();

    if (!network)
        return link;

    NetIndexLock linkLocker(mhLinkLock, NetIndexLock::Mode::Write);
    NetIndexLock laneLocker(mhLaneLock, NetIndexLock::Mode::Write);
    for (Lane* lane : qAsConst(link->mlLane))
        network->mhLane.insert(lane->laneID, lane);
    Link* replaced = network->mhLink.take(link->linkID);
    if (replaced) {
        for (auto it = network->mhLane.begin(); it != network->mhLane.end();) {
            if (replaced->ownsLane(it.value()))
                it = network->mhLane.erase(it);
            else
                ++it;
        }
        disposeReplaced(replaced, source);
    }
    network->mhLink.insert(link->linkID, link);
    return link;
}

void Net::copyLane(Lane* source, Lane* destination, Net* /*network: not used*/)
{
    if (!source || !destination || source == destination)
        return;
    *destination = static_cast<const _Lane&>(*source);
    destination->mlLimitVehicle = source->mlLimitVehicle;
}

void Net::copyConnector(Connector* source, Connector* destination, Net* /*network*/)
{
    // No caller passes a network; the copy is the same with or without one.
    if (!source || !destination || source == destination)
        return;
    *destination = static_cast<const _Connector&>(*source);

    auto ensureLink = [destination](Link*& link) {
        if (!link) {
            link = new Link;
            destination->mlOwnedLink.append(link);
        }
    };
    ensureLink(destination->mpFromLink);
    ensureLink(destination->mpToLink);
    copyLink(source->mpFromLink, destination->mpFromLink, nullptr);
    copyLink(source->mpToLink, destination->mpToLink, nullptr);

    destination->mlRetiredLaneConnector.append(destination->mlLaneConnector);
    destination->mlLaneConnector.clear();
    for (const LaneConnector* sourceLc : qAsConst(source->mlLaneConnector)) {
        // The copied lanes belong to no link; the connector keeps them.
        Lane* fromLane = sourceLc->mpFromLane ? newLaneCopy(*sourceLc->mpFromLane) : nullptr;
        Lane* toLane = sourceLc->mpToLane ? newLaneCopy(*sourceLc->mpToLane) : nullptr;
        for (Lane* lane : {fromLane, toLane}) {
            if (lane)
                destination->mlOwnedLane.append(lane);
        }
        auto* laneConnector = new LaneConnector(destination, fromLane, toLane);
        laneConnector->laneConnId = sourceLc->laneConnId;
        laneConnector->mLength = sourceLc->mLength;
        laneConnector->weight = sourceLc->weight;
        laneConnector->centerLinePointsJson = sourceLc->centerLinePointsJson;
        laneConnector->leftBreakPointsJson = sourceLc->leftBreakPointsJson;
        laneConnector->rightBreakPointsJson = sourceLc->rightBreakPointsJson;
        laneConnector->otherAttrsJson = sourceLc->otherAttrsJson;
        destination->mlLaneConnector.append(laneConnector);
    }
}

Connector* Net::copyConnectorTo(Connector* source, Net* network)
{
    if (!source || !network || !source->mpFromLink || !source->mpToLink)
        return nullptr;
    Link* fromLink = network->getLinkById(source->mpFromLink->linkID);
    Link* toLink = network->getLinkById(source->mpToLink->linkID);
    if (!fromLink || !toLink)
        return nullptr;

    auto* connector = new Connector(source->connID, fromLink, toLink);
    static_cast<_Connector&>(*connector) = static_cast<const _Connector&>(*source);
    connector->mlLimitVehicle = source->mlLimitVehicle;
    connector->mpConnectorArea = source->mpConnectorArea;
    {
        NetIndexLock locker(mhLaneLock, NetIndexLock::Mode::Read);
        for (const LaneConnector* sourceLc : qAsConst(source->mlLaneConnector)) {
            if (!sourceLc->mpFromLane || !sourceLc->mpToLane)
                continue;
            Lane* fromLane = network->mhLane.value(sourceLc->mpFromLane->laneID, nullptr);
            Lane* toLane = network->mhLane.value(sourceLc->mpToLane->laneID, nullptr);
            if (!fromLane || !toLane)
                continue;
            auto* laneConnector = new LaneConnector(connector, fromLane, toLane);
            *laneConnector = *sourceLc;
            laneConnector->mpConnector = connector;
            laneConnector->mpFromLane = fromLane;
            laneConnector->mpToLane = toLane;
            connector->mlLaneConnector.append(laneConnector);
        }
    }
    if (connector->mlLaneConnector.isEmpty()) {
        delete connector;
        return nullptr;
    }

    NetIndexLock locker(mhConnectorLock, NetIndexLock::Mode::Write);
    Connector* replaced = network->mhConnector.take(connector->connID);
    disposeReplaced(replaced, source);
    network->mhConnector.insert(connector->connID, connector);
    return connector;
}

void Net::copyVertex(Vertex* source, Vertex* destination)
{
    if (source && destination)
        *destination = *source;
}
