#include "VELK_WIN/maptools/control/GMapToolAddRouting.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GTwoEdge.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/traffic/DecisionPointModify.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

namespace {

constexpr int kAddRoutingWarningTitle = 122;   // "警告"
constexpr int kAddRoutingSeveral = 123;        // several routes under the pressed link
constexpr int kAddRoutingErrorTitle = 124;     // "错误信息"
constexpr int kAddRoutingDuplicate = 125;      // "相同起终点存在相同路径！"
constexpr int kAddRoutingNoId = 126;           // "在获取路径ID时发生错误！"
constexpr int kAddRoutingUndoName = 127;       // "新建决策路径"
// The end of the interval a decision point without intervals gets.
constexpr int kAddRoutingOpenEnd = 9999999;
// The band lies just above the links it spans.
constexpr double kAddRoutingBandRaise = 0.001;

using AddRoutingChoice = QPair<long, LCStruct*>;

QList<GLink*> addRoutingLinks(GRouting* routing)
{
    QList<GLink*> links;
    for (ILink* link : routing->getLinks())
        links.append(static_cast<GLink*>(link));
    return links;
}

bool addRoutingSamePieces(const QList<OneRouting>& a, const QList<OneRouting>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).mlGLink != b.at(i).mlGLink)
            return false;
    }
    return true;
}

// Another route of the point (not `self`) runs exactly over these pieces.
bool addRoutingHasTwin(GDecisionPoint* point, const QList<OneRouting>& pieces, GRouting* self)
{
    for (GRouting* routing : qAsConst(point->mlGRouting)) {
        if (routing && routing != self && addRoutingSamePieces(routing->mlOneRouting, pieces))
            return true;
    }
    return false;
}

// Every connector between consecutive links of the route's pieces, once per pair.
QList<GConnector*> addRoutingConnectors(GRouting* routing)
{
    QList<GConnector*> connectors;
    for (const OneRouting& piece : qAsConst(routing->mlOneRouting)) {
        for (int i = 0; i + 1 < piece.mlGLink.size(); ++i) {
            GConnector* connector = gpScene->findGConnectorByTwoGLink(piece.mlGLink.at(i), piece.mlGLink.at(i + 1));
            if (connector)
                connectors.append(connector);
        }
    }
    return connectors;
}

bool addRoutingLanePair(GLaneConnector* laneConnector, int& fromLane, int& toLane)
{
    const LaneConnector* record = laneConnector ? laneConnector->mpLaneConnector : nullptr;
    if (!record || !record->mpFromLane || !record->mpToLane)
        return false;
    fromLane = int(record->mpFromLane->laneID);
    toLane = int(record->mpToLane->laneID);
    return true;
}

// Adds every lane connector of the connector as a choice of the route; the
// added ones are listed in `added` when given. Caller holds the write lock.
void addRoutingAllChoices(GRouting* routing, GConnector* connector, QList<AddRoutingChoice>* added)
{
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        int from = 0;
        int to = 0;
        if (!addRoutingLanePair(laneConnector, from, to))
            continue;
        auto* choice = new LCStruct(from, to);
        routing->mhLCStruct.insert(connector->id(), choice);
        if (added)
            added->append({connector->id(), choice});
    }
}

// The route's record in its decision point's list made again from its pieces;
// the record the route owned goes.
void addRoutingRebuildRecord(GRouting* routing)
{
    DecisionPoint* record = routing->mpGDecisionPoint ? routing->mpGDecisionPoint->mpDecisionPoint : nullptr;
    if (!record)
        return;
    for (int i = record->routings.size() - 1; i >= 0; --i) {
        Routing* entry = record->routings.at(i);
        if (entry && entry->routingID == routing->mId)
            record->routings.removeAt(i);
    }
    delete routing->mpOwnedRecord;
    routing->mpOwnedRecord = routing->createRouting();
    record->routings.append(routing->mpOwnedRecord);
}

void addRoutingHighlightAll(GDecisionPoint* point)
{
    for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
        routing->selectGLinkAndGConnector(true);
}

QPointF addRoutingVertexPos(GLink* link, bool last)
{
    if (link->mlGVertex.isEmpty())
        return link->scenePos();
    return (last ? link->mlGVertex.last() : link->mlGVertex.first())->scenePos();
}

} // namespace

