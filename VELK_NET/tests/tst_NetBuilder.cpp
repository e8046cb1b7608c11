// The network builder: link and connector records with fresh ids that the
// scene accepts, the builder's refusals and their texts, the wrapping into
// scene items, and whole networks (a corridor and a 3 x 3 grid) built with
// it, stored in a network file, read back and compared.

#include "tst_api_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GVertex.h"
#include "tests/common/QuorelTest.h"

#include <QtWidgets/QGraphicsScene>

#include <memory>

using namespace ApiFixture;

namespace {

QList<QVector3D> flat(const QList<QPointF>& points)
{
    QList<QVector3D> result;
    for (const QPointF& point : points)
        result.append(QVector3D(float(point.x()), float(point.y()), 0.0f));
    return result;
}

long peekNextId(const QString& table)
{
    long id = 0;
    DBTools::getIDByTableName(gDB, table, id);
    return id + 1;
}

// One stored link as read back, compared field by field with the original.
void compareLinks(const Link* original, const Link* read)
{
    QCOMPARE(read->linkID, original->linkID);
    QCOMPARE(read->linkName, original->linkName);
    QCOMPARE(read->mlVertex.size(), original->mlVertex.size());
    for (int i = 0; i < original->mlVertex.size(); ++i) {
        QCOMPARE(read->mlVertex.at(i)->vertexID, original->mlVertex.at(i)->vertexID);
        QCOMPARE(read->mlVertex.at(i)->x, original->mlVertex.at(i)->x);
        QCOMPARE(read->mlVertex.at(i)->y, original->mlVertex.at(i)->y);
    }
    QCOMPARE(read->mlLane.size(), original->mlLane.size());
    for (int i = 0; i < original->mlLane.size(); ++i) {
        QCOMPARE(read->mlLane.at(i)->laneID, original->mlLane.at(i)->laneID);
        QCOMPARE(read->mlLane.at(i)->width, original->mlLane.at(i)->width);
    }
    QCOMPARE(read->mpStartNode->nodeID, original->mpStartNode->nodeID);
    QCOMPARE(read->mpEndNode->nodeID, original->mpEndNode->nodeID);
    QUOREL_COMPARE_NEAR(read->length, original->length, 1e-9);
}

QList<QPair<long, long>> lanePairs(const Connector* connector)
{
    QList<QPair<long, long>> pairs;
    for (const LaneConnector* laneConnector : connector->mlLaneConnector)
        pairs.append({laneConnector->mpFromLane->laneID, laneConnector->mpToLane->laneID});
    return pairs;
}

} // namespace

