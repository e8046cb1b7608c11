#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <limits>

using namespace Online;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A road work zone that is valid apart from what a test row changes.
DynaRoadWorkZoneParam roadWorkOnLanes(const QList<int>& lanes)
{
    DynaRoadWorkZoneParam zone;
    zone.roadId = 4;
    zone.laneNumbers = lanes;
    return zone;
}

QVariantList asVariants(const QList<int>& values)
{
    QVariantList list;
    for (int value : values)
        list.append(value);
    return list;
}

} // namespace

class TestOnlineZoneRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void adjacentLaneRun_data();
    void adjacentLaneRun();
    void zoneLaneLists_data();
    void zoneLaneLists();
    void roadWorkLengths_data();
    void roadWorkLengths();
    void roadWorkLogoIndexes_data();
    void roadWorkLogoIndexes();
    void roadWorkTimes_data();
    void roadWorkTimes();
    void accidentZoneOptionalValues_data();
    void accidentZoneOptionalValues();
    void intervalTimes_data();
    void intervalTimes();
    void reduceSpeedVehiType_data();
    void reduceSpeedVehiType();
    void reduceSpeedArea();
};

void TestOnlineZoneRecords::defaults_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    const DynaAccidentZoneParam accident;
    QTest::newRow("accident id") << QVariant(accident.id) << QVariant(0);
    QTest::newRow("accident location") << QVariant(accident.location) << QVariant(1.0);
    QTest::newRow("accident vehicles stay") << QVariant(accident.needStayed) << QVariant(true);
    QTest::newRow("accident rescue not stated") << QVariant(accident.needRescue) << QVariant(-1);
    QTest::newRow("accident wait before rescue") << QVariant(accident.waitTimeBeforeRescue) << QVariant(60);
    QTest::newRow("accident keeps default limit") << QVariant(accident.appliesLimitSpeed()) << QVariant(false);

    const DynaAccidentZoneIntervalParam accidentInterval;
    QTest::newRow("accident interval is new") << QVariant(accidentInterval.id) << QVariant(-1);
    QTest::newRow("accident interval zone") << QVariant(accidentInterval.accidentZoneId) << QVariant(-1);

    const DynaRoadWorkZoneParam roadWork;
    QTest::newRow("road work id") << QVariant(roadWork.id) << QVariant(-1);
    QTest::newRow("road work road") << QVariant(roadWork.roadId) << QVariant(-1);
    QTest::newRow("road work location") << QVariant(roadWork.location) << QVariant(1.0);
    QTest::newRow("road work length") << QVariant(roadWork.length) << QVariant(50.0);
    QTest::newRow("road work limit") << QVariant(roadWork.limitSpeed) << QVariant(50.0);
    QTest::newRow("road work duration") << QVariant(roadWork.duration) << QVariant(3600);
    QTest::newRow("road work seven signs at 0")
        << QVariant(asVariants(roadWork.logoIndexes)) << QVariant(QVariantList{0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("road work no control area") << QVariant(roadWork.hasNoControlArea()) << QVariant(true);
    QTest::newRow("road work no generated area") << QVariant(roadWork.generateControlArea) << QVariant(false);

    const DynaLimitedZoneParam limited;
    QTest::newRow("limited zone length") << QVariant(limited.length) << QVariant(50.0);
    QTest::newRow("limited zone limit") << QVariant(limited.limitSpeed) << QVariant(50.0);
    QTest::newRow("limited zone duration") << QVariant(limited.duration) << QVariant(3600);
    QTest::newRow("limited zone road") << QVariant(limited.roadId) << QVariant(-1);

    const DynaReconstructionParam reconstruction;
    QTest::newRow("reconstruction borrows one lane") << QVariant(reconstruction.borrowedNum) << QVariant(1);
    QTest::newRow("reconstruction passageway limit") << QVariant(reconstruction.passagewayLimitedSpeed) << QVariant(15.0);
    QTest::newRow("reconstruction geometry not given")
        << QVariant(QVariantList{reconstruction.passagewayLength, reconstruction.turnRadius,
                                 reconstruction.designSpeed, reconstruction.frictionCoeff,
                                 reconstruction.superelevation, reconstruction.vehicleCenterOffset,
                                 reconstruction.laneWidth, reconstruction.medianWidth})
        << QVariant(QVariantList{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0});
    QTest::newRow("reconstruction ids not given")
        << QVariant(QVariantList{reconstruction.id, reconstruction.roadWorkZoneId,
                                 reconstruction.beBorrowedLinkId, reconstruction.limitedZoneId})
        << QVariant(QVariantList{-1, -1, -1, -1});

    const DynaReduceSpeedAreaParam area;
    QTest::newRow("area lane unset") << QVariant(area.laneNumber) << QVariant(-1);
    QTest::newRow("area on a link") << QVariant(area.isOnLink()) << QVariant(true);
    const DynaReduceSpeedVehiTypeParam vehiType;
    QTest::newRow("area type not given") << QVariant(vehiType.vehiTypeCode) << QVariant(-1);
}

void TestOnlineZoneRecords::defaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestOnlineZoneRecords::adjacentLaneRun_data()
{
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<bool>("adjacent");

    QTest::newRow("empty") << QList<int>() << false;
    QTest::newRow("single lane 0") << QList<int>{0} << true;
    QTest::newRow("ascending run") << QList<int>{1, 2, 3} << true;
    QTest::newRow("unsorted run") << QList<int>{2, 0, 1} << true;
    QTest::newRow("gap") << QList<int>{0, 2} << false;
    QTest::newRow("repeat") << QList<int>{1, 1} << false;
    QTest::newRow("repeat that fills the count") << QList<int>{0, 1, 1} << false;
    QTest::newRow("negative lane") << QList<int>{-1, 0} << false;
}

void TestOnlineZoneRecords::adjacentLaneRun()
{
    QFETCH(QList<int>, lanes);
    QFETCH(bool, adjacent);
    QCOMPARE(isAdjacentLaneRun(lanes), adjacent);
}

void TestOnlineZoneRecords::zoneLaneLists_data()
{
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<QList<int>>("toLanes");
    QTest::addColumn<bool>("valid");

    QTest::newRow("one lane on a link") << QList<int>{0} << QList<int>() << true;
    QTest::newRow("unsorted run on a link") << QList<int>{2, 0, 1} << QList<int>() << true;
    QTest::newRow("no lanes") << QList<int>() << QList<int>() << false;
    QTest::newRow("lanes with a gap") << QList<int>{0, 2} << QList<int>() << false;
    QTest::newRow("connector, one downstream lane each") << QList<int>{0, 1} << QList<int>{1, 2} << true;
    QTest::newRow("connector, fewer downstream lanes") << QList<int>{0, 1} << QList<int>{1} << false;
    QTest::newRow("connector, more downstream lanes") << QList<int>{0} << QList<int>{0, 1} << false;
    QTest::newRow("connector, downstream gap") << QList<int>{0, 1} << QList<int>{0, 2} << false;
    QTest::newRow("downstream without upstream") << QList<int>() << QList<int>{0} << false;
}

void TestOnlineZoneRecords::zoneLaneLists()
{
    QFETCH(QList<int>, lanes);
    QFETCH(QList<int>, toLanes);
    QFETCH(bool, valid);

    // The three zone kinds share the lane rule.
    DynaAccidentZoneParam accident;
    accident.laneNumbers = lanes;
    accident.toLaneNumbers = toLanes;
    DynaRoadWorkZoneParam roadWork = roadWorkOnLanes(lanes);
    roadWork.toLaneNumbers = toLanes;
    DynaLimitedZoneParam limited;
    limited.laneNumbers = lanes;
    limited.toLaneNumbers = toLanes;

    QString accidentError;
    QString roadWorkError;
    QString limitedError;
    QCOMPARE(accident.isValid(&accidentError), valid);
    QCOMPARE(roadWork.isValid(&roadWorkError), valid);
    QCOMPARE(limited.isValid(&limitedError), valid);
    QCOMPARE(accidentError.isEmpty(), valid);
    QCOMPARE(roadWorkError.isEmpty(), valid);
    QCOMPARE(limitedError.isEmpty(), valid);
    QCOMPARE(accident.isOnLink(), toLanes.isEmpty());
    QCOMPARE(limited.isOnLink(), toLanes.isEmpty());
}

void TestOnlineZoneRecords::roadWorkLengths_data()
{
    QTest::addColumn<QList<double>>("controlLengths");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<bool>("noControlArea");

    const QList<double> none{-1, -1, -1, -1, -1};
    QTest::newRow("all five -1") << none << 50.0 << true << true;
    QTest::newRow("all five -1, length not examined") << none << -3.0 << true << true;
    QTest::newRow("all five 0") << QList<double>{0, 0, 0, 0, 0} << 50.0 << true << false;
    QTest::newRow("all five given") << QList<double>{20, 30, 10, 30, 15} << 50.0 << true << false;
    QTest::newRow("only up caution set to 20") << QList<double>{20, -1, -1, -1, -1} << 50.0 << false << false;
    QTest::newRow("only down termination set to 20") << QList<double>{-1, -1, -1, -1, 20} << 50.0 << false << false;
    QTest::newRow("four given, one -1") << QList<double>{10, 10, 10, 10, -1} << 50.0 << false << false;
    QTest::newRow("all five -2") << QList<double>{-2, -2, -2, -2, -2} << 50.0 << false << false;
    QTest::newRow("all given, negative zone length") << QList<double>{0, 0, 0, 0, 0} << -1.0 << false << false;
    QTest::newRow("all given, zero zone length") << QList<double>{0, 0, 0, 0, 0} << 0.0 << true << false;
    QTest::newRow("NaN among given lengths") << QList<double>{kNaN, 0, 0, 0, 0} << 50.0 << false << false;
}

void TestOnlineZoneRecords::roadWorkLengths()
{
    QFETCH(QList<double>, controlLengths);
    QFETCH(double, length);
    QFETCH(bool, legal);
    QFETCH(bool, noControlArea);

    DynaRoadWorkZoneParam zone = roadWorkOnLanes({0});
    zone.upCautionLength = controlLengths.at(0);
    zone.upTransitionLength = controlLengths.at(1);
    zone.upBufferLength = controlLengths.at(2);
    zone.downTransitionLength = controlLengths.at(3);
    zone.downTerminationLength = controlLengths.at(4);
    zone.length = length;

    QCOMPARE(zone.hasLegalLengths(), legal);
    QCOMPARE(zone.hasNoControlArea(), noControlArea);
    QString error;
    QCOMPARE(zone.isValid(&error), legal);
    if (!legal)
        QCOMPARE(error, QStringLiteral("length is illegal"));
}

void TestOnlineZoneRecords::roadWorkLogoIndexes_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<int>>("catalogueSizes");
    QTest::addColumn<bool>("legal");

    const QList<int> sizes{3, 2, 4, 1, 5, 2, 2};
    QTest::newRow("seven zeros") << QList<int>{0, 0, 0, 0, 0, 0, 0} << QList<int>() << true;
    QTest::newRow("six indexes") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>() << false;
    QTest::newRow("eight indexes") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QList<int>() << false;
    QTest::newRow("no indexes") << QList<int>() << QList<int>() << false;
    QTest::newRow("negative index") << QList<int>{0, 0, -1, 0, 0, 0, 0} << QList<int>() << false;
    QTest::newRow("last of every catalogue") << QList<int>{2, 1, 3, 0, 4, 1, 1} << sizes << true;
    QTest::newRow("one past a catalogue") << QList<int>{0, 2, 0, 0, 0, 0, 0} << sizes << false;
    QTest::newRow("empty catalogue takes nothing") << QList<int>{0, 0, 0, 0, 0, 0, 0}
                                                    << QList<int>{1, 1, 1, 0, 1, 1, 1} << false;
    QTest::newRow("slots without a size are bounded below only")
        << QList<int>{0, 0, 0, 0, 0, 0, 9} << QList<int>{1, 1} << true;
}

