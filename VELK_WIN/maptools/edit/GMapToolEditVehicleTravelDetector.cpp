#include "VELK_WIN/maptools/edit/GMapToolEditVehicleTravelDetector.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorEditor.h"
#include "VELK_WIN/maptools/edit/GMapToolLaneSpot.h"

#include <QtGui/QMouseEvent>

namespace {

constexpr int kTravelDetectorErrorTitle = 157;   // "错误信息"
constexpr int kTravelDetectorNoId = 158;         // "在获取行程时间检测器ID时发生错误！"

} // namespace

GMapToolEditVehicleTravelDetector::GMapToolEditVehicleTravelDetector(VehicleTravelDetectorEditor* editor)
    : mpEditor(editor)
{
}

void GMapToolEditVehicleTravelDetector::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    // Pedestrian areas take no travel detectors while no pedestrian model
    // manages them: a click there counts as one on the roads.
    if (GVehicleTravelDetector* detector = gpScene->identifyGVehicleTravelDetector(point)) {
        if (mpEditor)
            mpEditor->openWindow(detector, false);
        return;
    }
    const GMapToolLaneSpot spot = GMapToolLaneSpot::under(point);
    if (!spot.isValid())
        return;
    mbStartPhase = !mbStartPhase;
    const bool isStart = mbStartPhase;
    if (isStart) {
        mScratch = VehicleTravelDetector();
        long id = 0;
        // An id of 0 or less is no id either.
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("VehicleTravelDetector"), id) || id <= 0) {
            UiPrompt::custom(nullptr, uiTextTable()[kTravelDetectorErrorTitle], uiTextTable()[kTravelDetectorNoId],
                             QMessageBox::Yes);
            // Nothing placed: the next click starts afresh.
            mbStartPhase = false;
            return;
        }
        mScratch.detectorId = int(id);
        mScratch.name = QString::number(id);
        mScratch.startRoadId = spot.roadId;
        mScratch.start_laneNumber = spot.lane ? 0 : spot.laneNumber;
        mScratch.start_toLaneNumber = spot.lane ? 0 : spot.toLaneNumber;
        mScratch.startX = spot.foot.x();
        mScratch.startY = spot.foot.y();
        mScratch.startDist = spot.distance;
    } else {
        mScratch.teminalRoadId = spot.roadId;
        mScratch.teminal_laneNumber = spot.lane ? 0 : spot.laneNumber;
        mScratch.teminal_toLaneNumber = spot.lane ? 0 : spot.toLaneNumber;
        mScratch.teminalX = spot.foot.x();
        mScratch.teminalY = spot.foot.y();
        mScratch.teminalDist = spot.distance;
    }

    // Both ends of one detector share one record.
    GVehicleTravelDetector* startMarker = nullptr;
    if (!isStart) {
        int markers = 0;
        for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
            if (item && item->mpVehicleTravelDetector && item->mpVehicleTravelDetector->detectorId == mScratch.detectorId) {
                startMarker = item;
                ++markers;
            }
        }
        if (markers != 1)
            startMarker = nullptr;
    }
    VehicleTravelDetector* record = startMarker ? startMarker->mpVehicleTravelDetector : new VehicleTravelDetector;
    *record = mScratch;

    auto* marker = new GVehicleTravelDetector(record, isStart, nullptr);
    if (startMarker) {
        marker->mpPartner = startMarker;
        startMarker->mpPartner = marker;
    }
    gpScene->addItem(marker);
    gpScene->mlGVehicleTravelDetector.append(marker);
    marker->setFlag(QGraphicsItem::ItemIsMovable);
    marker->adjust();
    if (!isStart && mpEditor)
        mpEditor->openWindow(marker, true);
}
