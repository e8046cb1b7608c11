// GAccidentZone: placement on its link, dragging, outline, lines and label.

#include "VELK_NET/items/zones/GAccidentZone.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/ZoneExportTools.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtGui/QPainter>

#include <algorithm>

using ZoneFootprint::LaneEntry;

namespace {

constexpr int kTextAccidentLabel = 79;   // "事%1"

QList<LaneEntry> entriesOf(const AccidentZone* zone)
{
    return zone ? ZoneFootprint::entriesOf(zone->lanes) : QList<LaneEntry>();
}

} // namespace

ZoneFootprint::ZoneHandles GAccidentZone::handles()
{
    return ZoneFootprint::ZoneHandles{this, &mpStartVertex, &mpEndVertex, &mStartPoint, &mEndPoint};
}

void GAccidentZone::calcTeminalVertex(bool bUpdate)
{
    if (!mpAccidentZone)
        return;
    // A zone on a connector finds no road here: it has no footprint.
    const ZoneFootprint::RoadLookup found = ZoneFootprint::findRoad(
        this, mpAccidentZone->isOnLink(), mpAccidentZone->roadId, entriesOf(mpAccidentZone), false);
    if (found.searched) {
        mpRoad = found.road;
        if (!found.line.isEmpty())
            calcTeminalVertex(found.line);
    }
    if (bUpdate)
        prepareGeometryChange();
}

void GAccidentZone::calcTeminalVertex(QList<QPointF> line)
{
    double L = mpAccidentZone->location;
    double Z = mpAccidentZone->zoneLength;
    ZoneFootprint::Placement placement;
    if (!ZoneFootprint::placeOnLine(line, L, Z, placement, true))
        return;
    mpAccidentZone->location = float(L);
    mpAccidentZone->zoneLength = float(Z);
    ZoneFootprint::setHandles(handles(), placement.start, placement.end);
    update();
}

void GAccidentZone::adjust()
{
    if (!mpStartVertex || !mpEndVertex || !mpAccidentZone)
        return;
    double L = mpAccidentZone->location;
    double Z = mpAccidentZone->zoneLength;
    switch (ZoneFootprint::takeDrag(mpRoad, true, entriesOf(mpAccidentZone), handles(), L, Z, true, false)) {
    case ZoneFootprint::DragOutcome::Replace:
        // The zone moves only together with its road.
        calcTeminalVertex(false);
        break;
    case ZoneFootprint::DragOutcome::Taken: {
        mpAccidentZone->location = float(L);
        mpAccidentZone->zoneLength = float(Z);
        // A drag by hand also moves the first interval, which mirrors the zone.
        const bool handleSelected = mpStartVertex->isSelected() || mpEndVertex->isSelected();
        if (gpView && gpView->isLeftButton() && handleSelected && !mpAccidentZone->intervals.isEmpty()) {
            AccidentZoneInterval* first = mpAccidentZone->intervals.first();
            if (first && first->param) {
                first->param->location = mpAccidentZone->location;
                first->param->zoneLength = mpAccidentZone->zoneLength;
            }
        }
        break;
    }
    case ZoneFootprint::DragOutcome::Nothing:
        break;
    }
    prepareGeometryChange();
    mPolygon = boundingPolygon();
}

void GAccidentZone::cancelMove()
{
    ZoneFootprint::setHandles(handles(), mStartPoint, mEndPoint);
}

QPolygonF GAccidentZone::boundingPolygon()
{
    if (!mpStartVertex || !mpEndVertex || !mpAccidentZone)
        return QPolygonF();
    return ZoneFootprint::zoneOutline(mpRoad, entriesOf(mpAccidentZone),
                                      ZoneFootprint::handleRecordPoint(mpStartVertex),
                                      ZoneFootprint::handleRecordPoint(mpEndVertex));
}

QPolygonF GAccidentZone::geometry()
{
    return boundingPolygon();
}

QPolygonF GAccidentZone::polygon()
{
    return boundingPolygon();
}

QList<QPointF> GAccidentZone::baseGeometry()
{
    const QPolygonF polygon = boundingPolygon();
    return QList<QPointF>(polygon.cbegin(), polygon.cend());
}

void GAccidentZone::calcRoadCenterLeftRightV3List(QList<QVector3D>& centre, QList<QVector3D>& left,
                                                  QList<QVector3D>& right)
{
    ZoneFootprint::lines3D(mpRoad, entriesOf(mpAccidentZone), centre, left, right);
}

void GAccidentZone::calcCenterLeftRightPoints(QList<QPointF>& centre, QList<QPointF>& left, QList<QPointF>& right)
{
    ZoneFootprint::lines2D(mpRoad, entriesOf(mpAccidentZone), centre, left, right);
}

QPainterPath GAccidentZone::shape() const
{
    return ZoneFootprint::closedPath(mPolygon);
}

QRectF GAccidentZone::boundingRect() const
{
    const long zoneId = mpAccidentZone ? mpAccidentZone->accidentZoneId : 0;
    const QString text = netTextTable()[kTextAccidentLabel].arg(zoneId);
    return ZoneFootprint::labelledBounds(shape().boundingRect(), text, 3.0 * ZoneFootprint::metre());
}

double GAccidentZone::calcFontSize() const
{
    return std::max(1.0, 2.0 * ZoneFootprint::metre());
}

void GAccidentZone::drawLabel(QPainter* painter, QColor color)
{
    if (!mpRoad || !mpAccidentZone)
        return;
    const QList<LaneEntry> entries = entriesOf(mpAccidentZone);
    QList<QPointF> line;
    if (GLink* link = ZoneFootprint::linkOf(mpRoad)) {
        line = ZoneFootprint::linkReferenceLine(link, entries);
    } else if (!entries.isEmpty()) {
        if (GLaneConnector* laneConnector =
                ZoneFootprint::laneConnectorOf(ZoneFootprint::connectorOf(mpRoad), entries.first()))
            line = laneConnector->mlCenterPoint;
    }
    if (line.isEmpty())
        return;
    const QString text = netTextTable()[kTextAccidentLabel].arg(mpAccidentZone->name);
    // The middle of the zone, formed in single precision from the record.
    const float middle = mpAccidentZone->zoneLength * 0.5f + mpAccidentZone->location;
    ZoneFootprint::drawLetters(painter, line, text, ZoneFootprint::labelFont(calcFontSize()), color, double(middle));
}

GeometryBaseInfo GAccidentZone::calcGeometryBaseInfo()
{
    mGeometryBaseInfo.vertexes.clear();
    mGeometryBaseInfo.triangles.clear();
    if (mpAccidentZone) {
        const double L = mpAccidentZone->location;
        const double Z = mpAccidentZone->zoneLength;
        QList<QVector3D> centre;
        QList<QVector3D> left;
        QList<QVector3D> right;
        calcRoadCenterLeftRightV3List(centre, left, right);
        const GeometryBaseInfo band = ZoneExportTools::band(mpRoad, centre, left, right, L, L + Z);
        mGeometryBaseInfo.vertexes = band.vertexes;
        mGeometryBaseInfo.triangles = band.triangles;
    }
    return mGeometryBaseInfo;
}