class TestNetBuilder : public QObject
{
    Q_OBJECT

private slots:
    void createLink_refusesDegenerateInput_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<double>>("widths");
        QTest::newRow("a single point") << QList<QPointF>{QPointF(0, 0)} << QList<double>{3.5};
        QTest::newRow("no lane widths") << QList<QPointF>{QPointF(0, 0), QPointF(10, 0)} << QList<double>{};
    }
    void createLink_refusesDegenerateInput()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<double>, widths);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        QString error = QStringLiteral("untouched");
        QCOMPARE(gNetBuilder.createLink(gDB, QString(), flat(points), widths, error), nullptr);
        QCOMPARE(error, QStringLiteral("untouched"));
    }

    void createLink_record_data()
    {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<double>("laneWidth");
        QTest::newRow("three lanes") << QList<double>{3.5, 3.25, 3.0} << 3.25;
        QTest::newRow("mean rounded to two decimals") << QList<double>{3.0, 3.2} << 3.1;
        QTest::newRow("one lane") << QList<double>{3.333} << 3.33;
    }
    void createLink_record()
    {
        QFETCH(QList<double>, widths);
        QFETCH(double, laneWidth);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        gNet.netId = 3;
        const QList<QVector3D> points{QVector3D(0, 0, 1), QVector3D(30, 40, 2), QVector3D(30, 100, 3)};
        QString error;
        std::unique_ptr<Link> link(gNetBuilder.createLink(gDB, QStringLiteral("主路"), points, widths, error));
        gNet.netId = 0;
        QVERIFY(link);
        QCOMPARE(link->laneWidth, laneWidth);
        QCOMPARE(link->laneNumber, double(widths.size()));
        QCOMPARE(link->linkName, QStringLiteral("主路"));
        QCOMPARE(link->linkType, gSpecialWords.getWord(QStringLiteral("城市主干道")));
        QCOMPARE(link->netId, 3L);
        QCOMPARE(link->addValue, 0.0);
        QCOMPARE(link->length, 110.0);
        QCOMPARE(link->mlVertex.size(), 3);
        for (int i = 0; i < points.size(); ++i) {
            QCOMPARE(link->mlVertex.at(i)->x, double(points.at(i).x()));
            QCOMPARE(link->mlVertex.at(i)->z, double(points.at(i).z()));
        }
        QCOMPARE(link->mpStartNode->mpVertex, link->mlVertex.first());
        QCOMPARE(link->mpEndNode->mpVertex, link->mlVertex.last());
        QVERIFY(link->mpStartNode->nodeID != link->mpEndNode->nodeID);
        QCOMPARE(link->mlLane.size(), widths.size());
        QSet<long> laneIds;
        for (int i = 0; i < widths.size(); ++i) {
            QCOMPARE(link->mlLane.at(i)->width, widths.at(i));
            laneIds.insert(link->mlLane.at(i)->laneID);
        }
        QCOMPARE(laneIds.size(), widths.size());
        QVERIFY(error.isEmpty());
    }

    void createLink_failures_data()
    {
        QTest::addColumn<QString>("failingTable");
        QTest::addColumn<int>("entry");
        QTest::newRow("no node id") << "Node" << 55;
        QTest::newRow("no vertex id") << "Vertex" << 57;
    }
    void createLink_failures()
    {
        QFETCH(QString, failingTable);
        QFETCH(int, entry);
        NetFile file;
        QVERIFY(file.open());
        QVERIFY(file.failSequence(failingTable));
        ApiNetwork net;
        QString error;
        QCOMPARE(gNetBuilder.createLink(gDB, QString(), flat({QPointF(0, 0), QPointF(50, 0)}), {3.5}, error),
                 nullptr);
        QCOMPARE(error, netTextTable()[entry]);
    }

    void createLink_linkIdTakenRejectsEveryNodePair()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* taken = net.addLink({QPointF(0, 50), QPointF(50, 50)}, {3.5});
        QVERIFY(taken);
        // The scene holds a link with the id the builder will draw next.
        const long nextLinkId = peekNextId(QStringLiteral("Link"));
        gpScene->mlGLink.remove(taken);
        net.linkRecords.last()->linkID = nextLinkId;
        gpScene->mlGLink.append(taken);
        QString error;
        QCOMPARE(gNetBuilder.createLink(gDB, QString(), flat({QPointF(0, 0), QPointF(50, 0)}), {3.5}, error),
                 nullptr);
        QCOMPARE(error, netTextTable()[56]);
    }

    void createConnector_refusals_data()
    {
        QTest::addColumn<QList<int>>("fromLanes");
        QTest::addColumn<QList<int>>("toLanes");
        QTest::addColumn<QString>("error");
        QTest::newRow("upstream lane 0") << QList<int>{0} << QList<int>{1} << netTextTable()[58].arg(0);
        QTest::newRow("upstream lane beyond the link") << QList<int>{1, 3} << QList<int>{1, 2}
                                                       << netTextTable()[58].arg(3);
        QTest::newRow("downstream lane beyond the link") << QList<int>{1} << QList<int>{4}
                                                         << netTextTable()[59].arg(4);
        QTest::newRow("one pair twice") << QList<int>{1, 1} << QList<int>{2, 2} << netTextTable()[62];
        QTest::newRow("lists of other lengths") << QList<int>{1, 2} << QList<int>{1} << QString();
        QTest::newRow("empty lists") << QList<int>{} << QList<int>{} << QString();
    }
    void createConnector_refusals()
    {
        QFETCH(QList<int>, fromLanes);
        QFETCH(QList<int>, toLanes);
        QFETCH(QString, error);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = net.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5, 3.5});
        QVERIFY(a && b);
        QString text;
        QCOMPARE(gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), fromLanes, toLanes, text), nullptr);
        QCOMPARE(text, error);
    }

    void createConnector_pairTakenByAnotherConnector()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = net.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        QVERIFY(net.connect(a, b, {1}, {1}));
        QString text;
        QCOMPARE(gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), {2, 1}, {2, 1}, text), nullptr);
        QCOMPARE(text, netTextTable()[62]);
    }

    // The scene's pairs are counted once and kept: each change a scan of the
    // registry would see, made after a first check, changes the answer the
    // same way. X joins lane 1 to lane 1; the record asks for lane 2 to lane 2.
    void lanePairCheck_followsTheScene_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("unique");
        QTest::newRow("nothing changed") << QStringLiteral("none") << true;
        QTest::newRow("a connector with the pair registered since") << QStringLiteral("register") << false;
        QTest::newRow("a registered lane connector moved onto the pair") << QStringLiteral("move") << false;
        QTest::newRow("registered lanes took the pair's ids") << QStringLiteral("ids") << false;
        QTest::newRow("the record's own id holds the pair") << QStringLiteral("own") << true;
        QTest::newRow("two other connectors share a pair") << QStringLiteral("shared") << false;
        QTest::newRow("the connector with the pair left the registry") << QStringLiteral("left") << true;
    }
    void lanePairCheck_followsTheScene()
    {
        QFETCH(QString, change);
        QFETCH(bool, unique);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = net.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        QVERIFY(a && b);
        GConnector* x = net.connect(a, b, {1}, {1});
        QVERIFY(x);
        Lane* a1 = a->mpLink->mlLane.at(0);
        Lane* a2 = a->mpLink->mlLane.at(1);
        Lane* b1 = b->mpLink->mlLane.at(0);
        Lane* b2 = b->mpLink->mlLane.at(1);
        Connector record(987654, a->mpLink, b->mpLink);
        record.mlLaneConnector.append(new LaneConnector(&record, a2, b2));
        QVERIFY(NetApiScene::laneConnectorPairsUnique(&record));

        LaneConnector* xPair = x->mpConnector->mlLaneConnector.first();
        const long a1Id = a1->laneID;
        const long b1Id = b1->laneID;
        GConnector* y = nullptr;
        if (change == QLatin1String("register")) {
            QVERIFY(net.connect(a, b, {2}, {2}));
        } else if (change == QLatin1String("move")) {
            xPair->mpFromLane = a2;
            xPair->mpToLane = b2;
        } else if (change == QLatin1String("ids")) {
            a1->laneID = a2->laneID;
            b1->laneID = b2->laneID;
        } else if (change == QLatin1String("own")) {
            y = net.connect(a, b, {2}, {2});
            QVERIFY(y);
            record.connID = y->mpConnector->connID;
        } else if (change == QLatin1String("shared")) {
            y = net.connect(a, b, {2}, {1});
            QVERIFY(y);
            y->mpConnector->mlLaneConnector.first()->mpFromLane = a1;
        } else if (change == QLatin1String("left")) {
            xPair->mpFromLane = a2;
            xPair->mpToLane = b2;
            QVERIFY(!NetApiScene::laneConnectorPairsUnique(&record));
            gpScene->mlGConnector.remove(x);
        }
        QCOMPARE(NetApiScene::laneConnectorPairsUnique(&record), unique);

        // What the fixture frees finds its records as built.
        xPair->mpFromLane = a1;
        xPair->mpToLane = b1;
        a1->laneID = a1Id;
        b1->laneID = b1Id;
        if (change == QLatin1String("shared"))
            y->mpConnector->mlLaneConnector.first()->mpFromLane = a2;
        if (change == QLatin1String("left"))
            gpScene->mlGConnector.append(x);
    }

    void createConnector_missingLinkSaysNothing()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        QVERIFY(a);
        QString text = QStringLiteral("untouched");
        QCOMPARE(gNetBuilder.createConnector(gDB, QString(), a->id(), 999, {1}, {1}, text), nullptr);
        QCOMPARE(text, QStringLiteral("untouched"));
    }

    void createConnector_idFailures()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        GLink* b = net.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5});
        QVERIFY(a && b);

        // Ten connector ids in a row are taken by the scene.
        const long next = peekNextId(QStringLiteral("Connector"));
        QList<Connector*> blockers;
        for (long id = next; id < next + 10; ++id) {
            auto* record = new Connector(id, a->mpLink, b->mpLink);
            net.connectorRecords.append(record);
            QVERIFY(gNetBuilder.wrapConnector(record, false));
        }
        QString text;
        QCOMPARE(gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), {1}, {1}, text), nullptr);
        QCOMPARE(text, netTextTable()[61]);

        QVERIFY(file.failSequence(QStringLiteral("Connector")));
        text.clear();
        QCOMPARE(gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), {1}, {1}, text), nullptr);
        QCOMPARE(text, netTextTable()[60]);
    }

    void createConnector_record()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = net.addLink({QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5});
        QVERIFY(a && b);
        QString text;
        std::unique_ptr<Connector> named(
            gNetBuilder.createConnector(gDB, QStringLiteral("右转"), a->id(), b->id(), {2}, {1}, text));
        QVERIFY(named);
        QCOMPARE(named->connName, QStringLiteral("右转"));
        std::unique_ptr<Connector> connector(
            gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), {1, 2}, {1, 2}, text));
        QVERIFY(connector);
        QCOMPARE(connector->connName, QStringLiteral("%1-%2").arg(a->id()).arg(b->id()));
        QCOMPARE(connector->desiredSpeed, 0.0);
        QCOMPARE(connector->limitSpeed, 0.0);
        QCOMPARE(connector->mpFromLink, a->mpLink);
        QCOMPARE(connector->mpToLink, b->mpLink);
        const QList<QPair<long, long>> expected{{a->mpLink->mlLane.at(0)->laneID, b->mpLink->mlLane.at(0)->laneID},
                                                {a->mpLink->mlLane.at(1)->laneID, b->mpLink->mlLane.at(1)->laneID}};
        QCOMPARE(lanePairs(connector.get()), expected);
        QVERIFY(text.isEmpty());
    }

    void wrapLink_registersOnce()
    {
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* first = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        QVERIFY(first);
        QCOMPARE(first->scene(), gpScene->scene());
        QCOMPARE(gpScene->mlGLink.value(first->id()), first);
        QCOMPARE(gpScene->mlGLane.count(), 2);
        QVERIFY(!first->mpLink->centerLinePointsJson.isEmpty());
        QVERIFY(!first->mpLink->mlLane.first()->centerLinePointsJson.isEmpty());

        // A second item of the same record joins the Qt scene but not the registry.
        GLink* second = gNetBuilder.wrapLink(first->mpLink, true);
        QCOMPARE(second->scene(), gpScene->scene());
        QCOMPARE(gpScene->mlGLink.count(), 1);
        QCOMPARE(gpScene->mlGLink.value(first->id()), first);

        // Without bAddToScene the item stays out of both.
        std::unique_ptr<GLink> loose(gNetBuilder.wrapLink(first->mpLink, false));
        QCOMPARE(loose->scene(), nullptr);
        QCOMPARE(gpScene->mlGLink.count(), 1);
        // Its lanes did enter the lane registry, as every built link's do.
        for (GLane* lane : loose->mlGLane)
            gpScene->mlGLane.remove(lane);
        // The second item is in no registry, so the scene's release leaves it
        // (only a reset's clearing of the Qt scene would free it): the test does.
        for (GLane* lane : second->mlGLane)
            gpScene->mlGLane.remove(lane);
        delete second;
    }

    void wrapConnector_joinsRegistryAndLinks_data()
    {
        QTest::addColumn<bool>("addToScene");
        QTest::newRow("into the scene") << true;
        QTest::newRow("registry only") << false;
    }
    void wrapConnector_joinsRegistryAndLinks()
    {
        QFETCH(bool, addToScene);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        GLink* a = net.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5});
        GLink* b = net.addLink({QPointF(120, 10), QPointF(220, 10)}, {3.5, 3.5});
        QVERIFY(a && b);
        QString text;
        Connector* record = gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), {1, 2}, {1, 2}, text);
        QVERIFY(record);
        net.connectorRecords.append(record);
        GConnector* connector = gNetBuilder.wrapConnector(record, addToScene);
        QVERIFY(connector);
        QCOMPARE(gpScene->findGConnectorByConnID(record->connID), connector);
        QCOMPARE(connector->mlGLaneConnector.size(), 2);
        QCOMPARE(a->toConnectors(), QList<IConnector*>{connector});
        QCOMPARE(b->fromConnectors(), QList<IConnector*>{connector});
        QCOMPARE(gpScene->findGConnectorByTwoGLink(a, b), connector);
        QCOMPARE(connector->scene() == gpScene->scene(), addToScene);
        QCOMPARE(connector->zValue(), a->mlGVertex.last()->zValue());
    }

    // A corridor of links and a 3 x 3 grid of crossing links, joined by
    // connectors, stored in the file, read back and compared.
    void wholeNetworks_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("corridor") << false;
        QTest::newRow("3 x 3 grid") << true;
    }
    void wholeNetworks()
    {
        QFETCH(bool, grid);
        NetFile file;
        QVERIFY(file.open());
        ApiNetwork net;
        if (grid)
            buildGrid(net);
        else
            buildCorridor(net);
        QVERIFY2(net.error.isEmpty(), qPrintable(net.error));
        if (QTest::currentTestFailed())
            return;

        QVERIFY(gDB.transaction());
        for (Link* link : net.linkRecords)
            QVERIFY(DBTools::insertLink(gDB, gNet.netId, link, false));
        for (Connector* connector : net.connectorRecords)
            QVERIFY(DBTools::insertConnector(gDB, gNet.netId, connector, false));
        QVERIFY(gDB.commit());
        gDB.close();
        QVERIFY(DBTools::openDatabase(gDB, file.path(), false));

        // Read back with the originals out of gNet's indexes.
        gNet.mhConnector.clear();
        gNet.mhLane.clear();
        gNet.mhLink.clear();
        QList<long> linkIds;
        QVERIFY(DBTools::selectLinkIDs(gDB, gNet.netId, linkIds));
        QCOMPARE(linkIds.size(), net.linkRecords.size());
        QList<Link*> readLinks;
        QList<Connector*> readConnectors;
        auto freeRead = [&] {
            gNet.mhConnector.clear();
            gNet.mhLane.clear();
            gNet.mhLink.clear();
            qDeleteAll(readConnectors);
            qDeleteAll(readLinks);
        };
        for (Link* original : net.linkRecords) {
            Link* read = DBTools::selectLinkByID(gDB, gNet.netId, original->linkID);
            QVERIFY(read && read != original);
            readLinks.append(read);
            compareLinks(original, read);
            if (QTest::currentTestFailed())
                return freeRead();
        }
        for (Connector* original : net.connectorRecords) {
            Connector* read = DBTools::selectConnectorByID(gDB, gNet.netId, original->connID);
            QVERIFY(read);
            readConnectors.append(read);
            QCOMPARE(read->connName, original->connName);
            QCOMPARE(read->mpFromLink->linkID, original->mpFromLink->linkID);
            QCOMPARE(read->mpToLink->linkID, original->mpToLink->linkID);
            QCOMPARE(lanePairs(read), lanePairs(original));
        }
        freeRead();
    }

