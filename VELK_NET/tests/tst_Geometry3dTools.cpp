// 3D geometry (Geometry3dTools) and the foot points on vertex items behind
// Proof and the vertex searches of GeometryTools. The vertex searches are
// exercised on plain scene items, which offer the same position calls.

#include "tst_geometry_common.h"

#include "VELK_NET/geometry/Geometry3dTools.h"
#include "VELK_NET/geometry/VertexGeometry.h"

#include <QtWidgets/QGraphicsEllipseItem>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <cmath>
#include <memory>

namespace {

using Points3d = QList<QVector3D>;
constexpr double kPi = GeometryTools::kPi;

// Vertex stand-ins: children of one parent item in a scene.
class VertexFixture
{
public:
    explicit VertexFixture(QPointF parentPos = QPointF(0, 0))
    {
        mpParent = new QGraphicsRectItem(0, 0, 1, 1);
        mpParent->setPos(parentPos);
        mScene.addItem(mpParent);
    }

    QGraphicsItem* add(QPointF pos)
    {
        auto* vertex = new QGraphicsEllipseItem(-0.5, -0.5, 1, 1, mpParent);
        vertex->setPos(pos);
        mVertices.append(vertex);
        return vertex;
    }

    const QList<QGraphicsItem*>& vertices() const { return mVertices; }

private:
    QGraphicsScene mScene;
    QGraphicsRectItem* mpParent = nullptr;
    QList<QGraphicsItem*> mVertices;
};

} // namespace

class TestGeometry3dTools : public QObject
{
    Q_OBJECT

private:
    Geometry3dTools tools;

private slots:
    void orientation_data()
    {
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<QVector3D>("euler");

        // from (0, 0, 0)
        QTest::newRow("straight up") << QVector3D(0, 0, 5) << QVector3D(0, -kPi / 2, 0);
        QTest::newRow("straight down") << QVector3D(0, 0, -5) << QVector3D(0, kPi / 2, 0);
        QTest::newRow("same point") << QVector3D(0, 0, 0) << QVector3D(0, kPi / 2, 0);
        QTest::newRow("within 0.02 of vertical") << QVector3D(0.01f, 0.01f, 1) << QVector3D(0, -kPi / 2, 0);
        QTest::newRow("towards +x") << QVector3D(10, 0, 0) << QVector3D(0, 0, 0);
        QTest::newRow("towards -x") << QVector3D(-10, 0, 0) << QVector3D(0, 0, -kPi);
        QTest::newRow("towards +y") << QVector3D(0, 10, 0) << QVector3D(0, 0, kPi / 2);
        QTest::newRow("towards -y") << QVector3D(0, -10, 0) << QVector3D(0, 0, -kPi / 2);
        QTest::newRow("towards +x +y") << QVector3D(10, 10, 0) << QVector3D(0, 0, kPi / 4);
        // atan(10 / -10) - pi
        QTest::newRow("towards -x +y") << QVector3D(-10, 10, 0) << QVector3D(0, 0, -5 * kPi / 4);
        // pitch atan(-5 / 5), yaw atan(4 / 3)
        QTest::newRow("rising diagonal") << QVector3D(3, 4, 5) << QVector3D(0, -kPi / 4, std::atan(4.0 / 3.0));
    }

    void orientation()
    {
        QFETCH(QVector3D, to);
        QFETCH(QVector3D, euler);
        QVector3D from(0, 0, 0);
        COMPARE_POINT(tools.calcEuler(from, to), euler, 1e-6);
    }

    void rotationAboutZ_data()
    {
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<double>("rotation");

        QTest::newRow("towards -y") << QVector3D(0, -1, 0) << 2 * kPi;
        QTest::newRow("towards +x") << QVector3D(1, 0, 0) << 3 * kPi / 2;
        QTest::newRow("towards +y") << QVector3D(0, 1, 0) << kPi;
        QTest::newRow("towards -x") << QVector3D(-1, 0, 0) << kPi / 2;
        QTest::newRow("height does not count") << QVector3D(1, 0, 7) << 3 * kPi / 2;
        // no bearing: counted as bearing 0
        QTest::newRow("same plane point") << QVector3D(0, 0, 3) << 2 * kPi;
    }

