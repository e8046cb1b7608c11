// GReconstruction: undoing the diversion, in the editor and during a run.

#include "VELK_NET/items/zones/GReconstruction.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <algorithm>
#include <cmath>

namespace {

// The line of a lane that a passageway point's status names; empty for another status.
QString keyOfStatus(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("left");
    case 1:
        return QStringLiteral("center");
    case 2:
        return QStringLiteral("right");
    default:
        return QString();
    }
}

// Qt's fuzzy equality of one coordinate: relative 1e-12, absolute 1e-12 at 0.
bool sameCoordinate(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

void putPoint(QList<QVector3D>& list, int number, const QVector3D& point)
{
    if (number >= 0 && number < list.size())
        list[number] = point;
    else
        list.append(point);
}

} // namespace

bool GReconstruction::revert(bool bRemoveLimitedZone)
{
    GLink* work = workLink();
    if (!work || !work->mpLink || !mpReconstruction)
        return false;
    const QList<PassagewayLanePoint*>& points = mpReconstruction->passagewayLanePoints;
    // Checked first: a revert that cannot give the link back its geometry
    // (no stored points, or a point of unknown kind) changes nothing.
    if (points.isEmpty())
        return false;
    for (const PassagewayLanePoint* point : points) {
        if (!point || keyOfStatus(point->status).isEmpty())
            return false;
    }

    // Where each stored point goes; a point whose lane is gone is skipped.
    struct Placed
    {
        int lane;
        QString key;
        int number;
        QVector3D point;
    };
    QList<Placed> placed;
    int maxNumber = -1;
    for (const PassagewayLanePoint* point : points) {
        GLane* lane = gpScene ? gpScene->findGLaneByLaneID(point->laneId) : nullptr;
        if (!lane || lane->mpGLink != work)
            continue;
        const int index = lane->number();
        if (index < 0 || index >= mlLanePoints.size())
            continue;
        placed.append({index, keyOfStatus(point->status), point->number,
                       QVector3D(float(point->x), float(point->y), float(point->z))});
        maxNumber = std::max(maxNumber, point->number);
    }
    // Fewer than two points per line would leave the link without geometry.
    if (maxNumber < 1)
        return false;

    // 1. to 3.
    work->mbBorrowedLanes = false;
    const int n = work->laneCount();
    const int middle = n / 2;
    const QString middleKey = n % 2 == 1 ? QStringLiteral("center") : QStringLiteral("right");
    for (const Placed& p : qAsConst(placed)) {
        putPoint(mlLanePoints[p.lane][p.key], p.number, p.point);
        if (p.lane == middle && p.key == middleKey)
            putPoint(mlCenterLinePoints, p.number, p.point);
    }
    // 4. Every list is cut to the stored count.
    for (auto& lane : mlLanePoints) {
        for (auto it = lane.begin(); it != lane.end(); ++it)
            it.value() = it.value().mid(0, maxNumber + 1);
    }
    mlCenterLinePoints = mlCenterLinePoints.mid(0, maxNumber + 1);
    // 5. and 6.
    if (mlCenterLinePoints.size() >= 2)
        rebuildLinkVertices(mlCenterLinePoints);
    work->adjust(true);
    work->mpLink->buildCenterLinePoints(mlCenterLinePoints);
    work->reBuildGLanes(mlLanePoints);
    // 7. The stored point data as it was.
    if (mbLinkHadNoPointData) {
        work->mpLink->centerLinePointsJson = QJsonObject();
        work->mpLink->leftBreakPointsJson = QJsonObject();
        work->mpLink->rightBreakPointsJson = QJsonObject();
    } else {
        for (GLane* lane : ListHash<GLane*>(work->mlGLane))
            lane->buildJsonPoints();
        work->buildJsonPoints();
    }
    // 8. to 10.
    if (bRemoveLimitedZone && mpGLimitedZone) {
        if (gpScene)
            gpScene->removeCustomerItem(mpGLimitedZone, nullptr, false);
        mpGLimitedZone = nullptr;
    }
    dropZone(mpRemainingGRoadWorkZone);
    dropZone(mpBorrowedGRoadWorkZone);
    removePileLineItem();
    // 11.
    setGLinkEffect(work, true);
    setGLinkEffect(borrowedLink(), true);
    // 12. The road work zone comes back.
    if (GRoadWorkZone* zone = mpGRoadWorkZone) {
        if (gpScene && !gpScene->mlParkedCustomerItem.contains(zone)) {
            gpScene->addCustomerItem(zone);
            if (bRemoveLimitedZone) {
                zone->setVisible(true);
                zone->setSelected(true);
                zone->setLogosRemoved(false);
            }
        }
        zone->mpReconstruction = nullptr;
    }
    mbLanesBorrowed = false;
    return true;
}

