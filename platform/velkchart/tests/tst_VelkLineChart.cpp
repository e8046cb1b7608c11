// The line chart layer: axes fitted or kept, dragging a point (by the mouse
// and by the operation behind it), selecting with a rectangle, the disabled plot.

#include "platform/velkchart/VelkLineChart.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

using Points = QList<QPointF>;

VelkLineChartAbout profile(const QVector<double>& xs, const QVector<double>& ys)
{
    VelkLineChartAbout about;
    about.xTitle = QStringLiteral("x");
    about.yTitle = QStringLiteral("y");
    about.names = QStringList{QStringLiteral("zValue")};
    about.legends = about.names;
    about.xs = {xs};
    about.ys = {ys};
    return about;
}

// A chart whose plot is shown at a fixed size (it owns the plot).
struct Plot
{
    Plot()
    {
        widget = chart.customPlotDragPoint();
        widget->resize(600, 400);
        widget->show();
        QTest::qWaitForWindowExposed(widget);
    }
    VelkLineChart chart;
    QWidget* widget = nullptr;
};

} // namespace

class TestVelkLineChart : public QObject
{
    Q_OBJECT

private slots:
    void axesFollowTheSwitches_data()
    {
        QTest::addColumn<bool>("pad");
        QTest::addColumn<QPointF>("xRange");
        QTest::addColumn<QPointF>("yRange");
        QTest::newRow("fitted with a margin") << true << QPointF(-10, 110) << QPointF(-2, 22);
        QTest::newRow("fitted exactly") << false << QPointF(0, 100) << QPointF(0, 20);
    }
    void axesFollowTheSwitches()
    {
        QFETCH(bool, pad);
        QFETCH(QPointF, xRange);
        QFETCH(QPointF, yRange);
        Plot plot;
        VelkLineChartAbout about = profile({0, 50, 100}, {0, 20, 10});
        about.padAxisRange = pad;
        plot.chart.loadVelkLineChartAboutWithDragPoint(about);
        QCOMPARE(plot.chart.xRange(), xRange);
        QCOMPARE(plot.chart.yRange(), yRange);

        // Kept: other data leaves the axes where they were.
        VelkLineChartAbout other = profile({0, 1000}, {-50, 50});
        other.keepAxisRange = true;
        plot.chart.loadVelkLineChartAboutWithDragPoint(other);
        QCOMPARE(plot.chart.xRange(), xRange);
        QCOMPARE(plot.chart.yRange(), yRange);
        QCOMPARE(plot.chart.mChartAbout.xs.first(), (QVector<double>{0, 1000}));
    }

    void flatProfileStillHasAnAxisSpan()
    {
        Plot plot;
        plot.chart.loadVelkLineChartAboutWithDragPoint(profile({0, 10}, {5, 5}));
        QCOMPARE(plot.chart.yRange(), QPointF(4.5, 5.5));
    }

    void draggingAPointByMouseUpdatesTheSeries()
    {
        Plot plot;
        plot.chart.loadVelkLineChartAboutWithDragPoint(profile({0, 50, 100}, {0, 20, 10}));
        QSignalSpy updates(&plot.chart, &VelkLineChart::forUpdateGraphData);
        auto* area = qobject_cast<QAbstractScrollArea*>(plot.widget);
        QVERIFY(area);
        QWidget* viewport = area->viewport();

        // Find the middle point on the screen by probing, then drag it down.
        QPoint start;
        for (int x = 0; x < viewport->width() && start.isNull(); x += 2) {
            for (int y = 0; y < viewport->height(); y += 2) {
                if (plot.chart.pointNear(QPointF(x, y), 1.5) == qMakePair(0, 1)) {
                    start = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY(!start.isNull());
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        QMouseEvent move(QEvent::MouseMove, start + QPoint(0, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 40));

        QVERIFY(!updates.isEmpty());
        const auto data = updates.last().first().value<QMap<QString, QVector<qreal>>>();
        QVERIFY(data.contains(QStringLiteral("zValue")));
        const QVector<qreal> ys = data.value(QStringLiteral("zValue"));
        QCOMPARE(ys.size(), 3);
        QVERIFY2(ys[1] < 20.0, qPrintable(QString::number(ys[1])));
        QCOMPARE(ys[0], 0.0);
        QCOMPARE(ys[2], 10.0);
        QCOMPARE(plot.chart.mChartAbout.ys.first(), ys);
    }

    void movePointAndSelection_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("updates");
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<Points>("selected");
        QTest::newRow("enabled, a point and a rectangle over two points")
            << true << 2 << 1 << QRectF(QPointF(40, 30), QPointF(110, -5)) << Points{{50, 20}, {100, 7}};
        QTest::newRow("enabled, an index past the end") << true << 3 << 0 << QRectF(200, 0, 10, 10) << Points{};
        QTest::newRow("disabled: nothing moves, nothing is selected")
            << false << 2 << 0 << QRectF(-1, -1, 200, 200) << Points{};
    }
    void movePointAndSelection()
    {
        QFETCH(bool, enabled);
        QFETCH(int, index);
        QFETCH(int, updates);
        QFETCH(QRectF, area);
        QFETCH(Points, selected);
        VelkLineChart chart;
        chart.loadVelkLineChartAboutWithDragPoint(profile({0, 50, 100}, {0, 20, 10}));
        chart.setPlotEnabled(enabled);
        QCOMPARE(chart.isPlotEnabled(), enabled);
        QSignalSpy moved(&chart, &VelkLineChart::forUpdateGraphData);
        QSignalSpy picked(&chart, &VelkLineChart::forPointsSelected);
        chart.movePoint(0, index, 7.0);
        QCOMPARE(moved.size(), updates);
        chart.selectPointsIn(area);
        QCOMPARE(picked.size(), enabled ? 1 : 0);
        if (enabled)
            QCOMPARE(picked.first().first().value<Points>(), selected);
    }
};

QUOREL_TEST_MAIN(TestVelkLineChart)
#include "tst_VelkLineChart.moc"
