#include "VELK_NET/items/zones/GLimitedZone.h"

#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/items/zones/ZoneStorage.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <algorithm>

using ZoneFootprint::LaneEntry;

namespace {

constexpr int kTextLimitedLabel = 88;   // "限行:%1"
constexpr double kCognitionMetres = 50.0;

QList<LaneEntry> entriesOf(const LimitedZone* zone)
{
    return zone ? ZoneFootprint::entriesOf(zone->lanes) : QList<LaneEntry>();
}

} // namespace

GLimitedZone::GLimitedZone(LimitedZone* zone, QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
    , mpLimitedZone(zone)
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, false);
    if (zone && gpScene) {
        QGraphicsItem* road = nullptr;
        if (zone->roadType == QLatin1String("link"))
            road = gpScene->findGLinkByLinkID(zone->roadId, true);
        else
            road = gpScene->findGConnectorByConnID(zone->roadId);
        setParentItem(road);
    }
    calcTeminalVertex(false);
    mPolygon = boundingPolygon();
    mdControlLength = zone ? zone->zoneLength : 0.0;
    mdCognitionLength = RoadItemTools::m2p(kCognitionMetres);
}

GLimitedZone::~GLimitedZone()
{
    // Deleted with its road or by the scene: neither the scene nor a
    // reconstruction may keep it.
    if (gpScene) {
        gpScene->forgetCustomerItem(this);
        for (CustomerGraphicsObject* item : gpScene->mlCustomerItem + gpScene->mlParkedCustomerItem) {
            if (item && item->type() == GReconstruction::kType) {
                auto* reconstruction = static_cast<GReconstruction*>(item);
                if (reconstruction->mpGLimitedZone == this)
                    reconstruction->mpGLimitedZone = nullptr;
            }
        }
    }
    ZoneFootprint::releaseHandleRecords(mpStartVertex, mpEndVertex);
    delete mpLimitedZone;
    mpLimitedZone = nullptr;
}

GLimitedZone* GLimitedZone::iToGLimitedZone(ILimitedZone* zone)
{
    return dynamic_cast<GLimitedZone*>(zone);
}

long GLimitedZone::identification()
{
    return -1;
}

QString GLimitedZone::tableName()
{
    return QStringLiteral("LimitedZone");
}

double GLimitedZone::distToStartPoint()
{
    return mpLimitedZone ? mpLimitedZone->location * RoadItemTools::netScale() : 0.0;
}

double GLimitedZone::length()
{
    return mpLimitedZone ? mpLimitedZone->zoneLength * RoadItemTools::netScale() : 0.0;
}

ISection* GLimitedZone::road()
{
    return mpRoad;
}

long GLimitedZone::id()
{
    return mpLimitedZone ? mpLimitedZone->limitedZoneId : -1;
}

QString GLimitedZone::name()
{
    return mpLimitedZone ? mpLimitedZone->name : QString();
}

double GLimitedZone::location(UnitOfMeasure unit)
{
    return mpLimitedZone ? mpLimitedZone->location * withLM(unit) : 0.0;
}

double GLimitedZone::zoneLength(UnitOfMeasure unit)
{
    return mpLimitedZone ? mpLimitedZone->zoneLength * withLM(unit) : 0.0;
}

double GLimitedZone::limitSpeed(UnitOfMeasure unit)
{
    return mpLimitedZone ? mpLimitedZone->limitSpeed * ZoneFootprint::kKmhPerMps * withLM(unit) : 0.0;
}

long GLimitedZone::sectionId()
{
    return mpRoad ? mpRoad->id() : -1;
}

QString GLimitedZone::sectionName()
{
    return mpRoad ? mpRoad->name() : QString();
}

QString GLimitedZone::sectionType()
{
    if (!mpRoad)
        return QString();
    return mpRoad->isLink() ? QStringLiteral("link") : QStringLiteral("connector");
}

QList<ILaneObject*> GLimitedZone::laneObjects()
{
    return mlLaneObjects;
}

long GLimitedZone::duration()
{
    return mpLimitedZone ? mpLimitedZone->duration : 0;
}

void GLimitedZone::setControlLength(double x)
{
    mdControlLength = std::max(x, mpLimitedZone ? mpLimitedZone->zoneLength : 0.0);
}

// --- geometry ------------------------------------------------------------------

ZoneFootprint::ZoneHandles GLimitedZone::handles()
{
    return ZoneFootprint::ZoneHandles{this, &mpStartVertex, &mpEndVertex, &mStartPoint, &mEndPoint};
}

