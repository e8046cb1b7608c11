#include "VELK_NET/items/area/ConnectorAreaGeometry.h"

#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ConnectorAreaGeometry {

QList<QLineF> polygonEdges(const QPolygonF& polygon)
{
    QList<QLineF> edges;
    const int n = polygon.size();
    if (n < 2)
        return edges;
    for (int i = 0; i < n; ++i)
        edges.append(QLineF(polygon.at(i), polygon.at((i + 1) % n)));
    return edges;
}

double polygonArea(const QPolygonF& polygon)
{
    // A = |sum(x_i y_(i+1) - x_(i+1) y_i)| / 2, indices modulo n
    const int n = polygon.size();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const QPointF& p = polygon.at(i);
        const QPointF& q = polygon.at((i + 1) % n);
        sum += p.x() * q.y() - q.x() * p.y();
    }
    return std::abs(sum) * 0.5;
}

namespace {

// The closed parts of the simplified odd-even path; each MoveTo starts one.
QList<QPolygonF> simplifiedParts(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    const QPainterPath simple = path.simplified();

    QList<QPolygonF> parts;
    QPolygonF current;
    for (int i = 0; i < simple.elementCount(); ++i) {
        const QPainterPath::Element e = simple.elementAt(i);
        if (e.isMoveTo()) {
            if (current.size() >= 3)
                parts.append(current);
            current = QPolygonF();
        }
        current.append(QPointF(e.x, e.y));
    }
    if (current.size() >= 3)
        parts.append(current);
    return parts;
}

bool sameLine(const QLineF& edge, const QLineF& line)
{
    // QPointF equality: relative 1e-12, absolute where a coordinate is zero.
    return (edge.p1() == line.p1() && edge.p2() == line.p2())
           || (edge.p1() == line.p2() && edge.p2() == line.p1());
}

} // namespace

QList<QLineF> outerBoundaryEdges(const QPolygonF& polygon, const QList<QLineF>& linkEndLines)
{
    QList<QLineF> edges;
    if (polygon.size() < 3)
        return edges;
    QList<QPolygonF> parts = simplifiedParts(polygon);
    if (parts.isEmpty())
        parts.append(polygon);

    // The first of equally large parts wins; no part with area: the polygon itself.
    QPolygonF chosen;
    double largest = 0.0;
    for (const QPolygonF& part : parts) {
        const double area = polygonArea(part);
        if (area > largest) {
            largest = area;
            chosen = part;
        }
    }
    if (chosen.isEmpty())
        chosen = polygon;

    const int n = chosen.size();
    for (int i = 0; i < n; ++i) {
        const QLineF edge(chosen.at(i), chosen.at((i + 1) % n));
        if (edge.length() <= kShortestEdge)
            continue;
        bool linkEnd = false;
        for (const QLineF& line : linkEndLines) {
            if (sameLine(edge, line)) {
                linkEnd = true;
                break;
            }
        }
        if (!linkEnd)
            edges.append(edge);
    }
    return edges;
}

double elevationAt(const QPointF& point, const QList<Chord>& chords)
{
    if (chords.isEmpty())
        return 0.0;
    double best = std::numeric_limits<double>::max();
    double elevation = 0.0;
    for (const Chord& c : chords) {
        double d = 0.0;
        double candidate = c.zA;
        if (c.A.x() != c.B.x() || c.A.y() != c.B.y()) {
            // t = ((P - A)·(B - A)) / |B - A|², clamped to [0, 1]; F = A + t (B - A)
            const QPointF ab = c.B - c.A;
            const QPointF ap = point - c.A;
            double t = (ap.x() * ab.x() + ap.y() * ab.y()) / (ab.x() * ab.x() + ab.y() * ab.y());
            t = std::min(1.0, std::max(0.0, t));
            const QPointF F = c.A + t * ab;
            d = std::hypot(point.x() - F.x(), point.y() - F.y());
            candidate = c.zA + t * (c.zB - c.zA);
        } else {
            d = std::hypot(point.x() - c.A.x(), point.y() - c.A.y());
        }
        if (d < best) {
            best = d;
            elevation = candidate;
        }
    }
    return elevation;
}

} // namespace ConnectorAreaGeometry
