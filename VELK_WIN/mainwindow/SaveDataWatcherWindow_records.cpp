#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/CallDbResult.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include <algorithm>
#include <functional>

namespace SaveDataWatcherRecords {

constexpr int kPreparing = 438;
constexpr int kLinks = 439;
constexpr int kSavingCount = 440;
constexpr int kConnectors = 441;
constexpr int kDecisionPoints = 442;
constexpr int kGuideArrows = 443;
constexpr int kSignalLamps = 445;
constexpr int kVehicleTypes = 446;
constexpr int kCompositions = 447;
constexpr int kDeparturePoints = 448;
constexpr int kSignalControllers = 453;
constexpr int kMainlines = 454;
constexpr int kPreparingSteps = 99;
constexpr int kPreparingRange = 1000;
constexpr int kRemoveAtStep = 10;
constexpr int kNoTitle = 0;

// Values of a hash in key order, so that a file is written the same way each time.
template <class T>
QList<T> valuesByKey(const QHash<long, T>& hash)
{
    QList<long> keys = hash.keys();
    std::sort(keys.begin(), keys.end());
    QList<T> values;
    for (long key : keys)
        values.append(hash.value(key));
    return values;
}

QList<GReconstruction*> sceneReconstructions()
{
    QList<GReconstruction*> result;
    if (!gpScene)
        return result;
    for (CustomerGraphicsObject* item : gpScene->mlCustomerItem) {
        if (item && item->type() == GReconstruction::kType)
            result.append(static_cast<GReconstruction*>(item));
    }
    return result;
}

bool holdsLaneConnector(const GConnectorArea* area)
{
    for (const GConnector* connector : area->mlGConnector) {
        if (connector && !connector->mlGLaneConnector.isEmpty())
            return true;
    }
    return false;
}

} // namespace SaveDataWatcherRecords

void SaveDataWatcherWindow::fail(WriteState& state, const char* step)
{
    state.ok = false;
    if (state.failedStep.isEmpty())
        state.failedStep = QLatin1String(step);
}

void SaveDataWatcherWindow::beginKind(int nTitleText, int nCount)
{
    mpTitleLabel->setText(uiTextTable()[nTitleText]);
    mpProgressBar->setRange(1, std::max(1, nCount));
}

void SaveDataWatcherWindow::stepKind(int nIndex, int nCount)
{
    using namespace SaveDataWatcherRecords;
    mpProgressBar->setValue(nIndex);
    mpMessageLabel->setText(uiTextTable()[kSavingCount].arg(nIndex).arg(nCount));
}

bool SaveDataWatcherWindow::prepare(QSqlDatabase& db, long netId, WriteState& state, WriteMode mode)
{
    using namespace SaveDataWatcherRecords;
    if (!DBTools::selectNetId(db, netId)) {
        const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
        const bool bNotChinese = !language.isUndefined() && language.toString() != QLatin1String("zh_CN");
        gSpecialWords.setLangIsNotZh(bNotChinese);
        DBTools::initDictionary(db, netId, bNotChinese);
    }
    DBTools::mlCallDbResult.clear();
    state = WriteState();
    db.transaction();
    state.ok = DBTools::validateDatabase(db);
    if (!state.ok)
        state.failedStep = QStringLiteral("validateDatabase");

    mpTitleLabel->setText(uiTextTable()[kPreparing]);
    mpMessageLabel->clear();
    mpProgressBar->setRange(1, kPreparingRange);
    for (int nValue = 1; nValue <= kPreparingSteps; ++nValue) {
        mpProgressBar->setValue(nValue);
        if (nValue == kRemoveAtStep && state.ok && !DBTools::removeNetData(db, netId, false))
            fail(state, "removeNetData");
    }

    struct Setting
    {
        const char* step;
        const char* message;
        std::function<bool()> write;
    };
    const QPointF backgroundPos =
        gpScene && gpScene->backgroundMap() ? gpScene->backgroundMap()->pos() : QPointF();
    const QPointF viewCentre =
        gpView ? gpView->mapToScene(gpView->viewport()->rect().center()) : QPointF();
    const double dViewScale = gpView ? gpView->scaleValue() : 1.0;
    const Setting settings[] = {
        {"updateNet", "Failed to update network", [&] { return DBTools::updateNet(db, netId, false); }},
        {"saveConfiguration", "Failed to save configuration",
         [&] { return DBTools::saveConfiguration(db, netId, false); }},
        {"saveNetDisplayConfig", "Failed to save net display config",
         [&] { return DBTools::saveNetDisplayConfig(db, netId, backgroundPos, viewCentre, dViewScale, false); }},
        {"saveSimuConfiguration", "Failed to save simulation configuration",
         [&] { return DBTools::saveSimuConfiguration(db, netId, gSimuConfig, false); }},
    };
    bool bListing = mode == WriteMode::Save && !state.ok;
    for (const Setting& setting : settings) {
        if (state.ok && !setting.write()) {
            state.ok = false;
            if (mode == WriteMode::Save)
                bListing = true;
            else
                state.failedStep = QLatin1String(setting.step);
        }
        if (bListing)
            DBTools::mlCallDbResult.append(
                CallDbResult(QLatin1String(setting.step), 0, QLatin1String(setting.message)));
    }

    // Lanes are stored without what a reconstruction borrows; the borrowing
    // comes back after the records are written (not for a save-as, whose
    // target is opened afresh).
    for (GReconstruction* reconstruction : sceneReconstructions()) {
        if (mode == WriteMode::Save && reconstruction->mbRevertedForSave) {
            reconstruction->mbRevertedForSave = false;
            state.reverted.append(reconstruction);
            continue;
        }
        const bool bBorrowed = reconstruction->isLanesBorrowed();
        reconstruction->revert(false);
        if (mode == WriteMode::Save && bBorrowed)
            state.reverted.append(reconstruction);
    }
    return state.ok;
}

