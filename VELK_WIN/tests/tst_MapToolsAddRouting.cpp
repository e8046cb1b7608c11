// The route tool driven on an offscreen network view: new routes by a right
// click (path, records, flow ratios, lane choices, undo), the refusals, and
// reshaping a route by dragging one of its links onto another.

#include "tst_MapTools_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlQuery>

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/area/GTwoEdge.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_WIN/maptools/control/GMapToolAddRouting.h"

using MapToolsFixture::Stage;

namespace {

// Link a (0..100) leads over b (150..250) or over the longer b2 (y 60) to c
// (300..400); d (y -60) leaves a and leads nowhere; x (450..550) is reached
// from c only and leads back to c.
struct RouteNet
{
    explicit RouteNet(Stage& stage)
    {
        a = stage.link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        b = stage.link({QVector3D(150, 0, 0), QVector3D(250, 0, 0)});
        b2 = stage.link({QVector3D(150, 60, 0), QVector3D(250, 60, 0)});
        c = stage.link({QVector3D(300, 0, 0), QVector3D(400, 0, 0)});
        d = stage.link({QVector3D(150, -60, 0), QVector3D(250, -60, 0)});
        x = stage.link({QVector3D(450, 0, 0), QVector3D(550, 0, 0)});
        auto& net = *stage.net->network;
        ok = a && b && b2 && c && d && x && net.connect(a, b, {1}, {1}) && net.connect(b, c, {1}, {1})
             && net.connect(a, b2, {1}, {1}) && net.connect(b2, c, {1}, {1}) && net.connect(a, d, {1}, {1})
             && net.connect(c, x, {1}, {1}) && net.connect(x, c, {1}, {1});
        if (!ok)
            return;
        point = new GDecisionPoint(
            Proof(QPointF(20, 0), a->mlGVertex.at(0), a->mlGVertex.at(1)), a);
        ok = point->mpDecisionPoint != nullptr;
        gpScene->addItemToList(point);
        a->mpGDecisionPoint = point;
    }

    // A route of the point over the given pieces, highlighted, with its record.
    GRouting* route(const QList<QList<GLink*>>& pieces, long id)
    {
        QList<GLink*> first = pieces.first();
        auto* routing = new GRouting(point, OneRouting(first));
        for (int i = 1; i < pieces.size(); ++i) {
            QList<GLink*> piece = pieces.at(i);
            routing->mlOneRouting.append(OneRouting(piece));
        }
        routing->mId = id;
        routing->mName = QString::number(id);
        point->mlGRouting.append(routing);
        gpScene->addItemToList(routing);
        routing->mpOwnedRecord = routing->createRouting();
        point->mpDecisionPoint->routings.append(routing->mpOwnedRecord);
        routing->buildLCS();
        routing->selectGLinkAndGConnector(true);
        return routing;
    }

