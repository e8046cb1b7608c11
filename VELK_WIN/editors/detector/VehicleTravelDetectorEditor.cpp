#include "VELK_WIN/editors/detector/VehicleTravelDetectorEditor.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"
#include "VELK_WIN/editors/detector/TravelDistance.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorProperties.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

namespace {

// Length in metres of the shortest route from the start of 'from' to the end
// of 'to'. The route is built only to be measured: it never enters the scene,
// so that opening the editor adds no route to the network.
bool travelRouteLength(GLink* from, GLink* to, double& metres)
{
    const QList<ILink*> links = RoutingTools().shortestRouting(from, to);
    if (links.isEmpty())
        return false;
    QList<GLink*> items;
    for (ILink* link : links) {
        GLink* item = GLink::iToGLink(link);
        if (!item)
            return false;
        items.append(item);
    }
    GRouting route(nullptr, OneRouting(items));
    metres = route.calcuLength(UnitOfMeasure::Metric);
    return true;
}

} // namespace

void updateShortestDistance(VehicleTravelDetector* record)
{
    if (!record || !gpScene)
        return;
    const double scale = RoadItemTools::netScale();
    TravelDistance::Input in;
    in.startOnLink = record->isOnLinkStart();
    in.terminalOnLink = record->isOnLinkTeminal();
    in.start = record->startDist * scale;
    in.terminal = record->teminalDist * scale;
    in.sameConnector = record->startRoadId == record->teminalRoadId;
    GLink* p = nullptr;
    if (in.startOnLink) {
        p = gpScene->findGLinkByLinkID(record->startRoadId, true);
    } else if (!in.terminalOnLink && in.sameConnector) {
        // Both ends on one connector: the lengths below are not needed.
    } else {
        GConnector* connector = gpScene->findGConnectorByConnID(record->startRoadId);
        GLaneConnector* laneConnector = DetectorPlacement::findLaneConnector(
            connector, record->start_laneNumber, record->start_toLaneNumber);
        if (!connector || !laneConnector)
            return;
        p = connector->mpToGLink;
        in.startLaneConnector = laneConnector->length(UnitOfMeasure::Metric);
    }
    GLink* q = nullptr;
    if (in.terminalOnLink) {
        q = gpScene->findGLinkByLinkID(record->teminalRoadId, true);
    } else if (GConnector* connector = gpScene->findGConnectorByConnID(record->teminalRoadId)) {
        q = connector->mpFromGLink;
    }
    const bool bothOnOneConnector = !in.startOnLink && !in.terminalOnLink && in.sameConnector;
    if (!bothOnOneConnector) {
        if (!p || !q)
            return;
        in.samePQ = p == q;
        in.lengthP = p->length(UnitOfMeasure::Metric);
        in.lengthQ = q->length(UnitOfMeasure::Metric);
        if (!in.samePQ)
            in.haveRoute = travelRouteLength(p, q, in.route);
    }
    double metres = 0.0;
    if (TravelDistance::shortest(in, metres))
        record->shortestDistance = metres;
}

VehicleTravelDetectorEditor::VehicleTravelDetectorEditor(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(uiTextTable()[658]);
    setAttribute(Qt::WA_ShowModal);
    mpForm = DetectorEditorTools::buildForm(this, QStringLiteral("FormVehicleTravelDetector"),
                                            QStringLiteral("行程时间检测器"), travelDetectorFields(), false);
    DetectorEditorTools::sizeWindow(this, 510, 290, 800, 300, 600);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_24.gif")));
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
            &VehicleTravelDetectorEditor::save);
    connect(mpForm->findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &VehicleTravelDetectorEditor::closeWindow);
}

VehicleTravelDetectorEditor::~VehicleTravelDetectorEditor()
{
    delete mpBackup;
}

void VehicleTravelDetectorEditor::emptyUi()
{
    DetectorEditorTools::clearFields(mpForm);
}

void VehicleTravelDetectorEditor::openWindow(GVehicleTravelDetector* detector, bool isNew)
{
    using DetectorEditorTools::setText;
    mpCurrent = detector;
    mbNew = isNew;
    emptyUi();
    if (!detector || !detector->mpVehicleTravelDetector) {
        mpCurrent = nullptr;
        mbNew = false;
        return;
    }
    VehicleTravelDetector* record = detector->mpVehicleTravelDetector;
    fillUi(record);
    if (isNew) {
        if (GVehicleTravelDetector* model = createdRecently(detector)) {
            const VehicleTravelDetector* times = model->mpVehicleTravelDetector;
            setText(mpForm, "leStartTime", QString::number(times->startTime));
            setText(mpForm, "leEndTime", QString::number(times->endTime));
            setText(mpForm, "leDataInterval", QString::number(times->dataInterval));
        }
    } else {
        if (!mpBackup)
            mpBackup = new VehicleTravelDetector;
        *mpBackup = *record;
    }
    detector->adjust();
    DetectorEditorTools::showRestoring(this, mGeometry);
}

