#include "VELK_WIN/maptools/bus/GMapToolEditBusStation.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/maptools/MapToolSupport.h"

#include <QtGui/QMouseEvent>

namespace {

constexpr int kBusStationNoId = 152;   // "在获取公交站点ID时产生错误！"
// Shorter drags (metres) make no station.
constexpr double kBusStationMinLength = 1.0;
const QString kBusStationTable = QStringLiteral("BusStation");

} // namespace

void GMapToolEditBusStation::activate()
{
    if (gpScene) {
        gpScene->clearSelection();
        for (GBusStation* station : qAsConst(gpScene->mlGBusStation))
            station->setSelected(true);
    }
    GMapTool::activate();
}

void GMapToolEditBusStation::deactivate()
{
    if (gpScene) {
        for (GBusStation* station : qAsConst(gpScene->mlGBusStation))
            station->setSelected(false);
    }
    mPreview.hide();
    mpLane = nullptr;
    GMapTool::deactivate();
}

void GMapToolEditBusStation::mousePressEvent(QMouseEvent* event)
{
    mpLane = nullptr;
    if (event->button() != Qt::RightButton || !gpScene) {
        mPreview.hide();
        return;
    }
    const QPointF point = MapToolSupport::scenePos(event);
    GLane* lane = gpScene->identifyGLane(point);
    if (!lane)
        return;
    mpLane = lane;
    mPressPoint = point;
    mPreview.show(point);
}

void GMapToolEditBusStation::mouseMoveEvent(QMouseEvent* event)
{
    if (mpLane)
        mPreview.moveEnd(MapToolSupport::scenePos(event));
}

void GMapToolEditBusStation::mouseReleaseEvent(QMouseEvent* event)
{
    mPreview.hide();
    GLane* lane = mpLane;
    mpLane = nullptr;
    if (!lane || event->button() != Qt::RightButton || !gpScene)
        return;
    const QPointF point = MapToolSupport::scenePos(event);
    if (gpScene->identifyGLane(point) != lane)
        return;
    if (GBusStation* existing = gpScene->identifyGBusStation(point)) {
        open(existing, false);
        return;
    }
    const QList<QPointF>* line = lane->centerPoints();
    QPointF pressFoot = MapToolSupport::footOn(mPressPoint, line);
    QPointF releaseFoot = MapToolSupport::footOn(point, line);
    const double d1 = gGeometryTools.distToFirstPoint(pressFoot, line);
    const double d2 = gGeometryTools.distToFirstPoint(releaseFoot, line);
    if (d1 < 0.0 || d2 < 0.0 || qAbs(d2 - d1) < RoadItemTools::m2p(kBusStationMinLength))
        return;
    if (GBusStation* station = createStation(lane, d1, d2))
        open(station, true);
}

GBusStation* GMapToolEditBusStation::createStation(GLane* lane, double from, double to)
{
    if (!lane->mpGLink || !lane->mpGLink->mpLink)
        return nullptr;
    QList<QPointF> centre = *lane->centerPoints();
    const QPointF middle = gGeometryTools.pointOnLine(centre, (from + to) / 2.0);
    long id = 0;
    if (!MapToolSupport::takeId(kBusStationTable, id)) {
        notifyError(uiTextTable()[kBusStationNoId]);
        return nullptr;
    }
    auto* record = new BusStation(lane->mpGLink->mpLink, lane->number() + 1);
    record->busStationID = int(id);
    record->name = QString::number(id);
    record->type = gSpecialWords.trZhToEn(QStringLiteral("路侧式"), false);
    record->x = middle.x();
    record->y = middle.y();
    record->length = qAbs(to - from);
    auto* station = new GBusStation(record);
    station->setDistToStart(qMin(from, to));
    gpScene->addItem(station);
    return station;
}

void GMapToolEditBusStation::open(GBusStation* station, bool isNew)
{
    if (mOpenEditor && mOpenEditor(station, isNew))
        return;
    if (!isNew)
        return;
    // No editor took the new station: nothing of it stays.
    BusStation* record = station->mpBusStation;
    if (record)
        MapToolSupport::giveIdBack(kBusStationTable, record->busStationID);
    gpScene->removeItem(station);
    delete station;
    delete record;
}
