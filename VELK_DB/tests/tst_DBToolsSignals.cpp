#include "tests/common/QuorelTest.h"
#include "tst_DBToolsSignals_controlFile.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"

#include <QtCore/QDataStream>

#include <memory>

using namespace ControlTest;

namespace {

// A controller built for writing: plans and phases are freed with it.
struct OwnedController
{
    ~OwnedController()
    {
        for (SignalPlan* plan : controller->getPlans()) {
            qDeleteAll(plan->getPhases());
            delete plan;
        }
    }
    std::unique_ptr<SignalController> controller = std::make_unique<SignalController>();
};

SignalPhase* addPhase(SignalPlan* plan, int id, const QString& name, const QList<Online::ColorInterval>& colours,
                      const QString& lampIds = QString())
{
    auto* phase = new SignalPhase;
    phase->mId = id;
    phase->name = name;
    phase->colorList = colours;
    phase->lsignalLampsId = lampIds;
    phase->mSignalPlan = plan;
    plan->addPhase(phase);
    return phase;
}

QList<Online::ColorInterval> steps(int count)
{
    const QStringList words = {QStringLiteral("绿"), QStringLiteral("黄"), QStringLiteral("红")};
    QList<Online::ColorInterval> colours;
    for (int i = 0; i < count; ++i)
        colours.append(Online::ColorInterval(words.at(i % words.size()), 10 * (i + 1)));
    return colours;
}

QByteArray pairBytes(double x, double y)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << x << y;
    return bytes;
}

} // namespace

