#include "VELK_WIN/maptools/zones/GMapToolEditAccidentZone.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/maptools/MapToolSupport.h"

#include <QtGui/QMouseEvent>

namespace {

// Shorter drags (metres) make no zone.
constexpr double kAccidentZoneMinLength = 1.0;
// A new zone's first interval covers the first hour of a run (s).
constexpr int kAccidentZoneIntervalEnd = 3600;

} // namespace

GMapToolEditAccidentZone::GMapToolEditAccidentZone()
{
    mCursor = QCursor(Qt::ArrowCursor);
}

void GMapToolEditAccidentZone::mousePressEvent(QMouseEvent* event)
{
    mpPicked = nullptr;
    if (event->button() != Qt::RightButton || !gpScene) {
        mPreview.hide();
        return;
    }
    const QPointF point = MapToolSupport::scenePos(event);
    QGraphicsItem* picked = gpScene->identifyGLane(point);
    if (!picked)
        picked = gpScene->identifyGLaneConnector(point);
    if (!picked)
        return;
    mpPicked = picked;
    mStartPoint = point;
    mPreview.show(point);
}

void GMapToolEditAccidentZone::mouseMoveEvent(QMouseEvent* event)
{
    if (mpPicked)
        mPreview.moveEnd(MapToolSupport::scenePos(event));
}

void GMapToolEditAccidentZone::deactivate()
{
    GMapTool::deactivate();
    mPreview.hide();
    mpPicked = nullptr;
}

void GMapToolEditAccidentZone::mouseReleaseEvent(QMouseEvent* event)
{
    mPreview.hide();
    QGraphicsItem* picked = mpPicked;
    mpPicked = nullptr;
    if (event->button() != Qt::RightButton || !gpScene || !picked)
        return;
    const QPointF point = MapToolSupport::scenePos(event);
    GLane* lane = gpScene->identifyGLane(point);
    // A drag begun on a lane connector never ends on "its" lane.
    if (!lane || lane != picked)
        return;
    const QList<QPointF>* line = lane->centerPoints();
    QPointF endFoot = MapToolSupport::footOn(point, line);
    if (auto* existing = static_cast<GAccidentZone*>(gpScene->identifyItem(endFoot, GAccidentZone::kType))) {
        open(existing, false);
        return;
    }
    QPointF startFoot = MapToolSupport::footOn(mStartPoint, line);
    const double d1 = gGeometryTools.distToFirstPoint(startFoot, line);
    const double d2 = gGeometryTools.distToFirstPoint(endFoot, line);
    if (d1 < 0.0 || d2 < 0.0 || qAbs(d1 - d2) < RoadItemTools::m2p(kAccidentZoneMinLength))
        return;
    if (GAccidentZone* zone = createZone(lane, d1, d2))
        open(zone, true);
}

GAccidentZone* GMapToolEditAccidentZone::createZone(GLane* lane, double from, double to)
{
    long zoneId = 0;
    if (!MapToolSupport::takeId(QStringLiteral("AccidentZone"), zoneId))
        return nullptr;
    long intervalId = 0;
    if (!MapToolSupport::takeId(QStringLiteral("AccidentZoneInterval"), intervalId)) {
        // Nothing is made: the zone's id is not used either.
        MapToolSupport::giveIdBack(QStringLiteral("AccidentZone"), zoneId);
        return nullptr;
    }
    auto* record = new AccidentZone;
    record->accidentZoneId = int(zoneId);
    record->name = QString::number(zoneId);
    record->roadId = int(lane->mpGLink ? lane->mpGLink->id() : 0);
    record->location = float(qMin(from, to));
    record->zoneLength = float(qAbs(from - to));
    auto* laneEntry = new AccidentZoneWithLane;
    laneEntry->accidentZoneId = int(zoneId);
    laneEntry->laneNumber = lane->number();
    laneEntry->toLaneNumber = -1;
    record->lanes.append(laneEntry);

    auto* interval = new AccidentZoneInterval;
    interval->intervalID = int(intervalId);
    interval->accidentZoneID = int(zoneId);
    interval->mStartTime = 0;
    interval->mEndTime = kAccidentZoneIntervalEnd;
    record->insertInterval(interval, true);

    auto* zone = new GAccidentZone(record, nullptr);
    if (!MapToolSupport::runGoing())
        gpScene->addItem(zone);
    zone->setFlag(QGraphicsItem::ItemIsMovable, false);
    return zone;
}

void GMapToolEditAccidentZone::open(GAccidentZone* zone, bool isNew)
{
    if (mOpenEditor && mOpenEditor(zone, isNew))
        return;
    if (!isNew)
        return;
    // No editor took the new zone: nothing of it stays.
    if (const AccidentZone* record = zone->mpAccidentZone) {
        for (AccidentZoneInterval* interval : record->intervals)
            MapToolSupport::giveIdBack(QStringLiteral("AccidentZoneInterval"), interval->intervalID);
        MapToolSupport::giveIdBack(QStringLiteral("AccidentZone"), record->accidentZoneId);
    }
    if (zone->scene())
        zone->scene()->removeItem(zone);
    delete zone;
}
