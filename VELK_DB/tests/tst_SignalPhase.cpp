#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"
#include "VelkInterfaces/views/ISignalLamp.h"

#include <QtCore/QStringList>

#include <memory>
#include <type_traits>

static_assert(!std::is_copy_constructible<SignalPhase>::value,
              "a phase is a QObject and is never copied");

namespace {

// Colour lists are written in the tables as "红30,绿27,黄3".
QList<Online::ColorInterval> parseColors(const QString& text)
{
    QList<Online::ColorInterval> colors;
    const QStringList entries = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        int digits = entry.size();
        while (digits > 0 && (entry.at(digits - 1).isDigit() || entry.at(digits - 1) == QLatin1Char('-')))
            --digits;
        colors.append(Online::ColorInterval(entry.left(digits), entry.mid(digits).toInt()));
    }
    return colors;
}

QString formatColors(const QList<Online::ColorInterval>& colors)
{
    QStringList entries;
    for (const Online::ColorInterval& interval : colors)
        entries.append(interval.color + QString::number(interval.interval));
    return entries.join(QLatin1Char(','));
}

class FakeSimu : public SimuInterface
{
public:
    long simuTimeIntervalWithAcceMutiples() override { return simuTimeMs; }
    long simuTimeMs = 0;
};

class FakeLamp : public ISignalLamp
{
public:
    explicit FakeLamp(QList<ISignalPhase*> phases) : mPhases(std::move(phases)) {}
    QList<ISignalPhase*> lsignalPhases() override { return mPhases; }

private:
    QList<ISignalPhase*> mPhases;
};

class FakeCrosswalkLamp : public ICrosswalkSignalLamp
{
public:
    explicit FakeCrosswalkLamp(QList<ISignalPhase*> phases) : mPhases(std::move(phases)) {}
    QList<ISignalPhase*> lsignalPhases() override { return mPhases; }
    IPedestrianCrossWalkRegion* getICrossWalk() const override { return nullptr; }

private:
    QList<ISignalPhase*> mPhases;
};

class FakeNet : public NetInterface
{
public:
    QList<ISignalLamp*> signalLamps() override { return laneLamps; }
    QList<ICrosswalkSignalLamp*> crosswalkSignalLamps() override { return crosswalkLamps; }
    QList<ISignalLamp*> laneLamps;
    QList<ICrosswalkSignalLamp*> crosswalkLamps;
};

// A root interface whose halves may be absent.
class FakeRoot : public VelkInterface
{
public:
    SimuInterface* simuInterface() override { return simu; }
    NetInterface* netInterface() override { return net; }
    SimuInterface* simu = nullptr;
    NetInterface* net = nullptr;
};

// Publishes root as gpVelkInterface for one test.
class PublishedRoot
{
public:
    explicit PublishedRoot(VelkInterface* root) { gpVelkInterface = root; }
    ~PublishedRoot() { gpVelkInterface = nullptr; }
};

// Sets the storage language for one test and restores Chinese afterwards.
class StorageLanguage
{
public:
    explicit StorageLanguage(bool english)
    {
        gSpecialWords.setLangIsNotZh(english);
        gSpecialWords.setDbIsEnglish(english);
    }
    ~StorageLanguage()
    {
        gSpecialWords.setLangIsNotZh(false);
        gSpecialWords.setDbIsEnglish(false);
    }
};

constexpr qint64 kRunStart = 1700000000000; // ms since the epoch

} // namespace

