#include "VelkInterfaces/plugin/PyCustomerSimulator.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QStringList>
#include <QtWidgets/QGraphicsRectItem>

#include <functional>
#include <vector>

namespace {

// A script plug-in as a scripting host would present it: it works on boxes
// only, records what it received and writes the values it was told to.
class ScriptSim : public PyCustomerSimulator
{
public:
    bool answer = false;
    double real = 0.0;             // written into each first real box
    UnitOfMeasure unit = Default;  // written into each unit box
    bool flag = false;
    int integer = 0;
    QString text;
    QGraphicsItem* seenRoad = nullptr;
    QStringList calls;

    void ref_beforeStart(objbool& keepOn) override { onFlag("ref_beforeStart", keepOn); }
    void ref_beforeCreateGVehiclesForBusLine(IBusLine*, objbool& create) override
    {
        onFlag("ref_beforeCreateGVehiclesForBusLine", create);
    }
    bool ref_beforeCalcLampColor(objbool& keepOn) override
    {
        return onFlag("ref_beforeCalcLampColor", keepOn);
    }
    void ref_beforeToLeftFreely(IVehicle*, objbool& allowed) override
    {
        onFlag("ref_beforeToLeftFreely", allowed);
    }
    void ref_beforeToRightFreely(IVehicle*, objbool& allowed) override
    {
        onFlag("ref_beforeToRightFreely", allowed);
    }
    bool ref_reCalcdesirSpeed(IVehicle*, objreal& speed) override
    {
        return onReal("ref_reCalcdesirSpeed", speed);
    }
    bool ref_reSetFollowingType(IVehicle*, objint& type) override
    {
        calls << QStringLiteral("ref_reSetFollowingType:%1").arg(type.value);
        type.value = integer;
        return answer;
    }
    bool ref_reSetFollowingParam(IVehicle*, objreal& safeTimeInterval,
                                 objreal& safeDistance) override
    {
        return onPair("ref_reSetFollowingParam", safeTimeInterval, safeDistance);
    }
    bool ref_reSetDistanceFront(IVehicle*, objreal& distFront, objreal& safeDistance) override
    {
        return onPair("ref_reSetDistanceFront", distFront, safeDistance);
    }
    bool ref_reSetSpeed(IVehicle*, objreal& speed) override
    {
        return onReal("ref_reSetSpeed", speed);
    }
    void ref_beforeMergingToLane(IVehicle*, objbool& keepOn) override
    {
        onFlag("ref_beforeMergingToLane", keepOn);
    }
    void ref_beforeNextRoad(IVehicle*, QGraphicsItem* road, objbool& keepOn) override
    {
        seenRoad = road;
        onFlag("ref_beforeNextRoad", keepOn);
    }
    void ref_beforeNextPoint(IVehicle*, objbool& keepOn) override
    {
        onFlag("ref_beforeNextPoint", keepOn);
    }
    bool ref_nextPoint(IVehicle*, objbool& keepDriving) override
    {
        return onFlag("ref_nextPoint", keepDriving);
    }
    bool ref_calcSpeedLimitByLane(ILink*, int laneNumber, objreal& limit) override
    {
        return onReal(QStringLiteral("ref_calcSpeedLimitByLane(lane %1)").arg(laneNumber), limit);
    }
    bool ref_calcMaxLimitedSpeed(IVehicle*, objreal& speed) override
    {
        return onReal("ref_calcMaxLimitedSpeed", speed);
    }
    bool ref_calcDistToEventObj(IVehicle*, objreal& dist) override
    {
        return onReal("ref_calcDistToEventObj", dist);
    }
    bool ref_calcChangeLaneSafeDist(IVehicle*, objreal& dist) override
    {
        return onReal("ref_calcChangeLaneSafeDist", dist);
    }
    bool ref_reCheckIfError(IVehicle*, objbool& error) override
    {
        return onFlag("ref_reCheckIfError", error);
    }
    bool ref_calcAcce(IVehicle*, objreal& acce) override { return onReal("ref_calcAcce", acce); }
    bool ref_reSetAcce(IVehicle*, objreal& acce) override { return onReal("ref_reSetAcce", acce); }
    bool ref_leaveOffChangingTrace(IVehicle*, double dist, objreal& rest) override
    {
        return onReal(QStringLiteral("ref_leaveOffChangingTrace(dist %1)").arg(dist), rest);
    }
    bool ref_paintVehicleWithRotation(IVehicle*, QPainter*, objreal& rotation) override
    {
        return onReal("ref_paintVehicleWithRotation", rotation);
    }
    bool ref_reCalcAngle(IVehicle*, objreal& angle) override
    {
        return onReal("ref_reCalcAngle", angle);
    }
    bool ref_recentTimeOfSpeedAndPos(objint& time) override
    {
        calls << QStringLiteral("ref_recentTimeOfSpeedAndPos:%1").arg(time.value);
        time.value = integer;
        return answer;
    }
    bool ref_reSetSimuResultDir(objstring& folder) override
    {
        calls << QStringLiteral("ref_reSetSimuResultDir:%1").arg(folder.value);
        folder.value = text;
        return answer;
    }
    bool ref_reCalcdesirSpeed_unit(IVehicle*, objreal& speed, objUnitOfMeasure& u) override
    {
        return onReal("ref_reCalcdesirSpeed_unit", speed, &u);
    }
    bool ref_reSetFollowingParam_unit(IVehicle*, objreal& safeTimeInterval,
                                      objreal& safeDistance, objUnitOfMeasure& u) override
    {
        return onPair("ref_reSetFollowingParam_unit", safeTimeInterval, safeDistance, &u);
    }
    bool ref_reSetDistanceFront_unit(IVehicle*, objreal& distFront, objreal& safeDistance,
                                     objUnitOfMeasure& u) override
    {
        return onPair("ref_reSetDistanceFront_unit", distFront, safeDistance, &u);
    }
    bool ref_reSetSpeed_unit(IVehicle*, objreal& speed, objUnitOfMeasure& u) override
    {
        return onReal("ref_reSetSpeed_unit", speed, &u);
    }
    bool ref_calcSpeedLimitByLane_unit(ILink*, int laneNumber, objreal& limit,
                                       objUnitOfMeasure& u) override
    {
        return onReal(QStringLiteral("ref_calcSpeedLimitByLane_unit(lane %1)").arg(laneNumber),
                      limit, &u);
    }
    bool ref_calcMaxLimitedSpeed_unit(IVehicle*, objreal& speed, objUnitOfMeasure& u) override
    {
        return onReal("ref_calcMaxLimitedSpeed_unit", speed, &u);
    }
    bool ref_calcDistToEventObj_unit(IVehicle*, objreal& dist, objUnitOfMeasure& u) override
    {
        return onReal("ref_calcDistToEventObj_unit", dist, &u);
    }
    bool ref_calcChangeLaneSafeDist_unit(IVehicle*, objreal& dist, objUnitOfMeasure& u) override
    {
        return onReal("ref_calcChangeLaneSafeDist_unit", dist, &u);
    }
    bool ref_calcAcce_unit(IVehicle*, objreal& acce, objUnitOfMeasure& u) override
    {
        return onReal("ref_calcAcce_unit", acce, &u);
    }
    bool ref_reSetAcce_unit(IVehicle*, objreal& acce, objUnitOfMeasure& u) override
    {
        return onReal("ref_reSetAcce_unit", acce, &u);
    }

private:
    // Records "name:incoming value[:incoming unit]" and writes the told values.
    bool onReal(const QString& name, objreal& value, objUnitOfMeasure* u = nullptr)
    {
        QString call = QStringLiteral("%1:%2").arg(name).arg(value.value);
        value.value = real;
        if (u) {
            call += QStringLiteral(":%1").arg(int(u->value));
            u->value = unit;
        }
        calls << call;
        return answer;
    }
    // The second box gets ten times the first, so a swapped pair shows.
    bool onPair(const QString& name, objreal& first, objreal& second,
                objUnitOfMeasure* u = nullptr)
    {
        QString call = QStringLiteral("%1:%2:%3").arg(name).arg(first.value).arg(second.value);
        first.value = real;
        second.value = real * 10.0;
        if (u) {
            call += QStringLiteral(":%1").arg(int(u->value));
            u->value = unit;
        }
        calls << call;
        return answer;
    }
    bool onFlag(const QString& name, objbool& value)
    {
        calls << QStringLiteral("%1:%2").arg(name).arg(value.value);
        value.value = flag;
        return answer;
    }
};

// One hook with a single real output, called as the host calls it.
struct RealHook
{
    const char* hook;
    QString scriptCall;  // what the script records, without the incoming values
    bool hasUnit;
    double untouchedResult;  // what the value becomes when the script overrides nothing
    std::function<bool(CustomerSimulator&, double&, UnitOfMeasure*)> call;
};

const std::vector<RealHook>& realHooks()
{
    static const std::vector<RealHook> hooks{
        {"reCalcdesirSpeed", "ref_reCalcdesirSpeed", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.reCalcdesirSpeed(nullptr, v); }},
        {"reCalcdesirSpeed with unit", "ref_reCalcdesirSpeed_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.reCalcdesirSpeed(nullptr, v, u); }},
        {"reSetSpeed", "ref_reSetSpeed", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.reSetSpeed(nullptr, v); }},
        {"reSetSpeed with unit", "ref_reSetSpeed_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.reSetSpeed(nullptr, v, u); }},
        {"calcSpeedLimitByLane", "ref_calcSpeedLimitByLane(lane 2)", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.calcSpeedLimitByLane(nullptr, 2, v); }},
        {"calcSpeedLimitByLane with unit", "ref_calcSpeedLimitByLane_unit(lane 2)", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.calcSpeedLimitByLane(nullptr, 2, v, u); }},
        {"calcMaxLimitedSpeed", "ref_calcMaxLimitedSpeed", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.calcMaxLimitedSpeed(nullptr, v); }},
        {"calcMaxLimitedSpeed with unit", "ref_calcMaxLimitedSpeed_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.calcMaxLimitedSpeed(nullptr, v, u); }},
        {"calcDistToEventObj", "ref_calcDistToEventObj", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.calcDistToEventObj(nullptr, v); }},
        {"calcDistToEventObj with unit", "ref_calcDistToEventObj_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.calcDistToEventObj(nullptr, v, u); }},
        // The script default writes 1000 into the box, and the box is copied back.
        {"calcChangeLaneSafeDist", "ref_calcChangeLaneSafeDist", false, 1000.0,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.calcChangeLaneSafeDist(nullptr, v); }},
        {"calcChangeLaneSafeDist with unit", "ref_calcChangeLaneSafeDist_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.calcChangeLaneSafeDist(nullptr, v, u); }},
        {"calcAcce", "ref_calcAcce", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.calcAcce(nullptr, v); }},
        {"calcAcce with unit", "ref_calcAcce_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.calcAcce(nullptr, v, u); }},
        {"reSetAcce", "ref_reSetAcce", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.reSetAcce(nullptr, v); }},
        {"reSetAcce with unit", "ref_reSetAcce_unit", true, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure* u) { return s.reSetAcce(nullptr, v, u); }},
        {"leaveOffChangingTrace", "ref_leaveOffChangingTrace(dist 3.5)", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.leaveOffChangingTrace(nullptr, 3.5, v); }},
        {"paintVehicleWithRotation", "ref_paintVehicleWithRotation", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.paintVehicleWithRotation(nullptr, nullptr, v); }},
        {"reCalcAngle", "ref_reCalcAngle", false, 12.5,
         [](CustomerSimulator& s, double& v, UnitOfMeasure*) { return s.reCalcAngle(nullptr, v); }},
    };
    return hooks;
}

