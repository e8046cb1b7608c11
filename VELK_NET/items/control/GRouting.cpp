// GRouting: construction and destruction, the road list, the lane-connector
// sets and the IRouting queries the engine walks during a run.

#include "VELK_NET/items/control/GRouting.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/connector/GLaneConnectorSeams.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/RoutingToolsLinks.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QReadLocker>
#include <QtCore/QSet>
#include <QtCore/QWriteLocker>

#include <algorithm>

long GRouting::generId = 1000000;

namespace {

// Shared by all routings: a stamp is never handed out twice, so a copy made
// of one routing never matches another item later made at the same address.
std::atomic<quint64> gLastChangeStamp{0};

// Routings lie above every link and connector they cover, never below this.
constexpr double kBaseZ = 1000000.0;
constexpr double kZRaise = 0.001;

bool runsFromTo(GRouting* routing, GLink* from, GLink* to)
{
    for (const OneRouting& piece : qAsConst(routing->mlOneRouting)) {
        const QList<GLink*>& links = piece.mlGLink;
        for (int i = 0; i + 1 < links.size(); ++i) {
            if (links.at(i) == from && links.at(i + 1) == to)
                return true;
        }
    }
    return false;
}

// The registries, connectors and lane connectors learn how to read a routing
// before any exists.
const bool kSeamsFilled = [] {
    netItemSeams().routingId = [](GRouting* routing) -> long { return routing->id(); };
    connectorSeams().routingRunsFromTo = &runsFromTo;
    connectorSeams().routingDecisionPoint = [](GRouting* routing) { return routing->mpGDecisionPoint; };
    laneConnectorSeams().routingSelected = [](GRouting* routing) { return routing->mbSelected; };
    GLinkSeams& link = linkSeams();
    link.routingDecisionPoint = [](GRouting* routing) { return routing->mpGDecisionPoint; };
    link.routingSelected = [](GRouting* routing) { return routing->mbSelected; };
    link.routingPieces = [](GRouting* routing) {
        QList<QList<GLink*>> pieces;
        for (const OneRouting& piece : qAsConst(routing->mlOneRouting))
            pieces.append(piece.mlGLink);
        return pieces;
    };
    return true;
}();

// The lane pair's ids of a lane connector; false when its record or a lane is missing.
bool lanePairOf(GLaneConnector* laneConnector, int& fromLaneId, int& toLaneId)
{
    const LaneConnector* record = laneConnector ? laneConnector->mpLaneConnector : nullptr;
    if (!record || !record->mpFromLane || !record->mpToLane)
        return false;
    fromLaneId = int(record->mpFromLane->laneID);
    toLaneId = int(record->mpToLane->laneID);
    return true;
}

} // namespace

// --- OneRouting -------------------------------------------------------------

OneRouting::OneRouting(QList<GLink*>& links)
    : mlGLink(links)
{
}

OneRouting::OneRouting(QList<GLink*>& links, double length)
    : mLength(length)
    , mlGLink(links)
{
}

OneRouting::~OneRouting()
{
    mlGLink.clear();
}

void OneRouting::calculateLangth()
{
    mLength = 0.0;
}

// --- construction -----------------------------------------------------------

GRouting::GRouting(GDecisionPoint* pDecisionPoint, OneRouting routing)
    : mpGDecisionPoint(pDecisionPoint)
{
    markChanged();
    if (!routing.mlGLink.isEmpty()) {
        mlOneRouting.append(routing);
        mpEndGLink = routing.mlGLink.last();
    }

    double z = kBaseZ;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        if (piece.mlGLink.isEmpty())
            break;
        for (int i = 0; i + 1 < piece.mlGLink.size(); ++i) {
            GLink* a = piece.mlGLink.at(i);
            GLink* b = piece.mlGLink.at(i + 1);
            if (a)
                z = std::max(z, a->zValue());
            if (b)
                z = std::max(z, b->zValue());
            if (GConnector* connector = RoutingLinks::connectorBetween(a, b))
                z = std::max(z, connector->zValue());
        }
    }
    setZValue(z + kZRaise);
    mProportion = 1.0;
}

GRouting::~GRouting()
{
    mpEndGLink = nullptr;
    mpGDecisionPoint = nullptr;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        for (GLink* link : piece.mlGLink) {
            if (!link)
                continue;
            QWriteLocker locker(&link->mRoutingFlagLock);
            link->mlGRouting.removeAll(this);
        }
    }
    deleteLaneStructs();
    mlOneRouting.clear();
    delete mpOwnedRecord;
    mpOwnedRecord = nullptr;
}

GRouting* GRouting::iToGRouting(IRouting* routing)
{
    return dynamic_cast<GRouting*>(routing);
}

void GRouting::markChanged()
{
    mChangeStamp.store(gLastChangeStamp.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_release);
}

// --- road list ----------------------------------------------------------------

void GRouting::buildRoadList()
{
    mlRoad.clear();
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        const QList<GLink*>& links = piece.mlGLink;
        if (links.isEmpty())
            continue;
        ISection* first = links.first();
        if (mlRoad.isEmpty() || mlRoad.last() != first)
            mlRoad.append(first);
        for (int i = 0; i + 1 < links.size(); ++i) {
            // A gap between two links is kept as a null section.
            mlRoad.append(RoutingLinks::connectorBetween(links.at(i), links.at(i + 1), true));
            mlRoad.append(links.at(i + 1));
        }
    }
    markChanged();
}

