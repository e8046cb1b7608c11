// GDecisionPoint: construction on a link, loading of the routings of a stored
// record, placement on the link and the IDecisionPoint operations.

#include "VELK_NET/items/control/GDecisionPoint.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QWriteLocker>

#include <cmath>

GDecisionPoint* GDecisionPoint::spGDecisionPoint = nullptr;

namespace {

// The point stands this far above its link.
constexpr double kZRaise = 0.002;
// Nudge in x for a stored point that lies exactly on no segment.
constexpr double kPointNudge = 1e-8;

// The registries, the scene and the connectors learn how to handle a decision
// point before any exists.
const bool kSeamsFilled = [] {
    NetItemSeams& seams = netItemSeams();
    seams.decisionPointId = [](GDecisionPoint* point) -> long { return point->id(); };
    connectorSeams().decisionPointRoutings = [](GDecisionPoint* point) { return point->mlGRouting; };
    connectorSeams().decisionPointSelected = [](GDecisionPoint* point) { return point->isSelected(); };
    GLinkSeams& link = linkSeams();
    link.decisionPointLink = [](GDecisionPoint* point) { return point->mpGLink; };
    link.decisionPointItem = [](GDecisionPoint* point) -> QGraphicsItem* { return point; };
    link.decisionPointDistance = [](GDecisionPoint* point) { return point->distance(UnitOfMeasure::Default); };
    link.decisionPointFromVertex = [](GDecisionPoint* point) { return point->mpFromGVertex; };
    link.decisionPointToVertex = [](GDecisionPoint* point) { return point->mpToGVertex; };
    link.setDecisionPointVertices = [](GDecisionPoint* point, GVertex* from, GVertex* to) {
        point->mpFromGVertex = from;
        point->mpToGVertex = to;
    };
    link.calculateScaleFromToPos = [](GDecisionPoint* point) { point->calculateScaleFromToPos(); };
    link.adjustDecisionPoint = [](GDecisionPoint* point) { point->adjust(); };
    link.decisionPointRoutingCount = [](GDecisionPoint* point) { return int(point->mlGRouting.size()); };
    return true;
}();

QPointF positionOf(const GVertex* vertex)
{
    return vertex ? vertex->scenePos() : QPointF();
}

bool hasSegment(const Proof& proof)
{
    return proof.fromGVertex() && proof.toGVertex();
}

} // namespace

// --- construction -------------------------------------------------------------

GDecisionPoint::GDecisionPoint(double dist, GLink* pLink)
{
    if (!pLink)
        return;
    const QList<QPointF>& line = pLink->mlCenterPoint;
    if (line.size() < 2)
        return;
    QPointF point;
    int index = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), dist, line, point, index))
        return;
    // The centre line and the handles may differ in count (stored point sets).
    if (index < 0 || index + 1 >= pLink->mlGVertex.size())
        return;
    const Proof proof(point, pLink->mlGVertex.at(index), pLink->mlGVertex.at(index + 1));
    if (!createRecord(point, proof.fromGVertex(), proof.toGVertex(), pLink))
        return;
    mpGLink = pLink;
    setZValue(pLink->zValue() + kZRaise);
    calculateScaleFromToPos();
    adjust();
}

GDecisionPoint::GDecisionPoint(DecisionPoint* pRecord, bool bAddToScene)
{
    setFlags(ItemIsSelectable);
    init(pRecord, bAddToScene);
}

GDecisionPoint::GDecisionPoint(Proof proof, GLink* pLink)
{
    setParentItem(pLink);
    mpGLink = pLink;
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    if (pLink && createRecord(proof.mProof, proof.fromGVertex(), proof.toGVertex(), pLink)) {
        setZValue(pLink->zValue() + kZRaise);
        calculateScaleFromToPos();
        adjust();
    }
    setParentItem(pLink);
    spGDecisionPoint = nullptr;
}

GDecisionPoint::~GDecisionPoint()
{
    if (spGDecisionPoint == this)
        spGDecisionPoint = nullptr;
    mpGLink = nullptr;
    mpFromGVertex = nullptr;
    mpToGVertex = nullptr;
    mlGRouting.clear();
    delete mpDecisionPoint;
    mpDecisionPoint = nullptr;
}

bool GDecisionPoint::createRecord(const QPointF& p, GVertex* from, GVertex* to, GLink* pLink)
{
    long id = 0;
    // No id (or an unusable one) from the storage layer: the item stays without record.
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("DecisionPoint"), id) || id < 1)
        return false;
    auto* record = new DecisionPoint;
    record->deciPointID = int(id);
    record->X = p.x();
    record->Y = p.y();
    record->Z = pLink->zValue();
    record->link = pLink->mpLink;
    mpDecisionPoint = record;
    takeVertices(from, to);
    setPos(p);
    return true;
}