void SaveDataWatcherWindow::writeRecords(QSqlDatabase& db, long netId, WriteState& state, WriteMode mode)
{
    using namespace SaveDataWatcherRecords;
    if (!gpScene)
        return;
    GraphicsScene& scene = *gpScene;

    // One kind: every object written while ok holds (the loop runs to its
    // end either way); with a title the window counts the objects.
    const auto kind = [&](int nTitle, const char* step, int nCount, const std::function<bool(int)>& write) {
        if (nTitle != kNoTitle)
            beginKind(nTitle, nCount);
        for (int i = 0; i < nCount; ++i) {
            if (state.ok && !write(i))
                fail(state, step);
            if (nTitle != kNoTitle)
                stepKind(i + 1, nCount);
        }
    };

    const QList<GLink*> links = scene.mlGLink.toList();
    kind(kLinks, "insertLink", links.size(),
         [&](int i) { return DBTools::insertLink(db, netId, links.at(i)->mpLink, false); });

    // Areas before connectors: the connectors carry their area's id.
    QList<GConnectorArea*> areas;
    for (GConnectorArea* area : scene.mlGConnectorArea) {
        if (area && area->mpConnectorArea && holdsLaneConnector(area))
            areas.append(area);
    }
    kind(kNoTitle, "insertConnectorArea", areas.size(), [&](int i) {
        GConnectorArea* area = areas.at(i);
        if (!DBTools::insertConnectorArea(db, netId, area->mpConnectorArea, false))
            return false;
        for (GConnector* connector : area->mlGConnector) {
            connector->mpGConnectorArea = area;
            if (connector->mpConnector)
                connector->mpConnector->mpConnectorArea = area->mpConnectorArea;
        }
        return true;
    });

    const QList<GConnector*> connectors = scene.mlGConnector.toList();
    kind(kConnectors, "insertConnector", connectors.size(),
         [&](int i) { return DBTools::insertConnector(db, netId, connectors.at(i)->mpConnector, false); });

    state.connectorsByLinks.clear();
    for (GConnector* connector : connectors)
        state.connectorsByLinks[qMakePair<const GLink*, const GLink*>(connector->mpFromGLink, connector->mpToGLink)]
            .append(connector);
    const QList<GDecisionPoint*> points = scene.mlGDecisionPoint.toList();
    kind(kDecisionPoints, "insertDecisionPoint", points.size(), [&](int i) {
        GDecisionPoint* point = points.at(i);
        if (!DBTools::insertDecisionPoint(db, netId, point->mpDecisionPoint, false))
            return false;
        writeRoutingLaneConnectors(db, netId, point, state, mode);
        return true;
    });

    QList<GGuideArrow*> arrows;
    for (GGuideArrow* arrow : scene.mlGGuideArrow) {
        if (arrow && arrow->validate())
            arrows.append(arrow);
    }
    kind(kGuideArrows, "insertGuideArrow", arrows.size(),
         [&](int i) { return DBTools::insertGuideArrow(db, netId, arrows.at(i)->mpGuideArrow, false); });

    kind(kSignalControllers, "insertTrafficLight", scene.mlSignalController.size(),
         [&](int i) { return DBTools::insertTrafficLight(db, netId, scene.mlSignalController.at(i), false); });
    kind(kSignalLamps, "insertSignalLamp", scene.mlGSignalLamp.size(),
         [&](int i) { return DBTools::insertSignalLamp(db, netId, scene.mlGSignalLamp.at(i)->mpSignalLamp, false); });
    kind(kMainlines, "insertTrafficLightMainline", scene.mlTrafficLightMainline.size(), [&](int i) {
        return DBTools::insertTrafficLightMainline(db, netId, scene.mlTrafficLightMainline.at(i), false);
    });

    QList<VehicleType> types;
    {
        QReadLocker lock(&VehicleType::mlock);
        types = valuesByKey(ghVehicleType);
    }
    kind(kVehicleTypes, "insertVehicleType", types.size(),
         [&](int i) { return DBTools::insertVehicleType(db, netId, types.at(i), false); });
    const QList<VehicleComposition> compositions = valuesByKey(ghVehicleComposition);
    kind(kCompositions, "insertVehicleConstitutent", compositions.size(),
         [&](int i) { return DBTools::insertVehicleConstitutent(db, netId, compositions.at(i), false); });
    kind(kDeparturePoints, "insertDeparturePoint", scene.mlGDeparturePoint.size(), [&](int i) {
        return DBTools::insertDeparturePoint(db, netId, *scene.mlGDeparturePoint.at(i)->mpDeparturePoint, false);
    });

    kind(kNoTitle, "insertDrivInfoCollector", scene.mlGVehicleDrivInfoCollector.size(), [&](int i) {
        return DBTools::insertDrivInfoCollector(
            db, netId, *scene.mlGVehicleDrivInfoCollector.at(i)->mpVehicleDrivInfoCollector, false);
    });
    kind(kNoTitle, "insertVehicleQueueCounter", scene.mlGVehicleQueueCounter.size(), [&](int i) {
        return DBTools::insertVehicleQueueCounter(db, netId, scene.mlGVehicleQueueCounter.at(i)->mpVehicleQueueCounter,
                                                  false);
    });
    // The start and end items of a travel detector share one record: it is written once.
    QList<VehicleTravelDetector*> travelDetectors;
    for (GVehicleTravelDetector* detector : scene.mlGVehicleTravelDetector) {
        if (detector && detector->mpVehicleTravelDetector &&
            !travelDetectors.contains(detector->mpVehicleTravelDetector))
            travelDetectors.append(detector->mpVehicleTravelDetector);
    }
    kind(kNoTitle, "insertVehicleTravelDetector", travelDetectors.size(),
         [&](int i) { return DBTools::insertVehicleTravelDetector(db, netId, travelDetectors.at(i), false); });
    kind(kNoTitle, "insertVehicleDetector", scene.mlGVehicleDetector.size(), [&](int i) {
        return DBTools::insertVehicleDetector(db, netId, scene.mlGVehicleDetector.at(i)->mpVehicleDetector, false);
    });
    // Areas that could not be placed when the network was opened are written
    // too: a save must not drop them from the file.
    const QList<GReduceSpeedArea*> speedAreas = scene.mlGReduceSpeedArea + scene.mlUnplacedGReduceSpeedArea;
    kind(kNoTitle, "insertReduceSpeedArea", speedAreas.size(), [&](int i) {
        return DBTools::insertReduceSpeedArea(db, netId, speedAreas.at(i)->mpReduceSpeedArea, false);
    });
    kind(kNoTitle, "insertBusStation", scene.mlGBusStation.size(),
         [&](int i) { return DBTools::insertBusStation(db, netId, scene.mlGBusStation.at(i)->mpBusStation, false); });
    kind(kNoTitle, "insertBusLine", scene.mlGBusLine.size(),
         [&](int i) { return DBTools::insertBusLine(db, netId, scene.mlGBusLine.at(i)->mpBusLine, false); });

    const QList<PedestrianType> pedestrianTypes = valuesByKey(ghPedestrianType);
    kind(kNoTitle, "insertPedestrianType", pedestrianTypes.size(),
         [&](int i) { return DBTools::insertPedestrianType(db, netId, pedestrianTypes.at(i), false); });
    const QList<PedestrianComposition> pedestrianCompositions = valuesByKey(ghPedestrianComposition);
    kind(kNoTitle, "insertPedestrianComposition", pedestrianCompositions.size(), [&](int i) {
        return DBTools::insertPedestrianComposition(db, netId, pedestrianCompositions.at(i), false);
    });
    kind(kNoTitle, "insertRectPedestrianArea", scene.mlRectArea.size(), [&](int i) {
        return DBTools::insertRectPedestrianArea(db, netId, scene.mlRectArea.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertEllipsePedestrianArea", scene.mlEllipseArea.size(), [&](int i) {
        return DBTools::insertEllipsePedestrianArea(db, netId, scene.mlEllipseArea.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertTrianglePedestrianArea", scene.mlTriangleArea.size(), [&](int i) {
        return DBTools::insertTrianglePedestrianArea(db, netId, scene.mlTriangleArea.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertFanShapePedestrianArea", scene.mlFanShapeArea.size(), [&](int i) {
        return DBTools::insertFanShapePedestrianArea(db, netId, scene.mlFanShapeArea.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertPolygonPedestrianArea", scene.mlPolygonArea.size(), [&](int i) {
        return DBTools::insertPolygonPedestrianArea(db, netId, scene.mlPolygonArea.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertSideWalkPedestrianArea", scene.mlSideWalk.size(), [&](int i) {
        return DBTools::insertSideWalkPedestrianArea(db, netId, scene.mlSideWalk.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertCrossWalkPedestrianArea", scene.mlCrossWalk.size(), [&](int i) {
        return DBTools::insertCrossWalkPedestrianArea(db, netId, scene.mlCrossWalk.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertPedestrianQueueRegion", scene.mlQueueRegion.size(), [&](int i) {
        return DBTools::insertPedestrianQueueRegion(db, netId, scene.mlQueueRegion.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertPedestrianGateGroup", scene.mlPedestrianGateGroup.size(), [&](int i) {
        return DBTools::insertPedestrianGateGroup(db, netId, scene.mlPedestrianGateGroup.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertCrossWalkTrafficLight", scene.mlCrossWalkTrafficLight.size(), [&](int i) {
        return DBTools::insertCrossWalkTrafficLight(db, netId, scene.mlCrossWalkTrafficLight.at(i)->record(), false);
    });
    kind(kNoTitle, "insertPedestrianPathStartPoint", scene.mlPathStartPoint.size(), [&](int i) {
        return DBTools::insertPedestrianPathStartPoint(db, netId, scene.mlPathStartPoint.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertPedestrianDecisionPoint", scene.mlPedestrianDecisionPoint.size(), [&](int i) {
        return DBTools::insertPedestrianDecisionPoint(
            db, netId, PedestrianDecisionPoint(scene.mlPedestrianDecisionPoint.at(i)->getDbData()), false);
    });
    kind(kNoTitle, "insertPedestrianPathEndPoint", scene.mlPathEndPoint.size(), [&](int i) {
        return DBTools::insertPedestrianPathEndPoint(db, netId, scene.mlPathEndPoint.at(i)->getDbData(), false);
    });
    kind(kNoTitle, "insertPedestrianRegionEvaluationParam", 1, [&](int) {
        return DBTools::insertPedestrianRegionEvaluationParam(db, netId, gPedestrianRegionEvaluationParam, false);
    });
    kind(kNoTitle, "insertPedestrianHeatmapParam", 1,
         [&](int) { return DBTools::insertPedestrianHeatmapParam(db, netId, gPedestrianHeatmapParam, false); });

    // Paths, their points and settings, the pedestrian detectors and the
    // layers belong to the pedestrian model's manager; without that model in
    // the program they are not written.

    const QList<CustomerGraphicsObject*> customItems = scene.mlCustomerItem;
    for (CustomerGraphicsObject* item : customItems) {
        if (!state.ok)
            break;
        if (!item->insertRecord(db)) {
            fail(state, "insertRecord(CustomerGraphicsObject)");
            break;
        }
        if (mode == WriteMode::Save && item->type() == GReconstruction::kType) {
            auto* reconstruction = static_cast<GReconstruction*>(item);
            if (state.reverted.contains(reconstruction) && !reconstruction->borrowLanes(false))
                fail(state, "borrowLanes");
        }
    }
    const QList<CustomerGraphicsObject*> futureItems = scene.mlFutureCustomerItem;
    for (CustomerGraphicsObject* item : futureItems) {
        if (state.ok && !item->insertRecord(db))
            fail(state, "insertRecord(FutureCustomerGraphicsObject)");
    }
}

void SaveDataWatcherWindow::writeRoutingLaneConnectors(QSqlDatabase& db, long netId, GDecisionPoint* point,
                                                        WriteState& state, WriteMode mode)
{
    if (!gpScene)
        return;
    for (GRouting* routing : point->mlGRouting) {
        if (!routing)
            continue;
        for (const OneRouting& path : routing->mlOneRouting) {
            for (int i = 0; i + 1 < path.mlGLink.size(); ++i) {
                const GLink* from = path.mlGLink.at(i);
                const GLink* to = path.mlGLink.at(i + 1);
                const QList<GConnector*> joining = state.connectorsByLinks.value(qMakePair(from, to));
                for (GConnector* connector : joining) {
                    QList<LCStruct*> pairs;
                    {
                        QReadLocker lock(&routing->mLCStructLock);
                        pairs = routing->mhLCStruct.values(connector->id());
                    }
                    for (const LCStruct* pair : pairs) {
                        if (!state.ok)
                            return;
                        if (!DBTools::insertRoutingLaneConnector(db, netId, routing->id(), connector->id(),
                                                                 pair->laneID1, pair->laneID2, false)) {
                            // A save leaves the step unnamed, a save-as names it.
                            state.ok = false;
                            if (mode == WriteMode::SaveAs)
                                fail(state, "insertRoutingLaneConnector");
                        }
                    }
                }
            }
        }
    }
}
