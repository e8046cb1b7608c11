#include "VELK_WIN/maptools/control/GMapToolAddDeparturePoint.h"

#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"

#include <QtGui/QMouseEvent>

GMapToolAddDeparturePoint::GMapToolAddDeparturePoint(DeparturePointEditor* editor)
    : mpEditor(editor)
{
}

void GMapToolAddDeparturePoint::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene || !mpEditor)
        return;
    GLink* link = gpScene->identifyGLink(gpView->mapToScene(event->pos()));
    if (!link)
        return;
    for (GDeparturePoint* existing : qAsConst(gpScene->mlGDeparturePoint)) {
        if (existing && existing->mpGLink == link)
            return;
    }
    mpEditor->openWindow(link);
}
