#pragma once

#include <QtCharts/QChartView>
#include <QtCore/QPoint>
#include <QtCore/QPointF>

class VelkLineChart;
class QRubberBand;

// The plot widget of a VelkLineChart: a chart view that turns a press on a
// point and a move into a drag of that point, and a press elsewhere and a
// move into a selection rectangle.
class VelkLineChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    explicit VelkLineChartView(VelkLineChart* owner);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    VelkLineChart* mpOwner;
    QRubberBand* mpBand = nullptr;
    QPoint mPressPos;
    int mDragSeries = -1;
    int mDragIndex = -1;
    bool mbDragged = false;
    bool mbSelecting = false;
};
