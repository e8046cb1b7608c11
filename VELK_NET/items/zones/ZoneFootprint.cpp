#include "VELK_NET/items/zones/ZoneFootprint.h"

#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ILane.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <stdexcept>

namespace ZoneFootprint {

namespace {

double asStored(double value, bool singlePrecision)
{
    return singlePrecision ? double(float(value)) : value;
}

// The point dist along line from its first point; false (point unchanged) when
// the line is too short or has no segment.
bool pointAlong(const QList<QPointF>& line, double dist, QPointF& point, int* segment = nullptr)
{
    if (line.isEmpty())
        return false;
    int index = -1;
    const bool found = gGeometryTools.getPointAndIndexByPointAndDist(line.first(), dist, line, point, index);
    if (segment)
        *segment = index;
    return found;
}

} // namespace

LaneEntry middleEntry(const QList<LaneEntry>& entries)
{
    return entries.isEmpty() ? LaneEntry() : entries.at(entries.size() / 2);
}

bool simulationRunning()
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu && simu->isRunning();
}

double metre()
{
    return RoadItemTools::m2p(1.0);
}

GLink* linkOf(ISection* road)
{
    if (!road || road->gtype() != NetItemType::GLinkType)
        return nullptr;
    return GLink::iToGLink(road->castToLink());
}

GConnector* connectorOf(ISection* road)
{
    if (!road || road->gtype() == NetItemType::GLinkType)
        return nullptr;
    return GConnector::iToGConnector(road->castToConnector());
}

GLane* laneAt(GLink* link, int number)
{
    if (!link || number < 0 || number >= link->mlGLane.count())
        return nullptr;
    try {
        return link->mlGLane.at(number);
    } catch (const std::out_of_range&) {
        // The list shrank in between: the entry names no lane any more.
        return nullptr;
    }
}

GLaneConnector* laneConnectorOf(GConnector* connector, const LaneEntry& entry)
{
    if (!connector)
        return nullptr;
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (!laneConnector || !laneConnector->mpFromGLane || !laneConnector->mpToGLane)
            continue;
        // Lane entries count from 0, the lanes' serial numbers from 1.
        if (laneConnector->mpFromGLane->number() == entry.laneNumber
            && laneConnector->mpToGLane->number() == entry.toLaneNumber)
            return laneConnector;
    }
    return nullptr;
}

QList<QPointF> linkReferenceLine(GLink* link, const QList<LaneEntry>& entries)
{
    GLane* lane = entries.isEmpty() ? nullptr : laneAt(link, middleEntry(entries).laneNumber);
    if (!lane)
        return {};
    if (entries.size() % 2 == 1)
        return *lane->centerPoints();
    return lane->mlRightBreakPoint;
}

bool placeOnLine(const QList<QPointF>& line, double& location, double& length, Placement& placement,
                 bool singlePrecision)
{
    if (line.isEmpty())
        return false;
    const double m = metre();
    double L = location;
    double Z = length;
    QPointF p1(0.0, 0.0);
    QPointF p2(0.0, 0.0);
    pointAlong(line, L, p1);
    pointAlong(line, L + Z, p2);
    // Not found (or found exactly at the origin): the line's ends.
    if (p1 == QPointF(0.0, 0.0))
        p1 = line.first();
    if (p2 == QPointF(0.0, 0.0))
        p2 = line.last();

    QPointF last = line.last();
    double d1 = gGeometryTools.distToFirstPoint(p1, &line);
    double d2 = gGeometryTools.distToFirstPoint(p2, &line);
    const double T = gGeometryTools.distToFirstPoint(last, &line);

    if (d2 >= T) {
        p2 = line.last();
        Z = asStored(T - d1, singlePrecision);
        d2 = T;
    }
    if (d2 - d1 < m) {
        d1 = d2 - m;
        L = asStored(d1, singlePrecision);
        Z = asStored(m, singlePrecision);
        pointAlong(line, L, p1);
    }
    // After the minimum length: on a line shorter than 1 m the zone spans it.
    if (d1 < 0.0) {
        L = 0.0;
        Z = asStored(d2, singlePrecision);
        p1 = line.first();
    }
    location = L;
    length = Z;
    placement.start = p1;
    placement.end = p2;
    return true;
}

void moveHandleQuietly(GVertex* handle, const QPointF& point)
{
    if (!handle)
        return;
    // The handle would call the zone's adjust() from inside the placement.
    const bool reports = handle->flags().testFlag(QGraphicsItem::ItemSendsGeometryChanges);
    handle->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    handle->setPos(point);
    handle->setFlag(QGraphicsItem::ItemSendsGeometryChanges, reports);
}

