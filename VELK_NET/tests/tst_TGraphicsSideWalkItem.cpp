// The side walk: straight control points, the stroked band, vertex removal
// and insertion by dropping handles, records, undo and scale changes.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"

using namespace PedestrianFixture;

namespace {

QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

TGraphicsSideWalkItem* sideWalk(Stage& stage, const QPolygonF& vertices)
{
    auto* walk = new TGraphicsSideWalkItem(vertices);
    stage.scene->mlSideWalk.append(walk);
    stage.scene->addItemToScene(walk);
    stage.layers->regionItemAdded(walk, false);
    walk->setSelected(true);
    return walk;
}

QPolygonF inScene(TGraphicsSideWalkItem* walk, const QPolygonF& local)
{
    return walk->mapToScene(local);
}

} // namespace

class TestTGraphicsSideWalkItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void newSideWalkIsStraightBetweenVertices()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsSideWalkItem* walk = sideWalk(stage, poly({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}));
        QCOMPARE(walk->getWidth(), 5.0);
        QVERIFY(samePoints(inScene(walk, walk->firstControlPoints()), poly({QPointF(25, 0), QPointF(100, 25)})));
        QVERIFY(samePoints(inScene(walk, walk->secondControlPoints()), poly({QPointF(75, 0), QPointF(100, 75)})));
        // A band 5 m wide, square at both ends, round at the outer corner.
        auto inside = [walk](QPointF p) { return walk->contains(walk->mapFromScene(p)); };
        QVERIFY(inside(QPointF(50, 2.4)));
        QVERIFY(!inside(QPointF(50, 2.6)));
        QVERIFY(inside(QPointF(97.6, 50)));
        QVERIFY(!inside(QPointF(-0.1, 0)));           // flat at the first vertex
        QVERIFY(!inside(QPointF(100, 100.1)));        // and at the last
        QVERIFY(inside(QPointF(101.7, -1.7)));        // round join outside the corner
        QVERIFY(!inside(QPointF(102.4, -2.4)));
        QCOMPARE(walk->getVetexs().size(), 3);
        QCOMPARE(walk->getCandidateVetexs().size(), 2);
        QCOMPARE(walk->getControl1Vetexs().size(), 2);
        QCOMPARE(walk->getControl2Vetexs().size(), 2);
    }

    void droppingAVertexNearANeighbourRemovesIt_data()
    {
        QTest::addColumn<QPolygonF>("vertices");
        QTest::addColumn<QPointF>("grab");
        QTest::addColumn<QPointF>("drop");
        QTest::addColumn<QPolygonF>("after");
        QTest::newRow("middle vertex 1.5 m from the first") << poly({QPointF(0, 0), QPointF(20, 10), QPointF(40, 0)})
                                                           << QPointF(20, 10) << QPointF(1.5, 0)
                                                           << poly({QPointF(0, 0), QPointF(40, 0)});
        QTest::newRow("last vertex near the one before") << poly({QPointF(0, 0), QPointF(20, 0), QPointF(40, 0)})
                                                         << QPointF(40, 0) << QPointF(21, 1)
                                                         << poly({QPointF(0, 0), QPointF(20, 0)});
        QTest::newRow("two vertices both stay") << poly({QPointF(0, 0), QPointF(20, 0)}) << QPointF(20, 0)
                                                << QPointF(1.5, 0) << poly({QPointF(0, 0), QPointF(1.5, 0)});
        QTest::newRow("far from both: moved") << poly({QPointF(0, 0), QPointF(20, 10), QPointF(40, 0)})
                                              << QPointF(20, 10) << QPointF(20, 30)
                                              << poly({QPointF(0, 0), QPointF(20, 30), QPointF(40, 0)});
    }
    void droppingAVertexNearANeighbourRemovesIt()
    {
        QFETCH(QPolygonF, vertices);
        QFETCH(QPointF, grab);
        QFETCH(QPointF, drop);
        QFETCH(QPolygonF, after);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsSideWalkItem* walk = sideWalk(stage, vertices);
        dropAndSettle(stage.qscene(), grab, drop);
        QVERIFY(samePoints(inScene(walk, walk->vertices()), after));
        const int segments = after.size() - 1;
        QCOMPARE(walk->firstControlPoints().size(), segments);
        QCOMPARE(walk->getVetexs().size(), after.size());
        QCOMPARE(walk->getCandidateVetexs().size(), segments);
        QCOMPARE(walk->getControl1Vetexs().size(), segments);
        QCOMPARE(walk->getControl2Vetexs().size(), segments);
        for (int i = 0; i < walk->getVetexs().size(); ++i)
            QVERIFY(nearPoint(walk->getVetexs().at(i)->position(true), after.at(i), 1e-9));
        QCOMPARE(stage.undoCount(), 1);   // the drop itself
        if (vertices.size() == 3 && after.size() == 2) {
            // The remaining segment is straight again.
            QVERIFY(nearPoint(walk->firstControlPoints().first(),
                              walk->vertices().at(0) + 0.25 * (walk->vertices().at(1) - walk->vertices().at(0)), 1e-9));
        }
    }

    void droppingACandidateInsertsAVertex()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsSideWalkItem* walk = sideWalk(stage, poly({QPointF(0, 0), QPointF(40, 0)}));
        dropAndSettle(stage.qscene(), QPointF(20, 0), QPointF(20, 12));
        QVERIFY(samePoints(inScene(walk, walk->vertices()), poly({QPointF(0, 0), QPointF(20, 12), QPointF(40, 0)})));
        QVERIFY(samePoints(inScene(walk, walk->firstControlPoints()), poly({QPointF(5, 3), QPointF(25, 9)})));
        QVERIFY(samePoints(inScene(walk, walk->secondControlPoints()), poly({QPointF(15, 9), QPointF(35, 3)})));
        QCOMPARE(walk->getVetexs().size(), 3);
        QCOMPARE(walk->getCandidateVetexs().size(), 2);
        QCOMPARE(walk->getControl1Vetexs().size(), 2);
        QCOMPARE(walk->getControl2Vetexs().size(), 2);
        QCOMPARE(stage.undoCount(), 1);
        const auto* before = static_cast<PedestrianSideWalk*>(stage.lastOper()->mlModifiedItem.first()->mpBackup);
        QCOMPARE(before->mainControlPoints.size(), 2);
    }

    void movingAVertexBendsOnlyThroughItsEnd()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsSideWalkItem* walk = sideWalk(stage, poly({QPointF(0, 0), QPointF(40, 0), QPointF(80, 0)}));
        const QPolygonF controls = inScene(walk, walk->firstControlPoints());
        dropAndSettle(stage.qscene(), QPointF(40, 0), QPointF(40, 20));
        QVERIFY(samePoints(inScene(walk, walk->firstControlPoints()), controls));
        // A control handle bends its segment.
        const QPointF control = walk->mapToScene(walk->firstControlPoints().first());
        dropAndSettle(stage.qscene(), control, control + QPointF(0, -15));
        QVERIFY(nearPoint(walk->mapToScene(walk->firstControlPoints().first()), control + QPointF(0, -15), 1e-9));
        QCOMPARE(stage.undoCount(), 2);
    }

    void indicesOutOfRangeChangeNothing()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsSideWalkItem* walk = sideWalk(stage, poly({QPointF(0, 0), QPointF(40, 0)}));
        const QPolygonF before = walk->vertices();
        walk->removeVetex(5);
        walk->insertVetex(QPointF(3, 3), 1);
        walk->onHelperPointPositionChanged(QPointF(9, 9), Control1Dot, 4);
        QCOMPARE(walk->vertices(), before);
        QCOMPARE(walk->getPos(CandidateDot, 3), QPointF(0, 0));
        QCOMPARE(walk->getPos(InnerRadiusDot, 0), QPointF(0, 0));
        walk->removeVetex(0);
        QCOMPARE(walk->vertices().size(), 1);
        walk->removeVetex(0);   // a single vertex stays
        QCOMPARE(walk->vertices().size(), 1);
    }

    void recordsAndScale()
    {
        IdFile ids;
        Root root;
        Stage stage;
        PedestrianSideWalk record;
        record.id = 12;
        record.layerId = 1;
        record.pos = QPointF(50, 50);
        record.name = QStringLiteral("人行道");
        record.color = QStringLiteral("#506070");
        record.mainControlPoints = poly({QPointF(-10, 0), QPointF(10, 0)});
        record.leftControlPoints = poly({QPointF(-5, -4)});
        record.rightControlPoints = poly({QPointF(5, 4)});
        record.width = 3.0;
        auto* walk = new TGraphicsSideWalkItem(&record, nullptr, false);
        stage.scene->mlSideWalk.append(walk);
        const PedestrianSideWalk out = walk->getDbData();
        QCOMPARE(out.id, 12);
        QCOMPARE(out.mainControlPoints, record.mainControlPoints);
        QCOMPARE(out.leftControlPoints, record.leftControlPoints);
        QCOMPARE(out.rightControlPoints, record.rightControlPoints);
        QCOMPARE(out.width, 3.0);
        QCOMPARE(out.name, record.name);
        walk->backupDBData();
        QVERIFY(!walk->recordOperation());
        walk->setWidth(3.5);
        QVERIFY(walk->recordOperation());
        const QRectF band = walk->boundingRect();
        setScale(0.5);
        walk->onSceneScaleChanged(0.5);
        QCOMPARE(walk->getWidth(), 1.75);
        QVERIFY(nearPoint(walk->boundingRect().topLeft(), band.topLeft(), 1e-6));
        QVERIFY(nearPoint(walk->boundingRect().bottomRight(), band.bottomRight(), 1e-6));
    }
};

QUOREL_TEST_MAIN(TestTGraphicsSideWalkItem)
#include "tst_TGraphicsSideWalkItem.moc"
