#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"

#include <QtCore/QPointer>

#include <memory>
#include <type_traits>

// Controllers and plans only refer to their plans and phases; a copy would
// leave two records listing children that one remover deletes.
static_assert(!std::is_copy_constructible<SignalController>::value, "controllers are not copied");
static_assert(!std::is_copy_assignable<SignalController>::value, "controllers are not copied");
static_assert(!std::is_copy_constructible<SignalPlan>::value, "plans are not copied");
static_assert(!std::is_copy_assignable<SignalPlan>::value, "plans are not copied");

namespace {

std::unique_ptr<SignalPlan> makePlan(int id, int start = 0, int end = 3600)
{
    return std::make_unique<SignalPlan>(id, QStringLiteral("plan %1").arg(id), 60, 0, start, end);
}

QList<long> idsOf(const QList<ISignalPlan*>& plans)
{
    QList<long> ids;
    for (ISignalPlan* plan : plans)
        ids.append(plan->id());
    return ids;
}

// A view object that is not a record of this library.
class ForeignPlan : public ISignalPlan
{
public:
    long id() override { return 1; }
};

} // namespace

class TestSignalController : public QObject
{
    Q_OBJECT

private slots:
    void plansAreKeptInAscendingId();
    void planAddedTwiceIsListedTwice();
    void foreignPlanViewsAreIgnored();
    void controllerWithoutPlansIsValid();
    void trafficNameNeedsAController();

    void startTimeStaysBelowEndTime_data();
    void startTimeStaysBelowEndTime();
    void endTimeStaysAboveStartTime_data();
    void endTimeStaysAboveStartTime();
    void movingTheWindowLaterNeedsTheEndFirst();
    void cycleMustBePositive_data();
    void cycleMustBePositive();

    void phaseIdsAreUniqueInAPlan();
    void removedPhaseIsNotDeleted();
};

void TestSignalController::plansAreKeptInAscendingId()
{
    auto p7 = makePlan(7);
    auto p3 = makePlan(3);
    auto p5 = makePlan(5);
    SignalController controller;
    controller.addPlan(p7.get());
    controller.addPlan(static_cast<ISignalPlan*>(p3.get()));
    controller.addPlan(p5.get());

    QCOMPARE(idsOf(controller.plans()), (QList<long>{3, 5, 7}));
    QCOMPARE(controller.getPlans(), (QList<SignalPlan*>{p3.get(), p5.get(), p7.get()}));
}

void TestSignalController::planAddedTwiceIsListedTwice()
{
    auto p1 = makePlan(1);
    auto p2 = makePlan(2);
    SignalController controller;
    controller.addPlan(p1.get());
    controller.addPlan(p2.get());
    controller.addPlan(p1.get());
    QCOMPARE(idsOf(controller.plans()), (QList<long>{1, 1, 2}));

    controller.removePlan(static_cast<ISignalPlan*>(p1.get()));
    QCOMPARE(idsOf(controller.plans()), (QList<long>{1, 2}));

    // Removing a plan that is not listed changes nothing.
    auto p9 = makePlan(9);
    controller.removePlan(p9.get());
    QCOMPARE(idsOf(controller.plans()), (QList<long>{1, 2}));
}

void TestSignalController::foreignPlanViewsAreIgnored()
{
    ForeignPlan foreign;
    SignalController controller;
    controller.addPlan(&foreign);
    controller.addPlan(static_cast<ISignalPlan*>(nullptr));
    QVERIFY(controller.plans().isEmpty());
    controller.removePlan(&foreign);
    QVERIFY(controller.plans().isEmpty());
}

void TestSignalController::controllerWithoutPlansIsValid()
{
    SignalController controller;
    QVERIFY(controller.isValid());
    auto plan = makePlan(1);
    controller.addPlan(plan.get());
    QVERIFY(controller.isValid());
}

void TestSignalController::trafficNameNeedsAController()
{
    auto plan = makePlan(1);
    QCOMPARE(plan->trafficName(), QString());

    SignalController controller;
    controller.setName(QStringLiteral("路口1"));
    plan->controller = &controller;
    QCOMPARE(plan->trafficName(), QStringLiteral("路口1"));
}

