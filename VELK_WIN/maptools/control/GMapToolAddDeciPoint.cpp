#include "VELK_WIN/maptools/control/GMapToolAddDeciPoint.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsScene>

DecisionPointEditor* gpDecisionPointEditor = nullptr;

void GMapToolAddDeciPoint::activate()
{
    GMapTool::activate();
    if (gpScene && gpScene->scene())
        gpScene->scene()->clearSelection();
}

void GMapToolAddDeciPoint::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    GLink* link = gpScene->identifyGLink(point);
    if (!link)
        return;
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* existing : points) {
        if (existing && existing->mpGLink == link)
            return;
    }
    const Proof proof = gGeometryTools.getNearestProofFromPointToGVertexes(point, link->mlGVertex);
    if (gpDecisionPointEditor)
        gpDecisionPointEditor->openWindow(proof, link);
}
