// GLaneConnector: virtual lane connectors, the paths through the connector
// that join the virtual lanes of a wide shared lane to those of the next lane.

#include "VELK_NET/items/connector/GLaneConnector.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"

#include <QtCore/QPair>

namespace {

constexpr double kControlShare = 0.293;

// The line a virtual lane connector starts or ends on: the lane's centre line
// for number -1, else the virtual lane's; empty when there is no such lane.
QList<QPointF> lineOf(GLane* lane, int number)
{
    if (number < 0)
        return *lane->centerPoints();
    const VirtualLane* virtualLane = lane->virtualLane(number);
    return virtualLane ? virtualLane->mlPoint : QList<QPointF>();
}

} // namespace

void GLaneConnector::buildVirtualLaneConnector()
{
    while (!mlVirtualLaneConnector.isEmpty())
        delete mlVirtualLaneConnector.takeFirst();
    if (!mpFromGLane || !mpToGLane)
        return;
    const int a = mpFromGLane->virtualLaneCount();
    const int b = mpToGLane->virtualLaneCount();
    QList<QPair<int, int>> pairs;
    if (a >= 2 && b >= 2) {
        const int m = qMin(a, b);
        // Surplus virtual lanes on the right of the wider side share virtual lane 0 of the other.
        if (b < a) {
            for (int j = 0; j < a - m; ++j)
                pairs.append({j, 0});
        }
        if (a < b) {
            for (int i = 0; i < b - m; ++i)
                pairs.append({0, i});
        }
        for (int k = 0; k < m; ++k)
            pairs.append({a - m + k, b - m + k});
    } else if (a >= 2 && b == 0) {
        for (int i = 0; i < a; ++i)
            pairs.append({i, -1});
    } else if (a == 0 && b >= 2) {
        for (int i = 0; i < b; ++i)
            pairs.append({-1, i});
    }
    for (const QPair<int, int>& pair : pairs) {
        if (VirtualLaneConnector* built = buildVirtualLaneConnector(pair.first, pair.second))
            mlVirtualLaneConnector.append(built);
    }
}

VirtualLaneConnector* GLaneConnector::buildVirtualLaneConnector(int fromNumber, int toNumber)
{
    const QList<QPointF> from = lineOf(mpFromGLane, fromNumber);
    const QList<QPointF> to = lineOf(mpToGLane, toNumber);
    if (from.size() < 2 || to.size() < 2)
        return nullptr;
    const QPointF P0 = from.at(from.size() - 2);
    const QPointF P1 = from.last();
    const QPointF P2 = to.first();
    const QPointF P3 = to.at(1);
    const double c = gGeometryTools.distanceTwoPoint(P1, P2);
    // d1 = c·ext1, d2 = c·ext2 with ext settings, else 0.293·c; no plug-in hook here.
    const Connector* record = mpGConnector ? mpGConnector->mpConnector : nullptr;
    double d1 = kControlShare * c;
    double d2 = d1;
    if (record && (record->ext1 > 0.0 || record->ext2 > 0.0)) {
        d1 = c * record->ext1;
        d2 = c * record->ext2;
    }
    QList<QPointF> points;
    gGeometryTools.curvature2(P0, P1, P2, P3, d1, d2, points, mlCenterPoint.size());

    auto* built = new VirtualLaneConnector();
    built->mFromNumber = fromNumber;
    built->mToNumber = toNumber;
    built->mlPoint = points;
    double length = 0.0;
    for (int i = 0; i + 1 < points.size(); ++i)
        length += gGeometryTools.distanceTwoPoint(points.at(i), points.at(i + 1));
    built->mLength = length;
    built->mlSegmData = SegmData::calcSegmData(points);
    return built;
}