class TestSignalPhase : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gpVelkInterface = nullptr; }

    void calcLampColor_data();
    void calcLampColor();
    void calcLampColorWithoutColour_data();
    void calcLampColorWithoutColour();
    void phaseWithoutPlanIsDark();
    void phaseColorReportsTheLampColour();

    void colourWords_data();
    void colourWords();
    void colourWordsOfAnEnglishNetwork_data();
    void colourWordsOfAnEnglishNetwork();
    void signalColorInStr_data();
    void signalColorInStr();

    void setColorListStoresWordsAndRestartsThePeriod_data();
    void setColorListStoresWordsAndRestartsThePeriod();
    void moveColorListByPhaseDifference_data();
    void moveColorListByPhaseDifference();
    void moveLeavesAPhaseWithoutCycleUnchanged_data();
    void moveLeavesAPhaseWithoutCycleUnchanged();
    void moveRestartsThePeriod();

    void signalLampsListsMatchingLamps();
    void signalLampsNeedTheNetworkInterface();
};

void TestSignalPhase::calcLampColor_data()
{
    QTest::addColumn<int>("planStart");
    QTest::addColumn<int>("planEnd");
    QTest::addColumn<int>("phaseDifference");
    QTest::addColumn<QString>("colors");
    QTest::addColumn<qint64>("simuTimeMs");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("elapsed");

    const QString example = QStringLiteral("红30,绿27,黄3");
    QTest::newRow("green with 2 s left (worked example)")
        << 0 << 3600 << 10 << example << qint64(5000) << "绿" << 27000 << 25000;
    QTest::newRow("first ms of the window belongs to the plan")
        << 100 << 200 << 0 << "红30,绿30" << qint64(100000) << "红" << 30000 << 0;
    QTest::newRow("last ms of the window belongs to the plan")
        << 100 << 200 << 0 << "红30,绿30" << qint64(200000) << "绿" << 30000 << 10000;
    QTest::newRow("1 ms before the window is grey")
        << 100 << 200 << 0 << "红30,绿30" << qint64(99999) << "gray" << 0 << 0;
    QTest::newRow("1 ms after the window is grey")
        << 100 << 200 << 0 << "红30,绿30" << qint64(200001) << "gray" << 0 << 0;
    QTest::newRow("position 0 selects an empty first interval")
        << 0 << 3600 << 0 << "红0,绿60" << qint64(0) << "红" << 0 << 0;
    QTest::newRow("the end of an interval still belongs to it")
        << 0 << 3600 << 0 << "红30,绿30" << qint64(30000) << "红" << 30000 << 30000;
    QTest::newRow("just after the end of an interval is the next one")
        << 0 << 3600 << 0 << "红30,绿30" << qint64(30001) << "绿" << 30000 << 1;
    QTest::newRow("phase difference equal to the cycle")
        << 0 << 3600 << 60 << example << qint64(5000) << "红" << 30000 << 5000;
    QTest::newRow("phase difference beyond the cycle counts modulo the cycle")
        << 0 << 3600 << 70 << example << qint64(5000) << "绿" << 27000 << 25000;
    QTest::newRow("phase difference of several cycles counts modulo the cycle")
        << 0 << 3600 << 250 << example << qint64(5000) << "绿" << 27000 << 25000;
    QTest::newRow("run beyond 2^31 ms")
        << 0 << 3000000 << 10 << example << qint64(2160005000) << "绿" << 27000 << 25000;
    QTest::newRow("window starting beyond 2^31 ms")
        << 2200000 << 2300000 << 0 << "红30,绿30" << qint64(2200045000) << "绿" << 30000 << 15000;
    QTest::newRow("window ending beyond 2^31 ms is still open")
        << 0 << 2200000 << 0 << "红30,绿30" << qint64(2199999999) << "绿" << 30000 << 9999;
}

