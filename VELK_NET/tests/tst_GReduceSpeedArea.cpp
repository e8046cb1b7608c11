// The reduced-speed area item: its place on a lane or lane connector, the
// corrections of a stored stretch, handle moves, and the time intervals as
// the programming interface adds, changes and removes them.

#include "tests/common/QuorelTest.h"
#include "tst_GReduceSpeedArea_fixture.h"

#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VelkInterfaces/views/IReduceSpeedVehiType.h"

#include <stdexcept>

using namespace ReduceSpeedFixture;
using namespace RoadFixture;

namespace {

Online::DynaReduceSpeedVehiTypeParam vehiType(int code, double speed, double sd = 5.0)
{
    Online::DynaReduceSpeedVehiTypeParam p;
    p.vehiTypeCode = code;
    p.averageSpeed = speed;
    p.speedSd = sd;
    return p;
}

Online::DynaReduceSpeedIntervalParam interval(int start, int end, QList<Online::DynaReduceSpeedVehiTypeParam> types = {},
                                              int id = -1, int areaId = 9)
{
    Online::DynaReduceSpeedIntervalParam p;
    p.id = id;
    p.reduceSpeedAreaId = areaId;
    p.startTime = start;
    p.endTime = end;
    p.reduceSpeedVehicleTypeParams = types;
    return p;
}

QList<long> starts(GReduceSpeedArea* area)
{
    QList<long> result;
    for (IReduceSpeedInterval* i : area->reduceSpeedIntervals())
        result << i->intervalStartTime();
    return result;
}

} // namespace

