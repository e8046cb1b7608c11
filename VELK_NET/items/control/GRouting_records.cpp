// GRouting: the stored record of a routing, the highlight of its links and
// lane connectors, and its outline.

#include "VELK_NET/items/control/GRouting.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/RoutingToolsLinks.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QReadLocker>

namespace {

// Room around the outline for the bounds (metres).
constexpr double kBoundsMarginMetres = 5.0;

// The link ids of one route piece, in order; links without a record are left out.
QList<qint64> linkIdsOf(const OneRouting& piece)
{
    QList<qint64> ids;
    for (GLink* link : piece.mlGLink) {
        if (link && link->mpLink)
            ids.append(qint64(link->mpLink->linkID));
    }
    return ids;
}

} // namespace

Routing* GRouting::createRouting()
{
    auto* record = new Routing;
    record->routingID = int(mId);
    record->routingName = mName;
    // A routing without a decision point gives a record that refers to none.
    record->decisionPoint = mpGDecisionPoint ? mpGDecisionPoint->mpDecisionPoint : nullptr;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        const QList<qint64> ids = linkIdsOf(piece);
        if (!ids.isEmpty())
            record->linkSequences.append(ids);
    }
    return record;
}

Routing* GRouting::getRouting()
{
    DecisionPoint* owner = mpGDecisionPoint ? mpGDecisionPoint->mpDecisionPoint : nullptr;
    // Without a decision point there is no list to find the record in or add it to.
    if (!owner)
        return nullptr;
    for (Routing* record : qAsConst(owner->routings)) {
        if (record && record->routingID == mId)
            return record;
    }
    if (mName.isEmpty())
        mName = QString::number(mId);
    Routing* record = createRouting();
    owner->routings.append(record);
    return record;
}

void GRouting::selectGLinkAndGConnector(bool bSelected)
{
    mbSelected = bSelected;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        const QList<GLink*>& links = piece.mlGLink;
        for (int i = 0; i + 1 < links.size(); ++i) {
            GLink* a = links.at(i);
            GLink* b = links.at(i + 1);
            for (GLink* link : {a, b}) {
                if (!link)
                    continue;
                link->setRoutingSelected(bSelected);
                link->setCacheMode(QGraphicsItem::NoCache);
            }
            GConnector* connector = gpScene ? gpScene->findGConnectorByTwoGLink(a, b) : nullptr;
            if (!connector)
                continue;
            QList<LCStruct*> pairs;
            {
                QReadLocker locker(&mLCStructLock);
                pairs = mhLCStruct.values(connector->id());
            }
            for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
                if (!laneConnector)
                    continue;
                bool used = pairs.isEmpty();
                const LaneConnector* record = laneConnector->mpLaneConnector;
                if (!used && record && record->mpFromLane && record->mpToLane) {
                    for (const LCStruct* pair : qAsConst(pairs)) {
                        if (pair && pair->laneID1 == record->mpFromLane->laneID
                            && pair->laneID2 == record->mpToLane->laneID) {
                            used = true;
                            break;
                        }
                    }
                }
                laneConnector->setCacheMode(QGraphicsItem::NoCache);
                if (used) {
                    laneConnector->setRoutingSelected(bSelected);
                    if (!laneConnector->mlGRouting.contains(this))
                        laneConnector->mlGRouting.append(this);
                } else {
                    // A routing over some lanes only withdraws from the others.
                    laneConnector->setRoutingSelected(false);
                    laneConnector->mlGRouting.remove(this);
                }
            }
        }
    }
}

QPainterPath GRouting::shape() const
{
    QPainterPath path;
    if (mlOneRouting.isEmpty())
        return path;
    QPolygonF outline;
    for (const OneRouting& piece : mlOneRouting) {
        const QList<GLink*>& links = piece.mlGLink;
        if (links.isEmpty() || !links.first())
            continue;
        GLink* first = links.first();
        if (outline.isEmpty())
            outline = first->polygonFromDeciPoint(mpGDecisionPoint);
        else
            outline = outline.united(first->polygon());
        for (int i = 0; i + 1 < links.size(); ++i) {
            GLink* b = links.at(i + 1);
            if (GConnector* connector = RoutingLinks::connectorBetween(links.at(i), b))
                outline = outline.united(connector->polygon());
            if (b)
                outline = outline.united(b->polygon());
        }
    }
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

QRectF GRouting::boundingRect() const
{
    const double margin = RoadItemTools::m2p(kBoundsMarginMetres);
    return shape().boundingRect().adjusted(-margin, -margin, margin, margin);
}

void GRouting::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
