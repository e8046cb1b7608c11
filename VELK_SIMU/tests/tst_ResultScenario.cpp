// A whole run with actuated signal control, a vehicle detector, a data
// collector, a queue counter and a travel detector (fixed seed, one worker):
// every result file is written with its header, and the counts match the
// vehicles that passed.
#include "tests/common/QuorelTest.h"

#include "DetectorTestFixture.h"

#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>

using namespace EngineTest;

namespace {

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Sum of the last column of an aggregated file.
int countColumnSum(const QStringList& lines)
{
    int sum = 0;
    for (int i = 1; i < lines.size(); ++i)
        sum += lines.at(i).section(QLatin1Char(','), -1).toInt();
    return sum;
}

} // namespace

class TestResultScenario : public QObject
{
    Q_OBJECT

private slots:
    void runWritesEveryFile()
    {
        Network net;
        net.addType(Network::carType(1));
        const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
        ghVehicleComposition.insert(cons.vehicleConsCode, cons);
        GLink* link = net.addStraight(1, 0, 0, 700, 1);
        net.addDeparture(1, link, {Network::interval(1, 180, 60, cons)});
        Detectors d(net);
        const QList<Online::ColorInterval> colours{
            {QStringLiteral("G"), 20}, {QStringLiteral("Y"), 3}, {QStringLiteral("R"), 30}};
        SignalPlan* plan = d.addPlan(7, {colours, colours});
        GSignalLamp* lamp = d.addLamp(1, link, 1, plan, 1);
        d.addDetector(1, link, 1, 40.0, 2.0, 7, 1, 40);
        d.addCollector(2, link, 1, 300.0, 60, 3600);
        d.addQueueCounter(3, link, 1, 690.0);
        d.addTravel(4, link, 100.0, link, 500.0, 60);

        RecordingPlugin plugin;
        FastRun settings(180, 1, 7);
        gSimuConfig.mbWriteSimuResult = true;
        gSimuConfig.mVehiQueueDataInterval = 60;
        RunControl control;
        control.start();
        QVERIFY(control.waitUntilFinished(240000));
        // The largest distance each vehicle reached on the link.
        QMap<long, double> reached;
        for (const QVector<Sample>& step : plugin.recorder.steps) {
            for (const Sample& s : step) {
                if (s.roadId == 1 && s.onLink)
                    reached[s.id] = std::max(reached.value(s.id), s.dist);
            }
        }
        // The actuated plan's lamp was coloured by its controller.
        QVERIFY(lamp->lampColor() != QColor(Qt::gray));
        control.stop();
        QVERIFY(control.lastResultsWritten());
        const QString folder = control.lastResultFolder();
        QVERIFY(!folder.isEmpty());

        auto passed = [&reached](double dist) {
            int n = 0;
            for (double d : reached)
                n += d >= dist ? 1 : 0;
            return n;
        };
        const QStringList detector = linesOf(folder + simuWord(70) + QStringLiteral("det1(ID1).csv"));
        QVERIFY(!detector.isEmpty());
        QCOMPARE(detector.first() + QLatin1Char('\n'), simuWord(71));
        // Every vehicle that passed the detector's zone entered it once (code 2).
        int entries = 0;
        for (int i = 1; i < detector.size(); ++i)
            entries += detector.at(i).section(QLatin1Char(','), 3, 3) == QLatin1String("2") ? 1 : 0;
        QVERIFY2(entries >= passed(662.0) && entries <= passed(657.0),
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(entries).arg(passed(662.0)).arg(passed(657.0))));

        QVERIFY(passed(330.0) > 5);
        const QStringList collector = linesOf(folder + simuWord(72) + QStringLiteral("col2(ID2).csv"));
        QCOMPARE(collector.value(0) + QLatin1Char('\n'), simuWord(74));
        const int collected = countColumnSum(collector);
        QVERIFY2(collected >= passed(330.0) && collected <= passed(300.0),
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(collected).arg(passed(330.0)).arg(passed(300.0))));
        const QStringList samples = linesOf(folder + simuWord(73) + QStringLiteral("col2(ID2).csv"));
        QCOMPARE(samples.size() - 1, collected);

        const QStringList travel = linesOf(folder + simuWord(94) + QStringLiteral("travel4(ID4).csv"));
        QCOMPARE(travel.value(0) + QLatin1Char('\n'), simuWord(96));
        const int travelled = countColumnSum(travel);
        QVERIFY2(travelled >= passed(520.0) && travelled <= passed(500.0),
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(travelled).arg(passed(520.0)).arg(passed(500.0))));

        const QStringList queue = linesOf(folder + simuWord(90) + QStringLiteral("queue3(ID3).csv"));
        QCOMPARE(queue.value(0) + QLatin1Char('\n'), simuWord(92));
        // One row per minute of the run's 180 s.
        QCOMPARE(queue.size() - 1, 3);
        QCOMPARE(linesOf(folder + simuWord(91) + QStringLiteral("queue3(ID3).csv")).value(0) + QLatin1Char('\n'),
                 simuWord(93));
        const QStringList relation = linesOf(folder + simuWord(35) + QStringLiteral(".csv"));
        QCOMPARE(relation.size(), 2);
        control.release();
    }
};

QUOREL_TEST_MAIN(TestResultScenario)
#include "tst_ResultScenario.moc"
