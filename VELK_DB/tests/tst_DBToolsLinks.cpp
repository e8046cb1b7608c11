#include "tests/common/QuorelTest.h"
#include "tst_DBToolsLinksFixture.h"
#include "tst_LoadingCaches.h"
#include "tst_StorageRoundTripServer.h"

#include "tests/common/PgTestServer.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/LinkType.h"

#include <QtCore/QScopedPointer>
#include <QtCore/QSet>

#include <thread>
#include <vector>

using namespace RoadioTest;

namespace {

const QString kAddRoadIds = QStringLiteral("ALTER TABLE Link ADD COLUMN roadid Bigint NOT NULL DEFAULT 0");

int failures()
{
    return DBTools::mlCallDbResult.size();
}

} // namespace

class TestDBToolsLinks : public QObject
{
    Q_OBJECT

private slots:
    void writeThenReadGivesEveryField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("linkType");
        QTest::addColumn<int>("laneCount");
        QTest::addColumn<bool>("autoZ");
        QTest::addColumn<QJsonObject>("otherAttrs");
        QTest::addColumn<QJsonObject>("laneOtherAttrs");

        const QJsonObject attrs{{QStringLiteral("colour"), QStringLiteral("红")},
                                {QStringLiteral("nested"), QJsonObject{{QStringLiteral("k"), 1.5}}}};
        QTest::newRow("typical three-lane link") << QStringLiteral("Main street") << QStringLiteral("城市主干道")
                                                 << 3 << true << attrs << attrs;
        QTest::newRow("Chinese name, empty JSON") << QStringLiteral("人民路北段") << QStringLiteral("城市次干道")
                                                  << 2 << false << QJsonObject() << QJsonObject();
        QTest::newRow("bus lane, single lane") << QString() << QStringLiteral("公交专用道") << 1 << true
                                               << QJsonObject() << attrs;
    }

    void writeThenReadGivesEveryField()
    {
        QFETCH(QString, name);
        QFETCH(QString, linkType);
        QFETCH(int, laneCount);
        QFETCH(bool, autoZ);
        QFETCH(QJsonObject, otherAttrs);
        QFETCH(QJsonObject, laneOtherAttrs);

        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(1, laneCount, 3));
        link->linkName = name;
        link->linkType = linkType;
        link->autoZ = autoZ;
        link->laneColor = QStringLiteral("ff00aa");
        link->curvature = 0.5;
        link->nonLinearCoefficient = 0.25;
        link->linkSaturationFlow = 1800;
        link->linkTrafficFlow = 900;
        link->desiredSpeed = 55;
        link->limitSpeed = 70;
        link->minSpeed = 15;
        link->addValue = 2.5;
        link->otherAttrsJson = otherAttrs;
        link->mpStartNode->nodeName = QStringLiteral("起点");
        Lane* middle = link->mlLane.at(laneCount / 2);
        middle->otherAttrsJson = laneOtherAttrs;
        middle->actionType = QStringLiteral("公交专用道");
        middle->expectTravelDirection = QStringLiteral("左侧");
        VehicleType truck;
        truck.vehicleTypeCode = 3;
        middle->mlLimitVehicle.append(truck);
        _LaneLimitChange change;
        change.id = 7;
        change.name = QStringLiteral("禁止变道");
        change.location = 12.5;
        change.length = 30;
        change.distToLeft = 0.25;
        change.distToRight = 0.5;
        change.allowForcedChange = true;
        change.fullLane = false;
        change.direction = _LaneLimitChange::kNoChangeToLeft;
        middle->mlLimitChange.append(change);
        LaneLimitSpeed speed;
        speed.id = 5000000000LL;
        speed.laneId = middle->laneID;
        speed.minSpeed = 10;
        speed.maxSpeed = 40;
        speed.vehicleTypeCode = 2;
        middle->mlLimitSpeed.append(speed);

        const int before = failures();
        QVERIFY(DBTools::insertLink(gDB, 4, link.data(), true));
        QCOMPARE(failures(), before);

        // Point lists are UTF-8 bytes in an SQLite file.
        QCOMPARE(file.scalar(QStringLiteral("select typeof(centerLinePointsJson) from Link")).toString(),
                 QStringLiteral("blob"));
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 4, 1));
        QVERIFY(read);
        QCOMPARE(gNet.getLinkById(1), read);
        QCOMPARE(read->linkName, name);
        QCOMPARE(read->netId, 4L);
        QCOMPARE(read->linkType, linkType);
        QCOMPARE(read->laneColor, QStringLiteral("ff00aa"));
        QCOMPARE(read->laneWidth, link->laneWidth);
        QCOMPARE(read->curvature, 0.5);
        QCOMPARE(read->nonLinearCoefficient, 0.25);
        QCOMPARE(read->linkSaturationFlow, 1800.0);
        QCOMPARE(read->linkTrafficFlow, 900.0);
        QCOMPARE(read->desiredSpeed, 55.0);
        QCOMPARE(read->limitSpeed, 70.0);
        QCOMPARE(read->minSpeed, 15.0);
        QCOMPARE(read->addValue, 2.5);
        QCOMPARE(read->autoZ, autoZ);
        QCOMPARE(read->centerLinePointsJson, link->centerLinePointsJson);
        QCOMPARE(read->otherAttrsJson, otherAttrs);
        QCOMPARE(read->mpStartNode->nodeID, 11L);
        QCOMPARE(read->mpStartNode->nodeName, QStringLiteral("起点"));
        QCOMPARE(read->mpEndNode->nodeName, QStringLiteral("12"));
        QCOMPARE(read->mlVertex.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read->mlVertex.at(i)->vertexID, link->mlVertex.at(i)->vertexID);
            QCOMPARE(read->mlVertex.at(i)->x, link->mlVertex.at(i)->x);
            QCOMPARE(read->mlVertex.at(i)->y, link->mlVertex.at(i)->y);
        }
        QCOMPARE(read->mpStartNode->mpVertex, read->mlVertex.first());
        QCOMPARE(read->mpEndNode->mpVertex, read->mlVertex.last());
        QCOMPARE(read->laneNumber, double(laneCount));
        QCOMPARE(read->mlLane.size(), laneCount);
        for (int i = 0; i < laneCount; ++i) {
            const Lane* expected = link->mlLane.at(i);
            const Lane* lane = read->mlLane.at(i);
            QCOMPARE(lane->laneID, expected->laneID);
            QCOMPARE(lane->linkID, 1L);
            QCOMPARE(lane->serialNumber, i + 1);
            QCOMPARE(lane->width, expected->width);
            QCOMPARE(lane->actionType, expected->actionType);
            QCOMPARE(lane->expectTravelDirection, expected->expectTravelDirection);
            QCOMPARE(lane->centerLinePointsJson, expected->centerLinePointsJson);
            QCOMPARE(lane->leftBreakPointsJson, expected->leftBreakPointsJson);
            QCOMPARE(lane->rightBreakPointsJson, expected->rightBreakPointsJson);
            QCOMPARE(lane->otherAttrsJson, expected->otherAttrsJson);
            QCOMPARE(gNet.mhLane.value(lane->laneID), lane);
        }
        const Lane* readMiddle = read->mlLane.at(laneCount / 2);
        QCOMPARE(readMiddle->mlLimitVehicle.size(), 1);
        QCOMPARE(readMiddle->mlLimitVehicle.first().vehicleTypeCode, 3);
        QCOMPARE(readMiddle->mlLimitVehicle.first().vehicleTypeName, QStringLiteral("货车"));
        QCOMPARE(readMiddle->mlLimitChange.size(), 1);
        const _LaneLimitChange& readChange = readMiddle->mlLimitChange.first();
        QCOMPARE(readChange.id, 7);
        QCOMPARE(readChange.name, change.name);
        QCOMPARE(readChange.laneId, int(middle->laneID));
        QCOMPARE(readChange.location, 12.5);
        QCOMPARE(readChange.length, 30.0);
        QCOMPARE(readChange.distToLeft, 0.25);
        QCOMPARE(readChange.distToRight, 0.5);
        QCOMPARE(readChange.allowForcedChange, true);
        QCOMPARE(readChange.fullLane, false);
        QCOMPARE(readChange.direction, _LaneLimitChange::kNoChangeToLeft);
        QCOMPARE(readMiddle->mlLimitSpeed.size(), 1);
        QCOMPARE(readMiddle->mlLimitSpeed.first().id, 5000000000LL);
        QCOMPARE(readMiddle->mlLimitSpeed.first().laneId, qint64(middle->laneID));
        QCOMPARE(readMiddle->mlLimitSpeed.first().minSpeed, 10.0);
        QCOMPARE(readMiddle->mlLimitSpeed.first().maxSpeed, 40.0);
        QCOMPARE(readMiddle->mlLimitSpeed.first().vehicleTypeCode, 2);
        // The borders of a link are those of its outer lanes.
        QCOMPARE(read->leftBreakPointsJson, link->mlLane.last()->leftBreakPointsJson);
        QCOMPARE(read->rightBreakPointsJson, link->mlLane.first()->rightBreakPointsJson);
    }

    // The writer stores metres and fills empty node names; the reader gives
    // the polyline length back.
    void storedLengthAndNodeNames()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        gNet.config()->scale = 0.5;
        QScopedPointer<Link> link(makeLink(2, 1));
        link->length = 100;
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), false));
        QCOMPARE(file.scalar(QStringLiteral("select Length from Link where LinkID = 2")).toDouble(), 50.0);
        QCOMPARE(link->mpStartNode->nodeName, QStringLiteral("21"));
        QCOMPARE(link->mpEndNode->nodeName, QStringLiteral("22"));
        QCOMPARE(file.scalar(QStringLiteral("select nodeName from Node where nodeID = 22")).toString(),
                 QStringLiteral("22"));
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 2));
        QVERIFY(read);
        QCOMPARE(read->length, 100.0);
    }

    // A link without lanes keeps its own borders and reads back with lanes
    // made for its lane count.
    void linkWithoutLanes()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(3, 0));
        link->laneNumber = 2;
        link->leftBreakPointsJson = pointList({QVector3D(1, 2, 3)});
        link->rightBreakPointsJson = pointList({QVector3D(4, 5, 6)});
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Lane")).toInt(), 0);
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 3));
        QVERIFY(read);
        QCOMPARE(read->leftBreakPointsJson, link->leftBreakPointsJson);
        QCOMPARE(read->rightBreakPointsJson, link->rightBreakPointsJson);
        QCOMPARE(read->mlLane.size(), 2);
        QCOMPARE(read->mlLane.at(0)->serialNumber, 1);
        QCOMPARE(read->mlLane.at(1)->serialNumber, 2);
        QVERIFY(read->mlLane.at(0)->laneID > 0);
        QVERIFY(read->mlLane.at(0)->laneID != read->mlLane.at(1)->laneID);
    }

    void missingOrUnusableRowsGiveNull_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no row") << QStringList();
        QTest::newRow("one vertex")
            << QStringList{QStringLiteral("insert into Link(LinkID, StartNodeID, EndNodeID, laneNumber, LaneWidth,"
                                          " LaneColor, LinkType, Length, DesiredSpeed, MinSpeed)"
                                          " values (9, 91, 92, 1, 3.5, 'cccccc', '城市支路', 0, 50, 20)"),
                           QStringLiteral("insert into Vertex values (9001, 0, 0, 0)"),
                           QStringLiteral("insert into LinkVertex values (9, 9001, 1)")};
    }

    void missingOrUnusableRowsGiveNull()
    {
        QFETCH(QStringList, rows);
        RoadioFile file;
        QVERIFY2(file.open(rows), qPrintable(file.error()));
        QVERIFY(!DBTools::selectLinkByID(gDB, 0, 9));
        QVERIFY(!gNet.getLinkById(9));
        QVERIFY(gNet.mhLane.isEmpty());
    }

    void heldLinkIsReturnedWithoutReading()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> stored(makeLink(4, 1));
        QVERIFY(DBTools::insertLink(gDB, 0, stored.data(), true));
        Link* held = file.keep(makeLink(4, 1));
        held->linkName = QStringLiteral("held");
        gNet.insertLink(held);
        QCOMPARE(DBTools::selectLinkByID(gDB, 0, 4), held);
        QCOMPARE(held->linkName, QStringLiteral("held"));
    }

    // Stored serial numbers only give the order; an empty direction is free
    // running; the lane count follows the rows.
    void laneRowsGiveOrderAndDefaults()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(5, 0));
        link->laneNumber = 7;
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QVERIFY2(file.exec({QStringLiteral("insert into Lane(LaneID, LinkID, SerialNumber, Width, ActionType,"
                                           " ExpectTravelDirection) values (503, 5, 7, 3, '机动车道', '右侧')"),
                            QStringLiteral("insert into Lane(LaneID, LinkID, SerialNumber, Width, ActionType)"
                                           " values (501, 5, 0, 3, '机动车道')"),
                            QStringLiteral("insert into Lane(LaneID, LinkID, SerialNumber, Width, ActionType,"
                                           " ExpectTravelDirection) values (502, 5, 5, 3, '机动车道', '左侧')")}),
                 qPrintable(file.error()));
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 5));
        QVERIFY(read);
        QCOMPARE(read->laneNumber, 3.0);
        QCOMPARE(read->mlLane.size(), 3);
        const long ids[] = {501, 502, 503};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read->mlLane.at(i)->laneID, ids[i]);
            QCOMPARE(read->mlLane.at(i)->serialNumber, i + 1);
        }
        QCOMPARE(read->mlLane.at(0)->expectTravelDirection,
                 gSpecialWords.trEnToZh(QStringLiteral("FreeRunning"), false));
    }

    // Files of an older release spell the serial-number column "SerialNnumber".
    void olderSerialNumberColumn()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QVERIFY2(file.exec({QStringLiteral("drop table Lane"),
                            QStringLiteral("create table Lane (LaneID Bigint not null primary key, LinkID Bigint not null,"
                                           " SerialNnumber Numeric(3) not null, Width Numeric(6,2) not null,"
                                           " ExpectTravelDirection Varchar(32), ActionType Varchar(32),"
                                           " centerLinePointsJson VARBINARY(102400), leftBreakPointsJson"
                                           " VARBINARY(102400), rightBreakPointsJson VARBINARY(102400),"
                                           " otherAttrsJson VARBINARY(102400))")}),
                 qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(5, 3));
        link->mlLane.at(0)->serialNumber = 9;   // stored last, so read last
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QCOMPARE(file.scalar(QStringLiteral("select SerialNnumber from Lane where LaneID = 501")).toInt(), 9);
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 5));
        QVERIFY(read);
        QCOMPARE(read->mlLane.size(), 3);
        QCOMPARE(read->mlLane.at(0)->laneID, 502L);
        QCOMPARE(read->mlLane.at(2)->laneID, 501L);
        QCOMPARE(read->mlLane.at(2)->serialNumber, 3);
    }

    void centreLineGivesHeights_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("fromCentreLine");
        QTest::newRow("one point per vertex") << 3 << true;
        QTest::newRow("fewer points") << 2 << false;
    }

    void centreLineGivesHeights()
    {
        QFETCH(int, points);
        QFETCH(bool, fromCentreLine);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(6, 1, 3));
        for (Vertex* vertex : link->mlVertex)
            vertex->z = 1.0;
        QList<QVector3D> centre;
        for (int i = 0; i < points; ++i)
            centre.append(QVector3D(float(i), 0.0f, float(5 + i)));
        link->buildCenterLinePoints(centre);
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 6));
        QVERIFY(read);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read->mlVertex.at(i)->z, fromCentreLine ? 5.0 + i : 1.0);
    }

    void earlierLinkTypeWords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("main arterial") << QStringLiteral("城市主要干道") << QStringLiteral("城市主干道");
        QTest::newRow("secondary") << QStringLiteral("次要干道") << QStringLiteral("城市次干道");
        QTest::newRow("mixed") << QStringLiteral("机非共享") << QStringLiteral("机非共享车道");
        QTest::newRow("freeway") << QStringLiteral("高速公路") << QStringLiteral("高速路");
        QTest::newRow("current word") << QStringLiteral("匝道") << QStringLiteral("匝道");
    }

    void earlierLinkTypeWords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        RoadioFile file;
        QVERIFY2(file.open({QStringLiteral("insert into LinkType values (11, '%1', 0, 1, 2, 3, null)").arg(stored)}),
                 qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(7, 1));
        link->linkType = stored;
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        Link* readLink = file.keep(DBTools::selectLinkByID(gDB, 0, 7));
        QVERIFY(readLink);
        QCOMPARE(readLink->linkType, read);

        QList<LinkType> types{LinkType()};
        QVERIFY(DBTools::selectLinkType(gDB, 0, types));
        QCOMPARE(types.size(), 12);   // kept entry, ten defaults, the extra row
        QCOMPARE(types.at(1).typeName, QStringLiteral("城市主干道"));
        QCOMPARE(types.at(1).trafficCapacity, 1600);
        QCOMPARE(types.at(4).limitSpeed, 120.0);
        QCOMPARE(types.last().linkTypeID, 11L);
        QCOMPARE(types.last().typeName, read);
    }

    void linkTypesWithoutTable()
    {
        RoadioFile file;
        QVERIFY2(file.open({QStringLiteral("drop table LinkType")}), qPrintable(file.error()));
        QList<LinkType> types{LinkType()};
        QVERIFY(DBTools::selectLinkType(gDB, 0, types));
        QCOMPARE(types.size(), 1);
    }

    // A statement that fails is recorded and the writer answers false; the
    // point lists are not written onto a row that failed.
    void failedStatementsAreRecorded()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(8, 2));
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QScopedPointer<Link> again(makeLink(8, 2));
        again->otherAttrsJson = QJsonObject{{QStringLiteral("second"), true}};
        const int before = failures();
        QVERIFY(!DBTools::insertLink(gDB, 0, again.data(), true));
        QVERIFY(failures() > before);
        const CallDbResult& first = DBTools::mlCallDbResult.at(before);
        QVERIFY(first.sql.startsWith(QStringLiteral("insert into Vertex")));
        QVERIFY(!first.errorText.isEmpty());
        QVERIFY(file.scalar(QStringLiteral("select otherAttrsJson from Link where LinkID = 8")).isNull());
    }

    void unusableIdsWriteNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("link id 0") << 0;
        QTest::newRow("lane id -1") << 1;
        QTest::newRow("node id 0") << 2;
    }

    void unusableIdsWriteNothing()
    {
        QFETCH(int, which);
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(9, 2));
        if (which == 0)
            link->linkID = 0;
        else if (which == 1)
            link->mlLane.last()->laneID = -1;
        else
            link->mpEndNode->nodeID = 0;
        const int before = failures();
        QVERIFY(!DBTools::insertLink(gDB, 0, link.data(), true));
        QCOMPARE(failures(), before + 1);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Vertex")).toInt(), 0);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Link")).toInt(), 0);
    }

    // The road id column, when the file has one, takes the link's own id.
    void roadIdDefaultsToLinkId()
    {
        RoadioFile file;
        QVERIFY2(file.open({kAddRoadIds}), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(1, 1));
        QScopedPointer<Link> other(makeLink(2, 1));
        other->roadId = 77;
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QVERIFY(DBTools::insertLink(gDB, 0, other.data(), true));
        QCOMPARE(link->roadId, 1L);
        QCOMPARE(file.scalar(QStringLiteral("select roadid from Link where LinkID = 1")).toInt(), 1);
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 2));
        QVERIFY(read);
        QCOMPARE(read->roadId, 77L);
    }

    void insertLinksStopsAtTheFirstFailure()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> first(makeLink(1, 1));
        QScopedPointer<Link> second(makeLink(2, 1));
        QScopedPointer<Link> third(makeLink(3, 1));
        second->mpStartNode->nodeID = first->mpStartNode->nodeID;   // clashes
        QList<Link*> links{first.data(), second.data(), third.data()};
        QVERIFY(!DBTools::insertLinks(gDB, 0, links, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Link where LinkID = 1")).toInt(), 1);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Link where LinkID = 3")).toInt(), 0);
    }

    void listsAndVertexCache()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        QScopedPointer<Link> second(makeLink(2, 1, 3));
        QScopedPointer<Link> first(makeLink(1, 1));
        QVERIFY(DBTools::insertLink(gDB, 0, second.data(), true));
        QVERIFY(DBTools::insertLink(gDB, 0, first.data(), true));
        QList<long> ids{99};
        QVERIFY(DBTools::selectLinkIDs(gDB, 0, ids));
        QCOMPARE(ids, (QList<long>{99, 1, 2}));

        const QList<Link*> links = DBTools::selectLinks(gDB, 0);
        for (Link* link : links)
            file.keep(link);
        QCOMPARE(links.size(), 2);
        QCOMPARE(links.first()->linkID, 1L);

        LoadingCacheGuard caches;
        const QHash<long, QList<Vertex*>> before = DBTools::mhLinkVertex;
        QVERIFY(DBTools::selectLinksVertex(gDB, 0));
        QVERIFY(DBTools::selectLinksVertex(gDB, 0));
        const QList<Vertex*> cached = DBTools::mhLinkVertex.value(2);
        QCOMPARE(cached.size(), before.value(2).size() + 6);
        QCOMPARE(cached.at(cached.size() - 2)->vertexID, 2002L);
        QCOMPARE(cached.at(cached.size() - 2)->x, 50.0);
        QCOMPARE(cached.last()->z, 0.0);

        QVERIFY(!DBTools::checkLinkVertex(gDB, 2, 2001));
        QVERIFY(DBTools::checkLinkVertex(gDB, 1, 2001));
        QVERIFY(!DBTools::checkNodeVertex(gDB, 21, 2001));
        QVERIFY(DBTools::checkNodeVertex(gDB, 21, 2003));
    }

    // Loader threads read chunks of links on clones of the connection; every
    // link and lane lands in gNet once, the first entry of an id winning.
    void parallelReadersOnClones()
    {
        RoadioFile file;
        QVERIFY2(file.open(), qPrintable(file.error()));
        constexpr int kThreads = 4;
        constexpr int kLinksPerThread = 3;
        for (long id = 1; id <= kThreads * kLinksPerThread; ++id) {
            QScopedPointer<Link> link(makeLink(id, 2));
            QVERIFY(DBTools::insertLink(gDB, 0, link.data(), false));
        }
        std::vector<QList<Link*>> results(kThreads);
        std::vector<std::thread> threads;
        for (int chunk = 0; chunk < kThreads; ++chunk) {
            threads.emplace_back([chunk, &results] {
                const QString name = QStringLiteral("clone_%1").arg(chunk);
                {
                    QSqlDatabase clone = QSqlDatabase::cloneDatabase(gDB, name);
                    clone.open();
                    for (long i = 1; i <= kLinksPerThread; ++i)
                        results[chunk].append(DBTools::selectLinkByID(clone, 0, chunk * kLinksPerThread + i));
                    // Every thread also reads the first link: one entry must win.
                    results[chunk].append(DBTools::selectLinkByID(clone, 0, 1));
                    clone.close();
                }
                QSqlDatabase::removeDatabase(name);
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        QSet<Link*> returned;
        for (const QList<Link*>& chunk : results) {
            for (Link* link : chunk) {
                QVERIFY(link);
                returned.insert(link);
                file.keep(link);
            }
        }
        QCOMPARE(gNet.mhLink.size(), kThreads * kLinksPerThread);
        QCOMPARE(gNet.mhLane.size(), 2 * kThreads * kLinksPerThread);
        for (Link* held : qAsConst(gNet.mhLink))
            QVERIFY(returned.contains(held));
    }

    void breakPointsText_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QString>("text");
        QTest::newRow("two points") << pointList({QVector3D(1, 2, 0), QVector3D(3.5f, -4, 9)})
                                    << QStringLiteral("1,2;3.5,-4");
        QTest::newRow("six significant digits")
            << QJsonObject{{QStringLiteral("data"),
                            QJsonArray{QJsonObject{{QStringLiteral("x"), 1234567.0}, {QStringLiteral("y"), 12.5}}}}}
            << QStringLiteral("1.23457e+06,12.5");
        QTest::newRow("no data") << QJsonObject() << QString();
        QTest::newRow("empty data") << QJsonObject{{QStringLiteral("data"), QJsonArray()}} << QString();
    }

    void breakPointsText()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, text);
        QCOMPARE(DBTools::breakPoints(object), text);
    }

    // On a server the point lists are bound as text and read back alike.
    void serverStoresPointListsAsText()
    {
        PgTestServer server;
        QUOREL_START_PG(server);
        QVERIFY2(server.createDatabase(QStringLiteral("roadio")), qPrintable(server.errorString()));
        RoadioFile file;
        QVERIFY2(file.build(), qPrintable(file.error()));
        {
            QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("roadio_source"));
            source.setDatabaseName(file.path());
            QVERIFY(source.open());
            QSqlDatabase target = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("roadio_target"));
            target.setHostName(server.host());
            target.setPort(server.port());
            target.setUserName(server.user());
            target.setDatabaseName(QStringLiteral("roadio"));
            QVERIFY(target.open());
            QString error;
            QVERIFY2(StorageServerSchema::copyTemplate(source, target, error), qPrintable(error));
            source.close();
            target.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("roadio_source"));
        QSqlDatabase::removeDatabase(QStringLiteral("roadio_target"));

        const QString oldHost = DBTools::mDbHost;
        const int oldPort = DBTools::mDbPort;
        const QString oldUser = DBTools::mDbUser;
        DBTools::mDbDriver = QStringLiteral("QPSQL");
        DBTools::mDbHost = server.host();
        DBTools::mDbPort = server.port();
        DBTools::mDbName = QStringLiteral("roadio");
        DBTools::mDbUser = server.user();
        const bool opened = DBTools::openDatabase(gDB, QString(), false);
        DBTools::mDbHost = oldHost;
        DBTools::mDbPort = oldPort;
        DBTools::mDbUser = oldUser;
        QVERIFY(opened);

        QScopedPointer<Link> link(makeLink(1, 2));
        link->linkName = QStringLiteral("人民路");
        link->otherAttrsJson = QJsonObject{{QStringLiteral("名"), QStringLiteral("值")}};
        link->mlLane.first()->otherAttrsJson = QJsonObject{{QStringLiteral("k"), 2}};
        const int before = failures();
        QVERIFY(DBTools::insertLink(gDB, 0, link.data(), true));
        QCOMPARE(failures(), before);
        QCOMPARE(file.scalar(QStringLiteral("select otherAttrsJson from Link")).toString(),
                 QStringLiteral("{\"名\":\"值\"}"));
        Link* read = file.keep(DBTools::selectLinkByID(gDB, 0, 1));
        QVERIFY(read);
        QCOMPARE(read->linkName, link->linkName);
        QCOMPARE(read->centerLinePointsJson, link->centerLinePointsJson);
        QCOMPARE(read->otherAttrsJson, link->otherAttrsJson);
        QCOMPARE(read->autoZ, true);
        QCOMPARE(read->mlLane.size(), 2);
        QCOMPARE(read->mlLane.first()->otherAttrsJson, link->mlLane.first()->otherAttrsJson);
        QCOMPARE(read->mlLane.last()->leftBreakPointsJson, link->mlLane.last()->leftBreakPointsJson);
    }

    // Several networks in one file go to the multi-network storage: its
    // statements name the network column, which this single-network file
    // lacks, so the writer rolls back and answers false.
    void multiNetworkFileIsForwarded()
    {
        RoadioFile file;
        QVERIFY2(file.open({}, 6), qPrintable(file.error()));
        QScopedPointer<Link> link(makeLink(1, 1));
        const int before = failures();
        QVERIFY(!DBTools::insertLink(gDB, 3, link.data(), true));
        QVERIFY(failures() > before);
        QVERIFY(DBTools::mlCallDbResult.last().sql.contains(QLatin1String("NetId"), Qt::CaseInsensitive));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Vertex")).toInt(), 0);
    }
};

QUOREL_TEST_MAIN(TestDBToolsLinks)
#include "tst_DBToolsLinks.moc"