class TestGReduceSpeedArea : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setScale(1.0); }

    // 0.5 m per pixel: a 200 pixel link is 100 m long and 1 m is 2 pixels.
    void placementOnLane_data()
    {
        QTest::addColumn<double>("location");   // metres
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("expLocation");
        QTest::addColumn<double>("expLength");
        QTest::addColumn<double>("startX");      // metres along the lane
        QTest::addColumn<double>("endX");
        QTest::newRow("inside the lane") << 20.0 << 30.0 << 20.0 << 30.0 << 20.0 << 50.0;
        QTest::newRow("running past the end") << 20.0 << 500.0 << 20.0 << 80.0 << 20.0 << 100.0;
        QTest::newRow("shorter than a metre") << 10.0 << 0.5 << 9.5 << 1.0 << 9.5 << 10.5;
        QTest::newRow("short, within the first metre") << 0.2 << 0.5 << 0.0 << 0.7 << 0.0 << 0.7;
        // The start goes to the first point, the end to the last; location keeps its value.
        QTest::newRow("beyond the end") << 150.0 << 10.0 << 150.0 << 100.0 << 0.0 << 100.0;
    }
    void placementOnLane()
    {
        QFETCH(double, location);
        QFETCH(double, length);
        QFETCH(double, expLocation);
        QFETCH(double, expLength);
        QFETCH(double, startX);
        QFETCH(double, endX);
        setScale(0.5);
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(200.0), {3.5});
        ReduceSpeedArea* rec = areas.record(9, 1, 1, 0, location * 2.0, length * 2.0);
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), rec);

        QVERIFY(area->mpStartVertex && area->mpEndVertex);
        QVERIFY(qAbs(rec->location - expLocation * 2.0) < 1e-6);
        QVERIFY(qAbs(rec->areaLength - expLength * 2.0) < 1e-6);
        QVERIFY(qAbs(area->location(UnitOfMeasure::Metric) - expLocation) < 1e-6);
        QVERIFY(qAbs(area->areaLength(UnitOfMeasure::Metric) - expLength) < 1e-6);
        const QPointF start(startX * 2.0, 0.0);
        const QPointF end(endX * 2.0, 0.0);
        QCOMPARE(area->mStartPoint, start);
        QCOMPARE(area->mEndPoint, end);
        QCOMPARE(recordPoint(area->mpStartVertex), start);
        QCOMPARE(recordPoint(area->mpEndVertex), end);
        QCOMPARE(area->mpStartVertex->pos(), start);
        QCOMPARE(area->mpEndVertex->pos(), end);
        QCOMPARE(area->mpStartVertex->parentItem(), area);
        QCOMPARE(area->mpEndVertex->parentItem(), area);
    }

    void newAreaStandsAboveItsRoad()
    {
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {3.5, 3.5});
        link->setZValue(2.0);
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(1), areas.record(9, 1, 2, 0, 10, 20));
        QCOMPARE(area->type(), 65549);
        QCOMPARE(area->parentItem(), link);
        QVERIFY(qAbs(area->zValue() - 2.01) < 1e-9);
        QVERIFY(area->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(!(area->flags() & QGraphicsItem::ItemIsMovable));
        QCOMPARE(GReduceSpeedArea::iToGReduceSpeedArea(area), area);
        QCOMPARE(area->sectionId(), 1L);
        QCOMPARE(area->laneNumber(), 2);
        QCOMPARE(area->name(), QStringLiteral("area 9"));
    }

    // The record names link 1, lane 2: the area finds the lane and sits just above the link.
    void storedOnLink()
    {
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {3.5, 3.5});
        link->setZValue(2.0);
        GReduceSpeedArea* area = areas.stored(areas.record(9, 1, 2, 0, 10, 20));
        QCOMPARE(area->mpLaneObject, static_cast<ILaneObject*>(link->mlGLane.at(1)));
        QCOMPARE(area->parentItem(), link);
        QVERIFY(qAbs(area->zValue() - 2.0001) < 1e-9);
        const QPointF centre = link->mlGLane.at(1)->centerPoints()->first();
        QCOMPARE(area->mStartPoint, QPointF(10.0, centre.y()));
        QCOMPARE(area->mEndPoint, QPointF(30.0, centre.y()));
    }

    void storedOnLaneConnector()
    {
        Areas areas;
        GLink* from = areas.net.addLink(1, eastward(100.0), {3.5, 3.5});
        GLink* to = areas.net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
        GConnector* connector = areas.net.addConnector(7, from, to, {{1, 1}, {2, 2}});
        GReduceSpeedArea* area = areas.stored(areas.record(9, 7, 2, 2, 5, 10));
        GLaneConnector* expected = connector->mlGLaneConnector.at(1);
        QCOMPARE(area->mpLaneObject, static_cast<ILaneObject*>(expected));
        QCOMPARE(area->parentItem(), connector);
        QVERIFY(area->mpStartVertex && area->mpEndVertex);
        QPointF p;
        QVERIFY(expected->getPointByDist(5.0, p));
        QVERIFY(qAbs(area->mStartPoint.x() - p.x()) < 1e-6);
    }

    // Nothing to stand on: no lane object and no handles; the record is left as it was.
    void storedWithoutLaneObject_data()
    {
        QTest::addColumn<int>("roadId");
        QTest::addColumn<int>("laneNumber");
        QTest::addColumn<int>("toLaneNumber");
        QTest::newRow("no such link") << 5 << 1 << 0;
        QTest::newRow("no such connector") << 8 << 1 << 1;
        QTest::newRow("connector without that lane pair") << 7 << 1 << 2;
    }
    void storedWithoutLaneObject()
    {
        QFETCH(int, roadId);
        QFETCH(int, laneNumber);
        QFETCH(int, toLaneNumber);
        Areas areas;
        GLink* from = areas.net.addLink(1, eastward(100.0), {3.5, 3.5});
        GLink* to = areas.net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
        areas.net.addConnector(7, from, to, {{1, 1}});
        ReduceSpeedArea* rec = areas.record(9, roadId, laneNumber, toLaneNumber, 5, 10);
        GReduceSpeedArea* area = areas.stored(rec);
        QVERIFY(!area->mpLaneObject);
        QVERIFY(!area->mpStartVertex && !area->mpEndVertex);
        QCOMPARE(rec->location, 5.0);
        QVERIFY(area->shape().isEmpty());
        area->adjust();   // nothing to re-derive
        area->calcTeminalVertex();
        QVERIFY(!area->mpStartVertex);
    }

    void storedLaneNumberOutsideTheLink()
    {
        Areas areas;
        areas.net.addLink(1, eastward(100.0), {3.5});
        ReduceSpeedArea* rec = areas.record(9, 1, 3, 0, 5, 10);
        try {
            areas.stored(rec);
            QFAIL("no error");
        } catch (const std::out_of_range& error) {
            QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Index out of range in ListHash::at()"));
        }
    }

    // Moving a handle reports to the area, which projects both onto the lane.
    void dragHandles_data()
    {
        QTest::addColumn<QPointF>("startTo");
        QTest::addColumn<QPointF>("endTo");
        QTest::addColumn<double>("expLocation");
        QTest::addColumn<double>("expLength");
        QTest::addColumn<QPointF>("expStart");
        QTest::addColumn<QPointF>("expEnd");
        QTest::newRow("end dragged further, off the centre line")
            << QPointF(20, 0) << QPointF(70, 3) << 20.0 << 50.0 << QPointF(20, 0) << QPointF(70, 0);
        QTest::newRow("start dragged back") << QPointF(5, -1) << QPointF(50, 0) << 5.0 << 45.0 << QPointF(5, 0)
                                            << QPointF(50, 0);
        QTest::newRow("end dragged to within a metre of the start: both go back")
            << QPointF(20, 0) << QPointF(20.5, 0) << 20.0 << 30.0 << QPointF(20, 0) << QPointF(50, 0);
        QTest::newRow("end dragged before the start: both go back")
            << QPointF(20, 0) << QPointF(10, 0) << 20.0 << 30.0 << QPointF(20, 0) << QPointF(50, 0);
    }
    void dragHandles()
    {
        QFETCH(QPointF, startTo);
        QFETCH(QPointF, endTo);
        QFETCH(double, expLocation);
        QFETCH(double, expLength);
        QFETCH(QPointF, expStart);
        QFETCH(QPointF, expEnd);
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        ReduceSpeedArea* rec = areas.record(9, 1, 1, 0, 20, 30);
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), rec);
        area->mpStartVertex->setPos(startTo);
        area->mpEndVertex->setPos(endTo);
        QVERIFY(qAbs(rec->location - expLocation) < 1e-6);
        QVERIFY(qAbs(rec->areaLength - expLength) < 1e-6);
        QCOMPARE(area->mpStartVertex->pos(), expStart);
        QCOMPARE(area->mpEndVertex->pos(), expEnd);
        QCOMPARE(recordPoint(area->mpStartVertex), expStart);
        QCOMPARE(recordPoint(area->mpEndVertex), expEnd);
    }

    // Links find the areas that stand on them by the link id the record names.
    void linkFindsItsAreas()
    {
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GLink* other = areas.net.addLink(2, eastward(100.0, 50.0), {4.0});
        ReduceSpeedArea* rec = areas.record(9, 1, 1, 0, 20, 30);
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), rec);
        const auto kinds = linkSeams().attached;
        QVERIFY(kinds.contains(GReduceSpeedArea::kType));
        const GLinkSeams::AttachedKind kind = kinds.value(GReduceSpeedArea::kType);
        QVERIFY(kind.standsOn(area, link));
        QVERIFY(!kind.standsOn(area, other));
        QCOMPARE(kind.graphicsItem(area), static_cast<QGraphicsItem*>(area));
    }

    // Intervals follow each other; rejected ones leave the record unchanged.
    void addIntervals()
    {
        IdFile ids;
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(9, 1, 1, 0, 20, 30));

        IReduceSpeedInterval* first = area->addReduceSpeedInterval(interval(0, 600, {vehiType(11, 30.0)}));
        QVERIFY(first);
        QVERIFY(first->id() > 0);
        QCOMPARE(first->reduceSpeedAreaId(), 9L);
        QCOMPARE(first->reduceSpeedVehiTypes().size(), 1);
        QCOMPARE(first->reduceSpeedVehiTypes().first()->vehiTypeCode(), 11L);

        QVERIFY(!area->addReduceSpeedInterval(interval(500, 900)));   // starts before the last ends
        QVERIFY(area->addReduceSpeedInterval(interval(600, 900)));    // starts exactly at its end
        QVERIFY(!area->addReduceSpeedInterval(interval(1000, 1000))); // empty
        QVERIFY(!area->addReduceSpeedInterval(interval(1200, 1000))); // reversed
        QCOMPARE(starts(area), (QList<long>{0, 600}));

        // A negative start counts from 0 and is not checked against the others.
        IReduceSpeedInterval* early = area->addReduceSpeedInterval(interval(-10, 100));
        QVERIFY(early);
        QCOMPARE(early->intervalStartTime(), 0L);
        QCOMPARE(early->intervalEndTime(), 100L);
        QCOMPARE(starts(area), (QList<long>{0, 600, 0}));
        QCOMPARE(area->findReduceSpeedIntervalByStartTime(600), area->reduceSpeedIntervals().at(1));
        QVERIFY(!area->findReduceSpeedIntervalByStartTime(601));
    }

    void refusedIntervals_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("typeCode");
        QTest::newRow("end before the first second") << 0 << 0 << 11;
        QTest::newRow("negative start, end not after 0") << -10 << -5 << 11;
        QTest::newRow("negative start, end 0") << -10 << 0 << 11;
        QTest::newRow("vehicle type entry refused") << 0 << 100 << -3;
    }
    void refusedIntervals()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, typeCode);
        IdFile ids;
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(9, 1, 1, 0, 20, 30));
        QVERIFY(!area->addReduceSpeedInterval(interval(start, end, {vehiType(12, 20.0), vehiType(typeCode, 20.0)})));
        QVERIFY(area->reduceSpeedIntervals().isEmpty());
    }

    void addIntervalWithoutIdGenerator()
    {
        const QSqlDatabase open = gDB;
        gDB = QSqlDatabase();
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(9, 1, 1, 0, 20, 30));
        QVERIFY(!area->addReduceSpeedInterval(interval(0, 100)));
        QVERIFY(area->reduceSpeedIntervals().isEmpty());
        gDB = open;
    }

    void updateAndRemoveIntervals()
    {
        IdFile ids;
        Areas areas;
        GLink* link = areas.net.addLink(1, eastward(100.0), {4.0});
        GReduceSpeedArea* area = areas.onLaneObject(link->mlGLane.at(0), areas.record(9, 1, 1, 0, 20, 30));
        IReduceSpeedInterval* a = area->addReduceSpeedInterval(interval(0, 300, {vehiType(11, 30.0)}));
        IReduceSpeedInterval* b = area->addReduceSpeedInterval(interval(300, 600, {vehiType(11, 40.0)}));
        QVERIFY(a && b);
        const long aId = a->id();

        QVERIFY(!area->updateReduceSpeedInterval(interval(0, 200, {}, aId, 10)));   // another area
        QVERIFY(!area->updateReduceSpeedInterval(interval(0, 200, {}, 99999, 9)));  // no such interval
        QVERIFY(!area->updateReduceSpeedInterval(interval(200, 200, {}, aId, 9)));
        QCOMPARE(a->intervalEndTime(), 300L);

        QVERIFY(area->updateReduceSpeedInterval(interval(10, 200, {vehiType(12, 25.0), vehiType(13, 15.0)}, aId, 9)));
        QCOMPARE(a->intervalStartTime(), 10L);
        QCOMPARE(a->intervalEndTime(), 200L);
        QCOMPARE(a->reduceSpeedVehiTypes().size(), 2);
        QCOMPARE(a->reduceSpeedVehiTypes().at(0)->vehiTypeCode(), 12L);

        QVERIFY(area->updateReduceSpeedInterval(interval(-5, 250, {}, aId, 9)));
        QCOMPARE(a->intervalStartTime(), 0L);
        QVERIFY(a->reduceSpeedVehiTypes().isEmpty());

        area->removeReduceSpeedInterval(aId);
        QCOMPARE(area->reduceSpeedIntervals().size(), 1);
        QVERIFY(!area->findReduceSpeedIntervalById(aId));
        QCOMPARE(area->findReduceSpeedIntervalById(b->id()), b);
        area->removeReduceSpeedInterval(12345);   // unknown: nothing happens
        QCOMPARE(area->reduceSpeedIntervals().size(), 1);
    }
};

QUOREL_TEST_MAIN(TestGReduceSpeedArea)
#include "tst_GReduceSpeedArea.moc"
