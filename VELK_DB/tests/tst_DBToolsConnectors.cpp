#include "tests/common/QuorelTest.h"
#include "tst_DBToolsLinksFixture.h"

#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/road/GuideArrow.h"

#include <QtCore/QPair>
#include <QtCore/QScopedPointer>

using namespace RoadioTest;

namespace {

using LanePair = QPair<int, int>;   // serial numbers of the from and to lane

int failures()
{
    return DBTools::mlCallDbResult.size();
}

// Links 1 and 2 with two lanes each and link 3 with one, written to the file
// and read back, so that gNet holds them as a loaded network does.
bool loadLinks(RoadioFile& file)
{
    for (long id : {1L, 2L, 3L}) {
        QScopedPointer<Link> link(makeLink(id, id == 3 ? 1 : 2));
        if (!DBTools::insertLink(gDB, 0, link.data(), true))
            return false;
    }
    for (long id : {1L, 2L, 3L}) {
        if (!file.keep(DBTools::selectLinkByID(gDB, 0, id)))
            return false;
    }
    return true;
}

// A connector from link 1 to link 2 joining the lanes of the given serials.
Connector* makeConnector(long id, const QList<LanePair>& pairs)
{
    Link* from = gNet.getLinkById(1);
    Link* to = gNet.getLinkById(2);
    auto* connector = new Connector(id, from, to);
    for (const LanePair& pair : pairs) {
        auto* laneConnector = new LaneConnector(connector, from->mlLane.at(pair.first - 1),
                                                to->mlLane.at(pair.second - 1));
        connector->mlLaneConnector.append(laneConnector);
    }
    return connector;
}

QList<LanePair> serials(const Connector* connector)
{
    QList<LanePair> result;
    for (const LaneConnector* laneConnector : connector->mlLaneConnector)
        result.append({laneConnector->mpFromLane->serialNumber, laneConnector->mpToLane->serialNumber});
    return result;
}

} // namespace

class TestDBToolsConnectors : public QObject
{
    Q_OBJECT

private slots:
    void writeThenReadGivesEveryField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("border");
        QTest::addColumn<QJsonObject>("otherAttrs");
        QTest::addColumn<double>("ext1");
        QTest::addColumn<int>("extSize");
        QTest::addColumn<long>("areaId");