// One hook with a single bool output; void hooks answer false.
struct FlagHook
{
    const char* hook;
    QString scriptCall;
    bool untouchedResult;  // the flag after the call when it came in false and the script overrides nothing
    std::function<bool(CustomerSimulator&, bool&)> call;
};

QGraphicsRectItem* gRoad = nullptr;

const std::vector<FlagHook>& flagHooks()
{
    static const std::vector<FlagHook> hooks{
        {"beforeStart", "ref_beforeStart", false,
         [](CustomerSimulator& s, bool& f) { s.beforeStart(f); return false; }},
        {"beforeCreateGVehiclesForBusLine", "ref_beforeCreateGVehiclesForBusLine", true,
         [](CustomerSimulator& s, bool& f) { s.beforeCreateGVehiclesForBusLine(nullptr, f); return false; }},
        {"beforeCalcLampColor", "ref_beforeCalcLampColor", false,
         [](CustomerSimulator& s, bool& f) { return s.beforeCalcLampColor(f); }},
        {"beforeToLeftFreely", "ref_beforeToLeftFreely", false,
         [](CustomerSimulator& s, bool& f) { s.beforeToLeftFreely(nullptr, f); return false; }},
        {"beforeToRightFreely", "ref_beforeToRightFreely", false,
         [](CustomerSimulator& s, bool& f) { s.beforeToRightFreely(nullptr, f); return false; }},
        {"beforeMergingToLane", "ref_beforeMergingToLane", false,
         [](CustomerSimulator& s, bool& f) { s.beforeMergingToLane(nullptr, f); return false; }},
        {"beforeNextRoad", "ref_beforeNextRoad", false,
         [](CustomerSimulator& s, bool& f) {
             QGraphicsItem* road = gRoad;
             s.beforeNextRoad(nullptr, road, f);
             return road != gRoad; // the road cannot come back changed
         }},
        {"beforeNextPoint", "ref_beforeNextPoint", false,
         [](CustomerSimulator& s, bool& f) { s.beforeNextPoint(nullptr, f); return false; }},
        {"nextPoint", "ref_nextPoint", false,
         [](CustomerSimulator& s, bool& f) { return s.nextPoint(nullptr, f); }},
        {"reCheckIfError", "ref_reCheckIfError", false,
         [](CustomerSimulator& s, bool& f) { return s.reCheckIfError(nullptr, f); }},
    };
    return hooks;
}

