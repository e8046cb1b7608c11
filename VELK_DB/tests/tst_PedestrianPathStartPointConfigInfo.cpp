#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"

#include <QtCore/QDataStream>

namespace {

// Two generation intervals (3600000 ms / 500 and 1800000 ms / 200) and one
// distribution interval of 3600000 ms with path ratios {7: 60, 8: 40}.
PedestrianPathStartPointConfigInfo sampleConfig()
{
    PedestrianPathStartPointConfigInfo config;
    config.pedestrianPathStartPointId = 3;
    config.genPedestrianInfos = {GenPedestrianInfo(3600000, 500), GenPedestrianInfo(1800000, 200)};
    config.trafficDistributionInfos = {
        PedestrianTrafficDistributionInfo(3600000, {{7, 60}, {8, 40}})};
    return config;
}

// The same configuration written out by hand, big-endian 32-bit integers.
// Qt 5 writes a QMap's entries from the last key to the first.
const QByteArray kSampleBytes = QByteArray::fromHex(
    "00000003"                                  // start point id
    "00000002"                                  // two generation intervals
    "0036ee80" "000001f4" "00000000" "ffffffff" // 3600000 ms, 500, workValue1 0, composition -1
    "001b7740" "000000c8" "00000000" "ffffffff" // 1800000 ms, 200, 0, -1
    "00000001"                                  // one distribution interval
    "0036ee80"                                  // 3600000 ms
    "00000002"                                  // two path ratios
    "00000008" "00000028"                       // path 8: 40
    "00000007" "0000003c");                     // path 7: 60

QByteArray encode(const PedestrianPathStartPointConfigInfo& config)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << config;
    return bytes;
}

QDataStream::Status decode(const QByteArray& bytes, PedestrianPathStartPointConfigInfo& config)
{
    QDataStream in(bytes);
    in >> config;
    return in.status();
}

void compareStoredFields(const PedestrianPathStartPointConfigInfo& actual,
                         const PedestrianPathStartPointConfigInfo& expected)
{
    QCOMPARE(actual.pedestrianPathStartPointId, expected.pedestrianPathStartPointId);
    QCOMPARE(actual.genPedestrianInfos.size(), expected.genPedestrianInfos.size());
    for (int i = 0; i < expected.genPedestrianInfos.size(); ++i) {
        const GenPedestrianInfo& a = actual.genPedestrianInfos.at(i);
        const GenPedestrianInfo& e = expected.genPedestrianInfos.at(i);
        QCOMPARE(a.timeInterval, e.timeInterval);
        QCOMPARE(a.pedestrianCount, e.pedestrianCount);
        QCOMPARE(a.workValue1, e.workValue1);
        QCOMPARE(a.compositionCode, e.compositionCode);
    }
    QCOMPARE(actual.trafficDistributionInfos.size(), expected.trafficDistributionInfos.size());
    for (int i = 0; i < expected.trafficDistributionInfos.size(); ++i) {
        QCOMPARE(actual.trafficDistributionInfos.at(i).timeInterval,
                 expected.trafficDistributionInfos.at(i).timeInterval);
        QCOMPARE(actual.trafficDistributionInfos.at(i).pathRatios,
                 expected.trafficDistributionInfos.at(i).pathRatios);
    }
}

} // namespace

class TestPedestrianPathStartPointConfigInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaultGenerationInterval()
    {
        const GenPedestrianInfo info;
        QCOMPARE(info.compositionCode, -1);
        QCOMPARE(info.workValue1, 0);
        QCOMPARE(info.workValue2, 0);
        QVERIFY(info.workList.isEmpty());
    }

    void encodesToTheStoredLayout()
    {
        const QByteArray bytes = encode(sampleConfig());
        QCOMPARE(bytes.size(), 4 + 4 + 2 * 16 + 4 + 4 + 4 + 2 * 8);
        QCOMPARE(bytes.toHex(), kSampleBytes.toHex());
    }

    void readsTheStoredLayout()
    {
        PedestrianPathStartPointConfigInfo config;
        QCOMPARE(decode(kSampleBytes, config), QDataStream::Ok);
        compareStoredFields(config, sampleConfig());
    }

    void roundTripKeepsStoredFieldsOnly()
    {
        PedestrianPathStartPointConfigInfo source = sampleConfig();
        source.genPedestrianInfos[0].workValue1 = 17;
        source.genPedestrianInfos[0].workValue2 = 23;
        source.genPedestrianInfos[0].workList = {1, 2};
        source.genPedestrianInfos[1].compositionCode = 6;
        source.trafficDistributionInfos[0].workMap1.insert(7, 0.5);
        source.trafficDistributionInfos[0].workMap2.insert(8, 2);
        source.trafficDistributionInfos[0].workValue = 9;
        source.trafficDistributionInfos.append(PedestrianTrafficDistributionInfo(600000));

        PedestrianPathStartPointConfigInfo readBack;
        QCOMPARE(decode(encode(source), readBack), QDataStream::Ok);
        compareStoredFields(readBack, source);
        QCOMPARE(readBack.genPedestrianInfos[0].workValue2, 0);
        QVERIFY(readBack.genPedestrianInfos[0].workList.isEmpty());
        QVERIFY(readBack.trafficDistributionInfos[0].workMap1.isEmpty());
        QVERIFY(readBack.trafficDistributionInfos[0].workMap2.isEmpty());
        QCOMPARE(readBack.trafficDistributionInfos[0].workValue, 0);
        QVERIFY(readBack.trafficDistributionInfos[1].pathRatios.isEmpty());
    }

    void damagedBlobLeavesTargetUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut inside the generation intervals") << kSampleBytes.left(20);
        QTest::newRow("cut inside the path ratios") << kSampleBytes.left(kSampleBytes.size() - 3);
        // A count far beyond the data must fail without reserving for it.
        QTest::newRow("huge generation count") << QByteArray::fromHex("00000003" "7fffffff");
        QTest::newRow("huge path-ratio count")
            << QByteArray::fromHex("00000003" "00000000" "00000001" "0036ee80" "ffffffff");
    }

    void damagedBlobLeavesTargetUnchanged()
    {
        QFETCH(QByteArray, bytes);
        PedestrianPathStartPointConfigInfo config = sampleConfig();
        config.pedestrianPathStartPointId = 42;
        QCOMPARE(decode(bytes, config), QDataStream::ReadPastEnd);
        QCOMPARE(config.pedestrianPathStartPointId, 42);
        QCOMPARE(config.genPedestrianInfos.size(), 2);
        QCOMPARE(config.trafficDistributionInfos.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestPedestrianPathStartPointConfigInfo)
#include "tst_PedestrianPathStartPointConfigInfo.moc"