        QTest::newRow("typical") << QStringLiteral("east turn") << pointList({QVector3D(1, 2, 3), QVector3D(4, 5, 6)})
                                 << QJsonObject{{QStringLiteral("mode"), QStringLiteral("curve")}} << 1.25 << 3 << 4L;
        QTest::newRow("Chinese name, empty JSON") << QStringLiteral("左转连接段") << QJsonObject() << QJsonObject()
                                                  << 0.0 << 0 << 0L;
    }

    void writeThenReadGivesEveryField()
    {
        QFETCH(QString, name);
        QFETCH(QJsonObject, border);
        QFETCH(QJsonObject, otherAttrs);
        QFETCH(double, ext1);
        QFETCH(int, extSize);
        QFETCH(long, areaId);

        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        // Stored out of order: read back sorted by from and to serial number.
        QScopedPointer<Connector> connector(makeConnector(10, {{2, 1}, {1, 2}, {1, 1}}));
        connector->connName = name;
        connector->length = 12.5;
        connector->curvature = 0.75;
        connector->nonLinearCoefficient = 0.5;
        connector->color = QStringLiteral("00FF00");
        connector->desiredSpeed = 40;
        connector->limitSpeed = 60;
        connector->leftBreakPointsJson = border;
        connector->rightBreakPointsJson = border;
        connector->otherAttrsJson = otherAttrs;
        connector->ext1 = ext1;
        connector->ext2 = -ext1;
        connector->extSize = extSize;
        connector->connAreaId = areaId;
        VehicleType car;
        car.vehicleTypeCode = 1;
        VehicleType bus;
        bus.vehicleTypeCode = 2;
        connector->mlLimitVehicle = {car, bus};
        for (int i = 0; i < 3; ++i) {
            LaneConnector* laneConnector = connector->mlLaneConnector.at(i);
            laneConnector->weight = i + 1;
            laneConnector->centerLinePointsJson = pointList({QVector3D(float(i), 0, 0)});
            laneConnector->leftBreakPointsJson = border;
            laneConnector->rightBreakPointsJson = pointList({QVector3D(0, float(i), 0)});
        }
        // The first one's attributes are written by an update of their own;
        // the next insert must still run.
        connector->mlLaneConnector.first()->otherAttrsJson = QJsonObject{{QStringLiteral("w"), 1}};

        const int before = failures();
        QVERIFY(DBTools::insertConnector(gDB, 0, connector.data(), true));
        QCOMPARE(failures(), before);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from LaneConnector")).toInt(), 3);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from ConnectorLimitVehicle")).toInt(), 2);

        const long idBefore = LaneConnector::generId;
        Connector* read = file.keep(DBTools::selectConnectorByID(gDB, 0, 10));
        QVERIFY(read);
        QCOMPARE(LaneConnector::generId.load(), idBefore + 3);
        QCOMPARE(gNet.getConnectorById(10), read);
        QCOMPARE(read->connID, 10L);
        QCOMPARE(read->mpFromLink, gNet.getLinkById(1));
        QCOMPARE(read->mpToLink, gNet.getLinkById(2));
        QCOMPARE(read->connName, name);
        QCOMPARE(read->length, 12.5);
        QCOMPARE(read->curvature, 0.75);
        QCOMPARE(read->nonLinearCoefficient, 0.5);
        QCOMPARE(read->color, QStringLiteral("00FF00"));
        QCOMPARE(read->desiredSpeed, 40.0);
        QCOMPARE(read->limitSpeed, 60.0);
        QCOMPARE(read->leftBreakPointsJson, border);
        QCOMPARE(read->rightBreakPointsJson, border);
        QCOMPARE(read->otherAttrsJson, otherAttrs);
        QCOMPARE(read->ext1, ext1);
        QCOMPARE(read->ext2, -ext1);
        QCOMPARE(read->extSize, extSize);
        QCOMPARE(read->connAreaId, areaId);
        QVERIFY(read->mlLimitVehicle.isEmpty());
        QCOMPARE(serials(read), (QList<LanePair>{{1, 1}, {1, 2}, {2, 1}}));
        // Stored (2,1), (1,2), (1,1) with weights 1, 2, 3.
        const int weights[] = {3, 2, 1};
        for (int i = 0; i < 3; ++i) {
            const LaneConnector* laneConnector = read->mlLaneConnector.at(i);
            const LaneConnector* expected = connector->mlLaneConnector.at(2 - i);
            QCOMPARE(laneConnector->weight, weights[i]);
            QCOMPARE(laneConnector->mpConnector, read);
            QCOMPARE(laneConnector->centerLinePointsJson, expected->centerLinePointsJson);
            QCOMPARE(laneConnector->leftBreakPointsJson, expected->leftBreakPointsJson);
            QCOMPARE(laneConnector->rightBreakPointsJson, expected->rightBreakPointsJson);
            QCOMPARE(laneConnector->otherAttrsJson, expected->otherAttrsJson);
        }
    }

    // Files upgraded from an older release: lane connectors with a centre line
    // and further attributes but without borders.
    void laneConnectorsWithoutBorderColumns()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY2(file.exec({QStringLiteral("drop table LaneConnector"),
                            QStringLiteral("create table LaneConnector (StartLaneID Bigint not null, EndLaneID Bigint"
                                           " not null, connID Bigint not null, weight Integer, centerLinePointsJson"
                                           " VARBINARY(102400), otherAttrsJson VARBINARY(102400),"
                                           " primary key (StartLaneID, EndLaneID, connID))")}),
                 qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> connector(makeConnector(17, {{1, 1}, {2, 2}}));
        for (LaneConnector* laneConnector : connector->mlLaneConnector) {
            laneConnector->centerLinePointsJson = pointList({QVector3D(7, 8, 9)});
            laneConnector->leftBreakPointsJson = pointList({QVector3D(1, 1, 1)});
            laneConnector->otherAttrsJson = QJsonObject{{QStringLiteral("lane"), double(laneConnector->mpFromLane->laneID)}};
        }
        QVERIFY(DBTools::insertConnector(gDB, 0, connector.data(), true));
        Connector* read = file.keep(DBTools::selectConnectorByID(gDB, 0, 17));
        QVERIFY(read);
        QCOMPARE(read->mlLaneConnector.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const LaneConnector* laneConnector = read->mlLaneConnector.at(i);
            QCOMPARE(laneConnector->centerLinePointsJson, connector->mlLaneConnector.at(i)->centerLinePointsJson);
            QCOMPARE(laneConnector->otherAttrsJson, connector->mlLaneConnector.at(i)->otherAttrsJson);
            QVERIFY(laneConnector->leftBreakPointsJson.isEmpty());
        }
    }

    // A failed row insert does not stop the updates of the same connector.
    void failedInsertStillRunsUpdates()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> first(makeConnector(11, {{1, 1}}));
        QVERIFY(DBTools::insertConnector(gDB, 0, first.data(), true));
        QScopedPointer<Connector> again(makeConnector(11, {{2, 2}}));
        again->ext1 = 2.5;
        again->otherAttrsJson = QJsonObject{{QStringLiteral("again"), true}};
        const int before = failures();
        QVERIFY(!DBTools::insertConnector(gDB, 0, again.data(), true));
        QCOMPARE(failures(), before + 1);
        QVERIFY(DBTools::mlCallDbResult.last().sql.startsWith(QStringLiteral("insert into Connector(")));
        QCOMPARE(file.scalar(QStringLiteral("select ext1 from Connector where ConnID = 11")).toDouble(), 2.5);
        QVERIFY(file.scalar(QStringLiteral("select otherAttrsJson from Connector where ConnID = 11"))
                    .toByteArray()
                    .contains("again"));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from LaneConnector where connID = 11")).toInt(), 2);
    }

    void unwritableConnectorWritesNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("id 0") << 0;
        QTest::newRow("no downstream link") << 1;
        QTest::newRow("lane connector without lane") << 2;
    }

    void unwritableConnectorWritesNothing()
    {
        QFETCH(int, which);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> connector(makeConnector(12, {{1, 1}, {2, 2}}));
        if (which == 0)
            connector->connID = 0;
        else if (which == 1)
            connector->mpToLink = nullptr;
        else
            connector->mlLaneConnector.last()->mpToLane = nullptr;
        const int before = failures();
        QVERIFY(!DBTools::insertConnector(gDB, 0, connector.data(), true));
        QCOMPARE(failures(), before + 1);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Connector")).toInt(), 0);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from LaneConnector")).toInt(), 0);
    }

    // With road-id columns the road id defaults to the connector's own id.
    void roadIdColumns()
    {
        RoadioFile file;
        QVERIFY2(file.open({QStringLiteral("ALTER TABLE Link ADD COLUMN roadid Bigint NOT NULL DEFAULT 0"),
                            QStringLiteral("ALTER TABLE Connector ADD COLUMN roadId Bigint NOT NULL DEFAULT 0")}),
                 qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> connector(makeConnector(13, {{1, 1}}));
        connector->roadId = 0;
        connector->connAreaId = 6;
        QVERIFY(DBTools::insertConnector(gDB, 0, connector.data(), true));
        QCOMPARE(connector->roadId, 13L);
        QCOMPARE(file.scalar(QStringLiteral("select roadId from Connector where ConnID = 13")).toInt(), 13);
        QCOMPARE(file.scalar(QStringLiteral("select connAreaId from Connector where ConnID = 13")).toInt(), 6);
        Connector* read = file.keep(DBTools::selectConnectorByID(gDB, 0, 13));
        QVERIFY(read);
        QCOMPARE(read->roadId, 13L);
    }

    void danglingReferencesGiveNull_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("no row") << 0;
        QTest::newRow("downstream link not held") << 1;
        QTest::newRow("no lane held") << 2;
    }

    void danglingReferencesGiveNull()
    {
        QFETCH(int, which);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> connector(makeConnector(14, {{1, 1}, {2, 2}}));
        QVERIFY(DBTools::insertConnector(gDB, 0, connector.data(), true));
        Connector* held = file.keep(makeConnector(99, {}));
        gNet.insertConnector(held);
        long id = 14;
        if (which == 0) {
            id = 15;
        } else if (which == 1) {
            gNet.mhLink.remove(2);
        } else {
            for (Lane* lane : gNet.getLinkById(1)->mlLane)
                gNet.mhLane.remove(lane->laneID);
        }
        QVERIFY(!DBTools::selectConnectorByID(gDB, 0, id));
        QCOMPARE(gNet.mhConnector.size(), 1);
        QCOMPARE(gNet.getConnectorById(99), held);
    }

    // Rows whose lanes are not held are dropped; stored numbers are truncated.
    void storedRowsAsTheyAre()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> connector(makeConnector(16, {{1, 1}, {2, 2}}));
        QVERIFY(DBTools::insertConnector(gDB, 0, connector.data(), true));
        QVERIFY2(file.exec({QStringLiteral("update LaneConnector set weight = 2.7"),
                            QStringLiteral("update Connector set extSize = 3.9, leftBreakPointsJson = 'not json'"),
                            QStringLiteral("insert into LaneConnector(StartLaneID, EndLaneID, connID, weight)"
                                           " values (101, 777, 16, 1)")}),
                 qPrintable(file.error()));
        Connector* read = file.keep(DBTools::selectConnectorByID(gDB, 0, 16));
        QVERIFY(read);
        QCOMPARE(read->mlLaneConnector.size(), 2);
        QCOMPARE(read->mlLaneConnector.first()->weight, 2);
        QCOMPARE(read->extSize, 3);
        QVERIFY(read->leftBreakPointsJson.isEmpty());
    }

    void connectorBatches()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        QScopedPointer<Connector> existing(makeConnector(20, {{1, 1}}));
        QVERIFY(DBTools::insertConnector(gDB, 0, existing.data(), true));
        QScopedPointer<Connector> clash(makeConnector(20, {{2, 2}}));
        QScopedPointer<Connector> second(makeConnector(21, {{1, 2}}));
        QScopedPointer<Connector> third(makeConnector(22, {{2, 1}}));
        QList<Connector*> connectors{clash.data(), second.data(), third.data()};
        QVERIFY(!DBTools::insertConnectors(gDB, 0, connectors, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Connector")).toInt(), 3);
        QList<long> ids{5};
        QVERIFY(DBTools::selectConnectorIDs(gDB, 0, ids));
        QCOMPARE(ids, (QList<long>{5, 20, 21, 22}));
    }

    void connectorAreas()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        ConnectorArea east;
        east.connAreaId = 3;
        east.name = QStringLiteral("东口");
        ConnectorArea west;
        west.connAreaId = 1;
        west.name = QStringLiteral("west");
        QVERIFY(DBTools::insertConnectorArea(gDB, 0, &east, true));
        QVERIFY(DBTools::insertConnectorArea(gDB, 0, &west, false));

        QScopedPointer<ConnectorArea> read(DBTools::selectConnectorAreaByID(gDB, 0, 3));
        QVERIFY(read);
        QCOMPARE(read->connAreaId, 3L);
        QCOMPARE(read->name, QStringLiteral("东口"));
        QVERIFY(!DBTools::selectConnectorAreaByID(gDB, 0, 2));
        const QList<ConnectorArea*> areas = DBTools::selectConnectorAreas(gDB, 0);
        QCOMPARE(areas.size(), 2);
        QCOMPARE(areas.first()->name, QStringLiteral("west"));
        qDeleteAll(areas);

        // The batch stops at the first area that fails.
        ConnectorArea clash = east;
        ConnectorArea fresh;
        fresh.connAreaId = 7;
        fresh.name = QStringLiteral("fresh");
        const int before = failures();
        QVERIFY(!DBTools::insertConnectorAreas(gDB, 0, {&clash, &fresh, &fresh}, true));
        QCOMPARE(failures(), before + 1);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from ConnectorArea")).toInt(), 2);
    }

    void everyConnectorInAnArea_data()
    {
        QTest::addColumn<QList<long>>("areas");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no connectors") << QList<long>() << true;
        QTest::newRow("one without area") << QList<long>{5, 0} << false;
        QTest::newRow("all in areas") << QList<long>{5, 6} << true;
    }

    void everyConnectorInAnArea()
    {
        QFETCH(QList<long>, areas);
        QFETCH(bool, expected);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        long id = 30;
        for (long area : areas) {
            QScopedPointer<Connector> connector(makeConnector(id++, {{1, 1}}));
            connector->connAreaId = area;
            QVERIFY(DBTools::insertConnector(gDB, 0, connector.data(), true));
        }
        QCOMPARE(DBTools::checkConnectorArea(gDB, 0), expected);
    }

    void guideArrows()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadLinks(file));
        GuideArrow onLane;
        onLane.guideArrowID = 40;
        onLane.laneID = 101;
        onLane.length = 4.5;
        onLane.distToTerminal = 20;
        onLane.arrowType = 3;
        GuideArrow dangling;
        dangling.guideArrowID = 41;
        dangling.laneID = 999;
        QVERIFY(DBTools::insertGuideArrow(gDB, 0, &onLane, true));
        QVERIFY(DBTools::insertGuideArrow(gDB, 0, &dangling, true));

        QList<long> ids;
        QVERIFY(DBTools::selectGuideArrowIDs(gDB, 0, ids));
        QCOMPARE(ids, QList<long>{40});
        QScopedPointer<GuideArrow> read(DBTools::selectGuideArrowByID(gDB, 0, 40));
        QVERIFY(read);
        QCOMPARE(read->laneID, 101L);
        QCOMPARE(read->length, 4.5);
        QCOMPARE(read->distToTerminal, 20.0);
        QCOMPARE(read->arrowType, 3);
        QScopedPointer<GuideArrow> readDangling(DBTools::selectGuideArrowByID(gDB, 0, 41));
        QVERIFY(readDangling);
        QCOMPARE(readDangling->laneID, 999L);
        QVERIFY(!DBTools::selectGuideArrowByID(gDB, 0, 42));

        const int before = failures();
        QVERIFY(!DBTools::insertGuideArrow(gDB, 0, &onLane, true));
        QCOMPARE(failures(), before + 1);
    }
};

QUOREL_TEST_MAIN(TestDBToolsConnectors)
#include "tst_DBToolsConnectors.moc"
