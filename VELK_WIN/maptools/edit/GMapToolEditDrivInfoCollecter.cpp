#include "VELK_WIN/maptools/edit/GMapToolEditDrivInfoCollecter.h"

#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterEditor.h"

#include <QtGui/QMouseEvent>

GMapToolEditDrivInfoCollecter::GMapToolEditDrivInfoCollecter(VehicleDrivInfoCollecterEditor* editor)
    : mpEditor(editor)
{
}

void GMapToolEditDrivInfoCollecter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene || !mpEditor)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    if (GVehicleDrivInfoCollector* collector = gpScene->identifyGVehicleDrivInfoCollector(point))
        mpEditor->openWindow(collector);
    else if (GLane* lane = gpScene->identifyGLane(point))
        mpEditor->openWindow(point, lane);
    else if (GLaneConnector* laneConnector = gpScene->identifyGLaneConnector(point))
        mpEditor->openWindow(point, laneConnector);
}