GMapToolAddRouting::GMapToolAddRouting(DecisionPointModify* window)
    : mpWindow(window)
    , mpRubberBand(new GTwoEdge)
{
    mpRubberBand->setVisible(false);
}

GMapToolAddRouting::~GMapToolAddRouting()
{
    if (QGraphicsScene* scene = mpRubberBand->scene())
        scene->removeItem(mpRubberBand);
    delete mpRubberBand;
}

void GMapToolAddRouting::activate()
{
    mpDecisionPoint = nullptr;
    if (gpScene) {
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* point : points) {
            if (point && point->isSelected())
                mpDecisionPoint = point;
        }
    }
    if (!mpDecisionPoint && gpView && gpView->currentItem()
        && gpView->currentItem()->type() == GDecisionPoint::kType)
        mpDecisionPoint = static_cast<GDecisionPoint*>(gpView->currentItem());
    GMapTool::activate();
}

void GMapToolAddRouting::deactivate()
{
    mpDecisionPoint = nullptr;
    GMapTool::deactivate();
}

void GMapToolAddRouting::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene || !gpView->scene())
        return;
    // The selected decision point, else the one the view remembers.
    GDecisionPoint* point = nullptr;
    const QList<QGraphicsItem*> selected = gpView->scene()->selectedItems();
    if (selected.size() == 1) {
        if (selected.first()->type() != GDecisionPoint::kType)
            return;
        point = static_cast<GDecisionPoint*>(selected.first());
    } else {
        QGraphicsItem* current = gpView->currentItem();
        if (!current || current->type() != GDecisionPoint::kType)
            return;
        point = static_cast<GDecisionPoint*>(current);
    }
    const QPointF at = gpView->mapToScene(event->pos());
    GLink* link = gpScene->identifyGLink(at);
    if (!link || link == point->mpGLink)
        return;
    mpDecisionPoint = point;

    QList<GRouting*> routes;
    for (GRouting* routing : link->withGRoutings()) {
        if (routing && routing->mpGDecisionPoint == point && routing->mbSelected)
            routes.append(routing);
    }
    if (routes.isEmpty()) {
        mpTargetGLink = link;
        return;
    }
    if (routes.size() > 1) {
        UiPrompt::warning(gpView->window(), uiTextTable()[kAddRoutingWarningTitle],
                          uiTextTable()[kAddRoutingSeveral]);
        reset();
        return;
    }
    GRouting* routing = routes.first();
    const QList<GLink*> links = addRoutingLinks(routing);
    if (links.isEmpty() || link == links.first() || link == links.last()) {
        mpTargetGLink = link;
        return;
    }
    int index = -1;
    for (int i = 0; i < routing->mlOneRouting.size(); ++i) {
        if (routing->mlOneRouting.at(i).mlGLink.contains(link)) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    const QList<GLink*>& piece = routing->mlOneRouting.at(index).mlGLink;
    mpDraggedRouting = routing;
    mpDraggedGLink = link;
    mpStartGLink = piece.first();
    mpEndGLink = piece.last();

    const QPointF from = addRoutingVertexPos(mpStartGLink, true);
    QPointF to;
    if (link == mpEndGLink && link != links.last() && index + 1 < routing->mlOneRouting.size()) {
        to = addRoutingVertexPos(routing->mlOneRouting.at(index + 1).mlGLink.last(), false);
    } else {
        to = addRoutingVertexPos(mpEndGLink, false);
        mpRubberBand->setZValue(std::max(mpStartGLink->zValue(), mpEndGLink->zValue()) + kAddRoutingBandRaise);
    }
    mpRubberBand->setFromAndToPoint(from, to);
    mpRubberBand->setMidPoint(link->pos());
    mpRubberBand->adjust();
    gpView->scene()->addItem(mpRubberBand);
}

void GMapToolAddRouting::mouseMoveEvent(QMouseEvent* event)
{
    if (!mpStartGLink || !mpEndGLink || !gpView)
        return;
    if (!mpRubberBand->isVisible())
        mpRubberBand->setVisible(true);
    mpRubberBand->setMidPoint(gpView->mapToScene(event->pos()));
    mpRubberBand->adjust();
}

