// What the engine reads of a lane every step: lane-change restrictions and
// their lines, direction types, speed limits (by vehicle type and in bends),
// and the virtual lanes of wide shared lanes with their distance queries.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_DB/records/road/SegmData.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <cmath>
#include <limits>
#include <memory>

using namespace RoadFixture;

namespace {

_LaneLimitChange partial(int id, double location, double length, int direction, double distToRight = 0.0,
                         double distToLeft = 0.0)
{
    _LaneLimitChange change;
    change.id = id;
    change.location = location;
    change.length = length;
    change.direction = direction;
    change.distToRight = distToRight;
    change.distToLeft = distToLeft;
    return change;
}

_LaneLimitChange wholeLane(int id, int direction)
{
    _LaneLimitChange change;
    change.id = id;
    change.fullLane = true;
    change.direction = direction;
    return change;
}

constexpr int kLeft = _LaneLimitChange::kNoChangeToLeft;
constexpr int kRight = _LaneLimitChange::kNoChangeToRight;

} // namespace

class TestGLaneRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void partialRestrictionLine_data();
    void partialRestrictionLine();
    void wholeLaneLineOnSharedBorder_data();
    void wholeLaneLineOnSharedBorder();
    void restrictionInForce();
    void addUpdateDeleteRestrictions();
    void newRestrictionsDrawIds();
    void directTo_data();
    void directTo();
    void combineDirections_data();
    void combineDirections();
    void speedLimitsByVehicleType();
    void curveLimitSpeeds();
    void virtualLanes_data();
    void virtualLanes();
    void virtualLaneIndexOutOfRange();
    void virtualDistancesOfUnplaceablePoint();
};

void TestGLaneRules::partialRestrictionLine_data()
{
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("distToRight");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("y");

    // 30 m lane, 4 m wide (right border y = +2): min(30 - 10, 50) - 0.1 = 19.9 m
    QTest::newRow("stretch beyond the lane end stops 0.1 m short of it") << 10.0 << 50.0 << 0.5 << 10.0 << 29.9 << 1.5;
    QTest::newRow("stretch inside the lane") << 5.0 << 10.0 << 0.5 << 5.0 << 14.9 << 1.5;
    QTest::newRow("below 1 cm lies on the border") << 10.0 << 50.0 << 0.005 << 10.0 << 29.9 << 2.0;
    QTest::newRow("negative offset lies on the border") << 10.0 << 5.0 << -1.0 << 10.0 << 14.9 << 2.0;
}

void TestGLaneRules::partialRestrictionLine()
{
    QFETCH(double, location);
    QFETCH(double, length);
    QFETCH(double, distToRight);
    QFETCH(double, startX);
    QFETCH(double, endX);
    QFETCH(double, y);
    LinkUnderTest link(1, eastward(30.0), {4.0});
    link.build();
    GLane* lane = link.lane(0);
    lane->addLimitChange(partial(7, location, length, kRight, distToRight));
    const QVector<QList<QPointF>> lines = lane->getLimitChangeBreakPointVec();
    QCOMPARE(lines.size(), 1);
    const QList<QPointF>& line = lines.first();
    QVERIFY(line.size() >= 2);
    QUOREL_COMPARE_NEAR(line.first().x(), startX, 1e-6);
    QUOREL_COMPARE_NEAR(line.last().x(), endX, 1e-6);
    for (const QPointF& p : line)
        QUOREL_COMPARE_NEAR(p.y(), y, 1e-6);
}

void TestGLaneRules::wholeLaneLineOnSharedBorder_data()
{
    QTest::addColumn<bool>("neighbourRestricts");
    QTest::addColumn<double>("y");

    // Two 4 m lanes: lane 1 from y = 4 to 0, lane 2 from y = 0 to -4.
    QTest::newRow("neighbour restricts the same border: on it") << true << 0.0;
    QTest::newRow("alone: 0.2 m inside the lane") << false << -0.2;
}

void TestGLaneRules::wholeLaneLineOnSharedBorder()
{
    QFETCH(bool, neighbourRestricts);
    QFETCH(double, y);
    LinkUnderTest link(2, eastward(50.0), {4.0, 4.0});
    link.build();
    if (neighbourRestricts)
        link.lane(0)->addLimitChange(wholeLane(1, kLeft));
    GLane* lane2 = link.lane(1);
    lane2->addLimitChange(wholeLane(2, kRight));
    const QVector<QList<QPointF>> lines = lane2->getLimitChangeBreakPointVec();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().size(), 2);
    for (const QPointF& p : lines.first())
        QUOREL_COMPARE_NEAR(p.y(), y, 1e-9);

    // The outer borders carry no whole-lane line: lane 1 to the right, lane 2 to the left.
    link.lane(0)->addLimitChange(wholeLane(3, kRight));
    lane2->addLimitChange(wholeLane(4, kLeft));
    QCOMPARE(link.lane(0)->getLimitChangeBreakPointVec().size(), neighbourRestricts ? 1 : 0);
    QCOMPARE(lane2->getLimitChangeBreakPointVec().size(), 1);
}