    void rotationAboutZ()
    {
        QFETCH(QVector3D, to);
        QFETCH(double, rotation);
        QVector3D from(0, 0, 0);
        COMPARE_POINT(tools.calcRotationZ(from, to), QVector3D(0, 0, rotation), 1e-6);
    }

    void heightBetween_data()
    {
        QTest::addColumn<QVector3D>("A");
        QTest::addColumn<QVector3D>("B");
        QTest::addColumn<QVector3D>("M");
        QTest::addColumn<double>("z");

        QTest::newRow("on the line") << QVector3D(0, 0, 0) << QVector3D(10, 0, 10) << QVector3D(4, 0, 99) << 4.0;
        // |M - A| = 5 in the plane
        QTest::newRow("off the line") << QVector3D(0, 0, 0) << QVector3D(10, 0, 10) << QVector3D(4, 3, 99) << 5.0;
        QTest::newRow("falling") << QVector3D(0, 0, 10) << QVector3D(0, 10, 0) << QVector3D(0, 2, 0) << 8.0;
        // no plane length to divide by: A's height
        QTest::newRow("A and B one plane point") << QVector3D(1, 1, 2) << QVector3D(1, 1, 8) << QVector3D(4, 5, 99) << 2.0;
    }

    void heightBetween()
    {
        QFETCH(QVector3D, A);
        QFETCH(QVector3D, B);
        QFETCH(QVector3D, M);
        QFETCH(double, z);
        const QVector3D before = M;
        tools.calcZValueOfMiddleV3(A, B, M);
        QUOREL_COMPARE_NEAR(M.z(), z, 1e-5);
        QCOMPARE(M.x(), before.x());
        QCOMPARE(M.y(), before.y());
    }

    void nearestPoint3d_data()
    {
        QTest::addColumn<Points3d>("line");
        QTest::addColumn<QVector3D>("P");
        QTest::addColumn<QVector3D>("foot");
        QTest::addColumn<int>("index");

        const Points3d ramp{QVector3D(0, 0, 0), QVector3D(10, 0, 10), QVector3D(10, 10, 20)};
        // foot (4, 0) at 4/10 of the first rise; the height of P does not count
        QTest::newRow("foot on the first segment") << ramp << QVector3D(4, 3, 100) << QVector3D(4, 0, 4) << 0;
        // foot (10, 5), 2 away; the first segment offers (10, 0), sqrt(29) away
        QTest::newRow("foot on the second segment") << ramp << QVector3D(12, 5, 0) << QVector3D(10, 5, 15) << 1;
        QTest::newRow("past the end takes the end") << ramp << QVector3D(10, 15, 0) << QVector3D(10, 10, 20) << 1;
        QTest::newRow("no distance limit") << Points3d{QVector3D(0, 0, 0), QVector3D(10, 0, 10)} << QVector3D(1e6, 0, 0)
                                           << QVector3D(10, 0, 10) << 0;
        QTest::newRow("zero-length segment") << Points3d{QVector3D(1, 1, 0), QVector3D(1, 1, 5)} << QVector3D(1, 1, 0)
                                             << QVector3D(1, 1, 0) << 0;
        QTest::newRow("one point") << Points3d{QVector3D(1, 1, 1)} << QVector3D(1, 1, 1) << QVector3D(0, 0, 0) << -1;
        QTest::newRow("empty") << Points3d() << QVector3D(1, 1, 1) << QVector3D(0, 0, 0) << -1;
    }