void TestOnlineZoneRecords::roadWorkLogoIndexes()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QList<int>, catalogueSizes);
    QFETCH(bool, legal);

    DynaRoadWorkZoneParam zone = roadWorkOnLanes({1, 2});
    zone.logoIndexes = indexes;
    QCOMPARE(zone.hasLegalLogoIndexes(catalogueSizes), legal);
    QString error;
    QCOMPARE(zone.isValid(&error, catalogueSizes), legal);
    QCOMPARE(error.isEmpty(), legal);
}

void TestOnlineZoneRecords::roadWorkTimes_data()
{
    QTest::addColumn<int>("startTime");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("error");

    QTest::newRow("defaults") << 0 << 3600 << QString();
    QTest::newRow("zero duration") << 120 << 0 << QString();
    QTest::newRow("negative start refused") << -1 << 3600 << QStringLiteral("startTime -1 is illegal");
    QTest::newRow("negative duration refused") << 0 << -5 << QStringLiteral("duration -5 is illegal");
}

void TestOnlineZoneRecords::roadWorkTimes()
{
    QFETCH(int, startTime);
    QFETCH(int, duration);
    QFETCH(QString, error);

    DynaRoadWorkZoneParam zone = roadWorkOnLanes({0});
    zone.startTime = startTime;
    zone.duration = duration;
    QString actualError;
    QCOMPARE(zone.isValid(&actualError), error.isEmpty());
    QCOMPARE(actualError, error);
}