void GLimitedZone::calcTeminalVertex(bool bUpdate)
{
    if (!mpLimitedZone)
        return;
    // A road that is found but has no matching lane leaves the handles as they are.
    const ZoneFootprint::RoadLookup found = ZoneFootprint::findRoad(
        this, mpLimitedZone->isOnLink(), mpLimitedZone->roadId, entriesOf(mpLimitedZone), true);
    mpRoad = found.road;
    if (!found.line.isEmpty())
        calcTeminalVertex(found.line);
    if (bUpdate)
        prepareGeometryChange();
}

void GLimitedZone::calcTeminalVertex(QList<QPointF> line)
{
    double L = mpLimitedZone->location;
    double Z = mpLimitedZone->zoneLength;
    ZoneFootprint::Placement placement;
    if (!ZoneFootprint::placeOnLine(line, L, Z, placement, false))
        return;
    mpLimitedZone->location = L;
    mpLimitedZone->zoneLength = Z;
    ZoneFootprint::setHandles(handles(), placement.start, placement.end);
    update();
}

void GLimitedZone::adjust()
{
    if (!mpStartVertex || !mpEndVertex || !mpLimitedZone)
        return;
    double L = mpLimitedZone->location;
    double Z = mpLimitedZone->zoneLength;
    // On a connector the drag is measured against the connector's length.
    switch (ZoneFootprint::takeDrag(mpRoad, mpLimitedZone->isOnLink(), entriesOf(mpLimitedZone), handles(), L, Z,
                                    false, true)) {
    case ZoneFootprint::DragOutcome::Replace:
        calcTeminalVertex(false);
        break;
    case ZoneFootprint::DragOutcome::Taken:
        mpLimitedZone->location = L;
        mpLimitedZone->zoneLength = Z;
        break;
    case ZoneFootprint::DragOutcome::Nothing:
        break;
    }
    prepareGeometryChange();
    mPolygon = boundingPolygon();
}

void GLimitedZone::cancelMove()
{
    ZoneFootprint::setHandles(handles(), mStartPoint, mEndPoint);
}

QPolygonF GLimitedZone::boundingPolygon()
{
    if (!mpStartVertex || !mpEndVertex || !mpLimitedZone)
        return QPolygonF();
    return ZoneFootprint::zoneOutline(mpRoad, entriesOf(mpLimitedZone),
                                      ZoneFootprint::handleRecordPoint(mpStartVertex),
                                      ZoneFootprint::handleRecordPoint(mpEndVertex));
}

QPolygonF GLimitedZone::geometry()
{
    return boundingPolygon();
}

QPolygonF GLimitedZone::polygon()
{
    return boundingPolygon();
}

QList<QPointF> GLimitedZone::baseGeometry()
{
    return QList<QPointF>(mPolygon.cbegin(), mPolygon.cend());
}

void GLimitedZone::calcRoadCenterLeftRightV3List(QList<QVector3D>& centre, QList<QVector3D>& left,
                                                 QList<QVector3D>& right)
{
    ZoneFootprint::lines3D(mpRoad, entriesOf(mpLimitedZone), centre, left, right);
}

void GLimitedZone::calcCenterLeftRightPoints(QList<QPointF>& centre, QList<QPointF>& left, QList<QPointF>& right)
{
    ZoneFootprint::lines2D(mpRoad, entriesOf(mpLimitedZone), centre, left, right);
}

QPainterPath GLimitedZone::shape() const
{
    return ZoneFootprint::closedPath(mPolygon);
}

QRectF GLimitedZone::boundingRect() const
{
    const long zoneId = mpLimitedZone ? mpLimitedZone->limitedZoneId : 0;
    const QString text = netTextTable()[kTextLimitedLabel].arg(zoneId);
    return ZoneFootprint::labelledBounds(shape().boundingRect(), text, 2.0 * ZoneFootprint::metre());
}

double GLimitedZone::calcFontSize() const
{
    return std::max(1.0, 2.0 * ZoneFootprint::metre());
}

// --- painting ------------------------------------------------------------------

void GLimitedZone::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool selected = isSelected();
    ZoneFootprint::setOutlinePen(painter, selected ? QColor(Qt::yellow) : QColor(QStringLiteral("#cdcd00")));
    painter->setBrush(QBrush(selected ? QColor(Qt::yellow) : QColor(Qt::darkGray)));
    painter->drawPath(shape());
    if (!ZoneFootprint::simulationRunning())
        drawLabel(painter, selected ? QColor(Qt::red) : QColor(Qt::white));
}