void TestSignalPhase::calcLampColor()
{
    QFETCH(int, planStart);
    QFETCH(int, planEnd);
    QFETCH(int, phaseDifference);
    QFETCH(QString, colors);
    QFETCH(qint64, simuTimeMs);
    QFETCH(QString, color);
    QFETCH(int, length);
    QFETCH(int, elapsed);

    SignalPlan plan(1, QStringLiteral("plan"), 60, phaseDifference, planStart, planEnd);
    SignalPhase phase;
    phase.mSignalPlan = &plan;
    phase.colorList = parseColors(colors);
    // A stale colour from an earlier step must not survive.
    phase.lampColor = LampColor(1, 1, QStringLiteral("黄"), 1, 1, 0);

    phase.calcLampColor(42, kRunStart, simuTimeMs);

    QCOMPARE(phase.lampColor.color, color);
    QCOMPARE(phase.lampColor.length, length);
    QCOMPARE(phase.lampColor.elapsed, elapsed);
    QCOMPARE(phase.lampColor.remaining, length - elapsed);
    QVERIFY(phase.lampColor.elapsed >= 0);
    if (color == QLatin1String("gray")) {
        QCOMPARE(phase.lampColor, LampColor());
    } else {
        QCOMPARE(phase.lampColor.batchNumber, 42);
        QCOMPARE(phase.lampColor.timeStamp, kRunStart + simuTimeMs);
    }
}

void TestSignalPhase::calcLampColorWithoutColour_data()
{
    QTest::addColumn<QString>("colors");
    QTest::newRow("empty colour list") << QString();
    QTest::newRow("lengths summing to 0") << QStringLiteral("红0,绿0");
}

void TestSignalPhase::calcLampColorWithoutColour()
{
    QFETCH(QString, colors);
    SignalPlan plan(1, QStringLiteral("plan"), 60, 0, 0, 3600);
    SignalPhase phase;
    phase.mSignalPlan = &plan;
    phase.colorList = parseColors(colors);
    phase.mCycleTime = 60;
    phase.lampColor = LampColor(1, 1, QStringLiteral("红"), 1, 1, 0);

    phase.calcLampColor(3, kRunStart, 1000);

    QCOMPARE(phase.lampColor, LampColor());
    QCOMPARE(phase.mCycleTime, 0);
}

void TestSignalPhase::phaseWithoutPlanIsDark()
{
    SignalPhase phase;
    phase.colorList = parseColors(QStringLiteral("红30,绿30"));
    phase.lampColor = LampColor(1, 1, QStringLiteral("红"), 1, 1, 0);

    phase.calcLampColor(1, kRunStart, 1000);

    QCOMPARE(phase.lampColor, LampColor());
    QCOMPARE(phase.phaseColor().signalGroupId, 0);
}

void TestSignalPhase::phaseColorReportsTheLampColour()
{
    SignalPlan plan(17, QStringLiteral("plan"), 60, 10, 0, 3600);
    SignalPhase phase;
    phase.mId = 4;
    phase.serialNumber = 2;
    phase.mSignalPlan = &plan;
    phase.colorList = parseColors(QStringLiteral("红30,绿27,黄3"));
    phase.calcLampColor(1, kRunStart, 5000);

    const Online::SignalPhaseColor color = phase.phaseColor();

    QCOMPARE(color.signalGroupId, 17);
    QCOMPARE(color.phaseId, 4);
    QCOMPARE(color.phaseNumber, 2);
    QCOMPARE(color.color, QStringLiteral("G"));
    QCOMPARE(color.intervalSetMs, 27000);
    QCOMPARE(color.intervalElapsedMs, 25000);
}

void TestSignalPhase::colourWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");

    QTest::newRow("RED") << "RED" << "红" << "R";
    QTest::newRow("r") << "r" << "红" << "R";
    QTest::newRow("红") << "红" << "红" << "R";
    QTest::newRow("Y") << "Y" << "黄" << "Y";
    QTest::newRow("yellow") << "yellow" << "黄" << "Y";
    QTest::newRow("黄") << "黄" << "黄" << "Y";
    QTest::newRow("g") << "g" << "绿" << "G";
    QTest::newRow("Green") << "Green" << "绿" << "G";
    QTest::newRow("绿") << "绿" << "绿" << "G";
    QTest::newRow("Grey") << "Grey" << "灰" << "gray";
    QTest::newRow("灰") << "灰" << "灰" << "gray";
    QTest::newRow("gray is neither changed nor grey") << "gray" << "gray" << "gray";
    QTest::newRow("unknown word is kept") << "blue" << "blue" << "blue";
    QTest::newRow("empty text is kept") << "" << "" << "";
    QTest::newRow("words with spaces are not colours") << " red" << " red" << " red";
}

