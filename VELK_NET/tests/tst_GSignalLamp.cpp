// The signal lamp item: colour words and codes, the colour history, status
// records and their pool, phases and plans, the interface part.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/SignalItemUndo.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QThread>

#include <memory>

namespace {

SignalLamp* lampRecord(int id)
{
    auto* record = new SignalLamp();
    record->signalLampID = id;
    return record;
}

// A lamp on no lane object (colours, records and phases need none).
std::unique_ptr<GSignalLamp> freeLamp(int id = 5)
{
    return std::make_unique<GSignalLamp>(nullptr, lampRecord(id), nullptr);
}

// Plans of controllers with their phases; the test owns them all.
struct Plans {
    std::vector<std::unique_ptr<SignalPlan>> plans;
    std::vector<std::unique_ptr<SignalPhase>> phases;

    SignalPlan* plan(int id, int controllerId)
    {
        plans.emplace_back(new SignalPlan(id, QStringLiteral("plan"), 60, 0, 0, 3600));
        plans.back()->TrafficLightId = controllerId;
        return plans.back().get();
    }
    SignalPhase* phase(int id, SignalPlan* plan)
    {
        phases.emplace_back(new SignalPhase());
        SignalPhase* phase = phases.back().get();
        phase->mId = id;
        phase->mSignalPlan = plan;
        if (plan)
            plan->addPhase(phase);
        return phase;
    }
};

// A view of a lamp that is no lamp item.
class OtherLamp : public ISignalLamp
{
};

} // namespace

class TestGSignalLamp : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }

    void colourWords_data();
    void colourWords();
    void colourWordsFollowTheStoredLanguage();
    void repeatedWordsOnOneLamp_data();
    void repeatedWordsOnOneLamp();
    void lampWordAfterALanguageChange();
    void stepUpdateAfterOtherStores_data();
    void stepUpdateAfterOtherStores();
    void colourCodes_data();
    void colourCodes();
    void colourHistoryKeepsLatestSixty_data();
    void colourHistoryKeepsLatestSixty();
    void colourRecordVariant();
    void statusRecords();
    void statusListDrainsToPool();
    void colourAndStatusAcrossThreads();
    void firstPhaseBecomesCurrent();
    void furtherPhases_data();
    void furtherPhases();
    void phaseNumber_data();
    void phaseNumber();
    void withoutRecord();
    void interfacePart();
    void removalUndoRecord();
};

void TestGSignalLamp::colourWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("G") << "G" << QColor(Qt::green);
    QTest::newRow("g") << "g" << QColor(Qt::green);
    QTest::newRow("Green") << "Green" << QColor(Qt::green);
    QTest::newRow("stored word of 绿") << gSpecialWords.getWord(QStringLiteral("绿")) << QColor(Qt::green);
    QTest::newRow("Y") << "Y" << QColor(Qt::yellow);
    QTest::newRow("y") << "y" << QColor(Qt::yellow);
    QTest::newRow("Yellow") << "Yellow" << QColor(Qt::yellow);
    QTest::newRow("stored word of 黄") << gSpecialWords.getWord(QStringLiteral("黄")) << QColor(Qt::yellow);
    QTest::newRow("R") << "R" << QColor(Qt::red);
    QTest::newRow("r") << "r" << QColor(Qt::red);
    QTest::newRow("Red") << "Red" << QColor(Qt::red);
    QTest::newRow("stored word of 红") << gSpecialWords.getWord(QStringLiteral("红")) << QColor(Qt::red);
    QTest::newRow("green, lower-case full word") << "green" << QColor(Qt::gray);
    QTest::newRow("empty") << "" << QColor(Qt::gray);
    QTest::newRow("other word") << "blue" << QColor(Qt::gray);
}

void TestGSignalLamp::colourWords()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    QCOMPARE(GSignalLamp::colorByStr(text), expected);
    auto lamp = freeLamp();
    lamp->setLampColor(text);
    QCOMPARE(lamp->lampColor(), expected);
    QCOMPARE(int(lamp->colorKind()), int(GSignalLamp::kindOf(expected)));
}

