// The object tools driven by mouse gestures on an offscreen network view:
// accident zones dragged along a lane (extent, lane, interval, the zone
// already there, drags that make nothing, a zone no editor takes) and
// actuated-signal detectors placed on a lane (record, lamp's plan and phase,
// maximum green of the phase, the detector already there, editor keeping or
// dropping it); the scale calibrated from a drawn line and a typed length;
// the scene and the controls frozen while the interaction dialog is shown.

#include "tst_MapTools_fixture.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_WIN/editors/signal/VehicleDetectorEditor.h"
#include "VELK_WIN/maptools/MapToolSupport.h"
#include "VELK_WIN/maptools/interaction/GMapToolInteractionSetting.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_WIN/maptools/scale/GMapToolScale.h"
#include "VELK_WIN/maptools/signal/GMapToolEditVehicleDetector.h"
#include "VELK_WIN/settings/CustomInputDialog.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include "VELK_WIN/maptools/zones/GMapToolEditAccidentZone.h"

using LinkEditorFixture::uiText;
using MapToolsFixture::Stage;

namespace {

// What the accident-zone tool handed to its editor.
struct ZoneOpening
{
    GAccidentZone* zone = nullptr;
    bool isNew = false;
    long id = 0;
};

QPointF laneAt(GLane* lane, double distance)
{
    QList<QPointF> line = *lane->centerPoints();
    return gGeometryTools.pointOnLine(line, distance);
}

// Tool bars and a menu bar for the interaction tool to freeze.
class BarsGui : public ApiFixture::RecordingGui
{
public:
    QToolBar* netToolBar() override { return &net; }
    QToolBar* simuToolBar() override { return &simu; }
    QToolBar* fileToolBar() override { return &file; }
    QMenuBar* menuBar() override { return &menu; }
    QToolBar net;
    QToolBar simu;
    QToolBar file;
    QMenuBar menu;
};

class BarsRoot : public ApiFixture::TestRoot
{
public:
    GuiInterface* guiInterface() override { return &bars; }
    BarsGui bars;
};

} // namespace

