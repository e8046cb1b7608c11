#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterEditor.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterProperties.h"
#include "VelkInterfaces/GuiInterface.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {
const QString kCollecterTable = QStringLiteral("VehicleDrivInfoCollecter");
} // namespace

VehicleDrivInfoCollecterEditor::VehicleDrivInfoCollecterEditor(QWidget* parent) : QMainWindow(parent)
{
    using DetectorEditorTools::Field;
    setWindowTitle(uiTextTable()[595]);
    setAttribute(Qt::WA_ShowModal);
    mpForm = DetectorEditorTools::buildForm(
        this, QStringLiteral("FormVehicleDrivInfoCollecterEditor"), QStringLiteral("数据采集器"),
        {{Field{"采集器编号", "lblID", false}, Field{"采集器名称", "leName", true}},
         {Field{"道路编号", "lblRoadID", false}, Field{"距离起点(m)", "leDistance", true}},
         {Field{"车道序号", "lblLaneNumber", false}, Field{"目标车道序号", "lblToLaneNumber", false}},
         {Field{"开始时间(s)", "leStartTime", true}, Field{"结束时间(s)", "leEndTime", true}},
         {Field{"集计数据间隔(s)", "leDataInterval", true}, Field{nullptr, nullptr, false}}},
        false);
    DetectorEditorTools::sizeWindow(this, 390, 250, 500, 250, 500);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_22.png")));
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
            &VehicleDrivInfoCollecterEditor::save);
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &VehicleDrivInfoCollecterEditor::closeWindow);
}

VehicleDrivInfoCollecterEditor::~VehicleDrivInfoCollecterEditor()
{
    delete mpBackup;
}

void VehicleDrivInfoCollecterEditor::emptyUi()
{
    DetectorEditorTools::clearFields(mpForm);
}

void VehicleDrivInfoCollecterEditor::openWindow(QPointF point, GLane* lane)
{
    emptyUi();
    if (!lane || !lane->mpGLink || !lane->mpLane)
        return;
    mpCurrent = nullptr;
    mpGLane = lane;
    mbOnLane = true;
    openNew(point, lane->centerPoints(), int(lane->mpGLink->id()), DetectorPlacement::serialOf(lane), 0);
}

void VehicleDrivInfoCollecterEditor::openWindow(QPointF point, GLaneConnector* laneConnector)
{
    emptyUi();
    mpGLaneConnector = laneConnector;
    if (laneConnector)
        openWindow(point, laneConnector->mpFromGLane, laneConnector->mpToGLane);
}

void VehicleDrivInfoCollecterEditor::openWindow(QPointF point, GLane* fromLane, GLane* toLane)
{
    GLaneConnector* laneConnector = mpGLaneConnector;
    if (!laneConnector || !laneConnector->mpGConnector || !fromLane || !toLane)
        return;
    mpCurrent = nullptr;
    mbOnLane = false;
    openNew(point, &laneConnector->mlCenterPoint, int(laneConnector->mpGConnector->id()),
            DetectorPlacement::serialOf(fromLane), DetectorPlacement::serialOf(toLane));
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void VehicleDrivInfoCollecterEditor::openNew(QPointF point, const QList<QPointF>* line, int roadId, int laneNumber,
                                              int toLaneNumber)
{
    using namespace DetectorEditorTools;
    mbNew = true;
    mPoint = point;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kCollecterTable, id) || id < 1) {
        mbNew = false;   // nothing drawn, nothing to give back
        UiPrompt::custom(nullptr, uiTextTable()[597], uiTextTable()[596], QMessageBox::Yes);
        return;
    }
    QPointF nearest;
    int segment = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, line, nearest, segment, 0);
    const double distance = std::max(0.0, gGeometryTools.distToFirstPoint(nearest, line, segment));

    setText(mpForm, "lblID", QString::number(id));
    setText(mpForm, "leName", QString::number(id));
    setText(mpForm, "lblRoadID", QString::number(roadId));
    setText(mpForm, "lblLaneNumber", QString::number(laneNumber));
    if (toLaneNumber > 0)
        setText(mpForm, "lblToLaneNumber", QString::number(toLaneNumber));
    setText(mpForm, "leDistance", metres(distance));
    if (GVehicleDrivInfoCollector* model = createdRecently()) {
        const VehicleDrivInfoCollector* record = model->mpVehicleDrivInfoCollector;
        setText(mpForm, "leDataInterval", QString::number(record->dataInterval));
        setText(mpForm, "leStartTime", QString::number(record->startTime));
        setText(mpForm, "leEndTime", QString::number(record->endTime));
    } else {
        setText(mpForm, "leDataInterval", QStringLiteral("300"));
        setText(mpForm, "leStartTime", QStringLiteral("1"));
        setText(mpForm, "leEndTime", QStringLiteral("3600"));
    }
    if (++mNewOpenCount == 1 && gpView && gpView->app()) {
        GuiInterface* app = gpView->app();
        move(int(app->winWidth() - width() - 10), int(app->winY() + 10));
    }
    showRestoring(this, mGeometry);
}

