// Bus lines along chains of links, bus stations on lanes, and the stop
// settings and passenger arrivals of a station on a line.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiMessages.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

namespace {

constexpr int kTextErrorTitle = 63;       // "错误信息"
constexpr int kTextNoBusLineId = 72;

double busSceneLength(double value, UnitOfMeasure unit)
{
    const double scale = gNet.config() && gNet.config()->scale > 0.0 ? gNet.config()->scale : 1.0;
    return unit == UnitOfMeasure::Metric ? value / scale : value;
}

void repaintBusView()
{
    if (gpView && gpScene)
        gpScene->update(gpView->sceneRect());
}

// The entry of the station on the line; null when the line does not serve it.
BusStationLine* stationEntry(GBusLine* line, GBusStation* station)
{
    if (!line || !line->mpBusLine || !station || !station->mpBusStation)
        return nullptr;
    for (BusStationLine* entry : line->mpBusLine->stationLines) {
        if (entry && entry->busStationID == station->mpBusStation->busStationID
            && entry->busLineID == line->mpBusLine->busLineID)
            return entry;
    }
    return nullptr;
}

} // namespace

IBusLine* NetInterfaceBaseImpl::createBusLine(QList<ILink*> links)
{
    if (links.isEmpty() || !gpScene)
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("BusLine"));
    if (id < 1) {
        NetApiMessages::showWithView(netTextTable()[kTextErrorTitle], netTextTable()[kTextNoBusLineId],
                                     QMessageBox::Yes);
        return nullptr;
    }
    QList<GLink*> path;
    if (GLink* first = GLink::iToGLink(links.first()))
        path.append(first);
    if (path.isEmpty())
        return nullptr;
    for (int i = 1; i < links.size(); ++i) {
        GLink* next = GLink::iToGLink(links.at(i));
        GLink* origin = path.last();
        if (!next || next == origin)
            continue;
        QList<OneRouting> routes;
        GRouting::calcuShortestRouting(origin, next, routes);
        // No way on: the path ends at the last link reached.
        if (routes.isEmpty() || routes.first().mlGLink.isEmpty())
            break;
        QList<GLink*> route = routes.first().mlGLink;
        if (route.first() == origin)
            route.removeFirst();
        path.append(route);
    }
    auto* record = new BusLine;
    record->busLineID = int(id);
    record->name = QString::number(id);
    record->links.clear();
    record->roadIds.clear();
    for (GLink* link : qAsConst(path)) {
        record->links.append(link->mpLink);
        record->roadIds.append(int(link->id()));
    }
    auto* line = new GBusLine(record, gpScene);
    line->buildPath(gpScene);
    line->setVisible(true);
    line->setSelected(true);
    gpScene->addItemToScene(line);
    gpScene->mlGBusLine.append(line);
    repaintBusView();
    return line;
}

IBusStation* NetInterfaceBaseImpl::createBusStation(ILane* lane, double length, double distance, QString name,
                                                    UnitOfMeasure unit)
{
    GLane* laneItem = GLane::iToGLane(lane);
    if (!laneItem || !laneItem->mpGLink || !gpScene)
        return nullptr;
    const double stationLength = busSceneLength(length, unit);
    const double toStart = busSceneLength(distance, unit);
    const long id = getIDByItemName(QStringLiteral("BusStation"));
    if (id < 1)
        return nullptr;
    QPointF centre;
    if (!laneItem->getPointByDist(toStart + stationLength / 2.0, centre))
        return nullptr;
    auto* record = new BusStation(laneItem->mpGLink->mpLink, lane->number() + 1);
    record->busStationID = int(id);
    record->name = name.isEmpty() ? QString::number(id) : name;
    record->x = centre.x();
    record->y = centre.y();
    record->length = stationLength;
    auto* station = new GBusStation(record);
    station->setDistToStart(toStart);
    station->setVisible(true);
    station->setSelected(true);
    gpScene->addItemToScene(station);
    gpScene->mlGBusStation.append(station);
    repaintBusView();
    return station;
}

bool NetInterfaceBaseImpl::addBusStationToLine(IBusLine* line, IBusStation* station)
{
    GBusLine* lineItem = GBusLine::iToBusLine(line);
    GBusStation* stationItem = GBusStation::iToGBusStation(station);
    if (!lineItem || !stationItem || !lineItem->mpBusLine || !stationItem->mpBusStation)
        return false;
    for (IBusStation* served : line->stations()) {
        if (served && served->id() == station->id())
            return false;
    }
    ILink* stationLink = station->link();
    bool onLine = false;
    for (ILink* link : line->links()) {
        if (stationLink && link && link->id() == stationLink->id())
            onLine = true;
    }
    if (!onLine)
        return false;
    const long id = getIDByItemName(QStringLiteral("BusStationLine"));
    if (id < 1)
        return false;
    auto* entry = new BusStationLine;
    entry->stationLineID = int(id);
    entry->busStationID = int(station->id());
    entry->busLineID = int(line->id());
    lineItem->mlGBusStation.append(stationItem);
    lineItem->mpBusLine->stationLines.append(entry);
    lineItem->sortGBusStation();
    return true;
}

