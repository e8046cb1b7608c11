// Signal control through the interface: controllers, plans, phases with
// their colour words, lamps on lanes and lane connectors and their phases,
// removals (refused during a run where the contract says so), the queries,
// and arterial main lines with the checks between consecutive crossings.

#include "tst_api_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/Mainline.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "tests/common/QuorelTest.h"

using namespace ApiFixture;

namespace {

// A network file, the root interface, a live scene and the interface.
struct SignalSetUp
{
    SignalSetUp()
        : net(&network)
    {
        opened = file.open();
        root.net = &net;
    }
    NetFile file;
    bool opened = false;
    TestRoot root;
    ApiNetwork network;
    BuildingNet net;
};

SignalPhase* phaseOf(ISignalPhase* phase)
{
    return dynamic_cast<SignalPhase*>(phase);
}

SignalLamp* recordOf(ISignalLamp* lamp)
{
    return GSignalLamp::iToGSignalLamp(lamp)->mpSignalLamp;
}

QList<long> phaseIdsOf(ISignalLamp* lamp)
{
    QList<long> ids;
    for (ISignalPhase* phase : lamp->lsignalPhases())
        ids.append(phase->id());
    return ids;
}

Mainline crossingEntry(ISignalController* controller, ISignalPhase* phase)
{
    Mainline entry;
    entry.TrafficLightId = int(controller->id());
    entry.SignalPhaseId = phase ? int(phase->id()) : -1;
    return entry;
}

} // namespace

class TestNetInterfaceSignals : public QObject
{
    Q_OBJECT

private slots:
    void controllersAndPlans()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        QCOMPARE(s.net.signalPlanCount(), 0);
        QVERIFY(s.net.signalPlanIds().isEmpty());
        ISignalController* first = s.net.createSignalController(QStringLiteral("一号"));
        ISignalController* second = s.net.createSignalController(QStringLiteral("二号"));
        QVERIFY(first && second);
        QCOMPARE(s.net.signalControllers(), (QList<ISignalController*>{first, second}));
        QCOMPARE(s.net.signalControllerIds(), (QList<long>{first->id(), second->id()}));
        QCOMPARE(s.net.signalControllerCount(), 2);
        QCOMPARE(s.net.findSignalControllerById(second->id()), second);
        QCOMPARE(s.net.findSignalControllerByName(QStringLiteral("一号")), first);
        QCOMPARE(s.net.findSignalControllerByName(QStringLiteral("一")), nullptr);

