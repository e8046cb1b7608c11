// The fan-shaped area: drawn from a line, handle limits and angle
// normalisation, exact change detection, record exchange.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"

#include <QtCore/QtMath>

#include <cmath>
#include <limits>

using namespace PedestrianFixture;

namespace {

// The point at distance r and angle a in the fan's own convention.
QPointF polar(double r, double degrees)
{
    return QPointF(r * std::cos(qDegreesToRadians(degrees)), -r * std::sin(qDegreesToRadians(degrees)));
}

// A fan from the line (0, 0) to (10 m, 0) with its apex at the press point.
TGraphicsFanShapeItem* drawnFan(Stage& stage)
{
    auto* fan = new TGraphicsFanShapeItem(QLineF(0, 0, 10, 0));
    fan->setPosition(QPointF(0, 0));
    stage.scene->mlFanShapeArea.append(fan);
    stage.scene->addItemToScene(fan);
    return fan;
}

// Moves the handle of the kind as a drag would: correction, then the change.
void dragHandle(TGraphicsFanShapeItem* fan, HelpDotType kind, QPointF to)
{
    fan->helpVerifyPos(to, kind, 0);
    fan->onHelperPointPositionChanged(to, kind, 0);
}

} // namespace

class TestTGraphicsFanShapeItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void drawnFanOpensAlongTheDrag()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsFanShapeItem* fan = drawnFan(stage);
        QCOMPARE(fan->getInnerRadius(), 5.0);
        QCOMPARE(fan->getOuterRadius(), 10.0);
        QCOMPARE(fan->getStartAngle(), 0.0);
        QCOMPARE(fan->getSweepAngle(), 90.0);
        QCOMPARE(fan->rotation(), 45.0);
        QCOMPARE(fan->pos(), QPointF(0, 0));
        // In the scene it opens from -45 to +45 degrees around +x.
        auto inside = [fan](QPointF scenePoint) { return fan->contains(fan->mapFromScene(scenePoint)); };
        QVERIFY(inside(QPointF(7.5, 0)));
        QVERIFY(inside(QPointF(7.5, 4.5)));
        QVERIFY(inside(QPointF(7.5, -4.5)));
        QVERIFY(!inside(QPointF(3, 0)));
        QVERIFY(!inside(QPointF(0, 7.5)));
        QVERIFY(!inside(QPointF(11, 0)));
        fan->setSceneLine(QLineF(0, 0, 0, -20));
        QCOMPARE(fan->getOuterRadius(), 20.0);
        QCOMPARE(fan->rotation(), 45.0 - 90.0);
    }

    void handlesKeepTheirLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("inner");
        QTest::addColumn<double>("outer");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("sweep");
        QTest::newRow("inner behind the apex: a plain sector") << int(InnerRadiusDot) << polar(3, 225) << 0.0 << 10.0
                                                               << 0.0 << 90.0;
        QTest::newRow("inner beyond the outer radius") << int(InnerRadiusDot) << polar(30, 45) << 9.0 << 10.0 << 0.0
                                                       << 90.0;
        QTest::newRow("outer inside the inner radius") << int(OuterRadiusDot) << polar(2, 45) << 5.0 << 6.0 << 0.0
                                                       << 90.0;
        QTest::newRow("end onto the start direction") << int(EndAngleDot) << polar(7.5, 0) << 5.0 << 10.0 << 0.0
                                                      << 0.0;
        QTest::newRow("end just short of the start") << int(EndAngleDot) << polar(7.5, -0.5) << 5.0 << 10.0 << 0.0
                                                     << 359.5;
        QTest::newRow("start moves, end stays") << int(StartAngleDot) << polar(2, 30) << 5.0 << 10.0 << 30.0 << 60.0;
        QTest::newRow("start past the end") << int(StartAngleDot) << polar(2, 120) << 5.0 << 10.0 << 120.0 << 330.0;
    }
    void handlesKeepTheirLimits()
    {
        QFETCH(int, kind);
        QFETCH(QPointF, to);
        QFETCH(double, inner);
        QFETCH(double, outer);
        QFETCH(double, start);
        QFETCH(double, sweep);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsFanShapeItem* fan = drawnFan(stage);
        dragHandle(fan, HelpDotType(kind), to);
        QUOREL_COMPARE_NEAR(fan->getInnerRadius(), inner, 1e-9);
        QUOREL_COMPARE_NEAR(fan->getOuterRadius(), outer, 1e-9);
        QUOREL_COMPARE_NEAR(fan->getStartAngle(), start, 1e-9);
        QUOREL_COMPARE_NEAR(fan->getSweepAngle(), sweep, 1e-9);
        // The handles stand on their places of the new fan.
        const double middle = (inner + outer) / 2.0;
        QVERIFY(nearPoint(fan->getPos(EndAngleDot, 0), polar(middle, start + sweep), 1e-9));
        QVERIFY(nearPoint(fan->getPos(OuterRadiusDot, 0), polar(outer, start + sweep / 2.0), 1e-9));
    }

    void dragThroughTheView()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsFanShapeItem* fan = drawnFan(stage);
        fan->setSelected(true);
        const QPointF grab = fan->mapToScene(fan->getPos(OuterRadiusDot, 0));
        drag(stage.qscene(), grab, fan->mapToScene(polar(14, 80)));
        // The outer handle takes the distance of the mouse, on the bisector.
        QUOREL_COMPARE_NEAR(fan->getOuterRadius(), 14.0, 1e-9);
        QVERIFY(nearPoint(fan->getPos(OuterRadiusDot, 0), polar(14, 45), 1e-9));
        QCOMPARE(stage.undoCount(), 1);
        QCOMPARE(stage.lastOper()->mlModifiedItem.first()->mItemType, TGraphicsFanShapeItem::kType);
    }

    void fanValuesCompareExactly_data()
    {
        QTest::addColumn<bool>("fanValue");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("inner radius by the least step") << true << true;
        QTest::newRow("elevation by the least step") << false << false;
    }
    void fanValuesCompareExactly()
    {
        QFETCH(bool, fanValue);
        QFETCH(bool, recorded);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsFanShapeItem* fan = drawnFan(stage);
        fan->setElevation(2.0);
        fan->backupDBData();
        if (fanValue) {
            PedestrianFanShapeArea record = fan->getDbData();
            record.r1 = std::nextafter(record.r1, std::numeric_limits<double>::infinity());
            fan->restoreFromDbData(&record);
        } else {
            fan->setElevation(std::nextafter(2.0, 3.0));
        }
        QCOMPARE(fan->recordOperation(), recorded);
        QCOMPARE(stage.undoCount(), recorded ? 1 : 0);
    }

    void recordsComeBackAndPointsMoveWithTheFan()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        PedestrianFanShapeArea record;
        record.id = 4;
        record.layerId = 1;
        record.pos = QPointF(3, 4);
        record.rotation = 10.0;
        record.name = QStringLiteral("扇");
        record.color = QStringLiteral("#102030");
        record.r1 = 2.0;
        record.r2 = 8.0;
        record.startAngle = -30.0;   // kept as stored, not normalised
        record.sweepAngle = 400.0;
        auto* fan = new TGraphicsFanShapeItem(&record, nullptr, false);
        stage.scene->mlFanShapeArea.append(fan);
        const PedestrianFanShapeArea out = fan->getDbData();
        QCOMPARE(out.id, 4);
        QCOMPARE(out.pos, record.pos);
        QCOMPARE(out.rotation, 10.0);
        QCOMPARE(out.color, record.color);
        QCOMPARE(out.r1, 2.0);
        QCOMPARE(out.r2, 8.0);
        QCOMPARE(out.startAngle, -30.0);
        QCOMPARE(out.sweepAngle, 400.0);
        TGraphicsPedestrianPathPoint* point = fan->addPedestrianPathPoint(&context, fan->mapToScene(polar(5, 0)));
        QVERIFY(point);
        const QPointF local = point->pos();
        record.pos = QPointF(30, 40);
        fan->restoreFromDbData(&record);
        QCOMPARE(point->pos(), local);
        QVERIFY(nearPoint(point->scenePos(), fan->mapToScene(local), 1e-9));
    }
};

QUOREL_TEST_MAIN(TestTGraphicsFanShapeItem)
#include "tst_TGraphicsFanShapeItem.moc"