    void nearestPoint3d()
    {
        QFETCH(Points3d, line);
        QFETCH(QVector3D, P);
        QFETCH(QVector3D, foot);
        QFETCH(int, index);
        QVector3D F(-7, -7, -7);
        int found = -7;
        tools.getNearestProof3dFromPointToPoints(P, line, F, found);
        QCOMPARE(found, index);
        COMPARE_POINT(F, foot, 1e-5);
    }

    void borderStrips_data()
    {
        QTest::addColumn<Points3d>("centre");
        QTest::addColumn<double>("d1");
        QTest::addColumn<double>("d2");
        QTest::addColumn<Points3d>("left");
        QTest::addColumn<Points3d>("right");

        const Points3d centre{QVector3D(0, 0, 0), QVector3D(10, 0, 1), QVector3D(20, 0, 2)};
        // S = (5, 0, 0.5) on segment 0, E = (15, 0, 1.5) on segment 1
        QTest::newRow("inner piece") << centre << 5.0 << 15.0
                                     << Points3d{QVector3D(5, 2, 0.5f), QVector3D(10, 2, 1), QVector3D(15, 2, 1.5f)}
                                     << Points3d{QVector3D(5, -2, 0.5f), QVector3D(10, -2, 1), QVector3D(15, -2, 1.5f)};
        // E falls back to the last centre point, index n - 1
        QTest::newRow("d2 beyond the end") << centre << 5.0 << 50.0
                                           << Points3d{QVector3D(5, 2, 0.5f), QVector3D(10, 2, 1), QVector3D(20, 2, 2), QVector3D(20, 2, 2)}
                                           << Points3d{QVector3D(5, -2, 0.5f), QVector3D(10, -2, 1), QVector3D(20, -2, 2), QVector3D(20, -2, 2)};
        QTest::newRow("one centre point") << Points3d{QVector3D(0, 0, 0)} << 0.0 << 1.0 << Points3d() << Points3d();
    }

    void borderStrips()
    {
        QFETCH(Points3d, centre);
        QFETCH(double, d1);
        QFETCH(double, d2);
        QFETCH(Points3d, left);
        QFETCH(Points3d, right);
        Points3d leftBorder;
        Points3d rightBorder;
        for (const QVector3D& P : centre) {
            leftBorder << QVector3D(P.x(), P.y() + 2, P.z());
            rightBorder << QVector3D(P.x(), P.y() - 2, P.z());
        }
        Points3d outLeft;
        Points3d outRight;
        tools.calcSegmmentByCenterLineBorderLineAndDist(centre, leftBorder, rightBorder, d1, d2, outLeft, outRight);
        COMPARE_POINTS(outLeft, left, 1e-5);
        COMPARE_POINTS(outRight, right, 1e-5);
    }

    void borderStripsNeedBordersAsLongAsTheCentre()
    {
        const Points3d centre{QVector3D(0, 0, 0), QVector3D(10, 0, 0)};
        const Points3d shortBorder{QVector3D(0, 2, 0)};
        Points3d outLeft;
        Points3d outRight;
        tools.calcSegmmentByCenterLineBorderLineAndDist(centre, shortBorder, centre, 0, 5, outLeft, outRight);
        QVERIFY(outLeft.isEmpty());
        QVERIFY(outRight.isEmpty());
    }

    void displayAxes()
    {
        QVector3D v(1, 2, 3);
        QCOMPARE(tools.toThreeV3(v), QVector3D(-1, -3, -2));
    }

    // --- foot points on vertex items -------------------------------------------

