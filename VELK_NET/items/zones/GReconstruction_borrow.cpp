// GReconstruction: putting the diversion into effect (lane borrowing).

#include "VELK_NET/items/zones/GReconstruction.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/OwnedChildren.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/ReconstructionGeometry.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <algorithm>

namespace {

// The limited zone stays this long after the reconstruction's own time (s).
constexpr int kLimitedZoneExtraSeconds = 10000;

qint64 simulatedTimeMs()
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu ? simu->simuTimeIntervalWithAcceMutiples() : 0;
}

// A point on the line at d, or its nearer end when d lies off it.
QPointF clampedPointAlong(const QList<QPointF>& line, double d)
{
    QPointF point;
    if (ReconstructionGeometry::pointAlong(line, d, point))
        return point;
    if (line.isEmpty())
        return QPointF();
    return d <= 0.0 ? line.first() : line.last();
}

void hideHandles(GVertex* start, GVertex* end)
{
    for (GVertex* handle : {start, end}) {
        if (handle)
            handle->setVisible(false);
    }
}

} // namespace

QList<int> GReconstruction::borrowedLaneNumbers() const
{
    QList<int> numbers;
    GLink* borrowed = borrowedLink();
    if (!borrowed || !mpReconstruction)
        return numbers;
    const int m = borrowed->laneCount();
    for (int i = m - mpReconstruction->borrowedNum; i < m; ++i) {
        if (i >= 0)
            numbers.append(i);
    }
    return numbers;
}

bool GReconstruction::passagewayFits() const
{
    GLink* work = workLink();
    double S = 0.0;
    double E = 0.0;
    return work && work->mpLink && passagewayEnds(S, E) && S >= 0.0 && E <= work->mpLink->length;
}

