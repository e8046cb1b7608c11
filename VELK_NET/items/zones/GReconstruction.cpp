// GReconstruction: the record, the interface, storage, painting and the run's hand-shake.

#include "VELK_NET/items/zones/GReconstruction.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/HerringbonePile.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/items/zones/ZoneStorage.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

constexpr int kTextBorrowingWorks = 89;   // "借道施工%1"
constexpr int kTextReconstruction = 90;   // "改扩建区域"

} // namespace

GReconstruction::GReconstruction(Reconstruction* record, bool bNewlyCreated, QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
    , mpReconstruction(record)
    , mbNewlyCreated(bNewlyCreated)
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, false);
    if (record && gpScene) {
        const QList<CustomerGraphicsObject*> items = gpScene->mlCustomerItem;
        for (CustomerGraphicsObject* item : items) {
            if (!item)
                continue;
            if (!mpGRoadWorkZone && item->type() == GRoadWorkZone::kType) {
                auto* zone = static_cast<GRoadWorkZone*>(item);
                if (zone->id() == record->roadWorkZoneId) {
                    mpGRoadWorkZone = zone;
                    zone->mpReconstruction = this;
                }
            } else if (!mpGLimitedZone && item->type() == GLimitedZone::kType) {
                auto* zone = static_cast<GLimitedZone*>(item);
                if (zone->id() == record->limitedZoneId)
                    mpGLimitedZone = zone;
            }
        }
    }
    if (mpGRoadWorkZone) {
        mpRoad = mpGRoadWorkZone->road();
        if (GLink* link = ZoneFootprint::linkOf(mpRoad))
            mrRoadZ = link->z();
        else if (GConnector* connector = ZoneFootprint::connectorOf(mpRoad))
            mrRoadZ = connector->z();
        setZValue(mrRoadZ + 0.001);
    }
    if (mpGLimitedZone) {
        mpBorrowedRoad = mpGLimitedZone->road();
        if (record && mpGLimitedZone->mpLimitedZone)
            record->passagewayLimitedSpeed = mpGLimitedZone->mpLimitedZone->limitSpeed;
    }
    if (record)
        mBorrowedNum = record->borrowedNum;
    if (GLink* link = workLink())
        mbLinkHadNoPointData = !link->mpLink || link->mpLink->centerLinePointsJson.isEmpty();
    mPolygon = boundingPolygon();
    if (!bNewlyCreated && record) {
        borrowLanes(false);
        mPolygon = boundingPolygon();
    }
    connect(this, &GReconstruction::sigRevertInSimu, this, &GReconstruction::revertInSimu, Qt::AutoConnection);
    connect(this, &GReconstruction::sigClosePassageway, this, &GReconstruction::closePassageway,
            Qt::AutoConnection);
}

GReconstruction::~GReconstruction()
{
    if (gpScene)
        gpScene->forgetCustomerItem(this);
    if (mpReconstruction) {
        if (mpGLimitedZone && gpScene)
            gpScene->removeCustomerItem(mpGLimitedZone, nullptr, false);
        delete mpReconstruction;
        mpReconstruction = nullptr;
    }
    for (GRoadWorkZone* zone : {mpBorrowedGRoadWorkZone, mpRemainingGRoadWorkZone}) {
        if (zone && zone->mpReconstruction == this)
            zone->mpReconstruction = nullptr;
    }
    if (GRoadWorkZone* zone = mpGRoadWorkZone) {
        mpGRoadWorkZone = nullptr;
        if (zone->mpReconstruction == this)
            zone->mpReconstruction = nullptr;
        // A borrowing took the zone out of the scene for good: only this item held it.
        if (gpScene && !gpScene->mlCustomerItem.contains(zone) && !gpScene->mlParkedCustomerItem.contains(zone)
            && !gpScene->mlFutureCustomerItem.contains(zone)) {
            zone->setParentItem(nullptr);
            delete zone;
        }
    }
    mpGLimitedZone = nullptr;
    removePileLineItem();
}

GReconstruction* GReconstruction::iToGReconstruction(IReconstruction* reconstruction)
{
    return dynamic_cast<GReconstruction*>(reconstruction);
}