private:
    // Five links west to east with two-lane connectors between them.
    static void buildCorridor(ApiNetwork& net)
    {
        QList<GLink*> links;
        for (int i = 0; i < 5; ++i) {
            GLink* link = net.addLink({QPointF(i * 120.0, 0), QPointF(i * 120.0 + 100, 0)}, {3.5, 3.5},
                                      QStringLiteral("段%1").arg(i));
            QVERIFY2(link, qPrintable(net.error));
            links.append(link);
        }
        for (int i = 0; i + 1 < links.size(); ++i)
            QVERIFY2(net.connect(links.at(i), links.at(i + 1), {1, 2}, {1, 2}), qPrintable(net.error));
        QCOMPARE(gpScene->mlGLink.count(), 5);
        QCOMPARE(gpScene->mlGConnector.count(), 4);
    }

    // Three eastbound and three southbound streets, each cut into four links
    // at the crossings; at every crossing straight-on and right-turn connectors.
    static void buildGrid(ApiNetwork& net)
    {
        constexpr double kBlock = 200.0;
        constexpr double kGap = 20.0;
        QList<QList<GLink*>> east;
        QList<QList<GLink*>> south;
        for (int street = 0; street < 3; ++street) {
            QList<GLink*> eastLinks;
            QList<GLink*> southLinks;
            const double line = (street + 1) * kBlock;
            for (int piece = 0; piece < 4; ++piece) {
                const double from = piece * kBlock + (piece > 0 ? kGap : 0.0);
                const double to = (piece + 1) * kBlock - (piece < 3 ? kGap : 0.0);
                GLink* e = net.addLink({QPointF(from, line), QPointF(to, line)}, {3.5, 3.5});
                GLink* s = net.addLink({QPointF(line, from), QPointF(line, to)}, {3.5, 3.5});
                QVERIFY2(e && s, qPrintable(net.error));
                eastLinks.append(e);
                southLinks.append(s);
            }
            east.append(eastLinks);
            south.append(southLinks);
        }
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Crossing of east street `row` and south street `column`.
                GLink* eastIn = east.at(row).at(column);
                GLink* eastOut = east.at(row).at(column + 1);
                GLink* southIn = south.at(column).at(row);
                GLink* southOut = south.at(column).at(row + 1);
                QVERIFY2(net.connect(eastIn, eastOut, {1, 2}, {1, 2}), qPrintable(net.error));
                QVERIFY2(net.connect(southIn, southOut, {1, 2}, {1, 2}), qPrintable(net.error));
                QVERIFY2(net.connect(eastIn, southOut, {1}, {1}), qPrintable(net.error));
            }
        }
        QCOMPARE(gpScene->mlGLink.count(), 24);
        QCOMPARE(gpScene->mlGConnector.count(), 27);
    }
};

QUOREL_TEST_MAIN(TestNetBuilder)
#include "tst_NetBuilder.moc"