    void footOnVertices_data()
    {
        QTest::addColumn<QPointF>("parentPos");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("foot");
        QTest::addColumn<QPointF>("secondAfter");

        const QPointF origin(0, 0);
        QTest::newRow("sloped pair is not moved") << origin << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 2)
                                                  << QPointF(1, 1) << QPointF(10, 10);
        // same x: the second moves by 1e-8 in x, the foot comes from the old positions
        QTest::newRow("equal x, parent at the origin") << origin << QPointF(5, 0) << QPointF(5, 10) << QPointF(8, 4)
                                                       << QPointF(5, 4) << QPointF(5 + 1e-8, 10);
        QTest::newRow("equal y, parent at the origin") << origin << QPointF(0, 5) << QPointF(10, 5) << QPointF(4, 8)
                                                       << QPointF(4, 5) << QPointF(10, 5 + 1e-8);
        // positions are the children's own; the scene is offset by the parent
        QTest::newRow("equal x, parent elsewhere") << QPointF(100, 50) << QPointF(5, 0) << QPointF(5, 10) << QPointF(108, 54)
                                                   << QPointF(105, 54) << QPointF(5 + 1e-8, 10);
    }

    void footOnVertices()
    {
        QFETCH(QPointF, parentPos);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        QFETCH(QPointF, point);
        QFETCH(QPointF, foot);
        QFETCH(QPointF, secondAfter);
        VertexFixture fixture(parentPos);
        QGraphicsItem* from = fixture.add(first);
        QGraphicsItem* to = fixture.add(second);
        COMPARE_POINT(VertexGeometry::footOnVertices(point, from, to), foot, 1e-6);
        QCOMPARE(to->pos().x(), secondAfter.x());
        QCOMPARE(to->pos().y(), secondAfter.y());
        QCOMPARE(from->pos(), first);
    }

    void footBetweenVertices_data()
    {
        QTest::addColumn<QPointF>("foot");
        QTest::addColumn<bool>("between");

        // vertices (0, 0) and (10, 10); only x is compared
        QTest::newRow("inside") << QPointF(5, 5) << true;
        QTest::newRow("on the first vertex") << QPointF(0, 0) << true;
        QTest::newRow("on the second vertex") << QPointF(10, 10) << true;
        QTest::newRow("beyond the second") << QPointF(11, 11) << false;
        QTest::newRow("before the first") << QPointF(-1, -1) << false;
        QTest::newRow("off the line, x inside") << QPointF(5, 40) << true;
    }

    void footBetweenVertices()
    {
        QFETCH(QPointF, foot);
        QFETCH(bool, between);
        VertexFixture fixture;
        QGraphicsItem* from = fixture.add(QPointF(0, 0));
        QGraphicsItem* to = fixture.add(QPointF(10, 10));
        QCOMPARE(VertexGeometry::footBetween(from, to, foot), between);
        QCOMPARE(VertexGeometry::footBetween(to, from, foot), between);
        QVERIFY(!VertexGeometry::footBetween<QGraphicsItem>(nullptr, to, foot));
        QVERIFY(!VertexGeometry::footBetween<QGraphicsItem>(from, nullptr, foot));
    }

    void nearestSegmentOfVertices_data()
    {
        QTest::addColumn<QList<QPointF>>("positions");
        QTest::addColumn<bool>("withNull");
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QPointF>("foot");

        const QList<QPointF> roof{QPointF(0, 0), QPointF(10, 5), QPointF(20, 0)};
        const QPointF none(100000, 100000);
        // feet (8, 4) and (12, 4) both sqrt(20) away: the first pair wins
        QTest::newRow("tie takes the first pair") << roof << false << QPointF(10, 0) << 0 << QPointF(8, 4);
        // first pair: foot x 13.6 beyond both; second: (14.4, 2.8)
        QTest::newRow("foot only between the second pair") << roof << false << QPointF(15, 4) << 1 << QPointF(14.4, 2.8);
        QTest::newRow("beyond every pair") << roof << false << QPointF(30, 0) << -1 << none;
        QTest::newRow("one vertex") << QList<QPointF>{QPointF(1, 1)} << false << QPointF(1, 1) << -1 << none;
        QTest::newRow("no vertex") << QList<QPointF>() << false << QPointF(1, 1) << -1 << none;
        // the middle vertex replaced by null: no pair is complete
        QTest::newRow("null vertex") << roof << true << QPointF(10, 0) << -1 << none;
    }

    void nearestSegmentOfVertices()
    {
        QFETCH(QList<QPointF>, positions);
        QFETCH(bool, withNull);
        QFETCH(QPointF, P);
        QFETCH(int, segment);
        QFETCH(QPointF, foot);
        VertexFixture fixture;
        QList<QGraphicsItem*> vertices;
        for (const QPointF& position : positions)
            vertices << fixture.add(position);
        if (withNull)
            vertices[1] = nullptr;
        QPointF found;
        QCOMPARE(VertexGeometry::nearestSegment(P, vertices, found), segment);
        COMPARE_POINT(found, foot, 1e-9);
    }

    void nearestSegmentNudgesAxisParallelPairs()
    {
        VertexFixture fixture;
        QGraphicsItem* a = fixture.add(QPointF(0, 0));
        QGraphicsItem* b = fixture.add(QPointF(10, 0));
        QGraphicsItem* c = fixture.add(QPointF(10, 10));
        QPointF foot;
        QCOMPARE(VertexGeometry::nearestSegment(QPointF(4, 3), fixture.vertices(), foot), 0);
        COMPARE_POINT(foot, QPointF(4, 0), 1e-9);
        // (a, b) share y: b moved up by 1e-8; (b, c) share x: c moved right by 1e-8
        QCOMPARE(a->pos(), QPointF(0, 0));
        QCOMPARE(b->pos().y(), 1e-8);
        QCOMPARE(c->pos().x(), 10 + 1e-8);
    }

    void nearestVertex_data()
    {
        QTest::addColumn<QList<QPointF>>("positions");
        QTest::addColumn<QPointF>("P");
        QTest::addColumn<int>("nearest");

        QTest::newRow("strictly nearest") << QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(3, 0)} << QPointF(4, 0) << 2;
        QTest::newRow("tie keeps the earlier") << QList<QPointF>{QPointF(0, 0), QPointF(2, 0), QPointF(6, 0)} << QPointF(4, 0) << 1;
        QTest::newRow("all farther than 100000") << QList<QPointF>{QPointF(0, 0), QPointF(1, 0)} << QPointF(0, 200000) << 0;
        QTest::newRow("empty") << QList<QPointF>() << QPointF(0, 0) << -1;
    }

    void nearestVertex()
    {
        QFETCH(QList<QPointF>, positions);
        QFETCH(QPointF, P);
        QFETCH(int, nearest);
        VertexFixture fixture;
        for (const QPointF& position : positions)
            fixture.add(position);
        QGraphicsItem* expected = nearest >= 0 ? fixture.vertices().at(nearest) : nullptr;
        QCOMPARE(VertexGeometry::nearestVertex(P, fixture.vertices()), expected);
    }

    void boundingBoxOfVertices()
    {
        // Positions in the parent's coordinates, whatever the caller's start values.
        VertexFixture fixture(QPointF(100, 100));
        QList<QGraphicsItem*> vertices{fixture.add(QPointF(1, 2)), nullptr, fixture.add(QPointF(5, -3))};
        double minX = -1000, minY = -1000, maxX = 1000, maxY = 1000;
        VertexGeometry::boundingBox(vertices, minX, minY, maxX, maxY);
        QCOMPARE(minX, 1.0);
        QCOMPARE(minY, -3.0);
        QCOMPARE(maxX, 5.0);
        QCOMPARE(maxY, 2.0);

        // Nothing to measure: nothing written.
        const QList<QGraphicsItem*> none{nullptr};
        VertexGeometry::boundingBox(none, minX, minY, maxX, maxY);
        QCOMPARE(minX, 1.0);
        QCOMPARE(maxY, 2.0);
    }
};

QUOREL_TEST_MAIN(TestGeometry3dTools)
#include "tst_Geometry3dTools.moc"