// One lamp told a sequence of words, as a phase does step after step: each
// call shows the colour of its own word, repeated or changed.
void TestGSignalLamp::repeatedWordsOnOneLamp_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("codes");

    QTest::newRow("one word repeated") << QStringList{"G", "G", "G"} << "GGG";
    QTest::newRow("green, amber, red, green") << QStringList{"G", "Y", "Y", "R", "R", "G"} << "GYYRRG";
    QTest::newRow("unknown word between") << QStringList{"R", "blue", "R", ""} << "R-R-";
    QTest::newRow("same colour, other words") << QStringList{"r", "Red", "R"} << "RRR";
}

void TestGSignalLamp::repeatedWordsOnOneLamp()
{
    QFETCH(QStringList, words);
    QFETCH(QString, codes);
    auto lamp = freeLamp();
    for (int i = 0; i < words.size(); ++i) {
        lamp->setLampColor(QString(words.at(i)));
        const QChar code = codes.at(i);
        const GSignalLamp::ColorKind kind = code == 'G'   ? GSignalLamp::ColorKind::Green
                                            : code == 'Y' ? GSignalLamp::ColorKind::Yellow
                                            : code == 'R' ? GSignalLamp::ColorKind::Red
                                                          : GSignalLamp::ColorKind::Gray;
        QCOMPARE(int(lamp->colorKind()), int(kind));
        QCOMPARE(lamp->color(), code == '-' ? QStringLiteral("gray") : QString(code));
    }
}

// The same word on the same lamp after the stored language changed is read
// in the new language, not from the lamp's last reading.
void TestGSignalLamp::lampWordAfterALanguageChange()
{
    const bool dbIsEnglish = gSpecialWords.mbDbIsEnglish;
    const bool langIsNotZh = gSpecialWords.mbLangIsNotZh;
    auto lamp = freeLamp();

    gSpecialWords.setDbIsEnglish(false);
    gSpecialWords.setLangIsNotZh(false);
    lamp->setLampColor(QStringLiteral("绿"));
    const QColor before = lamp->lampColor();

    gSpecialWords.setDbIsEnglish(true);
    gSpecialWords.setLangIsNotZh(true);
    lamp->setLampColor(QStringLiteral("绿"));
    const QColor after = lamp->lampColor();
    const GSignalLamp::ColorKind afterKind = lamp->colorKind();

    gSpecialWords.setDbIsEnglish(dbIsEnglish);
    gSpecialWords.setLangIsNotZh(langIsNotZh);
    QCOMPARE(before, QColor(Qt::green));
    QCOMPARE(after, QColor(Qt::gray));
    QCOMPARE(int(afterKind), int(GSignalLamp::ColorKind::Gray));
}

void TestGSignalLamp::stepUpdateAfterOtherStores_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("between");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("nothing between") << "G" << "" << QColor(Qt::green);
    QTest::newRow("gray set directly between") << "G" << "gray" << QColor(Qt::green);
    QTest::newRow("plug-in word between") << "R" << "plug-in G" << QColor(Qt::red);
    QTest::newRow("plug-in sets the same word between") << "R" << "plug-in R" << QColor(Qt::red);
    QTest::newRow("language changed between") << "绿" << "English" << QColor(Qt::gray);
}

// The step's update repeats one shared word for many steps; whatever set
// the colour in between, the next update shows that word's colour again.
void TestGSignalLamp::stepUpdateAfterOtherStores()
{
    QFETCH(QString, word);
    QFETCH(QString, between);
    QFETCH(QColor, expected);
    const bool dbIsEnglish = gSpecialWords.mbDbIsEnglish;
    const bool langIsNotZh = gSpecialWords.mbLangIsNotZh;
    gSpecialWords.setDbIsEnglish(false);
    gSpecialWords.setLangIsNotZh(false);
    auto lamp = freeLamp();
    lamp->setLampColor(1, 1000, word, 30000, 0, 30000);
    lamp->setLampColor(2, 1100, word, 30000, 100, 29900);
    if (between == "gray")
        lamp->setLampColor(QColor(Qt::gray));
    else if (between.startsWith("plug-in "))
        lamp->setLampColor(between.mid(8));
    else if (between == "English") {
        gSpecialWords.setDbIsEnglish(true);
        gSpecialWords.setLangIsNotZh(true);
    }
    lamp->setLampColor(3, 1200, word, 30000, 200, 29800);
    const QColor colour = lamp->lampColor();
    const GSignalLamp::ColorKind kind = lamp->colorKind();

    gSpecialWords.setDbIsEnglish(dbIsEnglish);
    gSpecialWords.setLangIsNotZh(langIsNotZh);
    QCOMPARE(colour, expected);
    QCOMPARE(int(kind), int(GSignalLamp::kindOf(expected)));
    QCOMPARE(lamp->mlLampColor.size(), 3);
    QCOMPARE(lamp->mlLampColor.last().color, word);
}