void TestSignalPhase::colourWords()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, code);
    QCOMPARE(SignalPhase::colorName(text), stored);
    QCOMPARE(SignalPhase::simpleColorName(text), code);
}

void TestSignalPhase::colourWordsOfAnEnglishNetwork_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");

    QTest::newRow("r") << "r" << "Red" << "R";
    QTest::newRow("红") << "红" << "Red" << "R";
    QTest::newRow("Yellow") << "Yellow" << "Yellow" << "Y";
    QTest::newRow("green") << "green" << "Green" << "G";
    QTest::newRow("灰") << "灰" << "Grey" << "gray";
}

void TestSignalPhase::colourWordsOfAnEnglishNetwork()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, code);
    const StorageLanguage english(true);
    QCOMPARE(SignalPhase::colorName(text), stored);
    QCOMPARE(SignalPhase::simpleColorName(text), code);
}

void TestSignalPhase::signalColorInStr_data()
{
    QTest::addColumn<QString>("colors");
    QTest::addColumn<QString>("text");
    QTest::newRow("three colours") << "红30,绿27,黄3" << "红30,绿27,黄3";
    QTest::newRow("one colour") << "绿60" << "绿60";
    QTest::newRow("empty list") << "" << "";
}

void TestSignalPhase::signalColorInStr()
{
    QFETCH(QString, colors);
    QFETCH(QString, text);
    SignalPhase phase;
    phase.colorList = parseColors(colors);
    QCOMPARE(phase.signalColorInStr(), text);
}

void TestSignalPhase::setColorListStoresWordsAndRestartsThePeriod_data()
{
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<bool>("withSimu");
    QTest::addColumn<qint64>("periodBegin");
    QTest::newRow("no root interface") << false << false << qint64(0);
    QTest::newRow("root without simulation") << true << false << qint64(0);
    // Beyond 2^31 ms: the period start must not wrap.
    QTest::newRow("simulated time from the run") << true << true << qint64(3000000000);
}

void TestSignalPhase::setColorListStoresWordsAndRestartsThePeriod()
{
    QFETCH(bool, withRoot);
    QFETCH(bool, withSimu);
    QFETCH(qint64, periodBegin);

    FakeSimu simu;
    simu.simuTimeMs = 3000000000;
    FakeRoot root;
    root.simu = withSimu ? &simu : nullptr;
    const PublishedRoot published(withRoot ? &root : nullptr);

    SignalPhase phase;
    phase.periodBeginTime = 123;
    phase.colorList = parseColors(QStringLiteral("红10"));
    QCOMPARE(phase.cycleTime(), 10);

    phase.setColorList(parseColors(QStringLiteral("r30,g27,y3,blue5")));

    QCOMPARE(formatColors(phase.listColor()), QStringLiteral("红30,绿27,黄3,blue5"));
    QCOMPARE(phase.cycleTime(), 65);
    QCOMPARE(phase.periodBeginTime, periodBegin);
}