bool NetInterfaceBaseImpl::editBusStationBasicInformation(IBusLine* line, IBusStation* station, int parkingTime,
                                                          double getOutPercent, double getOnTimePerPerson,
                                                          double getOutTimePerPerson)
{
    BusStationLine* entry = stationEntry(GBusLine::iToBusLine(line), GBusStation::iToGBusStation(station));
    if (!entry)
        return false;
    entry->parkingTime = parkingTime;
    entry->leavingPercent = getOutPercent;
    entry->getOnTimePerson = getOnTimePerPerson;
    entry->getOutTimePerson = getOutTimePerPerson;
    return true;
}

bool NetInterfaceBaseImpl::editBusStation(IBusLine* line, IBusStation* station,
                                          QList<Online::PassengerArrivings> arrivals)
{
    BusStationLine* entry = stationEntry(GBusLine::iToBusLine(line), GBusStation::iToGBusStation(station));
    if (!entry)
        return false;
    entry->releasePassengerArriving();
    for (const Online::PassengerArrivings& arrival : arrivals) {
        long id = 0;
        DBTools::getID(gDB, id);
        entry->passengerArrivings.append(
            new PassengerArriving(id, arrival.startTime, arrival.endTime, arrival.passengerCount));
    }
    return true;
}

bool NetInterfaceBaseImpl::removeBusLine(IBusLine* line)
{
    GBusLine* item = GBusLine::iToBusLine(line);
    if (!item || !gpScene)
        return false;
    // The engine's bus departures read the line: taken out between two steps only.
    return SimuEditGate::runEdit([&] {
        gpScene->removeGBusLine(item, nullptr, false);
        const ListHash<GLink*> links = gpScene->mlGLink;
        for (GLink* link : links)
            link->withGBusLine();
        const ListHash<GConnector*> connectors = gpScene->mlGConnector;
        for (GConnector* connector : connectors)
            connector->withGBusLine();
    });
}

bool NetInterfaceBaseImpl::removeBusStation(IBusStation* station)
{
    GBusStation* item = GBusStation::iToGBusStation(station);
    if (!item || !gpScene)
        return false;
    gpScene->removeGBusStation(item, nullptr, false);
    return true;
}

bool NetInterfaceBaseImpl::removeBusStationFromLine(IBusLine* line, IBusStation* station)
{
    GBusLine* lineItem = GBusLine::iToBusLine(line);
    GBusStation* stationItem = GBusStation::iToGBusStation(station);
    if (!lineItem || !stationItem || !lineItem->mlGBusStation.contains(stationItem))
        return false;
    lineItem->mlGBusStation.removeAll(stationItem);
    if (lineItem->mpBusLine && stationItem->mpBusStation) {
        QList<BusStationLine*>& entries = lineItem->mpBusLine->stationLines;
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i) && entries.at(i)->busStationID == stationItem->mpBusStation->busStationID)
                delete entries.takeAt(i);
        }
    }
    return true;
}

QList<IBusLine*> NetInterfaceBaseImpl::buslines()
{
    QList<IBusLine*> result;
    if (!gpScene)
        return result;
    for (GBusLine* line : gpScene->mlGBusLine)
        result.append(line);
    return result;
}

IBusLine* NetInterfaceBaseImpl::findBusline(long id)
{
    if (!gpScene)
        return nullptr;
    for (GBusLine* line : gpScene->mlGBusLine) {
        if (line->mpBusLine && line->mpBusLine->busLineID == id)
            return line;
    }
    return nullptr;
}

IBusLine* NetInterfaceBaseImpl::findBuslineByFirstLinkId(long linkId)
{
    if (!gpScene)
        return nullptr;
    const QList<GBusLine*> lines = gpScene->mlGBusLine;
    for (GBusLine* line : lines) {
        if (line->mpBusLine && !line->mpBusLine->roadIds.isEmpty() && line->mpBusLine->roadIds.first() == linkId)
            return line;
    }
    return nullptr;
}

QList<IBusStation*> NetInterfaceBaseImpl::busStations()
{
    QList<IBusStation*> result;
    if (!gpScene)
        return result;
    for (GBusStation* station : gpScene->mlGBusStation)
        result.append(station);
    return result;
}

IBusStation* NetInterfaceBaseImpl::findBusStation(long id)
{
    return gpScene ? gpScene->findGBusStationByID(id) : nullptr;
}

QList<IBusStationLine*> NetInterfaceBaseImpl::findBusStationLineByStationId(long stationId)
{
    QList<IBusStationLine*> result;
    if (!gpScene)
        return result;
    for (GBusLine* line : gpScene->mlGBusLine) {
        if (!line->mpBusLine)
            continue;
        for (BusStationLine* entry : line->mpBusLine->stationLines) {
            if (entry && entry->busStationID == stationId)
                result.append(entry);
        }
    }
    return result;
}