        QCOMPARE(s.net.createSignalPlan(nullptr, QString(), 90, 0, 0, 3600), nullptr);
        ISignalPlan* late = s.net.createSignalPlan(second, QStringLiteral("晚"), 90, 0, 0, 3600);
        ISignalPlan* early = s.net.createSignalPlan(first, QStringLiteral("早"), 60, 5, 0, 1800);
        QVERIFY(late && early);
        QCOMPARE(s.net.signalPlanCount(), 2);
        // Controller by controller.
        QCOMPARE(s.net.signalPlans(), (QList<ISignalPlan*>{early, late}));
        QCOMPARE(s.net.signalPlanIds(), (QList<long>{early->id(), late->id()}));
        QCOMPARE(s.net.findSignalPlanById(late->id()), late);
        QCOMPARE(s.net.findSignalPlanByName(QStringLiteral("早")), early);
        QCOMPARE(dynamic_cast<SignalPlan*>(early)->controller, dynamic_cast<SignalController*>(first));
        QCOMPARE(first->plans(), QList<ISignalPlan*>{early});
    }

    // The interface and the scene (loader, editors, saver, engine) keep one
    // list of controllers and one of main lines.
    void controllersAndMainLinesAreTheScenesLists()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        ISignalController* made = s.net.createSignalController(QStringLiteral("接口"));
        QVERIFY(made);
        auto* record = dynamic_cast<SignalController*>(made);
        QCOMPARE(gpScene->mlSignalController, QList<SignalController*>{record});
        QCOMPARE(gpScene->findTrafficLightById(int(made->id())), record);

        // A controller the scene holds (as a loaded one) is one of the interface's.
        auto* loaded = new SignalController(nullptr);
        loaded->TrafficLightId = 900;
        loaded->setName(QStringLiteral("读入"));
        gpScene->mlSignalController.append(loaded);
        QCOMPARE(s.net.signalControllerCount(), 2);
        QCOMPARE(s.net.findSignalControllerById(900), static_cast<ISignalController*>(loaded));
        QCOMPARE(s.net.findSignalControllerByName(QStringLiteral("读入")), static_cast<ISignalController*>(loaded));

        // Removed through the interface: parked by the scene, once.
        QVERIFY(s.net.removeSignalController(loaded));
        QVERIFY(s.net.removeSignalController(loaded));
        QCOMPARE(gpScene->mlSignalController, QList<SignalController*>{record});
        QCOMPARE(gpScene->mlParkedSignalController, QList<SignalController*>{loaded});
        // A controller the scene never held is not taken into its care.
        SignalController foreign(nullptr);
        QVERIFY(s.net.removeSignalController(&foreign));
        QCOMPARE(gpScene->mlParkedSignalController, QList<SignalController*>{loaded});

        QString error;
        ITrafficLightMainline* line = s.net.createITrafficLightMainline(0, QString(), {}, error);
        QVERIFY(line);
        QCOMPARE(gpScene->mlTrafficLightMainline.size(), 1);
        QCOMPARE(gpScene->findTrafficLightMainlineById(int(line->id())), dynamic_cast<TrafficLightMainline*>(line));
        QVERIFY(s.net.delTrafficLightMainline(int(line->id())));
        QVERIFY(gpScene->mlTrafficLightMainline.isEmpty());
    }

    void phases_colourWordsAndNames()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        QVERIFY(plan);
        ISignalPhase* phase = s.net.createSignalPlanSignalPhase(
            plan, QString(),
            {Online::ColorInterval(QStringLiteral("g"), 30), Online::ColorInterval(QStringLiteral("Y"), 3),
             Online::ColorInterval(QStringLiteral("red"), 27)});
        QVERIFY(phase);
        QCOMPARE(phase->phaseName(), QString::number(phase->id()));
        const QList<Online::ColorInterval> colours = phase->listColor();
        QCOMPARE(colours.size(), 3);
        QCOMPARE(colours.at(0).color, gSpecialWords.getWord(QStringLiteral("绿")));
        QCOMPARE(colours.at(1).color, gSpecialWords.getWord(QStringLiteral("黄")));
        QCOMPARE(colours.at(2).color, gSpecialWords.getWord(QStringLiteral("红")));
        QCOMPARE(colours.at(2).interval, 27);
        QCOMPARE(plan->phases(), QList<ISignalPhase*>{phase});
        QCOMPARE(s.net.findSignalPhase(phase->id()), phase);
    }

    // Controllers and plans always say so; phases and lamps only with a view.
    void noIdMessages_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("withView");
        QTest::addColumn<QString>("text");
        QTest::newRow("controller without a view") << "TrafficLight" << false << "在获取获取信号机ID时发生错误！";
        QTest::newRow("plan without a view") << "SignalPlan" << false << "在获取获取信控方案ID时发生错误！";
        QTest::newRow("phase with a view") << "SignalPhase" << true << netTextTable()[70];
        QTest::newRow("phase without a view") << "SignalPhase" << false << QString();
        QTest::newRow("lamp with a view") << "SignalLamp" << true << netTextTable()[71];
        QTest::newRow("main line without a view") << "SignalMainLine" << false << "在获取干线ID时发生错误!";
    }
    void noIdMessages()
    {
        QFETCH(QString, table);
        QFETCH(bool, withView);
        QFETCH(QString, text);
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* link = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(link);
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        ISignalPhase* phase = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        QVERIFY(phase);
        QVERIFY(s.file.failSequence(table));
        std::unique_ptr<GraphicsView> view(withView ? new GraphicsView : nullptr);
        gpView = view.get();
        QString error;
        const bool refused = table == QLatin1String("TrafficLight")
                                 ? !s.net.createSignalController(QString())
                             : table == QLatin1String("SignalPlan")
                                 ? !s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600)
                             : table == QLatin1String("SignalPhase")
                                 ? !s.net.createSignalPlanSignalPhase(plan, QString(), {})
                             : table == QLatin1String("SignalLamp")
                                 ? !s.net.createSignalLamp(phase, QString(), link->mlGLane.at(0)->id(), 0, 10.0)
                                 : !s.net.createITrafficLightMainline(0, QString(), {}, error);
        gpView = nullptr;
        QVERIFY(refused);
        QCOMPARE(s.root.gui.boxes.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            QCOMPARE(s.root.gui.boxes.first().title, QStringLiteral("错误信息"));
            QCOMPARE(s.root.gui.boxes.first().text, text);
            QCOMPARE(s.root.gui.boxes.first().buttons, int(QMessageBox::Yes));
            // Controllers, plans and main lines draw a critical box.
            QCOMPARE(s.root.gui.boxes.first().icon, withView ? QMessageBox::NoIcon : QMessageBox::Critical);
        }
    }

    void lamps_placedAndJoinedToPhases()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = s.network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.5, 3.5});
        GConnector* connector = s.network.connect(a, b, {1, 2}, {1, 2});
        QVERIFY(connector);
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        ISignalPhase* phase = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        QVERIFY(phase);
        phaseOf(phase)->lsignalLampsId = QStringLiteral("7");
        const long fromLane = a->mlGLane.at(0)->id();
        const long toLane = b->mlGLane.at(0)->id();

        // With a lane connector from the lane to the to-lane, the lamp stands on it.
        ISignalLamp* onConnector = s.net.createSignalLamp(phase, QStringLiteral("灯"), fromLane, toLane, 5.0);
        QVERIFY(onConnector);
        QCOMPARE(onConnector->laneObject(), static_cast<ILaneObject*>(connector->mlGLaneConnector.first()));
        QCOMPARE(phase->signalLampIds(), QStringLiteral("7,%1").arg(onConnector->id()));
        QCOMPARE(onConnector->signalPhase(), phase);
        QCOMPARE(recordOf(onConnector)->TrafficLightId, int(controller->id()));
        ISignalLamp* onLane = s.net.createSignalLamp(phase, QString(), a->mlGLane.at(1)->id(), 0, 90.0);
        QVERIFY(onLane);
        QCOMPARE(onLane->laneObject(), static_cast<ILaneObject*>(a->mlGLane.at(1)));
        QCOMPARE(s.net.createSignalLamp(phase, QString(), fromLane, 0, 500.0), nullptr);
        QCOMPARE(s.net.createSignalLamp(phase, QString(), 999999, 0, 5.0), nullptr);
        QCOMPARE(s.net.signalLamps(), (QList<ISignalLamp*>{onConnector, onLane}));
        QCOMPARE(s.net.signalLampIds(), (QList<long>{onConnector->id(), onLane->id()}));
        QCOMPARE(s.net.signalLampCount(), 2);
        QCOMPARE(s.net.findSignalLamp(onLane->id()), onLane);
        QCOMPARE(phase->signalLamps(), (QList<ISignalLamp*>{onConnector, onLane}));

        ISignalLamp* bare = s.net.createTrafficSignalLamp(controller, QString(), fromLane, 0, 20.0);
        QVERIFY(bare);
        QCOMPARE(bare->signalPhase(), nullptr);
        QCOMPARE(recordOf(bare)->TrafficLightId, int(controller->id()));
        QCOMPARE(s.net.createTrafficSignalLamp(nullptr, QString(), fromLane, 0, 20.0), nullptr);

        // At most one phase of each plan; the first phase becomes the primary one.
        ISignalPhase* sibling = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        ISignalPlan* otherPlan = s.net.createSignalPlan(controller, QString(), 60, 0, 3600, 7200);
        ISignalPhase* later = s.net.createSignalPlanSignalPhase(otherPlan, QString(), {});
        QVERIFY(sibling && later);
        s.net.addSignalPhaseToLamp(int(sibling->id()), onLane);
        QCOMPARE(phaseIdsOf(onLane), QList<long>{phase->id()});
        s.net.addSignalPhaseToLamp(int(later->id()), onLane);
        QCOMPARE(phaseIdsOf(onLane), (QList<long>{phase->id(), later->id()}));
        QCOMPARE(onLane->signalPhase(), phase);
        QCOMPARE(later->signalLampIds(), QString::number(onLane->id()));
        s.net.addSignalPhaseToLamp(int(later->id()), bare);
        QCOMPARE(bare->signalPhase(), later);

        // Removal answers false; the lamp is gone all the same.
        QCOMPARE(s.net.removeSignalLamp(bare), false);
        QCOMPARE(s.net.findSignalLamp(bare->id()), nullptr);
    }

    void removeSignalPhaseFromLamp_rewritesTheIdText()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        ISignalPhase* phase = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        ISignalLamp* lamp = s.net.createSignalLamp(phase, QString(), a->mlGLane.at(0)->id(), 0, 50.0);
        QVERIFY(lamp);
        const QString id = QString::number(lamp->id());
        phaseOf(phase)->lsignalLampsId = QStringLiteral("3,%1,,9").arg(id);
        s.net.removeSignalPhaseFromLamp(int(phase->id()), lamp);
        QCOMPARE(phase->signalLampIds(), QStringLiteral("3,,9"));
        QVERIFY(lamp->lsignalPhases().isEmpty());
        // The primary phase stays.
        QCOMPARE(lamp->signalPhase(), phase);
        s.net.removeSignalPhaseFromLamp(int(phase->id()), nullptr);
    }

    void removals_refusedDuringARun()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        ISignalPhase* first = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        ISignalPlan* otherPlan = s.net.createSignalPlan(controller, QString(), 60, 0, 3600, 7200);
        ISignalPhase* second = s.net.createSignalPlanSignalPhase(otherPlan, QString(), {});
        ISignalLamp* lamp = s.net.createSignalLamp(first, QString(), a->mlGLane.at(0)->id(), 0, 50.0);
        QVERIFY(lamp && second);
        s.net.addSignalPhaseToLamp(int(second->id()), lamp);

        s.root.simu.running = true;
        QVERIFY(!s.net.removePhase(first));
        QVERIFY(!s.net.removeSignalPlan(plan));
        QVERIFY(!s.net.removeSignalController(controller));
        s.net.removeSignalPhase(plan, first->id());
        QCOMPARE(plan->phases(), QList<ISignalPhase*>{first});
        QCOMPARE(s.net.signalPlanCount(), 2);
        s.root.simu.running = false;

        // The lamp's primary phase moves on to its next phase.
        QVERIFY(s.net.removePhase(first));
        QVERIFY(plan->phases().isEmpty());
        QCOMPARE(lamp->signalPhase(), second);
        QCOMPARE(phaseIdsOf(lamp), QList<long>{second->id()});
        QVERIFY(!s.net.removePhase(nullptr));
        QVERIFY(s.net.removeSignalPlan(plan));
        QCOMPARE(controller->plans(), QList<ISignalPlan*>{otherPlan});
        QVERIFY(!s.net.removeSignalPlan(nullptr));
    }

    void removeSignalPhase_dropsLampsLeftWithoutPhases()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        ISignalPhase* gone = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        ISignalPlan* otherPlan = s.net.createSignalPlan(controller, QString(), 60, 0, 3600, 7200);
        ISignalPhase* kept = s.net.createSignalPlanSignalPhase(otherPlan, QString(), {});
        ISignalLamp* only = s.net.createSignalLamp(gone, QString(), a->mlGLane.at(0)->id(), 0, 50.0);
        ISignalLamp* both = s.net.createSignalLamp(gone, QString(), a->mlGLane.at(1)->id(), 0, 50.0);
        QVERIFY(only && both);
        s.net.addSignalPhaseToLamp(int(kept->id()), both);
        const long onlyId = only->id();
        s.net.removeSignalPhase(plan, 999999);
        QCOMPARE(s.net.signalLampCount(), 2);
        s.net.removeSignalPhase(plan, gone->id());
        QCOMPARE(s.net.signalLampCount(), 1);
        QCOMPARE(s.net.findSignalLamp(onlyId), nullptr);
        QCOMPARE(phaseIdsOf(both), QList<long>{kept->id()});
        QVERIFY(plan->phases().isEmpty());
    }

    void transferSignalPhase_withinOneController()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        ISignalController* one = s.net.createSignalController(QString());
        ISignalController* two = s.net.createSignalController(QString());
        ISignalPlan* planOne = s.net.createSignalPlan(one, QString(), 60, 0, 0, 3600);
        ISignalPlan* planTwo = s.net.createSignalPlan(two, QString(), 60, 0, 0, 3600);
        ISignalPhase* from = s.net.createSignalPlanSignalPhase(planOne, QString(), {});
        ISignalPhase* to = s.net.createSignalPlanSignalPhase(planOne, QString(), {});
        ISignalPhase* foreign = s.net.createSignalPlanSignalPhase(planTwo, QString(), {});
        ISignalLamp* lamp = s.net.createSignalLamp(from, QString(), a->mlGLane.at(0)->id(), 0, 50.0);
        QVERIFY(lamp && to && foreign);
        s.net.transferSignalPhase(from, foreign, lamp);
        QCOMPARE(phaseIdsOf(lamp), QList<long>{from->id()});
        s.net.transferSignalPhase(from, to, lamp);
        QCOMPARE(phaseIdsOf(lamp), QList<long>{to->id()});
        QCOMPARE(to->signalLampIds(), QString::number(lamp->id()));
        QVERIFY(from->signalLampIds().isEmpty());
    }

    void removeSignalController_parksItAndItsLamps()
    {
        SignalSetUp s;
        QVERIFY(s.opened);
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        ISignalController* controller = s.net.createSignalController(QString());
        ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
        ISignalPhase* phase = s.net.createSignalPlanSignalPhase(plan, QString(), {});
        ISignalLamp* lamp = s.net.createSignalLamp(phase, QString(), a->mlGLane.at(0)->id(), 0, 50.0);
        ISignalLamp* bare = s.net.createTrafficSignalLamp(controller, QString(), a->mlGLane.at(1)->id(), 0, 50.0);
        QVERIFY(lamp && bare);
        QVERIFY(s.net.removeSignalController(controller));
        QVERIFY(s.net.signalControllers().isEmpty());
        QCOMPARE(s.net.signalLampCount(), 0);
        // The plans stay with the parked controller.
        QCOMPARE(controller->plans(), QList<ISignalPlan*>{plan});
    }

    void mainLines_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("error");
        QTest::newRow("one crossing") << "single" << QString();
        QTest::newRow("shared approach link") << "shared" << QString();
        QTest::newRow("a route between the crossings") << "route" << QString();
        QTest::newRow("no coordinated phase") << "uncoordinated" << QString();
        QTest::newRow("no route between the crossings") << "apart" << "上行不相连";
        QTest::newRow("a third signal in between") << "between" << "上行不相邻";
    }
    void mainLines()
    {
        QFETCH(QString, layout);
        QFETCH(QString, error);
        SignalSetUp s;
        QVERIFY(s.opened);
        // A -> B -> C in a row, D apart.
        GLink* a = s.network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* b = s.network.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5});
        GLink* c = s.network.addLink({QPointF(240, 0), QPointF(340, 0)}, {3.5});
        GLink* d = s.network.addLink({QPointF(0, 300), QPointF(100, 300)}, {3.5});
        QVERIFY(s.network.connect(a, b, {1}, {1}) && s.network.connect(b, c, {1}, {1}));
        auto crossing = [&](GLink* link, const QString& name, ISignalController** controllerOut) {
            ISignalController* controller = s.net.createSignalController(name);
            ISignalPlan* plan = s.net.createSignalPlan(controller, QString(), 60, 0, 0, 3600);
            ISignalPhase* phase = s.net.createSignalPlanSignalPhase(plan, name + QStringLiteral("相位"), {});
            s.net.createSignalLamp(phase, QString(), link->mlGLane.at(0)->id(), 0, 90.0);
            *controllerOut = controller;
            return phase;
        };
        ISignalController* first = nullptr;
        ISignalController* second = nullptr;
        ISignalController* third = nullptr;
        ISignalPhase* firstPhase = crossing(a, QStringLiteral("甲"), &first);
        GLink* secondLink = layout == QLatin1String("shared") ? a : layout == QLatin1String("apart") ? d : c;
        ISignalPhase* secondPhase = crossing(secondLink, QStringLiteral("乙"), &second);
        if (layout == QLatin1String("between"))
            crossing(b, QStringLiteral("丙"), &third);
        QList<Mainline> entries{crossingEntry(first, firstPhase)};
        if (layout != QLatin1String("single"))
            entries.append(crossingEntry(second, layout == QLatin1String("uncoordinated") ? nullptr : secondPhase));
        const int routingsBefore = gpScene->mlGRouting.count();
        QString text = QStringLiteral("untouched");
        ITrafficLightMainline* line = s.net.createITrafficLightMainline(17, QStringLiteral("名字"), entries, text);
        if (!error.isEmpty()) {
            QCOMPARE(line, nullptr);
            QVERIFY(text.startsWith(error));
            QVERIFY(text.contains(QStringLiteral("信号机【%1】相位【甲相位】").arg(first->id())));
            QVERIFY(text.contains(QStringLiteral("信号机【%1】的相位【乙相位】").arg(second->id())));
            QVERIFY(s.net.ITrafficLightMainlineIds().isEmpty());
            return;
        }
        QVERIFY(line);
        QCOMPARE(text, QStringLiteral("untouched"));
        QCOMPARE(line->name(), QString::number(line->id()));
        QCOMPARE(line->mainlines().size(), entries.size());
        QCOMPARE(s.net.ITrafficLightMainlineIds(), QList<int>{line->id()});
        QCOMPARE(s.net.ITrafficLightMainlines(), QList<ITrafficLightMainline*>{line});
        QCOMPARE(s.net.findITrafficLightMainlines(line->id()), line);
        if (layout == QLatin1String("shared") || layout == QLatin1String("single"))
            QCOMPARE(gpScene->mlGRouting.count(), routingsBefore);
        QVERIFY(!s.net.delTrafficLightMainline(line->id() + 1));
        QVERIFY(s.net.delTrafficLightMainline(line->id()));
        QVERIFY(s.net.ITrafficLightMainlineIds().isEmpty());
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceSignals)
#include "tst_NetInterfaceSignals.moc"
