// The link cutting tool driven on an offscreen network view: where the gap
// falls (middle, near an end), what the two links and the new connector look
// like, the undo step, the question and the refusals, and that a cut that
// cannot get its ids leaves the network as it was.

#include "tst_MapTools_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlQuery>

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_WIN/maptools/road/GMapToolCutLink.h"
#include "platform/velksupport/JsonConfig.h"

using MapToolsFixture::Stage;

namespace {

// A link of three lanes from x 0 to `length` on y 0 (one scene unit is
// 0.1 m), fed by link `in` and feeding link `out`, each joined lane by lane.
struct CutNet
{
    CutNet(Stage& stage, double length)
    {
        gNet.config()->scale = 0.1;
        auto& net = *stage.net->network;
        const QList<double> widths{3.5, 3.5, 3.5};   // metres
        in = net.addLink3D({QVector3D(-400, 0, 0), QVector3D(-100, 0, 0)}, widths);
        link = net.addLink3D({QVector3D(0, 0, 0), QVector3D(float(length / 2), 0, 0), QVector3D(float(length), 0, 0)},
                             widths);
        out = net.addLink3D({QVector3D(float(length + 100), 0, 0), QVector3D(float(length + 400), 0, 0)}, widths);
        ok = in && link && out && net.connect(in, link, {1, 2, 3}, {1, 2, 3})
             && net.connect(link, out, {1, 2, 3}, {1, 2, 3});
        if (ok)
            link->mpLink->mlLane.at(1)->actionType = QStringLiteral("bus");
    }
    // The start and end x of a link's centre line.
    static QPair<double, double> span(GLink* item)
    {
        return {item->mlCenterPoint.first().x(), item->mlCenterPoint.last().x()};
    }

    GLink* in = nullptr;
    GLink* link = nullptr;
    GLink* out = nullptr;
    bool ok = false;
};

class VehicleTypes
{
public:
    explicit VehicleTypes(const QList<double>& speeds) : mSaved(ghVehicleType)
    {
        ghVehicleType.clear();
        long id = 1;
        for (double speed : speeds) {
            VehicleType type;
            type.maxSpeed = speed;
            ghVehicleType.insert(id++, type);
        }
    }
    ~VehicleTypes() { ghVehicleType = mSaved; }

private:
    QHash<long, VehicleType> mSaved;
};

} // namespace

