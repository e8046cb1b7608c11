// The loading sequence: open the database, choose the network, create the
// items kind by kind in a fixed order (so that every item finds what it refers
// to), then let the models and the plug-in finish, apply the run settings of
// the configuration and restore the stored view. Both variants take the same
// kinds in the same order; they differ only in how links, bus lines and
// decision points are created.

#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/DriveFollowedModelParam.h"
#include "VELK_DB/records/config/DriveFollowedModelParamOVM.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann74.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann99.h"
#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/road/DrawPermission.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/loading/VersionOneUpgrade.h"
#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"
#include "VELK_WIN/mainwindow/VELK.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonValue>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QWriteLocker>
#include <QtSql/QSqlDatabase>

#include <algorithm>
#include <memory>

namespace {

constexpr int kSequenceChunkSize = 200;
constexpr int kSequenceMaxAccuracy = 100;

// Title lines of the kinds, by row of the UI text table.
enum SequenceText {
    kSeqConfig = 330,
    kSeqLinks = 331,
    kSeqArrows = 333,
    kSeqConnectors = 334,
    kSeqAreas = 335,
    kSeqAreaOfLink = 336,
    kSeqStations = 337,
    kSeqBusLines = 338,
    kSeqDecisionPoints = 339,
    kSeqDeparturePoints = 340,
    kSeqCollectors = 341,
    kSeqQueueCounters = 342,
    kSeqTravelDetectors = 343,
    kSeqDetectors = 344,
    kSeqSpeedAreas = 345,
    kSeqParameters = 346,
    kSeqRelations = 347,
    kSeqRoadWork = 353,
    kSeqAccidents = 354,
    kSeqLimited = 373,
    kSeqReconstructions = 374,
    kSeqRectAreas = 355,
    kSeqEllipseAreas = 356,
    kSeqTriangleAreas = 357,
    kSeqFanAreas = 358,
    kSeqPolygonAreas = 359,
    kSeqSideWalks = 360,
    kSeqCrossWalks = 361,
    kSeqPathStartPoints = 362,
    kSeqPathEndPoints = 363,
    kSeqPathMiddlePoints = 364,
    kSeqPaths = 365,
    kSeqStartPointConfigs = 366,
    kSeqCrossWalkLamps = 367,
    kSeqPedestrianTypes = 368,
    kSeqPedestrianCompositions = 369,
    kSeqLayers = 370,
    kSeqPedestrianDecisionPoints = 371,
    kSeqDecisionPointConfigs = 372,
    kSeqQueueRegions = 375,
    kSeqPedestrianDetectors = 377,
    kSeqAreaEvaluation = 379,
    kSeqGateGroups = 380,
    kSeqHeatmap = 382,
};

// A configuration value that is present and not null.
bool sequenceHas(const QJsonObject& config, const char* key, QJsonValue& value)
{
    value = config.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

bool sequenceTrue(const QJsonObject& config, const char* key)
{
    QJsonValue value;
    return sequenceHas(config, key, value) && value.toVariant().toBool();
}

} // namespace

bool OpenFileWatcherWindow::openFile(QSqlDatabase& db, int netIdHint)
{
    if (sequenceTrue(gJsonConfig, "__enableloadnetmultithread"))
        return openFileMultiThread(db, netIdHint);
    return runSequence(db, netIdHint, false);
}

bool OpenFileWatcherWindow::openFileMultiThread(QSqlDatabase& db, int netIdHint)
{
    return runSequence(db, netIdHint, true);
}

bool OpenFileWatcherWindow::openAndChooseNetwork(QSqlDatabase& db, int netIdHint, bool notZh)
{
    if (netIdHint >= 0) {
        if (!gDB.isOpen() && DBTools::openDatabase(db, mPath, false) && !DBTools::selectNetById(db, mNetId)) {
            DBTools::initDictionary(db, mNetId, notZh);
            DBTools::selectNetById(db, mNetId);
        }
        return true;
    }
    int version = 2;
    if (DBTools::mDbDriver != QLatin1String("QSQLITE") || mPath.isEmpty())
        version = 3;
    DBTools::setDbVersion(version);
    if (!DBTools::openDatabase(db, mPath, false))
        return false;
    if (mNetId < 0) {
        // The network with the smallest id.
        if (DBTools::selectNetIdByName(db, QString()))
            mNetId = gNet.netId;
    } else if (!DBTools::selectNetById(db, mNetId)) {
        DBTools::initDictionary(db, mNetId, notZh);
        DBTools::selectNetById(db, mNetId);
    }
    if (mNetId < 0) {
        // A database without a network gets network 0.
        DBTools::insertNet(db, true);
        DBTools::initDictionary(db, 0, notZh);
        DBTools::selectNetById(db, 0);
        mNetId = 0;
    }
    return true;
}

bool OpenFileWatcherWindow::runSequence(QSqlDatabase& db, int netIdHint, bool parallel)
{
    mLastErrorText.clear();
    const QJsonObject config = gJsonConfig;
    QJsonValue language;
    const bool notZh = sequenceHas(config, "__language", language) && language.toString() != QLatin1String("zh_CN");
    gSpecialWords.setLangIsNotZh(notZh);

    // The file must be writable by its owner (never by everyone).
    if (!mPath.isEmpty() && QFileInfo(mPath).isFile())
        QFile::setPermissions(mPath, QFile::permissions(mPath) | QFile::ReadOwner | QFile::WriteOwner);

    openAndChooseNetwork(db, netIdHint, notZh);
    if (!gDB.isOpen()) {
        gsDbPath.clear();
        if (mpVelk)
            mpVelk->writeDataToReg(QStringLiteral("msDbPath"), gsDbPath);
        mLastErrorText = storageErrorText();
        return false;
    }
    if (!DBTools::selectNetById(db, mNetId)) {
        mLastErrorText = QStringLiteral("network %1 is not in the database").arg(mNetId);
        return false;
    }
    if (!gpScene) {
        mLastErrorText = QStringLiteral("no scene to load the network into");
        return false;
    }

    // Preparation.
    DBTools::setDbVersion(DBTools::hasErrorFieldName(db) ? 1 : int(DBTools::selectDbVersion(db)));
    gsDbPath = mPath;
    if (mpVelk)
        mpVelk->writeDataToReg(QStringLiteral("msDbPath"), gsDbPath);
    CustomerNet* customer = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (customer)
        customer->beforeLoadNet();
    resetScene();
    DBTools::selectNetById(db, mNetId);
    if (gpView)
        gpView->initView();
    if (mpVelk) {
        const QString version = mpVelk->appVersion().msVersionName;
        mpVelk->setWindowTitle(mPath.isEmpty() ? QStringLiteral("%1--DB:%2--NetId:%3")
                                                     .arg(version, gDB.databaseName(), QString::number(gNet.netId))
                                               : QStringLiteral("%1--%2").arg(version, mPath));
    }
    setTitleText(kSeqConfig);
    setMessageText(QString());
    setProgressRange(1, 10000);
    for (int i = 1; i < 100; ++i) {
        if (i == 10)
            loadBackgroundMap(db, mNetId);
        setProgressValue(i);
    }

    if (!createKinds(db, parallel))
        return false;

    gNetDisplayConfig.readNetDisplayConfig(db, mNetId);
    gRoutingTools.init();
    relateLinksAndBusLines();
    applyRunSettings();

    // Smooth refresh is off where the product of accuracy and speed-up lies in the view's band.
    if (gpView) {
        const double p = double(gSimuConfig.mSimuAccuracy) * gSimuConfig.acceMultiples();
        if (gpView->mdSmoothOffLow <= p && p <= gpView->mdSmoothOffHigh)
            gpView->mbEnableRefreshSmooth = false;
        gpView->mbSmoothSetByUser = false;
    }
    if (gpPubModel) {
        if (IModelNet* modelNet = gpPubModel->modelNet())
            modelNet->afterLoadNet();
    }
    // The run-time relations are built while loading only for a plug-in's network hooks.
    if (customer) {
        gbIsPermittedToDraw = customer->isPermitForCustDraw();
        gpScene->buildRelations();
        customer->afterLoadNet();
    }
    if (mEntryName == QLatin1String("openFileByKey"))
        *gpScene->netSelf() = gNet;
    if (!config.isEmpty() && gpVelkInterface && gpVelkInterface->simuInterface()
        && sequenceTrue(config, "__simuafterload"))
        gpVelkInterface->simuInterface()->startSimu();
    restoreView();
    upgradeVersionOneFile(db);
    if (gpVelkInterface) {
        if (auto* engine = dynamic_cast<SimuInterfaceBaseImpl*>(gpVelkInterface->simuInterface()))
            engine->loadSnapshotByConfig();
    }
    return true;
}

// A file of storage version 1 is written out as an upgraded copy beside it,
// which then becomes the open network.
void OpenFileWatcherWindow::upgradeVersionOneFile(QSqlDatabase& db)
{
    if (DBTools::dbVer() != 1)
        return;
    std::unique_ptr<SaveDataWatcherWindow> ownSaver;
    SaveDataWatcherWindow* saver = gpSaveDataWatcherWindow;
    if (!saver) {
        ownSaver = std::make_unique<SaveDataWatcherWindow>(mpVelk);
        saver = ownSaver.get();
    }
    VersionOneUpgrade upgrade(mpVelk, [saver](QSqlDatabase& target, long netId) {
        return saver->writeNet(target, netId, true);
    });
    if (!upgrade.run(db, mPath))
        mLastErrorText = upgrade.errorText();
}

// ---- kinds ------------------------------------------------------------------------------

bool OpenFileWatcherWindow::createBulkKind(QSqlDatabase& db, int kind, int title, bool parallel, IdReader reader)
{
    QList<long> ids;
    reader(db, mNetId, ids);
    setTitleText(title);
    setProgressRange(1, ids.size());
    const bool created = parallel ? createItemsMultiThread(db, kind, ids)
                                  : createItemsByThread(db, kind, kSequenceChunkSize, ids);
    if (!created)
        mLastErrorText = QStringLiteral("cannot open a connection to read the network: %1").arg(mLastErrorText);
    return created;
}

void OpenFileWatcherWindow::createInline(QSqlDatabase& db, int title, IdReader reader, InlineCreator creator,
                                         bool setRange)
{
    QList<long> ids;
    reader(db, mNetId, ids);
    setTitleText(title);
    if (setRange)
        setProgressRange(1, ids.size());
    for (int i = 1; i <= ids.size(); ++i) {
        (this->*creator)(db, mNetId, ids.at(i - 1));
        showProgress(i, ids.size());
    }
}

bool OpenFileWatcherWindow::createKinds(QSqlDatabase& db, bool parallel)
{
    if (!createBulkKind(db, GLink::kType, kSeqLinks, parallel, &DBTools::selectLinkIDs))
        return false;
    sortLinksAndZRange();
    if (!createBulkKind(db, GGuideArrow::kType, kSeqArrows, false, &DBTools::selectGuideArrowIDs)
        || !createBulkKind(db, GConnector::kType, kSeqConnectors, false, &DBTools::selectConnectorIDs))
        return false;
    for (GLink* link : gpScene->mlGLink.toList()) {
        for (GLane* lane : link->mlGLane.toList())
            lane->calcDirectionType();
    }
    GConnectorArea::generId = 0;
    createConnectorAreas(db, parallel);
    if (!createBulkKind(db, GBusStation::kType, kSeqStations, false, &DBTools::selectBusStationIds)
        || !createBulkKind(db, GBusLine::kType, kSeqBusLines, parallel, &DBTools::selectBusLineIds))
        return false;
    // Each line's stops in the order the buses meet them.
    for (GBusLine* line : qAsConst(gpScene->mlGBusLine)) {
        if (line && line->mpBusLine)
            std::stable_sort(line->mpBusLine->stationLines.begin(), line->mpBusLine->stationLines.end(),
                             busStationLineLessThan);
    }

    DBTools::selectRoutings(db, mNetId);
    DBTools::selectRoutingLCs(db, mNetId);
    const bool pointsCreated =
        createBulkKind(db, GDecisionPoint::kType, kSeqDecisionPoints, parallel, &DBTools::selectDecisionPointIDs);
    releaseRoutingCaches();
    if (!pointsCreated)
        return false;
    {
        QWriteLocker lock(&VehicleType::mlock);
        ghVehicleType.clear();
        DBTools::selectVehicleType(db, mNetId, ghVehicleType);
    }
    ghVehicleComposition.clear();
    DBTools::selectVehicleConstitutent(db, mNetId, ghVehicleComposition);

    if (!createBulkKind(db, GDeparturePoint::kType, kSeqDeparturePoints, false, &DBTools::selectDeparturePointIds))
        return false;
    std::stable_sort(gpScene->mlGDeparturePoint.begin(), gpScene->mlGDeparturePoint.end(),
                     [](GDeparturePoint* a, GDeparturePoint* b) { return a->id() < b->id(); });
    if (!createBulkKind(db, GVehicleDrivInfoCollector::kType, kSeqCollectors, false,
                        &DBTools::selectVehicleDrivInfoCollectorIds)
        || !createBulkKind(db, GVehicleQueueCounter::kType, kSeqQueueCounters, false,
                           &DBTools::selectVehicleQueueCounterIds)
        || !createBulkKind(db, GVehicleTravelDetector::kType, kSeqTravelDetectors, false,
                           &DBTools::selectVehicleTravelDetectorIds))
        return false;

    {
        QList<long> ids;
        DBTools::selectVehicleDetectorIds(db, mNetId, ids);
        setTitleText(kSeqDetectors);
        for (long id : qAsConst(ids))
            createGVehicleDetector(db, mNetId, id);
    }
    // Signal control; the controllers of the network opened before went with the scene's reset.
    gpScene->mlSignalController.clear();
    gpScene->loadTrafficLight(db, mNetId);
    gpScene->loadSignalGroup(db, mNetId);
    gpScene->loadSignalLamp(db, mNetId);
    gpScene->loadMainline(db, mNetId);
    if (!createBulkKind(db, GReduceSpeedArea::kType, kSeqSpeedAreas, false, &DBTools::selectReduceSpeedAreaIds))
        return false;

    DBTools::selectDriveFollowedModelParam(db, mNetId, gDriveFollowedModelParam1, gDriveFollowedModelParam2);
    DBTools::selectDriveFollowedModelParamOVM(db, mNetId, gDriveFollowedModelOVMParam1);
    DBTools::selectDriveFollowedModelParamWiedemann74(db, mNetId, gDriveFollowedModelWiedemann74Param1);
    DBTools::selectDriveFollowedModelParamWiedemann99(db, mNetId, gDriveFollowedModelWiedemann99Param1);
    setTitleText(kSeqParameters);
    DBTools::selectDriveLaneChangedModelParam(db, mNetId, gDriveLaneChangedModelParam);
    gSimuConfig.inital();
    DBTools::selectSimuConfiguration(db, mNetId, gSimuConfig);
    glLinkType.clear();
    DBTools::selectLinkType(db, mNetId, glLinkType);

    createInline(db, kSeqRoadWork, &DBTools::selectRoadWorkZoneIds, &OpenFileWatcherWindow::createGRoadWorkZone, true);
    createInline(db, kSeqAccidents, &DBTools::selectAccidentZoneIds, &OpenFileWatcherWindow::createGAccidentZone,
                 true);
    createInline(db, kSeqLimited, &DBTools::selectLimitedZoneIds, &OpenFileWatcherWindow::createGLimitedZone, false);
    createInline(db, kSeqReconstructions, &DBTools::selectReconstructionIds,
                 &OpenFileWatcherWindow::createGReconstruction, false);
    QCoreApplication::processEvents();

    loadPedestrianKinds(db);
    return true;
}

void OpenFileWatcherWindow::sortLinksAndZRange()
{
    QList<GLink*> links = gpScene->mlGLink.toList();
    std::stable_sort(links.begin(), links.end(), [](GLink* a, GLink* b) { return a->id() < b->id(); });
    gpScene->mlGLink.clear();
    for (GLink* link : qAsConst(links)) {
        gpScene->mlGLink.append(link);
        gpScene->mdMaxZValue = std::max(gpScene->mdMaxZValue, link->zValue());
        gpScene->mdMinZValue = std::min(gpScene->mdMinZValue, link->zValue());
    }
}

void OpenFileWatcherWindow::createConnectorAreas(QSqlDatabase& db, bool parallel)
{
    QElapsedTimer timer;
    timer.start();
    QList<long> areaIds;
    DBTools::selectConnectorAreaIDs(db, mNetId, areaIds);
    setTitleText(kSeqAreas);
    const QList<GLink*> links = gpScene->mlGLink.toList();
    setProgressRange(1, links.size());
    const QString areaOfLink = uiTextTable()[kSeqAreaOfLink];
    if (areaIds.isEmpty()) {
        int number = 0;
        for (GLink* link : links) {
            link->adjustFromConnectorArea(true);
            link->adjustToConnectorArea(true);
            ++number;
            setMessageText(QString(areaOfLink).arg(number));
            setProgressValue(number);
        }
    } else {
        // Only links with a connector stored without area join areas made here.
        auto withoutArea = [](const ListHash<GConnector*>& connectors) {
            for (GConnector* connector : connectors) {
                if (connector && connector->mpConnector && connector->mpConnector->connAreaId == 0)
                    return true;
            }
            return false;
        };
        int counter = 1;
        for (GLink* link : links) {
            const bool to = withoutArea(ListHash<GConnector*>(link->mlToGConnector));
            const bool from = withoutArea(ListHash<GConnector*>(link->mlFromGConnector));
            if (to)
                link->adjustToConnectorArea(false);
            if (from)
                link->adjustFromConnectorArea(true);
            if (to || from) {
                setMessageText(QString(areaOfLink).arg(counter));
                setProgressValue(counter);
                ++counter;
            }
        }
    }

    QHash<long, GConnectorArea*> index;
    for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea))
        index.insert(area->mId, area);
    for (GConnector* connector : gpScene->mlGConnector.toList()) {
        if (!connector || connector->mpGConnectorArea || !connector->mpConnector)
            continue;
        const long areaId = connector->mpConnector->connAreaId;
        GConnectorArea* area = index.value(areaId);
        if (!area) {
            if (ConnectorArea* record = DBTools::selectConnectorAreaByID(db, mNetId, areaId)) {
                area = new GConnectorArea(record, nullptr);
                index.insert(areaId, area);
                gpScene->mlGConnectorArea.append(area);
                gpScene->addItem(area);
            }
        }
        if (!area || !area->mpConnectorArea)
            continue;
        area->mlGConnector.append(connector);
        area->mpConnectorArea->mlConnector.append(connector->mpConnector);
        connector->mpConnector->mpConnectorArea = area->mpConnectorArea;
        connector->mpGConnectorArea = area;
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector))
            laneConnector->setParentItem(area);
        if (area->zValue() > connector->zValue() - 0.1)
            area->setZValue(connector->zValue() - 0.1);
    }
    if (!parallel)
        qDebug().noquote() << QStringLiteral("build area time = %1").arg(timer.elapsed());
    const QList<GConnectorArea*> areas = gpScene->mlGConnectorArea;
    GConnectorArea::unitAndAdjustAll(areas);
    // Areas left without connectors go with the scene's parked items.
    for (GConnectorArea* area : areas) {
        if (!area->mlGConnector.isEmpty())
            continue;
        gpScene->removeItem(area);
        gpScene->mlGConnectorArea.removeAll(area);
        if (!gpScene->mlParkedGConnectorArea.contains(area))
            gpScene->mlParkedGConnectorArea.append(area);
    }
}