bool GReconstruction::borrowLanes(bool bCreatePoints)
{
    // 1. Everything must be there, and a diversion must not be diverted again.
    GLink* work = workLink();
    GLink* borrowed = borrowedLink();
    if (mbLanesBorrowed || !mpReconstruction || !mpGRoadWorkZone || !mpGRoadWorkZone->mpRoadWorkZone
        || !mpGLimitedZone || !mpGLimitedZone->mpLimitedZone || !work || !borrowed || !work->mpLink)
        return false;
    // Checks that change nothing come first, so that a refused borrowing leaves
    // the zones, the links and the stored points as they were.
    if (borrowedLaneNumbers().isEmpty() || !passagewayFits())
        return false;
    QList<PassagewayLanePoint*> newPoints;
    if (bCreatePoints) {
        if (!ReconstructionGeometry::samplePassagewayLanePoints(work, mpReconstruction, newPoints))
            return false;
    } else if (mpReconstruction->passagewayLanePoints.isEmpty()) {
        // Without stored points the diversion could never be reverted.
        return false;
    }
    const int zoneLanes = mpGRoadWorkZone->mpRoadWorkZone->lanes.size();
    const int zonesNeeded = zoneLanes - mpReconstruction->borrowedNum < 1 ? 1 : 2;
    mlReservedZoneIds.clear();
    for (int i = 0; i < zonesNeeded; ++i) {
        long id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("RoadWorkZone"), id) || id <= 0) {
            qDeleteAll(newPoints);
            mlReservedZoneIds.clear();
            return false;
        }
        mlReservedZoneIds.append(id);
    }

    // 2. to 4.
    mBorrowedNum = mpReconstruction->borrowedNum;
    adjustLimitedWorkZoneLanes();
    if (bCreatePoints)
        ReconstructionGeometry::replacePassagewayLanePoints(mpReconstruction, newPoints);
    // 5.
    adjustPassageway();
    calcMovedPassagewayLanePoint();
    // 6. and 7.
    const double P = mpReconstruction->passagewayLength;
    mpGLimitedZone->setControlLength(1.2 * P + mpGLimitedZone->length());
    mpGLimitedZone->setCoginitionLength(0.6 * P);
    const int duration = mpReconstruction->endDateTime;
    mpGRoadWorkZone->mpRoadWorkZone->duration = duration;
    mpGLimitedZone->mpLimitedZone->duration = duration + kLimitedZoneExtraSeconds;
    // 8. From now on only this item refers to the road work zone.
    mpGRoadWorkZone->setLogosRemoved(true);
    mpGRoadWorkZone->setParentItem(nullptr);
    if (gpScene) {
        gpScene->removeCustomerItem(mpGRoadWorkZone, nullptr, false);
        gpScene->mlParkedCustomerItem.removeAll(mpGRoadWorkZone);
    }
    // 9. and 10. The work link takes the diverted geometry and keeps it.
    if (mlCenterLinePoints.size() > 1)
        rebuildLinkVertices(mlCenterLinePoints);
    work->adjust(true);
    work->mpLink->buildCenterLinePoints(mlCenterLinePoints);
    work->reBuildGLanes(mlLanePoints);
    work->mbBorrowedLanes = true;
    // 11. Its connectors follow.
    QList<GConnector*> connectors;
    for (GConnector* connector : ListHash<GConnector*>(work->mlFromGConnector))
        connectors.append(connector);
    for (GConnector* connector : ListHash<GConnector*>(work->mlToGConnector))
        connectors.append(connector);
    for (GConnector* connector : qAsConst(connectors)) {
        connector->buildGLaneConnectors();
        connector->adjust();
    }
    if (gpScene) {
        for (GConnectorArea* area : QList<GConnectorArea*>(gpScene->mlGConnectorArea)) {
            const bool touched = std::any_of(connectors.cbegin(), connectors.cend(), [area](GConnector* c) {
                return area->mlGConnector.contains(c);
            });
            if (touched)
                area->unitGConnectors();
        }
    }
    // 12. to 14.
    adjustOriginRoadWorkZone();
    calcHerringbonePile3D();
    for (GRoadWorkZone* zone : {mpBorrowedGRoadWorkZone, mpRemainingGRoadWorkZone}) {
        if (zone && zone->mpRoadWorkZone) {
            zone->mpRoadWorkZone->duration = duration;
            zone->mpRoadWorkZone->limitSpeed = mpReconstruction->passagewayLimitedSpeed;
        }
    }
    // 15. and 16. Both links and the diversion's zones are locked.
    setGLinkEffect(work, false);
    setGLinkEffect(borrowed, false);
    for (GRoadWorkZone* zone : {mpBorrowedGRoadWorkZone, mpRemainingGRoadWorkZone}) {
        if (zone) {
            zone->setFlag(ItemIsSelectable, false);
            hideHandles(zone->mpStartVertex, zone->mpEndVertex);
        }
    }
    mpGLimitedZone->setFlag(ItemIsSelectable, false);
    hideHandles(mpGLimitedZone->mpStartVertex, mpGLimitedZone->mpEndVertex);
    // 17.
    mbPassagewayClosed.store(false, std::memory_order_release);
    mbRevertedInSimu.store(false, std::memory_order_release);
    mbLanesBorrowed = true;
    mlReservedZoneIds.clear();
    adjust();
    return true;
}

bool GReconstruction::adjustLimitedWorkZoneLanes()
{
    if (!mpGLimitedZone || !mpGLimitedZone->mpLimitedZone)
        return false;
    const QList<int> numbers = borrowedLaneNumbers();
    // Nothing to borrow: the limited zone keeps its lanes (and stays in the
    // scene, since the record still names it).
    if (numbers.isEmpty())
        return false;
    LimitedZone& zone = *mpGLimitedZone->mpLimitedZone;
    OwnedChildren::releaseAll(zone.lanes);
    for (int number : numbers) {
        auto* lane = new LimitedZoneWithLane;
        lane->limitedZoneId = zone.limitedZoneId;
        lane->laneNumber = number;
        lane->toLaneNumber = -1;
        zone.lanes.append(lane);
    }
    mpGLimitedZone->adjust();
    if (mbNewlyCreated)
        mpGLimitedZone->mStartTimeMs = simulatedTimeMs();
    return true;
}

