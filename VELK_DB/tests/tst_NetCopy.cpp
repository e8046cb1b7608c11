#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/ConnectorArea.h"

#include <cmath>
#include <memory>

using namespace RoadTest;

namespace {

const QList<QPointF> kPoints = {QPointF(0, 0), QPointF(3, 4), QPointF(3, 10)};

QList<long> laneIds(const Link* link)
{
    QList<long> ids;
    for (const Lane* lane : link->mlLane)
        ids.append(lane->laneID);
    return ids;
}

} // namespace

class TestNetCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyLinkOwnsItsChildren()
    {
        Link* source = makeLink(1, kPoints, {3.0, 3.5}, 11);
        source->mlLane.first()->mlLimitChange.append(_LaneLimitChange());
        source->mpStartNode->nodeName = QStringLiteral("start");
        std::unique_ptr<Link> destination(makeLink(2, {QPointF(7, 7)}, {9.0}, 21));
        Lane* formerLane = destination->mlLane.first();

        Net::copyLink(source, destination.get(), nullptr);
        delete source;

        QCOMPARE(destination->linkID, 1L);
        QCOMPARE(destination->mlVertex.size(), 3);
        QCOMPARE(destination->mlVertex.at(1)->x, 3.0);
        QCOMPARE(destination->mpStartNode->mpVertex, destination->mlVertex.first());
        QCOMPARE(destination->mpEndNode->mpVertex, destination->mlVertex.last());
        QCOMPARE(destination->mpStartNode->nodeName, QStringLiteral("start"));
        QCOMPARE(destination->mpEndNode->nodeID, 12L);
        QCOMPARE(laneIds(destination.get()), (QList<long>{11, 12}));
        QCOMPARE(destination->mlLane.at(1)->serialNumber, 2);
        QCOMPARE(destination->mlLane.at(0)->mlLimitChange.size(), 1);
        QCOMPARE(destination->mlLane.at(1)->mlGuideArrow.first()->guideArrowID, 120L);
        QCOMPARE(destination->laneNumber, 2.0);
        // The lane it held before is still alive for the items that show it.
        QCOMPARE(formerLane->laneID, 21L);
        QVERIFY(destination->ownsLane(formerLane));
    }

    void copyLinkEntersNewLanesOnce()
    {
        Net net;
        std::unique_ptr<Link> source(makeLink(1, kPoints, {3.0, 3.0}, 11));
        auto* taken = new Lane;
        taken->laneID = 11;
        net.insertLane(taken);
        auto* backup = new Link;
        Net::copyLink(source.get(), backup, &net);
        QCOMPARE(net.mhLane.value(11), taken);
        QCOMPARE(net.mhLane.value(12), backup->mlLane.at(1));
        // The backup's lane waits in the holding list but stays the backup's.
        releaseAll(net);
        QCOMPARE(backup->mlLane.at(1)->laneID, 12L);
        delete backup;
    }

    void copyLinkToRenumbersLanes()
    {
        Net net;
        std::unique_ptr<Link> source(makeLink(4, kPoints, {3.0, 4.0, 8.0}, 41));
        source->mlLane.at(0)->serialNumber = 5;
        source->mlLane.at(1)->serialNumber = 7;
        source->mlLane.at(2)->serialNumber = 9;
        source->laneNumber = 1;
        source->length = 0;
        Link* copy = Net::copyLinkTo(source.get(), &net);
        QVERIFY(copy && copy != source.get());
        QCOMPARE(net.getLinkById(4), copy);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(copy->mlLane.at(i)->serialNumber, i + 1);
            QCOMPARE(copy->mlLane.at(i)->linkID, 4L);
            QCOMPARE(net.mhLane.value(copy->mlLane.at(i)->laneID), copy->mlLane.at(i));
            QVERIFY(copy->mlLane.at(i) != source->mlLane.at(i));
        }
        QCOMPARE(copy->laneNumber, 3.0);
        QCOMPARE(copy->laneWidth, 5.0);
        QCOMPARE(copy->length, 11.0);
        QCOMPARE(copy->mpEndNode->mpVertex, copy->mlVertex.last());
        releaseAll(net);
    }

    // The mean width of no lanes would be NaN; the source's lane width stays.
    void copyLinkToWithoutLanes()
    {
        Net net;
        std::unique_ptr<Link> source(makeLink(4, kPoints, {}, 0));
        source->laneWidth = 3.75;
        source->laneNumber = 2;
        Link* copy = Net::copyLinkTo(source.get(), &net);
        QCOMPARE(copy->laneNumber, 0.0);
        QVERIFY(std::isfinite(copy->laneWidth));
        QCOMPARE(copy->laneWidth, 3.75);
        QCOMPARE(copy->width(), 0.0);
        releaseAll(net);
    }

    void copyLinkToReplacesLinkOfSameId()
    {
        Net net;
        indexLink(net, makeLink(1, kPoints, {3.0, 3.0, 3.0}, 11));
        std::unique_ptr<Link> source(makeLink(1, kPoints, {3.0, 3.0}, 11));
        source->mlLane.at(1)->laneID = 14;
        Link* copy = Net::copyLinkTo(source.get(), &net);
        QCOMPARE(net.mhLink.size(), 1);
        QCOMPARE(net.getLinkById(1), copy);
        QCOMPARE(net.mhLane.size(), 2);
        QCOMPARE(net.mhLane.value(11), copy->mlLane.at(0));
        QCOMPARE(net.mhLane.value(14), copy->mlLane.at(1));
        releaseAll(net);
    }

    // Copying an indexed link into its own network keeps the source alive
    // for the caller; it is freed with the closed network.
    void copyLinkToOverItsSource()
    {
        Net net;
        Link* source = makeLink(1, kPoints, {3.0}, 11);
        indexLink(net, source);
        Link* copy = Net::copyLinkTo(source, &net);
        QCOMPARE(net.getLinkById(1), copy);
        QCOMPARE(source->mlLane.first()->laneID, 11L);
        QVERIFY(Net::mlLinkTemp.contains(source));
        releaseAll(net);
        QVERIFY(Net::mlLinkTemp.isEmpty());
    }

    void copyConnectorToUnbound_data()
    {
        QTest::addColumn<bool>("hasToLink");
        QTest::addColumn<bool>("hasLanes");
        QTest::newRow("to link missing") << false << true;
        QTest::newRow("links without the lanes") << true << false;
    }

    void copyConnectorToUnbound()
    {
        QFETCH(bool, hasToLink);
        QFETCH(bool, hasLanes);
        std::unique_ptr<Link> from(makeLink(1, kPoints, {3.0}, 11));
        std::unique_ptr<Link> to(makeLink(2, kPoints, {3.0}, 21));
        std::unique_ptr<Connector> source(makeConnector(5, from.get(), to.get(), 1));

        Net net;
        net.insertLink(makeLink(1, kPoints, hasLanes ? QList<double>{3.0} : QList<double>{}, 11));
        if (hasToLink)
            net.insertLink(makeLink(2, kPoints, hasLanes ? QList<double>{3.0} : QList<double>{}, 21));
        if (hasLanes) {
            for (Link* link : net.lLink())
                for (Lane* lane : qAsConst(link->mlLane))
                    net.insertLane(lane);
        }
        auto* existing = new Connector(5, net.getLinkById(1), net.getLinkById(1));
        net.insertConnector(existing);
        const long idsBefore = LaneConnector::generId;
        QVERIFY(!Net::copyConnectorTo(source.get(), &net));
        QCOMPARE(net.getConnectorById(5), existing);
        QCOMPARE(net.mhConnector.size(), 1);
        if (!hasToLink)
            QCOMPARE(LaneConnector::generId.load(), idsBefore);
        releaseAll(net);
    }

    void copyConnectorToBindsNetworkLanes()
    {
        std::unique_ptr<Link> from(makeLink(1, kPoints, {3.0, 3.0}, 11));
        std::unique_ptr<Link> to(makeLink(2, kPoints, {3.0, 3.0}, 21));
        std::unique_ptr<Connector> source(makeConnector(5, from.get(), to.get(), 2));
        source->connAreaId = 4;
        source->mlLaneConnector.at(0)->weight = 3;
        // The network lacks lane 22, so lane connector 12 -> 22 is skipped.
        Net net;
        indexLink(net, makeLink(1, kPoints, {3.0, 3.0}, 11));
        Link* toCopy = makeLink(2, kPoints, {3.0}, 21);
        indexLink(net, toCopy);
        net.insertConnector(new Connector(5, net.getLinkById(1), toCopy));

        Connector* copy = Net::copyConnectorTo(source.get(), &net);
        QVERIFY(copy);
        QCOMPARE(net.getConnectorById(5), copy);
        QCOMPARE(copy->mpFromLink, net.getLinkById(1));
        QCOMPARE(copy->mpToLink, toCopy);
        QCOMPARE(copy->connAreaId, 4L);
        QCOMPARE(copy->mlLaneConnector.size(), 1);
        const LaneConnector* bound = copy->mlLaneConnector.first();
        QCOMPARE(bound->mpConnector, copy);
        QCOMPARE(bound->mpFromLane, net.getLinkById(1)->mlLane.at(0));
        QCOMPARE(bound->mpToLane, toCopy->mlLane.at(0));
        QCOMPARE(bound->laneConnId, source->mlLaneConnector.at(0)->laneConnId);
        QCOMPARE(bound->weight, 3);
        releaseAll(net);
    }

    void copyConnectorKeepsIdsAndArea()
    {
        std::unique_ptr<Link> from(makeLink(1, kPoints, {3.0, 3.0}, 11));
        std::unique_ptr<Link> to(makeLink(2, kPoints, {3.0, 3.0}, 21));
        std::unique_ptr<Connector> source(makeConnector(5, from.get(), to.get(), 2));
        source->connAreaId = 0;
        source->connName = QStringLiteral("source");
        source->ext1 = 2.0;
        source->mlLaneConnector.first()->mLength = 17.0;

        ConnectorArea area;
        Connector first(9, nullptr, nullptr);
        first.connAreaId = 3;
        first.mpConnectorArea = &area;
        Connector second(10, nullptr, nullptr);
        const long before = LaneConnector::generId;
        Net::copyConnector(source.get(), &first, nullptr);
        Net::copyConnector(source.get(), &second, nullptr);
        QCOMPARE(LaneConnector::generId.load(), before + 4);
        for (Connector* copy : {&first, &second}) {
            QCOMPARE(copy->mlLaneConnector.size(), 2);
            QCOMPARE(copy->mlLaneConnector.at(0)->laneConnId, source->mlLaneConnector.at(0)->laneConnId);
            QCOMPARE(copy->mlLaneConnector.at(0)->mLength, 17.0);
            QCOMPARE(copy->mlLaneConnector.at(1)->mpConnector, copy);
            // The connector's own links and lanes, not the source's.
            QVERIFY(copy->mpFromLink && copy->mpFromLink != from.get());
            QCOMPARE(copy->mpFromLink->mlLane.size(), 2);
            QVERIFY(copy->mlLaneConnector.at(0)->mpFromLane != from->mlLane.at(0));
            QCOMPARE(copy->mlLaneConnector.at(0)->mpFromLane->laneID, 11L);
            QCOMPARE(copy->mlLaneConnector.at(0)->mpToLane->mlGuideArrow.size(), 1);
            QCOMPARE(copy->connName, QStringLiteral("source"));
            QCOMPARE(copy->ext1, 0.0);
        }
        QCOMPARE(first.connID, 9L);
        QCOMPARE(first.connAreaId, 3L);
        QCOMPARE(first.mpConnectorArea, &area);

        // Copying back a source without lane connectors leaves a valid,
        // empty connector; what it held before lives on until it dies.
        Connector empty(11, nullptr, nullptr);
        Net::copyConnector(&empty, &first, nullptr);
        QVERIFY(first.mlLaneConnector.isEmpty());
        QVERIFY(first.mpFromLink);
    }

    void copyLaneTakesGivenFields()
    {
        Lane source;
        source.serialNumber = 0;
        source.width = 4.5;
        source.actionType = QString();
        source.laneID = 3;
        VehicleType barred;
        barred.vehicleTypeCode = 2;
        source.mlLimitVehicle.append(barred);
        source.mlGuideArrow.append(new GuideArrow);
        Lane destination;
        destination.serialNumber = 2;
        destination.actionType = QStringLiteral("kept");
        destination.mlLimitVehicle.append(VehicleType());
        destination.mlLimitVehicle.append(VehicleType());
        Net::copyLane(&source, &destination, nullptr);
        QCOMPARE(destination.serialNumber, 2);
        QCOMPARE(destination.width, 4.5);
        QCOMPARE(destination.actionType, QStringLiteral("kept"));
        QCOMPARE(destination.laneID, 0L);
        QCOMPARE(destination.mlLimitVehicle.size(), 1);
        QCOMPARE(destination.mlLimitVehicle.first().vehicleTypeCode, 2L);
        QVERIFY(destination.mlGuideArrow.isEmpty());
    }

    void copyVertex()
    {
        Vertex source(5, 1.0, 2.0);
        source.z = 3.0;
        Vertex destination;
        Net::copyVertex(&source, &destination);
        QCOMPARE(destination.vertexID, 5L);
        QCOMPARE(destination.z, 3.0);
    }

    // A deep network copy survives the release of its source's records.
    void netCopyIsDeep()
    {
        Net source;
        source.name = QStringLiteral("original");
        source.config()->scale = 0.5;
        Link* a = makeLink(1, kPoints, {3.0, 3.0}, 11);
        Link* b = makeLink(2, kPoints, {3.0, 3.0}, 21);
        indexLink(source, a);
        indexLink(source, b);
        source.insertConnector(makeConnector(5, a, b, 2));

        Net copy(source);
        Net assigned;
        indexLink(assigned, makeLink(8, kPoints, {3.0}, 81));
        assigned = source;
        releaseAll(source);

        for (Net* net : {&copy, &assigned}) {
            QCOMPARE(net->name, QStringLiteral("original"));
            QCOMPARE(net->config()->scale, 0.5);
            QCOMPARE(net->mhLink.size(), 2);
            QCOMPARE(net->mhLane.size(), 4);
            QVERIFY(!net->getLinkById(8));
            Connector* connector = net->getConnectorById(5);
            QVERIFY(connector);
            QCOMPARE(connector->mpFromLink, net->getLinkById(1));
            QCOMPARE(connector->mlLaneConnector.at(1)->mpToLane, net->getLaneById(22));
            releaseAll(*net);
        }
    }
};

QUOREL_TEST_MAIN(TestNetCopy)
#include "tst_NetCopy.moc"