void GReconstruction::forgetRoadWorkZone(GRoadWorkZone* zone)
{
    if (!zone)
        return;
    if (mpGRoadWorkZone == zone)
        mpGRoadWorkZone = nullptr;
    if (mpBorrowedGRoadWorkZone == zone)
        mpBorrowedGRoadWorkZone = nullptr;
    if (mpRemainingGRoadWorkZone == zone)
        mpRemainingGRoadWorkZone = nullptr;
}

GLink* GReconstruction::workLink() const
{
    return ZoneFootprint::linkOf(mpRoad);
}

GLink* GReconstruction::borrowedLink() const
{
    return ZoneFootprint::linkOf(mpBorrowedRoad);
}

// --- IReconstruction ------------------------------------------------------------------

long GReconstruction::id()
{
    return mpReconstruction ? mpReconstruction->reconstructionId : -1;
}

long GReconstruction::roadWorkZoneId()
{
    return mpReconstruction ? mpReconstruction->roadWorkZoneId : -1;
}

long GReconstruction::limitedZoneId()
{
    return mpReconstruction ? mpReconstruction->limitedZoneId : -1;
}

double GReconstruction::passagewayLength(UnitOfMeasure unit)
{
    return mpReconstruction ? mpReconstruction->passagewayLength * withLM(unit) : -1.0;
}

long GReconstruction::duration()
{
    return mpReconstruction ? mpReconstruction->endDateTime : -1;
}

int GReconstruction::borrowedNum()
{
    return mBorrowedNum;
}

double GReconstruction::passagewayLimitedSpeed(UnitOfMeasure unit)
{
    if (!mpReconstruction)
        return -1.0;
    return mpReconstruction->passagewayLimitedSpeed * ZoneFootprint::kKmhPerMps * withLM(unit);
}

qint64 GReconstruction::createCPUTime()
{
    if (mpGRoadWorkZone)
        return mpGRoadWorkZone->createCPUTime();
    if (mpBorrowedGRoadWorkZone)
        return mpBorrowedGRoadWorkZone->createCPUTime();
    return 0;
}

Online::DynaReconstructionParam GReconstruction::dynaReconstructionParam()
{
    Online::DynaReconstructionParam param;
    param.id = int(id());
    param.roadWorkZoneId = int(roadWorkZoneId());
    if (mpBorrowedRoad)
        param.beBorrowedLinkId = int(mpBorrowedRoad->id());
    if (!mpReconstruction)
        return param;
    const Reconstruction& r = *mpReconstruction;
    const double s = RoadItemTools::netScale();
    param.passagewayLength = r.passagewayLength * s;
    param.passagewayLimitedSpeed = r.passagewayLimitedSpeed * s;
    param.borrowedNum = r.borrowedNum;
    param.turnRadius = r.R * s;
    param.designSpeed = r.V * s;
    param.frictionCoeff = r.phih;
    param.superelevation = r.ih;
    param.vehicleCenterOffset = r.Da * s;
    param.laneWidth = r.Dn * s;
    param.medianWidth = r.Dc * s;
    return param;
}

// --- CustomerGraphicsObject ------------------------------------------------------------

long GReconstruction::identification()
{
    return -1;
}

QString GReconstruction::tableName()
{
    return QStringLiteral("Reconstruction");
}

double GReconstruction::distToStartPoint()
{
    if (!mpGRoadWorkZone || !mpReconstruction)
        return -1.0;
    return mpGRoadWorkZone->distToStartPoint() - mpReconstruction->passagewayLength;
}

double GReconstruction::length()
{
    if (!mpGRoadWorkZone || !mpReconstruction)
        return -1.0;
    return mpGRoadWorkZone->length() + 2.0 * mpReconstruction->passagewayLength;
}

ISection* GReconstruction::road()
{
    return mpRoad;
}

void GReconstruction::adjust()
{
    prepareGeometryChange();
    mPolygon = boundingPolygon();
}

int GReconstruction::calcBorrowedNum() const
{
    if (!mpReconstruction)
        return 0;
    QSet<int> lanes;
    for (const PassagewayLanePoint* point : mpReconstruction->passagewayLanePoints) {
        if (point)
            lanes.insert(point->laneId);
    }
    return lanes.size();
}