void VehicleDrivInfoCollecterEditor::openWindow(GVehicleDrivInfoCollector* collector)
{
    emptyUi();
    mbNew = false;
    if (!collector || !collector->mpVehicleDrivInfoCollector)
        return;
    mpCurrent = collector;
    mpGLane = collector->mpGLane;
    mpGLaneConnector = collector->mpGLaneConnector;
    mbOnLane = mpGLane != nullptr;
    fillUi(collector->mpVehicleDrivInfoCollector);
    if (!mpBackup)
        mpBackup = new VehicleDrivInfoCollector;
    *mpBackup = *collector->mpVehicleDrivInfoCollector;
    DetectorEditorTools::showRestoring(this, mGeometry);
}

GVehicleDrivInfoCollector* VehicleDrivInfoCollecterEditor::createdRecently()
{
    if (gpView) {
        QGraphicsItem* copied = gpView->copiedItem();
        if (copied && copied->type() == GVehicleDrivInfoCollector::kType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GVehicleDrivInfoCollector*>(copied);
        }
    }
    if (!gpScene)
        return nullptr;
    GVehicleDrivInfoCollector* newest = nullptr;
    for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector)) {
        if (collector && collector->mpVehicleDrivInfoCollector
            && (!newest
                || collector->mpVehicleDrivInfoCollector->collecterID > newest->mpVehicleDrivInfoCollector->collecterID))
            newest = collector;
    }
    return newest;
}

void VehicleDrivInfoCollecterEditor::fillUi(VehicleDrivInfoCollector* record)
{
    fillCollectorForm(mpForm, *record);
}

void VehicleDrivInfoCollecterEditor::fillVDICollecterFromUi(VehicleDrivInfoCollector* record)
{
    using namespace DetectorEditorTools;
    // Text that is not a number reads as 0, as typed.
    record->collecterID = text(mpForm, "lblID").toInt();
    record->name = text(mpForm, "leName");
    record->roadID = text(mpForm, "lblRoadID").toInt();
    record->laneNumber = text(mpForm, "lblLaneNumber").toInt();
    record->toLaneNumber = text(mpForm, "lblToLaneNumber").toInt();
    record->distance = pixelsFromMetres(text(mpForm, "leDistance"));
    record->startTime = text(mpForm, "leStartTime").toInt();
    record->endTime = text(mpForm, "leEndTime").toInt();
    record->dataInterval = text(mpForm, "leDataInterval").toInt();
}

void VehicleDrivInfoCollecterEditor::save()
{
    using namespace DetectorEditorTools;
    const double distance = pixelsFromMetres(text(mpForm, "leDistance"));
    const QList<QPointF>* line = nullptr;
    if (mbOnLane && mpGLane)
        line = mpGLane->centerPoints();
    else if (!mbOnLane && mpGLaneConnector)
        line = &mpGLaneConnector->mlCenterPoint;
    QPointF point;
    int segment = -1;
    const bool onLine = line && !line->isEmpty()
                        && gGeometryTools.getPointAndIndexByPointAndDist(line->first(), distance, line, point, segment);
    if (onLine && gpScene) {
        if (!mbNew && mpCurrent) {
            VehicleDrivInfoCollector* record = mpCurrent->mpVehicleDrivInfoCollector;
            record->x = point.x();
            record->y = point.y();
            fillVDICollecterFromUi(record);
            mpCurrent->adjust();
            recordUndo(uiTextTable()[599], GVehicleDrivInfoCollector::kType, record->collecterID, mpBackup,
                       ModifiedItem::kDataChanged);
            mpBackup = nullptr;
        } else if (mbNew) {
            auto* record = new VehicleDrivInfoCollector;
            record->x = point.x();
            record->y = point.y();
            fillVDICollecterFromUi(record);
            auto* collector = new GVehicleDrivInfoCollector(record);
            collector->setVisible(true);
            collector->setFlag(QGraphicsItem::ItemIsMovable);
            gpScene->mlGVehicleDrivInfoCollector.append(collector);
            gpScene->addItem(collector);
            collector->adjust();
            recordUndo(uiTextTable()[598], GVehicleDrivInfoCollector::kType, record->collecterID, nullptr,
                       ModifiedItem::kCreated);
        }
    }
    // Past the end of the line nothing is made, and a new collector's id stays drawn.
    mbNew = false;
    close();
}

void VehicleDrivInfoCollecterEditor::closeWindow()
{
    close();
}

void VehicleDrivInfoCollecterEditor::closeEvent(QCloseEvent* event)
{
    if (mbNew) {
        DBTools::setIDByTableName(gDB, kCollecterTable, DetectorEditorTools::text(mpForm, "lblID").toLong());
        mbNew = false;
    }
    delete mpBackup;
    mpBackup = nullptr;
    mpCurrent = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void VehicleDrivInfoCollecterEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        close();
}