void TestGSignalLamp::colourWordsFollowTheStoredLanguage()
{
    const bool dbIsEnglish = gSpecialWords.mbDbIsEnglish;
    const bool langIsNotZh = gSpecialWords.mbLangIsNotZh;

    gSpecialWords.setDbIsEnglish(false);
    gSpecialWords.setLangIsNotZh(false);
    QCOMPARE(GSignalLamp::colorByStr(QStringLiteral("绿")), QColor(Qt::green));
    QCOMPARE(GSignalLamp::colorByStr(QStringLiteral("红")), QColor(Qt::red));

    // English network in an English setting: the Chinese words are no colour words.
    gSpecialWords.setDbIsEnglish(true);
    gSpecialWords.setLangIsNotZh(true);
    const QColor chineseGreen = GSignalLamp::colorByStr(QStringLiteral("绿"));
    const QColor english = GSignalLamp::colorByStr(QStringLiteral("Yellow"));

    gSpecialWords.setDbIsEnglish(dbIsEnglish);
    gSpecialWords.setLangIsNotZh(langIsNotZh);
    QCOMPARE(chineseGreen, QColor(Qt::gray));
    QCOMPARE(english, QColor(Qt::yellow));
}

void TestGSignalLamp::colourCodes_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");

    QTest::newRow("red") << QColor(Qt::red) << "R" << int(GSignalLamp::ColorKind::Red);
    QTest::newRow("green") << QColor(Qt::green) << "G" << int(GSignalLamp::ColorKind::Green);
    QTest::newRow("yellow") << QColor(Qt::yellow) << "Y" << int(GSignalLamp::ColorKind::Yellow);
    QTest::newRow("gray") << QColor(Qt::gray) << "gray" << int(GSignalLamp::ColorKind::Gray);
    QTest::newRow("dark green is no lamp colour") << QColor(Qt::darkGreen) << "gray"
                                                  << int(GSignalLamp::ColorKind::Other);
}

void TestGSignalLamp::colourCodes()
{
    QFETCH(QColor, colour);
    QFETCH(QString, code);
    QFETCH(int, kind);
    auto lamp = freeLamp();
    QCOMPARE(lamp->color(), QStringLiteral("gray"));   // never updated
    QCOMPARE(int(lamp->colorKind()), int(GSignalLamp::ColorKind::Gray));
    lamp->setLampColor(colour);
    QCOMPARE(lamp->color(), code);
    QCOMPARE(int(lamp->colorKind()), kind);
}

void TestGSignalLamp::colourHistoryKeepsLatestSixty_data()
{
    QTest::addColumn<int>("records");

    QTest::newRow("one past the limit") << 61;
    QTest::newRow("exactly the limit") << 60;
    QTest::newRow("the history turned over twice and more") << 150;
}

void TestGSignalLamp::colourHistoryKeepsLatestSixty()
{
    QFETCH(int, records);
    auto lamp = freeLamp();
    for (int batch = 1; batch <= records; ++batch)
        lamp->setLampColor(batch, 1000LL * batch, batch % 2 ? "R" : "G", 30000, batch, 30000 - batch);

    QCOMPARE(lamp->mlLampColor.size(), 60);
    // Oldest first, one record per call, none lost or repeated.
    for (int i = 0; i < 60; ++i) {
        const int batch = records - 59 + i;
        QCOMPARE(lamp->mlLampColor.at(i).batchNumber, batch);
        QCOMPARE(lamp->mlLampColor.at(i).timeStamp, 1000LL * batch);
        QCOMPARE(lamp->mlLampColor.at(i).color, QString(batch % 2 ? "R" : "G"));
    }
    QCOMPARE(lamp->mlLampColor.last().remaining, 30000 - records);
    const QColor lastColour = records % 2 ? QColor(Qt::red) : QColor(Qt::green);
    QCOMPARE(lamp->lampColor(), lastColour);
    QCOMPARE(lamp->mColorDurationMs, 30000);
    QCOMPARE(lamp->mColorElapsedMs, records);
    QCOMPARE(lamp->mColorRemainingMs, 30000 - records);
}