void placeHandle(CustomerGraphicsObject* zone, GVertex*& handle, const QPointF& point)
{
    if (!handle) {
        handle = new GVertex(point.x(), point.y(), true, zone);
    } else if (handle->mpVertex) {
        handle->mpVertex->x = point.x();
        handle->mpVertex->y = point.y();
    }
    if (handle->parentItem() != zone)
        handle->setParentItem(zone);
    moveHandleQuietly(handle, point);
}

QPointF handleRecordPoint(const GVertex* handle)
{
    if (!handle)
        return QPointF();
    if (!handle->mpVertex)
        return handle->pos();
    return QPointF(handle->mpVertex->x, handle->mpVertex->y);
}

void releaseHandleRecords(GVertex* start, GVertex* end)
{
    for (GVertex* handle : {start, end}) {
        if (handle) {
            delete handle->mpVertex;
            handle->mpVertex = nullptr;
        }
    }
}

QPolygonF outline(const QList<QPointF>& A, const QList<QPointF>& B, const QPointF& from, const QPointF& to,
                  int* startIndex, int* endIndex)
{
    if (A.size() < 2 || B.size() < 2)
        return QPolygonF();
    QPointF aS;
    QPointF aE;
    QPointF bS;
    QPointF bE;
    int ignored = -1;
    int iS = -1;
    int iE = -1;
    gGeometryTools.getNearestProofFromPointToPoints(from, &A, aS, ignored, 0);
    gGeometryTools.getNearestProofFromPointToPoints(from, &B, bS, iS, 0);
    gGeometryTools.getNearestProofFromPointToPoints(to, &A, aE, ignored, 0);
    gGeometryTools.getNearestProofFromPointToPoints(to, &B, bE, iE, 0);
    if (startIndex)
        *startIndex = iS;
    if (endIndex)
        *endIndex = iE;
    if (iS < 0 || iE < 0)
        return QPolygonF();
    QPolygonF polygon;
    polygon.append(aS);
    // B's indices serve both lines: A is read only where it has the point.
    for (int k = iS + 1; k <= iE && k < A.size(); ++k)
        polygon.append(A.at(k));
    polygon.append(aE);
    polygon.append(bE);
    for (int k = std::min(iE, int(B.size()) - 1); k >= iS + 1; --k)
        polygon.append(B.at(k));
    polygon.append(bS);
    return polygon;
}

void lines3D(ISection* road, const QList<LaneEntry>& entries, QList<QVector3D>& centre, QList<QVector3D>& left,
             QList<QVector3D>& right)
{
    if (entries.isEmpty())
        return;
    if (GLink* link = linkOf(road)) {
        GLane* middle = laneAt(link, middleEntry(entries).laneNumber);
        GLane* highest = laneAt(link, entries.last().laneNumber);
        GLane* lowest = laneAt(link, entries.first().laneNumber);
        if (!middle || !highest || !lowest)
            return;
        centre.append(entries.size() % 2 == 1 ? middle->mlCenterPoint3D : middle->mlRightBreakPoint3D);
        left.append(highest->mlLeftBreakPoint3D);
        right.append(lowest->mlRightBreakPoint3D);
    } else if (GLaneConnector* laneConnector = laneConnectorOf(connectorOf(road), entries.first())) {
        centre.append(laneConnector->mlCenterPoint3D);
        left.append(laneConnector->mlLeftBreakPoint3D);
        right.append(laneConnector->mlRightBreakPoint3D);
    }
}

void lines2D(ISection* road, const QList<LaneEntry>& entries, QList<QPointF>& centre, QList<QPointF>& left,
             QList<QPointF>& right)
{
    QList<QVector3D> c;
    QList<QVector3D> l;
    QList<QVector3D> r;
    lines3D(road, entries, c, l, r);
    centre.append(RoadItemTools::plane(c));
    left.append(RoadItemTools::plane(l));
    right.append(RoadItemTools::plane(r));
}

double singlePrecisionLength(const QList<QPointF>& line)
{
    float total = 0.0f;
    for (int i = 1; i < line.size(); ++i)
        total += float(gGeometryTools.distanceTwoPoint(line.at(i - 1), line.at(i)));
    return double(total);
}

QPointF foot(const QList<QPointF>& line, const QPointF& p, double* distance, int* segment)
{
    QPointF nearest;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(p, &line, nearest, index, 0);
    if (segment)
        *segment = index;
    if (distance)
        *distance = index < 0 ? -1.0 : gGeometryTools.distToFirstPoint(nearest, &line);
    return nearest;
}

