// GReconstruction: the three rows of herringbone piles along the diversion.

#include "VELK_NET/items/zones/GReconstruction.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/HerringbonePile.h"
#include "VELK_NET/items/zones/ReconstructionGeometry.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtGui/QPen>
#include <QtWidgets/QGraphicsPathItem>

#include <cmath>

namespace GReconstructionPiles {

constexpr double kSpacingMetres = 4.0;
constexpr double kCrossPileOffsetMetres = 2.0;
const char* const kPileColour = "#FF9900";

// The first point, one point every spacing along the line, the last point;
// nothing for a line shorter than two spacings. The walk that rounding ends
// just past the line's end takes the line's last point.
QList<QVector3D> pointsAtSpacing(double spacing, const QList<QPointF>& line, const QList<QVector3D>& line3D)
{
    QList<QVector3D> result;
    if (!(spacing > 0.0) || line.size() < 2 || line3D.size() != line.size())
        return result;
    const double total = gGeometryTools.lengthOfLine(const_cast<QList<QPointF>&>(line));
    const int c = int(total / spacing);
    if (c < 2)
        return result;
    result.append(line3D.first());
    for (int i = 1; i <= c; ++i) {
        QPointF p;
        int k = -1;
        if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), i * spacing, line, p, k)) {
            p = line.last();
            k = line.size() - 2;
        }
        const double z = GRoadWorkZone::calcZValueOfMiddleV3(line3D.at(k), line3D.at(k + 1), p);
        result.append(QVector3D(float(p.x()), float(p.y()), float(z)));
    }
    result.append(line3D.last());
    return result;
}

// One pile per position, each facing the next one (the last the way the row ends).
void appendRow(const QList<QVector3D>& positions, QList<HerringbonePile*>& piles, QPainterPath& path)
{
    const int n = positions.size();
    for (int i = 0; i < n; ++i) {
        const int a = i + 1 < n ? i : i - 1;
        auto* pile = new HerringbonePile;
        pile->position = positions.at(i);
        if (a >= 0 && a + 1 < n) {
            pile->angle = int(gGeometryTools.calcAnge(positions.at(a).toPointF(), positions.at(a + 1).toPointF()));
            pile->pitch = GRoadWorkZone::calcEulerOfZ(positions.at(a), positions.at(a + 1));
        }
        piles.append(pile);
    }
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            path.moveTo(positions.at(i).toPointF());
        else
            path.lineTo(positions.at(i).toPointF());
    }
}

} // namespace GReconstructionPiles

using namespace GReconstructionPiles;

void GReconstruction::clearHerringbonePiles()
{
    for (QList<HerringbonePile*>* piles : {&mlBorrowedEdgePiles, &mlMedianEdgePiles, &mlClosurePiles}) {
        qDeleteAll(*piles);
        piles->clear();
    }
}

void GReconstruction::removePileLineItem()
{
    for (QGraphicsPathItem** item : {&mpBorrowedEdgePileItem, &mpMedianEdgePileItem, &mpClosurePileItem}) {
        if (!*item)
            continue;
        if (gpScene)
            gpScene->removeItem(*item);
        delete *item;
        *item = nullptr;
    }
    clearHerringbonePiles();
}