bool returnsAnswer(const FlagHook& hook)
{
    const QString name = QString::fromLatin1(hook.hook);
    return name == QLatin1String("beforeCalcLampColor") || name == QLatin1String("nextPoint")
           || name == QLatin1String("reCheckIfError");
}

} // namespace

class TestPyCustomerSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void realHooksReachTheirScriptOperation_data();
    void realHooksReachTheirScriptOperation();
    void realHooksOfAScriptOverridingNothing_data();
    void realHooksOfAScriptOverridingNothing();
    void unitHookWithoutUnitPointer_data();
    void unitHookWithoutUnitPointer();
    void pairedValuesKeepTheirPlaces();
    void flagHooksReachTheirScriptOperation_data();
    void flagHooksReachTheirScriptOperation();
    void flagHooksOfAScriptOverridingNothing_data();
    void flagHooksOfAScriptOverridingNothing();
    void integerAndTextHooks();
    void laneConnectorChoiceIsLeftToTheEngine();

private:
    static void addRealHookRows(bool unitOnly);
    static void addFlagHookRows();
    QGraphicsRectItem* mRoad = nullptr;
};

void TestPyCustomerSimulator::initTestCase()
{
    mRoad = new QGraphicsRectItem(0, 0, 10, 3);
    gRoad = mRoad;
}

