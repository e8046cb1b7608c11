// The element editing tools driven on an offscreen network view: which
// editor each opens where, what the creating tools compute (distances,
// lengths, lane numbers, model settings), their limits and id failures, and
// what Cancel in the opened editor leaves.

#include "tst_MapTools_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlQuery>

#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterEditor.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterEditor.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorEditor.h"
#include "VELK_WIN/editors/signal/CreatSignalLamp.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedAreaEditor.h"
#include "VELK_WIN/maptools/edit/GMapToolEditDrivInfoCollecter.h"
#include "VELK_WIN/maptools/edit/GMapToolEditQueueCounter.h"
#include "VELK_WIN/maptools/edit/GMapToolEditReduceSpeedArea.h"
#include "VELK_WIN/maptools/edit/GMapToolEditSignalLamp.h"
#include "VELK_WIN/maptools/edit/GMapToolEditVehicleTravelDetector.h"
#include "VELK_WIN/maptools/edit/GMapToolGuideArrow.h"
#include "VELK_WIN/maptools/edit/GMapToolRun.h"

using MapToolsFixture::Stage;

namespace {

// Two links of two lanes, 0..400 and 500..900 on y 0, joined lane by lane;
// one scene unit is 0.1 m.
struct LaneNet
{
    explicit LaneNet(Stage& stage)
    {
        from = stage.net->network->addLink3D({QVector3D(0, 0, 0), QVector3D(400, 0, 0)}, {3.5, 3.5});
        to = stage.net->network->addLink3D({QVector3D(500, 0, 0), QVector3D(900, 0, 0)}, {3.5, 3.5});
        connector = from && to ? stage.net->network->connect(from, to, {1, 2}, {1, 2}) : nullptr;
        gNet.config()->scale = 0.1;
    }
    bool ok() const { return from && to && connector && !connector->mlGLaneConnector.isEmpty(); }
    // A scene point on the centre line of lane `serial` (from 1) of a link.
    static QPointF onLane(GLink* link, int serial, double x)
    {
        const QList<QPointF>& line = link->mlGLane.at(serial - 1)->mlCenterPoint;
        return QPointF(x, line.first().y());
    }
    // The middle of the first lane connector.
    QPointF onLaneConnector() const
    {
        const QList<QPointF>& line = connector->mlGLaneConnector.first()->mlCenterPoint;
        return line.at(line.size() / 2);
    }

    GLink* from = nullptr;
    GLink* to = nullptr;
    GConnector* connector = nullptr;
};

template <typename Tool>
void installFor(Stage& stage, Tool& tool)
{
    stage.view->setMapTool(&tool);
}

} // namespace

