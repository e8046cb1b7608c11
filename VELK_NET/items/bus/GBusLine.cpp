// GBusLine: record, outline over the route, route walk, stations and passengers.

#include "VELK_NET/items/bus/GBusLine.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/bus/BusGeometry.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/connector/GLaneConnectorSeams.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QSet>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Under every other item.
constexpr double kLineZ = -100000.0;

// Links, connectors and lane connectors learn about bus lines through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GLinkSeams& link = linkSeams();
    link.busLineItem = [](GBusLine* line) -> QGraphicsItem* { return line; };
    link.busLineId = [](GBusLine* line) -> long { return line ? line->id() : -1; };
    link.busLineName = [](GBusLine* line) { return line ? line->name() : QString(); };
    link.busLineRouteLinkIds = [](GBusLine* line) {
        QList<long> ids;
        if (line && line->mpBusLine) {
            for (int id : qAsConst(line->mpBusLine->roadIds))
                ids.append(id);
        }
        return ids;
    };
    link.busLineLinks = [](GBusLine* line) { return line ? line->mlGLink : QList<GLink*>(); };
    connectorSeams().busLineId = [](GBusLine* line) -> long { return line ? line->id() : -1; };
    laneConnectorSeams().busLineHoldsLinks = [](QGraphicsItem* item, const Link* fromLink, const Link* toLink) {
        if (!item || item->type() != GBusLine::kType)
            return false;
        const auto* line = static_cast<GBusLine*>(item);
        if (!line->mpBusLine)
            return false;
        const QList<Link*>& links = line->mpBusLine->links;
        return links.contains(const_cast<Link*>(fromLink)) && links.contains(const_cast<Link*>(toLink));
    };
    return true;
}();

bool isBusLane(const GLane* lane, const QString& busLaneWord)
{
    return lane && lane->mpLane && lane->mpLane->actionType == busLaneWord;
}

// Takes every passenger out of the registry; the caller deletes them unlocked.
QList<Passenger*> drainPassengers(QReadWriteLock& lock, QMultiHash<long, Passenger*>& registry)
{
    QList<long> keys;
    {
        QReadLocker reading(&lock);
        keys = registry.uniqueKeys();
    }
    QList<Passenger*> taken;
    for (long key : qAsConst(keys)) {
        QWriteLocker writing(&lock);
        taken += registry.values(key);
        registry.remove(key);
    }
    return taken;
}

} // namespace

GBusLine::GBusLine(BusLine* pBusLine, GraphicsScene*)
    : QGraphicsObject(nullptr)
    , mpBusLine(pBusLine)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    setZValue(kLineZ);
    mSerialNumber = 0;
    mBusCount = 0;
    buildPath(nullptr);
}

GBusLine::~GBusLine()
{
    mlGBusStation.clear();
    mlBus.clear();
    mlPendingBus.clear();
    {
        QWriteLocker locker(&mWaitingLock);
        mhWaitingPassenger.clear();
    }
    {
        QWriteLocker locker(&mBoardedLock);
        mhBoardedPassenger.clear();
    }
    delete mpBusLine;
    mpBusLine = nullptr;
}

GBusLine* GBusLine::iToBusLine(IBusLine* line)
{
    return dynamic_cast<GBusLine*>(line);
}

// --- QGraphicsItem ------------------------------------------------------------

QPainterPath GBusLine::shape() const
{
    return gNetDisplayConfig.mbLink_HideOrNot ? QPainterPath() : mPath;
}

QRectF GBusLine::boundingRect() const
{
    if (gNetDisplayConfig.mbLink_HideOrNot)
        return QRectF();
    const double m = RoadItemTools::m2p(1.0);
    return shape().boundingRect().adjusted(-m, -m, m, m);
}

void GBusLine::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The links and lane connectors draw the line's highlight.
}

void GBusLine::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    QGraphicsObject::mousePressEvent(event);
}

void GBusLine::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}

QVariant GBusLine::itemChange(GraphicsItemChange change, const QVariant& value)
{
    return QGraphicsObject::itemChange(change, value);
}

// --- IBusLine -----------------------------------------------------------------