void GRouting::buildLCS()
{
    for (int p = 0; p < mlOneRouting.size(); ++p) {
        const QList<GLink*> links = mlOneRouting.at(p).mlGLink;
        if (links.isEmpty())
            break;
        QList<GLink*> confirmed;
        for (int i = 0; i + 1 < links.size(); ++i) {
            GLink* a = links.at(i);
            GLink* b = links.at(i + 1);
            if (confirmed.isEmpty())
                confirmed.append(a);
            GConnector* connector = RoutingLinks::connectorBetween(a, b);
            if (!connector) {
                // The route is broken here: this piece keeps its connected
                // head; the other pieces stay as they are.
                mlOneRouting[p].mlGLink = confirmed;
                break;
            }
            const long key = connector->id();
            for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
                int fromLaneId = 0;
                int toLaneId = 0;
                if (!lanePairOf(laneConnector, fromLaneId, toLaneId))
                    continue;
                auto* pair = new LCStruct(fromLaneId, toLaneId);
                QWriteLocker locker(&mLCStructLock);
                if (!mhLCStruct.contains(key, pair))
                    mhLCStruct.insert(key, pair);
            }
            confirmed.append(b);
        }
    }
    markChanged();
}

void GRouting::releaseLCStruct()
{
    deleteLaneStructs();
}

void GRouting::deleteLaneStructs()
{
    QList<long> keys;
    {
        QReadLocker locker(&mLCStructLock);
        keys = mhLCStruct.uniqueKeys();
    }
    QList<LCStruct*> pairs;
    for (long key : qAsConst(keys)) {
        QWriteLocker locker(&mLCStructLock);
        pairs += mhLCStruct.values(key);
        mhLCStruct.remove(key);
    }
    // A pair stored under two keys is freed once.
    const QSet<LCStruct*> distinct(pairs.cbegin(), pairs.cend());
    qDeleteAll(distinct);
    {
        QWriteLocker locker(&mLCStructLock);
        mhLCStruct.clear();
    }
    markChanged();
}

bool GRouting::isInRouting(ISection* section)
{
    return contain(section);
}

bool GRouting::containsConnector(GConnector* connector)
{
    if (!connector)
        return false;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        if (piece.mlGLink.isEmpty())
            continue;
        if (piece.mlGLink.contains(connector->mpFromGLink) && piece.mlGLink.contains(connector->mpToGLink))
            return true;
    }
    return false;
}

void GRouting::adjust()
{
    prepareGeometryChange();
}

// --- IRouting -------------------------------------------------------------------

long GRouting::id()
{
    return mId;
}

long GRouting::deciPointId()
{
    if (!mpGDecisionPoint || !mpGDecisionPoint->mpDecisionPoint)
        return kNoDecisionPointId;
    return mpGDecisionPoint->mpDecisionPoint->deciPointID;
}

double GRouting::calcuLength(UnitOfMeasure unit)
{
    QList<GLink*> links;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        for (GLink* link : piece.mlGLink) {
            if (!links.contains(link))
                links.append(link);
        }
    }
    double sum = 0.0;
    for (int j = 0; j < links.size(); ++j) {
        GLink* link = links.at(j);
        // A link that could not be found leaves the route broken.
        if (!link)
            return 0.0;
        if (j == 0) {
            const DecisionPoint* record = mpGDecisionPoint ? mpGDecisionPoint->mpDecisionPoint : nullptr;
            if (record && mpGDecisionPoint->mpGLink == link)
                sum += link->distToLastPoint(QPointF(record->X, record->Y));
            else
                sum += RoutingLinks::storedLength(link);
            continue;
        }
        GConnector* connector = gpScene ? gpScene->findGConnectorByTwoGLink(links.at(j - 1), link) : nullptr;
        if (!connector)
            return 0.0;
        sum += connector->length(UnitOfMeasure::Default) + RoutingLinks::storedLength(link);
    }
    return sum * withLM(unit);
}

bool GRouting::contain(ISection* section)
{
    return section && mlRoad.contains(section);
}

ISection* GRouting::nextRoad(ISection* section)
{
    if (!section)
        return nullptr;
    const int index = mlRoad.indexOf(section);
    if (index < 0 || index + 1 >= mlRoad.size())
        return nullptr;
    return mlRoad.at(index + 1);
}

QList<ILink*> GRouting::getLinks()
{
    QList<ILink*> result;
    for (const OneRouting& piece : qAsConst(mlOneRouting)) {
        const QList<GLink*>& links = piece.mlGLink;
        if (links.isEmpty())
            continue;
        ILink* first = links.first();
        if (result.isEmpty() || result.last() != first)
            result.append(first);
        for (int i = 1; i < links.size(); ++i)
            result.append(links.at(i));
    }
    return result;
}

double GRouting::currRatio()
{
    const DecisionPoint* record = mpGDecisionPoint ? mpGDecisionPoint->mpDecisionPoint : nullptr;
    if (!record)
        return 1.0;
    // Without a programming interface no run is going on: time 0.
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    const qint64 t = simu ? qint64(simu->simuTimeIntervalWithAcceMutiples()) : 0;
    for (const RoutingFlowByInterval* interval : record->flowRatioIntervals) {
        if (!interval || qint64(interval->endTime) * 1000 <= t)
            continue;
        for (const RoutingFLowRatio* ratio : interval->ratios) {
            if (ratio && ratio->routingID == mId)
                return ratio->ratio;
        }
        return 1.0;
    }
    return 1.0;
}

void GRouting::setVehiStopAtEnd(bool stop)
{
    mbVehiStopAtEnd = stop;
}
