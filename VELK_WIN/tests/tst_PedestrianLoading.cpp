// The open-file window's pedestrian, layer and background loaders: records
// are written through the storage layer into a network file made from the
// empty template, then created through the window's creators and compared
// with what was stored.
#include "VELK_NET/tests/tst_pedestrian_fixture.h"

#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtGui/QPixmap>
#include <QtSql/QSqlQuery>

#include <functional>

using namespace PedestrianFixture;

namespace {

constexpr long kNet = 0;
// An id that no kind of the empty template holds.
constexpr long kNoRecord = 1000;
const QString kEmptyTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V2.1.1");

// A network file copied from the empty template and opened as gDB (ids
// drawn one at a time); closed and forgotten at the end.
class NetFile
{
public:
    NetFile() { DBTools::setCachedId(false); }
    ~NetFile()
    {
        gDB.close();
        gDB = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        DBTools::setCachedId(true);
        DBTools::mhId.clear();
        DBTools::mhNetMaxId.clear();
        DBTools::mlCallDbResult.clear();
    }
    bool open()
    {
        mPath = mDir.filePath(QStringLiteral("net.velk"));
        if (!QFile::copy(kEmptyTemplate, mPath))
            return false;
        QFile::setPermissions(mPath, QFile::ReadOwner | QFile::WriteOwner);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        return DBTools::openDatabase(gDB, mPath, false);
    }
    QString path() const { return mPath; }
    QString dir() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    QString mPath;
};

// The pedestrian model as a QObject with the removal slots, taking over
// what the loaders hand it.
class ModelContext : public QObject, public TestContext
{
    Q_OBJECT
public:
    ~ModelContext() override
    {
        qDeleteAll(paths);
        qDeleteAll(startConfigs);
        qDeleteAll(decisionConfigs);
        qDeleteAll(detectors);
    }
    void restorePedestrianPath(PedestrianPathData* path) override { paths.append(path); }
    void restoreStartPointConfigInfo(long pointId, PedestrianPathStartPointConfigInfo* info) override
    {
        startConfigIds.append(pointId);
        startConfigs.append(info);
    }
    void restoreDecisionPointConfigInfo(long pointId, PedestrianDecisionPointConfigInfo* info) override
    {
        decisionConfigIds.append(pointId);
        decisionConfigs.append(info);
    }
    void addPedestrianTravelDetector(PedestrianTravelDetector* detector) override { detectors.append(detector); }

