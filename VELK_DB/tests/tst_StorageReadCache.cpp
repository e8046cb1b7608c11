// What the storage layer keeps per open connection while a network is read
// (prepared statements, column lists, the stored version, where a key's rows
// lie) must never answer for a database that changed or for another file.
#include "tests/common/QuorelTest.h"
#include "tst_DBToolsLinksFixture.h"

#include <QtCore/QFile>
#include <QtCore/QScopedPointer>

using namespace RoadioTest;

namespace {

// How a change reaches the database: through the reading connection or
// through a second connection to the same file.
enum class Route { ThisConnection, OtherConnection };

bool execOn(Route route, const QString& path, const QStringList& statements)
{
    bool ok = true;
    const QString name = QStringLiteral("read_cache_other");
    {
        QSqlDatabase other;
        if (route == Route::OtherConnection) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(path);
            other.open();
        }
        QSqlDatabase& db = route == Route::OtherConnection ? other : gDB;
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ok = query.exec(statement) && ok;
        }
        if (route == Route::OtherConnection)
            other.close();
    }
    if (route == Route::OtherConnection)
        QSqlDatabase::removeDatabase(name);
    return ok;
}

// Ids the single-network reader lists (every link) or the multi-network one
// (only those of network 5, of which there are none).
QList<long> linkIdsOfNetwork5(QSqlDatabase& db)
{
    QList<long> ids;
    DBTools::selectLinkIDs(db, 5, ids);
    return ids;
}

// The link's lanes as gNet holds them, dropped from gNet and freed, so the
// next read of the same id goes to the database.
void forgetLink(Link* link)
{
    for (Lane* lane : qAsConst(link->mlLane))
        gNet.mhLane.remove(lane->laneID);
    gNet.mhLink.remove(link->linkID);
    delete link;
}

// Links 1 and 2 with two lanes each, written and read back into gNet.
bool loadTwoLinks(RoadioFile& file)
{
    for (long id : {1L, 2L}) {
        QScopedPointer<Link> link(makeLink(id, 2));
        if (!DBTools::insertLink(gDB, 0, link.data(), true))
            return false;
    }
    for (long id : {1L, 2L}) {
        if (!file.keep(DBTools::selectLinkByID(gDB, 0, id)))
            return false;
    }
    return true;
}

