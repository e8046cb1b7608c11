#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"

#include <QtCore/QSet>

namespace {

// The stored names with the stored text of their defaults, in declared order.
const QList<QPair<QString, QString>> kDefaults = {
    {"freelyParam.desiredSpeedDown.speed", "20"},
    {"freelyParam.desiredSpeedDown.threshold", "5"},
    {"freelyParam.desiredSpeedUp.speed", "80"},
    {"freelyParam.desiredSpeedUp.threshold", "20"},
    {"freelyParam.frontVehSpeedDown.speed", "20"},
    {"freelyParam.frontVehSpeedDown.threshold", "5"},
    {"freelyParam.frontVehSpeedUp.speed", "80"},
    {"freelyParam.frontVehSpeedUp.threshold", "20"},
    {"forceParam.searchStartValue", "15"},
    {"forceParam.searchStartMode", "0"},
    {"forceParam.forceStartValue", "3"},
    {"forceParam.forceStartMode", "0"},
    {"forceParam.directStartValue", "2"},
    {"forceParam.directStartMode", "1"},
    {"intervalParam.freelyFront.baseGap", "2"},
    {"intervalParam.freelyFront.reactionTime", "0.6"},
    {"intervalParam.freelyFront.desiredDecel", "3"},
    {"intervalParam.freelyRear.baseGap", "2"},
    {"intervalParam.freelyRear.reactionTime", "0.6"},
    {"intervalParam.freelyRear.desiredDecel", "3"},
    {"intervalParam.mandatoryFront.baseGap", "0.5"},
    {"intervalParam.mandatoryFront.reactionTime", "0.4"},
    {"intervalParam.mandatoryFront.desiredDecel", "4.5"},
    {"intervalParam.mandatoryRear.baseGap", "0.5"},
    {"intervalParam.mandatoryRear.reactionTime", "0.4"},
    {"intervalParam.mandatoryRear.desiredDecel", "4.5"},
    {"intervalParam.forceFront.baseGap", "-1"},
    {"intervalParam.forceFront.reactionTime", "0.2"},
    {"intervalParam.forceFront.desiredDecel", "6"},
    {"intervalParam.forceRear.baseGap", "-1"},
    {"intervalParam.forceRear.reactionTime", "0.2"},
    {"intervalParam.forceRear.desiredDecel", "6"},
    {"traceParam.desiredTime", "4.5"},
    {"followReductionFactorParam.oldLaneFrontFactor", "0.55"},
    {"followReductionFactorParam.newLaneFrontFactor", "0.7"},
    {"followReductionFactorParam.forcePointFactor", "0.8"},
};

QStringList allValues(const DriveLaneChangedModelParam& param)
{
    QStringList values;
    for (const QString& name : DriveLaneChangedModelParam::storedNames())
        values.append(param.storedValue(name));
    return values;
}

} // namespace

class TestDriveLaneChangedModelParam : public QObject
{
    Q_OBJECT

private slots:
    void storedNamesAndDefaultTexts()
    {
        const QStringList& names = DriveLaneChangedModelParam::storedNames();
        QCOMPARE(names.size(), 36);
        const DriveLaneChangedModelParam param;
        for (int i = 0; i < kDefaults.size(); ++i) {
            QCOMPARE(names.at(i), kDefaults.at(i).first);
            QCOMPARE(param.storedValue(names.at(i)), kDefaults.at(i).second);
        }
        QVERIFY(param.storedValue(QStringLiteral("traceParam.unknown")).isEmpty());
    }

    // Every stored name reaches its own member: writing distinct values through
    // the names reads back the same values.
    void everyNameHasItsOwnMember()
    {
        DriveLaneChangedModelParam param;
        const QStringList& names = DriveLaneChangedModelParam::storedNames();
        QStringList expected;
        for (int i = 0; i < names.size(); ++i) {
            const QString text = QString::number(100 + i);
            QVERIFY(param.setStoredValue(names.at(i), text));
            expected.append(text);
        }
        QCOMPARE(allValues(param), expected);
        QCOMPARE(param.freelyParam.frontVehSpeedUp.threshold, 107);
        QCOMPARE(param.intervalParam.mandatoryRear.desiredDecel, 125.0);
        QCOMPARE(param.followReductionFactorParam.forcePointFactor, 135.0);
    }

    void setFromStoredText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "forceParam.searchStartMode" << "2" << "2";
        QTest::newRow("integer member, not a number") << "forceParam.searchStartMode" << "abc" << "0";
        QTest::newRow("integer member, fractional text") << "freelyParam.desiredSpeedUp.speed"
                                                         << "7.5" << "0";
        QTest::newRow("double") << "intervalParam.forceRear.baseGap" << "-2.25" << "-2.25";
        QTest::newRow("double member, not a number") << "traceParam.desiredTime" << "" << "0";
        QTest::newRow("double keeps its shortest text") << "intervalParam.freelyFront.reactionTime"
                                                        << "0.1" << "0.1";
    }

    void setFromStoredText()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        DriveLaneChangedModelParam param;
        QVERIFY(param.setStoredValue(name, text));
        QCOMPARE(param.storedValue(name), expected);
    }

    void unknownNameChangesNothing()
    {
        DriveLaneChangedModelParam param;
        param.traceParam.desiredTime = 9.0;   // a value read earlier, not the default
        const QStringList before = allValues(param);
        QVERIFY(!param.setStoredValue(QStringLiteral("traceParam.desiredTimes"), "1"));
        QVERIFY(!param.setStoredValue(QStringLiteral("freelyParam"), "1"));
        QCOMPARE(allValues(param), before);
        QCOMPARE(param.traceParam.desiredTime, 9.0);
    }
};

QUOREL_TEST_MAIN(TestDriveLaneChangedModelParam)
#include "tst_DriveLaneChangedModelParam.moc"
