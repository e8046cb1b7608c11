// A uniform grid of square cells over the scene: an area is listed in every
// cell its scene bounding rectangle touches. Junction areas are tens of
// metres across, so a connector's rectangle meets a handful of cells and
// each cell holds one or two areas.

#include "VELK_NET/items/area/ConnectorAreaIndex.h"

#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/road/RoadItemTools.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QRectF>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cell side, metres.
constexpr double kCellMetres = 64.0;
// A rectangle spanning more cells than this is kept in a list of its own
// (an area) or answered with every area (a query): walking that many cells
// would cost more than it saves.
constexpr double kMaxCells = 4096.0;

struct CellSpan
{
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;
    bool wide = false; // too large or not finite: not in the cells
    bool operator==(const CellSpan& o) const
    {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && wide == o.wide;
    }
};

quint64 cellKey(int x, int y)
{
    return (quint64(quint32(x)) << 32) | quint64(quint32(y));
}

class Index
{
public:
    void file(GConnectorArea* area)
    {
        QMutexLocker lock(&mMutex);
        fileLocked(area);
    }

    void forget(GConnectorArea* area)
    {
        QMutexLocker lock(&mMutex);
        const auto it = mSpans.find(area);
        if (it != mSpans.end()) {
            unlist(area, it.value());
            mSpans.erase(it);
        }
        mChildless.remove(area);
    }

    QVector<GConnectorArea*> meeting(const QRectF& rect)
    {
        QMutexLocker lock(&mMutex);
        refileOnScaleChange();
        QVector<GConnectorArea*> result;
        const CellSpan span = spanOf(rect);
        if (span.wide) {
            result.reserve(mSpans.size());
            for (auto it = mSpans.cbegin(); it != mSpans.cend(); ++it)
                result.append(it.key());
            return result;
        }
        for (GConnectorArea* area : qAsConst(mWide))
            result.append(area);
        const int wideCount = result.size();
        for (int x = span.x0; x <= span.x1; ++x) {
            for (int y = span.y0; y <= span.y1; ++y) {
                const auto cell = mCells.constFind(cellKey(x, y));
                if (cell == mCells.constEnd())
                    continue;
                for (GConnectorArea* area : cell.value()) {
                    // An area spanning several cells is met once.
                    if (std::find(result.cbegin() + wideCount, result.cend(), area) == result.cend())
                        result.append(area);
                }
            }
        }
        return result;
    }

    void noteMayBeChildless(GConnectorArea* area)
    {
        QMutexLocker lock(&mMutex);
        if (mSpans.contains(area))
            mChildless.insert(area);
    }

    QVector<GConnectorArea*> childless()
    {
        QMutexLocker lock(&mMutex);
        QVector<GConnectorArea*> result;
        for (auto it = mChildless.begin(); it != mChildless.end();) {
            if ((*it)->childItems().isEmpty()) {
                result.append(*it);
                ++it;
            } else {
                // Noted again when it loses a child.
                it = mChildless.erase(it);
            }
        }
        return result;
    }

private:
    // The bounds of an area include a margin of a few pixels divided by the
    // network's scale: when the scale changed, every area is filed again.
    void refileOnScaleChange()
    {
        const double scale = RoadItemTools::netScale();
        if (scale == mScale)
            return;
        mScale = scale;
        const QList<GConnectorArea*> areas = mSpans.keys();
        mCells.clear();
        mWide.clear();
        mSpans.clear();
        for (GConnectorArea* area : areas)
            placeLocked(area);
    }

    void fileLocked(GConnectorArea* area)
    {
        refileOnScaleChange();
        placeLocked(area);
    }

    void placeLocked(GConnectorArea* area)
    {
        const CellSpan span = spanOf(area->sceneBoundingRect());
        const auto it = mSpans.find(area);
        if (it != mSpans.end()) {
            if (it.value() == span)
                return;
            unlist(area, it.value());
            it.value() = span;
        } else {
            mSpans.insert(area, span);
        }
        if (span.wide) {
            mWide.insert(area);
            return;
        }
        for (int x = span.x0; x <= span.x1; ++x) {
            for (int y = span.y0; y <= span.y1; ++y)
                mCells[cellKey(x, y)].append(area);
        }
    }

    void unlist(GConnectorArea* area, const CellSpan& span)
    {
        if (span.wide) {
            mWide.remove(area);
            return;
        }
        for (int x = span.x0; x <= span.x1; ++x) {
            for (int y = span.y0; y <= span.y1; ++y) {
                const auto cell = mCells.find(cellKey(x, y));
                if (cell == mCells.end())
                    continue;
                cell.value().removeOne(area);
                if (cell.value().isEmpty())
                    mCells.erase(cell);
            }
        }
    }

    // The cells a rectangle touches, widened by one cell on each side so that
    // touching edges and rounding never lose a neighbour.
    CellSpan spanOf(const QRectF& rect) const
    {
        CellSpan span;
        const double cell = RoadItemTools::m2p(kCellMetres);
        const QRectF r = rect.normalized();
        const double x0 = std::floor(r.left() / cell) - 1.0;
        const double y0 = std::floor(r.top() / cell) - 1.0;
        const double x1 = std::floor(r.right() / cell) + 1.0;
        const double y1 = std::floor(r.bottom() / cell) + 1.0;
        const double limit = double(std::numeric_limits<int>::max() / 2);
        if (!(cell > 0.0) || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)
            || std::abs(x0) > limit || std::abs(y0) > limit || std::abs(x1) > limit || std::abs(y1) > limit
            || (x1 - x0 + 1.0) * (y1 - y0 + 1.0) > kMaxCells) {
            span.wide = true;
            return span;
        }
        span.x0 = int(x0);
        span.y0 = int(y0);
        span.x1 = int(x1);
        span.y1 = int(y1);
        return span;
    }

    QMutex mMutex;
    double mScale = std::numeric_limits<double>::quiet_NaN();
    QHash<GConnectorArea*, CellSpan> mSpans;
    QHash<quint64, QVector<GConnectorArea*>> mCells;
    QSet<GConnectorArea*> mWide;
    QSet<GConnectorArea*> mChildless;
};

Index& theIndex()
{
    static Index instance;
    return instance;
}

} // namespace

namespace ConnectorAreaIndex {

void file(GConnectorArea* area)
{
    if (area)
        theIndex().file(area);
}

void forget(GConnectorArea* area)
{
    if (area)
        theIndex().forget(area);
}

QVector<GConnectorArea*> meeting(const QRectF& rect)
{
    return theIndex().meeting(rect);
}

void noteMayBeChildless(GConnectorArea* area)
{
    if (area)
        theIndex().noteMayBeChildless(area);
}

QVector<GConnectorArea*> childless()
{
    return theIndex().childless();
}

} // namespace ConnectorAreaIndex
