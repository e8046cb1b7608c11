// GAccidentZone: the record, the interface, the time intervals, painting and storage.

#include "VELK_NET/items/zones/GAccidentZone.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/items/zones/ZoneStorage.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace {

// The interval takes the parameter's times, its lengths and speed in scene units, and its lanes.
void takeIntervalParams(AccidentZoneInterval* interval, const Online::DynaAccidentZoneIntervalParam& p)
{
    interval->mStartTime = p.startTime;
    interval->mEndTime = p.endTime;
    if (!interval->param)
        interval->param = new AccidentZoneVariableParam;
    interval->param->zoneLength = float(RoadItemTools::m2p(p.length));
    interval->param->location = float(RoadItemTools::m2p(p.location));
    interval->param->limitedSpeed = RoadItemTools::m2p(p.limitedSpeed);
    interval->param->controlLength = RoadItemTools::m2p(p.controlLength);
    interval->param->laneNumbers = p.laneNumbers;
}

} // namespace

GAccidentZone::GAccidentZone(AccidentZone* zone, QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
    , mpAccidentZone(zone)
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, false);
    mStartTimeMs = zone ? qint64(zone->startTime) * 1000 : 0;
    calcTeminalVertex(false);
    mPolygon = boundingPolygon();
    // Emitted on the run's manager thread, switched on the GUI thread.
    connect(this, &GAccidentZone::sigSwitchAccidentZoneInterval, this,
            &GAccidentZone::onSwitchAccidentZoneInterval, Qt::AutoConnection);
}

GAccidentZone::~GAccidentZone()
{
    // Deleted with its road or by the scene: the scene must not keep it.
    if (gpScene)
        gpScene->forgetCustomerItem(this);
    ZoneFootprint::releaseHandleRecords(mpStartVertex, mpEndVertex);
    delete mpAccidentZone;
    mpAccidentZone = nullptr;
}

GAccidentZone* GAccidentZone::iToGAccidentZone(IAccidentZone* zone)
{
    return dynamic_cast<GAccidentZone*>(zone);
}

QString GAccidentZone::tableName()
{
    return QStringLiteral("AccidentZone");
}

double GAccidentZone::distToStartPoint()
{
    return mpAccidentZone ? double(mpAccidentZone->location) : 0.0;
}

double GAccidentZone::length()
{
    return mpAccidentZone ? double(mpAccidentZone->zoneLength) : 0.0;
}

ISection* GAccidentZone::road()
{
    return mpRoad;
}

long GAccidentZone::id()
{
    return mpAccidentZone ? mpAccidentZone->accidentZoneId : -1;
}

QString GAccidentZone::name()
{
    return mpAccidentZone ? mpAccidentZone->name : QString();
}

double GAccidentZone::location(UnitOfMeasure unit)
{
    return mpAccidentZone ? double(mpAccidentZone->location) * withLM(unit) : 0.0;
}

double GAccidentZone::zoneLength(UnitOfMeasure unit)
{
    return mpAccidentZone ? double(mpAccidentZone->zoneLength) * withLM(unit) : 0.0;
}

ISection* GAccidentZone::section()
{
    return mpRoad;
}

long GAccidentZone::roadId()
{
    return mpRoad ? mpRoad->id() : -1;
}

QString GAccidentZone::roadType()
{
    if (!mpRoad)
        return QString();
    return mpRoad->isLink() ? QStringLiteral("link") : QStringLiteral("connector");
}

QList<ILaneObject*> GAccidentZone::laneObjects()
{
    return mlLaneObjects;
}

double GAccidentZone::limitedSpeed(UnitOfMeasure unit)
{
    return mpAccidentZone ? mpAccidentZone->limitedSpeed * ZoneFootprint::kKmhPerMps * withLM(unit) : 0.0;
}

double GAccidentZone::controlLength(UnitOfMeasure unit)
{
    return mpAccidentZone ? mpAccidentZone->controlLength * withLM(unit) : 0.0;
}

int GAccidentZone::level() const
{
    return mpAccidentZone ? mpAccidentZone->level : 0;
}

int GAccidentZone::needRescue() const
{
    return mpAccidentZone ? mpAccidentZone->mNeedRescue : -1;
}

int GAccidentZone::waitTimeBeforeRescue() const
{
    return mpAccidentZone ? mpAccidentZone->waitTimeBeforeRescue : 0;
}

int GAccidentZone::rescueTime() const
{
    return mpAccidentZone ? mpAccidentZone->rescueTime : 0;
}

long GAccidentZone::duration() const
{
    return mpAccidentZone ? mpAccidentZone->mDuration : 0;
}