void TestGLaneRules::restrictionInForce()
{
    LinkUnderTest link(3, eastward(100.0), {3.5});
    link.build();
    GLane* lane = link.lane(0);
    QVERIFY(!lane->getLaneLimitChange(10.0));
    QCOMPARE(lane->getCurLocalLimitDirection(10.0), 0);

    lane->addLimitChange(wholeLane(1, 0));
    lane->addLimitChange(partial(2, 10.0, 20.0, kLeft));
    lane->addLimitChange(partial(3, 25.0, 20.0, kRight));
    // A whole-lane record without direction is never the one in force.
    QVERIFY(!lane->getLaneLimitChange(5.0));
    // Both bounds are exclusive.
    QVERIFY(!lane->getLaneLimitChange(10.0));
    QVERIFY(!lane->getLaneLimitChange(45.0));
    QCOMPARE(lane->getLaneLimitChange(15.0)->id, 2);
    QCOMPARE(lane->getLaneLimitChange(40.0)->id, 3);
    QCOMPARE(lane->getCurLocalLimitDirection(27.0), kLeft | kRight);
    QCOMPARE(lane->getCurLocalLimitDirection(40.0), kRight);
}

void TestGLaneRules::addUpdateDeleteRestrictions()
{
    LinkUnderTest link(4, eastward(100.0), {3.5});
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->addLimitChange(partial(9, 40.0, 5.0, kLeft)).id, 9);
    lane->addLimitChange(partial(8, 20.0, 5.0, kLeft));
    // Kept in ascending order of location.
    QCOMPARE(lane->limitChanges().first().id, 8);

    _LaneLimitChange moved = partial(8, 60.0, 5.0, kRight);
    QVERIFY(lane->updateLimitChange(moved));
    QCOMPARE(lane->limitChanges().first().id, 9);
    QCOMPARE(lane->limitChanges().last().direction, kRight);
    QVERIFY(!lane->updateLimitChange(partial(77, 1.0, 1.0, kLeft)));
    QCOMPARE(lane->limitChanges().size(), 2);

    QVERIFY(!lane->delLimitChange(77));
    QVERIFY(lane->delLimitChange(9));
    QCOMPARE(lane->limitChanges().size(), 1);
    QCOMPARE(lane->getLimitChangeBreakPointVec().size(), 1);
}

// A restriction without an id takes one from the network file's generator.
void TestGLaneRules::newRestrictionsDrawIds()
{
    QTemporaryDir dir;
    const QString connection = QStringLiteral("limitChangeIds");
    const QSqlDatabase oldDb = gDB;
    const QString oldDriver = DBTools::mDbDriver;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("net.db")));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("create table IDGenerater(TableName VARCHAR(32) not null, ID Bigint not null)")));
        QVERIFY(query.exec(QStringLiteral("insert into IDGenerater values('LaneLimitChange', 40)")));
        gDB = db;
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        const auto restore = qScopeGuard([&] {
            gDB = oldDb;
            DBTools::mDbDriver = oldDriver;
        });
        LinkUnderTest link(4, eastward(100.0), {3.5});
        link.build();
        GLane* lane = link.lane(0);
        QCOMPARE(lane->addLimitChange(partial(0, 40.0, 5.0, kLeft)).id, 41);
        QCOMPARE(lane->addLimitChange(partial(-1, 20.0, 5.0, kLeft)).id, 42);
        QCOMPARE(lane->limitChanges().size(), 2);
    }
    QSqlDatabase::removeDatabase(connection);
}

