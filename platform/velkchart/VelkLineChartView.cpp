#include "platform/velkchart/VelkLineChartView.h"

#include "platform/velkchart/VelkLineChart.h"

#include <QtCharts/QChart>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QRubberBand>

namespace VelkLineChartViewConst {
// How near (in pixels) a press must be to a point to grab it.
constexpr double kGrabRadius = 6.0;
} // namespace VelkLineChartViewConst

VelkLineChartView::VelkLineChartView(VelkLineChart* owner)
    : QtCharts::QChartView(new QtCharts::QChart)
    , mpOwner(owner)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignTop);
}

void VelkLineChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    mPressPos = event->pos();
    mbDragged = false;
    const QPair<int, int> hit = mpOwner->pointNear(event->pos(), VelkLineChartViewConst::kGrabRadius);
    mDragSeries = hit.first;
    mDragIndex = hit.second;
    mbSelecting = mDragSeries < 0;
    if (mbSelecting) {
        if (!mpBand)
            mpBand = new QRubberBand(QRubberBand::Rectangle, this);
        mpBand->setGeometry(QRect(mPressPos, QSize()));
        mpBand->show();
    }
    event->accept();
}

void VelkLineChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (mDragSeries >= 0) {
        mbDragged = true;
        const QPointF value = chart()->mapToValue(mapToScene(event->pos()));
        mpOwner->movePoint(mDragSeries, mDragIndex, value.y());
    } else if (mbSelecting && mpBand) {
        mpBand->setGeometry(QRect(mPressPos, event->pos()).normalized());
    }
    event->accept();
}

void VelkLineChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mbSelecting) {
        if (mpBand)
            mpBand->hide();
        const QPointF a = chart()->mapToValue(mapToScene(mPressPos));
        const QPointF b = chart()->mapToValue(mapToScene(event->pos()));
        mpOwner->selectPointsIn(QRectF(a, b));
    }
    mDragSeries = -1;
    mDragIndex = -1;
    mbSelecting = false;
    event->accept();
}