// --- intervals ---------------------------------------------------------------

bool GAccidentZone::acceptsInterval(const Online::DynaAccidentZoneIntervalParam& p) const
{
    if (!mpAccidentZone)
        return false;
    if (!(p.startTime < p.endTime && p.startTime >= 0 && p.endTime >= 0 && p.length > 0.0 && p.location > 0.0
          && p.limitedSpeed > 0.0 && p.controlLength > 0.0 && !p.laneNumbers.isEmpty()))
        return false;
    // Intervals follow one another; a zone without intervals has nothing to follow.
    const QList<AccidentZoneInterval*>& intervals = mpAccidentZone->intervals;
    return intervals.isEmpty() || !intervals.last() || p.startTime >= intervals.last()->mEndTime;
}

IAccidentZoneInterval* GAccidentZone::addAccidentZoneInterval(Online::DynaAccidentZoneIntervalParam p)
{
    if (!acceptsInterval(p))
        return nullptr;
    long newId = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("AccidentZoneInterval"), newId) || newId <= 0)
        return nullptr;
    auto* interval = new AccidentZoneInterval();
    interval->intervalID = int(newId);
    interval->accidentZoneID = mpAccidentZone->accidentZoneId;
    takeIntervalParams(interval, p);
    mpAccidentZone->intervals.append(interval);
    return interval;
}

void GAccidentZone::removeAccidentZoneInterval(long intervalId)
{
    if (!mpAccidentZone)
        return;
    QList<AccidentZoneInterval*>& intervals = mpAccidentZone->intervals;
    for (int i = 0; i < intervals.size(); ++i) {
        if (intervals.at(i) && intervals.at(i)->intervalID == intervalId) {
            delete intervals.takeAt(i);
            return;
        }
    }
}

bool GAccidentZone::updateAccidentZoneInterval(Online::DynaAccidentZoneIntervalParam p)
{
    if (!acceptsInterval(p) || p.accidentZoneId != mpAccidentZone->accidentZoneId)
        return false;
    auto* interval = static_cast<AccidentZoneInterval*>(findAccidentZoneIntervalById(p.id));
    if (!interval)
        return false;
    takeIntervalParams(interval, p);
    return true;
}

QList<IAccidentZoneInterval*> GAccidentZone::accidentZoneIntervals()
{
    QList<IAccidentZoneInterval*> result;
    if (mpAccidentZone) {
        for (AccidentZoneInterval* interval : mpAccidentZone->intervals)
            result.append(interval);
    }
    return result;
}

IAccidentZoneInterval* GAccidentZone::findAccidentZoneIntervalById(long intervalId)
{
    if (!mpAccidentZone)
        return nullptr;
    for (AccidentZoneInterval* interval : mpAccidentZone->intervals) {
        if (interval && interval->intervalID == intervalId)
            return interval;
    }
    return nullptr;
}

IAccidentZoneInterval* GAccidentZone::findAccidentZoneIntervalByStartTime(long startTime)
{
    if (!mpAccidentZone)
        return nullptr;
    for (AccidentZoneInterval* interval : mpAccidentZone->intervals) {
        if (interval && interval->mStartTime == startTime)
            return interval;
    }
    return nullptr;
}

void GAccidentZone::onSwitchAccidentZoneInterval(int intervalNumber)
{
    if (!mpAccidentZone || intervalNumber < 0 || intervalNumber >= mpAccidentZone->intervals.size())
        return;
    mpAccidentZone->setVariableParamByInterval(mpAccidentZone->intervals.at(intervalNumber));
    calcTeminalVertex(false);
    adjust();
}

// --- painting ----------------------------------------------------------------

void GAccidentZone::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool selected = isSelected();
    ZoneFootprint::setOutlinePen(painter, selected ? QColor(Qt::yellow) : QColor(QStringLiteral("#cdcd00")));
    painter->setBrush(QBrush(selected ? QColor(Qt::yellow) : QColor(Qt::darkRed)));
    painter->drawPath(shape());
    drawLabel(painter, selected ? QColor(Qt::red) : QColor(Qt::white));
}

// --- storage -----------------------------------------------------------------