void TestGSignalLamp::colourRecordVariant()
{
    auto lamp = freeLamp();
    lamp->setLampColor(LampColor(7, 7000, QStringLiteral("Yellow"), 3000, 1000, 2000));
    QCOMPARE(lamp->color(), QStringLiteral("Y"));
    QCOMPARE(lamp->mlLampColor.size(), 1);
    QCOMPARE(lamp->mlLampColor.first(), LampColor(7, 7000, QStringLiteral("Yellow"), 3000, 1000, 2000));
    QCOMPARE(lamp->mColorDurationMs, 3000);
    QCOMPARE(lamp->mColorElapsedMs, 1000);
    QCOMPARE(lamp->mColorRemainingMs, 2000);
}

void TestGSignalLamp::statusRecords()
{
    RoadFixture::setScale(0.1);
    Plans plans;
    SignalPhase* phase = plans.phase(42, plans.plan(1, 3));
    auto lamp = freeLamp();
    lamp->setSignalPhase(phase);
    lamp->mTrafficLightId = 3;
    lamp->setPos(10.0, 20.0);
    lamp->setZValue(5.0);
    // remaining = duration - elapsed = 30000 - 10000
    lamp->setLampColor(1, 1000, "R", 30000, 10000, 25000);
    lamp->recordStatus(1000.0);
    lamp->setLampColor(2, 1100, "G", 5000, 0, 5000);
    lamp->recordStatus(1100.0);

    const QList<LampStatus> records = lamp->mStatusList.values<QList<LampStatus>>();
    QCOMPARE(records.size(), 2);
    QCOMPARE(lamp->mStatusList.count(), 2);
    const LampStatus& first = records.first();
    QCOMPARE(first.mTime, 1000.0);
    QCOMPARE(first.mScenePos, QVector3D(10.0f, 20.0f, 0.0f));
    // (10 × 0.1, −20 × 0.1, 5 × 0.1)
    QCOMPARE(first.mMetricPos, QVector3D(1.0f, -2.0f, 0.5f));
    QCOMPARE(first.mTrafficLightId, 3);
    QCOMPARE(first.mPhaseId, 42);
    QCOMPARE(first.mColor, QStringLiteral("R"));
    QCOMPARE(first.mRemaining, 20000);
    QCOMPARE(records.last().mTime, 1100.0);
    QCOMPARE(records.last().mColor, QStringLiteral("G"));
    QCOMPARE(records.last().mRemaining, 5000);

    auto withoutPhase = freeLamp(6);
    withoutPhase->recordStatus(0.0);
    QCOMPARE(withoutPhase->mStatusList.values<QList<LampStatus>>().first().mPhaseId, 0);
    QCOMPARE(withoutPhase->mStatusList.values<QList<LampStatus>>().first().mColor, QStringLiteral("gray"));

    lamp->mStatusList.drain(gLampStatusMemPool);
    withoutPhase->mStatusList.drain(gLampStatusMemPool);
}

void TestGSignalLamp::statusListDrainsToPool()
{
    auto lamp = freeLamp();
    lamp->recordStatus(0.0);   // the pool has a block from here on
    lamp->mStatusList.drain(gLampStatusMemPool);
    const int freeBefore = gLampStatusMemPool.freeCount();

    for (int i = 0; i < 3; ++i)
        lamp->recordStatus(100.0 * i);
    lamp->mStatusList.mMark = 9;
    QCOMPARE(gLampStatusMemPool.freeCount(), freeBefore - 3);
    QCOMPARE(lamp->mStatusList.mpFirst->data.mTime, 0.0);
    QCOMPARE(lamp->mStatusList.mpLast->data.mTime, 200.0);

    lamp->mStatusList.drain(gLampStatusMemPool);
    QCOMPARE(lamp->mStatusList.mCount, 0);
    QVERIFY(!lamp->mStatusList.mpFirst);
    QVERIFY(!lamp->mStatusList.mpLast);
    QCOMPARE(lamp->mStatusList.mMark, 0);
    QCOMPARE(gLampStatusMemPool.freeCount(), freeBefore);
}

