#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VELK_DB/records/road/ConnectorArea.h"

#include <QtCore/QJsonArray>

#include <limits>
#include <memory>

using namespace RoadTest;

class TestConnector : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first test: it needs the counter as a fresh process has it.
    void firstLaneConnectorIds()
    {
        QCOMPARE(LaneConnector::generId.load(), 1000000L);
        LaneConnector first(nullptr, nullptr, nullptr);
        LaneConnector second(nullptr, nullptr, nullptr);
        QCOMPARE(first.laneConnId, 1000001L);
        QCOMPARE(second.laneConnId, 1000002L);
    }

    void newConnectorDefaults()
    {
        Link a;
        Link b;
        Connector connector(7, &a, &b);
        QCOMPARE(connector.connID, 7L);
        QCOMPARE(connector.roadId, 7L);
        QCOMPARE(connector.connAreaId, 0L);
        QCOMPARE(connector.connName, QStringLiteral("1"));
        QCOMPARE(connector.curvature, 1.0);
        QCOMPARE(connector.nonLinearCoefficient, 1.0);
        QCOMPARE(connector.color, QStringLiteral("CCCCCC"));
        QCOMPARE(connector.desiredSpeed, 50.0);
        QCOMPARE(connector.limitSpeed, 80.0);
        QCOMPARE(connector.mpFromLink, &a);
        QCOMPARE(connector.mpToLink, &b);
        QVERIFY(connector.mlLaneConnector.isEmpty());
        QVERIFY(!connector.mpConnectorArea);
    }

    void destroyingKeepsLinksAndLanes()
    {
        std::unique_ptr<Link> from(makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0, 3.0}, 11));
        std::unique_ptr<Link> to(makeLink(2, {QPointF(20, 0), QPointF(30, 0)}, {3.0, 3.0}, 21));
        auto* connector = makeConnector(5, from.get(), to.get(), 2);
        // A lane connector listed twice is still freed once.
        connector->mlLaneConnector.append(connector->mlLaneConnector.first());
        delete connector;
        QCOMPARE(from->mlLane.size(), 2);
        QCOMPARE(to->mlLane.at(1)->laneID, 22L);
        QCOMPARE(to->mlLane.at(1)->mlGuideArrow.size(), 1);
    }

    // Lane connectors handed over or taken out stay readable (items kept for
    // undo refer to them) and die once with the connector: a leak or a double
    // free shows under the address sanitizer.
    void handOverKeepsReplacedUntilTheEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("listed");
        QTest::newRow("all replaced") << "replace all" << 1;
        QTest::newRow("replaced, one kept") << "replace keeping first" << 2;
        QTest::newRow("replaced twice") << "replace twice" << 1;
        QTest::newRow("one taken out") << "retire first" << 1;
        QTest::newRow("one not listed taken out") << "retire stranger" << 2;
    }
    void handOverKeepsReplacedUntilTheEnd()
    {
        QFETCH(QString, how);
        QFETCH(int, listed);
        std::unique_ptr<Link> from(makeLink(1, {QPointF(0, 0), QPointF(10, 0)}, {3.0, 3.0}, 11));
        std::unique_ptr<Link> to(makeLink(2, {QPointF(20, 0), QPointF(30, 0)}, {3.0, 3.0}, 21));
        std::unique_ptr<Connector> connector(makeConnector(5, from.get(), to.get(), 2));
        const QList<LaneConnector*> old = connector->mlLaneConnector;
        QList<long> oldIds;
        for (const LaneConnector* laneConnector : old)
            oldIds.append(laneConnector->laneConnId);
        auto fresh = [&] { return new LaneConnector(connector.get(), from->mlLane.at(0), to->mlLane.at(0)); };
        if (how == QLatin1String("replace all")) {
            connector->replaceLaneConnectors({fresh()});
        } else if (how == QLatin1String("replace keeping first")) {
            connector->replaceLaneConnectors({old.first(), fresh()});
        } else if (how == QLatin1String("replace twice")) {
            connector->replaceLaneConnectors({fresh()});
            connector->replaceLaneConnectors({fresh()});
        } else if (how == QLatin1String("retire first")) {
            connector->retireLaneConnector(old.first());
        } else {
            LaneConnector stranger(nullptr, nullptr, nullptr);
            connector->retireLaneConnector(&stranger);
        }
        QCOMPARE(connector->mlLaneConnector.size(), listed);
        for (int i = 0; i < old.size(); ++i)
            QCOMPARE(old.at(i)->laneConnId, oldIds.at(i));
    }

    void partialUpdate()
    {
        const QJsonObject oldEdge{{QStringLiteral("data"), QJsonArray{1}}};
        const QJsonObject newEdge{{QStringLiteral("data"), QJsonArray{2}}};
        ConnectorArea area;
        area.connAreaId = 3;
        Connector connector(4, nullptr, nullptr);
        connector.connAreaId = 3;
        connector.mpConnectorArea = &area;
        connector.curvature = 0.4;
        connector.leftBreakPointsJson = oldEdge;
        connector.rightBreakPointsJson = oldEdge;
        connector.ext1 = 1.0;

        _Connector values;
        values.connID = 99;
        values.connAreaId = 0;
        values.roadId = -1;
        values.curvature = std::numeric_limits<double>::quiet_NaN();
        values.length = std::numeric_limits<double>::infinity();
        values.rightBreakPointsJson = newEdge;
        values.ext1 = 8.0;
        values.extSize = 2;
        values.connName = QStringLiteral("east");
        values.limitSpeed = 40;
        connector = values;
        QCOMPARE(connector.connID, 4L);
        QCOMPARE(connector.connAreaId, 3L);
        QCOMPARE(connector.mpConnectorArea, &area);
        QCOMPARE(connector.roadId, 4L);
        QCOMPARE(connector.curvature, 0.4);
        QCOMPARE(connector.length, 0.0);
        QCOMPARE(connector.leftBreakPointsJson, oldEdge);
        QCOMPARE(connector.rightBreakPointsJson, newEdge);
        QCOMPARE(connector.ext1, 1.0);
        QCOMPARE(connector.extSize, 0);
        QCOMPARE(connector.connName, QStringLiteral("east"));
        QCOMPARE(connector.limitSpeed, 40.0);
        QCOMPARE(connector.nonLinearCoefficient, 1.0);
    }

    void areaMoveTakesConnectors()
    {
        Connector connector(1, nullptr, nullptr);
        ConnectorArea area;
        area.connAreaId = 2;
        area.name = QStringLiteral("junction");
        area.mlConnector.append(&connector);
        ConnectorArea copy(area);
        QCOMPARE(copy.mlConnector, area.mlConnector);
        ConnectorArea moved(std::move(area));
        QCOMPARE(moved.mlConnector, QList<Connector*>{&connector});
        QCOMPARE(moved.connAreaId, 2L);
        QVERIFY(area.mlConnector.isEmpty());
        ConnectorArea assigned;
        assigned = std::move(moved);
        QCOMPARE(assigned.mlConnector.size(), 1);
        QVERIFY(moved.mlConnector.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestConnector)
#include "tst_Connector.moc"
