// The connector editor's geometry measures: the turn direction of a polyline,
// the smallest radius of its smoothed curve, the side-friction curve speed and
// the speed recommended for a connector from its lane connectors' centre lines.

#include "VELK_WIN/editors/connector/ConnectorEditor.h"

#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>

#include <cmath>

using namespace ApiFixture;

namespace {

QList<QPointF> arc(double radius, int count)
{
    // A quarter circle at equal angles.
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double angle = (M_PI / 2.0) * i / (count - 1);
        points.append(QPointF(radius * std::sin(angle), radius - radius * std::cos(angle)));
    }
    return points;
}

QList<QPointF> line(QPointF from, QPointF to, int count)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(from + (to - from) * (double(i) / (count - 1)));
    return points;
}

QMap<QString, QList<QVector3D>> laneLines(const QList<QPointF>& centre)
{
    QList<QVector3D> points;
    for (const QPointF& point : centre)
        points.append(QVector3D(float(point.x()), float(point.y()), 0.0f));
    return {{QStringLiteral("center"), points}, {QStringLiteral("left"), points}, {QStringLiteral("right"), points}};
}

} // namespace

class TestConnectorGeometry : public QObject
{
    Q_OBJECT

private slots:
    void laneDirection_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QString>("direction");
        const QString straight = QStringLiteral("直行");
        QTest::newRow("no point") << QList<QPointF>{} << QStringLiteral("UnKnow");
        QTest::newRow("one point") << QList<QPointF>{QPointF(3, 4)} << QStringLiteral("UnKnow");
        QTest::newRow("two points at a right angle to anything")
            << QList<QPointF>{QPointF(0, 0), QPointF(0, 50)} << straight;
        QTest::newRow("L-shape turning down the screen is right")
            << QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)} << QStringLiteral("右转");
        QTest::newRow("L-shape turning up the screen is left")
            << QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, -10)} << QStringLiteral("左转");
        QTest::newRow("out and back beside itself")
            << QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 3), QPointF(0, 3)} << QStringLiteral("掉头");
        QTest::newRow("shorter than 1 whatever its shape")
            << QList<QPointF>{QPointF(0, 0), QPointF(0.3, 0), QPointF(0.3, 0.3), QPointF(0, 0.3)} << straight;
        QTest::newRow("bend of 20 degrees") << QList<QPointF>{QPointF(0, 0), QPointF(30, 0), QPointF(60, 0),
                                                              QPointF(60 + 28.19, 10.26)}
                                            << straight;
        QTest::newRow("three points on a line") << line(QPointF(0, 0), QPointF(40, 0), 3) << straight;
        QTest::newRow("quarter circle down the screen") << arc(20, 31) << QStringLiteral("右转");
    }
    void laneDirection()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QString, direction);
        QCOMPARE(ConnectorEditor::calculateLaneDirection(points), direction);
    }

    void minCurveRadius_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("samples");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("straight: every sample skipped")
            << line(QPointF(0, 0), QPointF(5, 0), 6) << 5 << 50 << 10000.0 << 0.0;
        QTest::newRow("degree as high as the point count: no fit")
            << line(QPointF(0, 0), QPointF(4, 4), 5) << 5 << 50 << 10000.0 << 0.0;
        QTest::newRow("degree 0: no fit") << arc(20, 31) << 0 << 157 << 10000.0 << 0.0;
        QTest::newRow("quarter circle of 20") << arc(20, 31) << 5 << 157 << 20.0 << 0.1;
        QTest::newRow("no samples") << arc(20, 31) << 5 << 0 << 10000.0 << 0.0;
        QTest::newRow("one sample is not a number") << arc(20, 31) << 5 << 1 << 10000.0 << 0.0;
        QTest::newRow("tiny circle bounded below") << arc(0.02, 31) << 5 << 20 << 0.1 << 0.0;
    }
    void minCurveRadius()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(int, degree);
        QFETCH(int, samples);
        QFETCH(double, radius);
        QFETCH(double, tolerance);
        ConnectorEditor editor;
        QUOREL_COMPARE_NEAR(editor.calcMinCurveRadius(points, degree, samples), radius, tolerance);
    }

    void safeSpeed_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("maxSpeed");
        QTest::addColumn<double>("friction");
        QTest::addColumn<double>("superelevation");
        QTest::addColumn<double>("speed");
        QTest::newRow("friction below 0.05: maximum") << 20.0 << 60.0 << 0.04 << 0.08 << 60.0;
        QTest::newRow("negative superelevation: maximum") << 20.0 << 60.0 << 0.15 << -0.01 << 60.0;
        QTest::newRow("superelevation above 0.15: maximum") << 20.0 << 60.0 << 0.15 << 0.16 << 60.0;
        QTest::newRow("no radius: maximum") << 0.0 << 60.0 << 0.15 << 0.08 << 60.0;
        // sqrt(20 · 9.81 · 0.23) = 6.718 m/s; · 3.6 · 1.2 / 5 = 5.80, up to 6: 30 km/h.
        QTest::newRow("radius 20 in steps of 5") << 20.0 << 60.0 << 0.15 << 0.08 << 30.0;
        QTest::newRow("wide curve: the maximum") << 10000.0 << 60.0 << 0.15 << 0.08 << 60.0;
        QTest::newRow("sharp curve: never below 20") << 0.5 << 60.0 << 0.15 << 0.08 << 20.0;
        QTest::newRow("maximum below 20: still 20") << 10000.0 << 15.0 << 0.15 << 0.08 << 20.0;
    }
    void safeSpeed()
    {
        QFETCH(double, radius);
        QFETCH(double, maxSpeed);
        QFETCH(double, friction);
        QFETCH(double, superelevation);
        QFETCH(double, speed);
        ConnectorEditor editor;
        QCOMPARE(editor.calcSafeSpeed(radius, maxSpeed, friction, superelevation), speed);
    }

    void recommendedSpeed_data()
    {
        QTest::addColumn<QList<QPointF>>("centre");
        QTest::addColumn<double>("fromLimit");
        QTest::addColumn<double>("toLimit");
        QTest::addColumn<double>("speed");
        QTest::newRow("arc of 20 m, limits 60") << arc(20, 31) << 60.0 << 60.0 << 30.0;
        QTest::newRow("arc of 20 m under a lower limit") << arc(20, 31) << 20.0 << 25.0 << 25.0;
        QTest::newRow("straight: the larger limit") << line(QPointF(0, 0), QPointF(30, 0), 31) << 50.0 << 70.0
                                                    << 70.0;
        QTest::newRow("straight under limits below 20") << line(QPointF(0, 0), QPointF(30, 0), 31) << 10.0
                                                        << 15.0 << 20.0;
    }
    void recommendedSpeed()
    {
        QFETCH(QList<QPointF>, centre);
        QFETCH(double, fromLimit);
        QFETCH(double, toLimit);
        QFETCH(double, speed);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        gNet.config()->scale = 1.0;
        GLink* from = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* to = net.addLink({QPointF(120, 20), QPointF(120, 120)}, {3.5, 3.5});
        QVERIFY(from && to);
        from->mpLink->limitSpeed = fromLimit;
        to->mpLink->limitSpeed = toLimit;
        GConnector* connector = net.connect(from, to, {1, 2}, {1, 2});
        QVERIFY(connector);
        // Both lane connectors on the same line: the mean line is that line.
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            laneConnector->reBuildPoints(laneLines(centre));

        ConnectorEditor editor;
        QCOMPARE(editor.calcRecommendedSpeed(), 0.0);
        editor.mpGConnector = connector;
        QCOMPARE(editor.calcRecommendedSpeed(), speed);
        editor.mpGConnector = nullptr;
    }

    // Without lane connectors there is no curve: the links' limit, at least 20.
    void recommendedSpeedWithoutLaneConnectors()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* from = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* to = net.addLink({QPointF(120, 20), QPointF(120, 120)}, {3.5});
        QVERIFY(from && to);
        from->mpLink->limitSpeed = 40.0;
        to->mpLink->limitSpeed = 45.0;
        GConnector* connector = net.connect(from, to, {1}, {1});
        QVERIFY(connector);
        const QList<GLaneConnector*> kept = connector->mlGLaneConnector;
        connector->mlGLaneConnector.clear();
        ConnectorEditor editor;
        editor.mpGConnector = connector;
        const double speed = editor.calcRecommendedSpeed();
        connector->mlGLaneConnector = kept;
        editor.mpGConnector = nullptr;
        QCOMPARE(speed, 45.0);
    }
};

QUOREL_TEST_MAIN(TestConnectorGeometry)
#include "tst_ConnectorGeometry.moc"
