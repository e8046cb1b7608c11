#include "VELK_NET/scene/GraphicsView.h"

#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

GraphicsView* gpView = nullptr;

GraphicsView::GraphicsView(GuiInterface* app, QWidget* parent)
    : QGraphicsView(parent), mpApp(app)
{
}

GraphicsView::~GraphicsView()
{
    if (gpView == this)
        gpView = nullptr;
}

void GraphicsView::zoomIn()
{
    scale(kZoomStep, kZoomStep);
    mScaleValue *= kZoomStep;
}

void GraphicsView::zoomOut()
{
    scale(1.0 / kZoomStep, 1.0 / kZoomStep);
    mScaleValue /= kZoomStep;
}

void GraphicsView::centerOnTargetPoint()
{
    centerOn(mCenterPoint);
}

void GraphicsView::vertexMouseRelease(GVertex* vertex, const QPointF& pressPos, const QPointF& releasePos)
{
    if (!vertex || !vertex->mpGLink)
        return;
    emit forVertexMouseRelease(vertex->mpGLink->id(), vertex->indexInLink(), pressPos.x(), pressPos.y(),
                               releasePos.x(), releasePos.y());
}

void GraphicsView::keyPressEvent(QKeyEvent* event)
{
    if (mpMapTool)
        mpMapTool->keyPressEvent(event);
    QGraphicsView::keyPressEvent(event);
}

void GraphicsView::keyReleaseEvent(QKeyEvent* event)
{
    if (mpMapTool)
        mpMapTool->keyReleaseEvent(event);
    QGraphicsView::keyReleaseEvent(event);
}

void GraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (mpMapTool)
        mpMapTool->mouseDoubleClickEvent(event);
    QGraphicsView::mouseDoubleClickEvent(event);
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    mbDragging = event->buttons() != Qt::NoButton;
    if (mpMapTool)
        mpMapTool->mouseMoveEvent(event);
    QGraphicsView::mouseMoveEvent(event);
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    mbLeftButton = event->button() == Qt::LeftButton;
    mpCurrentItem = itemAt(event->pos());
    if (mpMapTool)
        mpMapTool->mousePressEvent(event);
    QGraphicsView::mousePressEvent(event);
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    mbDragging = false;
    mbLeftButton = false;
    mpCurrentItem = itemAt(event->pos());
    if (mpMapTool)
        mpMapTool->mouseReleaseEvent(event);
    QGraphicsView::mouseReleaseEvent(event);
}
