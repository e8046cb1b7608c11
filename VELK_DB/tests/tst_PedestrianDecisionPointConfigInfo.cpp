#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"

#include <QtCore/QDataStream>

namespace {

QByteArray encode(const PedestrianDecisionPointConfigInfo& config)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << config;
    return bytes;
}

QDataStream::Status decode(const QByteArray& bytes, PedestrianDecisionPointConfigInfo& config)
{
    QDataStream in(bytes);
    in >> config;
    return in.status();
}

// Path id -> (interval length, path ratios) of each interval, for comparison.
using StoredFields = QMap<int, QList<QPair<int, QMap<int, int>>>>;

StoredFields storedFields(const PedestrianDecisionPointConfigInfo& c)
{
    StoredFields fields;
    for (auto it = c.pathDistributions.cbegin(); it != c.pathDistributions.cend(); ++it) {
        for (const PedestrianTrafficDistributionInfo& info : it.value())
            fields[it.key()].append({info.timeInterval, info.pathRatios});
    }
    return fields;
}

} // namespace

class TestPedestrianDecisionPointConfigInfo : public QObject
{
    Q_OBJECT

private slots:
    void encodesToTheStoredLayout()
    {
        PedestrianDecisionPointConfigInfo config;
        config.pedestrianDecisionPointId = 4;
        config.pathDistributions.insert(10, {PedestrianTrafficDistributionInfo(1000, {{11, 1}})});
        const QByteArray expected = QByteArray::fromHex(
            "00000004"     // decision point id
            "00000001"     // one incoming path
            "0000000a"     // path 10
            "00000001"     // one distribution interval
            "000003e8"     // 1000 ms
            "00000001"     // one ratio
            "0000000b" "00000001");   // path 11: 1
        QCOMPARE(encode(config).toHex(), expected.toHex());

        PedestrianDecisionPointConfigInfo readBack;
        QCOMPARE(decode(expected, readBack), QDataStream::Ok);
        QCOMPARE(readBack.pedestrianDecisionPointId, 4);
        QCOMPARE(storedFields(readBack), storedFields(config));
    }

    void roundTripOfSeveralPaths()
    {
        PedestrianDecisionPointConfigInfo config;
        config.pedestrianDecisionPointId = -7;
        PedestrianTrafficDistributionInfo first(3600000, {{21, 3}, {22, 1}});
        first.workValue = 5;   // running state, not stored
        config.pathDistributions.insert(20, {first, PedestrianTrafficDistributionInfo(1800000)});
        config.pathDistributions.insert(30, {});
        config.pathDistributions.insert(5, {PedestrianTrafficDistributionInfo(1, {{6, 100}})});

        PedestrianDecisionPointConfigInfo readBack;
        QCOMPARE(decode(encode(config), readBack), QDataStream::Ok);
        QCOMPARE(readBack.pedestrianDecisionPointId, -7);
        QCOMPARE(storedFields(readBack), storedFields(config));
        QCOMPARE(readBack.pathDistributions.keys(), QList<int>({5, 20, 30}));
        QCOMPARE(readBack.pathDistributions.value(20).at(0).workValue, 0);
    }

    void damagedBlobLeavesTargetUnchanged()
    {
        PedestrianDecisionPointConfigInfo config;
        config.pedestrianDecisionPointId = 4;
        config.pathDistributions.insert(10, {PedestrianTrafficDistributionInfo(1000, {{11, 1}})});
        const QByteArray bytes = encode(config);

        PedestrianDecisionPointConfigInfo target;
        target.pedestrianDecisionPointId = 99;
        QCOMPARE(decode(bytes.left(bytes.size() - 1), target), QDataStream::ReadPastEnd);
        QCOMPARE(target.pedestrianDecisionPointId, 99);
        QVERIFY(target.pathDistributions.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestPedestrianDecisionPointConfigInfo)
#include "tst_PedestrianDecisionPointConfigInfo.moc"