bool GAccidentZone::insertRecord(QSqlDatabase& db)
{
    if (!mpAccidentZone || mpAccidentZone->accidentZoneId <= 0)
        return false;
    const AccidentZone& zone = *mpAccidentZone;
    const bool multi = ZoneStorage::isMultiNetwork(db);
    QSqlQuery query(db);
    ZoneStorage::prepare(
        query, multi,
        QStringLiteral("insert into AccidentZone(accidentZoneId,name,location,zoneLength,roadId,roadType,duration,"
                       "startTime,limitedSpeed,controlLength) values(:accidentZoneId,:name,:location,:zoneLength,"
                       ":roadId,:roadType,:duration,:startTime,:limitedSpeed,:controlLength)"),
        QStringLiteral("insert into AccidentZone(NetId,accidentZoneId,name,location,zoneLength,roadId,roadType,"
                       "duration,startTime,limitedSpeed,controlLength) values(:NetId,:accidentZoneId,:name,:location,"
                       ":zoneLength,:roadId,:roadType,:duration,:startTime,:limitedSpeed,:controlLength)"));
    query.bindValue(QStringLiteral(":accidentZoneId"), zone.accidentZoneId);
    query.bindValue(QStringLiteral(":name"), zone.name.isEmpty() ? QString::number(zone.accidentZoneId) : zone.name);
    // Single-precision values, bound as the doubles they convert to exactly.
    query.bindValue(QStringLiteral(":location"), double(zone.location));
    query.bindValue(QStringLiteral(":zoneLength"), double(zone.zoneLength));
    query.bindValue(QStringLiteral(":roadId"), zone.roadId);
    query.bindValue(QStringLiteral(":roadType"), zone.roadType);
    query.bindValue(QStringLiteral(":duration"), zone.mDuration);
    query.bindValue(QStringLiteral(":startTime"), zone.startTime);
    query.bindValue(QStringLiteral(":limitedSpeed"), zone.limitedSpeed);
    query.bindValue(QStringLiteral(":controlLength"), zone.controlLength);
    if (!ZoneStorage::exec(query))
        return false;

    // Rows are written as they come; any failed row makes the result false.
    bool ok = true;
    for (const AccidentZoneWithLane* lane : zone.lanes) {
        if (!lane)
            continue;
        ZoneStorage::prepare(query, multi,
                             QStringLiteral("insert into AccidentZoneWithLane(accidentZoneId, laneNumber, toLaneNumber)"
                                            " values(:accidentZoneId, :laneNumber, :toLaneNumber)"),
                             QStringLiteral("insert into AccidentZoneWithLane(NetId,accidentZoneId, laneNumber, "
                                            "toLaneNumber) values(:NetId,:accidentZoneId, :laneNumber, :toLaneNumber)"));
        query.bindValue(QStringLiteral(":accidentZoneId"), lane->accidentZoneId);
        query.bindValue(QStringLiteral(":laneNumber"), lane->laneNumber);
        query.bindValue(QStringLiteral(":toLaneNumber"), lane->toLaneNumber);
        ok = ZoneStorage::exec(query) && ok;
    }
    for (AccidentZoneInterval* interval : zone.intervals) {
        if (!interval)
            continue;
        ZoneStorage::prepare(
            query, multi,
            QStringLiteral("insert into AccidentZoneInterval(intervalID, accidentZoneID, startTime, endTime, zoneLength,"
                           " location, limitedSpeed, controlLength, lAccidentZoneWithLaneNumber) values(:intervalID, "
                           ":accidentZoneID, :startTime, :endTime, :zoneLength, :location, :limitedSpeed, "
                           ":controlLength, :lAccidentZoneWithLaneNumber)"),
            QStringLiteral("insert into AccidentZoneInterval(NetId, intervalID, accidentZoneID, startTime, endTime, "
                           "zoneLength, location, limitedSpeed, controlLength, lAccidentZoneWithLaneNumber) "
                           "values(:NetId, :intervalID, :accidentZoneID, :startTime, :endTime, :zoneLength, "
                           ":location, :limitedSpeed, :controlLength, :lAccidentZoneWithLaneNumber)"));
        const AccidentZoneVariableParam empty;
        const AccidentZoneVariableParam& param = interval->param ? *interval->param : empty;
        query.bindValue(QStringLiteral(":intervalID"), interval->intervalID);
        query.bindValue(QStringLiteral(":accidentZoneID"), interval->accidentZoneID);
        query.bindValue(QStringLiteral(":startTime"), interval->mStartTime);
        query.bindValue(QStringLiteral(":endTime"), interval->mEndTime);
        query.bindValue(QStringLiteral(":zoneLength"), double(param.zoneLength));
        query.bindValue(QStringLiteral(":location"), double(param.location));
        query.bindValue(QStringLiteral(":limitedSpeed"), param.limitedSpeed);
        query.bindValue(QStringLiteral(":controlLength"), param.controlLength);
        query.bindValue(QStringLiteral(":lAccidentZoneWithLaneNumber"),
                        AccidentZoneInterval::listToJsonString(param.laneNumbers));
        ok = ZoneStorage::exec(query) && ok;
    }
    return ok;
}
