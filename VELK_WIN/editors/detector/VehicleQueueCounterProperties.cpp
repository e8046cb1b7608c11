#include "VELK_WIN/editors/detector/VehicleQueueCounterProperties.h"

#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

void fillQueueCounterForm(QWidget* form, const VehicleQueueCounter& record, bool fixedDistance)
{
    using namespace DetectorEditorTools;
    setText(form, "lblID", QString::number(record.queueCounterID));
    setText(form, "leName", record.name);
    setText(form, "lblRoadID", QString::number(record.roadID));
    setText(form, "leDistance", fixedDistance ? metres(record.distance, 'f', 2) : metres(record.distance));
    setText(form, "lblLaneNumber", QString::number(record.laneNumber));
    if (record.toLaneNumber > 0)
        setText(form, "lblToLaneNumber", QString::number(record.toLaneNumber));
    setText(form, "leLowSpeed", kmh(record.speedLowLimit));
    setText(form, "leUpSpeed", kmh(record.speedUpLimit));
    setText(form, "leMaxDistInterval", metres(record.maxDistInterval));
    setText(form, "leMaxQueueLength", metres(record.maxQueueLength));
    setText(form, "leStartTime", QString::number(record.startTime));
    setText(form, "leEndTime", QString::number(record.endTime));
    setText(form, "leCountInterval", QString::number(record.countInterval));
    setText(form, "leDataInterval", QString::number(record.dataInterval));
}

VehicleQueueCounterProperties::VehicleQueueCounterProperties(QWidget* parent) : QMainWindow(parent)
{
    using DetectorEditorTools::Field;
    mpForm = DetectorEditorTools::buildForm(
        this, QStringLiteral("FormVehicleQueueCounterProperties"), QStringLiteral("排队计数器"),
        {{Field{"计数器编号", "lblID", false}, Field{"计数器名称", "leName", true}},
         {Field{"道路编号", "lblRoadID", false}, Field{"距离(米)", "leDistance", true}},
         {Field{"车道序号", "lblLaneNumber", false}, Field{"目标车道序号", "lblToLaneNumber", false}},
         {Field{"开始速度(km/h)小于", "leLowSpeed", true}, Field{"结束速度(km/h)小于", "leUpSpeed", true}},
         {Field{"最大车辆间距(m)", "leMaxDistInterval", true}, Field{"最大排队长度(m)", "leMaxQueueLength", true}},
         {Field{"开始时间(s)", "leStartTime", true}, Field{"结束时间(s)", "leEndTime", true}},
         {Field{"采集间隔(s)", "leCountInterval", true}, Field{"集计数据间隔(s)", "leDataInterval", true}}},
        true);
    for (QLineEdit* edit : mpForm->findChildren<QLineEdit*>())
        edit->setEnabled(false);
    setAttribute(Qt::WA_ShowModal);
    DetectorEditorTools::sizeWindow(this, 430, 280);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_23.gif")));
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &VehicleQueueCounterProperties::closeWindow);
}

void VehicleQueueCounterProperties::emptyUi()
{
    DetectorEditorTools::clearFields(mpForm);
}

void VehicleQueueCounterProperties::fillUi(VehicleQueueCounter* record)
{
    fillQueueCounterForm(mpForm, *record, false);
}

void VehicleQueueCounterProperties::openWindow(GVehicleQueueCounter* counter)
{
    setWindowTitle(uiTextTable()[635]);
    emptyUi();
    if (!counter || !counter->mpVehicleQueueCounter)
        return;
    fillUi(counter->mpVehicleQueueCounter);
    setParent(QApplication::desktop());
    DetectorEditorTools::showRestoring(this, mGeometry);
}

void VehicleQueueCounterProperties::closeWindow()
{
    close();
}

void VehicleQueueCounterProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