    QList<PedestrianPathData*> paths;
    QList<long> startConfigIds;
    QList<PedestrianPathStartPointConfigInfo*> startConfigs;
    QList<long> decisionConfigIds;
    QList<PedestrianDecisionPointConfigInfo*> decisionConfigs;
    QList<PedestrianTravelDetector*> detectors;
    QList<const void*> removedPoints;

public slots:
    void onPedestrianPathStartPointRemoved(TGraphicsPedestrianPathStartPoint* point) { removedPoints.append(point); }
    void onPedestrianPathEndPointRemoved(TGraphicsPedestrianPathEndPoint* point) { removedPoints.append(point); }
    void onRemovePedestrianPathPoint(TGraphicsPedestrianPathPoint* point) { removedPoints.append(point); }
};

// The common columns of a stored area.
PedestrianRegion region(long id, long layerId)
{
    return PedestrianRegion(id, layerId, QPointF(12.5, -34.75), 1.5, 30.0, QStringLiteral("候车区%1").arg(id),
                            QStringLiteral("#12ab34"), 1.25, false, true, false, true);
}

// One area kind: how it is stored, created and listed in the scene, and the
// item that its stored record gives when built directly.
struct AreaKind {
    std::function<bool(const PedestrianRegion&)> store;
    void (OpenFileWatcherWindow::*create)(QSqlDatabase&, long, long);
    std::function<QList<IGraphicsRegionItem*>()> listed;
    std::function<IGraphicsRegionItem*(const PedestrianRegion&)> direct;
};

template <typename Item, typename Record>
AreaKind areaKind(std::function<Record(const PedestrianRegion&)> make,
                  bool (*insert)(QSqlDatabase&, long, Record, bool),
                  void (OpenFileWatcherWindow::*create)(QSqlDatabase&, long, long),
                  QList<Item*> GraphicsScene::*list)
{
    return {[make, insert](const PedestrianRegion& r) { return insert(gDB, kNet, make(r), true); },
            create,
            [list] {
                QList<IGraphicsRegionItem*> result;
                for (Item* item : gpScene->*list)
                    result.append(item);
                return result;
            },
            [make](const PedestrianRegion& r) -> IGraphicsRegionItem* {
                Record record = make(r);
                return new Item(&record, nullptr, false);
            }};
}

const QList<AreaKind>& areaKinds()
{
    const QRectF box(-10, -5, 20, 10);
    static const QList<AreaKind> kinds = {
        areaKind<TGraphicsRectItem, PedestrianRectArea>(
            [box](const PedestrianRegion& r) { return PedestrianRectArea(r, box); }, &DBTools::insertRectPedestrianArea,
            &OpenFileWatcherWindow::createGPedestrianRectArea, &GraphicsScene::mlRectArea),
        areaKind<TGraphicsEllipseItem, PedestrianEllipseArea>(
            [box](const PedestrianRegion& r) { return PedestrianEllipseArea(r, box); },
            &DBTools::insertEllipsePedestrianArea, &OpenFileWatcherWindow::createGPedestrianEllipseArea,
            &GraphicsScene::mlEllipseArea),
        areaKind<TGraphicsTriangleItem, PedestrianTriangleArea>(
            [box](const PedestrianRegion& r) { return PedestrianTriangleArea(r, box); },
            &DBTools::insertTrianglePedestrianArea, &OpenFileWatcherWindow::createGPedestrianTriangleArea,
            &GraphicsScene::mlTriangleArea),
        areaKind<TGraphicsFanShapeItem, PedestrianFanShapeArea>(
            [](const PedestrianRegion& r) { return PedestrianFanShapeArea(r, 5.0, 15.0, 0.0, 90.0); },
            &DBTools::insertFanShapePedestrianArea, &OpenFileWatcherWindow::createGPedestrianFanShapeArea,
            &GraphicsScene::mlFanShapeArea),
        areaKind<TGraphicsPolygonItem, PedestrianPolygonArea>(
            [](const PedestrianRegion& r) {
                return PedestrianPolygonArea(r, QPolygonF(QVector<QPointF>{{-5, -5}, {5, -5}, {0, 5}}));
            },
            &DBTools::insertPolygonPedestrianArea, &OpenFileWatcherWindow::createGPedestrianPolygonArea,
            &GraphicsScene::mlPolygonArea),
        areaKind<TGraphicsSideWalkItem, PedestrianSideWalk>(
            [](const PedestrianRegion& r) {
                return PedestrianSideWalk(r, QPolygonF(QVector<QPointF>{{-10, 0}, {10, 0}}),
                                          QPolygonF(QVector<QPointF>{{-10, 2}, {10, 2}}),
                                          QPolygonF(QVector<QPointF>{{-10, -2}, {10, -2}}), 4.0);
            },
            &DBTools::insertSideWalkPedestrianArea, &OpenFileWatcherWindow::createGPedestrianSideWalk,
            &GraphicsScene::mlSideWalk),
        areaKind<TGraphicsCrossWalkItem, PedestrianCrossWalk>(
            [](const PedestrianRegion& r) { return PedestrianCrossWalk(r, QPointF(-10, 0), QPointF(10, 0), 6.0, 1.2, 0.0); },
            &DBTools::insertCrossWalkPedestrianArea, &OpenFileWatcherWindow::createGPedestrianCrossWalk,
            &GraphicsScene::mlCrossWalk),
        areaKind<TGraphicsPedestrianGateGroup, PedestrianGateGroup>(
            [](const PedestrianRegion& r) {
                return PedestrianGateGroup(r, QPointF(-5, 0), QPointF(5, 0), 2.0, 1.0, 0.25, 5.0, 1.0, 0.5, 3, false);
            },
            &DBTools::insertPedestrianGateGroup, &OpenFileWatcherWindow::createGPedestrianGateGroup,
            &GraphicsScene::mlPedestrianGateGroup),
        areaKind<TGraphicsQueueRegionItem, PedestrianQueueRegion>(
            [](const PedestrianRegion& r) {
                return PedestrianQueueRegion(r, QPointF(-5, 0), QPointF(5, 0), 2.0, 1.0, 1.0, 0, r.layerId, 0.5, 2.5,
                                             1.5, false);
            },
            &DBTools::insertPedestrianQueueRegion, &OpenFileWatcherWindow::createGPedestrianQueueRegion,
            &GraphicsScene::mlQueueRegion),
    };
    return kinds;
}

QPointF startPointPos() { return QPointF(1, 2); }

} // namespace