void OpenFileWatcherWindow::releaseRoutingCaches()
{
    // Routing records held by a decision point go to the routing item of the
    // same id; the rest, and lane pairs no routing took, are freed.
    QSet<Routing*> kept;
    QSet<LCStruct*> taken;
    for (GDecisionPoint* point : gpScene->mlGDecisionPoint.toList()) {
        for (GRouting* routing : qAsConst(point->mlGRouting)) {
            QReadLocker lock(&routing->mLCStructLock);
            for (LCStruct* pair : qAsConst(routing->mhLCStruct))
                taken.insert(pair);
        }
        if (!point->mpDecisionPoint)
            continue;
        for (Routing* record : qAsConst(point->mpDecisionPoint->routings)) {
            for (GRouting* routing : qAsConst(point->mlGRouting)) {
                if (routing->mId == record->routingID && !routing->mpOwnedRecord) {
                    routing->mpOwnedRecord = record;
                    kept.insert(record);
                    break;
                }
            }
        }
    }
    for (Routing* record : qAsConst(DBTools::mhRouting)) {
        if (!kept.contains(record))
            delete record;
    }
    DBTools::mhRouting.clear();
    QSet<LCStruct*> freed;
    for (const auto& byConnector : qAsConst(DBTools::mhRoutingLC)) {
        for (const QList<LCStruct*>& pairs : byConnector) {
            for (LCStruct* pair : pairs) {
                if (!taken.contains(pair) && !freed.contains(pair)) {
                    freed.insert(pair);
                    delete pair;
                }
            }
        }
    }
    DBTools::mhRoutingLC.clear();
}

