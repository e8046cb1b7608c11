// GLane: lane-change restrictions kept in the lane record, and the lines that
// show them. Locations and lengths of the records are metres from the lane start.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"

#include <algorithm>

namespace {
// Whole-lane lines lie this far inside the lane unless the border is shared (metres).
constexpr double kInsideBorder = 0.2;
// A partial line stops this short of the end of its stretch (metres).
constexpr double kShortOfEnd = 0.1;

void sortByLocation(QList<_LaneLimitChange>& list)
{
    std::sort(list.begin(), list.end(), [](const _LaneLimitChange& a, const _LaneLimitChange& b) {
        return a.location < b.location;
    });
}

bool inForce(const _LaneLimitChange& change, double dist)
{
    return change.fullLane || (change.location < dist && dist < change.location + change.length);
}

// The point dist along line from start, else fallback (with fallbackIndex).
QPointF walkOrFallback(const QList<QPointF>& line, QPointF start, double dist, QPointF fallback,
                       int fallbackIndex, int& index)
{
    QPointF point;
    index = -1;
    if (gGeometryTools.getPointAndIndexByPointAndDist(start, dist, line, point, index))
        return point;
    index = fallbackIndex;
    return fallback;
}

} // namespace

std::atomic<quint64> GLane::sLimitChangeEdits{0};
std::atomic<quint64> GLane::sGeometryEdits{0};
std::atomic<quint64> GLane::sLaneTypeEdits{0};

_LaneLimitChange GLane::addLimitChange(const _LaneLimitChange& change)
{
    _LaneLimitChange stored = change;
    if (!mpLane)
        return stored;
    if (stored.id < 1) {
        long id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("LaneLimitChange"), id) || id < 1)
            return change;
        stored.id = int(id);
    }
    mpLane->mlLimitChange.append(stored);
    sortByLocation(mpLane->mlLimitChange);
    sLimitChangeEdits.fetch_add(1, std::memory_order_relaxed);
    calculateLimitChangePointsVec();
    return stored;
}

bool GLane::updateLimitChange(const _LaneLimitChange& change)
{
    if (!mpLane)
        return false;
    for (_LaneLimitChange& stored : mpLane->mlLimitChange) {
        if (stored.id == change.id) {
            stored = change;
            sortByLocation(mpLane->mlLimitChange);
            sLimitChangeEdits.fetch_add(1, std::memory_order_relaxed);
            calculateLimitChangePointsVec();
            return true;
        }
    }
    return false;
}

bool GLane::delLimitChange(long id)
{
    if (!mpLane)
        return false;
    for (int i = 0; i < mpLane->mlLimitChange.size(); ++i) {
        if (mpLane->mlLimitChange.at(i).id == id) {
            mpLane->mlLimitChange.removeAt(i);
            sLimitChangeEdits.fetch_add(1, std::memory_order_relaxed);
            calculateLimitChangePointsVec();
            return true;
        }
    }
    return false;
}

QList<_LaneLimitChange> GLane::limitChanges()
{
    return mpLane ? mpLane->mlLimitChange : QList<_LaneLimitChange>();
}

QVector<QList<QPointF>> GLane::getLimitChangeBreakPointVec()
{
    QReadLocker locker(&mLimitChangeLock);
    return mvLimitChangeBreakPoint;
}

const _LaneLimitChange* GLane::getLaneLimitChange(double dist) const
{
    if (!mpLane)
        return nullptr;
    for (const _LaneLimitChange& change : mpLane->mlLimitChange) {
        if ((change.fullLane && change.direction != 0)
            || (change.location < dist && dist < change.location + change.length))
            return &change;
    }
    return nullptr;
}

int GLane::getCurLocalLimitDirection(double dist) const
{
    int direction = 0;
    if (!mpLane)
        return direction;
    for (const _LaneLimitChange& change : mpLane->mlLimitChange) {
        if (inForce(change, dist))
            direction |= change.direction;
    }
    return direction;
}