class TestMapToolsCutLink : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        gJsonConfig.remove(QStringLiteral("__allowspopup"));
        mStage.reset();
    }

    // Where the gap goes: centred on the cut in the middle, from the near
    // end's distance near an end (after the question).
    void cutPlacesTheGap_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("oldEnd");
        QTest::addColumn<double>("newStart");
        QTest::newRow("middle of a 100 m link") << 500.0 << false << 350.0 << 650.0;
        QTest::newRow("10 m from the start") << 100.0 << true << 50.0 << 150.0;
        QTest::newRow("10 m from the end") << 900.0 << true << 850.0 << 950.0;
    }
    void cutPlacesTheGap()
    {
        QFETCH(double, at);
        QFETCH(bool, asked);
        QFETCH(double, oldEnd);
        QFETCH(double, newStart);
        mStage.reset(new Stage);
        CutNet net(*mStage, 1000);
        QVERIFY(net.ok);
        const VehicleTypes types({80, 120, 250});
        GMapToolCutLink tool;
        QVERIFY(qAbs(tool.gapLength() - 300.0) < 1e-9);
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        Link* record = net.link->mpLink;
        const long oldId = record->linkID;
        Node* oldStart = record->mpStartNode;
        Node* oldEndNode = record->mpEndNode;
        const int links = gpScene->mlGLink.count();
        const int connectors = gpScene->mlGConnector.count();
        const int opers = gpScene->mlOneOper.size();
        GConnector* incoming = net.link->mlFromGConnector.toList().first();
        GConnector* outgoing = net.link->mlToGConnector.toList().first();

        mStage->press(QPointF(at, 0));
        mStage->release(QPointF(at, 0));

        if (asked) {
            QCOMPARE(mStage->net->boxes.asked.size(), 1);
            // The fastest type under 200 km/h at the default 20 steps a second.
            QVERIFY(mStage->net->boxes.asked.first().text.contains(QStringLiteral("1.67")));
            QVERIFY(mStage->net->boxes.asked.first().text.startsWith(QStringLiteral("连接段长度不建议小于")));
        } else {
            QVERIFY(mStage->net->boxes.asked.isEmpty());
        }
        QCOMPARE(gpScene->mlGLink.count(), links + 1);
        QCOMPARE(gpScene->mlGConnector.count(), connectors + 1);
        GLink* newLink = outgoing->mpFromGLink;
        QVERIFY(newLink && newLink != net.link);
        QCOMPARE(net.link->id(), oldId);
        QVERIFY(qAbs(CutNet::span(net.link).first - 0.0) < 1e-6);
        QVERIFY(qAbs(CutNet::span(net.link).second - oldEnd) < 1e-6);
        QVERIFY(qAbs(CutNet::span(newLink).first - newStart) < 1e-6);
        QVERIFY(qAbs(CutNet::span(newLink).second - 1000.0) < 1e-6);
        QVERIFY(qAbs(record->length - oldEnd) < 1e-6);
        QVERIFY(qAbs(newLink->mpLink->length - (1000.0 - newStart)) < 1e-6);
        // Nodes: the old start stays, the old end moves to the new link.
        QCOMPARE(record->mpStartNode, oldStart);
        QCOMPARE(newLink->mpLink->mpEndNode, oldEndNode);
        QVERIFY(record->mpEndNode != oldEndNode);
        QCOMPARE(record->mpEndNode->mpVertex, record->mlVertex.last());
        QCOMPARE(newLink->mpLink->mpStartNode->mpVertex, newLink->mpLink->mlVertex.first());
        // Lanes and their attributes.
        QCOMPARE(newLink->mpLink->mlLane.size(), 3);
        QCOMPARE(newLink->mpLink->mlLane.at(1)->actionType, QStringLiteral("bus"));
        // Connectors: incoming stays, outgoing leaves from the new link, lane by lane.
        QCOMPARE(incoming->mpToGLink, net.link);
        QVERIFY(!net.link->mlToGConnector.contains(outgoing));
        QVERIFY(newLink->mlToGConnector.contains(outgoing));
        QCOMPARE(outgoing->mpConnector->mpFromLink, newLink->mpLink);
        for (GLaneConnector* laneConnector : outgoing->mlGLaneConnector) {
            QCOMPARE(laneConnector->mpFromGLane->mpGLink, newLink);
            QVERIFY(newLink->mpLink->mlLane.contains(laneConnector->mpLaneConnector->mpFromLane));
        }
        GConnector* bridge = gpScene->findGConnectorByTwoGLink(net.link, newLink);
        QVERIFY(bridge);
        QCOMPARE(bridge->mpConnector->connName, QStringLiteral("%1-%2").arg(oldId).arg(newLink->id()));
        QCOMPARE(bridge->mlGLaneConnector.size(), 3);
        for (GLaneConnector* laneConnector : bridge->mlGLaneConnector)
            QCOMPARE(laneConnector->mpFromGLane->number(), laneConnector->mpToGLane->number());
        QVERIFY(gNet.mhLink.contains(newLink->id()));
        QVERIFY(gNet.mhConnector.contains(bridge->id()));
        // One undo step with its three entries in order.
        QCOMPARE(gpScene->mlOneOper.size(), opers + 1);
        const OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mOperName, QStringLiteral("打断路段"));
        QCOMPARE(oper->mlModifiedItem.size(), 3);
        QList<QList<long>> entries;
        for (const ModifiedItem* entry : oper->mlModifiedItem)
            entries.append({long(entry->mItemType), entry->mId, long(entry->mOperType), entry->mpData ? 1L : 0L});
        QCOMPARE(entries, QList<QList<long>>({{65538, oldId, 2, 1}, {65538, newLink->id(), 1, 0},
                                              {65540, bridge->id(), 1, 0}}));
    }

    // A cut near an end asks first; with pop-ups off it goes on unasked.
    void nearEndQuestion_data()
    {
        QTest::addColumn<bool>("popups");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cut");
        QTest::newRow("continue") << true << int(QMessageBox::Ok) << true;
        QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << false;
        QTest::newRow("pop-ups off") << false << int(QMessageBox::Cancel) << true;
    }
    void nearEndQuestion()
    {
        QFETCH(bool, popups);
        QFETCH(int, answer);
        QFETCH(bool, cut);
        mStage.reset(new Stage);
        CutNet net(*mStage, 1000);
        QVERIFY(net.ok);
        if (!popups)
            gJsonConfig.insert(QStringLiteral("__allowspopup"), false);
        mStage->net->boxes.answer = answer;
        GMapToolCutLink tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        const int links = gpScene->mlGLink.count();
        mStage->press(QPointF(100, 0));
        mStage->release(QPointF(100, 0));
        QCOMPARE(mStage->net->boxes.asked.size(), popups ? 1 : 0);
        QCOMPARE(gpScene->mlGLink.count(), links + (cut ? 1 : 0));
        QVERIFY(qAbs(CutNet::span(net.link).second - (cut ? 50.0 : 1000.0)) < 1e-6);
    }

    // Cuts that change nothing, with the boxes they show.
    void refusedCutsChangeNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("popups");
        QTest::addColumn<QStringList>("boxes");
        const QString failed = QStringLiteral("在打断过程中发生错误");
        QTest::newRow("decision point on the link")
            << "decision point" << true << QStringList({QStringLiteral("除发车点外，路段已有其它设置，无法打断")});
        QTest::newRow("decision point, pop-ups off")
            << "decision point" << false << QStringList({QStringLiteral("除发车点外，路段已有其它设置，无法打断")});
        QTest::newRow("gap past the end of a 10 m link")
            << "short link" << true << QStringList({QStringLiteral("连接段长度不建议小于1.67米，过于短小的连接段可能导致跟车行为异常，是否继续"), failed});
        QTest::newRow("no link id") << "no ids" << true
                                    << QStringList({QStringLiteral("在获取路段ID时发生错误！"), failed});
        QTest::newRow("no link id, pop-ups off") << "no ids" << false
                                                 << QStringList({QStringLiteral("在获取路段ID时发生错误！")});
        QTest::newRow("right click beside the link") << "beside" << true << QStringList();
        QTest::newRow("left click") << "left" << true << QStringList();
    }
    void refusedCutsChangeNothing()
    {
        QFETCH(QString, situation);
        QFETCH(bool, popups);
        QFETCH(QStringList, boxes);
        mStage.reset(new Stage);
        const bool shortLink = situation == QLatin1String("short link");
        CutNet net(*mStage, shortLink ? 100 : 1000);
        QVERIFY(net.ok);
        const VehicleTypes types({80, 120, 250});
        if (!popups)
            gJsonConfig.insert(QStringLiteral("__allowspopup"), false);
        if (situation == QLatin1String("decision point")) {
            auto* point = new GDecisionPoint(
                Proof(QPointF(200, 0), net.link->mlGVertex.at(0), net.link->mlGVertex.at(1)), net.link);
            gpScene->addItemToList(point);
            net.link->mpGDecisionPoint = point;
        }
        if (situation == QLatin1String("no ids"))
            QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        GMapToolCutLink tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        const int links = gpScene->mlGLink.count();
        const int connectors = gpScene->mlGConnector.count();
        const int vertices = net.link->mpLink->mlVertex.size();
        const int opers = gpScene->mlOneOper.size();
        const double x = shortLink ? 80.0 : 500.0;
        const QPointF where(x, situation == QLatin1String("beside") ? 200.0 : 0.0);
        const Qt::MouseButton button = situation == QLatin1String("left") ? Qt::LeftButton : Qt::RightButton;
        mStage->press(where, button);
        mStage->release(where, button);

        QStringList texts;
        for (const auto& box : mStage->net->boxes.asked)
            texts << box.text;
        QCOMPARE(texts, boxes);
        QCOMPARE(gpScene->mlGLink.count(), links);
        QCOMPARE(gpScene->mlGConnector.count(), connectors);
        QCOMPARE(net.link->mpLink->mlVertex.size(), vertices);
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        QVERIFY(qAbs(CutNet::span(net.link).second - (shortLink ? 100.0 : 1000.0)) < 1e-6);
        QCOMPARE(net.out->mlFromGConnector.toList().first()->mpFromGLink, net.link);
    }

    // The undo step brings back the network as it was before the cut: the
    // link whole, the outgoing connectors leaving from it again lane by lane,
    // the incoming ones on its live lanes, the new link and connector gone,
    // and no undo step recorded by the undo itself.
    void cutIsUndoneInOneStep()
    {
        mStage.reset(new Stage);
        CutNet net(*mStage, 1000);
        QVERIFY(net.ok);
        GMapToolCutLink tool;
        const auto unset = qScopeGuard([this, &tool] { mStage->view->unsetMapTool(&tool); });
        mStage->view->setMapTool(&tool);
        const int links = gpScene->mlGLink.count();
        const int connectors = gpScene->mlGConnector.count();
        const int laneConnectors = gpScene->mlGLaneConnector.count();
        const int opers = gpScene->mlOneOper.size();
        GConnector* incoming = net.link->mlFromGConnector.toList().first();
        GConnector* outgoing = net.link->mlToGConnector.toList().first();
        const long endNodeId = net.link->mpLink->mpEndNode->nodeID;
        // A signal lamp on the outgoing connector stays through cut and undo.
        auto* lampRecord = new SignalLamp();   // the lamp owns it
        lampRecord->signalLampID = 70;
        auto* lamp = new GSignalLamp(static_cast<ILaneConnector*>(outgoing->mlGLaneConnector.first()), lampRecord);
        gpScene->mlGSignalLamp.append(lamp);
        QList<long> laneIds;
        for (const Lane* lane : net.link->mpLink->mlLane)
            laneIds.append(lane->laneID);
        mStage->press(QPointF(500, 0));
        mStage->release(QPointF(500, 0));
        QCOMPARE(gpScene->mlGLink.count(), links + 1);
        QCOMPARE(gpScene->mlOneOper.size(), opers + 1);

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        QCOMPARE(gpScene->mlGLink.count(), links);
        QCOMPARE(gpScene->mlGConnector.count(), connectors);
        QCOMPARE(gpScene->mlGLaneConnector.count(), laneConnectors);
        GLink* restored = gpScene->findGLinkByLinkID(net.link->id(), true);
        QCOMPARE(restored, net.link);
        Link* record = restored->mpLink;
        QVERIFY(qAbs(CutNet::span(restored).second - 1000.0) < 1e-6);
        QCOMPARE(record->mlVertex.size(), 3);
        QCOMPARE(record->mpEndNode->mpVertex, record->mlVertex.last());
        QCOMPARE(record->mpEndNode->nodeID, endNodeId);
        QList<long> restoredLaneIds;
        for (Lane* lane : record->mlLane) {
            restoredLaneIds.append(lane->laneID);
            QCOMPARE(gNet.mhLane.value(lane->laneID), lane);
            QCOMPARE(gpScene->netSelf()->mhLane.value(lane->laneID, lane), lane);
        }
        QCOMPARE(restoredLaneIds, laneIds);

        // The outgoing connector is live again and leaves from the link.
        QVERIFY(gpScene->mlGConnector.contains(outgoing));
        QCOMPARE(gpScene->findGConnectorByConnID(outgoing->id()), outgoing);
        QCOMPARE(outgoing->mpFromGLink, restored);
        QCOMPARE(outgoing->mpConnector->mpFromLink, record);
        QVERIFY(restored->mlToGConnector.contains(outgoing));
        QVERIFY(net.out->mlFromGConnector.contains(outgoing));
        QCOMPARE(restored->mlToGConnector.count(), 1);
        QCOMPARE(outgoing->mlGLaneConnector.size(), 3);
        QCOMPARE(outgoing->mpConnector->mlLaneConnector.size(), 3);
        for (GLaneConnector* laneConnector : outgoing->mlGLaneConnector) {
            QCOMPARE(laneConnector->mpFromGLane->mpGLink, restored);
            QVERIFY(record->mlLane.contains(laneConnector->mpLaneConnector->mpFromLane));
            QCOMPARE(laneConnector->mpFromGLane->mpLane, laneConnector->mpLaneConnector->mpFromLane);
        }
        QVERIFY(gpScene->mlGSignalLamp.contains(lamp));
        // The incoming connector joins the link's live lanes.
        QCOMPARE(incoming->mpToGLink, restored);
        QCOMPARE(incoming->mlGLaneConnector.size(), 3);
        for (GLaneConnector* laneConnector : incoming->mlGLaneConnector)
            QVERIFY(record->mlLane.contains(laneConnector->mpLaneConnector->mpToLane));
    }

private:
    std::unique_ptr<Stage> mStage;
};

QUOREL_TEST_MAIN(TestMapToolsCutLink)
#include "tst_MapToolsCutLink.moc"
