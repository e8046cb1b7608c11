#include "VELK_WIN/maptools/control/GMapToolDeleteRoute.h"

#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/traffic/DecisionPointModify.h"

#include <QtGui/QMouseEvent>

namespace {

constexpr int kDeleteRouteTitle = 147;     // "提示信息"
constexpr int kDeleteRouteSeveral = 148;   // "不能同时删除多条路径"

// Highlights every route of the point and selects it.
void deleteRouteShowPoint(GDecisionPoint* point)
{
    for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
        routing->selectGLinkAndGConnector(true);
    point->setSelected(true);
}

} // namespace

GMapToolDeleteRoute::GMapToolDeleteRoute(DecisionPointModify* window)
    : mpWindow(window)
{
}

void GMapToolDeleteRoute::mouseReleaseEvent(QMouseEvent* event)
{
    if (!gpView || !gpScene)
        return;
    GLink* link = gpScene->identifyGLink(gpView->mapToScene(event->pos()));
    if (!link)
        return;
    QList<GRouting*> routes;
    for (GRouting* routing : link->withGRoutings()) {
        GDecisionPoint* point = routing ? routing->mpGDecisionPoint : nullptr;
        if (point && (point->isSelected() || gpView->currentItem() == point))
            routes.append(routing);
    }
    if (routes.size() > 1) {
        QList<GRouting*> highlighted;
        for (GRouting* routing : qAsConst(routes)) {
            if (routing->mbSelected)
                highlighted.append(routing);
        }
        routes = highlighted;
    }
    if (routes.size() > 1) {
        UiPrompt::warning(nullptr, uiTextTable()[kDeleteRouteTitle], uiTextTable()[kDeleteRouteSeveral]);
        deleteRouteShowPoint(routes.first()->mpGDecisionPoint);
        return;
    }
    GDecisionPoint* point = nullptr;
    if (!routes.isEmpty()) {
        GRouting* routing = routes.first();
        point = routing->mpGDecisionPoint;
        // Takes it off its point with its record and flow ratios (kept
        // for undo) and records the undo step.
        gpScene->removeGRouting(routing, nullptr, true);
    }
    if (mpWindow)
        mpWindow->updateTable();
    if (point) {
        deleteRouteShowPoint(point);
        gpScene->update(gpView->sceneRect());
    }
}
