#include "VELK_NET/api/NetGrid.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILaneObject.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtCore/QLineF>
#include <QtCore/QSet>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>

NetGrid gNetGrid;

namespace {

// Neighbouring indexes, stepping over the missing index 0.
int nextIndex(int k)
{
    return k == -1 ? 1 : k + 1;
}

int prevIndex(int k)
{
    return k == 1 ? -1 : k - 1;
}

// Edges of index k for cell edge c.
double lowerEdge(int k, double c)
{
    return k >= 0 ? (k - 1) * c : k * c;
}

double upperEdge(int k, double c)
{
    return k >= 0 ? k * c : (k + 1) * c;
}

void appendMissing(QList<ISection*>& result, const QList<ISection*>& cell)
{
    for (ISection* section : cell) {
        if (!result.contains(section))
            result.append(section);
    }
}

// Enters sections into cells, each cell once per call.
class CellWriter
{
public:
    CellWriter(QMap<int, QMap<int, QList<ISection*>>>& grid, ISection* section)
        : mGrid(grid)
        , mSection(section)
    {
    }
    void enter(int row, int column)
    {
        QList<ISection*>& cell = mGrid[row][column];
        const QPair<int, int> key(row, column);
        if (mHandled.contains(key))
            return;
        if (!cell.contains(mSection))
            cell.append(mSection);
        mHandled.insert(key);
    }

private:
    QMap<int, QMap<int, QList<ISection*>>>& mGrid;
    ISection* mSection;
    QSet<QPair<int, int>> mHandled;
};

// Heading of P -> Q as a compass bearing in degrees; 0 for coincident points.
double compassHeading(const QPointF& P, const QPointF& Q)
{
    const double length = QLineF(P, Q).length();
    if (length <= 0.0)
        return 0.0;   // guard: no direction between coincident points
    // a = acos((P.y - Q.y) / L), mirrored when heading toward decreasing x
    double a = std::acos(std::clamp((P.y() - Q.y()) / length, -1.0, 1.0));
    if (P.x() > Q.x())
        a = 2.0 * M_PI - a;
    return a / M_PI * 180.0;
}

double screenHeading(const QPointF& P, const QPointF& Q)
{
    return QLineF(P, Q).angle();
}

// The segment (P, Q) whose heading a Location reports: the one starting at
// segmIndex; past the last point the last segment. False for fewer than two points.
bool headingSegment(const QList<QPointF>& line, int segmIndex, QPointF& P, QPointF& Q)
{
    if (line.size() < 2)
        return false;
    const int start = std::min(std::max(segmIndex, 0), int(line.size()) - 2);
    P = line.at(start);
    Q = line.at(start + 1);
    return true;
}

// Fills one Location of the point on a lane object's centre line, searching
// from segment `start` (0 searches the whole line).
Online::Location locate(const QPointF& point, ILaneObject* laneObject, const QList<QPointF>& line, int start,
                        double (*heading)(const QPointF&, const QPointF&))
{
    Online::Location location;
    location.pLaneObject = laneObject;
    QPointF foot;
    int segment = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, &line, foot, segment, start);
    if (segment >= 0) {
        location.point = foot;
        location.leastDist = gGeometryTools.distanceTwoPoint(point, foot);
        location.distToStart = laneObject->distToStartPointWithSegmIndex(foot, segment, true);
        location.segmIndex = segment;
    } else {
        // No segment found: the nearer end of the line; the foot stays (0, 0).
        const double toFirst = gGeometryTools.distanceTwoPoint(point, line.first());
        const double toLast = gGeometryTools.distanceTwoPoint(point, line.last());
        if (toLast > toFirst) {
            location.leastDist = toFirst;
            location.distToStart = 0.0;
            location.segmIndex = 0;
        } else {
            location.leastDist = toLast;
            location.distToStart = laneObject->length();
            location.segmIndex = line.size();
        }
    }
    QPointF P;
    QPointF Q;
    location.angle = headingSegment(line, location.segmIndex, P, Q) ? heading(P, Q) : 0.0;
    return location;
}

void sortByDistance(QList<Online::Location>& locations)
{
    std::sort(locations.begin(), locations.end(),
              [](const Online::Location& a, const Online::Location& b) { return a.leastDist < b.leastDist; });
}

} // namespace