    GLink* a = nullptr;
    GLink* b = nullptr;
    GLink* b2 = nullptr;
    GLink* c = nullptr;
    GLink* d = nullptr;
    GLink* x = nullptr;
    GDecisionPoint* point = nullptr;
    bool ok = false;
};

QList<QList<GLink*>> piecesOf(GRouting* routing)
{
    QList<QList<GLink*>> pieces;
    for (const OneRouting& piece : routing->mlOneRouting)
        pieces.append(piece.mlGLink);
    return pieces;
}

QList<QList<qint64>> idsOf(const QList<QList<GLink*>>& pieces)
{
    QList<QList<qint64>> ids;
    for (const QList<GLink*>& piece : pieces) {
        QList<qint64> row;
        for (GLink* link : piece)
            row.append(link->id());
        ids.append(row);
    }
    return ids;
}

Routing* recordOf(GDecisionPoint* point, long id)
{
    Routing* found = nullptr;
    int count = 0;
    for (Routing* record : point->mpDecisionPoint->routings) {
        if (record->routingID == id) {
            found = record;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

} // namespace

class TestMapToolsAddRouting : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { mStage.reset(); }

    void identity()
    {
        mStage.reset(new Stage);
        GMapToolAddRouting tool;
        QCOMPARE(tool.type(), 65746);
        QVERIFY(tool.isEditTool());
        QVERIFY(tool.rubberBand() && !tool.rubberBand()->scene() && !tool.rubberBand()->isVisible());
    }

    // Activation takes the selected decision point, else the remembered one;
    // deactivation forgets it. Both may run twice.
    void activationPicksTheDecisionPoint_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("taken");
        QTest::newRow("selected") << true << false << true;
        QTest::newRow("remembered by the view") << false << true << true;
        QTest::newRow("neither") << false << false << false;
    }
    void activationPicksTheDecisionPoint()
    {
        QFETCH(bool, selected);
        QFETCH(bool, remembered);
        QFETCH(bool, taken);
        mStage.reset(new Stage);
        RouteNet net(*mStage);
        QVERIFY(net.ok);
        net.point->setSelected(selected);
        mStage->view->setCurrentItem(remembered ? net.point : nullptr);
        GMapToolAddRouting tool;
        tool.activate();
        tool.activate();
        QCOMPARE(tool.decisionPoint(), taken ? net.point : nullptr);
        tool.deactivate();
        tool.deactivate();
        QCOMPARE(tool.decisionPoint(), static_cast<GDecisionPoint*>(nullptr));
    }

    // A right click on a link makes a route from the decision point's link,
    // or refuses.
    void clickMakesRoute_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<bool>("breakIds");
        QTest::addColumn<QList<QList<qint64>>>("pieces");    // ids by link letter index below
        QTest::addColumn<QString>("box");
        const QList<QList<qint64>> abc = {{0, 1, 3}};
        QTest::newRow("reachable link") << "c" << true << false << false << abc << QString();
        QTest::newRow("the same link again") << "c" << true << true << false << abc
                                             << QStringLiteral("相同起终点存在相同路径！");
        QTest::newRow("unreachable link") << "x2" << true << false << false << QList<QList<qint64>>() << QString();
        QTest::newRow("no decision point selected") << "c" << false << false << false << QList<QList<qint64>>()
                                                    << QString();
        QTest::newRow("the decision point's own link") << "a" << true << false << false
                                                       << QList<QList<qint64>>() << QString();
        QTest::newRow("no route id") << "c" << true << false << true << QList<QList<qint64>>()
                                     << QStringLiteral("在获取路径ID时发生错误！");
    }
    void clickMakesRoute()
    {
        QFETCH(QString, target);
        QFETCH(bool, select);
        QFETCH(bool, twice);
        QFETCH(bool, breakIds);
        QFETCH(QList<QList<qint64>>, pieces);
        QFETCH(QString, box);
        mStage.reset(new Stage);
        RouteNet net(*mStage);
        QVERIFY(net.ok);
        // A link nothing leads to.
        GLink* island = mStage->link({QVector3D(0, 150, 0), QVector3D(100, 150, 0)});
        QVERIFY(island);
        const QList<GLink*> links = {net.a, net.b, net.b2, net.c, net.d, net.x};
        const QHash<QString, QPointF> at = {{"a", QPointF(60, 0)}, {"c", QPointF(350, 0)}, {"x2", QPointF(50, 150)}};
        if (breakIds)
            QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        GMapToolAddRouting tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        net.point->setSelected(select);
        const int opers = gpScene->mlOneOper.size();

        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            mStage->press(at.value(target));
            mStage->release(at.value(target));
        }