void takeDragOnLink(const QList<QPointF>& C, double& location, double& length, QPointF& from, QPointF& to,
                    bool singlePrecision)
{
    if (C.size() < 2)
        return;
    double dS = -1.0;
    double dE = -1.0;
    from = foot(C, from, &dS);
    to = foot(C, to, &dE);
    const double T = singlePrecisionLength(C);
    if (dS < 0.0) {
        dS = 0.0;
        location = 0.0;
        length = asStored(dE, singlePrecision);
        from = C.first();
    }
    if (dE > T) {
        length = asStored(T - location, singlePrecision);
        to = C.last();
        dE = T;
    }
    // A span under 1 m keeps the stored values; the handles still follow.
    if (dE - dS >= metre()) {
        location = asStored(dS, singlePrecision);
        length = asStored(dE - dS, singlePrecision);
    }
}

bool takeDragOnConnector(const QList<QPointF>& C, double roadLength, double& location, double& length,
                         QPointF& from, QPointF& to)
{
    if (C.size() < 2)
        return false;
    double dS = -1.0;
    double dE = -1.0;
    const QPointF fS = foot(C, from, &dS);
    const QPointF fE = foot(C, to, &dE);
    from = fS;
    to = fE;
    if (dS < 0.0) {
        location = 0.0;
        length = dE;
        from = C.first();
    } else if (dE > roadLength) {
        length = roadLength - location;
        to = C.last();
    } else if (dE - dS < metre()) {
        return false;
    } else {
        location = dS;
        length = dE - dS;
    }
    return true;
}

void setHandles(const ZoneHandles& handles, const QPointF& from, const QPointF& to)
{
    *handles.startPoint = from;
    *handles.endPoint = to;
    placeHandle(handles.zone, *handles.start, from);
    placeHandle(handles.zone, *handles.end, to);
}

RoadLookup findRoad(CustomerGraphicsObject* zone, bool recordOnLink, long roadId, const QList<LaneEntry>& entries,
                    bool connectors)
{
    RoadLookup found;
    if (!recordOnLink && !connectors)
        return found;
    found.searched = true;
    if (!gpScene)
        return found;
    QGraphicsItem* item = nullptr;
    if (recordOnLink) {
        GLink* link = gpScene->findGLinkByLinkID(roadId, true);
        found.road = link;
        item = link;
        found.line = linkReferenceLine(link, entries);
    } else {
        GConnector* connector = gpScene->findGConnectorByConnID(roadId);
        found.road = connector;
        item = connector;
        if (GLaneConnector* laneConnector = laneConnectorOf(connector, middleEntry(entries)))
            found.line = laneConnector->mlCenterPoint;
    }
    if (item) {
        zone->setParentItem(item);
        zone->setZValue(item->zValue() + 0.0001);
    }
    return found;
}

QPolygonF zoneOutline(ISection* road, const QList<LaneEntry>& entries, const QPointF& from, const QPointF& to)
{
    if (entries.isEmpty())
        return QPolygonF();
    if (GLink* link = linkOf(road)) {
        GLane* highest = laneAt(link, entries.last().laneNumber);
        GLane* lowest = laneAt(link, entries.first().laneNumber);
        if (!highest || !lowest)
            return QPolygonF();
        return outline(highest->mlLeftBreakPoint, lowest->mlRightBreakPoint, from, to);
    }
    GLaneConnector* laneConnector = laneConnectorOf(connectorOf(road), entries.first());
    if (!laneConnector)
        return QPolygonF();
    int iS = -1;
    int iE = -1;
    const QPolygonF polygon =
        outline(laneConnector->mlLeftBreakPoint, laneConnector->mlRightBreakPoint, from, to, &iS, &iE);
    if (iS < 0 || iE >= laneConnector->mlCenterPoint.size())
        return QPolygonF();
    return polygon;
}