void GReconstruction::rebuildLinkVertices(const QList<QVector3D>& centreLine)
{
    GLink* work = workLink();
    Link* record = work ? work->mpLink : nullptr;
    if (!record || record->mlVertex.size() < 2 || centreLine.size() < 2)
        return;
    Vertex* first = record->mlVertex.first();
    Vertex* last = record->mlVertex.last();
    first->x = centreLine.first().x();
    first->y = centreLine.first().y();
    first->z = centreLine.first().z();
    last->x = centreLine.last().x();
    last->y = centreLine.last().y();
    last->z = centreLine.last().z();
    const QList<Vertex*> inner = record->mlVertex.mid(1, record->mlVertex.size() - 2);
    QList<Vertex*> vertices{first};
    for (int i = 1; i + 1 < centreLine.size(); ++i) {
        long id = 0;
        // A point without an id is left out; the link is built from the others.
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("Vertex"), id) || id <= 0)
            continue;
        auto* vertex = new Vertex(id, centreLine.at(i).x(), centreLine.at(i).y());
        vertex->z = centreLine.at(i).z();
        vertices.append(vertex);
    }
    vertices.append(last);
    record->mlVertex = vertices;
    work->buildSelf(true);
    // The old inner records go once no handle refers to them any more.
    qDeleteAll(inner);
}

void GReconstruction::adjustOriginRoadWorkZone()
{
    GRoadWorkZone* Z = mpGRoadWorkZone;
    if (!Z || !Z->mpRoadWorkZone || !mpReconstruction)
        return;
    const QList<RoadWorkZoneWithLane*> lanes = Z->mpRoadWorkZone->lanes;
    const int s = lanes.size() - mBorrowedNum;
    if (s < 1) {
        mpBorrowedGRoadWorkZone = createBorrowedRoadWorkZone();
    } else {
        // The lanes that stay keep a zone over the whole stretch of the old one.
        const QList<RoadWorkZoneWithLane*> stay = lanes.mid(0, s);
        QList<QPointF> line =
            ReconstructionGeometry::middleLine(workLink(), ReconstructionGeometry::laneNumbers(stay));
        mpRemainingGRoadWorkZone = createBorrowedRoadWorkZone(line, false, s, stay);
        if (GRoadWorkZone* R = mpRemainingGRoadWorkZone) {
            RoadWorkZone& record = *R->mpRoadWorkZone;
            record.upBufferLength += record.upTransitionLength;
            record.zoneLength += record.upBufferLength + record.downTransitionLength;
            const double c = record.location;
            const double d = record.upBufferLength;
            const QPointF pA = clampedPointAlong(line, c - d);
            const QPointF pB = clampedPointAlong(line, c - d + record.zoneLength);
            record.dispUpCautionLogo = false;
            record.dispUpTransitionLogo = false;
            record.dispBufferLogo = false;
            record.dispDownTransitionLogo = false;
            record.dispTerminationLogo = false;
            record.upCautionLength = 0.0;
            record.upTransitionLength = 0.0;
            record.upBufferLength = 0.0;
            record.downTransitionLength = 0.0;
            record.downTerminationLength = 0.0;
            ZoneFootprint::placeHandle(R, R->mpStartVertex, pA);
            ZoneFootprint::placeHandle(R, R->mpEndVertex, pB);
            R->adjust();
            const double m = ZoneFootprint::metre();
            const double g = std::max(20.0 * m, 0.5 * mpReconstruction->passagewayLength);
            if (c - d > 30.0 * m + g) {
                R->mbBroachEnabled = true;
                R->mbRemainingLaneZone = true;
                record.dispUpTransitionLogo = true;
                record.upTransitionLength = g;
                R->adjust();
            }
        }
        const QList<RoadWorkZoneWithLane*> diverted = lanes.mid(s);
        QList<QPointF> divertedLine =
            ReconstructionGeometry::middleLine(workLink(), ReconstructionGeometry::laneNumbers(diverted));
        mpBorrowedGRoadWorkZone = createBorrowedRoadWorkZone(divertedLine, true, mBorrowedNum, diverted);
    }
    if (GRoadWorkZone* borrowedZone = mpBorrowedGRoadWorkZone) {
        borrowedZone->mlLogoName = Z->mlLogoName;
        borrowedZone->adjust();
    }
}