long GBusLine::id()
{
    return mpBusLine ? mpBusLine->busLineID : 0;
}

QString GBusLine::name()
{
    return mpBusLine ? mpBusLine->name : QString();
}

double GBusLine::length(UnitOfMeasure unit)
{
    if (!mpBusLine)
        return 0.0;
    const QList<Link*>& route = mpBusLine->links;
    double total = 0.0;
    ListHash<GConnector*> connectors;
    if (gpScene)
        connectors = gpScene->mlGConnector;
    for (int i = 0; i + 1 < route.size(); ++i) {
        if (route.at(i))
            total += route.at(i)->length;
        for (GConnector* connector : connectors) {
            if (connector && connector->mpConnector && connector->mpConnector->mpFromLink == route.at(i)
                && connector->mpConnector->mpToLink == route.at(i + 1)) {
                total += connector->length(UnitOfMeasure::Default);
                break;
            }
        }
    }
    if (!route.isEmpty() && route.last())
        total += route.last()->length;
    return total * withLM(unit);
}

int GBusLine::dispatchFreq()
{
    return mpBusLine ? mpBusLine->dischargeFreq : 0;
}

int GBusLine::dispatchStartTime()
{
    return mpBusLine ? mpBusLine->dischargeStartTime : 0;
}

int GBusLine::dispatchEndTime()
{
    return mpBusLine ? mpBusLine->dischargeEndTime : 0;
}

double GBusLine::desirSpeed(UnitOfMeasure unit)
{
    return mpBusLine ? mpBusLine->desirSpeed * withLM(unit) : 0.0;
}

int GBusLine::passCountAtStartTime()
{
    return mpBusLine ? mpBusLine->passCountAtStartTime : 0;
}

QList<ILink*> GBusLine::links()
{
    QList<ILink*> result;
    for (GLink* link : qAsConst(mlGLink))
        result.append(link);
    return result;
}

QList<IBusStation*> GBusLine::stations()
{
    if (mlGBusStation.isEmpty())
        listGBusStation();
    QList<IBusStation*> result;
    for (GBusStation* station : qAsConst(mlGBusStation))
        result.append(station);
    return result;
}

QList<IBusStationLine*> GBusLine::stationLines()
{
    QList<IBusStationLine*> result;
    if (mpBusLine) {
        for (BusStationLine* line : qAsConst(mpBusLine->stationLines))
            result.append(line);
    }
    return result;
}

void GBusLine::setName(QString name)
{
    if (mpBusLine)
        mpBusLine->name = name;
}

void GBusLine::setDispatchFreq(int seconds)
{
    if (mpBusLine)
        mpBusLine->dischargeFreq = seconds;
}

void GBusLine::setDispatchStartTime(int seconds)
{
    if (mpBusLine)
        mpBusLine->dischargeStartTime = seconds;
}

void GBusLine::setDispatchEndTime(int seconds)
{
    if (mpBusLine)
        mpBusLine->dischargeEndTime = seconds;
}

void GBusLine::setDesirSpeed(double speed, UnitOfMeasure unit)
{
    if (mpBusLine)
        mpBusLine->desirSpeed = speed / withLM(unit);
}

void GBusLine::setPassCountAtStartTime(int count)
{
    if (mpBusLine)
        mpBusLine->passCountAtStartTime = count;
}

// --- route ----------------------------------------------------------------------

