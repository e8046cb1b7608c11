#include "VELK_WIN/maptools/edit/GMapToolRun.h"

#include "VELK_NET/scene/GraphicsView.h"

#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>

namespace {

void runToolRepaintAll()
{
    QGraphicsScene* scene = gpView ? gpView->scene() : nullptr;
    if (!scene)
        return;
    for (QGraphicsItem* item : scene->items())
        item->update();
}

} // namespace

GMapToolRun::GMapToolRun()
{
    mCursor = QCursor(Qt::PointingHandCursor);
    if (gpView)
        gpView->setCursor(mCursor);
}

void GMapToolRun::activate()
{
    GMapTool::activate();
    runToolRepaintAll();
}

void GMapToolRun::deactivate()
{
    GMapTool::deactivate();
    runToolRepaintAll();
}
