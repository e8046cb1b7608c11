#include "VELK_DB/records/Net.h"

#include "VELK_DB/records/NetIndexLock.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/OwnedRecords.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <mutex>
#include <utility>

// The class-wide statics come before gNet so that gNet, destroyed first at
// exit, never outlives them.
QReadWriteLock Net::mhLinkLock;
QReadWriteLock Net::mhLaneLock;
QReadWriteLock Net::mhConnectorLock;
QList<Link*> Net::mlLinkTemp;
QList<Lane*> Net::mlLaneTemp;
QList<Connector*> Net::mlConnectorTemp;
QList<SignalController*> Net::mlTrafficLightTemp;

Net gNet;

namespace {

constexpr int kFirstMultiNetworkVersion = 6;
// The scene size of old networks, which the configuration does not take over.
constexpr double kOldSceneWidth = 600.0;
constexpr double kOldSceneHeight = 400.0;

// Guards the holding lists, which removeNet, copyBaseInfo and releaseNet share.
std::mutex& holdingMutex()
{
    static std::mutex mutex;
    return mutex;
}

template <typename T>
void appendOnce(QList<T*>& holding, const QList<T*>& records)
{
    QSet<T*> held(holding.cbegin(), holding.cend());
    for (T* record : records) {
        if (record && !held.contains(record)) {
            held.insert(record);
            holding.append(record);
        }
    }
}

// Takes every entry out of an index under the write side of its lock.
template <typename T>
QList<T*> takeAll(QHash<long, T*>& index, QReadWriteLock& lock)
{
    NetIndexLock locker(lock, NetIndexLock::Mode::Write);
    const QList<T*> records = index.values();
    index.clear();
    return records;
}

template <typename T>
QList<T*> valuesUnder(const QHash<long, T*>& index, QReadWriteLock& lock)
{
    NetIndexLock locker(lock, NetIndexLock::Mode::Read);
    return index.values();
}

// Records of `records` that `other` does not index (those stay in use there).
template <typename T>
QList<T*> notIn(const QList<T*>& records, const QList<T*>& other)
{
    const QSet<T*> kept(other.cbegin(), other.cend());
    QList<T*> dropped;
    for (T* record : records) {
        if (!kept.contains(record))
            dropped.append(record);
    }
    return dropped;
}

template <typename T>
void disposeOrHold(T* replaced, const T* source, QList<T*>& holding)
{
    if (!replaced)
        return;
    if (replaced != source) {
        delete replaced;
        return;
    }
    std::lock_guard<std::mutex> locker(holdingMutex());
    appendOnce(holding, QList<T*>{replaced});
}

} // namespace

Net::Net()
    : sourceType(QStringLiteral("QUOREL"))
    , mpConfig(new Configuration(nullptr))
{
}

Net::Net(const Net& other)
    : IRoadNet()
    , sourceType(QStringLiteral("QUOREL"))
    , mpConfig(new Configuration(nullptr))
{
    copyBaseInfo(other, true);
}

Net& Net::operator=(const Net& other)
{
    if (this != &other)
        copyBaseInfo(other, true);
    return *this;
}

Net::~Net()
{
    delete mpConfig;
}

long Net::id()
{
    return netId;
}

QString Net::netName()
{
    return name;
}

QString Net::url()
{
    return sourceUrl;
}

QString Net::type()
{
    return sourceType;
}

QString Net::bkgUrl()
{
    return backgroundUrl;
}

QString Net::explain()
{
    return caption;
}

