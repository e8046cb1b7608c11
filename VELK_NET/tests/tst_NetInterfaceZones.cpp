// Road-event zones through the interface: accident, limited and road work
// zones placed on a link or a connector with their lane-number rules and
// logged refusals, look-up, listing, change and removal, and the passageway
// length of a reconstruction from its design values.

#include "tst_api_fixture.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "tests/common/QuorelTest.h"

#include <cmath>

using namespace ApiFixture;

namespace {

// A three-lane link a (200 long), a one-lane link b and a connector a -> b
// joining lane 3 of a to lane 1 of b, in a network file, with the interface
// as the root's network interface.
struct ZoneSetUp
{
    ZoneSetUp()
        : net(&network)
    {
        opened = file.open();
        root.net = &net;
        gNet.config()->scale = 1.0;
        a = network.addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5, 3.5});
        b = network.addLink({QPointF(240, 0), QPointF(440, 0)}, {3.5});
        if (a && b)
            connector = network.connect(a, b, {3}, {1});
        log.criticals.clear();
    }
    bool valid() const { return opened && a && b && connector; }

    NetFile file;
    TestRoot root;
    ApiNetwork network;
    BuildingNet net;
    LogCapture log;
    bool opened = false;
    GLink* a = nullptr;
    GLink* b = nullptr;
    GConnector* connector = nullptr;
};

// A work link eastward along y = 0 with two lanes, the opposite link
// westward along y = -10, a link running the same way along y = -20 and one
// far off, and a road work zone on the work link's inner lane starting at
// once, with buffer and transition sections.
struct DiversionSetUp
{
    DiversionSetUp()
        : net(&network)
    {
        opened = file.open();
        root.net = &net;
        gNet.config()->scale = 1.0;
        work = network.addLink({QPointF(0, 0), QPointF(600, 0)}, {3.5, 3.5});
        opposite = network.addLink({QPointF(600, -10), QPointF(0, -10)}, {3.5, 3.5});
        sameWay = network.addLink({QPointF(0, -20), QPointF(600, -20)}, {3.5, 3.5});
        farOff = network.addLink({QPointF(600, -300), QPointF(0, -300)}, {3.5, 3.5});
        Online::DynaRoadWorkZoneParam param;
        param.roadId = work ? int(work->id()) : 0;
        param.laneNumbers = {1};
        param.location = 250.0;
        param.length = 100.0;
        param.limitSpeed = 40.0;
        param.startTime = 0;
        param.duration = 1800;
        param.upCautionLength = 0.0;
        param.upTransitionLength = 50.0;
        param.upBufferLength = 20.0;
        param.downTransitionLength = 30.0;
        param.downTerminationLength = 0.0;
        param.logoIndexes = {0, 0, 0, 0, 0, 0, 0};
        zone = work ? GRoadWorkZone::iToGRoadWorkZone(net.createRoadWorkZone(param)) : nullptr;
        log.criticals.clear();
    }
    bool valid() const { return opened && work && opposite && sameWay && farOff && zone; }
    Online::DynaReconstructionParam request() const
    {
        Online::DynaReconstructionParam param;
        param.roadWorkZoneId = int(zone->id());
        param.beBorrowedLinkId = int(opposite->id());
        param.passagewayLength = 30.0;
        param.passagewayLimitedSpeed = 15.0;
        param.borrowedNum = 1;
        return param;
    }

    NetFile file;
    TestRoot root;
    ApiNetwork network;
    BuildingNet net;
    LogCapture log;
    bool opened = false;
    GLink* work = nullptr;
    GLink* opposite = nullptr;
    GLink* sameWay = nullptr;
    GLink* farOff = nullptr;
    GRoadWorkZone* zone = nullptr;
};

