#include "VELK_WIN/maptools/interaction/GMapToolInteractionSetting.h"

#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

namespace {

constexpr QGraphicsItem::GraphicsItemFlags kInteractionFrozenFlags =
    QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable;

QGraphicsScene* interactionScene()
{
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    return net ? net->graphicsScene() : nullptr;
}

void interactionSetEnabled(QObject* control, bool enabled)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
}

bool interactionIsEnabled(QObject* control)
{
    if (auto* action = qobject_cast<QAction*>(control))
        return action->isEnabled();
    auto* widget = qobject_cast<QWidget*>(control);
    return widget && widget->isEnabled();
}

} // namespace

GMapToolInteractionSetting::~GMapToolInteractionSetting()
{
    if (mpDialog)
        mpDialog->removeEventFilter(this);
    delete mpDialog;
}

void GMapToolInteractionSetting::initSettingDialog(QWidget* parent)
{
    Q_UNUSED(parent)
}

void GMapToolInteractionSetting::setSettingDialog(QDialog* dialog, AreaShower showArea)
{
    if (mpDialog) {
        mpDialog->removeEventFilter(this);
        if (mpDialog->isVisible())
            restore();
        delete mpDialog;
    }
    mpDialog = dialog;
    mShowArea = std::move(showArea);
    if (mpDialog)
        mpDialog->installEventFilter(this);
}

void GMapToolInteractionSetting::switchSettingDialog()
{
    if (!mpDialog)
        return;
    if (mpDialog->isVisible())
        mpDialog->accept();
    else
        mpDialog->show();
}

bool GMapToolInteractionSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mpDialog) {
        // Spontaneous ones come from the window system only (minimising).
        if (event->type() == QEvent::Show && !event->spontaneous())
            freeze();
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            restore();
    }
    return GMapTool::eventFilter(watched, event);
}

QList<QObject*> GMapToolInteractionSetting::controls() const
{
    QList<QObject*> result;
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (!mpAction || !gui)
        return result;
    if (QToolBar* net = gui->netToolBar()) {
        for (QAction* action : net->actions()) {
            if (action != mpAction)
                result.append(action);
        }
    }
    for (QWidget* bar : {static_cast<QWidget*>(gui->simuToolBar()), static_cast<QWidget*>(gui->fileToolBar()),
                         static_cast<QWidget*>(gui->menuBar())}) {
        if (bar)
            result.append(bar);
    }
    return result;
}

void GMapToolInteractionSetting::freeze()
{
    if (QGraphicsScene* scene = interactionScene()) {
        for (QGraphicsItem* item : scene->items()) {
            // A second show keeps the states saved by the first.
            if (!mhItemFlags.contains(item))
                mhItemFlags.insert(item, item->flags());
            item->setFlags(item->flags() & ~kInteractionFrozenFlags);
            if (item->type() == GVertex::kType) {
                if (!mhVertexVisible.contains(item))
                    mhVertexVisible.insert(item, item->isVisible());
                item->setVisible(false);
            }
        }
    }
    for (QObject* control : controls()) {
        if (!mhEnabled.contains(control))
            mhEnabled.insert(control, interactionIsEnabled(control));
        interactionSetEnabled(control, false);
    }
}

void GMapToolInteractionSetting::restore()
{
    // Only what still exists: items and actions may have gone meanwhile.
    if (QGraphicsScene* scene = interactionScene()) {
        for (QGraphicsItem* item : scene->items()) {
            const auto flags = mhItemFlags.constFind(item);
            if (flags != mhItemFlags.constEnd())
                item->setFlags(flags.value());
            const auto visible = mhVertexVisible.constFind(item);
            if (visible != mhVertexVisible.constEnd())
                item->setVisible(visible.value());
        }
    }
    mhItemFlags.clear();
    mhVertexVisible.clear();
    for (QObject* control : controls()) {
        const auto enabled = mhEnabled.constFind(control);
        if (enabled != mhEnabled.constEnd())
            interactionSetEnabled(control, enabled.value());
    }
    mhEnabled.clear();
}

void GMapToolInteractionSetting::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mpDialog)
        return;
    QGraphicsScene* scene = interactionScene();
    if (!scene || !gpView)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    for (QGraphicsItem* item : scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (!item->contains(item->mapFromScene(point)) || item->type() != GConnectorArea::kType)
            continue;
        if (mpDialog->isVisible())
            mpDialog->raise();
        else
            mpDialog->show();
        if (mShowArea)
            mShowArea(static_cast<GConnectorArea*>(item)->id());
        return;
    }
}