void GDecisionPoint::takeVertices(GVertex* from, GVertex* to)
{
    mpFromGVertex = from;
    mpToGVertex = to;
    if (mpDecisionPoint) {
        mpDecisionPoint->vertexPos1 = positionOf(from);
        mpDecisionPoint->vertexPos2 = positionOf(to);
    }
}

GDecisionPoint* GDecisionPoint::iToGDecisionPoint(IDecisionPoint* decisionPoint)
{
    return dynamic_cast<GDecisionPoint*>(decisionPoint);
}

// --- loading ------------------------------------------------------------------

void GDecisionPoint::init(DecisionPoint* pRecord, bool bAddToScene)
{
    if (!pRecord)
        return;
    mpGLink = (gpScene && pRecord->link) ? gpScene->findGLinkByLinkID(pRecord->link->linkID, false) : nullptr;
    if (!mpGLink)
        return;
    Proof proof = gGeometryTools.getNearestProofFromPointToGVertexes(QPointF(pRecord->X, pRecord->Y),
                                                                     mpGLink->mlGVertex);
    if (!hasSegment(proof)) {
        pRecord->X += kPointNudge;
        proof = gGeometryTools.getNearestProofFromPointToGVertexes(QPointF(pRecord->X, pRecord->Y),
                                                                   mpGLink->mlGVertex);
        if (!hasSegment(proof))
            return;
    }
    mpDecisionPoint = pRecord;
    takeVertices(proof.fromGVertex(), proof.toGVertex());
    setPos(pRecord->X, pRecord->Y);
    setZValue(mpGLink->zValue() + kZRaise);
    if (bAddToScene)
        setParentItem(mpGLink);
    pRecord->Z = mpGLink->zValue();
    calculateScaleFromToPos();

    const QList<Routing*> records = pRecord->routings;
    for (Routing* record : records) {
        if (!record || record->linkSequences.isEmpty())
            continue;
        QList<GLink*> firstPiece;
        for (qint64 linkId : record->linkSequences.first())
            firstPiece.append(gpScene->findGLinkByLinkID(long(linkId), false));
        auto* routing = new GRouting(this, OneRouting(firstPiece));
        routing->buildRoadList();
        routing->mId = record->routingID;
        routing->mName = record->routingName;
        routing->mProportion = record->proportion;
        for (int p = 1; p < record->linkSequences.size(); ++p) {
            QList<GLink*> piece;
            for (qint64 linkId : record->linkSequences.at(p)) {
                if (GLink* link = gpScene->findGLinkByLinkID(long(linkId), false))
                    piece.append(link);
            }
            if (!piece.isEmpty())
                routing->mlOneRouting.append(OneRouting(piece));
        }
        for (const OneRouting& piece : qAsConst(routing->mlOneRouting)) {
            for (GLink* link : piece.mlGLink) {
                if (!link)
                    continue;
                QWriteLocker locker(&link->mRoutingFlagLock);
                if (!link->mlGRouting.contains(routing))
                    link->mlGRouting.append(routing);
            }
        }
        if (routing->calcuLength(UnitOfMeasure::Default) > 0.0) {
            mlGRouting.append(routing);
            if (bAddToScene)
                gpScene->addItemToList(routing);
        } else {
            // A route that is not connected is dropped with its record.
            pRecord->routings.removeAll(record);
            delete routing;
        }
    }
    adjust();
}

// --- placement ----------------------------------------------------------------

void GDecisionPoint::calculateScaleFromToPos()
{
    const QPointF from = positionOf(mpFromGVertex);
    const double segment = gGeometryTools.distanceTwoPoint(positionOf(mpToGVertex), from);
    // A segment of no length has no fraction: the point sits on its start.
    mScaleFromToPos = segment > 0.0 ? gGeometryTools.distanceTwoPoint(pos(), from) / segment : 0.0;
}

