#include "VELK_WIN/editors/detector/VehicleTravelDetectorProperties.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

QList<DetectorEditorTools::FieldRow> travelDetectorFields()
{
    using DetectorEditorTools::Field;
    return {{Field{"检测器编号", "lblID", false}, Field{"检测器名称", "leName", true}},
            {Field{"起点道路编号", "lblStartLinkId", false}, Field{"终点道路编号", "lblEndLinkId", false}},
            {Field{"起点起始车道序号", "lblStart_laneNumber", false},
             Field{"终点起始车道序号", "lblTeminal_LaneNumber", false}},
            {Field{"起点目标车道序号", "lblStart_toLaneNumber", false},
             Field{"终点目标车道序号", "lblTeminal_toLaneNumber", false}},
            {Field{"起点距离(m)", "leStartDistance", true}, Field{"终点距离(m)", "leTeminalDistance", true}},
            {Field{"开始时间(s)", "leStartTime", true}, Field{"结束时间(s)", "leEndTime", true}},
            {Field{"最短距离(m)", "lblShortestDist", false}, Field{"集计数据间隔(s)", "leDataInterval", true}}};
}

void fillTravelDetectorForm(QWidget* form, const VehicleTravelDetector& record, bool alwaysLanes)
{
    using namespace DetectorEditorTools;
    setText(form, "lblID", QString::number(record.detectorId));
    setText(form, "leName", record.name);
    setText(form, "lblStartLinkId", QString::number(record.startRoadId));
    setText(form, "lblEndLinkId", QString::number(record.teminalRoadId));
    if (alwaysLanes || record.start_laneNumber > 0) {
        setText(form, "lblStart_laneNumber", QString::number(record.start_laneNumber));
        setText(form, "lblStart_toLaneNumber", QString::number(record.start_toLaneNumber));
    }
    if (alwaysLanes || record.teminal_laneNumber > 0) {
        setText(form, "lblTeminal_LaneNumber", QString::number(record.teminal_laneNumber));
        setText(form, "lblTeminal_toLaneNumber", QString::number(record.teminal_toLaneNumber));
    }
    setText(form, "leStartDistance", metres(record.startDist));
    setText(form, "leTeminalDistance", metres(record.teminalDist));
    setText(form, "leStartTime", QString::number(record.startTime));
    setText(form, "leEndTime", QString::number(record.endTime));
    setText(form, "leDataInterval", QString::number(record.dataInterval));
    setText(form, "lblShortestDist", QString::number(record.shortestDistance, 'g', 6));
}

VehicleTravelDetectorProperties::VehicleTravelDetectorProperties(QWidget* parent) : QMainWindow(parent)
{
    mpForm = DetectorEditorTools::buildForm(this, QStringLiteral("FormVehicleTravelDetectorProperties"),
                                            QStringLiteral("行程时间检测器"), travelDetectorFields(), true);
    // Typing is possible here, but nothing typed is ever stored.
    for (QLineEdit* edit : mpForm->findChildren<QLineEdit*>())
        edit->setReadOnly(false);
    setAttribute(Qt::WA_ShowModal);
    DetectorEditorTools::sizeWindow(this, 390, 250, 600, 290, 600);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_24.gif")));
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &VehicleTravelDetectorProperties::closeWindow);
}

void VehicleTravelDetectorProperties::emptyUi()
{
    DetectorEditorTools::clearFields(mpForm);
}

void VehicleTravelDetectorProperties::fillUi(VehicleTravelDetector* record)
{
    fillTravelDetectorForm(mpForm, *record, true);
}

void VehicleTravelDetectorProperties::openWindow(GVehicleTravelDetector* detector)
{
    setWindowTitle(uiTextTable()[659]);
    emptyUi();
    if (!detector || !detector->mpVehicleTravelDetector)
        return;
    fillUi(detector->mpVehicleTravelDetector);
    setParent(QApplication::desktop());
    DetectorEditorTools::showRestoring(this, mGeometry);
}

void VehicleTravelDetectorProperties::closeWindow()
{
    close();
}

void VehicleTravelDetectorProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