void TestOnlineZoneRecords::accidentZoneOptionalValues_data()
{
    QTest::addColumn<double>("limitSpeed");
    QTest::addColumn<double>("controlLength");
    QTest::addColumn<bool>("takesLimit");
    QTest::addColumn<bool>("takesControlLength");

    QTest::newRow("defaults kept") << 0.0 << 0.0 << false << false;
    QTest::newRow("negative limit kept default") << -20.0 << 10.0 << false << false;
    QTest::newRow("control length 10 keeps default") << 40.0 << 10.0 << true << false;
    QTest::newRow("control length 10.5 taken") << 40.0 << 10.5 << true << true;
}

void TestOnlineZoneRecords::accidentZoneOptionalValues()
{
    QFETCH(double, limitSpeed);
    QFETCH(double, controlLength);
    QFETCH(bool, takesLimit);
    QFETCH(bool, takesControlLength);

    DynaAccidentZoneParam zone;
    zone.limitSpeed = limitSpeed;
    zone.controlLength = controlLength;
    QCOMPARE(zone.appliesLimitSpeed(), takesLimit);
    QCOMPARE(zone.appliesControlLength(), takesControlLength);
}

void TestOnlineZoneRecords::intervalTimes_data()
{
    QTest::addColumn<int>("startTime");
    QTest::addColumn<int>("endTime");
    QTest::addColumn<bool>("valid");

    QTest::newRow("end after start") << 0 << 60 << true;
    QTest::newRow("one second") << 59 << 60 << true;
    QTest::newRow("end equal to start") << 60 << 60 << false;
    QTest::newRow("end before start") << 60 << 30 << false;
    QTest::newRow("default record") << 0 << 0 << false;
}

