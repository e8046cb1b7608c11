// The car-following models as pure functions: tables of hand-computed values
// (scene units of 1 m), the guards against zero divisors, and sweeps over the
// bounds each model promises.
#include "tests/common/QuorelTest.h"

#include "VELK_SIMU/driving/carfollowing/FollowingTimes.h"
#include "VELK_SIMU/driving/carfollowing/IdmModel.h"
#include "VELK_SIMU/driving/carfollowing/OvmModel.h"
#include "VELK_SIMU/driving/carfollowing/SignalLampRule.h"
#include "VELK_SIMU/driving/carfollowing/Wiedemann74Model.h"
#include "VELK_SIMU/driving/carfollowing/Wiedemann99Model.h"

#include <cmath>

namespace {

IdmModel::Input car(double v, double vDes, double gap, double vL, double s0, double T, double f)
{
    IdmModel::Input in;
    in.speed = v;
    in.desiredSpeed = vDes;
    in.gap = gap;
    in.leaderSpeed = vL;
    in.standstill = s0;
    in.headway = T;
    in.factor = f;
    in.maxAcce = 2.0;
    in.desiredDece = 3.0;
    in.maxDece = 6.0;
    return in;
}

// The default Wiedemann 74 record at 1 m per scene unit.
Wiedemann74Model::Params w74Defaults()
{
    Wiedemann74Model::Params p;
    p.AXAdd = 1.25;
    p.AXMult = 2.5;
    p.BXAdd = 2.0;
    p.BXMult = 1.0;
    p.EXAdd = 1.5;
    p.EXMult = 0.55;
    p.OPDVAdd = 1.5;
    p.OPDVMult = 1.5;
    p.CX = 40.0;
    p.BNULLMult = 0.1;
    return p;
}

Wiedemann99Model::Params w99Defaults()
{
    Wiedemann99Model::Params p;
    p.CC0 = 2.5;
    p.CC1 = 2.0;
    p.CC2 = 4.0;
    p.CC3 = -8.0;
    p.CC4 = -0.35;
    p.CC5 = 0.35;
    p.CC6 = 11.44;
    return p;
}

SignalLampRule::Input lampInput(SignalLampRule::Colour colour, double dist, double v, int remainingMs, double draw)
{
    SignalLampRule::Input in;
    in.colour = colour;
    in.distToStopLine = dist;
    in.length = 4.5;
    in.remainingMs = remainingMs;
    in.standstillDraw = draw;
    in.metre = 1.0;
    in.vehicle.speed = v;
    in.vehicle.desiredSpeed = 60.0 / 3.6;
    in.vehicle.headway = 1.5;
    in.vehicle.maxAcce = 2.5;
    in.vehicle.desiredDece = 3.0;
    in.vehicle.maxDece = 6.0;
    return in;
}

} // namespace