class TestPedestrianLoading : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Root> mRoot;

    // The ids of a kind as the loading sequence reads them.
    static QList<long> ids(bool (*lister)(QSqlDatabase&, long, QList<long>&))
    {
        QList<long> list;
        lister(gDB, kNet, list);
        return list;
    }

    // Rectangle area 10 around the origin and gate group 11 at (100, 0)
    // with three gates, stored and created.
    static void storeAndCreatePointAreas(OpenFileWatcherWindow& window)
    {
        QVERIFY(DBTools::insertRectPedestrianArea(gDB, kNet, PedestrianRectArea(region(10, 1), QRectF(-20, -20, 40, 40)),
                                                  true));
        PedestrianRegion groupRegion = region(11, 1);
        groupRegion.pos = QPointF(100, 0);
        groupRegion.rotation = 0.0;
        QVERIFY(DBTools::insertPedestrianGateGroup(
            gDB, kNet, PedestrianGateGroup(groupRegion, QPointF(-5, 0), QPointF(5, 0), 2.0, 1.0, 0.25, 5.0, 1.0, 0.5, 3,
                                           false),
            true));
        window.createGPedestrianRectArea(gDB, kNet, 10);
        window.createGPedestrianGateGroup(gDB, kNet, 11);
        QCOMPARE(gpScene->mlRectArea.size(), 1);
        QCOMPARE(gpScene->mlPedestrianGateGroup.size(), 1);
        QCOMPARE(gpScene->mlPedestrianGateGroup.first()->getPedestrianGates().size(), 3);
    }

    // Start point 20, decision point 21, end point 22, middle points 23 (in
    // the rectangle), 24 (on the second gate of the group) and 25 (in a
    // missing area), start point 26 in a missing area.
    static void storePathPoints()
    {
        TGraphicsPedestrianGateGroup* group = gpScene->mlPedestrianGateGroup.first();
        const QPointF onGate = group->getPedestrianGates().at(1)->pos();
        QVERIFY(DBTools::insertPedestrianPathStartPoint(
            gDB, kNet, PedestrianPathStartPoint(20, 10, QStringLiteral("入口"), startPointPos()), true));
        QVERIFY(DBTools::insertPedestrianDecisionPoint(
            gDB, kNet, PedestrianDecisionPoint(21, 10, QStringLiteral("分流"), QPointF(3, 4)), true));
        QVERIFY(DBTools::insertPedestrianPathEndPoint(gDB, kNet, PedestrianPathEndPoint(22, 10, QPointF(5, 6)), true));
        QVERIFY(DBTools::insertPedestrianPathMiddlePoint(gDB, kNet, PedestrianPathMiddlePoint(23, 10, QPointF(7, 8)),
                                                         true));
        QVERIFY(DBTools::insertPedestrianPathMiddlePoint(gDB, kNet, PedestrianPathMiddlePoint(24, 11, onGate), true));
        QVERIFY(DBTools::insertPedestrianPathMiddlePoint(gDB, kNet, PedestrianPathMiddlePoint(25, 99, QPointF(1, 1)),
                                                         true));
        QVERIFY(DBTools::insertPedestrianPathStartPoint(
            gDB, kNet, PedestrianPathStartPoint(26, 98, QStringLiteral("无区域"), QPointF(1, 1)), true));
    }

    // Every stored point created in the loading order; the middle points by id.
    static QHash<long, TGraphicsPedestrianPathPoint*> createPathPoints(OpenFileWatcherWindow& window)
    {
        for (long id : ids(&DBTools::selectPedestrianPathStartPointIds))
            window.createPedestrianPathStartPoint(gDB, kNet, id);
        for (long id : ids(&DBTools::selectPedestrianDecisionPointIds))
            window.createPedestrianDecisionPoint(gDB, kNet, id);
        for (long id : ids(&DBTools::selectPedestrianPathEndPointIds))
            window.createPedestrianPathEndPoint(gDB, kNet, id);
        QHash<long, TGraphicsPedestrianPathPoint*> middle;
        for (long id : ids(&DBTools::selectPedestrianPathMiddlePointIds)) {
            if (TGraphicsPedestrianPathPoint* point = window.createPedestrianPathMiddlePoint(gDB, kNet, id))
                middle.insert(id, point);
        }
        return middle;
    }