void GDecisionPoint::adjust()
{
    if (!mpGLink || !mpDecisionPoint)
        return;
    const Proof proof = gGeometryTools.getNearestProofFromPointToGVertexes(
        QPointF(mpDecisionPoint->X, mpDecisionPoint->Y), mpGLink->mlGVertex);
    if (hasSegment(proof)) {
        // On the same segment the point keeps its fraction of it (the segment
        // may have moved); on another segment it starts from its foot point.
        if (proof.fromGVertex() != mpFromGVertex || proof.toGVertex() != mpToGVertex) {
            mpDecisionPoint->X = proof.mProof.x();
            mpDecisionPoint->Y = proof.mProof.y();
            takeVertices(proof.fromGVertex(), proof.toGVertex());
            setPos(proof.mProof);
            calculateScaleFromToPos();
        }
    } else {
        setPos(mPressPos);
    }
    if (mpFromGVertex && mpToGVertex) {
        const QPointF from = positionOf(mpFromGVertex);
        const QPointF to = positionOf(mpToGVertex);
        const QPointF p = from + (to - from) * mScaleFromToPos;
        mpDecisionPoint->X = p.x();
        mpDecisionPoint->Y = p.y();
        setPos(p);
        takeVertices(mpFromGVertex, mpToGVertex);
    }
    QPointF p = pos();
    mLocate = gGeometryTools.distToFirstPoint(p, &mpGLink->mlCenterPoint);
    prepareGeometryChange();
}

// --- IDecisionPoint -------------------------------------------------------------

long GDecisionPoint::id()
{
    return mpDecisionPoint ? long(mpDecisionPoint->deciPointID) : -1;
}

QString GDecisionPoint::name()
{
    return mpDecisionPoint ? mpDecisionPoint->deciPointName : QString();
}

ILink* GDecisionPoint::link()
{
    return mpGLink;
}

double GDecisionPoint::distance(UnitOfMeasure unit)
{
    if (!mpGLink || !mpDecisionPoint)
        return 0.0;
    const QPointF p(mpDecisionPoint->X, mpDecisionPoint->Y);
    if (unit == UnitOfMeasure::Metric) {
        const double scale = RoadItemTools::netScale();
        return mpGLink->distToStartPoint(p * scale, UnitOfMeasure::Metric);
    }
    return mpGLink->distToStartPoint(p, UnitOfMeasure::Default);
}

QList<IRouting*> GDecisionPoint::routings()
{
    QList<IRouting*> result;
    for (GRouting* routing : qAsConst(mlGRouting))
        result.append(routing);
    return result;
}

QList<_RoutingFLowRatio> GDecisionPoint::routingFLowRatios()
{
    QList<_RoutingFLowRatio> result;
    if (!mpDecisionPoint)
        return result;
    for (const RoutingFlowByInterval* interval : qAsConst(mpDecisionPoint->flowRatioIntervals)) {
        if (!interval)
            continue;
        for (const RoutingFLowRatio* ratio : interval->ratios) {
            if (!ratio)
                continue;
            _RoutingFLowRatio entry;
            entry.RoutingFLowRatioID = ratio->RoutingFLowRatioID;
            entry.routingID = ratio->routingID;
            entry.startDateTime = ratio->startDateTime;
            entry.endDateTime = ratio->endDateTime;
            entry.ratio = ratio->ratio;
            result.append(entry);
        }
    }
    return result;
}

double GDecisionPoint::randomRatio()
{
    return mpDecisionPoint ? mpDecisionPoint->randomRatio : 0.5;
}

void GDecisionPoint::setDynaModified(bool modified)
{
    mbDynaSetted = modified;
}

// --- routings -------------------------------------------------------------------

void GDecisionPoint::removeGRouting(GRouting* pRouting)
{
    if (!pRouting)
        return;
    pRouting->selectGLinkAndGConnector(false);
    GDecisionPoint* owner = pRouting->mpGDecisionPoint;
    if (!owner)
        return;
    owner->mlGRouting.removeAll(pRouting);
    DecisionPoint* record = owner->mpDecisionPoint;
    if (!record)
        return;
    Routing* stored = nullptr;
    for (Routing* candidate : qAsConst(record->routings)) {
        if (candidate && candidate->routingID == pRouting->mId) {
            stored = candidate;
            break;
        }
    }
    if (stored)
        record->routings.removeAll(stored);
    // The routing's ratios are kept aside, not freed: undo puts them back.
    for (RoutingFlowByInterval* interval : qAsConst(record->flowRatioIntervals)) {
        if (!interval)
            continue;
        const QList<RoutingFLowRatio*> ratios = interval->ratios;
        for (RoutingFLowRatio* ratio : ratios) {
            if (!ratio || ratio->routingID != pRouting->mId)
                continue;
            interval->ratios.removeAll(ratio);
            if (!interval->removedRatios.contains(ratio))
                interval->removedRatios.append(ratio);
        }
    }
}