class TestCarFollowingModels : public QObject
{
    Q_OBJECT

private slots:
    void idm_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("vDes");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("vL");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("expected");
        QTest::newRow("following at 10 m/s, 50 m behind an equal-speed leader") << 10.0 << 20.0 << 50.0 << 10.0 << 1.0
                                                                                << 1.6438;
        QTest::newRow("free road at desired speed") << 20.0 << 20.0 << 1000.0 << 10.0 << 0.0 << 0.0;
        // Above vDes: bLimit·(1 − exp(0.12·5)).
        QTest::newRow("free road 5 m/s above desired speed") << 25.0 << 20.0 << 1000.0 << 10.0 << 0.0 << -4.9327128023;
        QTest::newRow("closing in at 15 m/s on a 5 m/s leader 30 m ahead")
            << 15.0 << 20.0 << 30.0 << 5.0 << 1.0 << -16.1521872830;
        // Gap 0 counts as 0.01: (2/0.01)² = 40000, times bLimit.
        QTest::newRow("standing with no gap left") << 0.0 << 20.0 << 0.0 << 0.0 << 1.0 << -239994.0;
    }

    void idm()
    {
        QFETCH(double, v);
        QFETCH(double, vDes);
        QFETCH(double, gap);
        QFETCH(double, vL);
        QFETCH(double, factor);
        QFETCH(double, expected);
        QUOREL_COMPARE_NEAR(IdmModel::acceleration(car(v, vDes, gap, vL, 2.0, 1.5, factor)), expected, 1e-6);
    }

    void idmStaysFiniteForEveryParameterSet()
    {
        // No acceleration or deceleration at all, no desired speed, no gap.
        IdmModel::Input in = car(5.0, 0.0, 0.0, 8.0, 0.0, 0.0, 1.0);
        in.maxAcce = 0.0;
        in.desiredDece = 0.0;
        QVERIFY(std::isfinite(IdmModel::acceleration(in)));
        QVERIFY(std::isfinite(IdmModel::desiredGap(in)));
        for (double gap : {-5.0, 0.0, 1e-12, 0.3, 100.0}) {
            for (double v : {0.0, 0.5, 30.0}) {
                const double a = IdmModel::acceleration(car(v, 20.0, gap, 0.0, 2.0, 1.5, 1.0));
                QVERIFY(std::isfinite(a));
                QVERIFY(a <= 2.0);
            }
        }
    }

    void ovm()
    {
        OvmModel::Input in;
        in.speed = 10.0;
        in.gap = 20.0;
        in.leaderLength = 5.0;
        in.maxSpeed = 50.0 / 3.6;
        in.hc = 13.0;
        in.alpha = 0.4;
        // 0.4·(vmax/2·(tanh(12) + tanh(13)) − 10)
        QUOREL_COMPARE_NEAR(OvmModel::acceleration(in), 1.5555555553, 1e-8);
    }

    void wiedemann74_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("vL");
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("regime");
        QTest::addColumn<double>("expected");
        // With all variates at 0.5, L = 4.5: AX = 7, BX = 12.5, ABX = 19.5, SDX = 25.75.
        QTest::newRow("free road far behind") << 10.0 << 10.0 << 100.0 << -1 << 4 << 2.625;
        QTest::newRow("too close at 10 m") << 10.0 << 10.0 << 10.0 << -1 << 1 << -15.01;
        QTest::newRow("following inside the perception band") << 10.0 << 10.0 << 20.0 << -1 << 2 << 0.1;
        QTest::newRow("following after being too close") << 10.0 << 10.0 << 20.0 << 1 << 2 << -0.1;
        QTest::newRow("closing in 5 m/s faster at 50 m") << 15.0 << 10.0 << 50.0 << -1 << 3 << -0.2906976744;
    }

    void wiedemann74()
    {
        QFETCH(double, v);
        QFETCH(double, vL);
        QFETCH(double, gap);
        QFETCH(int, previous);
        QFETCH(int, regime);
        QFETCH(double, expected);
        Wiedemann74Model::Input in;
        in.speed = v;
        in.leaderSpeed = vL;
        in.gap = gap;
        in.leaderLength = 4.5;
        in.params = w74Defaults();
        in.previousRegime = previous;
        const Wiedemann74Model::Result result = Wiedemann74Model::acceleration(in);
        QCOMPARE(result.regime, regime);
        QUOREL_COMPARE_NEAR(result.acce, expected, 1e-8);
    }

    void wiedemann99_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("vL");
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("regime");
        QTest::addColumn<double>("expected");
        // L = 4.5: SDX0 = 7, SDX = 27, SDXo = 31.
        QTest::newRow("free road far behind") << 10.0 << 10.0 << 100.0 << -1 << 4 << 2.625;
        QTest::newRow("too close at 15 m") << 10.0 << 10.0 << 15.0 << -1 << 1 << -4.65;
        QTest::newRow("following inside the band") << 10.0 << 10.0 << 25.0 << -1 << 3 << 0.5;
        QTest::newRow("following after closing in") << 10.0 << 10.0 << 25.0 << 2 << 3 << -0.5;
        QTest::newRow("closing in 2 m/s faster at 25 m") << 12.0 << 10.0 << 25.0 << -1 << 2 << -0.0888888889;
    }

    void wiedemann99()
    {
        QFETCH(double, v);
        QFETCH(double, vL);
        QFETCH(double, gap);
        QFETCH(int, previous);
        QFETCH(int, regime);
        QFETCH(double, expected);
        Wiedemann99Model::Input in;
        in.speed = v;
        in.leaderSpeed = vL;
        in.gap = gap;
        in.leaderLength = 4.5;
        in.params = w99Defaults();
        in.previousRegime = previous;
        const Wiedemann99Model::Result result = Wiedemann99Model::acceleration(in);
        QCOMPARE(result.regime, regime);
        QUOREL_COMPARE_NEAR(result.acce, expected, 1e-8);
    }

    // Every gap, speed pair and degenerate parameter set gives a finite
    // acceleration within the model's own bounds.
    void wiedemannResultsStayWithinTheirBounds()
    {
        Wiedemann74Model::Params p74 = w74Defaults();
        Wiedemann99Model::Params p99 = w99Defaults();
        for (int degenerate = 0; degenerate < 2; ++degenerate) {
            if (degenerate) {
                p74.CX = 0.0;
                p74.BXAdd = 0.0;
                p74.BXMult = 0.0;
                p99.CC3 = 0.35;   // CC3 + CC4 = 0
                p99.CC1 = 0.0;
            }
            for (double gap : {-3.0, 0.0, 2.5, 7.0, 12.0, 40.0, 400.0}) {
                for (double v : {0.0, 3.0, 15.0, 40.0}) {
                    for (double vL : {0.0, 10.0, 30.0}) {
                        const double vm = std::min(v, vL);
                        Wiedemann74Model::Input a;
                        a.speed = v;
                        a.leaderSpeed = vL;
                        a.gap = gap;
                        a.leaderLength = 4.5;
                        a.leaderAcce = -1.0;
                        a.params = p74;
                        const double r74 = Wiedemann74Model::acceleration(a).acce;
                        QVERIFY2(std::isfinite(r74), "Wiedemann 74 gave no number");
                        QVERIFY(r74 >= vm * 1.5 / 60.0 - 20.0 - 1e-9);
                        QVERIFY(r74 <= std::max(3.5 - vm * 3.5 / 40.0, vm * 1.5 / 60.0 - 20.0) + 1e-9);
                        Wiedemann99Model::Input b;
                        b.speed = v;
                        b.leaderSpeed = vL;
                        b.gap = gap;
                        b.leaderLength = 4.5;
                        b.leaderAcce = -1.0;
                        b.params = p99;
                        const double r99 = Wiedemann99Model::acceleration(b).acce;
                        QVERIFY2(std::isfinite(r99), "Wiedemann 99 gave no number");
                        QVERIFY(r99 >= vm * 1.5 / 60.0 - 8.0 - 1e-9);
                        QVERIFY(r99 <= std::max(3.5 - vm * 3.5 / 40.0, vm * 1.5 / 60.0 - 8.0) + 1e-9);
                    }
                }
            }
        }
    }

    void signalLamp_data()
    {
        using Colour = SignalLampRule::Colour;
        QTest::addColumn<int>("colour");
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("remainingMs");
        QTest::addColumn<double>("draw");
        QTest::addColumn<double>("expected");
        QTest::newRow("30 m before red at 15 m/s") << int(Colour::Red) << 30.0 << 15.0 << 0 << 1.0 << -25.7397467680;
        // A negative draw stands at the line, never past it: s0 = 0.
        QTest::newRow("30 m before red with a negative standstill draw")
            << int(Colour::Red) << 30.0 << 15.0 << 0 << -0.2 << -24.8853575439;
        // need = 2·(2.25 + 20 + 1 − 2·10)/2² = 1.625 ≤ 0.8·2.5: passes with 1.1·need.
        QTest::newRow("20 m before amber with 2 s left at 10 m/s")
            << int(Colour::Amber) << 20.0 << 10.0 << 2000 << 1.0 << 1.7875;
        // Less than a whole second left: it cannot pass, it stops.
        QTest::newRow("20 m before amber with 0.95 s left") << int(Colour::Amber) << 20.0 << 10.0 << 950 << 1.0
                                                           << -12.3811609201;
        QTest::newRow("red 60 m ahead is beyond the 50 m reach") << int(Colour::Red) << 60.0 << 15.0 << 0 << 1.0
                                                                << 1000.0;
        QTest::newRow("green lamp") << int(Colour::Other) << 10.0 << 15.0 << 0 << 1.0 << 1000.0;
        QTest::newRow("lamp already passed") << int(Colour::Red) << 0.0 << 15.0 << 0 << 1.0 << 1000.0;
    }

    void signalLamp()
    {
        QFETCH(int, colour);
        QFETCH(double, dist);
        QFETCH(double, v);
        QFETCH(int, remainingMs);
        QFETCH(double, draw);
        QFETCH(double, expected);
        const SignalLampRule::Input in =
            lampInput(static_cast<SignalLampRule::Colour>(colour), dist, v, remainingMs, draw);
        QUOREL_COMPARE_NEAR(SignalLampRule::acceleration(in), expected, 1e-8);
    }

    void redStandstillNeverTargetsBeyondTheLine()
    {
        for (double draw : {-3.0, -0.01, 0.0, 0.4, 1.0, 2.2})
            QVERIFY(SignalLampRule::standstillDistance(draw, 0.5) >= 0.0);
        QUOREL_COMPARE_NEAR(SignalLampRule::standstillDistance(1.2, 0.5), 0.6, 1e-12);
    }

    void headway_data()
    {
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("desiredAcce");
        QTest::addColumn<double>("acce");
        QTest::addColumn<double>("expected");
        // (sqrt(2·2·20 + 10²) − 10)/q
        QTest::newRow("leader not braking, 20 m at 10 m/s") << 20.0 << 10.0 << 2.0 << 0.5 << 341.6407864999;
        QTest::newRow("leader braking at 2 m/s²") << 20.0 << 10.0 << 2.0 << -2.0 << 1.7082039325;
        QTest::newRow("overlapping vehicles") << -3.0 << 10.0 << 2.0 << -2.0 << 0.0;
        QTest::newRow("touching vehicles") << 0.0 << 10.0 << 2.0 << -2.0 << 0.0;
        QTest::newRow("capped at an hour") << 900.0 << 0.0 << 3.0 << 0.0 << 3600.0;
    }

    void headway()
    {
        QFETCH(double, gap);
        QFETCH(double, speed);
        QFETCH(double, desiredAcce);
        QFETCH(double, acce);
        QFETCH(double, expected);
        const double h = FollowingTimes::headway(gap, speed, desiredAcce, acce);
        QVERIFY(!std::isnan(h));
        QVERIFY(h >= 0.0);
        QUOREL_COMPARE_NEAR(h, expected, 1e-6);
    }

    void timeToClose_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("own");
        QTest::addColumn<double>("other");
        QTest::addColumn<double>("expected");
        QTest::newRow("no other vehicle") << false << 20.0 << 10.0 << 5.0 << 3600.0;
        QTest::newRow("other faster") << true << 20.0 << 10.0 << 12.0 << 3600.0;
        // Equal speeds never close the gap (and never divide by zero).
        QTest::newRow("equal speeds") << true << 20.0 << 10.0 << 10.0 << 3600.0;
        QTest::newRow("gap not positive") << true << 0.0 << 10.0 << 5.0 << 0.0;
        QTest::newRow("closing at 5 m/s over 20 m") << true << 20.0 << 10.0 << 5.0 << 4.0;
    }

    void timeToClose()
    {
        QFETCH(bool, exists);
        QFETCH(double, gap);
        QFETCH(double, own);
        QFETCH(double, other);
        QFETCH(double, expected);
        QUOREL_COMPARE_NEAR(FollowingTimes::timeToClose(exists, gap, own, other), expected, 1e-12);
    }
};

QUOREL_TEST_MAIN(TestCarFollowingModels)
#include "tst_CarFollowingModels.moc"
