// GraphicsScene: the Qt scene's rectangle, repaints, index method, and the
// coordinate grid with its corner labels. Everything but the grid forwards
// to the Qt scene and does nothing without one.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/scene/SceneGrid.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QMainWindow>

#include <cmath>

QRectF GraphicsScene::sceneRect() const
{
    return mpScene ? mpScene->sceneRect() : QRectF();
}

void GraphicsScene::setSceneRect(const QRectF& rect)
{
    if (mpScene)
        mpScene->setSceneRect(rect);
}

void GraphicsScene::setSceneRectByConfig()
{
    if (!mpScene)
        return;
    const Configuration* config = gNet.config();
    const double scale = SceneGrid::scaleOf(config);
    const double g = SceneGrid::spacing(scale);
    // One whole grid step beyond the configured half extent, rounded up.
    const double hw = (1.0 - std::trunc(-(config->sceneWidth / scale) * 0.5 / g)) * g;
    const double hh = (1.0 - std::trunc(-(config->sceneHeight / scale) * 0.5 / g)) * g;
    mpScene->setSceneRect(-hw, -hh, 2.0 * hw, 2.0 * hh);
}

void GraphicsScene::update(const QRectF& rect)
{
    if (mpScene)
        mpScene->update(rect);
}

void GraphicsScene::update()
{
    if (mpScene)
        mpScene->update(QRectF());
}

void GraphicsScene::setItemIndexMethod(QGraphicsScene::ItemIndexMethod method)
{
    if (mpScene)
        mpScene->setItemIndexMethod(method);
}

void GraphicsScene::viewShowGrid()
{
    // The grid needs the Qt scene and the window its labels are sized for.
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    QMainWindow* window = gui ? gui->mainWindow() : nullptr;
    if (!mpScene || !window)
        return;
    if (!mpGridGroup) {
        mpGridGroup = new QGraphicsItemGroup();
        mpGridGroup->setZValue(SceneGrid::kGridZ);
        mpScene->addItem(mpGridGroup);
    }
    SceneGrid::clearGroup(mpGridGroup);
    SceneGrid::draw(mpGridGroup, gNet.config(), window->width(), mpScene->sceneRect().width());
}