class TestMapToolsObjects : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mStage.reset(new Stage);
        DBTools::setCachedId(true);
        mZoneTool.reset(new GMapToolEditAccidentZone);
        mZoneTool->setEditorOpener([this](GAccidentZone* zone, bool isNew) {
            mOpened.append({zone, isNew, zone->mpAccidentZone ? zone->mpAccidentZone->accidentZoneId : 0});
            return mKeepZones;
        });
        mDetectorEditor.reset(new VehicleDetectorEditor);
        mDetectorTool.reset(new GMapToolEditVehicleDetector(mDetectorEditor.get()));
    }
    void cleanup()
    {
        mStage->view->unsetMapTool(mStage->view->mapTool());
        mDetectorEditor->close();
        // Zones the fake editor kept, detectors and their records: the test's.
        for (const ZoneOpening& opening : qAsConst(mOpened)) {
            if (opening.isNew && mKeepZones && !mFreed.contains(opening.zone)) {
                mFreed.insert(opening.zone);
                delete opening.zone;
            }
        }
        for (GVehicleDetector* detector : gpScene->mlGVehicleDetector + gpScene->mlParkedGVehicleDetector) {
            gpScene->removeItem(detector);
            mRecords.insert(detector->mpVehicleDetector);
            delete detector;
        }
        gpScene->mlGVehicleDetector.clear();
        gpScene->mlParkedGVehicleDetector.clear();
        qDeleteAll(mRecords);
        mRecords.clear();
        mOpened.clear();
        mFreed.clear();
        mKeepZones = true;
        gNetDisplayConfig.mbSimuRunning = false;
        mZoneTool.reset();
        mDetectorTool.reset();
        mScaleTool.reset();
        mDetectorEditor.reset();
        mStage.reset();
    }

    void identityOfEachTool()
    {
        QCOMPARE(mZoneTool->type(), 66539);
        QVERIFY(mZoneTool->isEditTool());
        QVERIFY(mZoneTool->mbMoveOwnItems);
        QCOMPARE(mDetectorTool->type(), 65555);
        QVERIFY(mDetectorTool->isEditTool());
        QVERIFY(mDetectorTool->mbMoveOwnItems);
    }

    // Distances in metres along the lane; the scale turns them into pixels.
    void accidentZoneFromADrag_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("made");
        QTest::newRow("twenty metres downstream") << 1.0 << 30.0 << 50.0 << true;
        QTest::newRow("twenty metres upstream") << 1.0 << 50.0 << 30.0 << true;
        QTest::newRow("twenty metres at half a metre a pixel") << 0.5 << 15.0 << 35.0 << true;
        QTest::newRow("half a metre at ten pixels a metre") << 0.1 << 5.0 << 5.5 << false;
        QTest::newRow("0.8 m at ten pixels a metre") << 0.1 << 5.0 << 5.8 << false;
        QTest::newRow("1.2 m at ten pixels a metre") << 0.1 << 5.0 << 6.2 << true;
    }
    void accidentZoneFromADrag()
    {
        QFETCH(double, scale);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, made);
        gNet.config()->scale = scale;
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        QVERIFY(link);
        GLane* lane = link->mlGLane.at(0);
        mStage->view->setMapTool(mZoneTool.get());
        mStage->drag(laneAt(lane, from / scale), laneAt(lane, to / scale));
        QVERIFY(mZoneTool->previewEdge()->scene() == nullptr);
        QCOMPARE(mOpened.size(), made ? 1 : 0);
        if (!made)
            return;
        QVERIFY(mOpened.at(0).isNew);
        const AccidentZone* record = mOpened.at(0).zone->mpAccidentZone;
        QCOMPARE(record->name, QString::number(record->accidentZoneId));
        QCOMPARE(record->roadId, int(link->id()));
        // The view maps whole pixels: within a pixel of the drag.
        QVERIFY(qAbs(record->location - qMin(from, to) / scale) <= 1.0);
        QVERIFY(qAbs(record->zoneLength - qAbs(to - from) / scale) <= 1.5);
        QCOMPARE(record->lanes.size(), 1);
        QCOMPARE(record->lanes.at(0)->laneNumber, 0);
        QCOMPARE(record->lanes.at(0)->toLaneNumber, -1);
        QCOMPARE(record->intervals.size(), 1);
        QCOMPARE(record->intervals.at(0)->mStartTime, 0);
        QCOMPARE(record->intervals.at(0)->mEndTime, 3600);
        QCOMPARE(record->intervals.at(0)->accidentZoneID, record->accidentZoneId);
        QVERIFY(mOpened.at(0).zone->scene() != nullptr);
        QVERIFY(!(mOpened.at(0).zone->flags() & QGraphicsItem::ItemIsMovable));
    }

    // The second lane of a link: a zone names it 1, a detector 2.
    void secondLaneNumbers()
    {
        GLink* link = mStage->net->network->addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5});
        QVERIFY(link);
        GLane* second = nullptr;
        for (GLane* lane : link->mlGLane) {
            if (lane->number() == 1)
                second = lane;
        }
        QVERIFY(second);
        mStage->view->setMapTool(mZoneTool.get());
        mStage->drag(laneAt(second, 20), laneAt(second, 60));
        QCOMPARE(mOpened.size(), 1);
        QCOMPARE(mOpened.at(0).zone->mpAccidentZone->lanes.at(0)->laneNumber, 1);

        mStage->view->setMapTool(mDetectorTool.get());
        mStage->release(laneAt(second, 120));
        QVERIFY(mDetectorEditor->isVisible());
        const VehicleDetector* record = detectorShown();
        QVERIFY(record);
        QCOMPARE(record->laneNumber, 2);
    }

    // Drags that make no zone: they open nothing and show nothing.
    void dragsThatMakeNoZone_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("begun on empty ground") << "ground";
        QTest::newRow("ended on another link") << "other link";
        QTest::newRow("begun on a lane connector") << "lane connector";
        QTest::newRow("with the left button") << "left";
    }
    void dragsThatMakeNoZone()
    {
        QFETCH(QString, gesture);
        GLink* first = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GLink* second = mStage->link({QVector3D(140, 0, 0), QVector3D(300, 0, 0)});
        QVERIFY(first && second);
        GConnector* connector = mStage->net->network->connect(first, second, {1}, {1});
        QVERIFY(connector);
        const QPointF onSecond = laneAt(second->mlGLane.at(0), 60);
        mStage->view->setMapTool(mZoneTool.get());
        if (gesture == QLatin1String("ground")) {
            mStage->drag(QPointF(50, 150), onSecond);
        } else if (gesture == QLatin1String("other link")) {
            mStage->drag(laneAt(first->mlGLane.at(0), 20), onSecond);
        } else if (gesture == QLatin1String("lane connector")) {
            mStage->drag(QPointF(120, 0), onSecond);
        } else {
            mStage->press(laneAt(second->mlGLane.at(0), 10), Qt::LeftButton);
            QVERIFY(mZoneTool->previewEdge()->scene() == nullptr);
            mStage->release(onSecond, Qt::LeftButton);
        }
        QVERIFY(mOpened.isEmpty());
        QVERIFY(mZoneTool->previewEdge()->scene() == nullptr);
        for (QGraphicsItem* item : mStage->view->scene()->items())
            QVERIFY(item->type() != GAccidentZone::kType);
    }

    // A release on a zone opens it, wherever on the lane the drag began.
    void releaseOnAZoneOpensIt()
    {
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        GLane* lane = link->mlGLane.at(0);
        mStage->view->setMapTool(mZoneTool.get());
        mStage->drag(laneAt(lane, 100), laneAt(lane, 140));
        QCOMPARE(mOpened.size(), 1);
        GAccidentZone* zone = mOpened.at(0).zone;
        mStage->drag(laneAt(lane, 10), laneAt(lane, 120));
        QCOMPARE(mOpened.size(), 2);
        QCOMPARE(mOpened.at(1).zone, zone);
        QVERIFY(!mOpened.at(1).isNew);
    }

    // A new zone no editor takes is deleted and both its ids are drawn again.
    void zoneNoEditorTakesLeavesNothing()
    {
        mKeepZones = false;
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        mStage->view->setMapTool(mZoneTool.get());
        mStage->drag(laneAt(link->mlGLane.at(0), 20), laneAt(link->mlGLane.at(0), 60));
        QCOMPARE(mOpened.size(), 1);
        for (QGraphicsItem* item : mStage->view->scene()->items())
            QVERIFY(item->type() != GAccidentZone::kType);
        long id = 0;
        QVERIFY(MapToolSupport::takeId(QStringLiteral("AccidentZone"), id));
        QCOMPARE(id, mOpened.at(0).id);
    }

    void detectorOnALane()
    {
        gNet.config()->scale = 0.5;
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        mStage->view->setMapTool(mDetectorTool.get());
        // Nothing under a release on empty ground, nothing for a left release.
        mStage->release(QPointF(50, 120));
        mStage->release(laneAt(link->mlGLane.at(0), 150), Qt::LeftButton);
        QVERIFY(!mDetectorEditor->isVisible());

        mStage->release(laneAt(link->mlGLane.at(0), 150));
        QVERIFY(mDetectorEditor->isVisible());
        const VehicleDetector* record = detectorShown();
        QVERIFY(record);
        QCOMPARE(record->roadId, int(link->id()));
        QCOMPARE(record->laneNumber, 1);
        QCOMPARE(record->length, 2.0);
        QVERIFY(qAbs(record->distToTerminal - 50.0) <= 1.0);
        QCOMPARE(record->name, QString::number(record->vehicleDetectorId));
        QCOMPARE(record->signalGroupID, 0);
        QCOMPARE(record->maxGreen, 120);

        // Saved, it joins the scene; a release on it opens it again, not new.
        QTest::mouseClick(mDetectorEditor->findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
        QCOMPARE(gpScene->mlGVehicleDetector.size(), 1);
        GVehicleDetector* saved = gpScene->mlGVehicleDetector.at(0);
        QVERIFY(saved->flags() & QGraphicsItem::ItemIsMovable);
        mStage->release(saved->mapToScene(saved->shape().boundingRect().center()));
        QVERIFY(mDetectorEditor->isVisible());
        QCOMPARE(gpScene->mlGVehicleDetector.size(), 1);
        QTest::mouseClick(mDetectorEditor->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        QCOMPARE(gpScene->mlGVehicleDetector.size(), 1);
    }

    // Without an editor to keep it a new detector is not made to stay; its id is drawn again.
    void detectorWithoutEditorLeavesNothing()
    {
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        GMapToolEditVehicleDetector tool(nullptr);
        mStage->view->setMapTool(&tool);
        long before = 0;
        QVERIFY(MapToolSupport::takeId(QStringLiteral("VehicleDetector"), before));
        MapToolSupport::giveIdBack(QStringLiteral("VehicleDetector"), before);
        mStage->release(laneAt(link->mlGLane.at(0), 80));
        mStage->view->unsetMapTool(&tool);
        for (QGraphicsItem* item : mStage->view->scene()->items())
            QVERIFY(item->type() != GVehicleDetector::kType);
        long after = 0;
        QVERIFY(MapToolSupport::takeId(QStringLiteral("VehicleDetector"), after));
        QCOMPARE(after, before);
    }

    // The lane's first lamp gives plan and phase; the phase's detectors listed
    // last gives the maximum green.
    void detectorTakesItsLampsPhase_data()
    {
        QTest::addColumn<bool>("sameGroup");
        QTest::addColumn<int>("maxGreen");
        QTest::newRow("two detectors of the phase: the last one's") << true << 50;
        QTest::newRow("detectors of another phase: the default") << false << 120;
    }
    void detectorTakesItsLampsPhase()
    {
        QFETCH(bool, sameGroup);
        QFETCH(int, maxGreen);
        ApiFixture::BuildingNet building(mStage->net->network.data());
        mStage->net->root.net = &building;
        auto* controller = dynamic_cast<SignalController*>(building.createSignalController(QString()));
        QVERIFY(controller);
        gpScene->mlSignalController.append(controller);
        auto* plan = dynamic_cast<SignalPlan*>(building.createSignalPlan(controller, QString(), 60, 0, 0, 3600));
        QVERIFY(plan);
        QList<SignalPhase*> phases;
        for (int i = 0; i < 2; ++i) {
            phases.append(dynamic_cast<SignalPhase*>(building.createSignalPlanSignalPhase(
                plan, QString(), {Online::ColorInterval(QStringLiteral("G"), 60)})));
        }
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        GLane* lane = link->mlGLane.at(0);
        auto* lamp = GSignalLamp::iToGSignalLamp(building.createTrafficSignalLamp(controller, QString(), lane->id(), 0, 20.0));
        QVERIFY(lamp);
        lamp->mpSignalLamp->phase = phases.at(1);

        QList<VehicleDetector*> others;
        for (int green : {40, 50}) {
            auto* other = new VehicleDetector;
            other->signalGroupID = sameGroup ? int(plan->id()) : int(plan->id()) + 100;
            other->phaseNumber = 2;
            other->maxGreen = green;
            mRecords.insert(other);
            others.append(other);
        }
        // Listed only: the scene's list is what the tool reads.
        QList<GVehicleDetector*> listed;
        for (VehicleDetector* other : others)
            listed.append(new GVehicleDetector(other));
        gpScene->mlGVehicleDetector.append(listed);

        std::unique_ptr<VehicleDetector> record(GMapToolEditVehicleDetector::newRecord(lane, 10.0));
        QVERIFY(record);
        QCOMPARE(record->signalGroupID, int(plan->id()));
        QCOMPARE(record->phaseNumber, 2);
        QCOMPARE(record->maxGreen, maxGreen);
        QCOMPARE(record->distToTerminal, 10.0);
        gpScene->mlGVehicleDetector.clear();
        qDeleteAll(listed);
        lamp->mpSignalLamp->phase = nullptr;
        mStage->net->root.net = nullptr;
    }

    // A new detector cancelled, or its window closed, leaves the scene as it was.
    void unsavedDetectorLeavesNothing_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("window closed") << false;
    }
    void unsavedDetectorLeavesNothing()
    {
        QFETCH(bool, byCancel);
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(200, 0, 0)});
        mStage->view->setMapTool(mDetectorTool.get());
        mStage->release(laneAt(link->mlGLane.at(0), 80));
        QVERIFY(mDetectorEditor->isVisible());
        if (byCancel)
            QTest::mouseClick(mDetectorEditor->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        else
            mDetectorEditor->close();
        QVERIFY(gpScene->mlGVehicleDetector.isEmpty());
        for (QGraphicsItem* item : mStage->view->scene()->items())
            QVERIFY(item->type() != GVehicleDetector::kType);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    // Scale and typed length in metres; the line runs 100 view pixels.
    void scaleFromADrawnLine_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("answer");
        QTest::addColumn<double>("newScale");
        QTest::newRow("new network, 100 px answered 50 m") << 1.0 << true << 50.0 << 0.5;
        QTest::newRow("12.344 m answered 12.34: same hundredths") << 0.12344 << true << 12.34 << 0.12344;
        QTest::newRow("12.344 m answered 12.35") << 0.12344 << true << 12.35 << 0.1235;
        QTest::newRow("cancelled") << 1.0 << false << 50.0 << 1.0;
    }
    void scaleFromADrawnLine()
    {
        QFETCH(double, scale);
        QFETCH(bool, accepted);
        QFETCH(double, answer);
        QFETCH(double, newScale);
        gNet.config()->scale = scale;
        GLink* link = mStage->link({QVector3D(0, 0, 10), QVector3D(200, 150, 20)});
        QVERIFY(link);
        // Drawn by hand: the heights are the vertices' own.
        link->mpLink->centerLinePointsJson = QJsonObject();
        mScaleTool.reset(new GMapToolScale);
        GMapToolScale& tool = *mScaleTool;
        QCOMPARE(tool.type(), -1);
        QVERIFY(!tool.isEditTool());
        mStage->view->setMapTool(&tool);
        const QPointF from = mStage->seen(QPointF(0, 200));
        const QPointF to = from + QPointF(100, 0);
        QStringList shown;
        CustomInputDialog::Answerer previous = CustomInputDialog::setAnswerer([&](CustomInputDialog& dialog) {
            shown << dialog.windowTitle() << QString::number(dialog.value());
            dialog.setLabelAndValue(QString(), answer);
            return accepted;
        });
        mStage->press(from);
        QVERIFY(tool.preview() && tool.preview()->edge()->scene());
        mStage->moveHeld(to);
        mStage->release(to);
        CustomInputDialog::setAnswerer(previous);
        QVERIFY(!tool.preview());
        QCOMPARE(shown, (QStringList{uiText(162), QString::number(qRound(100 * scale * 100) / 100.0)}));
        QVERIFY(qAbs(gNet.config()->scale - newScale) < 1e-9);
        // Elevations keep their metres.
        const double factor = scale / newScale;
        QVERIFY(qAbs(link->mlGVertex.first()->mpVertex->z - 10.0 * factor) < 1e-6);
        QVERIFY(qAbs(link->mlGVertex.last()->mpVertex->z - 20.0 * factor) < 1e-6);
    }

    // The pedestrian items get the ratio of new to old scale: widths in
    // metres follow the unchanged pixels.
    void rescaleReachesThePedestrianItems()
    {
        gNet.config()->scale = 1.0;
        auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
        gpScene->mlCrossWalk.append(walk);
        gpScene->addItemToScene(walk);
        const double width = walk->getWidth();
        QVERIFY(GMapToolScale::rescale(100.0, 50.0));
        QCOMPARE(gNet.config()->scale, 0.5);
        QCOMPARE(walk->getWidth(), width * 0.5);
        // No length: nothing changes.
        QVERIFY(!GMapToolScale::rescale(0.0, 50.0));
        QVERIFY(!GMapToolScale::rescale(100.0, 0.0));
        QCOMPARE(gNet.config()->scale, 0.5);
    }

    // Lines that change nothing: shorter than a metre, or ended by a left press.
    void scaleLinesThatAskNothing()
    {
        gNet.config()->scale = 0.1;
        mScaleTool.reset(new GMapToolScale);
        GMapToolScale& tool = *mScaleTool;
        mStage->view->setMapTool(&tool);
        int asked = 0;
        CustomInputDialog::Answerer previous = CustomInputDialog::setAnswerer([&](CustomInputDialog&) {
            ++asked;
            return true;
        });
        const QPointF from = mStage->seen(QPointF(0, 200));
        // 9 pixels at 0.1 m a pixel.
        mStage->drag(from, from + QPointF(9, 0));
        QVERIFY(!tool.preview());
        mStage->press(from);
        mStage->moveHeld(from + QPointF(100, 0));
        mStage->press(from + QPointF(100, 0), Qt::LeftButton);
        mStage->release(from + QPointF(100, 0), Qt::LeftButton);
        QVERIFY(!tool.preview());
        CustomInputDialog::setAnswerer(previous);
        QCOMPARE(asked, 0);
        QCOMPARE(gNet.config()->scale, 0.1);
    }

    // While the dialog is shown nothing in the scene can be picked or moved
    // and vertices are hidden; with the tool's action the other controls are
    // disabled too. Closing restores each one's own state.
    void interactionDialogFreezesTheScene_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::newRow("tool with its action") << true;
        QTest::newRow("tool without an action") << false;
    }
    void interactionDialogFreezesTheScene()
    {
        QFETCH(bool, withAction);
        BarsRoot root;
        ApiFixture::BuildingNet building(mStage->net->network.data());
        root.net = &building;
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0), QVector3D(200, 0, 0)});
        QVERIFY(link);
        link->setFlag(QGraphicsItem::ItemIsMovable, true);
        link->setFlag(QGraphicsItem::ItemIsSelectable, true);
        GVertex* hidden = link->mlGVertex.at(1);
        hidden->setVisible(false);
        GVertex* shown = link->mlGVertex.at(0);
        shown->setVisible(true);
        QAction own(QStringLiteral("interaction"));
        QAction other(QStringLiteral("other"));
        QAction disabledBefore(QStringLiteral("disabled"));
        disabledBefore.setEnabled(false);
        root.bars.net.addAction(&own);
        root.bars.net.addAction(&other);
        root.bars.net.addAction(&disabledBefore);
        root.bars.file.setEnabled(false);

        GMapToolInteractionSetting tool;
        if (withAction)
            tool.setAction(&own);
        auto* dialog = new QDialog;
        tool.setSettingDialog(dialog, nullptr);
        const QGraphicsItem::GraphicsItemFlags linkFlags = link->flags();

        tool.switchSettingDialog();
        QVERIFY(dialog->isVisible());
        QVERIFY(!(link->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable)));
        QVERIFY(!shown->isVisible());
        QCOMPARE(own.isEnabled(), true);
        QCOMPARE(other.isEnabled(), !withAction);
        QCOMPARE(root.bars.simu.isEnabled(), !withAction);
        QCOMPARE(root.bars.menu.isEnabled(), !withAction);

        tool.switchSettingDialog();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(link->flags(), linkFlags);
        QVERIFY(shown->isVisible());
        QVERIFY(!hidden->isVisible());
        QVERIFY(other.isEnabled());
        QVERIFY(!disabledBefore.isEnabled());
        QVERIFY(root.bars.simu.isEnabled());
        QVERIFY(!root.bars.file.isEnabled());
        QVERIFY(root.bars.menu.isEnabled());
        for (QAction* action : {&own, &other, &disabledBefore})
            root.bars.net.removeAction(action);
    }

    // A left press on a junction area shows the dialog with that area.
    void interactionPressPicksAJunctionArea()
    {
        BarsRoot root;
        ApiFixture::BuildingNet building(mStage->net->network.data());
        root.net = &building;
        GLink* from = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GLink* to = mStage->link({QVector3D(140, 0, 0), QVector3D(300, 0, 0)});
        QVERIFY(mStage->net->network->connect(from, to, {1}, {1}));
        QVERIFY(!gpScene->mlGConnectorArea.isEmpty());
        GConnectorArea* area = gpScene->mlGConnectorArea.first();

        GMapToolInteractionSetting tool;
        QCOMPARE(tool.type(), 65741);
        QVERIFY(tool.isEditTool());
        mStage->view->setMapTool(&tool);
        // No dialog yet: nothing happens.
        mStage->press(QPointF(120, 0), Qt::LeftButton);
        mStage->release(QPointF(120, 0), Qt::LeftButton);
        QList<long> shownAreas;
        auto* dialog = new QDialog;
        tool.setSettingDialog(dialog, [&shownAreas](long id) { shownAreas.append(id); });
        // Other buttons and empty ground do nothing either.
        mStage->press(QPointF(120, 0));
        mStage->release(QPointF(120, 0));
        mStage->press(QPointF(120, 200), Qt::LeftButton);
        mStage->release(QPointF(120, 200), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(shownAreas.isEmpty());

        mStage->press(QPointF(120, 0), Qt::LeftButton);
        mStage->release(QPointF(120, 0), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(shownAreas, QList<long>{area->id()});
        dialog->reject();
        QVERIFY(from->flags() & QGraphicsItem::ItemIsSelectable);
        mStage->view->unsetMapTool(&tool);
    }

private:
    // The record of the detector the editor shows, by its id field.
    const VehicleDetector* detectorShown()
    {
        const QString id = mDetectorEditor->findChild<QLineEdit*>(QStringLiteral("leId"))->text();
        for (QGraphicsItem* item : mStage->view->scene()->items()) {
            if (item->type() == GVehicleDetector::kType) {
                auto* detector = static_cast<GVehicleDetector*>(item);
                mRecords.insert(detector->mpVehicleDetector);
                if (QString::number(detector->mpVehicleDetector->vehicleDetectorId) == id)
                    return detector->mpVehicleDetector;
            }
        }
        return nullptr;
    }

    std::unique_ptr<Stage> mStage;
    std::unique_ptr<GMapToolEditAccidentZone> mZoneTool;
    std::unique_ptr<VehicleDetectorEditor> mDetectorEditor;
    std::unique_ptr<GMapToolEditVehicleDetector> mDetectorTool;
    std::unique_ptr<GMapToolScale> mScaleTool;
    QList<ZoneOpening> mOpened;
    QSet<GAccidentZone*> mFreed;
    QSet<VehicleDetector*> mRecords;
    bool mKeepZones = true;
};

QUOREL_TEST_MAIN(TestMapToolsObjects)
#include "tst_MapToolsObjects.moc"