DragOutcome takeDrag(ISection* road, bool recordOnLink, const QList<LaneEntry>& entries, const ZoneHandles& handles,
                     double& location, double& length, bool singlePrecision, bool connectorLengthOfConnector)
{
    const bool moving = gpView && gpView->isMovingItems();
    QPointF from = handleRecordPoint(*handles.start);
    QPointF to = handleRecordPoint(*handles.end);
    if (recordOnLink) {
        QList<QPointF> C;
        QList<QPointF> left;
        QList<QPointF> right;
        lines2D(road, entries, C, left, right);
        if (!linkOf(road) || C.size() < 2)
            return DragOutcome::Nothing;
        if (moving)
            return DragOutcome::Replace;
        takeDragOnLink(C, location, length, from, to, singlePrecision);
        setHandles(handles, from, to);
        return DragOutcome::Taken;
    }
    if (entries.isEmpty())
        return DragOutcome::Nothing;
    GConnector* connector = connectorOf(road);
    GLaneConnector* laneConnector = laneConnectorOf(connector, entries.first());
    if (!laneConnector || laneConnector->mlCenterPoint.size() < 2)
        return DragOutcome::Nothing;
    if (moving)
        return DragOutcome::Replace;
    const double roadLength = connectorLengthOfConnector ? connector->length() : laneConnector->length();
    if (takeDragOnConnector(laneConnector->mlCenterPoint, roadLength, location, length, from, to))
        setHandles(handles, from, to);
    else
        setHandles(handles, *handles.startPoint, *handles.endPoint);
    return DragOutcome::Taken;
}

QFont labelFont(double pointSize)
{
    QFont font(QStringLiteral("宋体"));
    // A point size must be positive; a degenerate scale still gives a font.
    font.setPointSizeF(pointSize > 0.0 ? pointSize : 1.0);
    font.setWeight(75);
    return font;
}

QRectF labelledBounds(const QRectF& shapeBox, const QString& text, double pointSize, bool centreText)
{
    const double m = metre();
    const QRectF R = shapeBox.adjusted(-5.0 * m, -5.0 * m, 10.0 * m, 10.0 * m);
    QRectF T = QFontMetricsF(labelFont(pointSize)).boundingRect(text);
    if (centreText)
        T.moveCenter(R.center());
    return R.united(T).adjusted(-5.0 * m, -5.0 * m, 5.0 * m, 5.0 * m);
}

double uprightAngle(const QList<QPointF>& line, int segment)
{
    const int n = line.size();
    int i = -1;
    if (segment >= 0 && segment < n - 1)
        i = segment;
    else if (segment == n - 1 && segment >= 1)
        i = segment - 1;
    if (i < 0)
        return 0.0;
    double angle = gGeometryTools.calcAnge(line.at(i), line.at(i + 1)) - 90.0;
    // Letters stay upright on a segment that runs to the left.
    if (line.at(i).x() > line.at(i + 1).x())
        angle -= 180.0;
    return angle;
}

void drawLetters(QPainter* painter, const QList<QPointF>& line, const QString& text, const QFont& font,
                 const QColor& colour, double centre)
{
    if (!painter || line.isEmpty() || text.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    double e = centre - metrics.horizontalAdvance(text) * 0.5;
    for (const QChar c : text) {
        const double cw = metrics.horizontalAdvance(c);
        QPointF q;
        int i = -1;
        if (pointAlong(line, e + cw * 0.5, q, &i)) {
            QPainterPath glyph;
            glyph.addText(-metrics.boundingRect(c).center(), font, QString(c));
            painter->save();
            painter->translate(q);
            painter->rotate(uprightAngle(line, i));
            painter->fillPath(glyph, QBrush(colour));
            painter->restore();
        }
        e += cw;
    }
}

void drawWholeText(QPainter* painter, const QList<QPointF>& line, const QString& text, const QFont& font,
                   const QColor& colour, double distance)
{
    if (!painter || line.isEmpty() || text.isEmpty())
        return;
    QPointF q;
    int i = -1;
    if (!pointAlong(line, distance, q, &i) || i < 0 || i + 1 >= line.size())
        return;
    QPainterPath path;
    path.addText(-QRectF(QFontMetrics(font).boundingRect(text)).center(), font, text);
    double angle = gGeometryTools.calcAnge(line.at(i), line.at(i + 1)) - 90.0;
    if (line.at(i).x() > line.at(i + 1).x())
        angle -= 180.0;
    painter->save();
    painter->translate(q);
    painter->rotate(angle);
    painter->fillPath(path, QBrush(colour));
    painter->restore();
}

void setOutlinePen(QPainter* painter, const QColor& colour)
{
    QPen pen(QBrush(colour), 0.2 * metre(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(pen);
}

QPainterPath closedPath(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

int pluginLabelMode(int itemType, long itemId, double fontSize)
{
    CustomerNet* hooks = gpVelkPlugin ? RoadItemTools::drawingHooks(gpVelkPlugin->customerNet()) : nullptr;
    if (!hooks)
        return -1;
    int mode = 1;
    double size = fontSize;
    hooks->labelNameAndFont(itemType, itemId, mode, size);
    return mode;
}

} // namespace ZoneFootprint