void TestPyCustomerSimulator::cleanupTestCase()
{
    gRoad = nullptr;
    delete mRoad;
}

void TestPyCustomerSimulator::addRealHookRows(bool unitOnly)
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < realHooks().size(); ++i) {
        if (!unitOnly || realHooks()[i].hasUnit)
            QTest::newRow(realHooks()[i].hook) << int(i);
    }
}

void TestPyCustomerSimulator::realHooksReachTheirScriptOperation_data()
{
    addRealHookRows(false);
}

void TestPyCustomerSimulator::realHooksReachTheirScriptOperation()
{
    QFETCH(int, index);
    const RealHook& hook = realHooks()[std::size_t(index)];

    for (const bool answer : {false, true}) {
        ScriptSim script;
        script.answer = answer;
        script.real = 42.5;
        script.unit = Default;
        double value = 12.5;
        UnitOfMeasure unit = Metric;

        QCOMPARE(hook.call(script, value, &unit), answer);
        // Box and unit come back whatever the answer.
        QCOMPARE(value, 42.5);
        QCOMPARE(unit, hook.hasUnit ? Default : Metric);
        const QString expected = hook.scriptCall + QStringLiteral(":12.5")
                                 + (hook.hasUnit ? QStringLiteral(":2") : QString());
        QCOMPARE(script.calls, QStringList{expected});
    }
}

