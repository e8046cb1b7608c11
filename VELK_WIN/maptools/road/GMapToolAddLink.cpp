#include "VELK_WIN/maptools/road/GMapToolAddLink.h"

#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/link/LinkEditor.h"

#include <QtCore/QLineF>
#include <QtGui/QMouseEvent>

namespace {

// Closer than this on an axis counts as on it (scene units) ...
constexpr double kAddLinkAxisTolerance = 0.0001;
// ... and the end is moved this far off it.
constexpr double kAddLinkAxisOffset = 0.0002;
// Shorter links (metres) are dropped silently.
constexpr double kAddLinkMinLength = 1.0;

QPointF addLinkScenePos(QMouseEvent* event)
{
    return gpView ? gpView->mapToScene(event->pos()) : QPointF(event->pos());
}

double addLinkOffAxis(double start, double end)
{
    if (qAbs(end - start) >= kAddLinkAxisTolerance)
        return end;
    return start > end ? end - kAddLinkAxisOffset : end + kAddLinkAxisOffset;
}

} // namespace

QPointF GMapToolAddLink::offAxisEnd(const QPointF& start, QPointF end)
{
    end.setX(addLinkOffAxis(start.x(), end.x()));
    end.setY(addLinkOffAxis(start.y(), end.y()));
    return end;
}

void GMapToolAddLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        mPreview.hide();
        return;
    }
    mStartPoint = addLinkScenePos(event);
    mPreview.show(mStartPoint);
}

void GMapToolAddLink::mouseMoveEvent(QMouseEvent* event)
{
    mPreview.moveEnd(addLinkScenePos(event));
}

bool GMapToolAddLink::endPreview(QMouseEvent* event)
{
    mPreview.hide();
    return event->button() == Qt::RightButton;
}

void GMapToolAddLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (!endPreview(event))
        return;
    QPointF end = offAxisEnd(mStartPoint, addLinkScenePos(event));
    mPreview.moveEnd(end);
    if (QLineF(mStartPoint, end).length() * RoadItemTools::netScale() > kAddLinkMinLength && gpLinkEditor) {
        QPointF start = mStartPoint;
        gpLinkEditor->openEditorWindow(start, end);
    }
}

void GMapToolAddLink::deactivate()
{
    GMapTool::deactivate();
    mPreview.hide();
}

void GMapToolCalcDistance::mouseReleaseEvent(QMouseEvent* event)
{
    endPreview(event);
}