bool GReconstruction::insertRecord(QSqlDatabase& db)
{
    if (!mpReconstruction || mpReconstruction->reconstructionId <= 0)
        return false;
    const Reconstruction& r = *mpReconstruction;
    const bool multi = ZoneStorage::isMultiNetwork(db);
    QSqlQuery query(db);
    ZoneStorage::prepare(
        query, multi,
        QStringLiteral("insert into Reconstruction(reconstructionId,roadWorkZoneId,limitedZoneId,passagewayLength,R,V,"
                       "phih,ih,Da,Dn,Dc,length,startDateTime,endDateTime,borrowedNum) values(:reconstructionId,"
                       ":roadWorkZoneId,:limitedZoneId,:passagewayLength,:R,:V,:phih,:ih,:Da,:Dn,:Dc,:length,"
                       ":startDateTime,:endDateTime,:borrowedNum)"),
        QStringLiteral("insert into Reconstruction(NetId,reconstructionId,roadWorkZoneId,limitedZoneId,"
                       "passagewayLength,R,V,phih,ih,Da,Dn,Dc,length,startDateTime,endDateTime,borrowedNum) "
                       "values(:NetId,:reconstructionId,:roadWorkZoneId,:limitedZoneId,:passagewayLength,:R,:V,"
                       ":phih,:ih,:Da,:Dn,:Dc,:length,:startDateTime,:endDateTime,:borrowedNum)"));
    query.bindValue(QStringLiteral(":reconstructionId"), qint64(r.reconstructionId));
    query.bindValue(QStringLiteral(":roadWorkZoneId"), qint64(r.roadWorkZoneId));
    query.bindValue(QStringLiteral(":limitedZoneId"), qint64(r.limitedZoneId));
    query.bindValue(QStringLiteral(":passagewayLength"), r.passagewayLength);
    query.bindValue(QStringLiteral(":R"), r.R);
    query.bindValue(QStringLiteral(":V"), r.V);
    query.bindValue(QStringLiteral(":phih"), r.phih);
    query.bindValue(QStringLiteral(":ih"), r.ih);
    query.bindValue(QStringLiteral(":Da"), r.Da);
    query.bindValue(QStringLiteral(":Dn"), r.Dn);
    query.bindValue(QStringLiteral(":Dc"), r.Dc);
    query.bindValue(QStringLiteral(":length"), r.length);
    query.bindValue(QStringLiteral(":startDateTime"), qint64(r.startDateTime));
    query.bindValue(QStringLiteral(":endDateTime"), qint64(r.endDateTime));
    query.bindValue(QStringLiteral(":borrowedNum"), r.borrowedNum);
    if (!ZoneStorage::exec(query))
        return false;
    // Point rows are written as they come; any failed row makes the result false.
    bool ok = true;
    for (const PassagewayLanePoint* point : r.passagewayLanePoints) {
        if (!point)
            continue;
        ZoneStorage::prepare(
            query, multi,
            QStringLiteral("insert into PassagewayLanePoint(passagewayLanePointId,reconstructionId,laneId,status,x,y,"
                           "z,number) values(:passagewayLanePointId,:reconstructionId,:laneId,:status,:x,:y,:z,"
                           ":number)"),
            QStringLiteral("insert into PassagewayLanePoint(NetId,passagewayLanePointId,reconstructionId,laneId,"
                           "status,x,y,z,number) values(:NetId,:passagewayLanePointId,:reconstructionId,:laneId,"
                           ":status,:x,:y,:z,:number)"));
        query.bindValue(QStringLiteral(":passagewayLanePointId"), qint64(point->passagewayLanePointId));
        query.bindValue(QStringLiteral(":reconstructionId"), qint64(point->reconstructionId));
        query.bindValue(QStringLiteral(":laneId"), qint64(point->laneId));
        query.bindValue(QStringLiteral(":status"), point->status);
        query.bindValue(QStringLiteral(":x"), point->x);
        query.bindValue(QStringLiteral(":y"), point->y);
        query.bindValue(QStringLiteral(":z"), point->z);
        query.bindValue(QStringLiteral(":number"), point->number);
        ok = ZoneStorage::exec(query) && ok;
    }
    return ok;
}

// --- outline and painting ---------------------------------------------------------------

QPolygonF GReconstruction::boundingPolygon() const
{
    if (mlMedianEdgePoints.isEmpty() || mlClosureLinePoints.isEmpty())
        return QPolygonF();
    QPolygonF polygon;
    for (const QPointF& p : mlMedianEdgePoints)
        polygon.append(p);
    for (int i = mlClosureLinePoints.size() - 1; i >= 0; --i)
        polygon.append(mlClosureLinePoints.at(i));
    return polygon;
}

