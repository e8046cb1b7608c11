// Traffic objects through the interface: decision points and their
// routings, free routings, departure points, guide arrows, vehicle types and
// compositions (with their departure intervals), and the changes of decision
// points, flow ratios, routings and routing lane connectors.

#include "tst_api_fixture.h"

#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/records/_DecisionPoint.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"
#include "VelkInterfaces/records/_VehicleType.h"
#include "tests/common/QuorelTest.h"

using namespace ApiFixture;

namespace {

// Three links A -> B -> C in a row joined by connectors, and D apart.
struct Chain
{
    explicit Chain(ApiNetwork& network)
    {
        a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        b = network.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        c = network.addLink({QPointF(240, 0), QPointF(340, 0)}, {3.5, 3.5});
        d = network.addLink({QPointF(0, 200), QPointF(100, 200)}, {3.5});
        ab = network.connect(a, b, {1, 2}, {1, 2});
        bc = network.connect(b, c, {1, 2}, {1, 2});
    }
    bool valid() const { return a && b && c && d && ab && bc; }
    GLink* a = nullptr;
    GLink* b = nullptr;
    GLink* c = nullptr;
    GLink* d = nullptr;
    GConnector* ab = nullptr;
    GConnector* bc = nullptr;
};

VehicleType typeCoded(int code, const QString& name)
{
    VehicleType type;
    type.vehicleTypeCode = code;
    type.vehicleTypeName = name;
    return type;
}

// The link ids of a routing's links.
QList<long> linkIdsOf(IRouting* routing)
{
    QList<long> ids;
    for (ILink* link : routing->getLinks())
        ids.append(link->id());
    return ids;
}

} // namespace

