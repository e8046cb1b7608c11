#include "VELK_NET/items/control/GDeparturePoint.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

namespace {
constexpr double kAboveLink = 0.01;
// The band lies between these distances from the link start (metres).
constexpr double kBandStart = 1.0;
constexpr double kBandEnd = 2.0;
// Margin of the bounding rectangle around the band (metres).
constexpr double kBoundsMargin = 2.0;
// Band outline pen widths (metres).
constexpr double kPenSelected = 0.15;
constexpr double kPen = 0.1;

double netScale()
{
    return withLM(UnitOfMeasure::Metric);
}

// Links find and raise their departure points through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams::AttachedKind points;
    points.standsOn = [](void* item, GLink* link) {
        return link && static_cast<GDeparturePoint*>(item)->mpGLink == link;
    };
    points.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GDeparturePoint*>(item); };
    linkSeams().attached.insert(GDeparturePoint::kType, points);
    return true;
}();

} // namespace

GDeparturePoint::GDeparturePoint(GLink* pLink, DeparturePoint* pRecord)
    : mpDeparturePoint(pRecord)
    , mpGLink(pLink)
{
    if (mpDeparturePoint && mpGLink)
        mpDeparturePoint->link = mpGLink->mpLink;
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    if (mpGLink) {
        setZValue(mpGLink->zValue() + kAboveLink);
        setParentItem(mpGLink);
    }
}

GDeparturePoint::~GDeparturePoint()
{
    stopDeparture();
    delete mpDeparturePoint;
    mpDeparturePoint = nullptr;
    mpGLink = nullptr;
}

GDeparturePoint* GDeparturePoint::iToGDeparturePoint(IDispatchPoint* point)
{
    return dynamic_cast<GDeparturePoint*>(point);
}

long GDeparturePoint::id()
{
    return mpDeparturePoint ? mpDeparturePoint->departurePointID : 0;
}

QString GDeparturePoint::name()
{
    return mpDeparturePoint ? mpDeparturePoint->name : QString();
}

ILink* GDeparturePoint::link()
{
    return mpGLink;
}

void GDeparturePoint::setDynaModified(bool modified)
{
    mbDynaSetted = modified;
}

long GDeparturePoint::addDispatchInterval(long vehiCompCode, int interval, int vehiCount)
{
    if (!mpDeparturePoint)
        return 0;
    long id = 0;
    // An id below 1 is no id: the interval would clash with others when stored.
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("DepartureInterval"), id) || id < 1)
        return 0;
    DepartureInterval added;
    added.departureIntervalD = int(id);
    added.startTime = 1;
    added.interval = interval;
    added.vehiCount = vehiCount;
    added.vehiCons = VehicleComposition::findVcByCode(ghVehicleComposition, vehiCompCode);
    mpDeparturePoint->intervals.append(added);
    return id;
}

bool GDeparturePoint::updateDispatchInterval(long intervalId, int vehiCount, long vehiCompCode)
{
    if (!mpDeparturePoint)
        return false;
    for (DepartureInterval& interval : mpDeparturePoint->intervals) {
        if (interval.departureIntervalD != intervalId)
            continue;
        mTotalVehiCount += vehiCount - interval.vehiCount;
        interval.vehiCount = vehiCount;
        if (ghVehicleComposition.contains(vehiCompCode))
            interval.vehiCons = ghVehicleComposition.value(vehiCompCode);
        return true;
    }
    return false;
}

void GDeparturePoint::removeDispatchIntervals()
{
    if (mpDeparturePoint)
        mpDeparturePoint->intervals.clear();
}

QList<Online::DispatchInterval> GDeparturePoint::dispatchIntervals()
{
    QList<Online::DispatchInterval> out;
    if (!mpDeparturePoint)
        return out;
    // The stored start times are not used: each interval follows the one before.
    int start = 1;
    for (const DepartureInterval& interval : qAsConst(mpDeparturePoint->intervals)) {
        Online::DispatchInterval item;
        item.intervalId = interval.departureIntervalD;
        item.dispatchPointId = mpDeparturePoint->departurePointID;
        item.fromTime = start;
        item.toTime = start + interval.interval - 1;
        item.vehiCount = interval.vehiCount;
        item.vehiCompositionId = interval.vehiCons.vehicleConsCode;
        for (const VehicleConsDetail& detail : interval.vehiCons.details)
            item.vehicleConsDetails.append(Online::VehiComposition(detail.vehicleTypeCode, detail.proportion));
        out.append(item);
        start += interval.interval;
    }
    return out;
}

void GDeparturePoint::appendNotStarted(MemCache::MemNode<GVehicle>* node)
{
    QWriteLocker locker(&mLock);
    mlNotStarted.append(node);
}

int GDeparturePoint::notStartedCount() const
{
    QReadLocker locker(&mLock);
    return mlNotStarted.size();
}

QList<MemCache::MemNode<GVehicle>*> GDeparturePoint::notStartedNodes() const
{
    QReadLocker locker(&mLock);
    return mlNotStarted;
}

void GDeparturePoint::removeNotStarted(MemCache::MemNode<GVehicle>* node)
{
    QWriteLocker locker(&mLock);
    mlNotStarted.removeAll(node);
}

void GDeparturePoint::stopDeparture()
{
    // Timer id 0 is no timer; killing it would only warn.
    if (mTimerId != 0)
        killTimer(mTimerId);
    mTimerValue = 0;
    mTimerId = 0;
}

int GDeparturePoint::getRandomNumber()
{
    // The stream advances the key it is given; the vehicle count must not move.
    long key = mVehiCount;
    return int(gRandomNumberManager.randomNumber()->rand(key));
}

QPainterPath GDeparturePoint::shape() const
{
    QPainterPath path;
    if (!mpGLink)
        return path;
    const QList<QPointF>& left = mpGLink->mlLeftBreakPoint;
    const QList<QPointF>& right = mpGLink->mlRightBreakPoint;
    // A link without both borders has no start to mark.
    if (left.size() < 2 || right.size() < 2)
        return path;
    const double s = netScale();
    const QPointF A = gGeometryTools.pointOnLine(left.at(0), left.at(1), kBandStart / s);
    const QPointF B = gGeometryTools.pointOnLine(left.at(0), left.at(1), kBandEnd / s);
    const QPointF C = gGeometryTools.pointOnLine(right.at(0), right.at(1), kBandEnd / s);
    const QPointF D = gGeometryTools.pointOnLine(right.at(0), right.at(1), kBandStart / s);
    path.addPolygon(QPolygonF({A, B, C, D}));
    path.closeSubpath();
    return path;
}

QRectF GDeparturePoint::boundingRect() const
{
    const QRectF band = shape().boundingRect();
    if (band.isNull())
        return QRectF();
    const double m = kBoundsMargin / netScale();
    return band.adjusted(-m, -m, m, m);
}

QPolygonF GDeparturePoint::polygon()
{
    return shape().toFillPolygon();
}

void GDeparturePoint::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!painter || !gNetDisplayConfig.mbShowDetail)
        return;
    CustomerNet* hooks = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (hooks && hooks->paint(kType, id(), painter))
        return;
    if (gNetDisplayConfig.mbSimuRunning)
        return;
    const double s = netScale();
    const bool selected = isSelected();
    painter->setPen(QPen(QBrush(Qt::red), (selected ? kPenSelected : kPen) / s, Qt::SolidLine, Qt::RoundCap,
                         Qt::RoundJoin));
    painter->setBrush(selected ? Qt::yellow : Qt::white);
    painter->drawPath(shape());
}