void TestGLaneRules::directTo_data()
{
    QTest::addColumn<QList<QVector3D>>("next");
    QTest::addColumn<int>("expected");

    // This lane runs east; y grows downward on the screen.
    QTest::newRow("straight on") << QList<QVector3D>{QVector3D(100, 0, 0), QVector3D(200, 0, 0)}
                                 << int(GLane::Straight);
    QTest::newRow("turned 90° clockwise: right") << QList<QVector3D>{QVector3D(100, 0, 0), QVector3D(100, 100, 0)}
                                                << int(GLane::Right);
    QTest::newRow("turned 90° counter-clockwise: left")
        << QList<QVector3D>{QVector3D(100, 0, 0), QVector3D(100, -100, 0)} << int(GLane::Left);
    QTest::newRow("exactly 45°: straight") << QList<QVector3D>{QVector3D(100, 0, 0), QVector3D(200, 100, 0)}
                                          << int(GLane::Straight);
    QTest::newRow("reversal: straight") << QList<QVector3D>{QVector3D(100, 0, 0), QVector3D(0, 0, 0)}
                                        << int(GLane::Straight);
    QTest::newRow("zero-length first segment: straight")
        << QList<QVector3D>{QVector3D(100, 0, 0), QVector3D(100, 0, 0)} << int(GLane::Straight);
}

void TestGLaneRules::directTo()
{
    QFETCH(QList<QVector3D>, next);
    QFETCH(int, expected);
    LinkUnderTest from(5, eastward(100.0), {3.0});
    from.build();
    LinkUnderTest to(6, next, {3.0});
    to.build();
    QCOMPARE(int(from.lane(0)->directTo(to.lane(0))), expected);
    QCOMPARE(int(from.lane(0)->directTo(nullptr)), int(GLane::Straight));
}

void TestGLaneRules::combineDirections_data()
{
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<int>("expected");

    QTest::newRow("no downstream lane") << QList<int>{} << int(GLane::Straight);
    QTest::newRow("left only") << QList<int>{GLane::Left} << int(GLane::Left);
    QTest::newRow("straight and left") << QList<int>{GLane::Straight, GLane::Left} << int(GLane::StraightLeft);
    QTest::newRow("right and straight") << QList<int>{GLane::Right, GLane::Straight} << int(GLane::StraightRight);
    QTest::newRow("left and right") << QList<int>{GLane::Left, GLane::Right} << int(GLane::LeftRight);
    QTest::newRow("all three") << QList<int>{GLane::Right, GLane::Straight, GLane::Left}
                               << int(GLane::StraightLeftRight);
}

void TestGLaneRules::combineDirections()
{
    QFETCH(QList<int>, turns);
    QFETCH(int, expected);
    QList<GLane::DirectionType> types;
    for (int turn : turns)
        types.append(GLane::DirectionType(turn));
    QCOMPARE(int(GLane::combineDirections(types)), expected);
}

void TestGLaneRules::speedLimitsByVehicleType()
{
    LinkUnderTest link(7, eastward(100.0), {3.5});
    LaneLimitSpeed limit;
    limit.vehicleTypeCode = 3;
    limit.maxSpeed = 80.0;
    limit.minSpeed = 20.0;
    link.record->mlLane.first()->mlLimitSpeed.append(limit);
    link.build();
    double maxSpeed = -1.0;
    double minSpeed = -2.0;
    QVERIFY(!link.lane(0)->getLimtSpeed(4, maxSpeed, minSpeed));
    QCOMPARE(maxSpeed, -1.0);
    QCOMPARE(minSpeed, -2.0);
    QVERIFY(link.lane(0)->getLimtSpeed(3, maxSpeed, minSpeed));
    QCOMPARE(maxSpeed, 80.0);
    QCOMPARE(minSpeed, 20.0);
}

void TestGLaneRules::curveLimitSpeeds()
{
    // One lane as wide as its link: its centre line is the link polyline.
    LinkUnderTest straight(8, eastward(100.0), {3.0});
    straight.build();
    straight.lane(0)->calcCurveLimitSpeedList();
    QVERIFY(straight.lane(0)->mlCurveLimitSpeed.isEmpty());

    LinkUnderTest corner(9, {QVector3D(0, 0, 0), QVector3D(30, 0, 0), QVector3D(30, 40, 0)}, {3.0});
    corner.build();
    GLane* lane = corner.lane(0);
    lane->calcCurveLimitSpeedList();
    QCOMPARE(lane->mlCurveLimitSpeed.size(), 1);
    QUOREL_COMPARE_NEAR(lane->mlCurveLimitSpeed.first().x(), 30.0, 1e-9);
    QUOREL_COMPARE_NEAR(lane->mlCurveLimitSpeed.first().y(), 25.0 / 3.6, 1e-9);

    const double top = 41.666666666666664;
    // Past every entry: the top speed.
    QCOMPARE(lane->getCurveLimitSpeed(60.0, 0.0, 4.0, 3.0, 100.0), top);
    // At the bend itself: the bend's speed.
    QUOREL_COMPARE_NEAR(lane->getCurveLimitSpeed(30.0, 0.0, 0.0, 3.0, 100.0), 25.0 / 3.6, 1e-9);
    // 20 px before: sqrt(20 × 2 × 3 + v²).
    const double v = 25.0 / 3.6;
    QUOREL_COMPARE_NEAR(lane->getCurveLimitSpeed(10.0, 0.0, 0.0, 3.0, 100.0), std::sqrt(120.0 + v * v), 1e-9);
    // The bend lies beyond the distance looked ahead.
    QCOMPARE(lane->getCurveLimitSpeed(10.0, 0.0, 0.0, 3.0, 5.0), top);
}