GVehicleTravelDetector* VehicleTravelDetectorEditor::createdRecently(GVehicleTravelDetector* detector)
{
    if (gpView) {
        QGraphicsItem* copied = gpView->copiedItem();
        if (copied && copied->type() == GVehicleTravelDetector::kType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GVehicleTravelDetector*>(copied);
        }
    }
    if (!gpScene)
        return nullptr;
    const int ownId = detector->mpVehicleTravelDetector->detectorId;
    GVehicleTravelDetector* newest = nullptr;
    for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
        const VehicleTravelDetector* record = item ? item->mpVehicleTravelDetector : nullptr;
        if (!record || record->detectorId == ownId)
            continue;
        if (!newest || record->detectorId > newest->mpVehicleTravelDetector->detectorId)
            newest = item;
    }
    return newest;
}

void VehicleTravelDetectorEditor::fillUi(VehicleTravelDetector* record)
{
    updateShortestDistance(record);
    fillTravelDetectorForm(mpForm, *record, false);
}

void VehicleTravelDetectorEditor::fillObject(VehicleTravelDetector* record)
{
    using namespace DetectorEditorTools;
    // Text that is not a number reads as 0, as typed.
    record->detectorId = text(mpForm, "lblID").toInt();
    record->name = text(mpForm, "leName");
    record->startRoadId = text(mpForm, "lblStartLinkId").toInt();
    record->teminalRoadId = text(mpForm, "lblEndLinkId").toInt();
    const bool startOnConnector = !text(mpForm, "lblStart_laneNumber").isEmpty();
    record->start_laneNumber = startOnConnector ? text(mpForm, "lblStart_laneNumber").toInt() : 0;
    record->start_toLaneNumber = startOnConnector ? text(mpForm, "lblStart_toLaneNumber").toInt() : 0;
    const bool terminalOnConnector = !text(mpForm, "lblTeminal_LaneNumber").isEmpty();
    record->teminal_laneNumber = terminalOnConnector ? text(mpForm, "lblTeminal_LaneNumber").toInt() : 0;
    record->teminal_toLaneNumber = terminalOnConnector ? text(mpForm, "lblTeminal_toLaneNumber").toInt() : 0;
    record->startDist = pixelsFromMetres(text(mpForm, "leStartDistance"));
    record->teminalDist = pixelsFromMetres(text(mpForm, "leTeminalDistance"));
    record->startTime = text(mpForm, "leStartTime").toInt();
    record->endTime = text(mpForm, "leEndTime").toInt();
    record->dataInterval = text(mpForm, "leDataInterval").toInt();
    record->shortestDistance = text(mpForm, "lblShortestDist").toDouble();
}

void VehicleTravelDetectorEditor::save()
{
    GVehicleTravelDetector* detector = mpCurrent;
    if (!detector || !detector->mpVehicleTravelDetector || !gpScene)
        return;
    VehicleTravelDetector* record = detector->mpVehicleTravelDetector;
    fillObject(record);
    detector->adjust();
    const QString name = uiTextTable()[658];
    if (mbNew) {
        for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
            if (item != detector && item->mpVehicleTravelDetector
                && item->mpVehicleTravelDetector->detectorId == record->detectorId) {
                item->mpPartner = detector;
                detector->mpPartner = item;
                break;
            }
        }
        detector->setFlag(QGraphicsItem::ItemIsMovable);
        if (!gpScene->mlGVehicleTravelDetector.contains(detector))
            gpScene->mlGVehicleTravelDetector.append(detector);
        DetectorEditorTools::recordUndo(name, GVehicleTravelDetector::kType, record->detectorId, nullptr,
                                        ModifiedItem::kCreated);
    } else {
        DetectorEditorTools::recordUndo(name, GVehicleTravelDetector::kType, record->detectorId, mpBackup,
                                        ModifiedItem::kDataChanged);
        mpBackup = nullptr;
    }
    mbNew = false;
    mpCurrent = nullptr;
    close();
}

void VehicleTravelDetectorEditor::closeWindow()
{
    delete mpBackup;
    mpBackup = nullptr;
    close();
}

void VehicleTravelDetectorEditor::discardNew(GVehicleTravelDetector* detector)
{
    VehicleTravelDetector* record = detector->mpVehicleTravelDetector;
    QList<GVehicleTravelDetector*> items{detector};
    if (detector->mpPartner)
        items.append(detector->mpPartner);
    if (gpScene) {
        for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
            if (item && item->mpVehicleTravelDetector == record && !items.contains(item))
                items.append(item);
        }
        // No removal step: its undo would revive an id the next detector is given.
        gpScene->removeGTravelDetector(detector, nullptr, false);
        for (GVehicleTravelDetector* item : qAsConst(items)) {
            gpScene->removeItem(item);
            gpScene->mlGVehicleTravelDetector.removeAll(item);
            gpScene->mlParkedGVehicleTravelDetector.removeAll(item);
        }
    }
    for (GVehicleTravelDetector* item : qAsConst(items)) {
        DetectorEditorTools::forgetInView(item);
        delete item;
    }
    delete record;   // shared by the two ends, owned by neither
}

void VehicleTravelDetectorEditor::closeEvent(QCloseEvent* event)
{
    if (mbNew && mpCurrent) {
        if (mpCurrent->mpVehicleTravelDetector)
            DBTools::setIDByTableName(gDB, QStringLiteral("VehicleTravelDetector"),
                                      mpCurrent->mpVehicleTravelDetector->detectorId);
        discardNew(mpCurrent);
    }
    mbNew = false;
    mpCurrent = nullptr;
    delete mpBackup;
    mpBackup = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void VehicleTravelDetectorEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}
