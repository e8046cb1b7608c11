#pragma once

#include "velkchart/velkchart_export.h"
#include "platform/velkchart/VelkLineChartAbout.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVector>

class QWidget;
class VelkLineChartView;

// A line chart whose points the user can drag up and down and select with a
// rectangle. The current description (mChartAbout) is public: its owner may
// change it in place and load it again. A drag changes the y values of the
// dragged series in mChartAbout and reports them by the series' name; a
// rectangle reports the points inside it in chart coordinates.
// Owns its plot widget unless the widget was put into a layout, whose parent
// then owns it (the chart never outlives its use there).
class VELKCHART_EXPORT VelkLineChart : public QObject
{
    Q_OBJECT

public:
    explicit VelkLineChart(QObject* parent = nullptr);
    ~VelkLineChart() override;

    // The plot to embed; made on first use.
    QWidget* customPlotDragPoint();
    // Allows or forbids dragging and selecting.
    void setPlotEnabled(bool enabled);
    bool isPlotEnabled() const { return mbEnabled; }
    // Draws the description with draggable points and makes it the current one.
    void loadVelkLineChartAboutWithDragPoint(const VelkLineChartAbout& about);

    // The operations behind the mouse (in chart coordinates), for callers that
    // steer the chart themselves. A move of a point that does not exist, or
    // while the plot is disabled, does nothing.
    void movePoint(int series, int index, double y);
    void selectPointsIn(const QRectF& area);
    // The point of any series within `radius` pixels of a widget position: its
    // series and index, or (-1, -1).
    QPair<int, int> pointNear(const QPointF& widgetPos, double radius) const;

    // Ranges currently shown on the axes.
    QPointF xRange() const;
    QPointF yRange() const;

    VelkLineChartAbout mChartAbout;

signals:
    void forUpdateGraphData(QMap<QString, QVector<qreal>> data);
    void forPointsSelected(QList<QPointF> points);

private:
    friend class VelkLineChartView;
    void redraw();
    void fitAxes();

    QPointer<VelkLineChartView> mpView;
    bool mbEnabled = true;
};