class TestNetInterfaceTraffic : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mTypes = ghVehicleType;
        mCompositions = ghVehicleComposition;
        ghVehicleType.clear();
        ghVehicleComposition.clear();
    }
    void cleanup()
    {
        ghVehicleType = mTypes;
        ghVehicleComposition = mCompositions;
    }

    void decisionPoints_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("placed");
        QTest::newRow("on the link, in metres") << 20.0 << true;
        QTest::newRow("beyond the link's end") << 80.0 << false;
    }
    void decisionPoints()
    {
        QFETCH(double, distance);
        QFETCH(bool, placed);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        IDecisionPoint* point = net.createDecisionPoint(chain.a, distance, QStringLiteral("分流"), UnitOfMeasure::Metric);
        QCOMPARE(point != nullptr, placed);
        QCOMPARE(net.decisionPoints().size(), placed ? 1 : 0);
        if (!placed)
            return;
        auto* item = GDecisionPoint::iToGDecisionPoint(point);
        QCOMPARE(item->parentItem(), static_cast<QGraphicsItem*>(chain.a));
        QCOMPARE(chain.a->mpGDecisionPoint, item);
        QCOMPARE(point->name(), QStringLiteral("分流"));
        QUOREL_COMPARE_NEAR(point->distance(), 40.0, 1e-6);
        QCOMPARE(net.findDecisionPoint(point->id()), point);
        QCOMPARE(net.findDecisionPoint(999999), nullptr);
        QCOMPARE(net.createDecisionPoint(nullptr, 1.0, QString()), nullptr);
    }

    void routings_freeAndOfADecisionPoint()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        TestRoot root;
        root.net = &net;
        Chain chain(network);
        QVERIFY(chain.valid());
        QCOMPARE(net.createRouting({chain.a}), nullptr);
        const long counter = GRouting::generId;
        IRouting* free = net.createRouting({chain.a, chain.b, chain.c});
        QVERIFY(free);
        QCOMPARE(free->id(), counter + 1);
        QCOMPARE(net.findRouting(free->id()), nullptr);
        QVERIFY(gpScene->mlGRouting.contains(GRouting::iToGRouting(free)));

        IDecisionPoint* point = net.createDecisionPoint(chain.a, 10.0, QString());
        QVERIFY(point);
        QCOMPARE(net.createDeciRouting(point, {chain.a}), nullptr);
        QCOMPARE(net.createDeciRouting(nullptr, {chain.a, chain.b}), nullptr);
        IRouting* routing = net.createDeciRouting(point, {chain.a, chain.b, chain.c});
        QVERIFY(routing);
        QVERIFY(routing->id() > 0);
        QCOMPARE(net.findRouting(routing->id()), routing);
        QCOMPARE(point->routings(), QList<IRouting*>{routing});
        QCOMPARE(linkIdsOf(routing), (QList<long>{chain.a->id(), chain.b->id(), chain.c->id()}));
        int listed = 0;
        const ListHash<GRouting*> registry = gpScene->mlGRouting;
        for (GRouting* entry : registry)
            listed += entry == routing ? 1 : 0;
        QCOMPARE(listed, 1);

        // A routing of another decision point is not removed.
        IDecisionPoint* other = net.createDecisionPoint(chain.d, 10.0, QString());
        QVERIFY(other);
        QVERIFY(!net.removeDeciRouting(other, routing));
        QCOMPARE(net.findRouting(routing->id()), routing);
        Routing* record = GRouting::iToGRouting(routing)->getRouting();
        QVERIFY(net.removeDeciRouting(point, routing));
        QVERIFY(point->routings().isEmpty());
        QVERIFY(!gpScene->mlGRouting.contains(GRouting::iToGRouting(routing)));
        QVERIFY(gpScene->mlParkedGRouting.contains(GRouting::iToGRouting(routing)));
        QVERIFY(!GDecisionPoint::iToGDecisionPoint(point)->mpDecisionPoint->routings.contains(record));
        // Off the point's list, the record stays the parked item's to free.
        QCOMPARE(GRouting::iToGRouting(routing)->mpOwnedRecord, record);
    }

    // Every link keeps the list of routings over it that a walk of all
    // routings gives, also when the routings changed without a refresh
    // between two routings made for a decision point.
    void linkRoutingLists_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing else changed") << QStringLiteral("none");
        QTest::newRow("a free routing made in between") << QStringLiteral("free");
        QTest::newRow("a link's list written elsewhere") << QStringLiteral("written");
        QTest::newRow("a routing's links changed in place") << QStringLiteral("links");
        QTest::newRow("a routing taken out") << QStringLiteral("removed");
    }
    void linkRoutingLists()
    {
        QFETCH(QString, change);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        TestRoot root;
        root.net = &net;
        Chain chain(network);
        QVERIFY(chain.valid());
        IDecisionPoint* point = net.createDecisionPoint(chain.a, 10.0, QString());
        QVERIFY(point);
        IRouting* first = net.createDeciRouting(point, {chain.a, chain.b, chain.c});
        QVERIFY(first);
        QVERIFY(net.createDeciRouting(point, {chain.a, chain.b}));

        GRouting* firstItem = GRouting::iToGRouting(first);
        if (change == QLatin1String("free")) {
            QVERIFY(net.createRouting({chain.b, chain.c}));
        } else if (change == QLatin1String("written")) {
            chain.d->mlGRouting.append(firstItem);
        } else if (change == QLatin1String("links")) {
            firstItem->mlOneRouting[0].mlGLink = {chain.a, chain.b};
        } else if (change == QLatin1String("removed")) {
            QVERIFY(net.removeDeciRouting(point, first));
        }
        QVERIFY(net.createDeciRouting(point, {chain.a, chain.b}));

        const QList<GLink*> links = gpScene->mlGLink.toList();
        for (GLink* link : links) {
            const QList<GRouting*> kept = link->mlGRouting;
            QCOMPARE(kept, link->withGRoutings());
        }
        QCOMPARE(chain.c->mlGRouting.contains(firstItem), change == QLatin1String("none")
                                                            || change == QLatin1String("free")
                                                            || change == QLatin1String("written"));
    }

    // The point goes with its routings; during a run only between two steps
    // (no executor here: it stays).
    void removeDecisionPoint_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("no run") << false;
        QTest::newRow("a run without a between-steps executor") << true;
    }
    void removeDecisionPoint()
    {
        QFETCH(bool, running);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        TestRoot root;
        root.net = &net;
        Chain chain(network);
        QVERIFY(chain.valid());
        IDecisionPoint* point = net.createDecisionPoint(chain.a, 10.0, QString());
        QVERIFY(point);
        IRouting* routing = net.createDeciRouting(point, {chain.a, chain.b, chain.c});
        QVERIFY(routing);
        const long pointId = point->id();
        const long routingId = routing->id();
        QVERIFY(!net.removeDecisionPoint(nullptr));
        root.simu.running = running;
        QCOMPARE(net.removeDecisionPoint(point), !running);
        QCOMPARE(net.findDecisionPoint(pointId) == nullptr, !running);
        QCOMPARE(net.findRouting(routingId) == nullptr, !running);
        QCOMPARE(chain.a->mpGDecisionPoint == nullptr, !running);
    }

    void dispatchPoints()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        IDispatchPoint* shown = net.createDispatchPoint(chain.a, QString(), true);
        QVERIFY(shown);
        QCOMPARE(shown->name(), QString::number(shown->id()));
        IDispatchPoint* held = net.createDispatchPoint(chain.b, QStringLiteral("入口"), false);
        QVERIFY(held);
        QCOMPARE(net.dispatchPoints(), QList<IDispatchPoint*>{shown});
        QCOMPARE(net.findDispatchPoint(shown->id()), shown);
        QCOMPARE(net.findDispatchPoint(held->id()), nullptr);
        QVERIFY(!net.removeDispatchPoint(held));
        QVERIFY(net.removeDispatchPoint(shown));
        QVERIFY(net.dispatchPoints().isEmpty());
        delete GDeparturePoint::iToGDeparturePoint(held);
    }

    // Without an id the user hears of it, but only where a view exists.
    void noIdMessages_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("withView");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::newRow("departure point, with a view") << "DeparturePoint" << true << netTextTable()[63]
                                                      << netTextTable()[64] << int(QMessageBox::Yes)
                                                      << int(QMessageBox::NoIcon);
        QTest::newRow("departure point, without a view") << "DeparturePoint" << false << QString() << QString() << 0
                                                         << int(QMessageBox::NoIcon);
        QTest::newRow("guide arrow, with a view") << "GuideArrow" << true << netTextTable()[77] << netTextTable()[73]
                                                  << int(QMessageBox::Ok) << int(QMessageBox::Critical);
        QTest::newRow("departure point, pop-ups switched off") << "DeparturePoint" << true << QString() << QString()
                                                               << -1 << int(QMessageBox::NoIcon);
    }
    void noIdMessages()
    {
        QFETCH(QString, table);
        QFETCH(bool, withView);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        // A negative button set stands for pop-ups switched off.
        if (buttons < 0)
            root.configuration.insert(QStringLiteral("__allowspopup"), false);
        ApiNetwork network;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        QVERIFY(file.failSequence(table));
        std::unique_ptr<GraphicsView> view(withView ? new GraphicsView : nullptr);
        gpView = view.get();
        if (table == QLatin1String("DeparturePoint"))
            QCOMPARE(net.createDispatchPoint(chain.a, QString(), true), nullptr);
        else
            QCOMPARE(net.createGuidArrow(chain.a->lanes().first(), 6.0, 20.0, Online::GuideArrowType(0)), nullptr);
        gpView = nullptr;
        const bool shown = withView && buttons >= 0;
        QCOMPARE(root.gui.boxes.size(), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(root.gui.boxes.first().title, title);
            QCOMPARE(root.gui.boxes.first().text, text);
            QCOMPARE(root.gui.boxes.first().buttons, buttons);
            QCOMPARE(int(root.gui.boxes.first().icon), icon);
        }
    }

    void guideArrows_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("storedLength");
        QTest::newRow("metres are stored unchanged") << int(UnitOfMeasure::Metric) << 6.0;
        QTest::newRow("scene units at 0.5 m per unit") << int(UnitOfMeasure::Default) << 3.0;
    }
    void guideArrows()
    {
        QFETCH(int, unit);
        QFETCH(double, storedLength);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        root.net = &net;
        Chain chain(network);
        QVERIFY(chain.valid());
        ILane* lane = chain.a->lanes().first();
        IGuidArrow* arrow = net.createGuidArrow(lane, 6.0, 20.0, Online::GuideArrowType(1), UnitOfMeasure(unit));
        QVERIFY(arrow);
        GGuideArrow* item = GGuideArrow::iToGGuideArrow(arrow);
        QCOMPARE(item->mpGuideArrow->length, storedLength);
        QCOMPARE(item->mpGuideArrow->laneID, lane->id());
        QVERIFY(chain.a->mpLink->mlLane.first()->mlGuideArrow.contains(item->mpGuideArrow));
        QCOMPARE(net.guidArrowCount(), 1);
        QCOMPARE(net.guidArrowIds(), QList<long>{arrow->id()});
        QCOMPARE(net.guidArrows(), QList<IGuidArrow*>{arrow});
        QCOMPARE(net.findGuidArrow(arrow->id()), arrow);
        net.removeGuidArrow(arrow);
        QCOMPARE(net.guidArrowCount(), 0);
        QCOMPARE(net.findGuidArrow(arrow->id()), nullptr);
    }

    void createVehicleType_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("created");
        QTest::addColumn<int>("newCode");
        QTest::newRow("next to the largest code") << QList<int>{1, 2, 7} << "新车型" << true << 8;
        QTest::newRow("a name in use") << QList<int>{1, 2, 7} << "车型2" << false << 0;
        QTest::newRow("a type named 0 is no duplicate") << QList<int>{1} << "0" << true << 2;
        QTest::newRow("the first type") << QList<int>{} << "新车型" << true << 1;
    }
    void createVehicleType()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, name);
        QFETCH(bool, created);
        QFETCH(int, newCode);
        for (int code : codes)
            ghVehicleType.insert(code, typeCoded(code, QStringLiteral("车型%1").arg(code)));
        NetInterfaceBaseImpl net;
        _VehicleType type;
        type.vehicleTypeName = name;
        type.maxSpeed = 99.0;
        QCOMPARE(net.createVehicleType(type), created);
        QCOMPARE(ghVehicleType.size(), codes.size() + (created ? 1 : 0));
        if (created) {
            QCOMPARE(ghVehicleType.value(newCode).vehicleTypeName, name);
            QCOMPARE(ghVehicleType.value(newCode).maxSpeed, 99.0);
        }
        QCOMPARE(net.vehicleTypes().size(), ghVehicleType.size());
    }

    void createVehicleComposition_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<bool>("created");
        QTest::newRow("two known types") << "混合" << QList<int>{1, 2} << QList<double>{0.7, 0.3} << true;
        QTest::newRow("no entries") << "空" << QList<int>{} << QList<double>{} << false;
        QTest::newRow("a name in use") << "已有" << QList<int>{1} << QList<double>{1.0} << false;
        QTest::newRow("an unknown type") << "未知" << QList<int>{1, 9} << QList<double>{0.5, 0.5} << false;
        QTest::newRow("a negative share") << "负" << QList<int>{1} << QList<double>{-0.1} << false;
    }
    void createVehicleComposition()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, types);
        QFETCH(QList<double>, shares);
        QFETCH(bool, created);
        NetFile file;
        QVERIFY(file.open());
        ghVehicleType.insert(1, typeCoded(1, QStringLiteral("小客车")));
        ghVehicleType.insert(2, typeCoded(2, QStringLiteral("大客车")));
        VehicleComposition existing;
        existing.vehicleConsCode = 1;
        existing.name = QStringLiteral("已有");
        ghVehicleComposition.insert(1, existing);
        NetInterfaceBaseImpl net;
        QList<Online::VehiComposition> entries;
        for (int i = 0; i < types.size(); ++i)
            entries.append(Online::VehiComposition(types.at(i), shares.at(i)));
        const long code = net.createVehicleComposition(name, entries);
        QCOMPARE(code > 0, created);
        QCOMPARE(ghVehicleComposition.size(), created ? 2 : 1);
        if (!created) {
            QCOMPARE(code, -1L);
            return;
        }
        const QList<Online::VehicleCompositionList> listed = net.vehicleCompositions();
        QCOMPARE(listed.size(), 2);
        const Online::VehicleCompositionList& made = listed.at(listed.first().id == 1 ? 1 : 0);
        QCOMPARE(made.id, int(code));
        QCOMPARE(made.name, name);
        QCOMPARE(made.vehiCompositions.size(), 2);
        QCOMPARE(made.vehiCompositions.at(1).vehiTypeCode, 2);
        QCOMPARE(made.vehiCompositions.at(1).proportion, 0.3);
    }

    void compositionsOfDepartureIntervals()
    {
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Chain chain(network);
        QVERIFY(chain.valid());
        ghVehicleType.insert(1, typeCoded(1, QStringLiteral("小客车")));
        ghVehicleType.insert(2, typeCoded(2, QStringLiteral("大客车")));
        VehicleComposition five;
        five.vehicleConsCode = 5;
        five.name = QStringLiteral("五");
        VehicleConsDetail detail;
        detail.vehicleConsCode = 5;
        detail.vehicleTypeCode = 1;
        detail.proportion = 1.0;
        five.details = {detail};
        ghVehicleComposition.insert(5, five);
        auto* point = GDeparturePoint::iToGDeparturePoint(net.createDispatchPoint(chain.a, QString(), true));
        QVERIFY(point);
        DepartureInterval interval;
        interval.vehiCons = five;
        point->mpDeparturePoint->intervals = {interval, interval};

        // One unknown type: nothing changes.
        QVERIFY(!net.updateVehicleComposition(5, {Online::VehiComposition(1, 0.5), Online::VehiComposition(9, 0.5)}));
        QCOMPARE(ghVehicleComposition.value(5).details.size(), 1);
        QVERIFY(!net.updateVehicleComposition(6, {Online::VehiComposition(1, 1.0)}));
        QVERIFY(!net.updateVehicleComposition(5, {}));
        QVERIFY(net.updateVehicleComposition(5, {Online::VehiComposition(2, 0.4), Online::VehiComposition(1, 0.6)}));
        QCOMPARE(ghVehicleComposition.value(5).details.size(), 2);
        QCOMPARE(ghVehicleComposition.value(5).details.first().vehicleTypeCode, 2);
        // The first interval using it takes the new details; later ones keep theirs.
        QCOMPARE(point->mpDeparturePoint->intervals.at(0).vehiCons.details.size(), 2);
        QCOMPARE(point->mpDeparturePoint->intervals.at(1).vehiCons.details.size(), 1);

        root.simu.running = true;
        QVERIFY(!net.removeVehicleComposition(5));
        root.simu.running = false;
        QVERIFY(!net.removeVehicleComposition(6));
        QVERIFY(net.removeVehicleComposition(5));
        QVERIFY(!ghVehicleComposition.contains(5));
        QVERIFY(point->mpDeparturePoint->intervals.isEmpty());
        QVERIFY(net.vehicleCompositions().isEmpty());
    }

    void updateDecipointPoint_data()
    {
        QTest::addColumn<QList<int>>("endTimes");
        QTest::addColumn<QList<int>>("intervalEnds");
        QTest::addColumn<QList<int>>("ratiosPerInterval");
        QTest::addColumn<QList<int>>("startTimes");
        QTest::newRow("no ratios keep the intervals") << QList<int>{} << QList<int>{900} << QList<int>{1}
                                                      << QList<int>{0};
        QTest::newRow("end times 300, 300 and 600") << QList<int>{600, 300, 300} << QList<int>{300, 600}
                                                    << QList<int>{2, 1} << QList<int>{1, 301};
    }
    void updateDecipointPoint()
    {
        QFETCH(QList<int>, endTimes);
        QFETCH(QList<int>, intervalEnds);
        QFETCH(QList<int>, ratiosPerInterval);
        QFETCH(QList<int>, startTimes);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        auto* point = GDecisionPoint::iToGDecisionPoint(net.createDecisionPoint(chain.a, 10.0, QString()));
        QVERIFY(point);
        auto* old = new RoutingFlowByInterval;
        old->endTime = 900;
        auto* oldRatio = new RoutingFLowRatio;
        old->ratios = {oldRatio};
        point->mpDecisionPoint->flowRatioIntervals = {old};
        _DecisionPoint given;
        given.deciPointID = int(point->id());
        given.deciPointName = QStringLiteral("改名");
        given.X = std::nan("");
        given.Y = std::nan("");
        given.Z = std::nan("");
        QList<_RoutingFLowRatio> ratios;
        for (int i = 0; i < endTimes.size(); ++i) {
            _RoutingFLowRatio ratio;
            ratio.routingID = 10 + i;
            ratio.startDateTime = 77;
            ratio.endDateTime = endTimes.at(i);
            ratio.ratio = 0.5;
            ratios.append(ratio);
        }
        QCOMPARE(net.updateDecipointPoint(given, ratios), static_cast<IDecisionPoint*>(point));
        QCOMPARE(point->name(), QStringLiteral("改名"));
        const QList<RoutingFlowByInterval*>& intervals = point->mpDecisionPoint->flowRatioIntervals;
        QCOMPARE(intervals.size(), intervalEnds.size());
        for (int i = 0; i < intervals.size(); ++i) {
            QCOMPARE(intervals.at(i)->endTime, intervalEnds.at(i));
            QCOMPARE(intervals.at(i)->ratios.size(), ratiosPerInterval.at(i));
            QCOMPARE(intervals.at(i)->ratios.first()->startDateTime, startTimes.at(i));
        }
        given.deciPointID = 999999;
        QCOMPARE(net.updateDecipointPoint(given, {}), nullptr);
    }

    void updateRouting_data()
    {
        QTest::addColumn<QString>("given");   // letters of the given links
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("path");
        QTest::newRow("another first link") << "BC" << false << "ABC";
        QTest::newRow("a single link") << "A" << false << "ABC";
        QTest::newRow("connected") << "AB" << true << "AB";
        QTest::newRow("broken after B") << "ABD" << true << "AB";
    }
    void updateRouting()
    {
        QFETCH(QString, given);
        QFETCH(bool, accepted);
        QFETCH(QString, path);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        const QHash<QChar, GLink*> byLetter{{QLatin1Char('A'), chain.a}, {QLatin1Char('B'), chain.b},
                                            {QLatin1Char('C'), chain.c}, {QLatin1Char('D'), chain.d}};
        IRouting* routing = net.createRouting({chain.a, chain.b, chain.c});
        QVERIFY(routing);
        QList<ILink*> links;
        for (QChar letter : given)
            links.append(byLetter.value(letter));
        QCOMPARE(net.updateRouting(routing, links), accepted);
        QList<long> expected;
        for (QChar letter : path)
            expected.append(byLetter.value(letter)->id());
        QCOMPARE(linkIdsOf(routing), expected);
        QCOMPARE(net.updateRouting(nullptr, links), false);
    }

    void updateRoutingLaneConnector()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        auto* routing = GRouting::iToGRouting(net.createRouting({chain.a, chain.b, chain.c}));
        QVERIFY(routing);
        const long a1 = chain.a->mlGLane.at(0)->id();
        const long a2 = chain.a->mlGLane.at(1)->id();
        const long b1 = chain.b->mlGLane.at(0)->id();
        const long b2 = chain.b->mlGLane.at(1)->id();
        auto pairs = [&] {
            QList<QPair<long, long>> result;
            for (LCStruct* pair : routing->mhLCStruct.values(chain.ab->id()))
                result.append({pair->laneID1, pair->laneID2});
            std::sort(result.begin(), result.end());
            return result;
        };
        const auto before = pairs();
        // No given pair exists on the connector: refused, old pairs kept.
        QVERIFY(!net.updateRoutingLaneConnector(routing, chain.ab, {a1}, {b2}));
        QCOMPARE(pairs(), before);
        QVERIFY(!net.updateRoutingLaneConnector(routing, chain.ab, {a1, a2}, {b1}));
        // The pairs that exist are kept, the others dropped.
        QVERIFY(net.updateRoutingLaneConnector(routing, chain.ab, {a2, a1}, {b2, b2}));
        QCOMPARE(pairs(), (QList<QPair<long, long>>{{a2, b2}}));
    }

    void shortestRouting()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork network;
        BuildingNet net(&network);
        Chain chain(network);
        QVERIFY(chain.valid());
        QCOMPARE(net.shortestRouting(chain.a, chain.d), nullptr);
        IRouting* routing = net.shortestRouting(chain.a, chain.c);
        QVERIFY(routing);
        QCOMPARE(linkIdsOf(routing), (QList<long>{chain.a->id(), chain.b->id(), chain.c->id()}));
        QVERIFY(gpScene->mlGRouting.contains(GRouting::iToGRouting(routing)));
    }

private:
    QHash<long, VehicleType> mTypes;
    QHash<long, VehicleComposition> mCompositions;
};

QUOREL_TEST_MAIN(TestNetInterfaceTraffic)
#include "tst_NetInterfaceTraffic.moc"