void TestSignalController::startTimeStaysBelowEndTime_data()
{
    QTest::addColumn<long>("value");
    QTest::addColumn<int>("startTime");
    QTest::newRow("one second before the end is taken") << 3599L << 3599;
    QTest::newRow("0 is taken") << 0L << 0;
    QTest::newRow("the end itself is refused") << 3600L << 100;
    QTest::newRow("after the end is refused") << 4000L << 100;
    QTest::newRow("negative is refused") << -1L << 100;
}

void TestSignalController::startTimeStaysBelowEndTime()
{
    QFETCH(long, value);
    QFETCH(int, startTime);

    auto viaInt = makePlan(1, 100, 3600);
    viaInt->setStartTime(static_cast<int>(value));
    QCOMPARE(viaInt->startTime(), startTime);

    auto viaView = makePlan(1, 100, 3600);
    viaView->setFromTime(value);
    QCOMPARE(viaView->fromTime(), long(startTime));
}

void TestSignalController::endTimeStaysAboveStartTime_data()
{
    QTest::addColumn<long>("value");
    QTest::addColumn<int>("endTime");
    QTest::newRow("one second after the start is taken") << 101L << 101;
    QTest::newRow("later is taken") << 8000L << 8000;
    QTest::newRow("the start itself is refused") << 100L << 3600;
    QTest::newRow("0 is refused") << 0L << 3600;
}

void TestSignalController::endTimeStaysAboveStartTime()
{
    QFETCH(long, value);
    QFETCH(int, endTime);

    auto viaInt = makePlan(1, 100, 3600);
    viaInt->setEndTime(static_cast<int>(value));
    QCOMPARE(viaInt->endTime(), endTime);

    auto viaView = makePlan(1, 100, 3600);
    viaView->setToTime(value);
    QCOMPARE(viaView->toTime(), long(endTime));
}

void TestSignalController::movingTheWindowLaterNeedsTheEndFirst()
{
    auto plan = makePlan(1, 0, 3600);
    plan->setStartTime(4000);
    plan->setEndTime(8000);
    QCOMPARE(plan->startTime(), 0);
    QCOMPARE(plan->endTime(), 8000);

    plan->setStartTime(4000);
    QCOMPARE(plan->startTime(), 4000);
}

void TestSignalController::cycleMustBePositive_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cycle");
    QTest::newRow("positive is taken") << 90 << 90;
    QTest::newRow("0 is refused") << 0 << 60;
    QTest::newRow("negative is refused") << -5 << 60;
}

void TestSignalController::cycleMustBePositive()
{
    QFETCH(int, value);
    QFETCH(int, cycle);
    auto viaSetCycle = makePlan(1);
    viaSetCycle->setCycle(value);
    QCOMPARE(viaSetCycle->cycleTime(), cycle);
    auto viaView = makePlan(1);
    viaView->setCycleTime(value);
    QCOMPARE(viaView->cycleTime(), cycle);
}

void TestSignalController::phaseIdsAreUniqueInAPlan()
{
    SignalPhase first;
    first.mId = 4;
    SignalPhase sameId;
    sameId.mId = 4;
    SignalPhase other;
    other.mId = 2;
    auto plan = makePlan(1);
    plan->addPhase(&first);
    plan->addPhase(&other);
    plan->addPhase(&sameId);
    plan->addPhase(&first);
    plan->addPhase(nullptr);

    QCOMPARE(plan->getPhases(), (QList<SignalPhase*>{&first, &other}));
    QCOMPARE(plan->phases(), (QList<ISignalPhase*>{&first, &other}));
}

void TestSignalController::removedPhaseIsNotDeleted()
{
    auto* phase = new SignalPhase;
    phase->mId = 1;
    QPointer<SignalPhase> watch(phase);
    {
        auto plan = makePlan(1);
        plan->addPhase(phase);
        plan->removePhase(phase);
        QVERIFY(plan->getPhases().isEmpty());
        plan->addPhase(phase);
    }
    // Neither the removal nor the end of the plan deletes the phase.
    QVERIFY(!watch.isNull());
    delete phase;
}

QUOREL_TEST_MAIN(TestSignalController)
#include "tst_SignalController.moc"