QJsonObject Net::otherAttrs()
{
    const QJsonDocument document = QJsonDocument::fromJson(otherAttrsJson.toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

QPointF Net::centerPoint(UnitOfMeasure unit)
{
    const double scale = gNet.config()->scale;
    return QPointF(UnitConversion::fromScene(centerX, unit, scale),
                   UnitConversion::fromScene(centerY, unit, scale));
}

void Net::copyBaseInfo(const Net& other, bool deep)
{
    if (&other == this)
        return;
    netId = other.netId;
    name = other.name;
    sourceUrl = other.sourceUrl;
    sourceType = other.sourceType;
    backgroundUrl = other.backgroundUrl;
    caption = other.caption;
    otherAttrsJson = other.otherAttrsJson;
    centerX = other.centerX;
    centerY = other.centerY;
    isDefault = other.isDefault;
    mbBackgroundUpdating = other.mbBackgroundUpdating;
    mpConfig->copy(*other.mpConfig);

    // The records this network no longer indexes would be lost otherwise:
    // they wait in the holding lists like those of a closed network, unless
    // `other` still indexes them.
    const QList<Link*> otherLinks = valuesUnder(other.mhLink, mhLinkLock);
    const QList<Lane*> otherLanes = valuesUnder(other.mhLane, mhLaneLock);
    const QList<Link*> droppedLinks = notIn(takeAll(mhLink, mhLinkLock), otherLinks);
    const QList<Lane*> droppedLanes = notIn(takeAll(mhLane, mhLaneLock), otherLanes);
    QList<Connector*> droppedConnectors;
    QList<Connector*> otherConnectors;
    if (deep) {
        otherConnectors = valuesUnder(other.mhConnector, mhConnectorLock);
        droppedConnectors = notIn(takeAll(mhConnector, mhConnectorLock), otherConnectors);
    }
    {
        std::lock_guard<std::mutex> locker(holdingMutex());
        appendOnce(mlConnectorTemp, droppedConnectors);
        appendOnce(mlLaneTemp, droppedLanes);
        appendOnce(mlLinkTemp, droppedLinks);
    }
    if (!deep)
        return; // the connector and signal-controller indexes keep their entries

    for (Link* link : otherLinks)
        copyLinkTo(link, this);
    for (Connector* connector : otherConnectors)
        copyConnectorTo(connector, this);
    // mhTrafficLight is neither copied nor cleared.
}

int Net::readConfiguration(QSqlDatabase& db, long netId)
{
    QSqlQuery query(db);
    const bool multiNetwork = DBTools::dbVer() >= kFirstMultiNetworkVersion;
    if (multiNetwork) {
        query.prepare(QStringLiteral("select * from Configuration where NetId = :netId"));
        query.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    } else {
        query.prepare(QStringLiteral("select * from Configuration"));
    }
    if (!query.exec() || !query.next()) {
        mpConfig->sceneWidth = 5000.0;
        mpConfig->sceneHeight = 5000.0;
        mpConfig->scale = 1.0;
        mpConfig->showBackgroundMap = true;
        mpConfig->showGrid = true;
        mpConfig->scaleFactor = 1.0;
        return 0;
    }

    // A missing column reads as 0 or empty text.
    const QSqlRecord row = query.record();
    auto column = [&row](const char* name) { return row.value(QString::fromLatin1(name)); };
    const double width = column("sceneWidth").toDouble();
    const double height = column("sceneHeight").toDouble();
    if (width != kOldSceneWidth && height != kOldSceneHeight) {
        mpConfig->sceneWidth = width;
        mpConfig->sceneHeight = height;
    }
    mpConfig->scale = column("scale").toDouble();
    mpConfig->showGrid = column("showGrid").toString() == QLatin1String("T");
    mpConfig->showBackgroundMap = column("showBackgroundMap").toString() == QLatin1String("T");
    mpConfig->scaleFactor = column("scaleFactor").toDouble();

    // The picture of the network asked for: for another network than gNet it
    // is read again by that network's id (never gNet's). Both paths decode the
    // column alike: raw bytes in SQLite, Base64 text on a server.
    const QByteArray stored = netId != gNet.netId ? DBTools::selectBackgroundMap(db, netId)
                                                  : column("backgroundMap").toByteArray();
    mpConfig->backgroundMap = DBTools::mDbDriver == QLatin1String("QSQLITE")
                                  ? stored
                                  : QByteArray::fromBase64(stored);
    return 0;
}

Link* Net::getLinkById(long id)
{
    NetIndexLock locker(mhLinkLock, NetIndexLock::Mode::Read);
    return mhLink.value(id, nullptr);
}

Lane* Net::getLaneById(long id)
{
    // Walks the links' own lane lists, not mhLane.
    NetIndexLock locker(mhLinkLock, NetIndexLock::Mode::Read);
    for (Link* link : qAsConst(mhLink)) {
        for (Lane* lane : qAsConst(link->mlLane)) {
            if (lane->laneID == id)
                return lane;
        }
    }
    return nullptr;
}

Connector* Net::getConnectorById(long id)
{
    NetIndexLock locker(mhConnectorLock, NetIndexLock::Mode::Read);
    return mhConnector.value(id, nullptr);
}

LaneConnector* Net::getLaneConnectorById(long fromLaneId, long toLaneId)
{
    NetIndexLock locker(mhConnectorLock, NetIndexLock::Mode::Read);
    for (Connector* connector : qAsConst(mhConnector)) {
        for (LaneConnector* laneConnector : qAsConst(connector->mlLaneConnector)) {
            if (laneConnector->mpFromLane && laneConnector->mpToLane
                && laneConnector->mpFromLane->laneID == fromLaneId
                && laneConnector->mpToLane->laneID == toLaneId)
                return laneConnector;
        }
    }
    return nullptr;
}

SignalController* Net::getSignalControllerById(long id)
{
    for (SignalController* controller : qAsConst(mhTrafficLight)) {
        if (controller->id() == id)
            return controller;
    }
    return nullptr;
}

SignalPhase* Net::getSignalPhaseById(long id)
{
    for (SignalController* controller : qAsConst(mhTrafficLight)) {
        // The first matching phase of the last plan that has one.
        SignalPhase* found = nullptr;
        for (SignalPlan* plan : qAsConst(controller->planList)) {
            for (SignalPhase* phase : qAsConst(plan->phaseList)) {
                if (phase->id() == id) {
                    found = phase;
                    break;
                }
            }
        }
        if (found)
            return found;
    }
    return nullptr;
}

void Net::insertLink(Link* link)
{
    if (!link)
        return;
    NetIndexLock locker(mhLinkLock, NetIndexLock::Mode::Write);
    mhLink.insert(link->linkID, link);
}

void Net::insertLane(Lane* lane)
{
    if (!lane)
        return;
    NetIndexLock locker(mhLaneLock, NetIndexLock::Mode::Write);
    mhLane.insert(lane->laneID, lane);
}

void Net::insertConnector(Connector* connector)
{
    if (!connector)
        return;
    NetIndexLock locker(mhConnectorLock, NetIndexLock::Mode::Write);
    mhConnector.insert(connector->connID, connector);
}

QList<Link*> Net::lLink()
{
    return valuesUnder(mhLink, mhLinkLock);
}

QList<Connector*> Net::lConnector()
{
    return valuesUnder(mhConnector, mhConnectorLock);
}

void Net::removeNet()
{
    const QList<Connector*> connectors = takeAll(mhConnector, mhConnectorLock);
    const QList<Lane*> lanes = takeAll(mhLane, mhLaneLock);
    const QList<Link*> links = takeAll(mhLink, mhLinkLock);
    const QList<SignalController*> controllers = mhTrafficLight.values();
    mhTrafficLight.clear();
    {
        std::lock_guard<std::mutex> locker(holdingMutex());
        appendOnce(mlConnectorTemp, connectors);
        appendOnce(mlLaneTemp, lanes);
        appendOnce(mlLinkTemp, links);
        appendOnce(mlTrafficLightTemp, controllers);
    }
    mpConfig->init();
}

void Net::disposeReplaced(Link* replaced, const Link* source)
{
    disposeOrHold(replaced, source, mlLinkTemp);
}

void Net::disposeReplaced(Connector* replaced, const Connector* source)
{
    disposeOrHold(replaced, source, mlConnectorTemp);
}

void Net::releaseNet()
{
    std::lock_guard<std::mutex> locker(holdingMutex());

    // Each connector deletes its lane connectors.
    OwnedRecords::deleteEach(std::exchange(mlConnectorTemp, {}));

    // A lane that a link owns dies with that link: one of the held links, or
    // the link that made it (which may be an editor's copy outside any index).
    QSet<Lane*> heldByLinks;
    for (const Link* link : qAsConst(mlLinkTemp)) {
        if (link) {
            OwnedRecords::collect(heldByLinks, link->mlLane);
            OwnedRecords::collect(heldByLinks, link->mlRetiredLane);
        }
    }
    QSet<Lane*> freeLanes;
    for (Lane* lane : std::exchange(mlLaneTemp, {})) {
        if (lane && !lane->mpOwnerLink && !heldByLinks.contains(lane))
            freeLanes.insert(lane);
    }
    qDeleteAll(freeLanes);

    // Each link deletes its lanes, vertices and nodes.
    OwnedRecords::deleteEach(std::exchange(mlLinkTemp, {}));

    // Controllers do not own their plans, nor plans their phases; once the
    // network is closed nothing else holds them.
    const QList<SignalController*> controllers = std::exchange(mlTrafficLightTemp, {});
    QSet<SignalController*> uniqueControllers;
    QSet<SignalPlan*> plans;
    QSet<SignalPhase*> phases;
    OwnedRecords::collect(uniqueControllers, controllers);
    for (SignalController* controller : qAsConst(uniqueControllers)) {
        OwnedRecords::collect(plans, controller->planList);
        for (SignalPlan* plan : qAsConst(controller->planList)) {
            if (plan)
                OwnedRecords::collect(phases, plan->phaseList);
        }
    }
    qDeleteAll(phases);
    qDeleteAll(plans);
    qDeleteAll(uniqueControllers);
}