QList<long> toLaneIds(const Connector* connector)
{
    QList<long> ids;
    for (const LaneConnector* laneConnector : connector->mlLaneConnector)
        ids.append(laneConnector->mpFromLane->laneID * 1000 + laneConnector->mpToLane->laneID);
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestStorageReadCache : public QObject
{
    Q_OBJECT

private slots:
    void addedColumnIsSeen_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("alterTable") << 0;
        QTest::newRow("ALTER on the reading connection") << 1;
        QTest::newRow("ALTER through another connection") << 2;
    }
    void addedColumnIsSeen()
    {
        QFETCH(int, way);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        const QString table = QStringLiteral("Connector");
        QVERIFY(!DBTools::tableHasField(gDB, table, QStringLiteral("laterColumn")));
        const QString alter = QStringLiteral("ALTER TABLE Connector ADD COLUMN laterColumn Integer NOT NULL DEFAULT 0");
        switch (way) {
        case 0:
            QVERIFY(DBTools::alterTable(gDB, table, {QStringLiteral("laterColumn")}, {QStringLiteral("Integer")},
                                        {QStringLiteral("0")}));
            break;
        case 1:
            QVERIFY(execOn(Route::ThisConnection, file.path(), {alter}));
            break;
        default:
            QVERIFY(execOn(Route::OtherConnection, file.path(), {alter}));
            break;
        }
        QVERIFY(DBTools::tableHasField(gDB, table, QStringLiteral("laterColumn")));
        // A missing table asked before it exists is found once it is made.
        QVERIFY(!DBTools::tableHasField(gDB, QStringLiteral("LaterTable"), QStringLiteral("id")));
        QVERIFY(execOn(way == 2 ? Route::OtherConnection : Route::ThisConnection, file.path(),
                       {QStringLiteral("CREATE TABLE LaterTable (id Integer)")}));
        QVERIFY(DBTools::tableHasField(gDB, QStringLiteral("LaterTable"), QStringLiteral("id")));
    }

    // Columns are read by the places found for a kept statement; a table
    // rebuilt with its columns in another order must be read by the new ones.
    void columnPlacesFollowRebuiltTable_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("rebuilt on the reading connection") << Route::ThisConnection;
        QTest::newRow("rebuilt through another connection") << Route::OtherConnection;
    }
    void columnPlacesFollowRebuiltTable()
    {
        QFETCH(Route, route);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(1, 2));
        link->desiredSpeed = 41.0;
        link->limitSpeed = 57.0;
        link->laneColor = QStringLiteral("#123456");
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        Link* before = DBTools::selectLinkByID(gDB, 0, 1);
        QVERIFY(before);
        const QStringList fields{before->linkName, QString::number(before->desiredSpeed),
                                 QString::number(before->limitSpeed), before->laneColor, before->linkType,
                                 QString::number(before->mlLane.size()),
                                 QString::number(before->mlLane.last()->width)};
        forgetLink(before);

        QStringList columns;
        QSqlQuery names(gDB);
        QVERIFY(names.exec(QStringLiteral("select name from pragma_table_info('Link')")));
        while (names.next())
            columns.prepend(names.value(0).toString());
        names.finish();
        QVERIFY(columns.size() > 2);
        QVERIFY(execOn(route, file.path(),
                       {QStringLiteral("create table LinkReversed as select %1 from Link").arg(columns.join(',')),
                        QStringLiteral("drop table Link"),
                        QStringLiteral("alter table LinkReversed rename to Link")}));

        Link* after = DBTools::selectLinkByID(gDB, 0, 1);
        QVERIFY(after);
        const QStringList again{after->linkName, QString::number(after->desiredSpeed),
                                QString::number(after->limitSpeed), after->laneColor, after->linkType,
                                QString::number(after->mlLane.size()), QString::number(after->mlLane.last()->width)};
        forgetLink(after);
        QCOMPARE(again, fields);
    }

    void forwardingFollowsTheStoredVersion_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<int>("failuresPerCall");
        const QStringList raise{QStringLiteral("update DbVersion set versionId = 6")};
        QTest::newRow("raised on the reading connection") << Route::ThisConnection << raise << true << 0;
        QTest::newRow("raised through another connection") << Route::OtherConnection << raise << true << 0;
        QTest::newRow("raised and rolled back")
            << Route::ThisConnection
            << QStringList{QStringLiteral("begin"), raise.first(), QStringLiteral("rollback")} << false << 0;
        QTest::newRow("row deleted") << Route::OtherConnection << QStringList{QStringLiteral("delete from DbVersion")}
                                     << false << 0;
        // A version that cannot be read is recorded at every call, as before.
        QTest::newRow("table dropped") << Route::ThisConnection << QStringList{QStringLiteral("drop table DbVersion")}
                                       << false << 1;
    }
    void forwardingFollowsTheStoredVersion()
    {
        QFETCH(Route, route);
        QFETCH(QStringList, statements);
        QFETCH(bool, multi);
        QFETCH(int, failuresPerCall);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(1, 1));
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QCOMPARE(linkIdsOfNetwork5(gDB), QList<long>{1});
        QVERIFY(execOn(route, file.path(), statements));
        const int before = DBTools::mlCallDbResult.size();
        QCOMPARE(linkIdsOfNetwork5(gDB), multi ? QList<long>() : QList<long>{1});
        QCOMPARE(linkIdsOfNetwork5(gDB), multi ? QList<long>() : QList<long>{1});
        QCOMPARE(DBTools::mlCallDbResult.size(), before + 2 * failuresPerCall);
    }

    // One connection closed and opened again on another file: neither the
    // columns, nor the version, nor the statements of the first file answer.
    void reopenedOnAnotherFile()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        const QString otherPath = file.path() + QStringLiteral(".other");
        QVERIFY(QFile::copy(file.path(), otherPath));
        QScopedPointer<Link> link(makeLink(1, 2));
        link->linkName = QStringLiteral("in the first file");
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QVERIFY(DBTools::alterTable(gDB, QStringLiteral("Connector"), {QStringLiteral("onlyInFirst")},
                                    {QStringLiteral("Integer")}, {QStringLiteral("0")}));
        const QString name = QStringLiteral("read_cache_reopened");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(otherPath);
            QVERIFY(other.open());
            link->linkName = QStringLiteral("in the second file");
            QVERIFY(DBTools::insertLink(other, 0, link.data(), true));
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("update DbVersion set versionId = 6")));
            other.close();

            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name + QStringLiteral("_read"));
            db.setDatabaseName(file.path());
            QVERIFY(db.open());
            QVERIFY(DBTools::tableHasField(db, QStringLiteral("Connector"), QStringLiteral("onlyInFirst")));
            QCOMPARE(linkIdsOfNetwork5(db), QList<long>{1});
            Link* first = DBTools::selectLinkByID(db, 0, 1);
            QVERIFY(first);
            QCOMPARE(first->linkName, QStringLiteral("in the first file"));
            forgetLink(first);

            db.close();
            db.setDatabaseName(otherPath);
            QVERIFY(db.open());
            QVERIFY(!DBTools::tableHasField(db, QStringLiteral("Connector"), QStringLiteral("onlyInFirst")));
            QCOMPARE(linkIdsOfNetwork5(db), QList<long>());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("update DbVersion set versionId = 5")));
            Link* second = DBTools::selectLinkByID(db, 0, 1);
            QVERIFY(second);
            QCOMPARE(second->linkName, QStringLiteral("in the second file"));
            QCOMPARE(second->mlLane.size(), 2);
            forgetLink(second);
            db.close();
        }
        QSqlDatabase::removeDatabase(name + QStringLiteral("_read"));
        QSqlDatabase::removeDatabase(name);
    }

    // Statements kept for the next record are reset: no read lock stays that
    // would make another connection's writer wait or fail.
    void readsLeaveNoLock()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadTwoLinks(file));
        auto* connector = new Connector(10, gNet.getLinkById(1), gNet.getLinkById(2));
        connector->mlLaneConnector.append(
            new LaneConnector(connector, gNet.getLinkById(1)->mlLane.at(0), gNet.getLinkById(2)->mlLane.at(0)));
        QScopedPointer<Connector> written(connector);
        QVERIFY(DBTools::insertConnector(gDB, 0, connector, true));
        QVERIFY(file.keep(DBTools::selectConnectorByID(gDB, 0, 10)));
        QVERIFY(DBTools::tableHasField(gDB, QStringLiteral("Link"), QStringLiteral("autoZ")));

        const QString name = QStringLiteral("read_cache_writer");
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            writer.setDatabaseName(file.path());
            writer.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(writer.open());
            QVERIFY(writer.transaction());
            QSqlQuery update(writer);
            QVERIFY(update.exec(QStringLiteral("update Link set LinkName = 'renamed'")));
            QVERIFY2(writer.commit(), qPrintable(writer.lastError().text()));
            writer.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The lane connectors of a connector are read completely and in stored
    // order when another connector's rows lie between them, and rows added
    // after a first read are seen by the next.
    void laneConnectorRowsAnywhereInTheTable_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("added on the reading connection") << Route::ThisConnection;
        QTest::newRow("added through another connection") << Route::OtherConnection;
    }
    void laneConnectorRowsAnywhereInTheTable()
    {
        QFETCH(Route, route);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY(loadTwoLinks(file));
        const QString insert = QStringLiteral("insert into LaneConnector(connID, StartLaneID, EndLaneID, weight) "
                                              "values(%1, %2, %3, 1)");
        // Connector 10: from lane 101 to 201, then (after connector 11's row)
        // from 102 to 202; connector 11: from 101 to 202.
        QVERIFY(file.exec({QStringLiteral("insert into Connector(ConnID, StartLinkID, EndLinkID, ConnName, Length, "
                                          "Curvature, NonLinearCoefficient, Color, DesiredSpeed, LimitSpeed) values "
                                          "(10, 1, 2, 'a', 1, 0, 0, '', 40, 50), (11, 1, 2, 'b', 1, 0, 0, '', 40, 50)"),
                           insert.arg(10).arg(101).arg(201), insert.arg(11).arg(101).arg(202),
                           insert.arg(10).arg(102).arg(202)}));
        Connector* ten = file.keep(DBTools::selectConnectorByID(gDB, 0, 10));
        QVERIFY(ten);
        QCOMPARE(toLaneIds(ten), (QList<long>{101201, 102202}));
        Connector* eleven = file.keep(DBTools::selectConnectorByID(gDB, 0, 11));
        QVERIFY(eleven);
        QCOMPARE(toLaneIds(eleven), QList<long>{101202});
        // A connector without rows reads as none.
        QVERIFY(!DBTools::selectConnectorByID(gDB, 0, 12));

        QVERIFY(execOn(route, file.path(), {insert.arg(11).arg(102).arg(201)}));
        eleven = file.keep(DBTools::selectConnectorByID(gDB, 0, 11));
        QVERIFY(eleven);
        QCOMPARE(toLaneIds(eleven), (QList<long>{101202, 102201}));
    }

    // In a file of several networks a connector's lane connectors are those
    // of its network, in the order of the table's key (network, lane
    // connector id), whatever order the rows were stored in.
    void multiNetworkLaneConnectors()
    {
        // The fixture only for its folder and its tidying up: the file is a
        // copy of the multi-network template.
        RoadioFile file;
        QVERIFY(QFile::copy(QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V6.0.0"), file.path()));
        QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(DBTools::openDatabase(gDB, file.path(), false));
        for (long id : {1L, 2L}) {
            QScopedPointer<Link> link(makeLink(id, 2));
            QVERIFY(DBTools::insertLink(gDB, 3, link.data(), true));
        }
        for (long id : {1L, 2L})
            QVERIFY(file.keep(DBTools::selectLinkByID(gDB, 3, id)));
        const QString connector = QStringLiteral("insert into Connector(NetId, connID, StartlinkID, EndlinkID, "
                                                 "connName, roadId, desiredSpeed) values(%1, %2, 1, 2, '', %2, 40)");
        const QString lane = QStringLiteral("insert into LaneConnector(NetId, laneConnId, connID, startLaneID, "
                                            "endLaneID, weight) values(%1, %2, %3, %4, %5, %6)");
        QVERIFY2(file.exec({connector.arg(3).arg(10), connector.arg(3).arg(11), connector.arg(4).arg(10),
                            lane.arg(3).arg(9).arg(10).arg(101).arg(201).arg(1),
                            lane.arg(3).arg(5).arg(11).arg(101).arg(202).arg(1),
                            lane.arg(4).arg(2).arg(10).arg(102).arg(202).arg(1),
                            lane.arg(3).arg(4).arg(10).arg(101).arg(201).arg(2)}),
                 qPrintable(file.error()));
        Connector* read = file.keep(DBTools::selectConnectorByID(gDB, 3, 10));
        QVERIFY(read);
        QList<int> weights;
        for (const LaneConnector* laneConnector : read->mlLaneConnector)
            weights.append(laneConnector->weight);
        QCOMPARE(weights, (QList<int>{2, 1}));
        QCOMPARE(toLaneIds(read), (QList<long>{101201, 101201}));
    }

    // Lane limits whose rows lie apart in their tables come back complete,
    // in the order the readers give them.
    void laneLimitsRowsAnywhereInTheTable()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(1, 2));
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        const QString change = QStringLiteral("insert into LaneLimitChange(id, name, laneId, location, length, "
                                              "distToLeft, distToRight, allowForcedChange, fullLane, direction) "
                                              "values(%1, '', %2, %3, 5, 0, 0, 0, 0, 1)");
        const QString speed = QStringLiteral("insert into LaneLimitSpeed(id, laneId, maxSpeed, minSpeed, "
                                             "vehicleTypeCode) values(%1, %2, 50, 10, 1)");
        QVERIFY(file.exec({change.arg(1).arg(101).arg(30), change.arg(2).arg(102).arg(10),
                           change.arg(3).arg(101).arg(20), speed.arg(7).arg(101), speed.arg(8).arg(102),
                           speed.arg(9).arg(101)}));
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 1));
        QVERIFY(read);
        QCOMPARE(read->mlLane.size(), 2);
        const Lane* first = read->mlLane.at(0);
        QCOMPARE(first->mlLimitChange.size(), 2);
        QCOMPARE(first->mlLimitChange.at(0).id, 3);
        QCOMPARE(first->mlLimitChange.at(1).id, 1);
        QCOMPARE(first->mlLimitSpeed.size(), 2);
        QCOMPARE(first->mlLimitSpeed.at(0).id, 7LL);
        QCOMPARE(first->mlLimitSpeed.at(1).id, 9LL);
        QCOMPARE(read->mlLane.at(1)->mlLimitChange.size(), 1);
        QCOMPARE(read->mlLane.at(1)->mlLimitSpeed.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestStorageReadCache)
#include "tst_StorageReadCache.moc"