void GMapToolAddRouting::mouseReleaseEvent(QMouseEvent* event)
{
    GLink* link = nullptr;
    if (event->button() == Qt::RightButton && gpView && gpScene)
        link = gpScene->identifyGLink(gpView->mapToScene(event->pos()));
    if (!link || !mpDecisionPoint) {
        reset();
        return;
    }
    // A right click on a middle link of a route, without a drag, makes a new
    // route to that link.
    if (link == mpDraggedGLink && !mpTargetGLink)
        mpTargetGLink = link;
    if (mpTargetGLink)
        createRouting();
    else if (mpDraggedRouting && mpStartGLink && mpEndGLink && mpDraggedGLink)
        dragRouting(link);
    reset();
}

void GMapToolAddRouting::createRouting()
{
    GDecisionPoint* point = mpDecisionPoint;
    const QString* texts = uiTextTable();
    QList<OneRouting> found;
    GRouting::calcuShortestRouting(point->mpGLink, mpTargetGLink, found);
    if (found.isEmpty())
        return;
    if (addRoutingHasTwin(point, found, nullptr)) {
        UiPrompt::custom(nullptr, texts[kAddRoutingErrorTitle], texts[kAddRoutingDuplicate], QMessageBox::Yes);
        return;
    }
    long id = 0;
    // An id the generator answers 0 or less with is no id either.
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("Routing"), id) || id <= 0) {
        UiPrompt::custom(nullptr, texts[kAddRoutingErrorTitle], texts[kAddRoutingNoId], QMessageBox::Yes);
        return;
    }
    auto* routing = new GRouting(point, found.first());
    routing->mId = id;
    routing->mName = QString::number(id);
    point->mlGRouting.append(routing);
    gpScene->addItemToList(routing);
    if (point->mpGLink)
        point->mpGLink->adjust(true);
    gpScene->update(gpView->sceneRect());

    {
        QWriteLocker locker(&routing->mLCStructLock);
        for (GConnector* connector : addRoutingConnectors(routing))
            addRoutingAllChoices(routing, connector, nullptr);
    }
    routing->markChanged();
    addRoutingHighlightAll(point);

    DecisionPoint* record = point->mpDecisionPoint;
    if (record) {
        // The point's list owns nothing: the route keeps the record it adds there.
        routing->mpOwnedRecord = routing->createRouting();
        record->routings.append(routing->mpOwnedRecord);
        if (record->flowRatioIntervals.isEmpty()) {
            auto* interval = new RoutingFlowByInterval;
            interval->endTime = kAddRoutingOpenEnd;
            record->flowRatioIntervals.append(interval);
        }
        int start = 0;
        for (RoutingFlowByInterval* interval : qAsConst(record->flowRatioIntervals)) {
            long ratioId = 0;
            if (!DBTools::getIDByTableName(gDB, QStringLiteral("RoutingFLowRatio"), ratioId) || ratioId <= 0) {
                UiPrompt::custom(nullptr, QStringLiteral("DBTools error"), QStringLiteral("RoutingFLowRatio false"),
                                 QMessageBox::Yes);
                continue;
            }
            auto* ratio = new RoutingFLowRatio;
            ratio->RoutingFLowRatioID = int(ratioId);
            ratio->routingID = int(id);
            ratio->startDateTime = interval->ratios.isEmpty() ? 0 : start;
            ratio->endDateTime = interval->endTime;
            ratio->ratio = 1.0;
            interval->ratios.append(ratio);
            start = interval->endTime;
        }
    }
    gpScene->appendOper(new OneOper(texts[kAddRoutingUndoName],
                                    new ModifiedItem{nullptr, GRouting::kUndoType, id, QPointF(),
                                                     ModifiedItem::kCreated}));
}