void TestOnlineZoneRecords::intervalTimes()
{
    QFETCH(int, startTime);
    QFETCH(int, endTime);
    QFETCH(bool, valid);

    DynaAccidentZoneIntervalParam accident;
    accident.startTime = startTime;
    accident.endTime = endTime;
    DynaReduceSpeedIntervalParam reduceSpeed;
    reduceSpeed.startTime = startTime;
    reduceSpeed.endTime = endTime;

    QString error;
    QCOMPARE(accident.isValid(&error), valid);
    QCOMPARE(error.isEmpty(), valid);
    QCOMPARE(reduceSpeed.isValid(), valid);
}

void TestOnlineZoneRecords::reduceSpeedVehiType_data()
{
    QTest::addColumn<int>("vehiTypeCode");
    QTest::addColumn<double>("averageSpeed");
    QTest::addColumn<bool>("valid");

    QTest::newRow("type not given") << -1 << 30.0 << true;
    QTest::newRow("type 1") << 1 << 30.0 << true;
    QTest::newRow("type 0 refused") << 0 << 30.0 << false;
    QTest::newRow("other negative type refused") << -2 << 30.0 << false;
    QTest::newRow("speed 0") << 1 << 0.0 << true;
    QTest::newRow("speed 300") << 1 << 300.0 << true;
    QTest::newRow("speed above 300") << 1 << 300.5 << false;
    QTest::newRow("negative speed") << 1 << -1.0 << false;
    QTest::newRow("NaN speed") << 1 << kNaN << false;
}

void TestOnlineZoneRecords::reduceSpeedVehiType()
{
    QFETCH(int, vehiTypeCode);
    QFETCH(double, averageSpeed);
    QFETCH(bool, valid);

    DynaReduceSpeedVehiTypeParam vehiType;
    vehiType.vehiTypeCode = vehiTypeCode;
    vehiType.averageSpeed = averageSpeed;
    QString error;
    QCOMPARE(vehiType.isValid(&error), valid);
    QCOMPARE(error.isEmpty(), valid);

    // A bad entry makes its interval and area invalid.
    DynaReduceSpeedIntervalParam interval;
    interval.endTime = 60;
    interval.setReduceSpeedVehicleTypeParams({DynaReduceSpeedVehiTypeParam(), vehiType});
    DynaReduceSpeedAreaParam area;
    area.laneNumber = 0;
    area.setReduceSpeedIntervalParams({interval});
    QCOMPARE(interval.isValid(), valid);
    QCOMPARE(area.isValid(), valid);
}

void TestOnlineZoneRecords::reduceSpeedArea()
{
    DynaReduceSpeedAreaParam area;
    QString error;
    QVERIFY2(!area.isValid(&error), "the default lane -1 must be set");
    QVERIFY(!error.isEmpty());

    area.laneNumber = 0;
    QVERIFY(area.isValid());
    area.toLaneNumber = 1;
    QVERIFY(!area.isOnLink());

    DynaReduceSpeedIntervalParam emptyInterval; // ends where it starts
    area.setReduceSpeedIntervalParams({emptyInterval});
    QVERIFY(!area.isValid());
}

QUOREL_TEST_MAIN(TestOnlineZoneRecords)
#include "tst_OnlineZoneRecords.moc"