int NetGrid::cellIndex(double v, double c)
{
    const int k = int(std::trunc(v / c));
    return v > 0.0 ? k + 1 : k - 1;
}

void NetGrid::addSection(ISection* section)
{
    if (!section)
        return;
    const double c = m2p(mrCellSize);
    QList<QPair<QPointF, QPointF>> segments;
    const QPolygonF outline = section->polygon();
    for (int i = 0; i < outline.size(); ++i)
        segments.append({outline.at(i), outline.at((i + 1) % outline.size())});
    QList<QPointF> centre;
    for (ILaneObject* laneObject : section->laneObjects()) {
        if (laneObject)
            centre.append(laneObject->centerBreakPoints());
    }
    for (int i = 0; i + 1 < centre.size(); ++i)
        segments.append({centre.at(i), centre.at(i + 1)});

    CellWriter writer(mmGrid, section);
    for (const auto& segment : qAsConst(segments)) {
        const QPointF a = segment.first;
        const QPointF b = segment.second;
        const int ra = cellIndex(a.y(), c);
        const int ca = cellIndex(a.x(), c);
        const int rb = cellIndex(b.y(), c);
        const int cb = cellIndex(b.x(), c);
        if (ra == rb && ca == cb) {
            writer.enter(ra, ca);
            continue;
        }
        const int r0 = std::min(ra, rb);
        const int r1 = std::max(ra, rb);
        const int c0 = std::min(ca, cb);
        const int c1 = std::max(ca, cb);
        for (int k = c0; k < c1; ++k) {
            if (k == 0)
                continue;
            const double x = upperEdge(k, c);
            QPointF crossing;
            if (gGeometryTools.crossPointTwoLine(a, b, QPointF(x, 0.0), QPointF(x, c), crossing)) {
                const int r = cellIndex(crossing.y(), c);
                writer.enter(r, k);
                writer.enter(r, nextIndex(k));
            }
        }
        for (int k = r0; k < r1; ++k) {
            if (k == 0)
                continue;
            const double y = upperEdge(k, c);
            QPointF crossing;
            if (gGeometryTools.crossPointTwoLine(a, b, QPointF(lowerEdge(c0, c), y), QPointF(upperEdge(c1, c), y),
                                                 crossing)) {
                const int m = cellIndex(crossing.x(), c);
                writer.enter(k, m);
                writer.enter(nextIndex(k), m);
            }
        }
    }
}

void NetGrid::build(double cellSize)
{
    mrCellSize = cellSize;
    mmGrid.clear();
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    if (!net)
        return;
    for (ISection* section : net->sections())
        addSection(section);
}

void NetGrid::buildWithConnector(double cellSize)
{
    mrCellSize = cellSize;
    mmGrid.clear();
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    if (!net)
        return;
    for (IConnector* connector : net->connectors())
        addSection(connector);
}

void NetGrid::removeSection(ISection* section)
{
    for (auto row = mmGrid.begin(); row != mmGrid.end(); ++row) {
        for (auto cell = row->begin(); cell != row->end(); ++cell)
            cell->removeAll(section);
    }
}

RowCol NetGrid::calcRowCol(QPointF point, int n)
{
    const double c = m2p(mrCellSize);
    const int row = cellIndex(point.y(), c);
    const int col = cellIndex(point.x(), c);
    if (n <= 1)
        return {row, row, col, col};
    if (n > 4)
        return {prevIndex(row), nextIndex(row), prevIndex(col), nextIndex(col)};
    // The neighbour toward the nearer half of the cell, on each axis.
    auto neighbour = [c](int k, double v) {
        const double middle = k >= 1 ? (k - 0.5) * c : (k + 0.5) * c;
        return v < middle ? prevIndex(k) : nextIndex(k);
    };
    const int otherRow = neighbour(row, point.y());
    const int otherCol = neighbour(col, point.x());
    return {std::min(row, otherRow), std::max(row, otherRow), std::min(col, otherCol), std::max(col, otherCol)};
}

