#include "VELK_WIN/maptools/signal/GMapToolEditVehicleDetector.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/editors/signal/VehicleDetectorEditor.h"
#include "VELK_WIN/maptools/MapToolSupport.h"

#include <QtGui/QMouseEvent>

namespace {

const QString kVehicleDetectorTable = QStringLiteral("VehicleDetector");
// A new detector is one metre long.
constexpr double kVehicleDetectorLength = 1.0;

} // namespace

GMapToolEditVehicleDetector::GMapToolEditVehicleDetector(VehicleDetectorEditor* editor)
    : mpEditor(editor)
{
}

VehicleDetector* GMapToolEditVehicleDetector::newRecord(GLane* lane, double distToEnd)
{
    long id = 0;
    if (!lane || !MapToolSupport::takeId(kVehicleDetectorTable, id))
        return nullptr;
    auto* record = new VehicleDetector;
    record->vehicleDetectorId = int(id);
    record->name = QString::number(id);
    record->roadId = int(lane->mpGLink ? lane->mpGLink->id() : 0);
    record->laneNumber = lane->number() + 1;
    record->length = RoadItemTools::m2p(kVehicleDetectorLength);
    record->distToTerminal = distToEnd;

    // The plan and phase of the first lamp on this lane, and the maximum
    // green the detectors of that phase already use (the last one listed).
    GSignalLamp* lamp = nullptr;
    for (GSignalLamp* candidate : qAsConst(gpScene->mlGSignalLamp)) {
        if (candidate && candidate->mpLaneObject == lane) {
            lamp = candidate;
            break;
        }
    }
    SignalPhase* phase = lamp && lamp->mpSignalLamp ? lamp->mpSignalLamp->phase : nullptr;
    SignalPlan* plan = phase ? phase->mSignalPlan : nullptr;
    if (plan) {
        record->signalGroupID = int(plan->id());
        // A phase's number is its position in the plan, from 1.
        record->phaseNumber = plan->getPhases().indexOf(phase) + 1;
        for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector)) {
            const VehicleDetector* other = detector ? detector->mpVehicleDetector : nullptr;
            if (other && other->signalGroupID == record->signalGroupID
                && other->phaseNumber == record->phaseNumber)
                record->maxGreen = other->maxGreen;
        }
    }
    return record;
}

void GMapToolEditVehicleDetector::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !gpScene)
        return;
    const QPointF point = MapToolSupport::scenePos(event);
    if (auto* existing = static_cast<GVehicleDetector*>(gpScene->identifyItem(point, GVehicleDetector::kType))) {
        if (mpEditor)
            mpEditor->openWindow(existing, false);
        return;
    }
    GLane* lane = gpScene->identifyGLane(point);
    if (!lane)
        return;
    const QList<QPointF>* line = lane->centerPoints();
    QPointF foot = MapToolSupport::footOn(point, line);
    const double distToEnd = qMax(0.0, gGeometryTools.distToLastPoint(foot, line));
    VehicleDetector* record = newRecord(lane, distToEnd);
    if (!record)
        return;
    auto* detector = new GVehicleDetector(record, nullptr);
    detector->setFlags(QGraphicsItem::ItemIsMovable);
    if (mpEditor) {
        mpEditor->openWindow(detector, true);
        return;
    }
    // No editor to keep it: nothing of it stays.
    MapToolSupport::giveIdBack(kVehicleDetectorTable, record->vehicleDetectorId);
    delete detector;
    delete record;
}
