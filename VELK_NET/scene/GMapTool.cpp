#include "VELK_NET/scene/GMapTool.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>

namespace {

constexpr int kTitleError = 16;   // "错误信息"

void setChecked(QAction* action, QAbstractButton* button, bool checked)
{
    if (action)
        action->setChecked(checked);
    if (button)
        button->setChecked(checked);
}

} // namespace

GMapTool::GMapTool()
    : QObject(nullptr)
{
}

GMapTool::~GMapTool() = default;

void GMapTool::mouseMoveEvent(QMouseEvent*) {}
void GMapTool::mouseDoubleClickEvent(QMouseEvent*) {}
void GMapTool::mousePressEvent(QMouseEvent*) {}
void GMapTool::mouseReleaseEvent(QMouseEvent*) {}
void GMapTool::keyPressEvent(QKeyEvent*) {}
void GMapTool::keyReleaseEvent(QKeyEvent*) {}
void GMapTool::renderComplete() {}

bool GMapTool::isEditTool()
{
    return false;
}

int GMapTool::type() const
{
    return -1;
}

GEdge* GMapTool::edge()
{
    return nullptr;
}

GraphicsView* GMapTool::view() const
{
    return gpView;
}

void GMapTool::setOwnItemsMovable(bool movable)
{
    if (!gpScene)
        return;
    const int kind = type();
    const QList<QGraphicsItem*> items = gpScene->items();
    for (QGraphicsItem* item : items) {
        if (item->type() == kind)
            item->setFlag(QGraphicsItem::ItemIsMovable, movable);
    }
    if (gpView)
        gpScene->update(gpView->sceneRect());
}

void GMapTool::activate()
{
    if (GDecisionPoint* point = GDecisionPoint::spGDecisionPoint) {
        const bool selected = point->isSelected();
        for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
            routing->selectGLinkAndGConnector(selected);
        if (gpScene)
            gpScene->update();
        if (gpView)
            gpView->viewport()->update();
    }
    setChecked(mpAction, mpButton, true);
    if (mbMoveOwnItems) {
        setOwnItemsMovable(true);
        if (gpView)
            gpView->setCursor(mCursor);
    }
}

void GMapTool::deactivate()
{
    setChecked(mpAction, mpButton, false);
    if (gpScene) {
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* point : points) {
            if (!point)
                continue;
            point->setSelected(false);
            for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
                routing->selectGLinkAndGConnector(false);
        }
    }
    if (gpView)
        gpView->mpCurrentItem = nullptr;
    if (mbMoveOwnItems) {
        setOwnItemsMovable(false);
        if (gpView)
            gpView->setDragMode(QGraphicsView::NoDrag);
    }
}

void GMapTool::notifyError(const QString& message)
{
    if (!gpView)
        return;
    MessageSeam::Message box;
    box.title = netTextTable()[kTitleError];
    box.text = message;
    box.buttons = QMessageBox::Yes;
    MessageSeam::exec(box);
}