RowCol NetGrid::calcRowCol(QPointF point, double size)
{
    const double c = m2p(mrCellSize);
    const double h = m2p(size) / 2.0;
    return {cellIndex(point.y() - h, c), cellIndex(point.y() + h, c), cellIndex(point.x() - h, c),
            cellIndex(point.x() + h, c)};
}

QList<ISection*> NetGrid::find1grid(QPointF point)
{
    const RowCol block = calcRowCol(point, 1);
    const auto row = mmGrid.constFind(block.minRow);
    if (row == mmGrid.constEnd())
        return {};
    return row->value(block.minCol);
}

QList<ISection*> NetGrid::find4grid(QPointF point)
{
    const RowCol block = calcRowCol(point, 4);
    auto cell = [this](int r, int k) {
        const auto row = mmGrid.constFind(r);
        return row == mmGrid.constEnd() ? QList<ISection*>() : row->value(k);
    };
    QList<ISection*> result = cell(block.minRow, block.minCol);
    appendMissing(result, cell(block.minRow, block.maxCol));
    appendMissing(result, cell(block.maxRow, block.minCol));
    appendMissing(result, cell(block.maxRow, block.maxCol));
    return result;
}

QList<ISection*> NetGrid::find9grid(QPointF point)
{
    return findGrid(calcRowCol(point, 9));
}

QList<ISection*> NetGrid::findGrid(RowCol block)
{
    QList<ISection*> result;
    // Index 0 is visited where the range crosses zero; it holds no cell.
    for (int r = block.minRow; r <= block.maxRow; ++r) {
        const auto row = mmGrid.constFind(r);
        if (row == mmGrid.constEnd())
            continue;
        for (int k = block.minCol; k <= block.maxCol; ++k) {
            const auto cell = row->constFind(k);
            if (cell != row->constEnd())
                appendMissing(result, *cell);
        }
    }
    return result;
}

QList<ISection*> NetGrid::findGrid(QPointF point, double size)
{
    return findGrid(calcRowCol(point, size));
}

QList<ISection*> NetGrid::findSectionsSameGrid(ISection* section)
{
    QList<ISection*> result;
    for (const auto& row : qAsConst(mmGrid)) {
        for (const QList<ISection*>& cell : row) {
            if (cell.contains(section))
                appendMissing(result, cell);
        }
    }
    return result;
}

QList<Online::Location> NetGrid::locateOnCrid(QPointF point, int n)
{
    const QList<ISection*> sections = n <= 1 ? find1grid(point) : (n <= 4 ? find4grid(point) : find9grid(point));
    QList<Online::Location> result;
    QSet<ILaneObject*> located;
    for (ISection* section : sections) {
        for (ILaneObject* laneObject : section->laneObjects()) {
            if (!laneObject || located.contains(laneObject))
                continue;
            const QList<QPointF> line = laneObject->centerBreakPoints();
            if (line.isEmpty())
                continue;
            located.insert(laneObject);
            result.append(locate(point, laneObject, line, 0, &compassHeading));
        }
    }
    sortByDistance(result);
    return result;
}

QList<Online::Location> NetGrid::locationOnSections(QPointF point, QList<ISection*> sections, double refDist)
{
    QList<Online::Location> result;
    for (ISection* section : sections) {
        if (!section)
            continue;
        for (ILaneObject* laneObject : section->laneObjects()) {
            if (!laneObject)
                continue;
            const QList<QPointF> line = laneObject->centerBreakPoints();
            if (line.isEmpty())
                continue;
            QPointF first = line.first();
            QPointF last = line.last();
            double along = refDist;
            if (refDist == 0.0) {
                // Estimate: the foot on the chord from the first to the last point.
                const QPointF foot = gGeometryTools.getProofByThreePoint(point, first, last);
                along = gGeometryTools.distanceTwoPoint(first, foot);
            }
            QPointF startPoint;
            int start = 0;
            if (!gGeometryTools.getPointAndIndexByPointAndDist(first, along, line, startPoint, start))
                start = 0;
            result.append(locate(point, laneObject, line, std::max(start, 0), &screenHeading));
        }
    }
    sortByDistance(result);
    return result;
}

void NetGrid::paintGrid()
{
    // Kept for callers of the interface: the grid is never drawn.
}