// The manager thread updates colours and appends records while another thread
// reads the colour (run under the thread sanitizer in CI).
void TestGSignalLamp::colourAndStatusAcrossThreads()
{
    auto lamp = freeLamp();
    constexpr int kSteps = 2000;
    std::unique_ptr<QThread> manager(QThread::create([&lamp] {
        for (int step = 0; step < kSteps; ++step) {
            lamp->setLampColor(step, step, step % 2 ? "R" : "G", 1000, 0, 1000);
            lamp->recordStatus(step);
        }
    }));
    manager->start();
    bool readable = true;
    while (!manager->isFinished()) {
        const QString code = lamp->color();
        readable = readable && (code == "R" || code == "G" || code == "gray")
                   && lamp->mStatusList.count() <= kSteps;
    }
    manager->wait();
    QVERIFY(readable);
    QCOMPARE(lamp->mStatusList.count(), kSteps);
    QCOMPARE(lamp->color(), QStringLiteral("R"));
    lamp->mStatusList.drain(gLampStatusMemPool);
}

void TestGSignalLamp::firstPhaseBecomesCurrent()
{
    Plans plans;
    SignalPlan* plan = plans.plan(1, 3);
    SignalPhase* phase = plans.phase(11, plan);
    phase->lsignalLampsId = QStringLiteral("12,13");
    auto lamp = freeLamp(5);

    QVERIFY(!lamp->signalPlan());
    QVERIFY(!lamp->signalPhase());
    lamp->setSignalPhase(phase);
    QCOMPARE(lamp->signalPhase(), static_cast<ISignalPhase*>(phase));
    QCOMPARE(lamp->signalPlan(), static_cast<ISignalPlan*>(plan));
    QCOMPARE(lamp->lsignalPhases(), QList<ISignalPhase*>{phase});
    QCOMPARE(phase->lsignalLampsId, QStringLiteral("12,13,5"));

    // The same phase again changes nothing.
    lamp->setSignalPhase(phase);
    QCOMPARE(lamp->lsignalPhases().size(), 1);
    QCOMPARE(phase->lsignalLampsId, QStringLiteral("12,13,5"));

    // A phase whose text already names the lamp is not taken.
    auto other = freeLamp(6);
    SignalPhase* named = plans.phase(12, plan);
    named->lsignalLampsId = QStringLiteral("6");
    other->setSignalPhase(named);
    QVERIFY(other->lsignalPhases().isEmpty());
    QCOMPARE(named->lsignalLampsId, QStringLiteral("6"));

    // Not a phase record: nothing happens.
    other->setSignalPhase(nullptr);
    QVERIFY(!other->signalPhase());

    auto empty = freeLamp(7);
    SignalPhase* blank = plans.phase(13, plan);
    empty->setSignalPhase(blank);
    QCOMPARE(blank->lsignalLampsId, QStringLiteral("7"));
}

void TestGSignalLamp::furtherPhases_data()
{
    QTest::addColumn<int>("planOfSecond");   // 0 same plan, 1 other plan of the controller, 2 other controller, 3 no plan
    QTest::addColumn<bool>("accepted");

    QTest::newRow("second phase of the same plan") << 0 << false;
    QTest::newRow("phase of another plan of the controller") << 1 << true;
    QTest::newRow("phase of another controller's plan") << 2 << false;
    QTest::newRow("phase without a plan") << 3 << false;
}

void TestGSignalLamp::furtherPhases()
{
    QFETCH(int, planOfSecond);
    QFETCH(bool, accepted);

    Plans plans;
    SignalPlan* morning = plans.plan(1, 3);
    SignalPlan* evening = plans.plan(2, 3);
    SignalPlan* elsewhere = plans.plan(3, 4);
    SignalPhase* first = plans.phase(11, morning);
    SignalPlan* targets[] = {morning, evening, elsewhere, nullptr};
    SignalPhase* second = plans.phase(21, targets[planOfSecond]);
    second->lsignalLampsId = QStringLiteral("8");

    auto lamp = freeLamp(5);
    lamp->setSignalPhase(first);
    lamp->setSignalPhase(second);

    QCOMPARE(lamp->signalPhase(), static_cast<ISignalPhase*>(first));   // the current phase stays
    QCOMPARE(lamp->lsignalPhases().size(), accepted ? 2 : 1);
    QCOMPARE(second->lsignalLampsId, accepted ? QStringLiteral("8,5") : QStringLiteral("8"));
    if (accepted)
        QCOMPARE(lamp->lsignalPhases().last(), static_cast<ISignalPhase*>(second));
}

