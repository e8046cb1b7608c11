#include "VELK_WIN/maptools/edit/GMapToolEditSignalLamp.h"

#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/signal/CreatSignalLamp.h"
#include "VELK_WIN/editors/signal/CreateCrossWalkSignalLamp.h"
#include "VELK_WIN/maptools/edit/GMapToolLaneSpot.h"

#include <QtGui/QMouseEvent>

GMapToolEditSignalLamp::GMapToolEditSignalLamp(CreatSignalLamp* lampDialog,
                                               CreateCrossWalkSignalLamp* crossWalkDialog)
    : mpLampDialog(lampDialog)
    , mpCrossWalkDialog(crossWalkDialog)
{
}

void GMapToolEditSignalLamp::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    if (auto* light = dynamic_cast<TGraphicsTrafficLightItem*>(
            gpScene->identifyItem(point, TGraphicsTrafficLightItem::kType))) {
        if (mpCrossWalkDialog)
            mpCrossWalkDialog->openWindow(light);
        return;
    }
    if (auto* crossWalk =
            dynamic_cast<TGraphicsCrossWalkItem*>(gpScene->identifyItem(point, TGraphicsCrossWalkItem::kType))) {
        if (mpCrossWalkDialog)
            mpCrossWalkDialog->openWindow(crossWalk, point);
        return;
    }
    if (GSignalLamp* lamp = gpScene->identifyGSignalLamp(point)) {
        if (mpLampDialog)
            mpLampDialog->openWindow(lamp);
        return;
    }
    const GMapToolLaneSpot spot = GMapToolLaneSpot::under(point);
    if (spot.isValid() && spot.segment >= 0 && mpLampDialog)
        mpLampDialog->openWindow(spot.laneObject(), spot.foot, spot.segment);
}
