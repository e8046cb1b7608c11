#include "platform/velkchart/VelkLineChart.h"

#include "platform/velkchart/VelkLineChartView.h"

#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QLineF>

#include <algorithm>
#include <limits>

namespace VelkLineChartConst {
// A series without span still gets an axis of this size around its value.
constexpr double kEmptySpan = 1.0;
constexpr double kPadShare = 0.1;
constexpr int kMinimumWidth = 400;
} // namespace VelkLineChartConst

VelkLineChart::VelkLineChart(QObject* parent)
    : QObject(parent)
{
    // The signals' argument types, for queued connections and spies.
    qRegisterMetaType<QMap<QString, QVector<qreal>>>("QMap<QString,QVector<qreal> >");
    qRegisterMetaType<QList<QPointF>>("QList<QPointF>");
}

VelkLineChart::~VelkLineChart()
{
    // A plot still without a parent widget is ours; one in a layout is its parent's.
    if (mpView && !mpView->parentWidget())
        delete mpView.data();
}

QWidget* VelkLineChart::customPlotDragPoint()
{
    if (!mpView) {
        mpView = new VelkLineChartView(this);
        mpView->setMinimumWidth(VelkLineChartConst::kMinimumWidth);
        mpView->setEnabled(mbEnabled);
        redraw();
    }
    return mpView;
}

void VelkLineChart::setPlotEnabled(bool enabled)
{
    mbEnabled = enabled;
    if (mpView)
        mpView->setEnabled(enabled);
}

void VelkLineChart::loadVelkLineChartAboutWithDragPoint(const VelkLineChartAbout& about)
{
    // The argument may be mChartAbout itself.
    if (&about != &mChartAbout)
        mChartAbout = about;
    redraw();
}

void VelkLineChart::movePoint(int series, int index, double y)
{
    if (!mbEnabled || series < 0 || series >= mChartAbout.ys.size())
        return;
    QVector<double>& ys = mChartAbout.ys[series];
    if (index < 0 || index >= ys.size())
        return;
    ys[index] = y;
    // A drag keeps the axes where the user sees them.
    const bool keep = mChartAbout.keepAxisRange;
    mChartAbout.keepAxisRange = true;
    redraw();
    mChartAbout.keepAxisRange = keep;
    QMap<QString, QVector<qreal>> data;
    data.insert(mChartAbout.names.value(series), ys);
    emit forUpdateGraphData(data);
}

void VelkLineChart::selectPointsIn(const QRectF& area)
{
    if (!mbEnabled)
        return;
    const QRectF box = area.normalized();
    QList<QPointF> points;
    for (int s = 0; s < mChartAbout.xs.size() && s < mChartAbout.ys.size(); ++s) {
        const QVector<double>& xs = mChartAbout.xs.at(s);
        const QVector<double>& ys = mChartAbout.ys.at(s);
        for (int i = 0; i < xs.size() && i < ys.size(); ++i) {
            // Closed on every side: a point on the border is inside.
            if (xs[i] >= box.left() && xs[i] <= box.right() && ys[i] >= box.top() && ys[i] <= box.bottom())
                points.append(QPointF(xs[i], ys[i]));
        }
    }
    emit forPointsSelected(points);
}

QPair<int, int> VelkLineChart::pointNear(const QPointF& widgetPos, double radius) const
{
    if (!mpView)
        return {-1, -1};
    QtCharts::QChart* chart = mpView->chart();
    const QList<QtCharts::QAbstractSeries*> series = chart->series();
    double best = radius;
    QPair<int, int> found{-1, -1};
    for (int s = 0; s < mChartAbout.xs.size() && s < mChartAbout.ys.size() && s < series.size(); ++s) {
        const QVector<double>& xs = mChartAbout.xs.at(s);
        const QVector<double>& ys = mChartAbout.ys.at(s);
        for (int i = 0; i < xs.size() && i < ys.size(); ++i) {
            const QPointF scenePos = chart->mapToPosition(QPointF(xs[i], ys[i]), series.at(s));
            const QPointF viewPos = mpView->mapFromScene(scenePos);
            const double distance = QLineF(viewPos, widgetPos).length();
            if (distance <= best) {
                best = distance;
                found = {s, i};
            }
        }
    }
    return found;
}