void GReconstruction::calcHerringbonePile3D()
{
    clearHerringbonePiles();
    const double spacing = RoadItemTools::m2p(kSpacingMetres);
    QPainterPath borrowedRow;
    QPainterPath medianRow;
    QPainterPath closureRow;
    appendRow(pointsAtSpacing(spacing, mlBorrowedEdgePoints, mlBorrowedEdgePoint3Ds), mlBorrowedEdgePiles,
              borrowedRow);
    appendRow(pointsAtSpacing(spacing, mlMedianEdgePoints, mlMedianEdgePoint3Ds), mlMedianEdgePiles, medianRow);

    // Row 3: along the remaining-lane zone's right side, or along the closure line.
    QList<QVector3D> closure;
    GRoadWorkZone* remaining = mpRemainingGRoadWorkZone;
    GLink* work = workLink();
    if (remaining && remaining->mpRoadWorkZone && !remaining->mpRoadWorkZone->lanes.isEmpty()) {
        const ReconstructionGeometry::Path border =
            ReconstructionGeometry::rightBorder(work, remaining->mpRoadWorkZone->lanes.first()->laneNumber);
        if (border.points.size() >= 2 && border.points3D.size() == border.points.size()) {
            int a = -1;
            int b = -1;
            const QPointF s = ZoneFootprint::foot(border.points, remaining->mStartPoint, nullptr, &a);
            const QPointF e = ZoneFootprint::foot(border.points, remaining->mEndPoint, nullptr, &b);
            if (a >= 0 && b >= 0) {
                QList<QPointF> line{s};
                QList<QVector3D> line3D{QVector3D(float(s.x()), float(s.y()),
                                                  float(GRoadWorkZone::calcZValueOfMiddleV3(
                                                      border.points3D.at(a), border.points3D.at(a + 1), s)))};
                for (int i = a + 1; i <= b - 1; ++i) {
                    line.append(border.points.at(i));
                    line3D.append(border.points3D.at(i));
                }
                line.append(e);
                line3D.append(QVector3D(float(e.x()), float(e.y()),
                                        float(GRoadWorkZone::calcZValueOfMiddleV3(border.points3D.at(b),
                                                                                  border.points3D.at(b + 1), e))));
                closure = pointsAtSpacing(spacing, line, line3D);
            }
        }
    } else {
        closure = pointsAtSpacing(spacing, mlClosureLinePoints, mlClosureLinePoint3Ds);
    }
    // A zone over every lane of the work link needs no closure row.
    const int zoneLanes = mpGRoadWorkZone && mpGRoadWorkZone->mpRoadWorkZone
                              ? mpGRoadWorkZone->mpRoadWorkZone->lanes.size()
                              : 0;
    if (work && zoneLanes != work->laneCount())
        appendRow(closure, mlClosurePiles, closureRow);

    // Cross piles at both ends of the remaining-lane zone, one per lane.
    if (remaining && remaining->mpRoadWorkZone && !mlClosureLinePoint3Ds.isEmpty()) {
        const RoadWorkZone& record = *remaining->mpRoadWorkZone;
        const QPolygonF& Q = remaining->mPolygon;
        const int q = Q.size();
        const double offset = RoadItemTools::m2p(kCrossPileOffsetMetres);
        const QVector3D first = mlClosureLinePoint3Ds.first();
        const QVector3D last = mlClosureLinePoint3Ds.last();
        const double pitch = GRoadWorkZone::calcEulerOfZ(first, last);
        const int startAngle = q >= 2 ? int(gGeometryTools.calcAnge(Q.first(), Q.last())) : 0;
        const int endAngle = q >= 2 && q / 2 - 1 >= 0 ? int(gGeometryTools.calcAnge(Q.at(q / 2 - 1), Q.at(q / 2)))
                                                       : 0;
        for (const RoadWorkZoneWithLane* entry : record.lanes) {
            GLane* lane = entry ? ZoneFootprint::laneAt(work, entry->laneNumber) : nullptr;
            if (!lane)
                continue;
            const QList<QPointF>& centre = *lane->centerPoints();
            QPointF p;
            ReconstructionGeometry::pointAlong(centre, record.location - offset, p);
            mlClosurePiles.append(new HerringbonePile{QVector3D(float(p.x()), float(p.y()), first.z()), startAngle,
                                                      pitch});
            p = QPointF();
            ReconstructionGeometry::pointAlong(centre, record.location + record.zoneLength + offset, p);
            mlClosurePiles.append(new HerringbonePile{QVector3D(float(p.x()), float(p.y()), last.z()), endAngle,
                                                      pitch});
        }
    }

    // The drawn rows.
    const double width = std::floor(ZoneFootprint::metre());
    const QList<QPair<QGraphicsPathItem**, QPainterPath>> rows{
        {&mpBorrowedEdgePileItem, borrowedRow}, {&mpMedianEdgePileItem, medianRow}, {&mpClosurePileItem, closureRow}};
    for (const auto& row : rows) {
        QGraphicsPathItem*& item = *row.first;
        if (item) {
            item->setPath(row.second);
            continue;
        }
        item = new QGraphicsPathItem(row.second, this);
        // Width 0 is Qt's one-pixel cosmetic pen.
        item->setPen(QPen(QColor(QString::fromLatin1(kPileColour)), width));
        // A child item: it enters the scene with the reconstruction.
        item->setZValue(zValue());
    }
}