private slots:
    void initTestCase() { mRoot.reset(new Root); }
    void cleanupTestCase() { mRoot.reset(); }

    void areas_data()
    {
        QTest::addColumn<int>("kind");
        const char* names[] = {"rectangle",  "ellipse",   "triangle",   "fan",         "polygon",
                               "side walk",  "cross walk", "gate group", "queue region"};
        for (int i = 0; i < areaKinds().size(); ++i)
            QTest::newRow(names[i]) << i;
    }

    // Each area comes back with its id, layer, place, turn and texts, listed
    // once and in the Qt scene; an id without a record creates nothing.
    void areas()
    {
        QFETCH(int, kind);
        const AreaKind& area = areaKinds().at(kind);
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        OpenFileWatcherWindow window(nullptr);
        const PedestrianRegion stored = region(42, stage.firstLayer);
        QVERIFY(area.store(stored));

        (window.*area.create)(gDB, kNet, 42);
        (window.*area.create)(gDB, kNet, 43);

        const QList<IGraphicsRegionItem*> listed = area.listed();
        QCOMPARE(listed.size(), 1);
        IGraphicsRegionItem* item = listed.first();
        QCOMPARE(item->getId(), 42L);
        QCOMPARE(item->getLayerId(), stage.firstLayer);
        QCOMPARE(item->getName(), stored.name);
        QCOMPARE(item->getRegionColor(), QColor(stored.color));
        QCOMPARE(item->getItem()->scene(), stage.qscene());
        QCOMPARE(item->getItem()->rotation(), stored.rotation);
        QCOMPARE(item->getDBData().elevation, stored.elevation);
        // Place, outline and flags as the record gives them without the file
        // (speed factor, boarding and evaluation are not columns of every kind's table).
        std::unique_ptr<IGraphicsRegionItem> direct(area.direct(stored));
        QVERIFY(nearPoint(item->getItem()->pos(), direct->getItem()->pos(), 1e-9));
        QVERIFY(samePoints(item->getPolygon(true), direct->getPolygon(true), 1e-9));
        QCOMPARE(item->isObstacle(), direct->isObstacle());
        QCOMPARE(gpScene->getAllPedestrianRegions().size(), 1);
    }

    void crossWalkLamp_data()
    {
        QTest::addColumn<int>("crossWalkId");
        QTest::addColumn<int>("lamps");
        QTest::newRow("lamp on its cross walk") << 5 << 1;
        QTest::newRow("lamp of a missing cross walk") << 6 << 0;
    }

    // The lamp stands where it was stored, in its cross walk's coordinates.
    void crossWalkLamp()
    {
        QFETCH(int, crossWalkId);
        QFETCH(int, lamps);
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        OpenFileWatcherWindow window(nullptr);
        QVERIFY(DBTools::insertCrossWalkPedestrianArea(
            gDB, kNet, PedestrianCrossWalk(region(5, stage.firstLayer), QPointF(-10, 0), QPointF(10, 0), 6.0, 1.2, 0.0),
            true));
        window.createGPedestrianCrossWalk(gDB, kNet, 5);
        QCOMPARE(gpScene->mlCrossWalk.size(), 1);
        TGraphicsCrossWalkItem* crossWalk = gpScene->mlCrossWalk.first();

        // A lamp is read only with its phase known.
        SignalPhase phase;
        phase.mId = 9;
        SignalPlan plan(3, QStringLiteral("方案"), 60, 0, 0, 3600);
        plan.phaseList.append(&phase);
        SignalController controller;
        controller.TrafficLightId = 7;
        controller.planList.append(&plan);
        gNet.mhTrafficLight.insert(7, &controller);
        auto forget = qScopeGuard([] { gNet.mhTrafficLight.remove(7); });
        CrossWalkSignalLamp lamp;
        lamp.phase = &phase;
        lamp.crossWalkTrafficLightId = 8;
        lamp.name = QStringLiteral("人行灯");
        lamp.crossWalkId = crossWalkId;
        lamp.pos = crossWalk->localLine().pointAt(0.25);
        lamp.direction = QVector2D(1, 0);
        lamp.trafficLightId = 7;
        lamp.phases = {&phase};
        QVERIFY(DBTools::insertCrossWalkTrafficLight(gDB, kNet, &lamp, true));
        for (long id : ids(&DBTools::selectCrossWalkTrafficLightIds))
            window.createGCrossWalkTrafficLight(gDB, kNet, id);

        QCOMPARE(crossWalk->getTrafficLightItems().size(), lamps);
        QCOMPARE(gpScene->mlCrossWalkTrafficLight.size(), lamps);
        if (lamps) {
            TGraphicsTrafficLightItem* light = crossWalk->getTrafficLightItems().first();
            QCOMPARE(light->id(), 8L);
            QCOMPARE(light->name(), lamp.name);
            QVERIFY(nearPoint(light->pos(), lamp.pos, 1e-6));
        }
    }

    // Points stand in their areas at their stored places with their ids and
    // names; a middle point on a gate belongs to that gate; points of missing
    // areas are not made; removing a point tells the model.
    void pathPoints()
    {
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        ModelContext model;
        OpenFileWatcherWindow window(nullptr);
        storeAndCreatePointAreas(window);
        storePathPoints();
        const QHash<long, TGraphicsPedestrianPathPoint*> middle = createPathPoints(window);

        TGraphicsRectItem* rect = gpScene->mlRectArea.first();
        TGraphicsPedestrianGateGroup* group = gpScene->mlPedestrianGateGroup.first();
        QCOMPARE(gpScene->mlPathStartPoint.size(), 1);
        TGraphicsPedestrianPathStartPoint* start = gpScene->mlPathStartPoint.first();
        QCOMPARE(start->getId(), 20L);
        QCOMPARE(start->getName(), QStringLiteral("入口"));
        QCOMPARE(start->parentItem(), static_cast<QGraphicsItem*>(rect));
        QCOMPARE(start->pos(), startPointPos());
        QCOMPARE(start->context(), static_cast<IPedestrianNetContext*>(&model));

        QCOMPARE(gpScene->mlPedestrianDecisionPoint.size(), 1);
        TGraphicsPedestrianDecisionPoint* decision = gpScene->mlPedestrianDecisionPoint.first();
        QCOMPARE(decision->getId(), 21L);
        QCOMPARE(decision->getName(), QStringLiteral("分流"));
        QCOMPARE(decision->parentItem(), static_cast<QGraphicsItem*>(rect));
        QCOMPARE(decision->pos(), QPointF(3, 4));

        QCOMPARE(gpScene->mlPathEndPoint.size(), 1);
        TGraphicsPedestrianPathEndPoint* end = gpScene->mlPathEndPoint.first();
        QCOMPARE(end->getId(), 22L);
        QCOMPARE(end->parentItem(), static_cast<QGraphicsItem*>(rect));
        QCOMPARE(end->pos(), QPointF(5, 6));

        const QList<long> middleIds = middle.keys();
        QCOMPARE(QSet<long>(middleIds.begin(), middleIds.end()), (QSet<long>{23, 24}));
        QCOMPARE(middle.value(23)->parentItem(), static_cast<QGraphicsItem*>(rect));
        QCOMPARE(middle.value(23)->pos(), QPointF(7, 8));
        TGraphicsPedestrianGate* gate = group->getPedestrianGates().at(1);
        QCOMPARE(middle.value(24)->parentItem(), static_cast<QGraphicsItem*>(group));
        QVERIFY(nearPoint(middle.value(24)->pos(), gate->pos(), 1e-9));
        QCOMPARE(gate->getPedestrianPathPoints(), QList<TGraphicsPedestrianPathPoint*>{middle.value(24)});
        QCOMPARE(middle.value(24)->getId(), 24L);

        // The model hears of every removal, once per point.
        gpScene->mlPathStartPoint.clear();
        gpScene->mlPathEndPoint.clear();
        delete start;
        delete end;
        group->removePedestrianPathPoint(middle.value(24));
        delete middle.value(24);
        QCOMPARE(model.removedPoints, (QList<const void*>{start, end, middle.value(24)}));
    }

    void paths_data()
    {
        QTest::addColumn<int>("startId");
        QTest::addColumn<int>("endId");
        QTest::addColumn<QList<int>>("storedMiddle");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QList<int>>("middle");
        QTest::newRow("from a start point") << 20 << 22 << QList<int>{23, 24} << true << QList<int>{23, 24};
        QTest::newRow("from a decision point") << 21 << 22 << QList<int>{24} << true << QList<int>{24};
        QTest::newRow("middle points missing from the hash are skipped")
            << 20 << 22 << QList<int>{25, 23, 95, 24} << true << QList<int>{23, 24};
        QTest::newRow("end point missing") << 20 << 97 << QList<int>{23} << false << QList<int>{};
        QTest::newRow("start point missing") << 26 << 22 << QList<int>{23} << false << QList<int>{};
        QTest::newRow("an end point is no start") << 22 << 22 << QList<int>{} << false << QList<int>{};
    }

    // The model receives each path that has both ends, through the middle
    // points that were made, in stored order.
    void paths()
    {
        QFETCH(int, startId);
        QFETCH(int, endId);
        QFETCH(QList<int>, storedMiddle);
        QFETCH(bool, made);
        QFETCH(QList<int>, middle);
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        ModelContext model;
        OpenFileWatcherWindow window(nullptr);
        storeAndCreatePointAreas(window);
        storePathPoints();
        const QHash<long, TGraphicsPedestrianPathPoint*> points = createPathPoints(window);
        QVERIFY(DBTools::insertPedestrianPath(gDB, kNet, PedestrianPathData(30, startId, endId, storedMiddle), true));

        window.createPedestrianPath(gDB, kNet, 30, points);
        window.createPedestrianPath(gDB, kNet, 31, points);

        QCOMPARE(model.paths.size(), made ? 1 : 0);
        if (made) {
            const PedestrianPathData* path = model.paths.first();
            QCOMPARE(path->pedestrianPathId, 30);
            QCOMPARE(path->pedestrianPathStartPointId, startId);
            QCOMPARE(path->pedestrianPathEndPointId, endId);
            QCOMPARE(path->pedestrianPathMiddlePointIds, middle);
        }
    }

    // Configurations and detectors go to the model, which keeps them by
    // their points' ids.
    void modelData()
    {
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        ModelContext model;
        OpenFileWatcherWindow window(nullptr);
        PedestrianPathStartPointConfigInfo startConfig;
        startConfig.pedestrianPathStartPointId = 20;
        startConfig.genPedestrianInfos.append(GenPedestrianInfo(60000, 10));
        QVERIFY(DBTools::insertPedestrianPathStartPointConfigInfo(gDB, kNet, startConfig, true));
        PedestrianDecisionPointConfigInfo decisionConfig;
        decisionConfig.pedestrianDecisionPointId = 21;
        QMap<int, int> ratios{{3, 40}, {4, 60}};
        decisionConfig.pathDistributions.insert(30, {PedestrianTrafficDistributionInfo(0, ratios)});
        QVERIFY(DBTools::insertPedestrianDecisionPointConfigInfo(gDB, kNet, decisionConfig, true));
        PedestrianTravelDetector detector;
        detector.pedestrianTravelDetectorId = 40;
        detector.name = QStringLiteral("行程检测");
        detector.startRegionId = 10;
        detector.endRegionId = 11;
        detector.startPos = QPointF(1.5, 2.5);
        detector.endPos = QPointF(-3, 4);
        QVERIFY(DBTools::insertPedestrianTravelDetector(gDB, kNet, &detector, true));

        for (long id : ids(&DBTools::selectPedestrianPathStartPointConfigInfoIds))
            window.createPedestrianPathStartPointConfigInfo(gDB, kNet, id);
        for (long id : ids(&DBTools::selectPedestrianDecisionPointConfigInfoIds))
            window.createPedestrianDecisionPointConfigInfo(gDB, kNet, id);
        for (long id : ids(&DBTools::selectPedestrianTravelDetectorIds))
            window.createPedestrianTravelDetector(gDB, kNet, id);

        QCOMPARE(model.startConfigIds, QList<long>{20});
        QCOMPARE(model.startConfigs.first()->genPedestrianInfos.size(), 1);
        QCOMPARE(model.decisionConfigIds, QList<long>{21});
        QCOMPARE(model.decisionConfigs.first()->pathDistributions.keys(), QList<int>{30});
        QCOMPARE(model.detectors.size(), 1);
        QCOMPARE(model.detectors.first()->pedestrianTravelDetectorId, 40);
        QCOMPARE(model.detectors.first()->name, detector.name);
        QCOMPARE(model.detectors.first()->endPos, detector.endPos);
    }

    // Without the pedestrian model the areas still come, but no point, path,
    // configuration or detector is made (their records are released).
    void withoutModel()
    {
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        QVERIFY(!PedestrianNetContextProvider::getContext());
        OpenFileWatcherWindow window(nullptr);
        storeAndCreatePointAreas(window);
        storePathPoints();
        QVERIFY(DBTools::insertPedestrianPath(gDB, kNet, PedestrianPathData(30, 20, 22, {23}), true));
        PedestrianPathStartPointConfigInfo startConfig;
        startConfig.pedestrianPathStartPointId = 20;
        QVERIFY(DBTools::insertPedestrianPathStartPointConfigInfo(gDB, kNet, startConfig, true));
        PedestrianDecisionPointConfigInfo decisionConfig;
        decisionConfig.pedestrianDecisionPointId = 21;
        QVERIFY(DBTools::insertPedestrianDecisionPointConfigInfo(gDB, kNet, decisionConfig, true));
        PedestrianTravelDetector detector;
        detector.pedestrianTravelDetectorId = 40;
        QVERIFY(DBTools::insertPedestrianTravelDetector(gDB, kNet, &detector, true));

        const QHash<long, TGraphicsPedestrianPathPoint*> middle = createPathPoints(window);
        window.createPedestrianPath(gDB, kNet, 30, middle);
        for (long id : ids(&DBTools::selectPedestrianPathStartPointConfigInfoIds))
            window.createPedestrianPathStartPointConfigInfo(gDB, kNet, id);
        for (long id : ids(&DBTools::selectPedestrianDecisionPointConfigInfoIds))
            window.createPedestrianDecisionPointConfigInfo(gDB, kNet, id);
        for (long id : ids(&DBTools::selectPedestrianTravelDetectorIds))
            window.createPedestrianTravelDetector(gDB, kNet, id);

        QVERIFY(middle.isEmpty());
        QVERIFY(gpScene->mlPathStartPoint.isEmpty());
        QVERIFY(gpScene->mlPedestrianDecisionPoint.isEmpty());
        QVERIFY(gpScene->mlPathEndPoint.isEmpty());
        for (QGraphicsItem* child : gpScene->mlRectArea.first()->childItems())
            QVERIFY(!dynamic_cast<TGraphicsPedestrianPathPoint*>(child));
        for (TGraphicsPedestrianGate* gate : gpScene->mlPedestrianGateGroup.first()->getPedestrianGates())
            QVERIFY(gate->getPedestrianPathPoints().isEmpty());
    }

    // A stored type or composition replaces the entry of its code; a missing
    // one leaves the table as it was.
    void dictionaries()
    {
        NetFile file;
        QVERIFY(file.open());
        OpenFileWatcherWindow window(nullptr);
        const QHash<long, PedestrianType> oldTypes = ghPedestrianType;
        const QHash<long, PedestrianComposition> oldCompositions = ghPedestrianComposition;
        ghPedestrianType.clear();
        ghPedestrianComposition.clear();
        ghPedestrianType.insert(12, PedestrianType(12, 1, QStringLiteral("旧"), 0.2, 0.0, 1.0, 0.0, 60.0, 0.0));
        PedestrianComposition oldComposition;
        oldComposition.compositionCode = 71;
        oldComposition.compositionName = QStringLiteral("旧组成");
        ghPedestrianComposition.insert(71, oldComposition);

        QVERIFY(DBTools::insertPedestrianType(
            gDB, kNet, PedestrianType(12, 3, QStringLiteral("背包游客"), 0.3, 0.04, 1.4, 0.25, 72.5, 9.5), true));
        PedestrianComposition composition;
        composition.compositionCode = 71;
        composition.compositionName = QStringLiteral("游客组成");
        PedestrianCompositionDetail share;
        share.pedestrianTypeCode = 12;
        share.ratio = 100.0;
        composition.details = {share};
        QVERIFY(DBTools::insertPedestrianComposition(gDB, kNet, composition, true));

        window.createPedestrianType(gDB, kNet, 12);
        window.createPedestrianType(gDB, kNet, 999);
        window.createPedestrianComposition(gDB, kNet, 71);
        window.createPedestrianComposition(gDB, kNet, 999);

        QCOMPARE(ghPedestrianType.size(), 1);
        QCOMPARE(ghPedestrianType.value(12).pedestrianTypeName, QStringLiteral("背包游客"));
        QCOMPARE(ghPedestrianType.value(12).templateCode, 3);
        QCOMPARE(ghPedestrianType.value(12).weight, 72.5);
        QCOMPARE(ghPedestrianComposition.size(), 1);
        QCOMPARE(ghPedestrianComposition.value(71).compositionName, QStringLiteral("游客组成"));
        QCOMPARE(ghPedestrianComposition.value(71).details.size(), 1);
        QCOMPARE(ghPedestrianComposition.value(71).details.first().pedestrianTypeCode, 12);
        ghPedestrianType = oldTypes;
        ghPedestrianComposition = oldCompositions;
    }

    // Stored layers enter the manager in the order read, with their fields;
    // a second record of an id replaces the first.
    void layers()
    {
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        stage.layers->clearLayerInfo();
        OpenFileWatcherWindow window(nullptr);
        const QList<LayerDbInfo> stored = [] {
            LayerDbInfo ground;
            ground.id = 3;
            ground.name = QStringLiteral("地面");
            LayerDbInfo upper;
            upper.id = 7;
            upper.name = QStringLiteral("二层");
            upper.height = 4.5;
            upper.visible = false;
            upper.locked = true;
            return QList<LayerDbInfo>{ground, upper};
        }();
        QSqlQuery query(gDB);
        QVERIFY(query.exec(QStringLiteral("delete from LayerInfo")));
        for (const LayerDbInfo& layer : stored)
            QVERIFY(DBTools::insertLayerInfo(gDB, kNet, layer, true));

        for (long id : ids(&DBTools::selectLayerConfigInfoIds))
            window.createLayerInfo(gDB, kNet, id);
        window.createLayerInfo(gDB, kNet, 99);
        QCOMPARE(stage.layers->getLayersInfo().size(), 2);
        for (int i = 0; i < stored.size(); ++i) {
            const LayerInfo layer = stage.layers->getLayersInfo().at(i);
            QCOMPARE(layer.id, stored.at(i).id);
            QCOMPARE(layer.name, stored.at(i).name);
            QCOMPARE(layer.height, stored.at(i).height);
            QCOMPARE(layer.visible, stored.at(i).visible);
            QCOMPARE(layer.locked, stored.at(i).locked);
            QCOMPARE(stage.layers->getZValueByLayerId(layer.id), double(i));
        }

        QVERIFY(query.exec(QStringLiteral("update LayerInfo set name = '二层（改）' where id = 7")));
        window.createLayerInfo(gDB, kNet, 7);
        QCOMPARE(stage.layers->getLayersInfo().size(), 2);
        QCOMPARE(stage.layers->getLayersInfo().at(1).name, QStringLiteral("二层（改）"));
    }

    void defaultLayer_data()
    {
        QTest::addColumn<bool>("generatorWorks");
        QTest::newRow("id drawn") << true;
        QTest::newRow("no id can be drawn") << false;
    }

    // Without stored layers the network gets one, named text 378 and its new id.
    void defaultLayer()
    {
        QFETCH(bool, generatorWorks);
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        stage.layers->clearLayerInfo();
        OpenFileWatcherWindow window(nullptr);
        QSqlQuery query(gDB);
        QVERIFY(query.exec(QStringLiteral("delete from IDGenerater where TableName = 'LayerId'")));
        if (generatorWorks)
            QVERIFY(query.exec(QStringLiteral("insert into IDGenerater(TableName, ID) values('LayerId', 40)")));
        else
            QVERIFY(query.exec(QStringLiteral("drop table IDGenerater")));

        QCOMPARE(window.createDefaultLayerInfo(), generatorWorks);

        const QList<LayerInfo> layers = stage.layers->getLayersInfo();
        QCOMPARE(layers.size(), generatorWorks ? 1 : 0);
        if (generatorWorks) {
            QCOMPARE(layers.first().id, 41L);
            QCOMPARE(layers.first().name, QStringLiteral("基础41"));
            QCOMPARE(layers.first().name, uiTextTable()[378] + QStringLiteral("41"));
            QVERIFY(layers.first().visible);
            QVERIFY(!layers.first().locked);
        }
        DBTools::mlCallDbResult.clear();
    }

    void backgroundMap_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("showMap");
        QTest::addColumn<bool>("showGrid");
        QTest::newRow("picture shown with the grid") << true << true << true;
        QTest::newRow("picture hidden, grid hidden") << true << false << false;
        QTest::newRow("no picture bytes") << false << true << false;
    }

    // The configuration is read into gNet; the picture, its scale and both
    // switches reach the scene's own items, which stay in the Qt scene.
    void backgroundMap()
    {
        QFETCH(bool, withPicture);
        QFETCH(bool, showMap);
        QFETCH(bool, showGrid);
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        OpenFileWatcherWindow window(nullptr);
        Configuration saved;
        saved.copy(*gNet.config());
        Configuration* config = gNet.config();
        config->sceneWidth = 3000.0;
        config->sceneHeight = 2000.0;
        config->scale = 1.0;
        config->scaleFactor = 2.5;
        config->showBackgroundMap = showMap;
        config->showGrid = showGrid;
        config->backgroundMap.clear();
        if (withPicture) {
            QImage image(4, 3, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QBuffer buffer(&config->backgroundMap);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&buffer, "PNG"));
        }
        QVERIFY(DBTools::saveConfiguration(gDB, kNet, true));
        config->init();
        config->scaleFactor = 1.0;
        config->showBackgroundMap = !showMap;
        config->showGrid = !showGrid;
        {
            QWriteLocker locker(&stage.scene->backgroundMap()->imageLock());
            QPixmap stale(7, 7);
            stale.fill(Qt::blue);
            stage.scene->backgroundMap()->setPixmap(stale);
        }

        window.loadBackgroundMap(gDB, kNet);

        GBackgroundMap* map = stage.scene->backgroundMap();
        QCOMPARE(map->scene(), stage.qscene());
        QCOMPARE(stage.scene->gridGroup()->scene(), stage.qscene());
        QCOMPARE(map->pixmap().isNull(), !withPicture);
        if (withPicture)
            QCOMPARE(map->pixmap().size(), QSize(4, 3));
        QCOMPARE(map->scaleFactor(), 2.5);
        QCOMPARE(map->isVisible(), showMap);
        QCOMPARE(stage.scene->gridGroup()->isVisible(), showGrid);
        QCOMPARE(gNet.config()->sceneWidth, 3000.0);
        const QRectF rect = stage.scene->sceneRect();
        QVERIFY2(rect.width() >= 3000.0 && rect.height() >= 2000.0 && rect.contains(QPointF(0, 0)),
                 qPrintable(QStringLiteral("%1 x %2").arg(rect.width()).arg(rect.height())));
        gNet.config()->copy(saved);
    }

    void missingRecords_data()
    {
        QTest::addColumn<bool>("dropTables");
        QTest::newRow("no pedestrian records") << false;
        QTest::newRow("no pedestrian tables") << true;
    }

    // A network without pedestrian records (or an old file without their
    // tables) creates nothing and changes no table.
    void missingRecords()
    {
        QFETCH(bool, dropTables);
        NetFile file;
        QVERIFY(file.open());
        Stage stage;
        stage.layers->clearLayerInfo();
        ModelContext model;
        OpenFileWatcherWindow window(nullptr);
        if (dropTables) {
            QSqlQuery query(gDB);
            QVERIFY(query.exec(QStringLiteral("select name from sqlite_master where type = 'table' and (name like "
                                              "'Pedestrian%' or name in ('CrossWalkTrafficLight', 'LayerInfo'))")));
            QStringList tables;
            while (query.next())
                tables.append(query.value(0).toString());
            QVERIFY(tables.size() > 10);
            for (const QString& table : tables)
                QVERIFY(query.exec(QStringLiteral("drop table ") + table));
        }
        const QHash<long, PedestrianType> types = ghPedestrianType;
        const QHash<long, PedestrianComposition> compositions = ghPedestrianComposition;

        for (const AreaKind& kind : areaKinds())
            (window.*kind.create)(gDB, kNet, kNoRecord);
        window.createGCrossWalkTrafficLight(gDB, kNet, kNoRecord);
        window.createPedestrianPathStartPoint(gDB, kNet, kNoRecord);
        window.createPedestrianDecisionPoint(gDB, kNet, kNoRecord);
        window.createPedestrianPathEndPoint(gDB, kNet, kNoRecord);
        QVERIFY(!window.createPedestrianPathMiddlePoint(gDB, kNet, kNoRecord));
        window.createPedestrianPath(gDB, kNet, kNoRecord, {});
        window.createPedestrianType(gDB, kNet, kNoRecord);
        window.createPedestrianComposition(gDB, kNet, kNoRecord);
        window.createPedestrianPathStartPointConfigInfo(gDB, kNet, kNoRecord);
        window.createPedestrianDecisionPointConfigInfo(gDB, kNet, kNoRecord);
        window.createPedestrianTravelDetector(gDB, kNet, kNoRecord);
        window.createLayerInfo(gDB, kNet, kNoRecord);

        QVERIFY(gpScene->getAllPedestrianRegions().isEmpty());
        QVERIFY(stage.networkItems().isEmpty());
        QVERIFY(gpScene->mlPathStartPoint.isEmpty());
        QVERIFY(gpScene->mlPedestrianDecisionPoint.isEmpty());
        QVERIFY(gpScene->mlPathEndPoint.isEmpty());
        QVERIFY(model.paths.isEmpty());
        QVERIFY(model.startConfigs.isEmpty());
        QVERIFY(model.decisionConfigs.isEmpty());
        QVERIFY(model.detectors.isEmpty());
        QVERIFY(stage.layers->getLayersInfo().isEmpty());
        QCOMPARE(ghPedestrianType.size(), types.size());
        QCOMPARE(ghPedestrianComposition.size(), compositions.size());
    }

    // The head scramble is a toggle with the key of the schema in use; a
    // schema without a key changes nothing and says so.
    void encryptFile()
    {
        NetFile file;
        QVERIFY(file.open());
        OpenFileWatcherWindow window(nullptr);
        const QString copy = file.dir() + QStringLiteral("/copy.velk");
        QVERIFY(QFile::copy(file.path(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        auto contents = [&copy] {
            QFile f(copy);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray plain = contents();
        QVERIFY(plain.startsWith("SQLite format 3"));
        const int oldVersion = DBTools::dbVer();

        DBTools::setDbVersion(2);
        QVERIFY(window.encryptFile(copy));
        const QByteArray scrambled = contents();
        QCOMPARE(scrambled.size(), plain.size());
        QVERIFY(!scrambled.startsWith("SQLite format 3"));
        QVERIFY(window.encryptFile(copy));
        QCOMPARE(contents(), plain);

        DBTools::setDbVersion(3);
        QVERIFY(!window.encryptFile(copy));
        QCOMPARE(contents(), plain);
        DBTools::setDbVersion(2);
        QVERIFY(!window.encryptFile(file.dir() + QStringLiteral("/missing.velk")));
        DBTools::setDbVersion(oldVersion);
        DBTools::mlCallDbResult.clear();
    }
};

QUOREL_TEST_MAIN(TestPedestrianLoading)

#include "tst_PedestrianLoading.moc"
