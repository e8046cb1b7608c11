#include "VELK_WIN/maptools/edit/GMapToolEditReduceSpeedArea.h"

#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedAreaEditor.h"
#include "VELK_WIN/maptools/edit/GMapToolLaneSpot.h"

#include <QtGui/QMouseEvent>

#include <cmath>

namespace {

constexpr int kSpeedAreaErrorTitle = 155;   // "错误信息"
constexpr int kSpeedAreaNoId = 156;         // "在获取减速区ID时发生错误！"
// Shorter drags (metres) make no area.
constexpr double kSpeedAreaMinMetres = 1.0;

} // namespace

GMapToolEditReduceSpeedArea::GMapToolEditReduceSpeedArea(ReduceSpeedAreaEditor* editor)
    : mpEditor(editor)
{
    mbMoveOwnItems = false;
}

void GMapToolEditReduceSpeedArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        mPreview.hide();
        return;
    }
    mpGLane = nullptr;
    mpGLaneConnector = nullptr;
    if (!gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    mpGLane = gpScene->identifyGLane(point);
    if (!mpGLane)
        mpGLaneConnector = gpScene->identifyGLaneConnector(point);
    if (!mpGLane && !mpGLaneConnector)
        return;
    mPressPoint = point;
    mPreview.show(point);
}

void GMapToolEditReduceSpeedArea::mouseMoveEvent(QMouseEvent* event)
{
    if ((mpGLane || mpGLaneConnector) && gpView)
        mPreview.moveEnd(gpView->mapToScene(event->pos()));
}

void GMapToolEditReduceSpeedArea::mouseReleaseEvent(QMouseEvent* event)
{
    mPreview.hide();
    GLane* pickedLane = mpGLane;
    GLaneConnector* pickedConnector = mpGLaneConnector;
    mpGLane = nullptr;
    mpGLaneConnector = nullptr;
    if (event->button() != Qt::RightButton || (!pickedLane && !pickedConnector) || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    // The drag must end on the lane object it started on.
    if (pickedLane ? gpScene->identifyGLane(point) != pickedLane
                   : gpScene->identifyGLaneConnector(point) != pickedConnector)
        return;
    if (GReduceSpeedArea* area = gpScene->identifyGReduceSpeedArea(point)) {
        if (mpEditor)
            mpEditor->openWindow(area, false);
        return;
    }
    const GMapToolLaneSpot from = pickedLane ? GMapToolLaneSpot::onLane(pickedLane, mPressPoint)
                                             : GMapToolLaneSpot::onLaneConnector(pickedConnector, mPressPoint);
    const GMapToolLaneSpot to = pickedLane ? GMapToolLaneSpot::onLane(pickedLane, point)
                                           : GMapToolLaneSpot::onLaneConnector(pickedConnector, point);
    const double length = std::abs(to.distance - from.distance);
    if (length * RoadItemTools::netScale() < kSpeedAreaMinMetres)
        return;
    long id = 0;
    // An id of 0 or less is no id either.
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("ReduceSpeedArea"), id) || id <= 0) {
        UiPrompt::custom(nullptr, uiTextTable()[kSpeedAreaErrorTitle], uiTextTable()[kSpeedAreaNoId],
                         QMessageBox::Yes);
        return;
    }
    auto* record = new ReduceSpeedArea;
    record->reduceSpeedAreaID = int(id);
    record->name = QString::number(id);
    record->roadID = to.roadId;
    record->laneNumber = to.laneNumber;
    record->toLaneNumber = to.toLaneNumber;
    record->location = std::min(from.distance, to.distance);
    record->areaLength = length;
    auto* area = new GReduceSpeedArea(to.laneObject(), record);
    gpScene->mlGReduceSpeedArea.append(area);
    gpScene->addItem(area);
    if (mpEditor)
        mpEditor->openWindow(area, true);
}

void GMapToolEditReduceSpeedArea::deactivate()
{
    GMapTool::deactivate();
    mPreview.hide();
    mpGLane = nullptr;
    mpGLaneConnector = nullptr;
}
