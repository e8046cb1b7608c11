#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalGroup.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"

#include <QtCore/QPointer>

#include <memory>
#include <type_traits>

// The group owns its phases: a copy would delete them twice.
static_assert(!std::is_copy_constructible<SignalGroup>::value, "groups are not copied");
static_assert(!std::is_copy_assignable<SignalGroup>::value, "groups are not copied");

// Records of the older signal model and the lamps and main lines that refer to phases.
class TestSignalGroup : public QObject
{
    Q_OBJECT

private slots:
    void groupDeletesEachPhaseOnce();
    void findPhaseByNameReturnsTheFirstMatch_data();
    void findPhaseByNameReturnsTheFirstMatch();

    void lampCopiesShareTheirPhases();
    void lampOnALaneHasNoLaneNumbers();
    void crosswalkLampDeletesNoPhase();

    void mainlinesAreHandedOutAsCopies();
};

void TestSignalGroup::groupDeletesEachPhaseOnce()
{
    auto* listedTwice = new SignalPhase;
    auto* listedOnce = new SignalPhase;
    QPointer<SignalPhase> watchTwice(listedTwice);
    QPointer<SignalPhase> watchOnce(listedOnce);
    {
        SignalGroup group;
        group.phaseList = {listedTwice, listedOnce, listedTwice, nullptr};
        QCOMPARE(group.phases().size(), 4);
    }
    // A second delete of the same phase would crash before this point.
    QVERIFY(watchTwice.isNull());
    QVERIFY(watchOnce.isNull());
}

void TestSignalGroup::findPhaseByNameReturnsTheFirstMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("first of two with the same name") << "东西直行" << 1;
    QTest::newRow("single match") << "南北左转" << 2;
    QTest::newRow("the name must match exactly") << "东西" << -1;
    QTest::newRow("no phase of that name") << "行人" << -1;
}

void TestSignalGroup::findPhaseByNameReturnsTheFirstMatch()
{
    QFETCH(QString, name);
    QFETCH(int, index);

    SignalGroup group;
    const QStringList names = {QStringLiteral("南北直行"), QStringLiteral("东西直行"),
                               QStringLiteral("南北左转"), QStringLiteral("东西直行")};
    for (const QString& phaseName : names) {
        auto* phase = new SignalPhase;
        phase->name = phaseName;
        group.phaseList.append(phase);
    }

    SignalPhase* expected = index >= 0 ? group.phaseList.at(index) : nullptr;
    QCOMPARE(group.findPhaseByName(name), expected);
}

void TestSignalGroup::lampCopiesShareTheirPhases()
{
    SignalPhase first;
    SignalPhase second;
    SignalLamp lamp;
    lamp.signalLampID = 3;
    lamp.phases = {&first, &second};
    lamp.phase = &first;

    const SignalLamp copy(lamp);
    QCOMPARE(copy.phases, lamp.phases);
    QCOMPARE(copy.phase, &first);

    SignalLamp& self = lamp;
    lamp = self;
    QCOMPARE(lamp.phases, (QList<SignalPhase*>{&first, &second}));
}

void TestSignalGroup::lampOnALaneHasNoLaneNumbers()
{
    const SignalLamp lamp;
    QCOMPARE(lamp.fromLaneNumber, -1);
    QCOMPARE(lamp.toLaneNumber, -1);
    QCOMPARE(lamp.toLaneID, 0);
}

void TestSignalGroup::crosswalkLampDeletesNoPhase()
{
    auto phase = std::make_unique<SignalPhase>();
    QPointer<SignalPhase> watch(phase.get());
    {
        CrossWalkSignalLamp lamp;
        lamp.phases = {phase.get(), phase.get()};
        lamp.phase = phase.get();
    }
    QVERIFY(!watch.isNull());
}

void TestSignalGroup::mainlinesAreHandedOutAsCopies()
{
    TrafficLightMainline line;
    Mainline junction;
    junction.SignalPlanId = 2;
    junction.TrafficLightId = 9;
    line.addMainlines(junction);
    junction.TrafficLightId = 10;
    line.addMainlines(junction);

    ITrafficLightMainline& view = line;
    const QList<Mainline> earlier = view.mainlines();
    view.removeAllMainlines();

    QVERIFY(view.mainlines().isEmpty());
    QCOMPARE(earlier.size(), 2);
    QCOMPARE(earlier.at(0).TrafficLightId, 9);
    QCOMPARE(earlier.at(1).TrafficLightId, 10);
}

QUOREL_TEST_MAIN(TestSignalGroup)
#include "tst_SignalGroup.moc"