class TestMapToolsElements : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        delete gpGuideArrowEditor;
        gpGuideArrowEditor = nullptr;
        mStage.reset();
    }

    void identityOfEachTool()
    {
        mStage.reset(new Stage);
        GMapToolEditDrivInfoCollecter collector(nullptr);
        GMapToolEditQueueCounter counter(nullptr);
        GMapToolEditSignalLamp lamp(nullptr, nullptr);
        GMapToolGuideArrow arrow;
        GMapToolEditReduceSpeedArea area(nullptr);
        GMapToolEditVehicleTravelDetector detector(nullptr);
        GMapToolRun run;
        const QList<GMapTool*> tools{&collector, &counter, &lamp, &arrow, &area, &detector, &run};
        QList<int> types;
        QList<bool> edits;
        QList<bool> movable;
        for (GMapTool* tool : tools) {
            types << tool->type();
            edits << tool->isEditTool();
            movable << tool->mbMoveOwnItems;
        }
        QCOMPARE(types, QList<int>({65546, 65547, 65545, 65552, 65549, 65548, -1}));
        QCOMPARE(edits, QList<bool>({true, true, true, true, true, true, false}));
        QCOMPARE(movable, QList<bool>({true, true, true, true, false, true, true}));
        QCOMPARE(run.mCursor.shape(), Qt::PointingHandCursor);
        // Coming and going twice leaves things as once.
        for (GMapTool* tool : tools) {
            tool->activate();
            tool->activate();
            tool->deactivate();
            tool->deactivate();
            QVERIFY(!tool->edge() || !tool->edge()->scene());
        }
    }

    void collectorOpensEditorWhereClicked_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on a lane") << "lane" << true;
        QTest::newRow("on a lane connector") << "laneConnector" << true;
        QTest::newRow("on empty ground") << "ground" << false;
    }
    void collectorOpensEditorWhereClicked()
    {
        QFETCH(QString, where);
        QFETCH(bool, opens);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        VehicleDrivInfoCollecterEditor editor;
        GMapToolEditDrivInfoCollecter tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        const QPointF at = where == QLatin1String("lane")            ? LaneNet::onLane(net.from, 1, 200)
                           : where == QLatin1String("laneConnector") ? net.onLaneConnector()
                                                                     : QPointF(200, 200);
        mStage->press(at);
        mStage->release(at);
        QCOMPARE(editor.isVisible(), opens);
        editor.close();
    }

    // A new counter takes the settings of the counter copied last, else of
    // the one with the highest id; Cancel takes it away again.
    void queueCounterCreatedOnLane_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("startTime");
        QTest::newRow("no counter: defaults") << "none" << VehicleQueueCounter().startTime;
        QTest::newRow("highest id") << "highest" << 200;
        QTest::newRow("copied with Ctrl+C") << "copied" << 100;
    }
    void queueCounterCreatedOnLane()
    {
        QFETCH(QString, model);
        QFETCH(int, startTime);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        QList<GVehicleQueueCounter*> models;
        if (model != QLatin1String("none")) {
            for (int i : {1, 2}) {
                auto* record = new VehicleQueueCounter(LaneNet::onLane(net.to, 1, 500 + 100 * i));
                record->queueCounterID = 9000 + i;
                record->roadID = int(net.to->id());
                record->laneNumber = 1;
                record->distance = 100 * i;
                record->startTime = 100 * i;
                record->countInterval = 7 * i;
                auto* item = new GVehicleQueueCounter(record, nullptr);
                gpScene->addItem(item);
                gpScene->mlGVehicleQueueCounter.append(item);
                models << item;
            }
            if (model == QLatin1String("copied"))
                mStage->view->setCopiedItem(models.first());
        }
        VehicleQueueCounterEditor editor;
        GMapToolEditQueueCounter tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        const QPointF at = LaneNet::onLane(net.from, 2, 123);
        const int before = mStage->view->scene()->items().size();
        mStage->press(at);
        mStage->release(at);

        QVERIFY(editor.isVisible());
        GVehicleQueueCounter* made = nullptr;
        for (QGraphicsItem* item : mStage->view->scene()->items()) {
            if (item->type() == GVehicleQueueCounter::kType && !models.contains(static_cast<GVehicleQueueCounter*>(item)))
                made = static_cast<GVehicleQueueCounter*>(item);
        }
        QVERIFY(made);
        const VehicleQueueCounter* record = made->mpVehicleQueueCounter;
        QVERIFY(record->queueCounterID > 0);
        QCOMPARE(record->name, QString::number(record->queueCounterID));
        QCOMPARE(record->roadID, int(net.from->id()));
        QCOMPARE(record->laneNumber, 2);
        QCOMPARE(record->toLaneNumber, 0);
        QVERIFY(qAbs(record->distance - mStage->seen(at).x()) < 0.01);
        QCOMPARE(record->startTime, startTime);
        if (model == QLatin1String("copied")) {
            QCOMPARE(record->countInterval, 7);
            QVERIFY(!mStage->view->copiedItem());
        }
        editor.close();
        QCOMPARE(mStage->view->scene()->items().size(), before);
    }

    // A counter on a lane connector names the connector and both lanes; a
    // failed id creates nothing.
    void queueCounterOnLaneConnectorAndIdFailure_data()
    {
        QTest::addColumn<bool>("breakIds");
        QTest::newRow("on a lane connector") << false;
        QTest::newRow("no id") << true;
    }
    void queueCounterOnLaneConnectorAndIdFailure()
    {
        QFETCH(bool, breakIds);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        if (breakIds)
            QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        VehicleQueueCounterEditor editor;
        GMapToolEditQueueCounter tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        mStage->press(net.onLaneConnector());
        mStage->release(net.onLaneConnector());
        GVehicleQueueCounter* made = nullptr;
        for (QGraphicsItem* item : mStage->view->scene()->items()) {
            if (item->type() == GVehicleQueueCounter::kType)
                made = static_cast<GVehicleQueueCounter*>(item);
        }
        if (breakIds) {
            QVERIFY(!made);
            QVERIFY(!editor.isVisible());
            QCOMPARE(mStage->net->boxes.asked.size(), 1);
            QCOMPARE(mStage->net->boxes.asked.first().text, QStringLiteral("在获取排队计数器ID时发生错误！"));
            return;
        }
        QVERIFY(made);
        GLaneConnector* laneConnector = net.connector->mlGLaneConnector.first();
        QCOMPARE(made->mpVehicleQueueCounter->roadID, int(net.connector->id()));
        QCOMPARE(made->mpVehicleQueueCounter->laneNumber, laneConnector->mpFromGLane->number() + 1);
        QCOMPARE(made->mpVehicleQueueCounter->toLaneNumber, laneConnector->mpToGLane->number() + 1);
        editor.close();
    }

    // A right drag along a lane makes an area over the dragged stretch.
    void reduceSpeedAreaByDrag_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("made");
        QTest::addColumn<double>("location");
        QTest::addColumn<double>("length");
        // x along the link; y 1 or 2 names the lane, 0 a point beside the road.
        QTest::newRow("1.1 m forwards") << QPointF(100, 1) << QPointF(111, 1) << true << 100.0 << 11.0;
        QTest::newRow("1.1 m backwards") << QPointF(211, 1) << QPointF(200, 1) << true << 200.0 << 11.0;
        QTest::newRow("0.9 m") << QPointF(100, 1) << QPointF(109, 1) << false << 0.0 << 0.0;
        QTest::newRow("ending on the other lane") << QPointF(100, 1) << QPointF(150, 2) << false << 0.0 << 0.0;
        QTest::newRow("ending beside the road") << QPointF(100, 1) << QPointF(150, 0) << false << 0.0 << 0.0;
    }
    void reduceSpeedAreaByDrag()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(bool, made);
        QFETCH(double, location);
        QFETCH(double, length);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        auto place = [&net](const QPointF& p) {
            return p.y() > 0 ? LaneNet::onLane(net.from, int(p.y()), p.x()) : QPointF(p.x(), 300);
        };
        ReduceSpeedAreaEditor editor;
        GMapToolEditReduceSpeedArea tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        mStage->press(place(from));
        QVERIFY(mStage->previewInScene(&tool));
        mStage->moveHeld(place(to));
        // The preview line is drawn where the drag goes.
        QVERIFY(tool.edge()->isVisible());
        const QRectF around = tool.edge()->sceneBoundingRect().adjusted(-5, -5, 5, 5);
        const int withPreview = mStage->paintedPixels(around);
        tool.edge()->setVisible(false);
        const int withoutPreview = mStage->paintedPixels(around);
        tool.edge()->setVisible(true);
        QVERIFY(withPreview > withoutPreview);
        mStage->release(place(to));
        QVERIFY(!mStage->previewInScene(&tool));
        QCOMPARE(gpScene->mlGReduceSpeedArea.size(), made ? 1 : 0);
        QCOMPARE(editor.isVisible(), made);
        if (!made)
            return;
        const ReduceSpeedArea* record = gpScene->mlGReduceSpeedArea.first()->mpReduceSpeedArea;
        QVERIFY(qAbs(record->location - location) < 0.01);
        QVERIFY(qAbs(record->areaLength - length) < 0.01);
        QCOMPARE(record->roadID, int(net.from->id()));
        QCOMPARE(record->laneNumber, int(from.y()));
        QCOMPARE(record->toLaneNumber, 0);
        QCOMPARE(record->name, QString::number(record->reduceSpeedAreaID));
        // Cancel takes the new area away.
        editor.close();
        QVERIFY(gpScene->mlGReduceSpeedArea.isEmpty());
    }

    void reduceSpeedAreaIdFailureCreatesNothing()
    {
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        ReduceSpeedAreaEditor editor;
        GMapToolEditReduceSpeedArea tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        mStage->drag(LaneNet::onLane(net.from, 1, 100), LaneNet::onLane(net.from, 1, 200));
        QVERIFY(gpScene->mlGReduceSpeedArea.isEmpty());
        QVERIFY(!editor.isVisible());
        QCOMPARE(mStage->net->boxes.asked.size(), 1);
        QCOMPARE(mStage->net->boxes.asked.first().text, QStringLiteral("在获取减速区ID时发生错误！"));
    }

    // Two clicks make a start and a terminal marker sharing one record and
    // open the editor once; the next click starts a new detector.
    void travelDetectorByTwoClicks_data()
    {
        QTest::addColumn<bool>("terminalOnConnector");
        QTest::newRow("both on lanes") << false;
        QTest::newRow("terminal on a lane connector") << true;
    }
    void travelDetectorByTwoClicks()
    {
        QFETCH(bool, terminalOnConnector);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        VehicleTravelDetectorEditor editor;
        GMapToolEditVehicleTravelDetector tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        const QPointF start = LaneNet::onLane(net.from, 1, 100);
        const QPointF terminal = terminalOnConnector ? net.onLaneConnector() : LaneNet::onLane(net.to, 1, 700);
        mStage->press(start);
        mStage->release(start);
        QVERIFY(tool.isWaitingForTerminal());
        QCOMPARE(gpScene->mlGVehicleTravelDetector.size(), 1);
        QVERIFY(!editor.isVisible());
        mStage->press(terminal);
        mStage->release(terminal);
        QVERIFY(!tool.isWaitingForTerminal());
        QCOMPARE(gpScene->mlGVehicleTravelDetector.size(), 2);
        QVERIFY(editor.isVisible());

        GVehicleTravelDetector* first = gpScene->mlGVehicleTravelDetector.at(0);
        GVehicleTravelDetector* second = gpScene->mlGVehicleTravelDetector.at(1);
        QVERIFY(first->mbStartDetector && !second->mbStartDetector);
        QCOMPARE(first->mpVehicleTravelDetector, second->mpVehicleTravelDetector);
        QCOMPARE(first->mpPartner, second);
        const VehicleTravelDetector* record = first->mpVehicleTravelDetector;
        QVERIFY(record->detectorId > 0);
        QCOMPARE(record->startRoadId, int(net.from->id()));
        QCOMPARE(record->start_laneNumber, 0);
        QVERIFY(qAbs(record->startDist - mStage->seen(start).x()) < 0.01);
        if (terminalOnConnector) {
            QCOMPARE(record->teminalRoadId, int(net.connector->id()));
            QCOMPARE(record->teminal_laneNumber, 1);
            QCOMPARE(record->teminal_toLaneNumber, 1);
        } else {
            QCOMPARE(record->teminalRoadId, int(net.to->id()));
            QCOMPARE(record->teminal_laneNumber, 0);
            QVERIFY(qAbs(record->teminalDist - (mStage->seen(terminal).x() - 500)) < 0.01);
        }
        // Cancel takes both ends away; a third click starts a new detector.
        editor.close();
        QVERIFY(gpScene->mlGVehicleTravelDetector.isEmpty());
        mStage->press(start);
        mStage->release(start);
        QVERIFY(tool.isWaitingForTerminal());
        QCOMPARE(gpScene->mlGVehicleTravelDetector.size(), 1);
    }

    void travelDetectorIdFailureCreatesNothing()
    {
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        VehicleTravelDetectorEditor editor;
        GMapToolEditVehicleTravelDetector tool(&editor);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        for (int i = 0; i < 2; ++i) {
            mStage->press(LaneNet::onLane(net.from, 1, 100 + 100 * i));
            mStage->release(LaneNet::onLane(net.from, 1, 100 + 100 * i));
        }
        // Neither click places a marker: no detector without an id.
        QVERIFY(gpScene->mlGVehicleTravelDetector.isEmpty());
        QVERIFY(!editor.isVisible());
        QVERIFY(!tool.isWaitingForTerminal());
        QCOMPARE(mStage->net->boxes.asked.size(), 2);
        QCOMPARE(mStage->net->boxes.asked.first().text, QStringLiteral("在获取行程时间检测器ID时发生错误！"));
    }

    // The arrow's centre keeps 9 m from both lane ends (the lane is 40 m).
    void guideArrowKeepsNineMetresFromLaneEnds_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("warning");
        QTest::newRow("8.9 m from the start") << 89.0 << QStringLiteral("导入箭头中心点到车道起点距离不能小于9米");
        QTest::newRow("9 m from the start") << 90.0 << QString();
        QTest::newRow("9 m from the end") << 310.0 << QString();
        QTest::newRow("8.9 m from the end") << 311.0 << QStringLiteral("导入箭头中心点到车道终点距离不能小于9米");
    }
    void guideArrowKeepsNineMetresFromLaneEnds()
    {
        QFETCH(double, x);
        QFETCH(QString, warning);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        gpGuideArrowEditor = new GuideArrowEditor;
        GMapToolGuideArrow tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        const QPointF at = LaneNet::onLane(net.from, 1, x);
        QCOMPARE(mStage->seen(at).x(), x);
        mStage->press(at);
        mStage->release(at);
        QCOMPARE(gpGuideArrowEditor->isVisible(), warning.isEmpty());
        if (warning.isEmpty()) {
            QVERIFY(mStage->net->boxes.asked.isEmpty());
        } else {
            QCOMPARE(mStage->net->boxes.asked.size(), 1);
            QCOMPARE(mStage->net->boxes.asked.first().title, QStringLiteral("提示信息"));
            QCOMPARE(mStage->net->boxes.asked.first().text, warning);
        }
        gpGuideArrowEditor->close();
    }

    void signalLampOpensDialogOnLaneObjects_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on a lane") << "lane" << true;
        QTest::newRow("on a lane connector") << "laneConnector" << true;
        QTest::newRow("on empty ground") << "ground" << false;
    }
    void signalLampOpensDialogOnLaneObjects()
    {
        QFETCH(QString, where);
        QFETCH(bool, opens);
        mStage.reset(new Stage);
        LaneNet net(*mStage);
        QVERIFY(net.ok());
        CreatSignalLamp dialog;
        GMapToolEditSignalLamp tool(&dialog, nullptr);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        installFor(*mStage, tool);
        const QPointF at = where == QLatin1String("lane")            ? LaneNet::onLane(net.from, 1, 200)
                           : where == QLatin1String("laneConnector") ? net.onLaneConnector()
                                                                     : QPointF(200, 200);
        mStage->press(at);
        mStage->release(at);
        QCOMPARE(dialog.isVisible(), opens);
        dialog.close();
    }

private:
    std::unique_ptr<Stage> mStage;
};

QUOREL_TEST_MAIN(TestMapToolsElements)
#include "tst_MapToolsElements.moc"
