// GeometryTools: searches and walks along polylines. These run for every
// vehicle in every simulation step: they allocate nothing and walk each
// polyline once.

#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_NET/geometry/PlaneGeometry.h"

using namespace PlaneGeometry;

double GeometryTools::lengthOfLine(QList<QPointF>& line) const
{
    double length = 0.0;
    for (int i = 0; i + 1 < line.size(); ++i)
        length += distance(line.at(i), line.at(i + 1));
    return length;
}

void GeometryTools::getNearestProofFromPointToPoints(QPointF P, const QList<QPointF>* line,
                                                     QPointF& F, int& index, int hint) const
{
    QPointF bestPoint(0.0, 0.0);
    double bestDistance = kSearchStart;
    int bestIndex = -1;
    // A candidate replaces the best only when strictly nearer; returns whether it did.
    auto examine = [&](int segment) {
        const QPointF candidate = segmentCandidate(P, line->at(segment), line->at(segment + 1));
        const double d = distance(P, candidate);
        if (!(d < bestDistance))
            return false;
        bestDistance = d;
        bestPoint = candidate;
        bestIndex = segment;
        return true;
    };

    // A null list is searched like an empty one.
    const int n = line ? line->size() : 0;
    const int last = n - 1;
    if (hint >= n)
        hint = last;
    if (hint <= 0) {
        for (int i = 0; i + 1 < n; ++i)
            examine(i);
    } else {
        // Local minimum around the hinted segment: forward while each segment is
        // strictly nearer, then backward from hint - 1 likewise.
        for (int i = hint; i < last; ++i) {
            if (!examine(i))
                break;
        }
        for (int i = hint - 1; i >= 0; --i) {
            if (!examine(i))
                break;
        }
    }
    F = bestPoint;
    index = bestIndex;
}

bool GeometryTools::getPointAndIndexByPointAndDist(QPointF P, double d, const QList<QPointF>& line,
                                                   QPointF& Q, int& index) const
{
    index = -1;
    const int n = line.size();
    if (n < 2)
        return false;
    const int i = firstSegmentHolding(P, line);
    if (i < 0)
        return false;

    // On P's own segment: Q = P + (L[i+1] - P) * d / r, r = |L[i+1] - P|
    const double r = distance(P, line.at(i + 1));
    if (d <= r) {
        Q = r <= kCoordinateTolerance ? line.at(i + 1) : P + (line.at(i + 1) - P) * (d / r);
        index = i;
        return true;
    }
    double accumulated = r;
    for (int j = i + 1; j + 1 < n; ++j) {
        const double len = distance(line.at(j), line.at(j + 1));
        if (d <= accumulated + len) {
            Q = len <= kCoordinateTolerance
                    ? line.at(j + 1)
                    : line.at(j) + (line.at(j + 1) - line.at(j)) * ((d - accumulated) / len);
            index = j;
            return true;
        }
        accumulated += len;
    }
    return false;
}

bool GeometryTools::getPointAndIndexByPointAndDist(QPointF P, double d, const QList<QPointF>* line,
                                                   QPointF& Q, int& index) const
{
    if (!line) {
        index = -1;
        return false;
    }
    return getPointAndIndexByPointAndDist(P, d, *line, Q, index);
}

QPointF GeometryTools::pointOnLine(QList<QPointF>& line, double d) const
{
    QPointF Q(0.0, 0.0);
    if (line.size() < 2)
        return Q;
    int index = -1;
    getPointAndIndexByPointAndDist(line.first(), d, line, Q, index);
    return Q;
}

QPointF GeometryTools::pointOnLine(QPointF A, QPointF B, double d) const
{
    // QPointF's == is fuzzy. The length test also catches points so close that
    // the squared distance underflows to 0, which would divide by zero.
    const double length = distance(A, B);
    if (A == B || !(length > 0.0))
        return A;
    return A + (B - A) * (d / length);
}

double GeometryTools::distToFirstPoint(QPointF& P, const QList<QPointF>* line, int& index) const
{
    index = line ? firstSegmentHolding(P, *line) : -1;
    if (index < 0)
        return -1.0;
    double length = distance(P, line->at(index));
    for (int i = 0; i < index; ++i)
        length += distance(line->at(i), line->at(i + 1));
    return length;
}

double GeometryTools::distToFirstPoint(QPointF& P, const QList<QPointF>* line) const
{
    int index = -1;
    return distToFirstPoint(P, line, index);
}

double GeometryTools::distToLastPoint(QPointF& P, const QList<QPointF>* line, int& index) const
{
    index = line ? firstSegmentHolding(P, *line) : -1;
    if (index < 0)
        return -1.0;
    double length = distance(P, line->at(index + 1));
    for (int i = index + 1; i + 1 < line->size(); ++i)
        length += distance(line->at(i), line->at(i + 1));
    return length;
}

double GeometryTools::distToLastPoint(QPointF& P, const QList<QPointF>* line) const
{
    int index = -1;
    return distToLastPoint(P, line, index);
}