QPainterPath GBusLine::buildPath(GraphicsScene* pScene)
{
    GraphicsScene* scene = pScene ? pScene : gpScene;
    QPainterPath path;
    mlGLink.clear();
    if (mpBusLine && scene) {
        const QList<Link*>& route = mpBusLine->links;
        const QString busLaneWord = gSpecialWords.getWord(QStringLiteral("公交专用道"));
        for (int i = 0; i + 1 < route.size(); ++i) {
            GLink* L = route.at(i) ? scene->findGLinkByLinkID(route.at(i)->linkID) : nullptr;
            GLink* M = route.at(i + 1) ? scene->findGLinkByLinkID(route.at(i + 1)->linkID) : nullptr;
            if (!L)
                break;
            mlGLink.append(L);
            path = path.united(L->shape());

            bool nextHasBusLane = false;
            if (M) {
                const ListHash<GLane*> lanes = M->mlGLane;
                for (GLane* lane : lanes)
                    nextHasBusLane = nextHasBusLane || isBusLane(lane, busLaneWord);
            }
            QList<GLaneConnector*> kept;
            bool ownBusLane = false;
            const ListHash<GLane*> lanes = L->mlGLane;
            for (GLane* lane : lanes) {
                if (!isBusLane(lane, busLaneWord))
                    continue;
                ownBusLane = true;
                for (GLaneConnector* laneConnector : scene->findGLaneConnectorByFromGLaneAndToGLink(lane, M)) {
                    if (!nextHasBusLane || isBusLane(laneConnector->mpToGLane, busLaneWord))
                        kept.append(laneConnector);
                }
            }
            if (kept.isEmpty() && !ownBusLane) {
                if (GConnector* connector = scene->findGConnectorByTwoGLink(L, M))
                    kept = connector->mlGLaneConnector;
            }
            for (GLaneConnector* laneConnector : qAsConst(kept)) {
                if (laneConnector)
                    path = path.united(laneConnector->shape());
            }
        }
        if (!route.isEmpty() && route.last()) {
            if (GLink* last = scene->findGLinkByLinkID(route.last()->linkID)) {
                mlGLink.append(last);
                path = path.united(last->shape());
            }
        }
    }
    path.closeSubpath();
    prepareGeometryChange();
    mPath = path;
    return path;
}

ISection* GBusLine::nextRoad(ISection* section)
{
    if (!section || !mpBusLine)
        return nullptr;
    if (section->gtype() == GLink::kType) {
        GLink* link = GLink::iToGLink(section->castToLink());
        if (!link)
            return nullptr;
        const QList<int>& ids = mpBusLine->roadIds;
        const int i = ids.indexOf(int(link->id()));
        if (i < 0 || i + 1 >= ids.size())
            return nullptr;
        const ListHash<GConnector*> outgoing = link->mlToGConnector;
        for (GConnector* connector : outgoing) {
            if (connector && connector->mpConnector && connector->mpConnector->mpToLink
                && connector->mpConnector->mpToLink->linkID == ids.at(i + 1))
                return connector;
        }
        return nullptr;
    }
    GConnector* connector = GConnector::iToGConnector(section->castToConnector());
    if (!connector || !connector->mpToGLink)
        return nullptr;
    return connector->mpToGLink;
}

GLink* GBusLine::firstGLink()
{
    if (!mpBusLine || mpBusLine->links.isEmpty() || !mpBusLine->links.first() || !gpScene)
        return nullptr;
    return gpScene->findGLinkByLinkID(mpBusLine->links.first()->linkID, true);
}

QString GBusLine::specialApplication()
{
    if (mpBusLine && !mpBusLine->specialApplication.isEmpty())
        return mpBusLine->specialApplication;
    return netTextTable()[0];
}

void GBusLine::setSpecialApplication(QString text)
{
    if (mpBusLine)
        mpBusLine->specialApplication = text;
}

// --- stations ---------------------------------------------------------------------

namespace {

GBusStation* stationById(long id)
{
    if (!gpScene)
        return nullptr;
    for (GBusStation* station : qAsConst(gpScene->mlGBusStation)) {
        if (station && station->id() == id)
            return station;
    }
    return nullptr;
}

long linkIdOf(GBusStation* station)
{
    return station && station->mpGLink && station->mpGLink->mpLink ? station->mpGLink->mpLink->linkID : -1;
}

// Where a stop lies along a route: the first route position of its link (-1
// when the route misses it), the link, and the distance of its station from
// the first point of its lane's centre line (a stop without a placed station
// goes to the end of its link).
using StopPlace = std::tuple<int, int, double>;

StopPlace stopPlace(const QList<int>& route, BusStationLine* stop)
{
    double along = std::numeric_limits<double>::max();
    GBusStation* station = stationById(stop->busStationID);
    if (station && station->mpGLane && station->mpBusStation) {
        QPointF foot;
        int index = -1;
        const double d = BusGeometry::footDistance(station->mpGLane->mlCenterPoint,
                                                   QPointF(station->mpBusStation->x, station->mpBusStation->y), foot,
                                                   index);
        if (d >= 0.0)
            along = d;
    }
    return StopPlace(route.indexOf(stop->linkID), stop->linkID, along);
}

} // namespace