QList<QPointF> GLane::partialLimitLine(const _LaneLimitChange& change, bool rightReference, double lengthMetres) const
{
    const QList<QPointF>& R = rightReference ? mlRightBreakPoint : mlLeftBreakPoint;
    const QList<QPointF>& O = rightReference ? mlLeftBreakPoint : mlRightBreakPoint;
    QList<QPointF> line;
    if (R.isEmpty() || O.isEmpty())
        return line;
    const double s = RoadItemTools::netScale();
    const double x = rightReference ? change.distToRight : change.distToLeft;
    const double span = std::min(lengthMetres - change.location, change.length) - kShortOfEnd;
    int ignored = -1;
    const QPointF startR = walkOrFallback(R, R.first(), change.location / s, R.first(), 0, ignored);
    const QPointF endR = walkOrFallback(R, startR, span / s, R.last(), R.size() - 1, ignored);
    int i0 = 0;
    int i1 = 0;
    const QPointF startO = walkOrFallback(O, O.first(), change.location / s, O.first(), 0, i0);
    const QPointF endO = walkOrFallback(O, startO, span / s, O.last(), O.size() - 1, i1);
    // Inner indices come from the other border and serve on both.
    const int last = std::min(i1, int(std::min(R.size(), O.size())) - 1);
    if (int(x * 100.0) < 1) {
        line.append(startR);
        for (int i = i0 + 1; i <= last; ++i)
            line.append(R.at(i));
        if (line.last() != endR)
            line.append(endR);
        return line;
    }
    const double shift = x / s;
    line.append(gGeometryTools.pointOnLine(startR, startO, shift));
    for (int i = i0 + 1; i <= last; ++i)
        line.append(gGeometryTools.pointOnLine(R.at(i), O.at(i), shift));
    line.append(gGeometryTools.pointOnLine(endR, endO, shift));
    return line;
}

void GLane::calculateLimitChangePointsVec()
{
    QVector<QList<QPointF>> lines;
    if (mpLane && mpGLink) {
        const int n = mpLane->serialNumber;
        const int N = mpGLink->laneCount();
        const double s = RoadItemTools::netScale();
        GLane* leftNeighbour = nullptr;
        GLane* rightNeighbour = nullptr;
        const ListHash<GLane*> lanes = mpGLink->mlGLane;
        for (GLane* lane : lanes) {
            if (!lane->mpLane)
                continue;
            if (lane->mpLane->serialNumber == n + 1)
                leftNeighbour = lane;
            else if (lane->mpLane->serialNumber == n - 1)
                rightNeighbour = lane;
        }
        // The bit of the neighbour's last whole-lane record that restricts the shared border.
        auto sharedBit = [](const GLane* neighbour, int bit) {
            bool shared = false;
            if (neighbour && neighbour->mpLane) {
                for (const _LaneLimitChange& change : neighbour->mpLane->mlLimitChange) {
                    if (change.fullLane)
                        shared = (change.direction & bit) != 0;
                }
            }
            return shared;
        };
        const bool leftShared = sharedBit(leftNeighbour, _LaneLimitChange::kNoChangeToRight);
        const bool rightShared = sharedBit(rightNeighbour, _LaneLimitChange::kNoChangeToLeft);
        const double L = length(UnitOfMeasure::Metric);
        for (const _LaneLimitChange& change : mpLane->mlLimitChange) {
            if (change.fullLane) {
                if (n != 1 && (change.direction & _LaneLimitChange::kNoChangeToRight)) {
                    QList<QPointF> line;
                    if (rightShared)
                        line = mlRightBreakPoint;
                    else
                        gGeometryTools.borderlineBreakPoints(mlRightBreakPoint, -kInsideBorder / s, line);
                    lines.append(line);
                }
                if (n != N && (change.direction & _LaneLimitChange::kNoChangeToLeft)) {
                    QList<QPointF> line;
                    if (leftShared)
                        line = mlLeftBreakPoint;
                    else
                        gGeometryTools.borderlineBreakPoints(mlLeftBreakPoint, kInsideBorder / s, line);
                    lines.append(line);
                }
            } else {
                if (change.direction & _LaneLimitChange::kNoChangeToRight)
                    lines.append(partialLimitLine(change, true, L));
                if (change.direction & _LaneLimitChange::kNoChangeToLeft)
                    lines.append(partialLimitLine(change, false, L));
            }
        }
    }
    QWriteLocker locker(&mLimitChangeLock);
    mvLimitChangeBreakPoint = lines;
}