void GReconstruction::revertInSimu()
{
    GLink* work = workLink();
    if (work)
        work->mbBorrowedLanes = false;
    // 2. The diverted lanes go back onto their own lines, point for point.
    const int borrowedCount = mpReconstruction ? mpReconstruction->borrowedNum : mBorrowedNum;
    const int last = std::min(mlOriginLanePoints.size(), mlLanePoints.size()) - 1;
    for (int a = last; a >= 0 && a >= mlOriginLanePoints.size() - borrowedCount; --a) {
        auto& lane = mlLanePoints[a];
        for (auto it = lane.begin(); it != lane.end(); ++it) {
            const QList<QPointF> before = RoadItemTools::plane(mlOriginLanePoints.at(a).value(it.key()));
            QList<QVector3D> moved;
            moved.reserve(it.value().size());
            for (const QVector3D& p : qAsConst(it.value())) {
                const QPointF q = p.toPointF();
                const bool onLine = std::any_of(before.cbegin(), before.cend(), [&q](const QPointF& o) {
                    return sameCoordinate(q.x(), o.x()) && sameCoordinate(q.y(), o.y());
                });
                const QPointF f = onLine || before.size() < 2 ? q : ZoneFootprint::foot(before, q);
                moved.append(QVector3D(float(f.x()), float(f.y()), float(mrRoadZ)));
            }
            it.value() = moved;
        }
    }
    // 3. to 5.
    updateLinkBreakPoints();
    if (work && work->mpLink && mlCenterLinePoints.size() > 1) {
        QList<Vertex*>& vertices = work->mpLink->mlVertex;
        for (int i = 0; i < vertices.size() && i < mlCenterLinePoints.size(); ++i) {
            vertices.at(i)->x = mlCenterLinePoints.at(i).x();
            vertices.at(i)->y = mlCenterLinePoints.at(i).y();
            vertices.at(i)->z = mlCenterLinePoints.at(i).z();
        }
    }
    if (work) {
        work->adjust(true);
        work->reBuildGLanes(mlLanePoints);
    }
    // 6. The limited zone leaves the scene but stays known for the restore after the run.
    if (mpGLimitedZone && gpScene) {
        gpScene->removeCustomerItem(mpGLimitedZone, nullptr, false);
        gpScene->mlParkedCustomerItem.removeAll(mpGLimitedZone);
    }
    // 7. and 8.
    if (mpBorrowedGRoadWorkZone)
        mpBorrowedGRoadWorkZone->mbPassagewayClosed = false;
    dropZone(mpBorrowedGRoadWorkZone);
    dropZone(mpRemainingGRoadWorkZone);
    removePileLineItem();
    // 9. Last, after every scene change: the run waits for these.
    mbPassagewayClosed.store(false, std::memory_order_release);
    mbRevertedInSimu.store(true, std::memory_order_release);
}

void GReconstruction::closePassageway()
{
    dropZone(mpRemainingGRoadWorkZone);
    removePileLineItem();
    if (mpBorrowedGRoadWorkZone)
        mpBorrowedGRoadWorkZone->mbPassagewayClosed = true;
    // Last, after every scene change: the run waits for it.
    mbPassagewayClosed.store(true, std::memory_order_release);
}