bool busStationLineLessThan(BusStationLine* a, BusStationLine* b)
{
    if (!a || !b || a->busLineID != b->busLineID)
        return false;
    GBusLine* line = gpScene ? gpScene->findGBusLineByID(a->busLineID) : nullptr;
    const QList<int> route = line && line->mpBusLine ? line->mpBusLine->roadIds : QList<int>();
    return stopPlace(route, a) < stopPlace(route, b);
}

void GBusLine::listGBusStation()
{
    mlGBusStation.clear();
    if (!mpBusLine)
        return;
    QList<GBusStation*> collected;
    for (BusStationLine* line : qAsConst(mpBusLine->stationLines)) {
        if (GBusStation* station = line ? stationById(line->busStationID) : nullptr)
            collected.append(station);
    }
    for (Link* link : qAsConst(mpBusLine->links)) {
        if (!link)
            continue;
        QList<GBusStation*> onLink;
        for (GBusStation* station : qAsConst(collected)) {
            if (linkIdOf(station) == link->linkID)
                onLink.append(station);
        }
        std::stable_sort(onLink.begin(), onLink.end(),
                         [](GBusStation* a, GBusStation* b) { return a->distance() < b->distance(); });
        mlGBusStation += onLink;
    }
}

void GBusLine::sortGBusStation()
{
    if (!mpBusLine)
        return;
    const long lineId = mpBusLine->busLineID;
    const QList<int>& route = mpBusLine->roadIds;
    // One key per stop: stops of this line first, then along the route.
    using Key = std::tuple<int, StopPlace>;
    QHash<BusStationLine*, Key> keys;
    for (BusStationLine* line : qAsConst(mpBusLine->stationLines)) {
        if (line)
            keys.insert(line, Key(line->busLineID == lineId ? 0 : 1, stopPlace(route, line)));
    }
    QList<BusStationLine*>& lines = mpBusLine->stationLines;
    std::stable_sort(lines.begin(), lines.end(), [&keys](BusStationLine* a, BusStationLine* b) {
        if (!a || !b)
            return a && !b;
        return keys.value(a) < keys.value(b);
    });
}

GBusStation* GBusLine::nextStation(GBusStation* station)
{
    const int at = mlGBusStation.indexOf(station);
    if (at < 0 || at + 1 >= mlGBusStation.size())
        return nullptr;
    return mlGBusStation.at(at + 1);
}

QList<GBusStation*> GBusLine::busStationOnLink(GLink* link)
{
    QList<GBusStation*> result;
    for (GBusStation* station : qAsConst(mlGBusStation)) {
        if (station && station->mpGLink == link)
            result.append(station);
    }
    return result;
}

BusStationLine* GBusLine::busStationLine(GBusStation* station)
{
    if (!mpBusLine || !station || !station->mpBusStation)
        return nullptr;
    const long stationId = station->mpBusStation->busStationID;
    for (BusStationLine* line : qAsConst(mpBusLine->stationLines)) {
        if (line && line->busLineID == mpBusLine->busLineID && line->busStationID == stationId)
            return line;
    }
    return nullptr;
}

QList<Passenger*> GBusLine::passengerOnStation(GBusStation* station)
{
    BusStationLine* line = busStationLine(station);
    if (!line)
        return QList<Passenger*>();
    QReadLocker locker(&mWaitingLock);
    return mhWaitingPassenger.values(line->stationLineID);
}

void GBusLine::releasePassenger()
{
    // A passenger filed twice (in both registries) is deleted once.
    QSet<Passenger*> taken;
    for (Passenger* passenger : drainPassengers(mWaitingLock, mhWaitingPassenger))
        taken.insert(passenger);
    for (Passenger* passenger : drainPassengers(mBoardedLock, mhBoardedPassenger))
        taken.insert(passenger);
    qDeleteAll(taken);
}
