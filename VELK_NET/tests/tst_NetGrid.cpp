// The spatial grid of sections: cell indexing without index 0, entering a
// section into the cells its lines cross, the 1-, 4- and 9-cell searches,
// removal and shared cells, locating a point on lane objects, and the
// interface's build and query operations with their units.

#include "tst_api_fixture.h"

#include "VELK_NET/api/NetGrid.h"
#include "VelkInterfaces/views/ISection.h"
#include "VelkInterfaces/views/ILaneObject.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QLineF>
#include <QtGui/QPolygonF>

#include <memory>

using namespace ApiFixture;

namespace {

using Cell = QPair<int, int>;

// A lane object with a given centre line (scene units).
class LineObject : public ILaneObject
{
public:
    explicit LineObject(QList<QPointF> points, double length = 0.0)
        : mPoints(std::move(points))
        , mLength(length)
    {
    }
    int gtype() override { return 65539; }
    bool isLane() override { return true; }
    long id() override { return 1; }
    double length(UnitOfMeasure) override { return mLength; }
    ISection* section() override { return nullptr; }
    ILaneObject* fromLaneObject(long) override { return nullptr; }
    ILaneObject* toLaneObject(long) override { return nullptr; }
    QList<QPointF> centerBreakPoints(UnitOfMeasure) override { return mPoints; }
    QList<QPointF> leftBreakPoints(UnitOfMeasure) override { return {}; }
    QList<QPointF> rightBreakPoints(UnitOfMeasure) override { return {}; }
    QList<QVector3D> centerBreakPoint3Ds(UnitOfMeasure) override { return {}; }
    QList<QVector3D> leftBreakPoint3Ds(UnitOfMeasure) override { return {}; }
    QList<QVector3D> rightBreakPoint3Ds(UnitOfMeasure) override { return {}; }
    QList<QVector3D> leftBreak3DsPartly(QPointF, QPointF, UnitOfMeasure) override { return {}; }
    QList<QVector3D> rightBreak3DsPartly(QPointF, QPointF, UnitOfMeasure) override { return {}; }
    double distToStartPoint(QPointF, UnitOfMeasure) override { return 0.0; }
    // Along the line up to the point on segment segmIndex.
    double distToStartPointWithSegmIndex(QPointF point, int segmIndex, bool, UnitOfMeasure) override
    {
        double along = 0.0;
        for (int i = 0; i < segmIndex; ++i)
            along += QLineF(mPoints.at(i), mPoints.at(i + 1)).length();
        return along + QLineF(mPoints.at(segmIndex), point).length();
    }
    bool getPointAndIndexByDist(double, QPointF&, int&, UnitOfMeasure) override { return false; }
    bool getPointByDist(double, QPointF&, UnitOfMeasure) override { return false; }
    void setOtherAttr(QJsonObject) override {}
    ILane* castToLane() override { return nullptr; }
    ILaneConnector* castToLaneConnector() override { return nullptr; }

private:
    QList<QPointF> mPoints;
    double mLength;
};

// A section with an outline and lane objects of its own.
class PlainSection : public ISection
{
public:
    PlainSection(QPolygonF outline, QList<ILaneObject*> laneObjects)
        : mOutline(std::move(outline))
        , mLaneObjects(std::move(laneObjects))
    {
    }
    long sectionId() override { return 1; }
    long id() override { return 1; }
    int gtype() override { return 65538; }
    bool isLink() override { return true; }
    QString name() override { return {}; }
    void setName(QString) override {}
    double v3z(UnitOfMeasure) override { return 0.0; }
    double length(UnitOfMeasure) override { return 0.0; }
    QList<ILaneObject*> laneObjects() override { return mLaneObjects; }
    ISection* fromSection(long) override { return nullptr; }
    ISection* toSection(long) override { return nullptr; }
    void setOtherAttr(QJsonObject) override {}
    ILink* castToLink() override { return nullptr; }
    IConnector* castToConnector() override { return nullptr; }
    QPolygonF polygon() override { return mOutline; }
    int workerKey() override { return 0; }
    void setWorkerKey(int) override {}
    int fromWorkerKey() override { return 0; }
    void setFromWorkerKey(int) override {}

private:
    QPolygonF mOutline;
    QList<ILaneObject*> mLaneObjects;
};

// A section that is one centre line, and what it owns.
struct LineSection
{
    explicit LineSection(const QList<QPointF>& points, double length = 0.0)
        : object(new LineObject(points, length))
        , section(new PlainSection(QPolygonF(), {object.get()}))
    {
    }
    std::unique_ptr<LineObject> object;
    std::unique_ptr<PlainSection> section;
};

QSet<Cell> cellsHolding(const NetGrid& grid, ISection* section)
{
    QSet<Cell> cells;
    for (auto row = grid.mmGrid.cbegin(); row != grid.mmGrid.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            if (cell->contains(section))
                cells.insert({row.key(), cell.key()});
        }
    }
    return cells;
}