void TestPyCustomerSimulator::realHooksOfAScriptOverridingNothing_data()
{
    addRealHookRows(false);
}

void TestPyCustomerSimulator::realHooksOfAScriptOverridingNothing()
{
    QFETCH(int, index);
    const RealHook& hook = realHooks()[std::size_t(index)];

    PyCustomerSimulator script;
    double value = 12.5;
    UnitOfMeasure unit = Metric;
    QVERIFY(!hook.call(script, value, &unit));
    QCOMPARE(value, hook.untouchedResult);
    QCOMPARE(unit, Metric);
}

void TestPyCustomerSimulator::unitHookWithoutUnitPointer_data()
{
    addRealHookRows(true);
}

void TestPyCustomerSimulator::unitHookWithoutUnitPointer()
{
    QFETCH(int, index);
    const RealHook& hook = realHooks()[std::size_t(index)];

    // No unit to read or write back: the script sees metric and the value still travels.
    ScriptSim script;
    script.answer = true;
    script.real = 7.0;
    double value = 12.5;
    QVERIFY(hook.call(script, value, nullptr));
    QCOMPARE(value, 7.0);
    QCOMPARE(script.calls, QStringList{hook.scriptCall + QStringLiteral(":12.5:2")});
}

void TestPyCustomerSimulator::pairedValuesKeepTheirPlaces()
{
    ScriptSim script;
    script.answer = true;
    script.real = 1.5;
    script.unit = Default;
    CustomerSimulator& hooks = script;

    double timeInterval = 2.0, safeDistance = 30.0;
    QVERIFY(hooks.reSetFollowingParam(nullptr, timeInterval, safeDistance));
    QCOMPARE(timeInterval, 1.5);
    QCOMPARE(safeDistance, 15.0);

    UnitOfMeasure unit = Metric;
    timeInterval = 2.0;
    safeDistance = 30.0;
    QVERIFY(hooks.reSetFollowingParam(nullptr, timeInterval, safeDistance, &unit));
    QCOMPARE(timeInterval, 1.5);
    QCOMPARE(safeDistance, 15.0);
    QCOMPARE(unit, Default);

    double distFront = 40.0;
    safeDistance = 30.0;
    QVERIFY(hooks.reSetDistanceFront(nullptr, distFront, safeDistance));
    QCOMPARE(distFront, 1.5);
    QCOMPARE(safeDistance, 15.0);

    unit = Metric;
    distFront = 40.0;
    safeDistance = 30.0;
    QVERIFY(hooks.reSetDistanceFront(nullptr, distFront, safeDistance, &unit));
    QCOMPARE(unit, Default);

    const QStringList expected{QStringLiteral("ref_reSetFollowingParam:2:30"),
                               QStringLiteral("ref_reSetFollowingParam_unit:2:30:2"),
                               QStringLiteral("ref_reSetDistanceFront:40:30"),
                               QStringLiteral("ref_reSetDistanceFront_unit:40:30:2")};
    QCOMPARE(script.calls, expected);

    // A script overriding nothing leaves both values.
    PyCustomerSimulator untouched;
    timeInterval = 2.0;
    safeDistance = 30.0;
    QVERIFY(!untouched.reSetFollowingParam(nullptr, timeInterval, safeDistance, &unit));
    QVERIFY(!untouched.reSetDistanceFront(nullptr, timeInterval, safeDistance));
    QCOMPARE(timeInterval, 2.0);
    QCOMPARE(safeDistance, 30.0);
}

