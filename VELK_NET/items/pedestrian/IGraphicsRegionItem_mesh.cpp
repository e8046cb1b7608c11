// The walkable path of a region and its coarse-to-fine occupancy grid.

#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"

#include "VelkInterfaces/VelkInterface.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtGui/QTransform>
#include <QtWidgets/QAbstractGraphicsShapeItem>

#include <cmath>
#include <memory>

namespace IGraphicsRegionItemMesh {

// Six levels: the coarsest cell is 2^5 finest cells wide.
constexpr int kLevels = 6;
// Obstacles shrink a little about their centre before they are cut out, so a
// shared edge leaves no sliver behind.
constexpr double kObstacleShrink = 0.99999;

// What one column task of one level needs; the grid of the previous level is
// shared read-only by all tasks of the level.
struct ColumnTask {
    int rows = 0;
    double previousEdge = 0.0;
    std::shared_ptr<const IGraphicsRegionItem::Mesh> previous;
    int column = 0;
    QPointF topLeft;
    double edge = 0.0;
};

// A path that shares no data with `path`: QPainterPath fills its bounds caches
// lazily on const queries, so a path read by several threads at once would be
// written by all of them.
QPainterPath detachedCopy(const QPainterPath& path)
{
    QPainterPath copy;
    // An empty path stays without elements (setting a fill rule would give it
    // a lone move, which Qt counts as intersecting a cell around it).
    if (path.isEmpty())
        return copy;
    copy.addPath(path);
    copy.setFillRule(path.fillRule());
    return copy;
}

qint32 testCell(const QPainterPath& path, const QRectF& cell)
{
    if (path.contains(cell))
        return IGraphicsRegionItem::kCellInside;
    if (path.intersects(cell))
        return IGraphicsRegionItem::kCellOutline;
    return IGraphicsRegionItem::kCellOutside;
}

// One column of a level; `path` is the task's own copy of the walkable path.
IGraphicsRegionItem::MeshColumn meshColumn(const ColumnTask& task, const QPainterPath& path)
{
    IGraphicsRegionItem::MeshColumn values(std::size_t(std::max(task.rows, 0)), IGraphicsRegionItem::kCellOutside);
    for (int row = 0; row < task.rows; ++row) {
        qint32 parent = IGraphicsRegionItem::kCellOutline;
        if (task.previousEdge > 0.0 && task.previous) {
            const std::size_t parentColumn = std::size_t(task.column / 2);
            const std::size_t parentRow = std::size_t(row / 2);
            if (parentColumn < task.previous->size() && parentRow < (*task.previous)[parentColumn].size())
                parent = (*task.previous)[parentColumn][parentRow];
        }
        if (parent != IGraphicsRegionItem::kCellOutline) {
            values[std::size_t(row)] = parent;
            continue;
        }
        const QRectF cell(task.topLeft.x() + task.column * task.edge, task.topLeft.y() + row * task.edge, task.edge,
                          task.edge);
        values[std::size_t(row)] = testCell(path, cell);
    }
    return values;
}

} // namespace IGraphicsRegionItemMesh

void IGraphicsRegionItem::initCacheInfoBeforeSimuStart(QList<IGraphicsRegionItem*> obstacles)
{
    using namespace IGraphicsRegionItemMesh;
    mWalkablePath = mpRegionItem ? mpRegionItem->mapToScene(mpRegionItem->shape()) : QPainterPath();
    const long layer = getLayerId();
    for (IGraphicsRegionItem* obstacle : obstacles) {
        if (!obstacle || obstacle == this || obstacle->getLayerId() != layer)
            continue;
        QAbstractGraphicsShapeItem* item = obstacle->getItem();
        const QPainterPath shape = item ? item->mapToScene(item->shape()) : QPainterPath();
        const QPointF centre = shape.boundingRect().center();
        QTransform shrink;
        shrink.translate(centre.x(), centre.y());
        shrink.scale(kObstacleShrink, kObstacleShrink);
        shrink.translate(-centre.x(), -centre.y());
        mWalkablePath = mWalkablePath.subtracted(shrink.map(shape));
    }
    // What the obstacles leave without any area (a lone move, a hairline) is
    // no walkable path: Qt would still find it "intersecting" a cell.
    if (mWalkablePath.boundingRect().isEmpty())
        mWalkablePath = QPainterPath();
    mWalkableBounds = mWalkablePath.boundingRect();
    meshing();
}

void IGraphicsRegionItem::meshing()
{
    using namespace IGraphicsRegionItemMesh;
    // Fills the path's lazy caches on this thread: the model's threads then
    // only read the path during the run.
    mWalkablePath.contains(QPointF(0.0, 0.0));
    mMesh.clear();

    const QRectF bounds = mWalkableBounds;
    mMeshCellPixels = m2p(mMeshCellSize);
    double edge = mMeshCellPixels * std::pow(2.0, kLevels - 1);
    double previousEdge = 0.0;
    auto previous = std::make_shared<const Mesh>();
    Mesh current;
    for (int level = 0; level < kLevels; ++level) {
        if (!(edge > 0.0))
            break;
        const int columns = int(bounds.width() / edge + 1.0);
        const int rows = int(bounds.height() / edge + 1.0);
        previous = std::make_shared<const Mesh>(std::move(current));
        current = Mesh();
        current.reserve(std::size_t(std::max(columns, 0)));

        QList<QFuture<MeshColumn>> tasks;
        for (int column = 0; column < columns; ++column) {
            ColumnTask task;
            task.rows = rows;
            task.previousEdge = previousEdge;
            task.previous = previous;
            task.column = column;
            task.topLeft = bounds.topLeft();
            task.edge = edge;
            // Each task reads its own copy, made here before the task starts.
            tasks.append(QtConcurrent::run(
                [task, path = detachedCopy(mWalkablePath)]() { return meshColumn(task, path); }));
        }
        for (QFuture<MeshColumn>& task : tasks)
            current.push_back(task.result());
        previousEdge = edge;
        edge /= 2.0;
    }
    mMesh = std::move(current);

    long inside = 0;
    long outline = 0;
    for (const MeshColumn& column : mMesh) {
        for (qint32 value : column) {
            if (value == kCellInside)
                ++inside;
            else if (value == kCellOutline)
                ++outline;
        }
    }
    // A = c² · (inside + outline / 2)  [m²]
    mWalkableArea = mMeshCellSize * mMeshCellSize * (double(inside) + 0.5 * double(outline));
}

bool IGraphicsRegionItem::containsScenePos(QPointF scenePos) const
{
    const QRectF& bounds = mWalkableBounds;
    if (scenePos.x() > bounds.right() || scenePos.x() < bounds.left() || scenePos.y() < bounds.top()
        || scenePos.y() > bounds.bottom())
        return false;
    if (mMeshCellPixels > 0.0) {
        const int column = int((scenePos.x() - bounds.left()) / mMeshCellPixels);
        const int row = int((scenePos.y() - bounds.top()) / mMeshCellPixels);
        if (column >= 0 && std::size_t(column) < mMesh.size() && row >= 0
            && std::size_t(row) < mMesh[std::size_t(column)].size()) {
            const qint32 value = mMesh[std::size_t(column)][std::size_t(row)];
            if (value == kCellInside)
                return true;
            if (value == kCellOutside)
                return false;
        }
    }
    return mWalkablePath.contains(scenePos);
}