void TestSignalPhase::moveColorListByPhaseDifference_data()
{
    QTest::addColumn<QString>("colors");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("moved");

    QTest::newRow("red splits around the start") << "绿30,黄3,红27" << 10 << "红10,绿30,黄3,红17";
    QTest::newRow("equal colours apart are not merged") << "绿20,红40" << 20 << "红20,绿20,红20";
    QTest::newRow("0 keeps the order") << "红30,绿27,黄3" << 0 << "红30,绿27,黄3";
    QTest::newRow("the cycle keeps the order") << "红30,绿27,黄3" << 60 << "红30,绿27,黄3";
    QTest::newRow("beyond the cycle counts modulo the cycle")
        << "绿30,黄3,红27" << 70 << "红10,绿30,黄3,红17";
    QTest::newRow("0 still merges equal neighbours") << "红10,红20,绿30" << 0 << "红30,绿30";
    QTest::newRow("three equal neighbours become two") << "红10,红10,红10,绿30" << 0
                                                       << "红20,红10,绿30";
    QTest::newRow("an empty first interval moves to the end") << "红0,绿30,黄30" << 0
                                                              << "绿30,黄30,红0";
    QTest::newRow("negative shift moves earlier") << "绿30,黄3,红27" << -10
                                                  << "绿20,黄3,红27,绿10";
    QTest::newRow("a split piece merges with its new neighbour") << "绿10,红30,绿20" << 10
                                                                 << "绿20,红30,绿10";
    QTest::newRow("shift to an interval boundary rotates") << "红30,绿27,黄3" << 3
                                                           << "黄3,红30,绿27";
}

void TestSignalPhase::moveColorListByPhaseDifference()
{
    QFETCH(QString, colors);
    QFETCH(int, seconds);
    QFETCH(QString, moved);

    SignalPhase phase;
    phase.setColorList(parseColors(colors));
    const int cycle = phase.cycleTime();

    phase.moveColorListByPhaseDifference(seconds);

    QCOMPARE(formatColors(phase.listColor()), moved);
    QCOMPARE(phase.cycleTime(), cycle);
}

void TestSignalPhase::moveLeavesAPhaseWithoutCycleUnchanged_data()
{
    QTest::addColumn<QString>("colors");
    QTest::newRow("empty colour list") << QString();
    QTest::newRow("lengths summing to 0") << QStringLiteral("红0,绿0");
}

void TestSignalPhase::moveLeavesAPhaseWithoutCycleUnchanged()
{
    QFETCH(QString, colors);
    FakeSimu simu;
    simu.simuTimeMs = 9000;
    FakeRoot root;
    root.simu = &simu;
    const PublishedRoot published(&root);

    SignalPhase phase;
    phase.colorList = parseColors(colors);
    phase.periodBeginTime = 5;

    phase.moveColorListByPhaseDifference(10);

    QCOMPARE(formatColors(phase.listColor()), colors);
    QCOMPARE(phase.periodBeginTime, qint64(5));
}

void TestSignalPhase::moveRestartsThePeriod()
{
    SignalPhase phase;
    phase.setColorList(parseColors(QStringLiteral("红30,绿30")));
    FakeSimu simu;
    simu.simuTimeMs = 45000;
    FakeRoot root;
    root.simu = &simu;
    const PublishedRoot published(&root);

    phase.moveColorListByPhaseDifference(15);

    QCOMPARE(phase.periodBeginTime, qint64(45000));
}

void TestSignalPhase::signalLampsListsMatchingLamps()
{
    SignalPhase phase;
    phase.mId = 5;
    SignalPhase sameId;
    sameId.mId = 5;
    SignalPhase other;
    other.mId = 7;

    FakeLamp both({&other, &phase});
    FakeLamp twice({&phase, &sameId});
    FakeLamp unrelated({&other, nullptr});
    FakeCrosswalkLamp crossing({&phase});
    FakeNet net;
    net.laneLamps = {&unrelated, &twice, nullptr, &both};
    net.crosswalkLamps = {&crossing};
    FakeRoot root;
    root.net = &net;
    const PublishedRoot published(&root);

    const QList<ISignalLamp*> expected = {&twice, &twice, &both, &crossing};
    QCOMPARE(phase.signalLamps(), expected);
}

void TestSignalPhase::signalLampsNeedTheNetworkInterface()
{
    SignalPhase phase;
    QVERIFY(phase.signalLamps().isEmpty());

    FakeRoot root;
    const PublishedRoot published(&root);
    QVERIFY(phase.signalLamps().isEmpty());
}

QUOREL_TEST_MAIN(TestSignalPhase)
#include "tst_SignalPhase.moc"