void OpenFileWatcherWindow::relateLinksAndBusLines()
{
    setTitleText(kSeqRelations);
    QCoreApplication::processEvents();
    const QList<GLink*> links = gpScene->mlGLink.toList();
    for (GLink* link : links)
        link->withGBusLine();
    for (GConnector* connector : gpScene->mlGConnector.toList())
        connector->withGBusLine();
    // The end handles of a link go on top of its other children.
    for (GLink* link : links) {
        if (link->mlGVertex.isEmpty())
            continue;
        for (GVertex* vertex : {link->mlGVertex.first(), link->mlGVertex.last()}) {
            gpScene->removeItem(vertex);
            gpScene->addItem(vertex);
            vertex->setParentItem(link);
        }
    }
}

void OpenFileWatcherWindow::applyRunSettings()
{
    const QJsonObject config = gJsonConfig;
    if (config.isEmpty())
        return;
    QJsonValue value;
    if (sequenceHas(config, "__simutimeinterval", value))
        gSimuConfig.mSimuTimeInterval = value.toVariant().toInt();
    if (sequenceHas(config, "__accemultiples", value))
        gSimuConfig.setAcceMultiples(std::max(1, value.toVariant().toInt()));
    if (sequenceHas(config, "__simuaccuracy", value))
        gSimuConfig.mSimuAccuracy = std::clamp(value.toVariant().toInt(), 1, kSequenceMaxAccuracy);
    if (sequenceHas(config, "__threadcount", value)) {
        const int wanted = value.toVariant().toInt();
        const int ideal = QThread::idealThreadCount();
        int threads = wanted;
        if (wanted < 1)
            threads = 1;
        else if (wanted >= ideal)
            threads = ideal - 1;
        // One core would leave no worker at all.
        gSimuConfig.mThreadCount = std::max(1, threads);
    }
    if (mpVelk && sequenceTrue(config, "__exportnetstruct"))
        mpVelk->doExportNetStructure();
}