class TestDBToolsSignals : public QObject
{
    Q_OBJECT

private:
    const QString mTemplate = QFINDTESTDATA("../storage/templates/control.sql");

private slots:
    // Plans, phases and colour steps come back as written, in order; the reader registers the controller.
    void controllerRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("planCount");
        QTest::addColumn<int>("stepsPerPhase");
        QTest::addColumn<int>("phaseDifference");
        QTest::newRow("two plans, two phases of three steps") << QStringLiteral("路口 1") << 2 << 3 << 15;
        QTest::newRow("no plans") << QStringLiteral("empty") << 0 << 0 << 0;
        QTest::newRow("phases without steps, negative offset") << QString() << 1 << 0 << -20;
    }

    void controllerRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, planCount);
        QFETCH(int, stepsPerPhase);
        QFETCH(int, phaseDifference);
        ControlFile file(mTemplate);
        QVERIFY2(file.ready(), qPrintable(file.lastError()));
        ControlNet net(file, {});

        OwnedController written;
        written.controller->TrafficLightId = 3;
        written.controller->setName(name);
        for (int p = 0; p < planCount; ++p) {
            auto* plan = new SignalPlan(30 + p, QStringLiteral("plan %1").arg(p), 90 + p, phaseDifference,
                                        p * 3600, (p + 1) * 3600);
            plan->TrafficLightId = 3;
            written.controller->addPlan(plan);
            const int phaseCount = p == 0 ? 2 : 1;
            for (int h = 0; h < phaseCount; ++h)
                addPhase(plan, 300 + 10 * p + h, QStringLiteral("phase %1").arg(h), steps(stepsPerPhase),
                         h == 0 ? QStringLiteral("5,9") : QString());
        }
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), true));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        const int phaseRows = planCount == 0 ? 0 : 2 + (planCount - 1);
        QCOMPARE(file.count(QStringLiteral("select count(*) from SignalPlan")), planCount);
        QCOMPARE(file.count(QStringLiteral("select count(*) from NweSignalPhase")), phaseRows);
        QCOMPARE(file.count(QStringLiteral("select count(*) from SignalColor")), phaseRows * stepsPerPhase);
        if (stepsPerPhase > 0)
            QCOMPARE(file.count(QStringLiteral("select max(serialNumber) from SignalColor where signalPhaseID = 301")),
                     stepsPerPhase);

        QList<long> ids;
        QVERIFY(DBTools::selectTrafficLights(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{3});
        SignalController* read = DBTools::selectTrafficLightByID(file.db(), 0, 3);
        QVERIFY(read != nullptr);
        QCOMPARE(gNet.getSignalControllerById(3), read);
        QCOMPARE(read->name(), name);
        QCOMPARE(read->getPlans().size(), planCount);
        for (int p = 0; p < planCount; ++p) {
            SignalPlan* expected = written.controller->getPlans().at(p);
            SignalPlan* actual = read->getPlans().at(p);
            QCOMPARE(actual->id(), expected->id());
            QCOMPARE(actual->name(), expected->name());
            QCOMPARE(actual->cycleTime(), expected->cycleTime());
            QCOMPARE(actual->phaseDifference(), phaseDifference);
            QCOMPARE(actual->startTime(), expected->startTime());
            QCOMPARE(actual->endTime(), expected->endTime());
            QCOMPARE(actual->TrafficLightId, 3);
            QCOMPARE(actual->controller, read);
            QCOMPARE(actual->getPhases().size(), expected->getPhases().size());
            for (int h = 0; h < expected->getPhases().size(); ++h) {
                SignalPhase* want = expected->getPhases().at(h);
                SignalPhase* got = actual->getPhases().at(h);
                QCOMPARE(got->id(), want->id());
                QCOMPARE(got->phaseName(), want->phaseName());
                QCOMPARE(got->signalLampIds(), want->signalLampIds());
                QCOMPARE(got->signalPlan(), static_cast<ISignalPlan*>(actual));
                QCOMPARE(got->colorList.size(), want->colorList.size());
                for (int s = 0; s < want->colorList.size(); ++s) {
                    QCOMPARE(got->colorList.at(s).color, want->colorList.at(s).color);
                    QCOMPARE(got->colorList.at(s).interval, want->colorList.at(s).interval);
                }
            }
        }
    }

    void missingControllerReadsNull()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(DBTools::selectTrafficLightByID(file.db(), 0, 99) == nullptr);
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, nullptr, true));
        QCOMPARE(file.count(QStringLiteral("select count(*) from TrafficLight")), 0);
    }

    // The colour word is stored in the file's language and read back in the user's.
    void colourWordsFollowTheStoredLanguage()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {});
        StoredWords words(true, true);
        OwnedController written;
        written.controller->TrafficLightId = 4;
        auto* plan = new SignalPlan(41, QStringLiteral("p"), 60, 0, 0, 3600);
        plan->TrafficLightId = 4;
        written.controller->addPlan(plan);
        addPhase(plan, 410, QStringLiteral("red"), {Online::ColorInterval(QStringLiteral("红"), 30)});
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), false));
        QCOMPARE(file.scalar(QStringLiteral("select color from SignalColor")).toString(), QStringLiteral("Red"));

        StoredWords::set(true, false);
        SignalController* read = DBTools::selectTrafficLightByID(file.db(), 0, 4);
        QVERIFY(read != nullptr);
        QCOMPARE(read->getPlans().size(), 1);
        QCOMPARE(read->getPlans().at(0)->getPhases().size(), 1);
        QCOMPARE(read->getPlans().at(0)->getPhases().at(0)->colorList.at(0).color, QStringLiteral("红"));
    }

    // The phase-id list is written in list order; lamps find their phases through gNet.
    void lampRoundTrip_data()
    {
        QTest::addColumn<QList<int>>("phaseIds");
        QTest::addColumn<int>("ownPhase");
        QTest::addColumn<int>("toLane");
        QTest::addColumn<QString>("storedList");
        QTest::addColumn<int>("storedOwnPhase");
        QTest::newRow("no phase at all") << QList<int>{} << 0 << 0 << QString() << -1;
        QTest::newRow("phases 5 and 9") << QList<int>{5, 9} << 5 << 0 << QStringLiteral("5,9") << 5;
        QTest::newRow("on a lane connector, phase 9 only") << QList<int>{9} << 9 << 21 << QStringLiteral("9") << 9;
    }

    void lampRoundTrip()
    {
        QFETCH(QList<int>, phaseIds);
        QFETCH(int, ownPhase);
        QFETCH(int, toLane);
        QFETCH(QString, storedList);
        QFETCH(int, storedOwnPhase);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1, 2});

        OwnedController written;
        written.controller->TrafficLightId = 2;
        auto* plan = new SignalPlan(20, QStringLiteral("p"), 60, 0, 0, 3600);
        plan->TrafficLightId = 2;
        written.controller->addPlan(plan);
        QHash<int, SignalPhase*> phases;
        phases.insert(5, addPhase(plan, 5, QStringLiteral("a"), steps(2)));
        phases.insert(9, addPhase(plan, 9, QStringLiteral("b"), steps(2)));
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), false));

        SignalLamp lamp;
        lamp.signalLampID = 70;
        lamp.name = QStringLiteral("灯 70");
        lamp.laneID = 11;
        lamp.toLaneID = toLane;
        lamp.TrafficLightId = 2;
        lamp.x = 12.25;
        lamp.y = -3.5;
        lamp.z = 0.75;
        lamp.phase = phases.value(ownPhase, nullptr);
        for (int id : phaseIds)
            lamp.phases.append(phases.value(id));
        QVERIFY(DBTools::insertSignalLamp(file.db(), 0, &lamp, true));
        QCOMPARE(file.scalar(QStringLiteral("select signalPhaseIDs from SignalLamp")).toString(), storedList);
        QCOMPARE(file.count(QStringLiteral("select signalPhaseID from SignalLamp")), storedOwnPhase);

        SignalController* controller = DBTools::selectTrafficLightByID(file.db(), 0, 2);
        QVERIFY(controller != nullptr);
        QList<long> ids;
        QVERIFY(DBTools::selectSignalLampIDs(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{70});
        std::unique_ptr<SignalLamp> read(DBTools::selectSignalLampByID(file.db(), 0, 70));
        QVERIFY(read != nullptr);
        QCOMPARE(read->signalLampID, 70);
        QCOMPARE(read->name, lamp.name);
        QCOMPARE(read->laneID, 11);
        QCOMPARE(read->toLaneID, toLane);
        QCOMPARE(read->TrafficLightId, 2);
        QCOMPARE(read->x, 12.25);
        QCOMPARE(read->y, -3.5);
        QCOMPARE(read->z, 0.75);
        QCOMPARE(read->phase, ownPhase == 0 ? nullptr : gNet.getSignalPhaseById(ownPhase));
        if (ownPhase != 0)
            QVERIFY(read->phase != phases.value(ownPhase));   // the registered copy, not the written one
        QVERIFY(read->phases.isEmpty());
    }

    void lampOnMissingLaneIsNotRead()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1});
        QVERIFY(file.exec({QStringLiteral("insert into SignalLamp (signalLampID, signalPhaseID, name, laneID, toLaneID,"
                                          " x, y, z, TrafficLightId) values (8, -1, 'x', 999, 0, 0, 0, 0, 1)")}));
        QVERIFY(DBTools::selectSignalLampByID(file.db(), 0, 8) == nullptr);
        QVERIFY(DBTools::selectSignalLampByID(file.db(), 0, 12345) == nullptr);
    }

    // One older group of two phases and three lamps becomes a controller with one plan.
    void olderGroupBecomesController()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1});
        QVERIFY(file.exec({
            QStringLiteral("insert into SignalGroup values (7, '早高峰', 120, 25200, 32400)"),
            QStringLiteral("insert into SignalPhase values (71, 7, 9, 'east')"),
            QStringLiteral("insert into SignalPhase values (72, 7, 3, 'north')"),
            QStringLiteral("insert into SignalColor values (71, 2, '黄', 3)"),
            QStringLiteral("insert into SignalColor values (71, 1, '绿', 40)"),
            QStringLiteral("insert into SignalLamp (signalLampID, signalPhaseID, name, laneID, toLaneID, x, y, z)"
                           " values (101, 71, 'a', 11, 0, 0, 0, 0)"),
            QStringLiteral("insert into SignalLamp (signalLampID, signalPhaseID, name, laneID, toLaneID, x, y, z,"
                           " TrafficLightId) values (102, 71, 'b', 11, 0, 0, 0, 0, 0)"),
            QStringLiteral("insert into SignalLamp (signalLampID, signalPhaseID, name, laneID, toLaneID, x, y, z)"
                           " values (103, 72, 'c', 11, 0, 0, 0, 0)"),
        }));
        QList<long> groups;
        QVERIFY(DBTools::selectSignalGroupIDs(file.db(), 0, groups));
        QCOMPARE(groups, QList<long>{7});
        SignalController* controller = DBTools::selectSignalGroupByID(file.db(), 0, 7);
        QVERIFY(controller != nullptr);
        QVERIFY(controller->id() > 0);
        QCOMPARE(controller->name(), QString::number(controller->id()));
        QCOMPARE(gNet.getSignalControllerById(controller->id()), controller);
        QCOMPARE(controller->getPlans().size(), 1);
        SignalPlan* plan = controller->getPlans().at(0);
        QVERIFY(plan->id() > 0);
        QCOMPARE(plan->name(), QStringLiteral("早高峰"));
        QCOMPARE(plan->cycleTime(), 120);
        QCOMPARE(plan->startTime(), 25200);
        QCOMPARE(plan->endTime(), 32400);
        QCOMPARE(plan->originGroupId, 7);
        QCOMPARE(plan->TrafficLightId, controller->TrafficLightId);
        QCOMPARE(plan->getPhases().size(), 2);
        SignalPhase* first = plan->getPhases().at(0);
        QCOMPARE(first->id(), 71L);
        QCOMPARE(first->serialNumber, 1);
        QCOMPARE(plan->getPhases().at(1)->serialNumber, 2);
        QCOMPARE(first->colorList.size(), 2);
        QCOMPARE(first->colorList.at(0).color, QStringLiteral("绿"));

        QList<long> lampIds;
        DBTools::selectSignalLampIDs(file.db(), 0, lampIds);
        QList<SignalLamp*> lamps;
        for (long id : lampIds)
            lamps.append(DBTools::selectSignalLampByID(file.db(), 0, id));
        for (SignalLamp* lamp : lamps) {
            QVERIFY(lamp != nullptr);
            QCOMPARE(lamp->TrafficLightId, controller->TrafficLightId);
        }
        qDeleteAll(lamps);
        QCOMPARE(first->signalLampIds(), QStringLiteral("101,102"));
        QCOMPARE(plan->getPhases().at(1)->signalLampIds(), QStringLiteral("103"));
    }

    // Older files name the position column "serialNnumber"; the group reader orders by it.
    void olderColourColumnSpelling()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {});
        QVERIFY(file.exec({
            QStringLiteral("drop table SignalColor"),
            QStringLiteral("create table SignalColor (signalPhaseID Bigint not null, serialNnumber Integer not null,"
                           " color Varchar(32) not null, timeLength Integer not null)"),
            QStringLiteral("insert into SignalGroup values (7, 'g', 60, 0, 3600)"),
            QStringLiteral("insert into SignalPhase values (71, 7, 1, 'p')"),
            QStringLiteral("insert into SignalColor values (71, 3, '红', 30)"),
            QStringLiteral("insert into SignalColor values (71, 1, '绿', 27)"),
            QStringLiteral("insert into SignalColor values (71, 2, '黄', 3)"),
        }));
        SignalController* controller = DBTools::selectSignalGroupByID(file.db(), 0, 7);
        QVERIFY(controller != nullptr);
        const QList<Online::ColorInterval> colours = controller->getPlans().at(0)->getPhases().at(0)->colorList;
        QCOMPARE(colours.size(), 3);
        QCOMPARE(colours.at(0).interval, 27);
        QCOMPARE(colours.at(1).interval, 3);
        QCOMPARE(colours.at(2).interval, 30);
    }

    // A group that is gone still yields the default controller, unregistered.
    void missingGroupGivesDefaultPlan()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {});
        std::unique_ptr<SignalController> controller(DBTools::selectSignalGroupByID(file.db(), 0, 5));
        QVERIFY(controller != nullptr);
        QVERIFY(gNet.getSignalControllerById(controller->id()) == nullptr);
        SignalPlan* plan = controller->getPlans().value(0);
        QVERIFY(plan != nullptr);
        QCOMPARE(plan->cycleTime(), 60);
        QCOMPARE(plan->startTime(), 0);
        QCOMPARE(plan->endTime(), 3600);
        QCOMPARE(plan->originGroupId, -1);
        delete plan;
    }

    void crossWalkLampRoundTrip_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QVector2D>("direction");
        QTest::newRow("typical") << QPointF(12.5, -7.25) << QVector2D(0.0f, 1.0f);
        QTest::newRow("origin, no direction") << QPointF(0, 0) << QVector2D(0.0f, 0.0f);
        QTest::newRow("large coordinates") << QPointF(1.0e6, -2.5e5) << QVector2D(-0.5f, 0.25f);
    }

    void crossWalkLampRoundTrip()
    {
        QFETCH(QPointF, pos);
        QFETCH(QVector2D, direction);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {});
        OwnedController written;
        written.controller->TrafficLightId = 2;
        auto* plan = new SignalPlan(20, QStringLiteral("p"), 60, 0, 0, 3600);
        plan->TrafficLightId = 2;
        written.controller->addPlan(plan);
        SignalPhase* five = addPhase(plan, 5, QStringLiteral("a"), steps(1));
        SignalPhase* nine = addPhase(plan, 9, QStringLiteral("b"), steps(1));
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), false));

        CrossWalkSignalLamp lamp;
        lamp.crossWalkTrafficLightId = 15;
        lamp.name = QStringLiteral("crossing");
        lamp.phase = five;
        lamp.phases = {nine, five};
        lamp.trafficLightId = 2;
        lamp.crossWalkId = 33;
        lamp.pos = pos;
        lamp.direction = direction;
        QVERIFY(DBTools::insertCrossWalkTrafficLight(file.db(), 0, &lamp, true));
        QCOMPARE(file.scalar(QStringLiteral("select pos from CrossWalkTrafficLight")).toByteArray(),
                 pairBytes(pos.x(), pos.y()));
        QCOMPARE(file.scalar(QStringLiteral("select direction from CrossWalkTrafficLight")).toByteArray(),
                 pairBytes(direction.x(), direction.y()));
        QCOMPARE(file.scalar(QStringLiteral("select signalPhaseIDs from CrossWalkTrafficLight")).toString(),
                 QStringLiteral("9,5"));

        QVERIFY(DBTools::selectTrafficLightByID(file.db(), 0, 2) != nullptr);
        QList<long> ids;
        QVERIFY(DBTools::selectCrossWalkTrafficLightIds(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{15});
        std::unique_ptr<CrossWalkSignalLamp> read(DBTools::selectCrossWalkTrafficLight(file.db(), 0, 15));
        QVERIFY(read != nullptr);
        QCOMPARE(read->name, lamp.name);
        QCOMPARE(read->crossWalkId, 33);
        QCOMPARE(read->trafficLightId, 2);
        QCOMPARE(read->pos, pos);
        QCOMPARE(read->direction.x(), direction.x());
        QCOMPARE(read->direction.y(), direction.y());
        QCOMPARE(read->phase, gNet.getSignalPhaseById(5));
        QCOMPARE(read->phases.size(), 2);
        QCOMPARE(read->phases.at(0)->id(), 9L);
        QCOMPARE(read->phases.at(1)->id(), 5L);
    }

    // An older cross-walk row takes a new id and joins its phase's lamp list;
    // one whose phase is unknown, or whose list names unknown phases, is handled.
    void crossWalkLampEdgeRows()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {});
        OwnedController written;
        written.controller->TrafficLightId = 2;
        auto* plan = new SignalPlan(20, QStringLiteral("p"), 60, 0, 0, 3600);
        plan->TrafficLightId = 2;
        written.controller->addPlan(plan);
        addPhase(plan, 5, QStringLiteral("a"), steps(1), QStringLiteral("4"));
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), false));
        QVERIFY(DBTools::selectTrafficLightByID(file.db(), 0, 2) != nullptr);

        QSqlQuery insert(file.db());
        insert.prepare(QStringLiteral("insert into CrossWalkTrafficLight values (:id, 'x', :phase, 1, :pos, :dir,"
                                      " :controller, :list)"));
        const QList<QVariantList> rows = {
            {16, 5, QByteArray(""), QByteArray(""), 0, QString()},                        // older row
            {17, 77, pairBytes(1, 2), pairBytes(0, 1), 2, QStringLiteral("5")},           // unknown own phase
            {18, 5, QByteArray(8, '\0'), QByteArray(""), 2, QStringLiteral(" 5 ,x,88")}, // short blob, odd list
        };
        for (const QVariantList& row : rows) {
            insert.bindValue(QStringLiteral(":id"), row.at(0));
            insert.bindValue(QStringLiteral(":phase"), row.at(1));
            insert.bindValue(QStringLiteral(":pos"), row.at(2));
            insert.bindValue(QStringLiteral(":dir"), row.at(3));
            insert.bindValue(QStringLiteral(":controller"), row.at(4));
            insert.bindValue(QStringLiteral(":list"), row.at(5));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }

        std::unique_ptr<CrossWalkSignalLamp> older(DBTools::selectCrossWalkTrafficLight(file.db(), 0, 16));
        QVERIFY(older != nullptr);
        QVERIFY(older->crossWalkTrafficLightId > 60);
        QCOMPARE(older->trafficLightId, 2);
        QCOMPARE(older->pos, QPointF(0, 0));
        QCOMPARE(older->phases.size(), 1);
        QCOMPARE(gNet.getSignalPhaseById(5)->signalLampIds(),
                 QStringLiteral("4,%1").arg(older->crossWalkTrafficLightId));

        QVERIFY(DBTools::selectCrossWalkTrafficLight(file.db(), 0, 17) == nullptr);

        std::unique_ptr<CrossWalkSignalLamp> odd(DBTools::selectCrossWalkTrafficLight(file.db(), 0, 18));
        QVERIFY(odd != nullptr);
        QCOMPARE(odd->phases.size(), 1);
        QCOMPARE(odd->phases.at(0)->id(), 5L);
        QCOMPARE(odd->pos, QPointF(0, 0));
        QVERIFY(DBTools::selectCrossWalkTrafficLight(file.db(), 0, 404) == nullptr);
    }

    void crossWalkIdsWithoutTable()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("drop table CrossWalkTrafficLight")}));
        QList<long> ids{1};
        QVERIFY(DBTools::selectCrossWalkTrafficLightIds(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{1});
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    void mainlineRoundTrip_data()
    {
        QTest::addColumn<QList<QList<int>>>("entries");
        QTest::newRow("one junction") << QList<QList<int>>{{3, 2, 5, 6, 120, 0}};
        QTest::newRow("no junctions") << QList<QList<int>>{};
        QTest::newRow("two junctions, negative distance")
            << QList<QList<int>>{{1, 1, 1, 2, 300, 280}, {4, 9, 7, 8, -1, 2147483647}};
    }

    void mainlineRoundTrip()
    {
        QFETCH(QList<QList<int>>, entries);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        TrafficLightMainline written;
        written.SignalMainLineId = 6;
        written.setName(QStringLiteral("干线"));
        for (const QList<int>& e : entries)
            written.addMainlines(Mainline{e.at(0), e.at(1), e.at(2), e.at(3), e.at(4), e.at(5)});
        QVERIFY(DBTools::insertTrafficLightMainline(file.db(), 0, &written, true));
        if (entries.isEmpty())
            QCOMPARE(file.scalar(QStringLiteral("select Mainlines from SignalMainLine")).toString(), QStringLiteral("[]"));
        if (entries.size() == 1)
            QCOMPARE(file.scalar(QStringLiteral("select Mainlines from SignalMainLine")).toString(),
                     QStringLiteral("[{\"SignalPhaseId\":5,\"SignalPhaseId_2\":6,\"SignalPlanId\":3,"
                                    "\"TrafficLightId\":2,\"distance\":120,\"distance_2\":0}]"));
        QList<long> ids;
        QVERIFY(DBTools::selectMainlineIDs(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{6});
        std::unique_ptr<TrafficLightMainline> read(DBTools::selectTrafficLightMainlineByID(file.db(), 0, 6));
        QCOMPARE(read->id(), 6);
        QCOMPARE(read->name(), written.name());
        QCOMPARE(read->mainlineList.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            const Mainline& m = read->mainlineList.at(i);
            QCOMPARE((QList<int>{m.SignalPlanId, m.TrafficLightId, m.SignalPhaseId, m.SignalPhaseId_2, m.distance,
                                 m.distance_2}),
                     entries.at(i));
        }
    }

    void mainlineStoredText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("distance");
        QTest::newRow("fractional distance") << QStringLiteral("[{\"distance\":120.7,\"SignalPlanId\":3}]") << 1 << 120;
        QTest::newRow("not an array") << QStringLiteral("{\"distance\":5}") << 0 << 0;
        QTest::newRow("not JSON") << QStringLiteral("garbage") << 0 << 0;
        QTest::newRow("non-object element skipped") << QStringLiteral("[1,{\"distance\":9}]") << 1 << 9;
    }

    void mainlineStoredText()
    {
        QFETCH(QString, text);
        QFETCH(int, entries);
        QFETCH(int, distance);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QSqlQuery insert(file.db());
        insert.prepare(QStringLiteral("insert into SignalMainLine values (2, 'm', :text)"));
        insert.bindValue(QStringLiteral(":text"), text);
        QVERIFY(insert.exec());
        std::unique_ptr<TrafficLightMainline> read(DBTools::selectTrafficLightMainlineByID(file.db(), 0, 2));
        QCOMPARE(read->mainlineList.size(), entries);
        if (entries > 0)
            QCOMPARE(read->mainlineList.last().distance, distance);

        std::unique_ptr<TrafficLightMainline> missing(DBTools::selectTrafficLightMainlineByID(file.db(), 0, 99));
        QVERIFY(missing != nullptr);
        QCOMPARE(missing->id(), 0);
        QVERIFY(missing->name().isEmpty());
    }

    // Records made through the interface may carry no name at all: they are
    // stored with an empty one (the plan and lamp name columns refuse NULL)
    // and read back empty.
    void nullNamesAreStoredEmpty()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1});
        OwnedController written;
        written.controller->TrafficLightId = 2;
        auto* plan = new SignalPlan(20, QString(), 60, 0, 0, 3600);
        plan->TrafficLightId = 2;
        written.controller->addPlan(plan);
        SignalPhase* phase = addPhase(plan, 5, QString(), steps(1));
        QVERIFY(DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), true));

        SignalLamp lamp;
        lamp.signalLampID = 70;
        lamp.laneID = 11;
        lamp.TrafficLightId = 2;
        lamp.phase = phase;
        QVERIFY(DBTools::insertSignalLamp(file.db(), 0, &lamp, true));
        CrossWalkSignalLamp crossing;
        crossing.crossWalkTrafficLightId = 15;
        crossing.phase = phase;
        crossing.trafficLightId = 2;
        QVERIFY(DBTools::insertCrossWalkTrafficLight(file.db(), 0, &crossing, true));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        for (const QString& table : {QStringLiteral("TrafficLight"), QStringLiteral("SignalPlan"),
                                     QStringLiteral("NweSignalPhase"), QStringLiteral("SignalLamp"),
                                     QStringLiteral("CrossWalkTrafficLight")})
            QCOMPARE(file.count(QStringLiteral("select count(*) from %1 where name = ''").arg(table)), 1);

        SignalController* read = DBTools::selectTrafficLightByID(file.db(), 0, 2);
        QVERIFY(read != nullptr);
        QCOMPARE(read->name(), QString());
        QCOMPARE(read->getPlans().size(), 1);
        QVERIFY(read->getPlans().at(0)->name().isEmpty());
        QCOMPARE(read->getPlans().at(0)->getPhases().size(), 1);
        std::unique_ptr<SignalLamp> readLamp(DBTools::selectSignalLampByID(file.db(), 0, 70));
        QVERIFY(readLamp != nullptr);
        QVERIFY(readLamp->name.isEmpty());
        std::unique_ptr<CrossWalkSignalLamp> readCrossing(DBTools::selectCrossWalkTrafficLight(file.db(), 0, 15));
        QVERIFY(readCrossing != nullptr);
        QVERIFY(readCrossing->name.isEmpty());
    }

    // A failed statement is collected with its text; the writer answers false.
    void failedLampInsertIsCollected()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        SignalLamp lamp;
        lamp.signalLampID = 3;
        lamp.name = QStringLiteral("3");
        QVERIFY(DBTools::insertSignalLamp(file.db(), 0, &lamp, true));
        QVERIFY(!DBTools::insertSignalLamp(file.db(), 0, &lamp, true));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.last().sql.contains(QStringLiteral("insert into SignalLamp")));
        QVERIFY(!DBTools::mlCallDbResult.last().errorText.isEmpty());
        QVERIFY(!DBTools::insertSignalLamp(file.db(), 0, nullptr, false));
    }

    // Any failed row of a controller makes the save fail, also when later rows pass.
    void controllerWithFailingPlanRow()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("insert into SignalPlan values (30, 'taken', 60, 0, 3600, 9, 0)")}));
        OwnedController written;
        written.controller->TrafficLightId = 3;
        written.controller->setName(QStringLiteral("c"));
        auto* plan = new SignalPlan(30, QStringLiteral("p"), 60, 0, 0, 3600);
        written.controller->addPlan(plan);
        addPhase(plan, 301, QStringLiteral("a"), steps(2));
        QVERIFY(!DBTools::insertTrafficLight(file.db(), 0, written.controller.get(), false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.last().sql.contains(QStringLiteral("SignalPlan")));
        QCOMPARE(file.count(QStringLiteral("select count(*) from SignalColor")), 2);
    }

    // A failed id list is reported, not taken for an empty table.
    void idListOfMissingTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("controllers") << QStringLiteral("TrafficLight");
        QTest::newRow("lamps") << QStringLiteral("SignalLamp");
        QTest::newRow("older groups") << QStringLiteral("SignalGroup");
        QTest::newRow("main lines") << QStringLiteral("SignalMainLine");
    }

    void idListOfMissingTable()
    {
        QFETCH(QString, table);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("drop table %1").arg(table)}));
        QList<long> ids;
        bool ok = true;
        if (table == QLatin1String("TrafficLight"))
            ok = DBTools::selectTrafficLights(file.db(), 0, ids);
        else if (table == QLatin1String("SignalLamp"))
            ok = DBTools::selectSignalLampIDs(file.db(), 0, ids);
        else if (table == QLatin1String("SignalGroup"))
            ok = DBTools::selectSignalGroupIDs(file.db(), 0, ids);
        else
            ok = DBTools::selectMainlineIDs(file.db(), 0, ids);
        QVERIFY(!ok);
        QVERIFY(ids.isEmpty());
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
    }

    // A database of several networks hands the call over; main lines stay here.
    void multiNetworkDatabase()
    {
        ControlFile file(mTemplate, 6);
        QVERIFY(file.ready());
        ControlNet net(file, {});
        OwnedController written;
        written.controller->TrafficLightId = 1;
        // This file's tables lack the network column the handed-over
        // statements name: they fail and nothing is written.
        QVERIFY(!DBTools::insertTrafficLight(file.db(), 3, written.controller.get(), true));
        QVERIFY(!DBTools::mlCallDbResult.isEmpty());
        for (const CallDbResult& failed : qAsConst(DBTools::mlCallDbResult))
            QVERIFY2(failed.sql.contains(QLatin1String("NetId"), Qt::CaseInsensitive), qPrintable(failed.sql));
        QCOMPARE(file.count(QStringLiteral("select count(*) from TrafficLight")), 0);
        QVERIFY(DBTools::selectSignalGroupByID(file.db(), 3, 1) == nullptr);

        TrafficLightMainline mainline;
        mainline.SignalMainLineId = 1;
        mainline.setName(QStringLiteral("m"));
        QVERIFY(DBTools::insertTrafficLightMainline(file.db(), 3, &mainline, true));
        std::unique_ptr<TrafficLightMainline> read(DBTools::selectTrafficLightMainlineByID(file.db(), 3, 1));
        QCOMPARE(read->id(), 1);
    }
};

QUOREL_TEST_MAIN(TestDBToolsSignals)
#include "tst_DBToolsSignals.moc"