void GLimitedZone::drawLabel(QPainter* painter, QColor color)
{
    if (!mpRoad || !mpLimitedZone)
        return;
    const QList<LaneEntry> entries = entriesOf(mpLimitedZone);
    if (entries.isEmpty())
        return;
    QList<QPointF> line;
    double pointSize = calcFontSize();
    if (GLink* link = ZoneFootprint::linkOf(mpRoad)) {
        if (GLane* lane = ZoneFootprint::laneAt(link, ZoneFootprint::middleEntry(entries).laneNumber))
            line = *lane->centerPoints();
    } else if (GLaneConnector* laneConnector =
                   ZoneFootprint::laneConnectorOf(ZoneFootprint::connectorOf(mpRoad), entries.first())) {
        line = laneConnector->mlCenterPoint;
        pointSize = 2.0 * ZoneFootprint::metre();
    }
    if (line.isEmpty())
        return;
    const QString pattern = netTextTable()[kTextLimitedLabel];
    QString text = pattern.arg(mpLimitedZone->name);
    // The plug-in's choice; the font size it may give is not used.
    switch (ZoneFootprint::pluginLabelMode(NetItemType::GLimitedZoneType, mpLimitedZone->limitedZoneId, pointSize)) {
    case 0:
        text.clear();
        break;
    case 1:
        text = pattern.arg(mpLimitedZone->limitedZoneId);
        break;
    case 2:
        text = pattern.arg(mpLimitedZone->name);
        break;
    default:
        break;
    }
    ZoneFootprint::drawWholeText(painter, line, text, ZoneFootprint::labelFont(pointSize), color,
                                 mpLimitedZone->zoneLength * 0.5 + mpLimitedZone->location);
}

void GLimitedZone::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    // Handed to the press handler, as the item has always done.
    CustomerGraphicsObject::mousePressEvent(event);
}

// --- storage -------------------------------------------------------------------

bool GLimitedZone::insertRecord(QSqlDatabase& db)
{
    if (!mpLimitedZone || mpLimitedZone->limitedZoneId <= 0)
        return false;
    const LimitedZone& zone = *mpLimitedZone;
    const bool multi = ZoneStorage::isMultiNetwork(db);
    QSqlQuery query(db);
    ZoneStorage::prepare(query, multi,
                         QStringLiteral("insert into LimitedZone(limitedZoneId,name,location,zoneLength,limitSpeed,"
                                        "roadId,roadType) values(:limitedZoneId,:name,:location,:zoneLength,"
                                        ":limitSpeed,:roadId,:roadType)"),
                         QStringLiteral("insert into LimitedZone(NetId,limitedZoneId,name,location,zoneLength,"
                                        "limitSpeed,roadId,roadType) values(:NetId,:limitedZoneId,:name,:location,"
                                        ":zoneLength,:limitSpeed,:roadId,:roadType)"));
    query.bindValue(QStringLiteral(":limitedZoneId"), zone.limitedZoneId);
    query.bindValue(QStringLiteral(":name"), zone.name.isEmpty() ? QString::number(zone.limitedZoneId) : zone.name);
    query.bindValue(QStringLiteral(":location"), zone.location);
    query.bindValue(QStringLiteral(":zoneLength"), zone.zoneLength);
    query.bindValue(QStringLiteral(":limitSpeed"), zone.limitSpeed);
    query.bindValue(QStringLiteral(":roadId"), zone.roadId);
    query.bindValue(QStringLiteral(":roadType"), zone.roadType);
    if (!ZoneStorage::exec(query))
        return false;
    bool ok = true;
    for (const LimitedZoneWithLane* lane : zone.lanes) {
        if (!lane)
            continue;
        ZoneStorage::prepare(query, multi,
                             QStringLiteral("insert into LimitedZoneWithLane(limitedZoneId, laneNumber, toLaneNumber)"
                                            " values(:limitedZoneId,:laneNumber,:toLaneNumber)"),
                             QStringLiteral("insert into LimitedZoneWithLane(NetId,limitedZoneId, laneNumber, "
                                            "toLaneNumber) values(:NetId,:limitedZoneId,:laneNumber,:toLaneNumber)"));
        query.bindValue(QStringLiteral(":limitedZoneId"), zone.limitedZoneId);
        query.bindValue(QStringLiteral(":laneNumber"), lane->laneNumber);
        query.bindValue(QStringLiteral(":toLaneNumber"), lane->toLaneNumber);
        ok = ZoneStorage::exec(query) && ok;
    }
    return ok;
}