void OpenFileWatcherWindow::restoreView()
{
    if (mpVelk && mNetId == gNet.netId) {
        // The map tool of the network before is put down.
        mpVelk->nullGMapTool(false);
        if (gpView)
            gpView->viewShowGrid();
        mpVelk->zoomFullExtent();
    }
    GraphicsView* view = gpView;
    if (!view)
        return;
    // The stored view wins over the full extent.
    view->resetTransform();
    view->setScaleValue(1.0);
    // A stored scale of 0 (never saved) would collapse the view.
    if (gNetDisplayConfig.scale > 0.0)
        view->scaleBy(gNetDisplayConfig.scale);
    const QPointF centre(gNetDisplayConfig.centerx, gNetDisplayConfig.centery);
    view->setCenterPoint(centre);
    view->centerOn(centre);
    gpScene->update(view->sceneRect());
    if (GBackgroundMap* map = gpScene->backgroundMap())
        map->setPos(gNetDisplayConfig.backgroundmapposx, gNetDisplayConfig.backgroundmapposy);
}

// ---- pedestrian kinds, layers and pedestrian settings ----------------------------------------

void OpenFileWatcherWindow::loadPedestrianKinds(QSqlDatabase& db)
{
    ghPedestrianType.clear();
    createInline(db, kSeqPedestrianTypes, &DBTools::selectPedestrianTypeIds,
                 &OpenFileWatcherWindow::createPedestrianType, true);
    ghPedestrianComposition.clear();
    createInline(db, kSeqPedestrianCompositions, &DBTools::selectPedestrianCompositionIds,
                 &OpenFileWatcherWindow::createPedestrianComposition, true);

    if (gpLayerManager)
        gpLayerManager->clearLayerInfo();
    {
        QList<long> ids;
        DBTools::selectLayerConfigInfoIds(db, mNetId, ids);
        setTitleText(kSeqLayers);
        if (ids.isEmpty()) {
            createDefaultLayerInfo();
        } else {
            setProgressRange(1, ids.size());
            for (int i = 1; i <= ids.size(); ++i) {
                createLayerInfo(db, mNetId, ids.at(i - 1));
                showProgress(i, ids.size());
            }
        }
    }

    setTitleText(kSeqAreaEvaluation);
    if (PedestrianRegionEvaluationParam* param = DBTools::selectPedestrianRegionEvaluationParam(db, mNetId)) {
        gPedestrianRegionEvaluationParam = *param;
        delete param;
    }
    setTitleText(kSeqHeatmap);
    if (PedestrianHeatmapParam* param = DBTools::selectPedestrianHeatmapParam(db, mNetId)) {
        gPedestrianHeatmapParam = *param;
        delete param;
    }

    struct AreaKind
    {
        int title;
        IdReader reader;
        InlineCreator creator;
    };
    const AreaKind areas[] = {
        {kSeqRectAreas, &DBTools::selectPedestrianRectAreaIds, &OpenFileWatcherWindow::createGPedestrianRectArea},
        {kSeqEllipseAreas, &DBTools::selectPedestrianEllipseAreaIds,
         &OpenFileWatcherWindow::createGPedestrianEllipseArea},
        {kSeqTriangleAreas, &DBTools::selectPedestrianTriangleAreaIds,
         &OpenFileWatcherWindow::createGPedestrianTriangleArea},
        {kSeqFanAreas, &DBTools::selectPedestrianFanShapeAreaIds,
         &OpenFileWatcherWindow::createGPedestrianFanShapeArea},
        {kSeqPolygonAreas, &DBTools::selectPedestrianPolygonAreaIds,
         &OpenFileWatcherWindow::createGPedestrianPolygonArea},
        {kSeqSideWalks, &DBTools::selectPedestrianSideWalkIds, &OpenFileWatcherWindow::createGPedestrianSideWalk},
        {kSeqCrossWalks, &DBTools::selectPedestrianCrossWalkIds, &OpenFileWatcherWindow::createGPedestrianCrossWalk},
        {kSeqGateGroups, &DBTools::selectPedestrianGateGroupIds, &OpenFileWatcherWindow::createGPedestrianGateGroup},
        {kSeqQueueRegions, &DBTools::selectPedestrianQueueRegionIds,
         &OpenFileWatcherWindow::createGPedestrianQueueRegion},
        {kSeqCrossWalkLamps, &DBTools::selectCrossWalkTrafficLightIds,
         &OpenFileWatcherWindow::createGCrossWalkTrafficLight},
        {kSeqPathStartPoints, &DBTools::selectPedestrianPathStartPointIds,
         &OpenFileWatcherWindow::createPedestrianPathStartPoint},
        {kSeqPedestrianDecisionPoints, &DBTools::selectPedestrianDecisionPointIds,
         &OpenFileWatcherWindow::createPedestrianDecisionPoint},
        {kSeqPathEndPoints, &DBTools::selectPedestrianPathEndPointIds,
         &OpenFileWatcherWindow::createPedestrianPathEndPoint},
    };
    for (const AreaKind& kind : areas)
        createInline(db, kind.title, kind.reader, kind.creator, true);

    QHash<long, TGraphicsPedestrianPathPoint*> middlePoints;
    {
        QList<long> ids;
        DBTools::selectPedestrianPathMiddlePointIds(db, mNetId, ids);
        setTitleText(kSeqPathMiddlePoints);
        setProgressRange(1, ids.size());
        for (int i = 1; i <= ids.size(); ++i) {
            if (TGraphicsPedestrianPathPoint* point = createPedestrianPathMiddlePoint(db, mNetId, ids.at(i - 1)))
                middlePoints.insert(ids.at(i - 1), point);
            showProgress(i, ids.size());
        }
    }
    {
        QList<long> ids;
        DBTools::selectPedestrianPathIds(db, mNetId, ids);
        setTitleText(kSeqPaths);
        setProgressRange(1, ids.size());
        for (int i = 1; i <= ids.size(); ++i) {
            createPedestrianPath(db, mNetId, ids.at(i - 1), middlePoints);
            showProgress(i, ids.size());
        }
    }
    createInline(db, kSeqStartPointConfigs, &DBTools::selectPedestrianPathStartPointConfigInfoIds,
                 &OpenFileWatcherWindow::createPedestrianPathStartPointConfigInfo, true);
    createInline(db, kSeqDecisionPointConfigs, &DBTools::selectPedestrianDecisionPointConfigInfoIds,
                 &OpenFileWatcherWindow::createPedestrianDecisionPointConfigInfo, true);
    createInline(db, kSeqPedestrianDetectors, &DBTools::selectPedestrianTravelDetectorIds,
                 &OpenFileWatcherWindow::createPedestrianTravelDetector, true);
    // The pedestrian model's own finishing step and parameters come with
    // the pedestrian simulation; without it they are not read.
}
