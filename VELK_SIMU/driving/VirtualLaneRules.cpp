#include "VELK_SIMU/driving/VirtualLaneRules.h"

#include <QtGui/QVector3D>

#include <algorithm>
#include <cmath>

namespace VirtualLaneRules {

namespace {

// s mod m for any sign of s (m > 0).
int virtualLaneRulesMod(long s, int m)
{
    const long r = s % m;
    return static_cast<int>(r < 0 ? r + m : r);
}

} // namespace

Band band(int n, bool shared, bool motor, bool motorOnLeft)
{
    Band b;
    if (n <= 0)
        return b;
    if (shared) {
        if (motor) {
            b.first = motorOnLeft ? n / 2 : 1;
            b.count = (n - 1) / 2;
            // Two virtual lanes leave the motor band empty: motor vehicles
            // take the left one (or the inner one with the other layout).
            if (b.count == 0) {
                b.first = motorOnLeft ? n - 1 : std::min(1, n - 1);
                b.count = 1;
            }
        } else {
            b.first = motorOnLeft ? 0 : n / 2;
            b.count = (n + 1) / 2;
        }
    } else if (motor) {
        b.first = n > 2 ? 1 : 0;
        b.count = n >= 3 ? n - 2 : 1;
    } else {
        b.first = 0;
        b.count = n;
    }
    return b;
}

int selectNumber(int n, bool shared, bool motor, long seed, bool motorOnLeft)
{
    if (n <= 0)
        return -1;
    if (n == 1)
        return 0;
    if (shared) {
        // The seed picks a virtual lane inside the kind's band; the band of
        // motor vehicles on two virtual lanes is the single left one.
        const Band b = band(n, true, motor, motorOnLeft);
        return std::min(n - 1, b.first + virtualLaneRulesMod(seed, b.count));
    }
    if (motor)
        return motorOnLeft ? n - 2 : 1;
    return virtualLaneRulesMod(seed, n);
}

int selectConnectorNumber(int k, int nf, int nt, int v, int entryNumber, const QList<int>& toLaneOccupancy)
{
    if (k <= 0)
        return -1;
    if (k == 1)
        return 0;
    if (nf < nt) {
        // The lane widens: the new virtual lanes open on the right.
        if (v == -1) {
            v = entryNumber;
        } else if (v > 0) {
            v += nt - nf;
        } else {
            // From the rightmost: the least occupied of nt − nf down to 0, the
            // highest number winning ties.
            int best = -1;
            int fewest = 0;
            for (int c = nt - nf; c >= 0; --c) {
                const int count = c < toLaneOccupancy.size() ? toLaneOccupancy.at(c) : 0;
                if (best < 0 || count < fewest) {
                    best = c;
                    fewest = count;
                }
            }
            v = best;
        }
    }
    return v < 0 ? -1 : std::min(v, k - 1);
}

double endHeight(const QList<QPointF>& line, const QList<QVector3D>& heights, int segment, QPointF end)
{
    if (segment < 0 || segment + 1 >= heights.size() || segment + 1 >= line.size())
        return heights.isEmpty() ? 0.0 : heights.last().z();
    const double za = heights.at(segment).z();
    const double zb = heights.at(segment + 1).z();
    const QPointF a = line.at(segment);
    const QPointF b = line.at(segment + 1);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Guard: a degenerate segment has one height.
    if (length <= 0.0)
        return za;
    // zE = z(e) + |E - P(e)| * (z(e+1) - z(e)) / |P(e+1) - P(e)|
    return za + std::hypot(end.x() - a.x(), end.y() - a.y()) * (zb - za) / length;
}

} // namespace VirtualLaneRules