QPointF VelkLineChart::xRange() const
{
    if (!mpView)
        return {};
    const auto axes = mpView->chart()->axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QtCharts::QValueAxis*>(axes.first());
    return axis ? QPointF(axis->min(), axis->max()) : QPointF();
}

QPointF VelkLineChart::yRange() const
{
    if (!mpView)
        return {};
    const auto axes = mpView->chart()->axes(Qt::Vertical);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QtCharts::QValueAxis*>(axes.first());
    return axis ? QPointF(axis->min(), axis->max()) : QPointF();
}

void VelkLineChart::redraw()
{
    if (!mpView)
        return;
    QtCharts::QChart* chart = mpView->chart();
    const QPointF oldX = xRange();
    const QPointF oldY = yRange();
    const bool hadAxes = !chart->axes().isEmpty();
    chart->removeAllSeries();
    // A removed axis is no longer the chart's: it is ours to delete.
    for (QtCharts::QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }

    auto* axisX = new QtCharts::QValueAxis(chart);
    auto* axisY = new QtCharts::QValueAxis(chart);
    axisX->setTitleText(mChartAbout.xTitle);
    axisY->setTitleText(mChartAbout.yTitle);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    for (int s = 0; s < mChartAbout.xs.size() && s < mChartAbout.ys.size(); ++s) {
        // The line, and its points as markers to grab.
        auto* line = new QtCharts::QLineSeries(chart);
        auto* marks = new QtCharts::QScatterSeries(chart);
        line->setName(mChartAbout.legends.value(s, mChartAbout.names.value(s)));
        marks->setMarkerSize(8.0);
        const QVector<double>& xs = mChartAbout.xs.at(s);
        const QVector<double>& ys = mChartAbout.ys.at(s);
        for (int i = 0; i < xs.size() && i < ys.size(); ++i) {
            line->append(xs[i], ys[i]);
            marks->append(xs[i], ys[i]);
        }
        chart->addSeries(line);
        chart->addSeries(marks);
        for (QtCharts::QAbstractSeries* series : {static_cast<QtCharts::QAbstractSeries*>(line),
                                                  static_cast<QtCharts::QAbstractSeries*>(marks)}) {
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        }
    }
    // Only the lines have a legend entry.
    const auto markers = chart->legend()->markers();
    for (int m = 1; m < markers.size(); m += 2)
        markers.at(m)->setVisible(false);

    if (mChartAbout.keepAxisRange && hadAxes) {
        axisX->setRange(oldX.x(), oldX.y());
        axisY->setRange(oldY.x(), oldY.y());
    } else {
        fitAxes();
    }
}

void VelkLineChart::fitAxes()
{
    using namespace VelkLineChartConst;
    QtCharts::QChart* chart = mpView->chart();
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = minX;
    double maxY = maxX;
    for (int s = 0; s < mChartAbout.xs.size() && s < mChartAbout.ys.size(); ++s) {
        const QVector<double>& xs = mChartAbout.xs.at(s);
        const QVector<double>& ys = mChartAbout.ys.at(s);
        for (int i = 0; i < xs.size() && i < ys.size(); ++i) {
            minX = std::min(minX, xs[i]);
            maxX = std::max(maxX, xs[i]);
            minY = std::min(minY, ys[i]);
            maxY = std::max(maxY, ys[i]);
        }
    }
    if (minX > maxX) {
        minX = minY = 0.0;
        maxX = maxY = kEmptySpan;
    }
    auto span = [](double& low, double& high, bool pad) {
        if (high - low <= 0.0) {
            low -= kEmptySpan / 2;
            high += kEmptySpan / 2;
        } else if (pad) {
            const double margin = (high - low) * kPadShare;
            low -= margin;
            high += margin;
        }
    };
    span(minX, maxX, mChartAbout.padAxisRange);
    span(minY, maxY, mChartAbout.padAxisRange);
    chart->axes(Qt::Horizontal).first()->setRange(minX, maxX);
    chart->axes(Qt::Vertical).first()->setRange(minY, maxY);
}