void GMapToolAddRouting::dragRouting(GLink* link)
{
    GRouting* routing = mpDraggedRouting;
    GDecisionPoint* point = mpDecisionPoint;
    routing->selectGLinkAndGConnector(false);
    const QList<OneRouting> before = routing->mlOneRouting;
    int index = -1;
    for (int i = 0; i < before.size(); ++i) {
        const QList<GLink*>& piece = before.at(i).mlGLink;
        if (!piece.isEmpty() && piece.first() == mpStartGLink && piece.last() == mpEndGLink) {
            index = i;
            break;
        }
    }
    const QList<GLink*> links = addRoutingLinks(routing);
    QList<OneRouting> reach;
    QList<OneRouting> firstHalf;
    QList<OneRouting> secondHalf;
    if (index >= 0 && !links.isEmpty())
        GRouting::calcuShortestRouting(link, links.last(), reach);
    if (!reach.isEmpty())
        GRouting::calcuShortestRouting(mpStartGLink, link, firstHalf);
    // Dragging the end of a piece that another piece follows spans both.
    const bool spansNext = mpDraggedGLink == mpEndGLink && mpEndGLink != links.last() && index + 1 < before.size();
    GLink* goal = spansNext ? before.at(index + 1).mlGLink.last() : mpEndGLink;
    if (!firstHalf.isEmpty())
        GRouting::calcuShortestRouting(link, goal, secondHalf);
    if (secondHalf.isEmpty()) {
        routing->selectGLinkAndGConnector(true);
        return;
    }
    // A route that would pass a link twice stays as it is.
    for (GLink* passed : qAsConst(firstHalf.first().mlGLink)) {
        if (passed != link && secondHalf.first().mlGLink.contains(passed)) {
            routing->selectGLinkAndGConnector(true);
            return;
        }
    }

    QList<AddRoutingChoice> saved;
    QList<AddRoutingChoice> added;
    {
        QWriteLocker locker(&routing->mLCStructLock);
        for (GConnector* connector : addRoutingConnectors(routing)) {
            for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
                if (laneConnector)
                    laneConnector->mlGRouting.remove(routing);
            }
            for (LCStruct* choice : routing->mhLCStruct.values(connector->id()))
                saved.append({connector->id(), choice});
            routing->mhLCStruct.remove(connector->id());
        }
    }
    routing->mlOneRouting.removeAt(index);
    if (spansNext)
        routing->mlOneRouting.removeAt(index);
    routing->mlOneRouting.insert(index, secondHalf.first());
    routing->mlOneRouting.insert(index, firstHalf.first());
    if (point->mpGLink)
        point->mpGLink->adjust(true);
    addRoutingRebuildRecord(routing);

    {
        QWriteLocker locker(&routing->mLCStructLock);
        for (GConnector* connector : addRoutingConnectors(routing)) {
            const QList<LCStruct*> current = routing->mhLCStruct.values(connector->id());
            if (current.isEmpty()) {
                addRoutingAllChoices(routing, connector, &added);
                continue;
            }
            for (LCStruct* choice : current) {
                bool starts = false;
                for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
                    int from = 0;
                    int to = 0;
                    if (addRoutingLanePair(laneConnector, from, to) && from == choice->laneID1) {
                        starts = true;
                        break;
                    }
                }
                if (!starts) {
                    routing->mhLCStruct.remove(connector->id(), choice);
                    saved.append({connector->id(), choice});
                }
            }
        }
    }

    if (addRoutingHasTwin(point, routing->mlOneRouting, routing)) {
        // Refused silently: the former pieces and choices come back, and the
        // record is made again from them (it was made from the refused pieces).
        routing->mlOneRouting = before;
        {
            QWriteLocker locker(&routing->mLCStructLock);
            for (const AddRoutingChoice& choice : qAsConst(added)) {
                routing->mhLCStruct.remove(choice.first, choice.second);
                delete choice.second;
            }
            for (const AddRoutingChoice& choice : qAsConst(saved))
                routing->mhLCStruct.insert(choice.first, choice.second);
        }
        if (point->mpGLink)
            point->mpGLink->adjust(true);
        addRoutingRebuildRecord(routing);
    } else {
        for (const AddRoutingChoice& choice : qAsConst(saved))
            delete choice.second;
        if (point->mpGLink)
            point->mpGLink->adjust(true);
        addRoutingRebuildRecord(routing);
    }
    routing->markChanged();
    routing->selectGLinkAndGConnector(true);
}

void GMapToolAddRouting::reset()
{
    if (mpWindow)
        mpWindow->updateTable();
    if (mpDecisionPoint) {
        addRoutingHighlightAll(mpDecisionPoint);
        mpDecisionPoint->setSelected(true);
        if (gpScene && gpView)
            gpScene->update(gpView->sceneRect());
    }
    mpDecisionPoint = nullptr;
    mpTargetGLink = nullptr;
    mpDraggedRouting = nullptr;
    mpDraggedGLink = nullptr;
    mpStartGLink = nullptr;
    mpEndGLink = nullptr;
    mpRubberBand->setVisible(false);
    if (QGraphicsScene* scene = mpRubberBand->scene())
        scene->removeItem(mpRubberBand);
}