        QList<QList<qint64>> expected;
        for (const QList<qint64>& piece : pieces) {
            QList<qint64> row;
            for (qint64 index : piece)
                row.append(links.at(int(index))->id());
            expected.append(row);
        }
        QCOMPARE(net.point->mlGRouting.size(), expected.isEmpty() ? 0 : 1);
        QCOMPARE(gpScene->mlGRouting.count(), expected.isEmpty() ? 0 : 1);
        QCOMPARE(gpScene->mlOneOper.size(), opers + (expected.isEmpty() ? 0 : 1));
        if (box.isEmpty()) {
            QVERIFY(mStage->net->boxes.asked.isEmpty());
        } else {
            QCOMPARE(mStage->net->boxes.asked.size(), 1);
            QCOMPARE(mStage->net->boxes.asked.first().title, QStringLiteral("错误信息"));
            QCOMPARE(mStage->net->boxes.asked.first().text, box);
        }
        if (expected.isEmpty()) {
            QVERIFY(net.point->mpDecisionPoint->routings.isEmpty());
            return;
        }
        GRouting* routing = net.point->mlGRouting.first();
        QCOMPARE(idsOf(piecesOf(routing)), expected);
        QCOMPARE(routing->mName, QString::number(routing->mId));
        QVERIFY(routing->mbSelected);
        QVERIFY(net.point->isSelected());
        // One lane choice per lane connector passed: a->b and b->c.
        QCOMPARE(routing->mhLCStruct.size(), 2);
        Routing* record = recordOf(net.point, routing->mId);
        QVERIFY(record);
        QCOMPARE(record, routing->mpOwnedRecord);
        QCOMPARE(record->linkSequences, expected);
        // No interval before: one open interval with the whole ratio.
        QCOMPARE(net.point->mpDecisionPoint->flowRatioIntervals.size(), 1);
        const RoutingFlowByInterval* interval = net.point->mpDecisionPoint->flowRatioIntervals.first();
        QCOMPARE(interval->endTime, 9999999);
        QCOMPARE(interval->ratios.size(), 1);
        QCOMPARE(interval->ratios.first()->routingID, int(routing->mId));
        QCOMPARE(interval->ratios.first()->startDateTime, 0);
        QCOMPARE(interval->ratios.first()->ratio, 1.0);
        QVERIFY(interval->ratios.first()->RoutingFLowRatioID > 0);
        const OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mOperName, QStringLiteral("新建决策路径"));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65587);
        QCOMPARE(long(oper->mlModifiedItem.first()->mId), routing->mId);
        QCOMPARE(oper->mlModifiedItem.first()->mOperType, 1);
        QVERIFY(!oper->mlModifiedItem.first()->mpData);

        // Undo takes the new route away again.
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QVERIFY(net.point->mlGRouting.isEmpty());
        QCOMPARE(gpScene->mlGRouting.count(), 0);
    }

    // A new route gets ratio 1.0 in every interval the point has: from 0 in
    // an interval without ratios, else from the end of the interval before.
    void newRouteRatiosInEveryInterval()
    {
        mStage.reset(new Stage);
        RouteNet net(*mStage);
        QVERIFY(net.ok);
        GRouting* old = net.route({{net.a, net.b2, net.c}}, 900);
        old->selectGLinkAndGConnector(false);
        DecisionPoint* record = net.point->mpDecisionPoint;
        for (int end : {300, 600, 900}) {
            auto* interval = new RoutingFlowByInterval;
            interval->endTime = end;
            if (end != 600) {
                auto* ratio = new RoutingFLowRatio;
                ratio->routingID = 900;
                ratio->endDateTime = end;
                interval->ratios.append(ratio);
            }
            record->flowRatioIntervals.append(interval);
        }
        GMapToolAddRouting tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        net.point->setSelected(true);
        mStage->press(QPointF(350, 0));
        mStage->release(QPointF(350, 0));

        QCOMPARE(net.point->mlGRouting.size(), 2);
        const long id = net.point->mlGRouting.last()->mId;
        QCOMPARE(record->flowRatioIntervals.size(), 3);
        QList<int> starts;
        QList<int> ends;
        for (const RoutingFlowByInterval* interval : record->flowRatioIntervals) {
            for (const RoutingFLowRatio* ratio : interval->ratios) {
                if (ratio->routingID == id) {
                    starts.append(ratio->startDateTime);
                    ends.append(ratio->endDateTime);
                    QCOMPARE(ratio->ratio, 1.0);
                }
            }
        }
        QCOMPARE(starts, QList<int>({0, 0, 600}));
        QCOMPARE(ends, QList<int>({300, 600, 900}));
    }

    // A flow-ratio id that cannot be drawn leaves the route without a ratio
    // in that interval, with the storage box; the route itself stands.
    void ratioIdFailureLeavesRouteWithoutRatio()
    {
        mStage.reset(new Stage);
        RouteNet net(*mStage);
        QVERIFY(net.ok);
        for (const char* when : {"insert", "update"}) {
            QVERIFY(QSqlQuery(gDB).exec(
                QStringLiteral("create trigger no_ratio_%1 before %1 on IDGenerater when NEW.TableName = "
                               "'RoutingFLowRatio' begin select raise(abort, 'no ratio ids'); end")
                    .arg(QLatin1String(when))));
        }
        GMapToolAddRouting tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        net.point->setSelected(true);
        mStage->press(QPointF(350, 0));
        mStage->release(QPointF(350, 0));

        QCOMPARE(net.point->mlGRouting.size(), 1);
        QCOMPARE(mStage->net->boxes.asked.size(), 1);
        QCOMPARE(mStage->net->boxes.asked.first().title, QStringLiteral("DBTools error"));
        QCOMPARE(mStage->net->boxes.asked.first().text, QStringLiteral("RoutingFLowRatio false"));
        QCOMPARE(net.point->mpDecisionPoint->flowRatioIntervals.size(), 1);
        QVERIFY(net.point->mpDecisionPoint->flowRatioIntervals.first()->ratios.isEmpty());
        QCOMPARE(gpScene->mlOneOper.last()->mOperName, QStringLiteral("新建决策路径"));
    }

    // A right drag from the middle link of a route onto another link.
    void dragReshapesRoute_data()
    {
        QTest::addColumn<QString>("onto");
        QTest::addColumn<bool>("twin");
        QTest::addColumn<QList<QList<qint64>>>("pieces");   // link indexes a b b2 c d x
        QTest::newRow("onto a parallel link") << "b2" << false << QList<QList<qint64>>({{0, 2}, {2, 3}});
        QTest::newRow("onto a dead end") << "d" << false << QList<QList<qint64>>({{0, 1, 3}});
        QTest::newRow("onto a link only a loop reaches") << "x" << false << QList<QList<qint64>>({{0, 1, 3}});
        QTest::newRow("onto the course of another route") << "b2" << true << QList<QList<qint64>>({{0, 1, 3}});
        QTest::newRow("released on the same link") << "b" << false << QList<QList<qint64>>({{0, 1, 3}});
    }
    void dragReshapesRoute()
    {
        QFETCH(QString, onto);
        QFETCH(bool, twin);
        QFETCH(QList<QList<qint64>>, pieces);
        mStage.reset(new Stage);
        RouteNet net(*mStage);
        QVERIFY(net.ok);
        const QList<GLink*> links = {net.a, net.b, net.b2, net.c, net.d, net.x};
        const QHash<QString, QPointF> at = {
            {"b", QPointF(200, 0)}, {"b2", QPointF(200, 60)}, {"d", QPointF(200, -60)}, {"x", QPointF(500, 0)}};
        GRouting* routing = net.route({{net.a, net.b, net.c}}, 901);
        if (twin)
            net.route({{net.a, net.b2}, {net.b2, net.c}}, 902)->selectGLinkAndGConnector(false);
        GMapToolAddRouting tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        net.point->setSelected(true);
        routing->selectGLinkAndGConnector(true);
        const int routes = net.point->mlGRouting.size();
        const int opers = gpScene->mlOneOper.size();

        mStage->press(QPointF(200, 0));
        mStage->moveHeld(at.value(onto));
        QVERIFY(tool.rubberBand()->scene() && tool.rubberBand()->isVisible());
        QCOMPARE(tool.rubberBand()->mMidPoint, mStage->seen(at.value(onto)));
        // The band is drawn.
        const QRectF region(90, -80, 230, 160);
        const int withBand = mStage->paintedPixels(region);
        tool.rubberBand()->setVisible(false);
        const int withoutBand = mStage->paintedPixels(region);
        tool.rubberBand()->setVisible(true);
        QVERIFY2(withBand > withoutBand, qPrintable(QStringLiteral("%1 / %2").arg(withBand).arg(withoutBand)));
        mStage->release(at.value(onto));

        QList<QList<qint64>> expected;
        for (const QList<qint64>& piece : pieces) {
            QList<qint64> row;
            for (qint64 index : piece)
                row.append(links.at(int(index))->id());
            expected.append(row);
        }
        QVERIFY(!tool.rubberBand()->scene());
        QVERIFY(mStage->net->boxes.asked.isEmpty());
        if (onto == QLatin1String("b")) {
            // A click on a middle link without a drag asks for a new route to
            // it: a->b, a route of its own.
            QCOMPARE(net.point->mlGRouting.size(), routes + 1);
            QCOMPARE(gpScene->mlOneOper.size(), opers + 1);
            QCOMPARE(idsOf(piecesOf(routing)), expected);
            return;
        }
        // A drag records no undo step.
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        QCOMPARE(net.point->mlGRouting.size(), routes);
        QCOMPARE(idsOf(piecesOf(routing)), expected);
        QVERIFY(routing->mbSelected);
        // The record follows the pieces, the refused ones included.
        Routing* record = recordOf(net.point, routing->mId);
        QVERIFY(record);
        QCOMPARE(record, routing->mpOwnedRecord);
        QCOMPARE(record->linkSequences, expected);
        // Lane choices cover exactly the connectors of the pieces now.
        QSet<long> connectors;
        for (const QList<GLink*>& piece : piecesOf(routing)) {
            for (int i = 0; i + 1 < piece.size(); ++i)
                connectors.insert(gpScene->findGConnectorByTwoGLink(piece.at(i), piece.at(i + 1))->id());
        }
        const QList<long> keys = routing->mhLCStruct.uniqueKeys();
        QCOMPARE(QSet<long>(keys.cbegin(), keys.cend()), connectors);
        QCOMPARE(routing->mhLCStruct.size(), connectors.size());
    }

    // Two highlighted routes of the point under the pressed link: the hint,
    // and nothing starts.
    void pressOnTwoRoutesShowsHint()
    {
        mStage.reset(new Stage);
        RouteNet net(*mStage);
        QVERIFY(net.ok);
        net.route({{net.a, net.b, net.c}}, 903);
        net.route({{net.a, net.b, net.c, net.x}}, 904);
        GMapToolAddRouting tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        net.point->setSelected(true);
        for (GRouting* routing : net.point->mlGRouting)
            routing->selectGLinkAndGConnector(true);
        mStage->press(QPointF(200, 0));
        QCOMPARE(mStage->net->boxes.asked.size(), 1);
        QCOMPARE(mStage->net->boxes.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(mStage->net->boxes.asked.first().text, uiTextTable()[123]);
        mStage->moveHeld(QPointF(200, 60));
        QVERIFY(!tool.rubberBand()->scene());
        mStage->release(QPointF(200, 60));
        QCOMPARE(net.point->mlGRouting.size(), 2);
        QCOMPARE(idsOf(piecesOf(net.point->mlGRouting.first())),
                 QList<QList<qint64>>({{net.a->id(), net.b->id(), net.c->id()}}));
    }

private:
    std::unique_ptr<Stage> mStage;
};

QUOREL_TEST_MAIN(TestMapToolsAddRouting)
#include "tst_MapToolsAddRouting.moc"