void TestPyCustomerSimulator::addFlagHookRows()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < flagHooks().size(); ++i)
        QTest::newRow(flagHooks()[i].hook) << int(i);
}

void TestPyCustomerSimulator::flagHooksReachTheirScriptOperation_data()
{
    addFlagHookRows();
}

void TestPyCustomerSimulator::flagHooksReachTheirScriptOperation()
{
    QFETCH(int, index);
    const FlagHook& hook = flagHooks()[std::size_t(index)];

    for (const bool answer : {false, true}) {
        ScriptSim script;
        script.answer = answer;
        script.flag = false;
        bool flag = true;
        QCOMPARE(hook.call(script, flag), answer && returnsAnswer(hook));
        QCOMPARE(flag, false);
        QCOMPARE(script.calls, QStringList{hook.scriptCall + QStringLiteral(":1")});
    }
}

void TestPyCustomerSimulator::flagHooksOfAScriptOverridingNothing_data()
{
    addFlagHookRows();
}

void TestPyCustomerSimulator::flagHooksOfAScriptOverridingNothing()
{
    QFETCH(int, index);
    const FlagHook& hook = flagHooks()[std::size_t(index)];

    PyCustomerSimulator script;
    bool flag = false;
    QVERIFY(!hook.call(script, flag));
    QCOMPARE(flag, hook.untouchedResult);
}

void TestPyCustomerSimulator::integerAndTextHooks()
{
    ScriptSim script;
    script.integer = 3;
    script.text = QStringLiteral("/results/脚本");
    CustomerSimulator& hooks = script;

    int followingType = 1;
    QVERIFY(!hooks.reSetFollowingType(nullptr, followingType));
    QCOMPARE(followingType, 3);

    int time = 1;
    QVERIFY(!hooks.recentTimeOfSpeedAndPos(time));
    QCOMPARE(time, 3);

    QString folder;
    QVERIFY(!hooks.reSetSimuResultDir(folder));
    QCOMPARE(folder, QStringLiteral("/results/脚本"));

    const QStringList expected{QStringLiteral("ref_reSetFollowingType:1"),
                               QStringLiteral("ref_recentTimeOfSpeedAndPos:1"),
                               QStringLiteral("ref_reSetSimuResultDir:")};
    QCOMPARE(script.calls, expected);

    // The road reaches the script as it came in.
    bool keepOn = true;
    QGraphicsItem* road = mRoad;
    hooks.beforeNextRoad(nullptr, road, keepOn);
    QCOMPARE(script.seenRoad, static_cast<QGraphicsItem*>(mRoad));
    QCOMPARE(road, static_cast<QGraphicsItem*>(mRoad));
}

void TestPyCustomerSimulator::laneConnectorChoiceIsLeftToTheEngine()
{
    int anyObject = 0;
    ILaneConnector* chosen = reinterpret_cast<ILaneConnector*>(&anyObject);

    PyCustomerSimulator script;
    QVERIFY(!static_cast<CustomerSimulator&>(script).candidateLaneConnector(nullptr, chosen));

    // The plain hooks hand the engine's choice back.
    CustomerSimulator plain;
    QCOMPARE(plain.candidateLaneConnector(nullptr, chosen), chosen);
}

QUOREL_TEST_MAIN(TestPyCustomerSimulator)
#include "tst_PyCustomerSimulator.moc"
