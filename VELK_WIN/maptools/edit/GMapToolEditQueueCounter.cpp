#include "VELK_WIN/maptools/edit/GMapToolEditQueueCounter.h"

#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterEditor.h"
#include "VELK_WIN/maptools/edit/GMapToolLaneSpot.h"

#include <QtGui/QMouseEvent>

namespace {

constexpr int kQueueCounterErrorTitle = 153;   // "错误信息"
constexpr int kQueueCounterNoId = 154;         // "在获取排队计数器ID时发生错误！"

} // namespace

GMapToolEditQueueCounter::GMapToolEditQueueCounter(VehicleQueueCounterEditor* editor)
    : mpEditor(editor)
{
}

GVehicleQueueCounter* GMapToolEditQueueCounter::takeModelCounter()
{
    if (gpView && gpView->copiedItem() && gpView->copiedItem()->type() == GVehicleQueueCounter::kType) {
        auto* copied = static_cast<GVehicleQueueCounter*>(gpView->copiedItem());
        gpView->setCopiedItem(nullptr);
        return copied;
    }
    GVehicleQueueCounter* model = nullptr;
    if (!gpScene)
        return nullptr;
    for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
        if (counter && counter->mpVehicleQueueCounter
            && (!model || counter->mpVehicleQueueCounter->queueCounterID > model->mpVehicleQueueCounter->queueCounterID))
            model = counter;
    }
    return model;
}

void GMapToolEditQueueCounter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpView || !gpScene || !mpEditor)
        return;
    const QPointF point = gpView->mapToScene(event->pos());
    if (GVehicleQueueCounter* counter = gpScene->identifyGVehicleQueueCounter(point)) {
        mpEditor->openWindow(counter, false);
        return;
    }
    const GMapToolLaneSpot spot = GMapToolLaneSpot::under(point);
    if (!spot.isValid())
        return;
    long id = 0;
    // An id of 0 or less is no id either.
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("VehicleQueueCounter"), id) || id <= 0) {
        UiPrompt::custom(nullptr, uiTextTable()[kQueueCounterErrorTitle], uiTextTable()[kQueueCounterNoId],
                         QMessageBox::Yes);
        return;
    }
    auto* record = new VehicleQueueCounter(point);
    if (GVehicleQueueCounter* model = takeModelCounter()) {
        const VehicleQueueCounter* settings = model->mpVehicleQueueCounter;
        record->speedLowLimit = settings->speedLowLimit;
        record->speedUpLimit = settings->speedUpLimit;
        record->maxDistInterval = settings->maxDistInterval;
        record->maxQueueLength = settings->maxQueueLength;
        record->startTime = settings->startTime;
        record->endTime = settings->endTime;
        record->dataInterval = settings->dataInterval;
        record->countInterval = settings->countInterval;
    }
    record->queueCounterID = int(id);
    record->name = QString::number(id);
    record->distance = spot.distance;
    record->roadID = spot.roadId;
    record->laneNumber = spot.laneNumber;
    record->toLaneNumber = spot.toLaneNumber;
    auto* counter = new GVehicleQueueCounter(record, nullptr);
    gpScene->addItem(counter);
    mpEditor->openWindow(counter, true);
}