void TestGLaneRules::virtualLanes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<double>>("offsets");   // centre y of each (positive to the right of an eastward lane)

    QTest::newRow("shared 3.5 m: four") << QString("机非共享") << 3.5 << QList<double>{0.95, 0.8, 0.8, 0.95}
                                        << QList<double>{1.2, 0.4, -0.4, -1.2};
    QTest::newRow("non-motor 2.4 m: two of 1.2") << QString("非机动车道") << 2.4 << QList<double>{1.2, 1.2}
                                                 << QList<double>{0.4, -0.4};
    QTest::newRow("shared lane 4.8 m: five") << QString("机非共享车道") << 4.8
                                             << QList<double>{1.2, 0.8, 0.8, 0.8, 1.2}
                                             << QList<double>{1.6, 0.8, 0.0, -0.8, -1.6};
    QTest::newRow("2.39 m: none") << QString("机非共享") << 2.39 << QList<double>{} << QList<double>{};
    QTest::newRow("motor lane: none") << QString() << 3.5 << QList<double>{} << QList<double>{};
}

void TestGLaneRules::virtualLanes()
{
    QFETCH(QString, type);
    QFETCH(double, width);
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, offsets);
    setScale(0.5);
    LinkUnderTest link(10, eastward(100.0), {width});
    link.record->mlLane.first()->actionType = type;
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->virtualLaneCount(), widths.size());
    for (int i = 0; i < widths.size(); ++i) {
        VirtualLane* virtualLane = lane->virtualLane(i);
        QVERIFY(virtualLane);
        QCOMPARE(virtualLane->mNumber, i);
        QUOREL_COMPARE_NEAR(virtualLane->mWidth, widths.at(i), 1e-9);
        // 0.5 m/px: offsets in metres are twice as many pixels.
        QUOREL_COMPARE_NEAR(virtualLane->mlPoint.first().y(), offsets.at(i) / 0.5, 1e-6);
        QUOREL_COMPARE_NEAR(virtualLane->mLength, 100.0, 1e-9);
        QCOMPARE(virtualLane->mlSegmData.size(), 1);
    }
    // A change of type takes effect at the next adjust.
    link.record->mlLane.first()->actionType = QString();
    lane->adjust();
    QCOMPARE(lane->virtualLaneCount(), 0);
}

void TestGLaneRules::virtualLaneIndexOutOfRange()
{
    LinkUnderTest link(11, eastward(100.0), {3.5});
    link.record->mlLane.first()->actionType = QStringLiteral("机非共享");
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->virtualLaneCount(), 4);
    QVERIFY(!lane->virtualLane(-1));
    QVERIFY(!lane->virtualLane(lane->virtualLaneCount()));
}

void TestGLaneRules::virtualDistancesOfUnplaceablePoint()
{
    VirtualLane virtualLane;
    virtualLane.mlPoint = {QPointF(0, 0), QPointF(100, 0)};
    virtualLane.mlSegmData = SegmData::calcSegmData(virtualLane.mlPoint);
    virtualLane.mLength = 100.0;
    VirtualLaneConnector connector;
    connector.mlPoint = virtualLane.mlPoint;
    connector.mlSegmData = virtualLane.mlSegmData;
    connector.mLength = 100.0;

    int hint = 0;
    const QPointF far(0.0, 200000.0);
    QCOMPARE(virtualLane.distToLastPoint(far, hint, false), 100.0);
    QCOMPARE(connector.distToLastPoint(far, hint, false), 0.0);
    QCOMPARE(virtualLane.distToFirstPoint(QPointF(30, 5), hint, false), 30.0);
    QCOMPARE(connector.distToLastPoint(QPointF(30, 5), hint, false), 70.0);
    // With a valid index the point is taken to lie on that segment.
    QCOMPARE(virtualLane.distToFirstPoint(QPointF(0, 30), hint, true), 30.0);
}

QUOREL_TEST_MAIN(TestGLaneRules)
#include "tst_GLaneRules.moc"