QPolygonF GReconstruction::geometry() const
{
    return boundingPolygon();
}

QPolygonF GReconstruction::polygon() const
{
    return boundingPolygon();
}

QList<QPointF> GReconstruction::baseGeometry() const
{
    return QList<QPointF>(mPolygon.cbegin(), mPolygon.cend());
}

double GReconstruction::calcFontSize() const
{
    return std::max(1.0, 2.0 * ZoneFootprint::metre());
}

QPainterPath GReconstruction::shape() const
{
    return ZoneFootprint::closedPath(mPolygon);
}

QRectF GReconstruction::boundingRect() const
{
    const long recordId = mpReconstruction ? mpReconstruction->reconstructionId : 0;
    return ZoneFootprint::labelledBounds(shape().boundingRect(), netTextTable()[kTextBorrowingWorks].arg(recordId),
                                         2.0 * ZoneFootprint::metre(), false);
}

void GReconstruction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool selected = isSelected();
    const QColor colour = selected ? QColor(Qt::yellow) : QColor(Qt::gray);
    ZoneFootprint::setOutlinePen(painter, colour);
    painter->setBrush(QBrush(colour));
    painter->drawPath(shape());
    drawLabel(painter, selected ? QColor(Qt::red) : QColor(Qt::white), netTextTable()[kTextReconstruction], true);
}

void GReconstruction::drawLabel(QPainter* painter, QColor color, QString text, bool show)
{
    if (!show)
        return;
    const double size = calcFontSize();
    const long recordId = mpReconstruction ? mpReconstruction->reconstructionId : -1;
    if (ZoneFootprint::pluginLabelMode(NetItemType::GReconstructionType, recordId, size) == 0)
        text.clear();
    if (mlClosureLinePoints.size() < 2)
        return;
    QPointF half;
    int i = -1;
    const double length = gGeometryTools.lengthOfLine(mlClosureLinePoints);
    if (!gGeometryTools.getPointAndIndexByPointAndDist(mlClosureLinePoints.first(), length / 2.0,
                                                       mlClosureLinePoints, half, i)
        || i < 0 || i + 1 >= mlClosureLinePoints.size())
        return;
    const QFont font = ZoneFootprint::labelFont(size);
    QPainterPath path;
    path.addText(-QFontMetricsF(font).boundingRect(text).center(), font, text);
    double angle = gGeometryTools.calcAnge(mlClosureLinePoints.at(i), mlClosureLinePoints.at(i + 1)) - 90.0;
    if (mlClosureLinePoints.at(i).x() > mlClosureLinePoints.at(i + 1).x())
        angle -= 180.0;
    painter->save();
    painter->translate(GRoadWorkZone::findPolygonCentroid(mPolygon));
    painter->rotate(angle);
    painter->fillPath(path, QBrush(color));
    painter->restore();
}

void GReconstruction::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    CustomerGraphicsObject::mouseReleaseEvent(event);
}

// --- the run's hand-shake ---------------------------------------------------------------

bool GReconstruction::waitForClosedFlag(bool closed, int timeoutMs) const
{
    // Polls without an event loop of its own; bounded, so a GUI thread that
    // never runs the slot cannot hold the run for good.
    QElapsedTimer timer;
    timer.start();
    auto reached = [this, closed] {
        if (closed)
            return mbPassagewayClosed.load(std::memory_order_acquire);
        return mbRevertedInSimu.load(std::memory_order_acquire)
               && !mbPassagewayClosed.load(std::memory_order_acquire);
    };
    while (!reached()) {
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

bool GReconstruction::closePassagewayAndWait(int timeoutMs)
{
    if (QThread::currentThread() == thread()) {
        closePassageway();
        return mbPassagewayClosed.load(std::memory_order_acquire);
    }
    emit sigClosePassageway();
    return waitForClosedFlag(true, timeoutMs);
}

bool GReconstruction::revertInSimuAndWait(int timeoutMs)
{
    if (QThread::currentThread() == thread()) {
        revertInSimu();
        return mbRevertedInSimu.load(std::memory_order_acquire);
    }
    emit sigRevertInSimu();
    // The reverted flag, not only the open passageway: a passageway that was
    // never closed is open before the revert has run.
    return waitForClosedFlag(false, timeoutMs);
}