void TestGSignalLamp::phaseNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("currentId");

    QTest::newRow("0 changes nothing") << 0 << 11;
    QTest::newRow("negative changes nothing") << -1 << 11;
    QTest::newRow("beyond the plan's three phases") << 4 << 11;
    QTest::newRow("second phase") << 2 << 12;
    QTest::newRow("last phase") << 3 << 13;
    QTest::newRow("first phase") << 1 << 11;
}

void TestGSignalLamp::phaseNumber()
{
    QFETCH(int, number);
    QFETCH(int, currentId);

    Plans plans;
    SignalPlan* plan = plans.plan(1, 3);
    SignalPhase* first = plans.phase(11, plan);
    plans.phase(12, plan);
    plans.phase(13, plan);
    auto lamp = freeLamp();
    lamp->setPhaseNumber(number);   // without a current phase: nothing
    QVERIFY(!lamp->signalPhase());
    lamp->setSignalPhase(first);
    lamp->setPhaseNumber(number);
    QCOMPARE(lamp->signalPhase()->id(), long(currentId));
}

void TestGSignalLamp::withoutRecord()
{
    GSignalLamp lamp(nullptr, nullptr, nullptr);
    QCOMPARE(lamp.id(), 0L);
    QCOMPARE(lamp.name(), QString());
    lamp.setName(QStringLiteral("north"));
    QVERIFY(!lamp.signalPlan());
    QVERIFY(!lamp.signalPhase());
    QVERIFY(lamp.lsignalPhases().isEmpty());
    QVERIFY(!lamp.laneObject());
    QVERIFY(lamp.polygon().isEmpty());
    lamp.setDistToStart(5.0, Metric);
    lamp.recordStatus(0.0);
    QCOMPARE(lamp.mStatusList.count(), 1);
    lamp.mStatusList.drain(gLampStatusMemPool);

    auto named = freeLamp();
    named->setName(QStringLiteral("north"));
    QCOMPARE(named->name(), QStringLiteral("north"));
    QCOMPARE(named->mpSignalLamp->name, QStringLiteral("north"));
}

void TestGSignalLamp::interfacePart()
{
    auto lamp = freeLamp();
    QCOMPARE(lamp->type(), 65545);
    QCOMPARE(QString::fromLatin1(lamp->metaObject()->className()), QStringLiteral("GSignalLamp"));
    QCOMPARE(lamp->qt_metacast("ISignalLamp"), static_cast<void*>(static_cast<ISignalLamp*>(lamp.get())));
    QVERIFY(lamp->qt_metacast("QGraphicsObject"));
    QVERIFY(!lamp->qt_metacast("ILane"));
    QVERIFY(lamp->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(lamp->lampColor(), QColor(Qt::gray));

    QCOMPARE(GSignalLamp::iToGSignalLamp(lamp.get()), lamp.get());
    OtherLamp other;
    QVERIFY(!GSignalLamp::iToGSignalLamp(&other));
    QVERIFY(!GSignalLamp::iToGSignalLamp(nullptr));
}

void TestGSignalLamp::removalUndoRecord()
{
    auto lamp = freeLamp(5);
    QVERIFY(!SignalItemUndo::recordRemoval(lamp.get(), nullptr, true));   // no scene to own a record

    GraphicsScene scene;
    gpScene = &scene;
    OneOper* oper = SignalItemUndo::recordRemoval(lamp.get(), nullptr, true);
    QVERIFY(oper);
    QCOMPARE(scene.mlOneOper, QList<OneOper*>{oper});
    QCOMPARE(oper->mOperName, netTextTable()[30]);
    QCOMPARE(oper->mOperName, QStringLiteral("移除信号灯"));
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65545);
    QCOMPARE(oper->mlModifiedItem.first()->mItemId, 5L);
    QCOMPARE(oper->mlModifiedItem.first()->mModifyType, ModifiedItem::kRemoved);
    QVERIFY(!SignalItemUndo::recordRemoval(lamp.get(), nullptr, false));
    QCOMPARE(scene.mlOneOper.size(), 1);
    gpScene = nullptr;
}

QUOREL_TEST_MAIN(TestGSignalLamp)
#include "tst_GSignalLamp.moc"