GRoadWorkZone* GReconstruction::createBorrowedRoadWorkZone(QList<QPointF>& line, bool borrowed, int count,
                                                           QList<RoadWorkZoneWithLane*> lanes)
{
    Q_UNUSED(count);
    GRoadWorkZone* Z = mpGRoadWorkZone;
    if (!Z || !Z->mpRoadWorkZone || line.size() < 2)
        return nullptr;
    long newId = 0;
    if (!mlReservedZoneIds.isEmpty())
        newId = mlReservedZoneIds.takeFirst();
    else if (!DBTools::getIDByTableName(gDB, QStringLiteral("RoadWorkZone"), newId) || newId <= 0)
        return nullptr;
    // 1. Where the old zone's ends fall on the line.
    double da = -1.0;
    double db = -1.0;
    ZoneFootprint::foot(line, ZoneFootprint::handleRecordPoint(Z->mpStartVertex), &da);
    ZoneFootprint::foot(line, ZoneFootprint::handleRecordPoint(Z->mpEndVertex), &db);
    // 2. The record.
    const RoadWorkZone& old = *Z->mpRoadWorkZone;
    auto* record = new RoadWorkZone;
    record->roadWorkZoneId = int(newId);
    record->name = QString::number(newId);
    record->roadID = old.roadID;
    record->roadName = old.roadName;
    record->roadType = QStringLiteral("link");
    record->location = std::min(da, db);
    record->zoneLength = std::abs(da - db);
    record->limitSpeed = old.limitSpeed;
    record->borrowed = borrowed;
    record->createCPUTime = old.createCPUTime;
    for (const RoadWorkZoneWithLane* lane : lanes) {
        if (!lane)
            continue;
        auto* entry = new RoadWorkZoneWithLane;
        entry->roadWorkZoneId = int(newId);
        entry->laneNumber = lane->laneNumber;
        entry->toLaneNumber = -1;
        record->lanes.append(entry);
    }
    // 3. and 4.
    auto* zone = new GRoadWorkZone(record, true, nullptr);
    zone->mbBroachEnabled = borrowed;
    record->dispUpCautionLogo = true;
    record->dispUpTransitionLogo = true;
    record->dispBufferLogo = true;
    record->dispDownTransitionLogo = true;
    record->dispTerminationLogo = true;
    record->upCautionLength = old.upCautionLength;
    record->upTransitionLength = old.upTransitionLength;
    record->upBufferLength = old.upBufferLength;
    record->downTransitionLength = old.downTransitionLength;
    record->downTerminationLength = old.downTerminationLength;
    // 5.
    zone->adjust();
    if (gpScene)
        gpScene->addCustomerItem(zone);
    zone->mStartTimeMs = simulatedTimeMs();
    zone->mpReconstruction = this;
    return zone;
}

GRoadWorkZone* GReconstruction::createBorrowedRoadWorkZone()
{
    GRoadWorkZone* Z = mpGRoadWorkZone;
    if (!Z || !Z->mpRoadWorkZone)
        return nullptr;
    const QList<RoadWorkZoneWithLane*> lanes = Z->mpRoadWorkZone->lanes;
    QList<QPointF> line = ReconstructionGeometry::middleLine(workLink(), ReconstructionGeometry::laneNumbers(lanes));
    GRoadWorkZone* zone = createBorrowedRoadWorkZone(line, true, lanes.size(), lanes);
    // The zone over every lane keeps its cones.
    if (zone)
        zone->mbBroachEnabled = true;
    return zone;
}

void GReconstruction::setGLinkEffect(GLink* link, bool enable)
{
    if (!link)
        return;
    for (GVertex* handle : qAsConst(link->mlGVertex)) {
        handle->setFlag(ItemIsMovable, enable);
        handle->setFlag(ItemIsSelectable, enable);
        handle->setVisible(enable);
    }
    link->setFlag(ItemIsSelectable, enable);
}

void GReconstruction::dropZone(GRoadWorkZone*& zone)
{
    if (!zone)
        return;
    if (gpScene)
        gpScene->removeCustomerItem(zone, nullptr, false);
    zone->setLogosRemoved(true);
    if (zone->mpReconstruction == this)
        zone->mpReconstruction = nullptr;
    zone = nullptr;
}
