#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QColor>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

const QMap<double, QString> kSpeedColors = {
    {10, "#FF0100"}, {20, "#FFA001"}, {30, "#FAD91B"}, {40, "#5AB923"}, {50, "#00813E"}};

// Checks a blended colour: "#rrggbb" in lower case, each channel within one
// unit of the exact blend (the 16-bit colour channels round either way).
void verifyBlend(const QString& text, const QVector<double>& rgb)
{
    QVERIFY2(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(text).hasMatch(),
             qPrintable(text));
    const QColor color(text);
    const int channels[] = {color.red(), color.green(), color.blue()};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(std::abs(channels[i] - rgb.at(i)) <= 1.0,
                 qPrintable(QStringLiteral("%1: channel %2 is %3, expected %4")
                                .arg(text).arg(i).arg(channels[i]).arg(rgb.at(i))));
    }
}

} // namespace

class TestNetDisplayConfigColour : public QObject
{
    Q_OBJECT

private slots:
    void colourByBreakpoints_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("interpolate");
        QTest::addColumn<QString>("exact");        // the expected text, when exact
        QTest::addColumn<QVector<double>>("blend");  // else the expected channels
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("below the first, stepwise") << 5.0 << false << "#FF0100" << QVector<double>();
        QTest::newRow("below the first, blended") << 5.0 << true << "#FF0100" << QVector<double>();
        QTest::newRow("above the last") << 60.0 << true << "#00813E" << QVector<double>();
        QTest::newRow("between, stepwise") << 25.0 << false << "#FFA001" << QVector<double>();
        QTest::newRow("at an interior breakpoint, stepwise")
            << 20.0 << false << "#FF0100" << QVector<double>();
        QTest::newRow("at the first breakpoint, stepwise")
            << 10.0 << false << "#FF0100" << QVector<double>();
        QTest::newRow("at the last breakpoint, stepwise")
            << 50.0 << false << "#5AB923" << QVector<double>();
        QTest::newRow("halfway 10 to 20") << 15.0 << true << QString()
                                          << QVector<double>({255, 80.5, 0.5});
        QTest::newRow("interior breakpoint 20 blends 10 and 30")
            << 20.0 << true << QString() << QVector<double>({252.5, 109, 13.5});
        QTest::newRow("halfway 20 to 30") << 25.0 << true << QString()
                                          << QVector<double>({252.5, 188.5, 14});
        QTest::newRow("at the first breakpoint, blended") << 10.0 << true << "#ff0100"
                                                           << QVector<double>();
        QTest::newRow("at the last breakpoint, blended") << 50.0 << true << "#00813e"
                                                          << QVector<double>();
        QTest::newRow("not a number") << nan << true << "#FF0100" << QVector<double>();
    }

    void colourByBreakpoints()
    {
        QFETCH(double, x);
        QFETCH(bool, interpolate);
        QFETCH(QString, exact);
        QFETCH(QVector<double>, blend);
        const QString text = NetDisplayConfig::interpHtmlColor(kSpeedColors, x, interpolate);
        if (blend.isEmpty())
            QCOMPARE(text, exact);
        else
            verifyBlend(text, blend);
    }

    void colourOfSmallMaps_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("below") << 5.0;
        QTest::newRow("at the key") << 10.0;
        QTest::newRow("above") << 15.0;
    }

    void colourOfSmallMaps()
    {
        QFETCH(double, x);
        const QMap<double, QString> single = {{10, "#123ABC"}};
        QCOMPARE(NetDisplayConfig::interpHtmlColor(single, x, true), QStringLiteral("#123ABC"));
        QCOMPARE(NetDisplayConfig::interpHtmlColor(single, x, false), QStringLiteral("#123ABC"));
        QCOMPARE(NetDisplayConfig::interpHtmlColor({}, x, true), QString());
        QCOMPARE(NetDisplayConfig::interpNumber({}, x, true), 0.0);
        QCOMPARE(NetDisplayConfig::interpNumber({{10, 2.5}}, x, true), 2.5);
    }

    void numberByBreakpoints_data()
    {
        QTest::addColumn<QVector<double>>("keysAndValues");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("interpolate");
        QTest::addColumn<double>("expected");
        const QVector<double> widths = {0, 0.0, 40, 3.5};
        QTest::newRow("default widths at 20") << widths << 20.0 << true << 1.75;
        QTest::newRow("default widths above") << widths << 50.0 << true << 3.5;
        QTest::newRow("default widths below") << widths << -5.0 << true << 0.0;
        QTest::newRow("default widths at the last key") << widths << 40.0 << true << 3.5;
        QTest::newRow("stepwise between") << widths << 20.0 << false << 0.0;
        QTest::newRow("stepwise at the last key") << widths << 40.0 << false << 0.0;
        QTest::newRow("interior key blends its neighbours")
            << QVector<double>({0, 0.0, 10, 100.0, 20, 0.0}) << 10.0 << true << 0.0;
        QTest::newRow("quarter way") << QVector<double>({0, 0.0, 10, 100.0, 20, 0.0}) << 2.5
                                     << true << 25.0;
    }

    void numberByBreakpoints()
    {
        QFETCH(QVector<double>, keysAndValues);
        QFETCH(double, x);
        QFETCH(bool, interpolate);
        QFETCH(double, expected);
        QMap<double, double> map;
        for (int i = 0; i + 1 < keysAndValues.size(); i += 2)
            map.insert(keysAndValues.at(i), keysAndValues.at(i + 1));
        QUOREL_COMPARE_NEAR(NetDisplayConfig::interpNumber(map, x, interpolate), expected, 1e-12);
    }

    // Each getter reads its own hash with its own breakpoints and switch.
    void measuredValueColours()
    {
        NetDisplayConfig config;
        config.init();
        config.linkAvgSpeedColorObj = {{1, "#110000"}};
        config.linkQueueLengthColorObj = {{1, "#220000"}, {3, "#222222"}};
        config.connAvgSpeedColorObj = {{1, "#330000"}, {3, "#333333"}};
        config.connQueueLengthColorObj = {{1, "#440000"}, {3, "#444444"}};
        config.mbLink_DiyColor_QueueLength_Interpolation_DispOrNot = false;
        QHash<long, double> linkSpeed = {{7, 2.0}};
        QHash<long, double> linkQueue = {{7, 2.0}};
        QHash<long, double> connSpeed = {{7, 3.0}};
        QHash<long, double> connQueue = {{7, 0.0}};
        config.setLinkAvgSpeed(linkSpeed);
        config.setLinkQueueLength(linkQueue);
        config.setConAvgSpeed(connSpeed);
        config.setConQueueLength(connQueue);

        QCOMPARE(config.getLinkDiyColorByAvgSpeed(7), QStringLiteral("#110000"));
        QCOMPARE(config.getLinkDiyColorByQueueLength(7), QStringLiteral("#220000"));   // stepwise
        QCOMPARE(config.getConDiyColorByAvgSpeed(7), QStringLiteral("#333333"));
        QCOMPARE(config.getConDiyColorByQueueLength(7), QStringLiteral("#440000"));

        // Changing the connectors' breakpoints leaves the links' colours alone.
        config.connAvgSpeedColorObj = {{0, "#abcdef"}};
        QCOMPARE(config.getConDiyColorByAvgSpeed(7), QStringLiteral("#abcdef"));
        QCOMPARE(config.getLinkDiyColorByAvgSpeed(7), QStringLiteral("#110000"));
    }

    void unmeasuredIdCountsAsZero()
    {
        NetDisplayConfig config;
        config.init();
        QHash<long, double> values = {{1, 45.0}};
        config.setLinkAvgSpeed(values);
        // 0 lies below the first breakpoint: its colour, normalised to lower case.
        QCOMPARE(config.getLinkDiyColorByAvgSpeed(99), QStringLiteral("#ff0100"));
        QCOMPARE(config.mhLinkAvgSpeed.size(), 1);
        QVERIFY(!config.mhLinkAvgSpeed.contains(99));
    }

    void unreadableColourGivesBlack()
    {
        NetDisplayConfig config;
        config.init();
        config.linkQueueLengthColorObj = {{1, "no colour"}};
        QCOMPARE(config.getLinkDiyColorByQueueLength(1), QStringLiteral("#000000"));
        config.linkQueueLengthColorObj.clear();
        QCOMPARE(config.getLinkDiyColorByQueueLength(1), QStringLiteral("#000000"));
    }

    void routingColours()
    {
        NetDisplayConfig config;
        config.generateVehicleDiyColorByRoutingIds({});
        QVERIFY(config.mVehicleDiyColorByRoutingId.isEmpty());

        config.mVehicleDiyColorByRoutingId.insert(500, QStringLiteral("#010101"));
        QList<long> ids;
        for (long id = 1; id <= 300; ++id)
            ids.append(id);
        config.generateVehicleDiyColorByRoutingIds(ids);
        QSet<QString> colours;
        for (long id : ids) {
            const QString colour = config.getVehicleDiyColorByRoutingId(id);
            QVERIFY(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(colour).hasMatch());
            colours.insert(colour);
        }
        QCOMPARE(colours.size(), ids.size());
        for (const QString excluded : {"#ff0000", "#ffff00", "#ffffff", "#a0a0a4"})
            QVERIFY2(!colours.contains(excluded), qPrintable(excluded));
        QCOMPARE(config.getVehicleDiyColorByRoutingId(500), QStringLiteral("#010101"));
        QVERIFY(config.getVehicleDiyColorByRoutingId(501).isEmpty());

        // The same list gives the same colours, also on another object.
        NetDisplayConfig other;
        other.generateVehicleDiyColorByRoutingIds(ids);
        for (long id : ids)
            QCOMPARE(other.getVehicleDiyColorByRoutingId(id), config.getVehicleDiyColorByRoutingId(id));

        // An id listed twice keeps the colour of its last position.
        NetDisplayConfig twice;
        twice.generateVehicleDiyColorByRoutingIds({1, 2, 1});
        QCOMPARE(twice.mVehicleDiyColorByRoutingId.size(), 2);
        QCOMPARE(twice.getVehicleDiyColorByRoutingId(1), other.getVehicleDiyColorByRoutingId(3));
        QCOMPARE(twice.getVehicleDiyColorByRoutingId(2), other.getVehicleDiyColorByRoutingId(2));
    }

    // The simulation side replaces the measured values while painters read
    // colours; run under the thread sanitizer this shows any race.
    void measuredValuesSharedBetweenThreads()
    {
        NetDisplayConfig config;
        config.init();
        std::atomic<bool> done{false};
        std::vector<std::thread> painters;
        std::atomic<int> sink{0};
        for (int i = 0; i < 2; ++i) {
            painters.emplace_back([&] {
                int length = 0;
                while (!done.load()) {
                    length += config.getLinkDiyColorByAvgSpeed(1).size()
                              + config.getLinkDiyColorByQueueLength(1).size()
                              + config.getConDiyColorByAvgSpeed(1).size()
                              + config.getConDiyColorByQueueLength(1).size();
                    config.mbVehicle_Simu_Interaction_DispOrNot.load();
                }
                sink += length;
            });
        }
        for (int step = 0; step < 5000; ++step) {
            QHash<long, double> values = {{1, double(step % 60)}};
            config.setLinkAvgSpeed(values);
            config.setLinkQueueLength(values);
            config.setConAvgSpeed(values);
            config.setConQueueLength(values);
            config.mbVehicle_Simu_Interaction_DispOrNot = step % 2 == 0;
        }
        done = true;
        for (std::thread& painter : painters)
            painter.join();
        QVERIFY(config.mhLinkAvgSpeed.contains(1));
    }
};

QUOREL_TEST_MAIN(TestNetDisplayConfigColour)
#include "tst_NetDisplayConfigColour.moc"
