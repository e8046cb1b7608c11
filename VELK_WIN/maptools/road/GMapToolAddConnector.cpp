#include "VELK_WIN/maptools/road/GMapToolAddConnector.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/connector/ConnectorEditor.h"

#include <QtCore/QMutexLocker>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsScene>

namespace {

constexpr int kAddConnectorNoticeTitle = 120;   // "提示信息"
constexpr int kAddConnectorExists = 121;        // "连接段已存在"

QPointF addConnectorScenePos(QMouseEvent* event)
{
    return gpView ? gpView->mapToScene(event->pos()) : QPointF(event->pos());
}

// Any connector item of the scene (parked ones are out of it) from one link to the other.
bool addConnectorExists(GLink* from, GLink* to)
{
    QGraphicsScene* scene = gpView ? gpView->scene() : nullptr;
    if (!scene)
        return false;
    const QList<QGraphicsItem*> items = scene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() != GConnector::kType)
            continue;
        const auto* connector = static_cast<GConnector*>(item);
        if (connector->mpFromGLink == from && connector->mpToGLink == to)
            return true;
    }
    return false;
}

} // namespace

GMapToolAddConnector::GMapToolAddConnector()
    : mpEditor(new ConnectorEditor)
{
    mbMoveOwnItems = false;
}

GMapToolAddConnector::~GMapToolAddConnector() = default;

void GMapToolAddConnector::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        mPreview.hide();
        return;
    }
    QMutexLocker lock(&mPressMutex);
    const QPointF point = addConnectorScenePos(event);
    mpFromGLink = gpScene ? gpScene->identifyGLink(point) : nullptr;
    mpToGLink = nullptr;
    if (!mpFromGLink)
        return;
    mStartPoint = point;
    mPreview.show(point);
}

void GMapToolAddConnector::mouseMoveEvent(QMouseEvent* event)
{
    mPreview.moveEnd(addConnectorScenePos(event));
}

void GMapToolAddConnector::mouseReleaseEvent(QMouseEvent* event)
{
    mPreview.hide();
    if (event->button() != Qt::RightButton || !mpFromGLink)
        return;
    QMutexLocker lock(&mReleaseMutex);
    GLink* to = gpScene ? gpScene->identifyGLink(addConnectorScenePos(event)) : nullptr;
    if (to && to != mpFromGLink) {
        mpToGLink = to;
        if (addConnectorExists(mpFromGLink, mpToGLink))
            UiPrompt::warning(nullptr, uiTextTable()[kAddConnectorNoticeTitle], uiTextTable()[kAddConnectorExists]);
        else
            mpEditor->openEditorWindow(mpFromGLink, mpToGLink);
    }
    mpFromGLink = nullptr;
    mpToGLink = nullptr;
}

void GMapToolAddConnector::deactivate()
{
    GMapTool::deactivate();
    mPreview.hide();
}
