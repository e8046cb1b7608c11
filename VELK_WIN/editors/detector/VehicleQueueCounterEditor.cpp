#include "VELK_WIN/editors/detector/VehicleQueueCounterEditor.h"

#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterProperties.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

VehicleQueueCounterEditor::VehicleQueueCounterEditor(QWidget* parent) : QMainWindow(parent)
{
    using DetectorEditorTools::Field;
    setWindowTitle(uiTextTable()[632]);
    setAttribute(Qt::WA_ShowModal);
    mpForm = DetectorEditorTools::buildForm(
        this, QStringLiteral("FormVehicleQueueCounterEditor"), QStringLiteral("排队计数器"),
        {{Field{"计数器编号", "lblID", false}, Field{"计数器名称", "leName", true}},
         {Field{"道路编号", "lblRoadID", false}, Field{"距离起点(m)", "leDistance", true}},
         {Field{"车道序号", "lblLaneNumber", false}, Field{"目标车道序号", "lblToLaneNumber", false}},
         {Field{"开始速度(km/h)小于", "leLowSpeed", true}, Field{"结束速度(km/h)小于", "leUpSpeed", true}},
         {Field{"最大车辆间距(m)", "leMaxDistInterval", true}, Field{"最大排队长度(m)", "leMaxQueueLength", true}},
         {Field{"开始时间(s)", "leStartTime", true}, Field{"结束时间(s)", "leEndTime", true}},
         {Field{"采集间隔(s)", "leCountInterval", true}, Field{"集计数据间隔(s)", "leDataInterval", true}}},
        false);
    DetectorEditorTools::sizeWindow(this, 430, 280, 600, 280, 600);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_23.gif")));
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
            &VehicleQueueCounterEditor::save);
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &VehicleQueueCounterEditor::closeWindow);
}

VehicleQueueCounterEditor::~VehicleQueueCounterEditor()
{
    delete mpBackup;
}

void VehicleQueueCounterEditor::emptyUi()
{
    DetectorEditorTools::clearFields(mpForm);
}

void VehicleQueueCounterEditor::openWindow(GVehicleQueueCounter* counter, bool isNew)
{
    emptyUi();
    mpCurrent = counter;
    mbNew = isNew;
    if (!counter || !counter->mpVehicleQueueCounter) {
        mpCurrent = nullptr;
        mbNew = false;
        return;
    }
    fillUi(counter->mpVehicleQueueCounter);
    if (!isNew) {
        if (!mpBackup)
            mpBackup = new VehicleQueueCounter;
        *mpBackup = *counter->mpVehicleQueueCounter;
    }
    DetectorEditorTools::showRestoring(this, mGeometry);
}

void VehicleQueueCounterEditor::fillUi(VehicleQueueCounter* record)
{
    fillQueueCounterForm(mpForm, *record, true);
}

void VehicleQueueCounterEditor::fillObject(VehicleQueueCounter* record)
{
    using namespace DetectorEditorTools;
    // Text that is not a number reads as 0, as typed.
    record->queueCounterID = text(mpForm, "lblID").toInt();
    record->name = text(mpForm, "leName");
    record->roadID = text(mpForm, "lblRoadID").toInt();
    record->laneNumber = text(mpForm, "lblLaneNumber").toInt();
    record->toLaneNumber = text(mpForm, "lblToLaneNumber").toInt();
    record->distance = pixelsFromMetres(text(mpForm, "leDistance"));
    record->speedLowLimit = pixelsPerSecondFromKmh(text(mpForm, "leLowSpeed"));
    record->speedUpLimit = pixelsPerSecondFromKmh(text(mpForm, "leUpSpeed"));
    record->maxDistInterval = pixelsFromMetres(text(mpForm, "leMaxDistInterval"));
    record->maxQueueLength = pixelsFromMetres(text(mpForm, "leMaxQueueLength"));
    record->startTime = text(mpForm, "leStartTime").toInt();
    record->endTime = text(mpForm, "leEndTime").toInt();
    record->countInterval = text(mpForm, "leCountInterval").toInt();
    record->dataInterval = text(mpForm, "leDataInterval").toInt();
}

void VehicleQueueCounterEditor::save()
{
    GVehicleQueueCounter* counter = mpCurrent;
    if (!counter || !counter->mpVehicleQueueCounter || !gpScene)
        return;
    fillObject(counter->mpVehicleQueueCounter);
    // A distance past the end is accepted: the counter then stands at the end.
    counter->adjust();
    if (mbNew) {
        counter->setFlag(QGraphicsItem::ItemIsMovable);
        if (!gpScene->mlGVehicleQueueCounter.contains(counter))
            gpScene->mlGVehicleQueueCounter.append(counter);
    }
    mpCurrent = nullptr;
    const long id = counter->mpVehicleQueueCounter->queueCounterID;
    if (mbNew) {
        DetectorEditorTools::recordUndo(uiTextTable()[633], GVehicleQueueCounter::kType, id, nullptr,
                                        ModifiedItem::kCreated);
    } else {
        DetectorEditorTools::recordUndo(uiTextTable()[634], GVehicleQueueCounter::kType, id, mpBackup,
                                        ModifiedItem::kDataChanged);
        mpBackup = nullptr;
    }
    mbNew = false;
    close();
}

void VehicleQueueCounterEditor::closeWindow()
{
    delete mpBackup;
    mpBackup = nullptr;
    close();
}

void VehicleQueueCounterEditor::closeEvent(QCloseEvent* event)
{
    if (mbNew && mpCurrent) {
        // Never saved: the counter goes and its id returns to the generator.
        // No removal step is recorded, as its undo would revive an id that
        // the next counter is given.
        GVehicleQueueCounter* counter = mpCurrent;
        DBTools::setIDByTableName(gDB, QStringLiteral("VehicleQueueCounter"),
                                  counter->mpVehicleQueueCounter->queueCounterID);
        if (gpScene) {
            gpScene->removeGQueueCounter(counter, nullptr, false);
            gpScene->mlParkedGVehicleQueueCounter.removeAll(counter);
        }
        DetectorEditorTools::forgetInView(counter);
        delete counter;
    }
    mbNew = false;
    mpCurrent = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void VehicleQueueCounterEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}