QList<int> sorted(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

class TestNetInterfaceZones : public QObject
{
    Q_OBJECT

private slots:
    // Road: "link", "connector" or "nowhere" (an id no road has).
    void accidentZone_refusals_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QList<int>>("toLanes");
        QTest::addColumn<QString>("message");   // empty: refused without a word
        QTest::newRow("no lanes") << "link" << QList<int>{} << QList<int>{}
                                  << "createAccidentZone: failed, from lane is empty";
        QTest::newRow("to lanes of another count")
            << "connector" << QList<int>{2} << QList<int>{0, 1}
            << "createAccidentZone: failed, to_lane num: 2 is different from from_lane num: 1";
        QTest::newRow("a gap") << "link" << QList<int>{0, 2} << QList<int>{}
                               << "createAccidentZone: failed, number is not sequential";
        QTest::newRow("a lane beyond the link")
            << "link" << QList<int>{2, 3} << QList<int>{}
            << "createAccidentZone: failed, illegal number, rightLaneNumber: 2, leftLaneNumber: 3 (lane cnt of the "
               "link: 3)";
        QTest::newRow("a link that does not exist") << "nowhere" << QList<int>{0} << QList<int>{} << QString();
        QTest::newRow("from lanes with a gap on a connector")
            << "connector" << QList<int>{0, 2} << QList<int>{0, 1} << QString();
        QTest::newRow("to lanes with a gap on a connector")
            << "connector" << QList<int>{1, 2} << QList<int>{0, 2}
            << "createAccidentZone: failed, number is not sequential";
        QTest::newRow("a from lane beyond the connector's link")
            << "connector" << QList<int>{2, 3} << QList<int>{0, 1}
            << "createAccidentZone: failed, in FromLaneNumbers of connector %1, leftLaneNumber(3) or "
               "rightLaneNumber(2) is illegal";
        QTest::newRow("a to lane beyond the connector's link")
            << "connector" << QList<int>{1, 2} << QList<int>{0, 1}
            << "createAccidentZone: failed, in ToLaneNumbers of connector %1, leftLaneNumber(1) or "
               "rightLaneNumber(0) is illegal";
    }
    void accidentZone_refusals()
    {
        QFETCH(QString, road);
        QFETCH(QList<int>, lanes);
        QFETCH(QList<int>, toLanes);
        QFETCH(QString, message);
        ZoneSetUp s;
        QVERIFY(s.valid());
        Online::DynaAccidentZoneParam param;
        param.roadId = road == QLatin1String("link") ? int(s.a->id())
                       : road == QLatin1String("connector") ? int(s.connector->id())
                                                            : 999999;
        param.laneNumbers = lanes;
        param.toLaneNumbers = toLanes;
        param.length = 20.0;
        QCOMPARE(s.net.createAccidentZone(param), nullptr);
        QVERIFY(s.net.accidentZones().isEmpty());
        if (message.contains(QLatin1String("%1")))
            message = message.arg(s.connector->id());
        QCOMPARE(s.log.criticals, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void accidentZone_createdOnALink_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("location");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("controlLength");
        QTest::newRow("before a run") << false << 10.0 << 20.0 << 10.5;
        // From the link's start: a zone further on would be cut at the link's end.
        QTest::newRow("as long as its link") << false << 0.0 << 200.0 << 10.0;
        QTest::newRow("during a run") << true << 10.0 << 20.0 << 30.0;
    }
    void accidentZone_createdOnALink()
    {
        QFETCH(bool, running);
        QFETCH(double, location);
        QFETCH(double, length);
        QFETCH(double, controlLength);
        ZoneSetUp s;
        QVERIFY(s.valid());
        s.root.simu.running = running;
        s.root.simu.timeMs = running ? 125500 : 0;
        Online::DynaAccidentZoneParam param;
        param.roadId = int(s.a->id());
        param.name = QStringLiteral("追尾");
        param.location = location;
        param.length = length;
        param.laneNumbers = {2, 0, 1};
        param.startTime = 60;
        param.duration = 600;
        param.controlLength = controlLength;
        param.limitSpeed = 4.0;
        param.level = 2;
        param.needStayed = false;
        IAccidentZone* zone = s.net.createAccidentZone(param);
        QVERIFY(zone);
        QVERIFY(s.log.criticals.isEmpty());
        auto* item = GAccidentZone::iToGAccidentZone(zone);
        AccidentZone* record = item->mpAccidentZone;
        QVERIFY(record->accidentZoneId > 0);
        QCOMPARE(record->roadType, QStringLiteral("link"));
        QCOMPARE(record->name, param.name);
        QCOMPARE(record->location, float(location));
        // A zone as long as its link ends 0.01 m short of it.
        QCOMPARE(record->zoneLength, float(length < 200.0 ? length : length - 0.01));
        QCOMPARE(record->lanes.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(record->lanes.at(i)->laneNumber, i);
            QCOMPARE(record->lanes.at(i)->toLaneNumber, -1);
            QCOMPARE(record->lanes.at(i)->accidentZoneId, record->accidentZoneId);
        }
        // A control length of 10 or less keeps the default.
        if (controlLength > 10.0)
            QCOMPARE(record->controlLength, controlLength);
        else
            QCOMPARE(record->controlLength, AccidentZone().controlLength);
        QCOMPARE(record->limitedSpeed, 4.0);
        const int start = running ? 125 : 60;
        QCOMPARE(record->startTime, start);
        QCOMPARE(record->intervals.size(), 1);
        AccidentZoneInterval* interval = record->intervals.first();
        QCOMPARE(interval->mStartTime, start);
        QCOMPARE(interval->mEndTime, start + 600);
        QCOMPARE(interval->param->zoneLength, float(length));
        QCOMPARE(interval->param->laneNumbers, (QList<int>{0, 1, 2}));
        QCOMPARE(item->mbRestoreAfterSimu, false);
        QCOMPARE(item->mStartTimeMs, qint64(running ? 125500 : 0));
        QCOMPARE(s.net.accidentZones(), QList<IAccidentZone*>{zone});
        QCOMPARE(s.net.findAccidentZone(record->accidentZoneId), zone);
        QCOMPARE(s.net.findAccidentZone(record->accidentZoneId + 1000), nullptr);
        s.net.removeAccidentZone(zone);
        QVERIFY(s.net.accidentZones().isEmpty());
    }

    void accidentZone_onAConnectorPairsItsLanes()
    {
        ZoneSetUp s;
        QVERIFY(s.valid());
        GLink* c = s.network.addLink({QPointF(240, 20), QPointF(440, 20)}, {3.5, 3.5});
        GConnector* wide = s.network.connect(s.a, c, {2, 3}, {1, 2});
        QVERIFY(wide);
        Online::DynaAccidentZoneParam param;
        param.roadId = int(wide->id());
        param.laneNumbers = {2, 1};
        param.toLaneNumbers = {1, 0};
        param.length = 5.0;
        IAccidentZone* zone = s.net.createAccidentZone(param);
        QVERIFY(zone);
        AccidentZone* record = GAccidentZone::iToGAccidentZone(zone)->mpAccidentZone;
        QCOMPARE(record->roadType, QStringLiteral("connector"));
        QCOMPARE(record->lanes.size(), 2);
        QCOMPARE(record->lanes.at(0)->laneNumber, 1);
        QCOMPARE(record->lanes.at(0)->toLaneNumber, 0);
        QCOMPARE(record->lanes.at(1)->laneNumber, 2);
        QCOMPARE(record->lanes.at(1)->toLaneNumber, 1);
    }

    void accidentZone_noIdIsRefused()
    {
        ZoneSetUp s;
        QVERIFY(s.valid());
        QVERIFY(s.file.failSequence(QStringLiteral("AccidentZone")));
        Online::DynaAccidentZoneParam param;
        param.roadId = int(s.a->id());
        param.laneNumbers = {0};
        param.length = 5.0;
        QCOMPARE(s.net.createAccidentZone(param), nullptr);
        QCOMPARE(s.log.criticals, QStringList{QStringLiteral("createAccidentZone: failed, ID got is 0")});
    }

    void accidentZone_update_data()
    {
        QTest::addColumn<double>("location");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("taken");   // location, length and level taken by the zone
        QTest::newRow("values past the thresholds") << 6.0 << 12.0 << 3 << true;
        QTest::newRow("values under the thresholds") << 4.0 << 8.0 << 4 << false;
    }
    void accidentZone_update()
    {
        QFETCH(double, location);
        QFETCH(double, length);
        QFETCH(int, level);
        QFETCH(bool, taken);
        ZoneSetUp s;
        QVERIFY(s.valid());
        Online::DynaAccidentZoneParam param;
        param.roadId = int(s.a->id());
        param.laneNumbers = {0};
        param.location = 20.0;
        param.length = 30.0;
        param.level = 1;
        IAccidentZone* zone = s.net.createAccidentZone(param);
        QVERIFY(zone);
        AccidentZone* record = GAccidentZone::iToGAccidentZone(zone)->mpAccidentZone;
        const float oldLocation = record->location;
        const float oldLength = record->zoneLength;
        Online::DynaAccidentZoneParam change = param;
        change.id = record->accidentZoneId;
        change.name = QStringLiteral("changed");
        change.location = location;
        change.length = length;
        change.level = level;
        change.startTime = 30;
        change.duration = 90;
        change.laneNumbers = {1};
        QVERIFY(s.net.updateAccidentZone(change));
        QCOMPARE(record->name, QStringLiteral("changed"));
        QCOMPARE(record->location, taken ? float(location) : oldLocation);
        QCOMPARE(record->zoneLength, taken ? float(length) : oldLength);
        QCOMPARE(record->level, taken ? level : 1);
        QCOMPARE(record->startTime, 30);
        // The first interval takes the request as given.
        AccidentZoneInterval* interval = record->intervals.first();
        QCOMPARE(interval->param->location, float(location));
        QCOMPARE(interval->param->zoneLength, float(length));
        QCOMPARE(interval->mStartTime, 30);
        QCOMPARE(interval->mEndTime, 120);
        QCOMPARE(interval->param->laneNumbers, QList<int>{1});

        change.id = record->accidentZoneId + 1000;
        QVERIFY(!s.net.updateAccidentZone(change));
        QCOMPARE(s.log.criticals, QStringList{QStringLiteral("The accidentZone does not exist")});
    }

    void limitedZone_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QList<int>>("toLanes");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("message");
        QTest::newRow("on a link, lanes out of order") << "link" << QList<int>{1, 0} << QList<int>{} << true
                                                       << QString();
        QTest::newRow("no lanes") << "link" << QList<int>{} << QList<int>{} << false
                                  << "The mlFromLaneNumber is empty.";
        QTest::newRow("to lanes of another count") << "connector" << QList<int>{2} << QList<int>{0, 0} << false
                                                   << "The mlFromLaneNumber's size is different from mlToLaneNumber.";
        QTest::newRow("a lane beyond the link") << "link" << QList<int>{3} << QList<int>{} << false << QString();
        QTest::newRow("a link that does not exist") << "nowhere" << QList<int>{0} << QList<int>{} << false
                                                    << QString();
        QTest::newRow("on a connector") << "connector" << QList<int>{2} << QList<int>{0} << true << QString();
        // On a connector the numbers are not sorted: 0 - 1 + 1 is not 2.
        QTest::newRow("on a connector, lanes out of order")
            << "connector" << QList<int>{2, 1} << QList<int>{0, 0} << false << QString();
    }
    void limitedZone()
    {
        QFETCH(QString, road);
        QFETCH(QList<int>, lanes);
        QFETCH(QList<int>, toLanes);
        QFETCH(bool, created);
        QFETCH(QString, message);
        ZoneSetUp s;
        QVERIFY(s.valid());
        gNet.config()->scale = 0.5;
        s.root.simu.timeMs = 4000;
        Online::DynaLimitedZoneParam param;
        param.name = QStringLiteral("限速");
        param.roadId = road == QLatin1String("link") ? int(s.a->id())
                       : road == QLatin1String("connector") ? int(s.connector->id())
                                                            : 999999;
        param.laneNumbers = lanes;
        param.toLaneNumbers = toLanes;
        // Short enough for the connector (about 40 scene units): a zone past
        // its road's end is cut there.
        param.location = 5.0;
        param.length = 10.0;
        param.limitSpeed = 36.0;
        param.duration = 300;
        ILimitedZone* zone = s.net.createLimitedZone(param, UnitOfMeasure::Metric);
        QCOMPARE(zone != nullptr, created);
        QCOMPARE(s.log.criticals, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(s.net.limitedZones().size(), created ? 1 : 0);
        if (!created)
            return;
        GLimitedZone* item = GLimitedZone::iToGLimitedZone(zone);
        LimitedZone* record = item->mpLimitedZone;
        // Metres and km/h in, scene units out: 36 km/h is 10 m/s.
        QCOMPARE(record->location, 10.0);
        QCOMPARE(record->zoneLength, 20.0);
        QCOMPARE(record->limitSpeed, 20.0);
        QCOMPARE(record->duration, 300);
        QCOMPARE(record->roadType, road);
        QCOMPARE(record->lanes.size(), lanes.size());
        QCOMPARE(record->lanes.first()->laneNumber, sorted(lanes).first());
        QCOMPARE(record->lanes.first()->toLaneNumber, toLanes.isEmpty() ? -1 : toLanes.first());
        QCOMPARE(item->mStartTimeMs, qint64(4000));
        QCOMPARE(s.net.findLimitedZone(record->limitedZoneId), zone);

        // Name, location, length and duration change as given; the speed stays.
        Online::DynaLimitedZoneParam change = param;
        change.id = record->limitedZoneId;
        change.name = QStringLiteral("changed");
        change.location = 12.0;
        change.length = 20.0;
        change.limitSpeed = 72.0;
        change.duration = 60;
        QVERIFY(s.net.updateLimitedZone(change, UnitOfMeasure::Metric));
        QCOMPARE(record->name, QStringLiteral("changed"));
        QCOMPARE(record->location, 12.0);
        QCOMPARE(record->zoneLength, 20.0);
        QCOMPARE(record->limitSpeed, 20.0);
        QCOMPARE(record->duration, 60);
        change.id = record->limitedZoneId + 1000;
        QVERIFY(!s.net.updateLimitedZone(change, UnitOfMeasure::Metric));
        QVERIFY(s.log.criticals.isEmpty());

        const long id = record->limitedZoneId;
        s.net.removeLimitedZone(zone);
        QVERIFY(s.net.limitedZones().isEmpty());
        QCOMPARE(s.net.findLimitedZone(id), nullptr);
    }

    // Lengths: the five control lengths then the zone length.
    void roadWorkZone_refusals_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QList<int>>("toLanes");
        QTest::addColumn<QList<double>>("lengths");
        QTest::addColumn<QList<int>>("times");   // start, duration
        QTest::addColumn<QList<int>>("logos");
        QTest::addColumn<QString>("message");
        const QList<double> none{-1, -1, -1, -1, -1, 20};
        const QList<int> times{0, 600};
        const QList<int> logos{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("no lanes") << "link" << QList<int>{} << QList<int>{} << none << times << logos
                                  << "createRoadWorkZone: failed, from lane is empty";
        QTest::newRow("to lanes of another count")
            << "connector" << QList<int>{2} << QList<int>{0, 0} << none << times << logos
            << "createRoadWorkZone: failed, to_lane num: 2 is different from from_lane num: 1";
        QTest::newRow("a gap") << "link" << QList<int>{0, 2} << QList<int>{} << none << times << logos
                               << "createRoadWorkZone: failed, number is not sequential";
        QTest::newRow("a link that does not exist") << "nowhere" << QList<int>{0} << QList<int>{} << none << times
                                                    << logos << "createRoadWorkZone: failed, link 999999 doesn't exist";
        QTest::newRow("a lane beyond the link")
            << "link" << QList<int>{1, 2, 3} << QList<int>{} << none << times << logos
            << "createRoadWorkZone: failed, illegal number, rightLaneNumber: 1, leftLaneNumber: 3 (lane cnt of the "
               "link: 3)";
        QTest::newRow("a negative start") << "link" << QList<int>{0} << QList<int>{} << none << QList<int>{-1, 600}
                                          << logos << "createRoadWorkZone: failed, startTime -1 is illegal";
        QTest::newRow("a negative duration") << "link" << QList<int>{0} << QList<int>{} << none << QList<int>{0, -5}
                                             << logos << "createRoadWorkZone: failed, duration -5 is illegal";
        QTest::newRow("one control length given")
            << "link" << QList<int>{0} << QList<int>{} << QList<double>{0, -1, -1, -1, -1, 20} << times << logos
            << "createRoadWorkZone: failed, length is illegal";
        QTest::newRow("a negative zone length with control lengths")
            << "link" << QList<int>{0} << QList<int>{} << QList<double>{10, 10, 10, 10, 10, -1} << times << logos
            << "createRoadWorkZone: failed, length is illegal";
        QTest::newRow("six sign indices") << "link" << QList<int>{0} << QList<int>{} << none << times
                                          << QList<int>{0, 0, 0, 0, 0, 0}
                                          << "createRoadWorkZone: failed, size of LogoIndex(6) is not equal to 7";
        QTest::newRow("a sign index past its slot")
            << "link" << QList<int>{0} << QList<int>{} << none << times << QList<int>{0, 0, 99, 0, 0, 0, 0}
            << QStringLiteral("createRoadWorkZone: failed, LogoIndex[2]=99, LogoName size is %1")
                   .arg(GRoadWorkZone::mmLogoName.value(2).size());
        QTest::newRow("from lanes out of order on a connector")
            << "wide" << QList<int>{2, 1} << QList<int>{0, 1} << none << times << logos
            << "createRoadWorkZone: failed, FromLaneNumber is not sequential";
        QTest::newRow("to lanes out of order on a connector")
            << "wide" << QList<int>{1, 2} << QList<int>{1, 0} << none << times << logos
            << "createRoadWorkZone: failed, ToLaneNumber is not sequential";
        QTest::newRow("a to lane beyond the connector's link")
            << "connector" << QList<int>{2} << QList<int>{1} << none << times << logos
            << "createRoadWorkZone: failed, in ToLaneNumbers of connector %1, leftLaneNumber(1) or "
               "rightLaneNumber(1) is illegal";
    }
    void roadWorkZone_refusals()
    {
        QFETCH(QString, road);
        QFETCH(QList<int>, lanes);
        QFETCH(QList<int>, toLanes);
        QFETCH(QList<double>, lengths);
        QFETCH(QList<int>, times);
        QFETCH(QList<int>, logos);
        QFETCH(QString, message);
        ZoneSetUp s;
        QVERIFY(s.valid());
        GLink* c = s.network.addLink({QPointF(240, 20), QPointF(440, 20)}, {3.5, 3.5});
        GConnector* wide = s.network.connect(s.a, c, {2, 3}, {1, 2});
        QVERIFY(wide);
        Online::DynaRoadWorkZoneParam param;
        param.roadId = road == QLatin1String("link")        ? int(s.a->id())
                       : road == QLatin1String("connector") ? int(s.connector->id())
                       : road == QLatin1String("wide")      ? int(wide->id())
                                                            : 999999;
        param.laneNumbers = lanes;
        param.toLaneNumbers = toLanes;
        param.upCautionLength = lengths.at(0);
        param.upTransitionLength = lengths.at(1);
        param.upBufferLength = lengths.at(2);
        param.downTransitionLength = lengths.at(3);
        param.downTerminationLength = lengths.at(4);
        param.length = lengths.at(5);
        param.startTime = times.at(0);
        param.duration = times.at(1);
        param.logoIndexes = logos;
        QCOMPARE(s.net.createRoadWorkZone(param), nullptr);
        QVERIFY(s.net.roadWorkZones().isEmpty());
        if (message.contains(QLatin1String("%1")))
            message = message.arg(s.connector->id());
        QCOMPARE(s.log.criticals, QStringList{message});
    }

    void roadWorkZone_created_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("startTime");
        QTest::addColumn<bool>("noControlArea");
        QTest::newRow("before a run, starting later") << false << 600 << false;
        QTest::newRow("before a run, control area generated") << false << 0 << true;
        QTest::newRow("during a run") << true << 600 << false;
    }
    void roadWorkZone_created()
    {
        QFETCH(bool, running);
        QFETCH(int, startTime);
        QFETCH(bool, noControlArea);
        ZoneSetUp s;
        QVERIFY(s.valid());
        s.root.simu.running = running;
        s.root.simu.timeMs = running ? 42000 : 0;
        Online::DynaRoadWorkZoneParam param;
        param.roadId = int(s.a->id());
        param.name = QStringLiteral("施工");
        param.laneNumbers = {2, 1};
        param.location = 60.0;
        param.length = 40.0;
        param.limitSpeed = 36.0;
        param.startTime = startTime;
        param.duration = 900;
        if (!noControlArea) {
            param.upCautionLength = 20.0;
            param.upTransitionLength = 10.0;
            param.upBufferLength = 0.0;
            param.downTransitionLength = 10.0;
            param.downTerminationLength = 5.0;
        }
        param.generateControlArea = noControlArea;
        param.logoIndexes = {0, 1, 1, 0, 0, 0, 1};
        IRoadWorkZone* zone = s.net.createRoadWorkZone(param);
        QVERIFY(zone);
        QCOMPARE(s.log.criticals, noControlArea ? QStringList{QStringLiteral("createRoadWorkZone: control area has "
                                                                             "generated")}
                                                : QStringList());
        GRoadWorkZone* item = GRoadWorkZone::iToGRoadWorkZone(zone);
        RoadWorkZone* record = item->mpRoadWorkZone;
        QCOMPARE(record->roadType, QStringLiteral("link"));
        QCOMPARE(record->lanes.size(), 2);
        QCOMPARE(record->lanes.at(0)->laneNumber, 1);
        QCOMPARE(record->lanes.at(1)->laneNumber, 2);
        QCOMPARE(record->lanes.at(1)->toLaneNumber, -1);
        QVERIFY(std::abs(record->limitSpeed - 10.0) < 1e-9);
        QCOMPARE(record->startTime, running ? 42 : startTime);
        QCOMPARE(item->mbCreatedInRun, running);
        // A zone that appears later is drawn faintly before a run.
        QCOMPARE(item->opacity(), !running && startTime > 0 ? 0.5 : 1.0);
        if (!noControlArea) {
            QVERIFY(record->dispUpCautionLogo);
            QVERIFY(!record->dispBufferLogo);
            QVERIFY(record->dispTerminationLogo);
        }
        QCOMPARE(record->confluenceName, GRoadWorkZone::mmLogoName.value(1).at(1));
        QCOMPARE(record->limitedSpeedName, GRoadWorkZone::mmLogoName.value(2).at(1));
        QCOMPARE(record->removeLimitedSpeedName, GRoadWorkZone::mmLogoName.value(6).at(1));
        QCOMPARE(s.net.roadWorkZones(), QList<IRoadWorkZone*>{zone});
        QCOMPARE(s.net.findRoadWorkZone(record->roadWorkZoneId), zone);
        s.net.removeRoadWorkZone(zone);
        QVERIFY(s.net.roadWorkZones().isEmpty());
    }

    void roadWorkZone_update_data()
    {
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QList<int>>("toLanes");
        QTest::addColumn<QList<int>>("logos");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("message");      // empty: accepted
        QTest::addColumn<QList<int>>("storedLanes");
        QTest::newRow("lanes out of order") << QList<int>{2, 0, 1} << QList<int>{} << QList<int>{0, 0, 1, 0, 0, 0, 0}
                                            << false << QString() << QList<int>{0, 1, 2};
        QTest::newRow("a gap") << QList<int>{0, 2} << QList<int>{} << QList<int>{} << false
                               << "updateRoadWorkZone: failed, 序号不连续" << QList<int>{1};
        QTest::newRow("a lane beyond the link")
            << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{} << false
            << "updateRoadWorkZone: failed, rightLaneNumber: 1, leftLaneNumber: 3, lane cnt 3 in link %1"
            << QList<int>{1};
        QTest::newRow("to lanes given leave the lanes") << QList<int>{0, 2} << QList<int>{0} << QList<int>{} << false
                                                        << QString() << QList<int>{1};
        QTest::newRow("during a run") << QList<int>{0} << QList<int>{} << QList<int>{} << true
                                      << "updateRoadWorkZone: failed, 仿真已启动，不可更新" << QList<int>{1};
        QTest::newRow("six sign indices") << QList<int>{} << QList<int>{} << QList<int>{1, 1, 1, 1, 1, 1} << false
                                          << QString() << QList<int>{1};
        QTest::newRow("a sign index past its slot") << QList<int>{} << QList<int>{} << QList<int>{0, 1, 99, 0, 0, 0, 1}
                                                    << false << QString() << QList<int>{1};
    }
    void roadWorkZone_update()
    {
        QFETCH(QList<int>, lanes);
        QFETCH(QList<int>, toLanes);
        QFETCH(QList<int>, logos);
        QFETCH(bool, running);
        QFETCH(QString, message);
        QFETCH(QList<int>, storedLanes);
        ZoneSetUp s;
        QVERIFY(s.valid());
        Online::DynaRoadWorkZoneParam param;
        param.roadId = int(s.a->id());
        param.laneNumbers = {1};
        param.location = 60.0;
        param.length = 40.0;
        IRoadWorkZone* zone = s.net.createRoadWorkZone(param);
        QVERIFY(zone);
        s.log.criticals.clear();
        RoadWorkZone* record = GRoadWorkZone::iToGRoadWorkZone(zone)->mpRoadWorkZone;
        const RoadWorkZone before = *record;
        s.root.simu.running = running;
        Online::DynaRoadWorkZoneParam change = param;
        change.id = record->roadWorkZoneId;
        change.name = QStringLiteral("changed");
        change.laneNumbers = lanes;
        change.toLaneNumbers = toLanes;
        change.logoIndexes = logos;
        change.startTime = 300;
        change.upCautionLength = 15.0;
        const bool accepted = message.isEmpty();
        QCOMPARE(s.net.updateRoadWorkZone(change), accepted);
        if (message.contains(QLatin1String("%1")))
            message = message.arg(s.a->id());
        QCOMPARE(s.log.criticals, accepted ? QStringList() : QStringList{message});
        QList<int> stored;
        for (RoadWorkZoneWithLane* lane : record->lanes)
            stored.append(lane->laneNumber);
        QCOMPARE(stored, storedLanes);
        // A refused change leaves the record as it was.
        QCOMPARE(record->name, accepted ? QStringLiteral("changed") : before.name);
        QCOMPARE(record->startTime, accepted ? 300 : before.startTime);
        QCOMPARE(record->dispUpCautionLogo, accepted ? true : before.dispUpCautionLogo);
        if (!accepted)
            return;
        QCOMPARE(GRoadWorkZone::iToGRoadWorkZone(zone)->opacity(), 0.5);
        const bool signsTaken = logos.size() == 7;
        QCOMPARE(record->confluenceName,
                 signsTaken ? GRoadWorkZone::mmLogoName.value(1).at(logos.at(1)) : before.confluenceName);
        // A name the slot does not offer keeps the slot's name.
        QCOMPARE(record->limitedSpeedName,
                 signsTaken && logos.at(2) < GRoadWorkZone::mmLogoName.value(2).size()
                     ? GRoadWorkZone::mmLogoName.value(2).at(logos.at(2))
                     : before.limitedSpeedName);
    }

    // Without a reconstruction to change: the refusals that come first.
    void reconstruction_refusals_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("message");
        QTest::newRow("removal during a run") << "remove" << true
                                              << "removeReconstruction: failed, simu is running.";
        QTest::newRow("change during a run") << "update" << true << "updateReconStruction: failed, simu is running.";
        // The same words when no reconstruction has the id.
        QTest::newRow("change of an id no reconstruction has") << "update" << false
                                                               << "updateReconStruction: failed, simu is running.";
    }
    void reconstruction_refusals()
    {
        QFETCH(QString, operation);
        QFETCH(bool, running);
        QFETCH(QString, message);
        ZoneSetUp s;
        QVERIFY(s.valid());
        s.root.simu.running = running;
        if (operation == QLatin1String("remove")) {
            s.net.removeReconstruction(nullptr);
        } else {
            Online::DynaReconstructionParam param;
            param.id = 12;
            QVERIFY(!s.net.updateReconStruction(param));
        }
        QCOMPARE(s.log.criticals, QStringList{message});
        QVERIFY(s.net.reconstructions().isEmpty());
        QCOMPARE(s.net.findReconstruction(12), nullptr);
    }

    void createReconstruction_refusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("after the first step") << "time" << "simuTime > 0";
        QTest::newRow("a zone id no zone has") << "zone" << "RoadWorkZone未找到";
        QTest::newRow("no link to borrow from") << "nowhere" << "RoadWorkZone未找到要借的道";
        QTest::newRow("the zone's own link") << "own" << "RoadWorkZone不可本路段借道";
        QTest::newRow("a link far off") << "far" << "RoadWorkZone 远距离借道";
        QTest::newRow("a link running the same way") << "same" << "RoadWorkZone 同向借道";
        QTest::newRow("more lanes than the zone closes") << "count" << "RoadWorkZone 借道数不满足";
        QTest::newRow("a passageway of no length") << "length" << "The passagewayLength is less than or equal to 0.";
        QTest::newRow("design values without superelevation or friction")
            << "design" << "detailed parameters error, included phih,ih,R,Dn,Dc.";
    }
    void createReconstruction_refusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        DiversionSetUp s;
        QVERIFY(s.valid());
        Online::DynaReconstructionParam param = s.request();
        if (change == QLatin1String("time"))
            s.root.simu.timeMs = 100;
        else if (change == QLatin1String("zone"))
            param.roadWorkZoneId = 999999;
        else if (change == QLatin1String("nowhere"))
            param.beBorrowedLinkId = 999999;
        else if (change == QLatin1String("own"))
            param.beBorrowedLinkId = int(s.work->id());
        else if (change == QLatin1String("far"))
            param.beBorrowedLinkId = int(s.farOff->id());
        else if (change == QLatin1String("same"))
            param.beBorrowedLinkId = int(s.sameWay->id());
        else if (change == QLatin1String("count"))
            param.borrowedNum = 2;
        else if (change == QLatin1String("length"))
            param.passagewayLength = 0.0;
        else if (change == QLatin1String("design")) {
            param.turnRadius = 100.0;
            param.superelevation = 0.0;
            param.frictionCoeff = 0.0;
        }
        QCOMPARE(s.net.createReconstruction(param), nullptr);
        QCOMPARE(s.log.criticals, QStringList{QStringLiteral("createReconstruction: failed, ") + message});
        QVERIFY(s.net.reconstructions().isEmpty());
        QVERIFY(s.net.limitedZones().isEmpty());
    }

    // The zone's link supplies the median and the lane width: a zone on a
    // connector is refused before anything is made.
    void createReconstruction_refusedOnAConnector()
    {
        ZoneSetUp s;
        QVERIFY(s.valid());
        Online::DynaRoadWorkZoneParam zoneParam;
        zoneParam.roadId = int(s.connector->id());
        zoneParam.laneNumbers = {2};
        zoneParam.toLaneNumbers = {0};
        zoneParam.location = 5.0;
        zoneParam.length = 10.0;
        IRoadWorkZone* zone = s.net.createRoadWorkZone(zoneParam);
        QVERIFY(zone);
        s.log.criticals.clear();
        Online::DynaReconstructionParam param;
        param.roadWorkZoneId = int(zone->id());
        param.beBorrowedLinkId = int(s.b->id());
        param.passagewayLength = 30.0;
        QCOMPARE(s.net.createReconstruction(param), nullptr);
        QCOMPARE(s.log.criticals,
                 QStringList{QStringLiteral("createReconstruction: failed, RoadWorkZone is not on a link")});
        QVERIFY(s.net.limitedZones().isEmpty());
    }

    // When the lanes cannot be borrowed, the limited zone made for the
    // reconstruction leaves the scene with it.
    void createReconstruction_borrowingFails()
    {
        DiversionSetUp s;
        QVERIFY(s.valid());
        // The borrowing draws ids for the zones that replace the work zone.
        QVERIFY(s.file.failSequence(QStringLiteral("RoadWorkZone")));
        QCOMPARE(s.net.createReconstruction(s.request()), nullptr);
        QCOMPARE(s.log.criticals, QStringList{QStringLiteral("createReconstruction: failed, Failed to borrow lane.")});
        QVERIFY(s.net.reconstructions().isEmpty());
        QVERIFY(s.net.limitedZones().isEmpty());
        QCOMPARE(s.net.findRoadWorkZone(s.zone->id()), static_cast<IRoadWorkZone*>(s.zone));
    }

    void createReconstruction_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("used");
        QTest::newRow("a passageway of 30 m") << 30.0 << 30.0;
        QTest::newRow("a passageway under 10 m is 10 m") << 5.0 << 10.0;
    }
    void createReconstruction()
    {
        QFETCH(double, given);
        QFETCH(double, used);
        DiversionSetUp s;
        QVERIFY(s.valid());
        Online::DynaReconstructionParam param = s.request();
        param.passagewayLength = given;
        IReconstruction* reconstruction = s.net.createReconstruction(param);
        QVERIFY2(reconstruction, qPrintable(s.log.criticals.join(QLatin1Char('\n'))));
        QVERIFY(s.log.criticals.isEmpty());
        auto* item = GReconstruction::iToGReconstruction(reconstruction);
        QCOMPARE(item->mpReconstruction->passagewayLength, used);
        QCOMPARE(item->mpReconstruction->borrowedNum, 1);
        QCOMPARE(item->mpReconstruction->roadWorkZoneId, int(s.zone->id()));
        QCOMPARE(s.net.reconstructions(), QList<IReconstruction*>{reconstruction});
        QCOMPARE(s.net.findReconstruction(reconstruction->id()), reconstruction);
        // The opposite link is limited over the borrowed stretch, on its inner lane.
        const QList<ILimitedZone*> limited = s.net.limitedZones();
        QCOMPARE(limited.size(), 1);
        LimitedZone* record = GLimitedZone::iToGLimitedZone(limited.first())->mpLimitedZone;
        QCOMPARE(record->roadId, int(s.opposite->id()));
        QCOMPARE(item->mpReconstruction->limitedZoneId, record->limitedZoneId);
        QCOMPARE(record->lanes.size(), 1);
        QCOMPARE(record->lanes.first()->laneNumber, 1);
        QVERIFY(record->zoneLength >= 1.0);
        // The borrowing put its own zones in place of the zone: it is not borrowed for twice.
        s.log.criticals.clear();
        QCOMPARE(s.net.createReconstruction(param), nullptr);
        QCOMPARE(s.log.criticals, QStringList{QStringLiteral("createReconstruction: failed, RoadWorkZone未找到")});
        QCOMPARE(s.net.reconstructions().size(), 1);
    }

    void passagewayLength_data()
    {
        QTest::addColumn<double>("superelevation");
        QTest::addColumn<double>("friction");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("expected");   // at scale 1; negative: computed here
        QTest::newRow("no superelevation and no friction") << 0.0 << 0.0 << 100.0 << 0.0;
        QTest::newRow("a radius that cancels the widths") << 0.02 << 0.15 << 2.5 << 0.0;
        QTest::newRow("design values") << 0.02 << 0.15 << 100.0 << -1.0;
    }
    void passagewayLength()
    {
        QFETCH(double, superelevation);
        QFETCH(double, friction);
        QFETCH(double, radius);
        QFETCH(double, expected);
        ZoneSetUp s;
        QVERIFY(s.valid());
        gNet.config()->scale = 0.5;
        Online::DynaReconstructionParam param;
        param.superelevation = superelevation;
        param.frictionCoeff = friction;
        param.turnRadius = radius;
        param.laneWidth = 3.5;
        param.medianWidth = 6.5;
        param.vehicleCenterOffset = 1.0;
        param.borrowedNum = 2;
        const double length = s.net.reCalcPassagewayLength(param);
        if (expected >= 0.0) {
            QCOMPARE(length, expected);
            return;
        }
        // Scene units at scale 0.5: every length doubled.
        const double r = 200.0;
        const double dn = 7.0;
        const double dc = 13.0;
        const double da = 2.0;
        const double o = (dc + 2 * dn) / (4 * r - 2 * dn - dc);
        const double c0 = 2 * dn * 0.5 - da;
        const double alpha = std::atan(std::sqrt(o));
        const double value = std::tan(alpha) * 2 * r * (std::cos(2 * alpha) + 1) - std::sqrt((2 * r - c0) * c0);
        QVERIFY(value > 0.0);
        QVERIFY(std::abs(length - value) < 1e-9);
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceZones)
#include "tst_NetInterfaceZones.moc"
