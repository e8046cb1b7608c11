#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>

class ISection;

// A block of grid cells, bounds inclusive.
struct RowCol
{
    int minRow = 0;
    int maxRow = 0;
    int minCol = 0;
    int maxCol = 0;
};

// A coarse square grid over the scene that remembers which sections (links
// and connectors) pass through each cell, to find the sections near a point
// and to locate a point on their lanes and lane connectors.
//
// Cells are indexed without 0: with c the cell edge in scene units, a
// coordinate v > 0 lies in trunc(v / c) + 1, v <= 0 in trunc(v / c) - 1; rows
// by y, columns by x. The edge is kept in metres and converted with m2p at
// every call. The grid keeps bare pointers and is never updated by network
// changes: a caller rebuilds it (or patches single sections) before querying
// again. No lock: builds and queries must not overlap.
class VELK_NET_EXPORT NetGrid
{
public:
    NetGrid() = default;

    // Enters the section into every cell its outline or lane centre lines cross.
    void addSection(ISection* section);
    // Empties the grid and enters every section of the network interface
    // (links, then connectors); cellSize in metres.
    void build(double cellSize);
    // The same with the connectors only.
    void buildWithConnector(double cellSize);
    void removeSection(ISection* section);

    // Sections of the point's cell; of the 2 x 2 block nearest the point; of
    // the 3 x 3 block around its cell; of a block; of the square of edge size
    // metres centred on the point; and every section sharing a cell with the
    // given one (itself included). Each without repeats.
    QList<ISection*> find1grid(QPointF point);
    QList<ISection*> find4grid(QPointF point);
    QList<ISection*> find9grid(QPointF point);
    QList<ISection*> findGrid(RowCol block);
    QList<ISection*> findGrid(QPointF point, double size);
    QList<ISection*> findSectionsSameGrid(ISection* section);

    // The point located on every lane object of the sections of 1 (n <= 1),
    // 4 (n 2 to 4) or 9 cells (n > 4), nearest first; heading as a compass
    // bearing (0 toward decreasing y, 90 toward increasing x).
    QList<Online::Location> locateOnCrid(QPointF point, int n);
    // The point located on every lane object of the given sections, nearest
    // first; refDist (scene units, 0 for an estimate) is where along each
    // lane object the search starts; heading as QLineF::angle.
    QList<Online::Location> locationOnSections(QPointF point, QList<ISection*> sections, double refDist);

    // Walks the cells; draws nothing.
    void paintGrid();

    // The cell index of a coordinate for a cell edge c (scene units).
    static int cellIndex(double v, double c);

    double mrCellSize = 25.0;                          // metres
    QMap<int, QMap<int, QList<ISection*>>> mmGrid;     // row -> column -> sections

private:
    RowCol calcRowCol(QPointF point, int n);
    RowCol calcRowCol(QPointF point, double size);
};

// The library's grid, built and queried through the network interface.
VELK_NET_EXPORT extern NetGrid gNetGrid;