// A grid with 25 m cells at 1 m per scene unit.
NetGrid plainGrid()
{
    NetGrid grid;
    grid.mrCellSize = 25.0;
    return grid;
}

} // namespace

class TestNetGrid : public QObject
{
    Q_OBJECT

private slots:
    void cellIndex_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("index");
        QTest::newRow("zero belongs below") << 0.0 << -1;
        QTest::newRow("just below the first edge") << 24.9 << 1;
        QTest::newRow("on the first edge") << 25.0 << 2;
        QTest::newRow("on the first negative edge") << -25.0 << -2;
        QTest::newRow("just below zero") << -0.1 << -1;
        QTest::newRow("far out") << 260.0 << 11;
    }
    void cellIndex()
    {
        QFETCH(double, v);
        QFETCH(int, index);
        QCOMPARE(NetGrid::cellIndex(v, 25.0), index);
    }

    void addSection_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<QList<Cell>>("cells");
        QTest::newRow("a segment inside one cell")
            << QList<QPointF>{QPointF(5, 5), QPointF(20, 20)} << QList<Cell>{{1, 1}};
        QTest::newRow("across x = 0") << QList<QPointF>{QPointF(-5, 5), QPointF(5, 5)}
                                      << QList<Cell>{{1, -1}, {1, 1}};
        QTest::newRow("across y = 0") << QList<QPointF>{QPointF(5, -5), QPointF(5, 5)}
                                      << QList<Cell>{{-1, 1}, {1, 1}};
        QTest::newRow("along a row over three columns") << QList<QPointF>{QPointF(5, 5), QPointF(70, 5)}
                                                        << QList<Cell>{{1, 1}, {1, 2}, {1, 3}};
    }
    void addSection()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(QList<Cell>, cells);
        NetGrid grid = plainGrid();
        LineSection section(line);
        grid.addSection(section.section.get());
        QCOMPARE(cellsHolding(grid, section.section.get()), QSet<Cell>(cells.begin(), cells.end()));
        // Entering it again adds nothing.
        grid.addSection(section.section.get());
        for (const auto& row : qAsConst(grid.mmGrid)) {
            for (const QList<ISection*>& cell : row)
                QVERIFY(cell.count(section.section.get()) <= 1);
        }
    }

    void blockSearches_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<Cell>>("found");
        // Sections sit in cells (-1, -1), (-1, 1), (1, 1), (2, 2), (2, 3) and (3, 1).
        QTest::newRow("1 cell") << QPointF(5, 5) << 1 << QList<Cell>{{1, 1}};
        QTest::newRow("4 cells at a cell's centre take the next row and column")
            << QPointF(12.5, 12.5) << 4 << QList<Cell>{{1, 1}, {2, 2}};
        QTest::newRow("4 cells in a lower left quarter take the previous ones")
            << QPointF(5, 5) << 4 << QList<Cell>{{-1, -1}, {-1, 1}, {1, 1}};
        QTest::newRow("9 cells around row 1 visit rows -1 to 2")
            << QPointF(5, 5) << 9 << QList<Cell>{{-1, -1}, {-1, 1}, {1, 1}, {2, 2}};
        QTest::newRow("9 cells further out") << QPointF(30, 55) << 9 << QList<Cell>{{2, 2}, {2, 3}, {3, 1}};
    }
    void blockSearches()
    {
        QFETCH(QPointF, point);
        QFETCH(int, n);
        QFETCH(QList<Cell>, found);
        NetGrid grid = plainGrid();
        const QList<Cell> occupied{{-1, -1}, {-1, 1}, {1, 1}, {2, 2}, {2, 3}, {3, 1}};
        std::vector<std::unique_ptr<LineSection>> sections;
        QHash<ISection*, Cell> cellOf;
        for (const Cell& cell : occupied) {
            // A short line in the middle of the cell.
            const double y = cell.first > 0 ? (cell.first - 0.5) * 25.0 : (cell.first + 0.5) * 25.0;
            const double x = cell.second > 0 ? (cell.second - 0.5) * 25.0 : (cell.second + 0.5) * 25.0;
            sections.emplace_back(new LineSection({QPointF(x - 1, y), QPointF(x + 1, y)}));
            grid.addSection(sections.back()->section.get());
            cellOf.insert(sections.back()->section.get(), cell);
        }
        const QList<ISection*> result =
            n <= 1 ? grid.find1grid(point) : (n <= 4 ? grid.find4grid(point) : grid.find9grid(point));
        QSet<Cell> cells;
        for (ISection* section : result)
            cells.insert(cellOf.value(section));
        QCOMPARE(result.size(), cells.size());
        QCOMPARE(cells, QSet<Cell>(found.begin(), found.end()));
        QVERIFY(grid.find1grid(QPointF(500, 500)).isEmpty());
    }

    void removeAndSharedCells()
    {
        NetGrid grid = plainGrid();
        LineSection a({QPointF(5, 5), QPointF(30, 5)});
        LineSection b({QPointF(28, 8), QPointF(45, 8)});
        LineSection alone({QPointF(105, 105), QPointF(110, 110)});
        LineSection outside({QPointF(5, 5), QPointF(6, 6)});
        for (LineSection* section : {&a, &b, &alone})
            grid.addSection(section->section.get());
        QVERIFY(grid.findSectionsSameGrid(outside.section.get()).isEmpty());
        QCOMPARE(grid.findSectionsSameGrid(alone.section.get()), QList<ISection*>{alone.section.get()});
        QCOMPARE(grid.findSectionsSameGrid(a.section.get()), (QList<ISection*>{a.section.get(), b.section.get()}));
        grid.removeSection(b.section.get());
        QCOMPARE(cellsHolding(grid, b.section.get()), QSet<Cell>());
        QCOMPARE(grid.findSectionsSameGrid(a.section.get()), QList<ISection*>{a.section.get()});
        // An emptied cell stays.
        grid.removeSection(alone.section.get());
        QVERIFY(grid.mmGrid.value(5).contains(5));
        QVERIFY(grid.mmGrid.value(5).value(5).isEmpty());
    }

    void locate_data()
    {
        QTest::addColumn<bool>("onSections");
        QTest::newRow("through the grid") << false;
        QTest::newRow("on given sections") << true;
    }
    void locate()
    {
        QFETCH(bool, onSections);
        NetGrid grid = plainGrid();
        // Eastward, then a southward one 5 units further off.
        LineSection east({QPointF(0, 10), QPointF(20, 10), QPointF(40, 10)}, 40.0);
        LineSection south({QPointF(18, -20), QPointF(18, 0)}, 20.0);
        grid.addSection(east.section.get());
        grid.addSection(south.section.get());
        const QPointF point(25, 7);
        const QList<Online::Location> found =
            onSections ? grid.locationOnSections(point, {south.section.get(), east.section.get()}, 0.0)
                       : grid.locateOnCrid(point, 9);
        QCOMPARE(found.size(), 2);
        const Online::Location& nearest = found.first();
        QCOMPARE(nearest.pLaneObject, static_cast<ILaneObject*>(east.object.get()));
        QCOMPARE(nearest.point, QPointF(25, 10));
        QUOREL_COMPARE_NEAR(nearest.leastDist, 3.0, 1e-9);
        QUOREL_COMPARE_NEAR(nearest.distToStart, 25.0, 1e-9);
        QCOMPARE(nearest.segmIndex, 1);
        // Eastward is 90 as a compass bearing and 0 as a screen angle.
        QUOREL_COMPARE_NEAR(nearest.angle, onSections ? 0.0 : 90.0, 1e-9);
        QVERIFY(found.at(1).leastDist >= nearest.leastDist);
        // Southward (y grows downward): 180 as a bearing, 270 on the screen.
        QUOREL_COMPARE_NEAR(found.at(1).angle, onSections ? 270.0 : 180.0, 1e-9);
    }

    // A centre line of one point has no segment: the nearer end, never read past.
    void locate_onePointLine()
    {
        NetGrid grid = plainGrid();
        LineSection dot({QPointF(10, 10)}, 7.5);
        LineSection empty({});
        PlainSection both(QPolygonF({QPointF(5, 5), QPointF(15, 5), QPointF(15, 15)}),
                          {dot.object.get(), empty.object.get()});
        grid.addSection(&both);
        const QList<Online::Location> found = grid.locateOnCrid(QPointF(13, 14), 1);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().pLaneObject, static_cast<ILaneObject*>(dot.object.get()));
        QCOMPARE(found.first().point, QPointF(0, 0));
        QCOMPARE(found.first().distToStart, 7.5);
        QCOMPARE(found.first().segmIndex, 1);
        QUOREL_COMPARE_NEAR(found.first().leastDist, 5.0, 1e-9);
        QCOMPARE(found.first().angle, 0.0);
    }

    void interface_buildAndQuery_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("built");
        QTest::newRow("below 1 m") << 0.5 << int(UnitOfMeasure::Default) << 1.0;
        QTest::newRow("above 100 m") << 500.0 << int(UnitOfMeasure::Default) << 100.0;
        QTest::newRow("metres stay metres") << 30.0 << int(UnitOfMeasure::Metric) << 30.0;
    }
    void interface_buildAndQuery()
    {
        QFETCH(double, asked);
        QFETCH(int, unit);
        QFETCH(double, built);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        root.net = &net;
        GLink* a = network.addLink({QPointF(0, 10), QPointF(200, 10)}, {3.5});
        GLink* b = network.addLink({QPointF(220, 10), QPointF(400, 10)}, {3.5});
        QVERIFY(a && b && network.connect(a, b, {1}, {1}));
        net.buildNetGrid(asked, UnitOfMeasure(unit));
        QCOMPARE(gNetGrid.mrCellSize, built);
        // Points in metres are halved into scene units; results stay in scene units.
        QVERIFY(net.findSectionOn1Cell(QPointF(50, 5), UnitOfMeasure::Metric).contains(a));
        QVERIFY(net.findSectionOn9Cell(QPointF(100, 10)).contains(a));
        const QList<Online::Location> found = net.locateOnCrid(QPointF(50, 5), 9, UnitOfMeasure::Metric);
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.first().point, QPointF(100, 10));
        QUOREL_COMPARE_NEAR(found.first().distToStart, 100.0, 1e-6);
        QUOREL_COMPARE_NEAR(found.first().leastDist, 0.0, 1e-9);
        const QList<Online::Location> onA = net.locateOnSections(QPointF(50, 10), {a}, 0.0, UnitOfMeasure::Metric);
        QCOMPARE(onA.size(), 1);
        QUOREL_COMPARE_NEAR(onA.first().leastDist, 10.0, 1e-9);

        gNetGrid.buildWithConnector(built);
        QVERIFY(!gNetGrid.find1grid(QPointF(100, 10)).contains(a));
        gNetGrid.mmGrid.clear();
    }
};

QUOREL_TEST_MAIN(TestNetGrid)
#include "tst_NetGrid.moc"
