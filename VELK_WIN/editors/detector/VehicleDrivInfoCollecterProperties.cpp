#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterProperties.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QPushButton>

void fillCollectorForm(QWidget* form, const VehicleDrivInfoCollector& record)
{
    using namespace DetectorEditorTools;
    setText(form, "lblID", QString::number(record.collecterID));
    setText(form, "leName", record.name);
    setText(form, "lblRoadID", QString::number(record.roadID));
    setText(form, "leDistance", metres(record.distance));
    setText(form, "lblLaneNumber", QString::number(record.laneNumber));
    if (record.toLaneNumber > 0)
        setText(form, "lblToLaneNumber", QString::number(record.toLaneNumber));
    setText(form, "leStartTime", QString::number(record.startTime));
    setText(form, "leEndTime", QString::number(record.endTime));
    setText(form, "leDataInterval", QString::number(record.dataInterval));
}

VehicleDrivInfoCollecterProperties::VehicleDrivInfoCollecterProperties(QWidget* parent) : QMainWindow(parent)
{
    using DetectorEditorTools::Field;
    mpForm = DetectorEditorTools::buildForm(
        this, QStringLiteral("FormVehicleDrivInfoCollecterProperties"), QStringLiteral("数据采集器属性"),
        {{Field{"采集器编号", "lblID", false}, Field{"采集器名称", "leName", true}},
         {Field{"道路编号", "lblRoadID", false}, Field{"距离(m)", "leDistance", true}},
         {Field{"车道序号", "lblLaneNumber", false}, Field{"目标车道序号", "lblToLaneNumber", false}},
         {Field{"开始时间(s)", "leStartTime", true}, Field{"结束时间(s)", "leEndTime", true}},
         {Field{"数据间隔", "leDataInterval", true}, Field{nullptr, nullptr, false}}},
        true);
    setAttribute(Qt::WA_ShowModal);
    DetectorEditorTools::sizeWindow(this, 400, 250, 500, 250, 500);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_22.gif")));
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &VehicleDrivInfoCollecterProperties::closeWindow);
}

void VehicleDrivInfoCollecterProperties::emptyUi()
{
    DetectorEditorTools::clearFields(mpForm);
}

void VehicleDrivInfoCollecterProperties::openWindow(GVehicleDrivInfoCollector* collector)
{
    setWindowTitle(uiTextTable()[600]);
    emptyUi();
    if (!collector || !collector->mpVehicleDrivInfoCollector)
        return;
    fillCollectorForm(mpForm, *collector->mpVehicleDrivInfoCollector);
    setParent(QApplication::desktop());
    DetectorEditorTools::showRestoring(this, mGeometry);
}

void VehicleDrivInfoCollecterProperties::closeWindow()
{
    close();
}

void VehicleDrivInfoCollecterProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
