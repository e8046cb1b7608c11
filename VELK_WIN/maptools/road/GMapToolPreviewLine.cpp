#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"

#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtWidgets/QGraphicsScene>

namespace {

// Above every network item.
constexpr double kPreviewLineZ = 10000.0;

} // namespace

GMapToolPreviewLine::GMapToolPreviewLine()
    : mpStart(new GVertex(static_cast<GLink*>(nullptr), &mStartRecord))
    , mpEnd(new GVertex(static_cast<GLink*>(nullptr), &mEndRecord))
{
    mpEdge = new GEdge(mpStart, mpEnd);
    mpStart->mpGEdge = mpEdge;
    mpEnd->mpGEdge = mpEdge;
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(mpStart), static_cast<QGraphicsItem*>(mpEnd),
                                static_cast<QGraphicsItem*>(mpEdge)}) {
        item->setZValue(kPreviewLineZ);
        item->setVisible(false);
    }
}

GMapToolPreviewLine::~GMapToolPreviewLine()
{
    hide();
    // The handles point at the line: it goes last.
    mpStart->mpGEdge = nullptr;
    mpEnd->mpGEdge = nullptr;
    delete mpStart;
    delete mpEnd;
    delete mpEdge;
}

void GMapToolPreviewLine::show(const QPointF& point)
{
    hide();
    mpStart->setPos(point);
    mpEnd->setPos(point);
    mpEdge->adjust();
    QGraphicsScene* scene = gpView ? gpView->scene() : nullptr;
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(mpStart), static_cast<QGraphicsItem*>(mpEnd),
                                static_cast<QGraphicsItem*>(mpEdge)}) {
        item->setVisible(true);
        if (scene)
            scene->addItem(item);
    }
}

void GMapToolPreviewLine::hide()
{
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(mpStart), static_cast<QGraphicsItem*>(mpEnd),
                                static_cast<QGraphicsItem*>(mpEdge)}) {
        item->setVisible(false);
        if (QGraphicsScene* scene = item->scene())
            scene->removeItem(item);
    }
}

void GMapToolPreviewLine::moveEnd(const QPointF& point)
{
    mpEnd->setPos(point);
    mpEdge->adjust();
}
