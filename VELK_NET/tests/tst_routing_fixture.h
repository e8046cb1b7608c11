#pragma once

// A small network for the routing, decision point and routing-tool tests: a
// scene (gpScene) with links, connectors joining them lane by lane, and the
// routings and decision points a test makes, all freed in a safe order.
// Decision point ids come from the storage layer's in-memory counting mode.

#include "tst_road_fixture.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QList>
#include <QtCore/QPair>

#include <memory>

namespace RoutingFixture {

using RoadFixture::LinkUnderTest;

// Ids of table "DecisionPoint" (and others) counted in memory, without a file.
inline void countIdsInMemory()
{
    DBTools::setImporting(true);
}

// The programming interface as far as currRatio reads it: a settable run time.
class FakeSimu : public SimuInterface
{
public:
    long simuTimeIntervalWithAcceMutiples() override { return timeMs; }
    long timeMs = 0;
};

class FakeRoot : public VelkInterface
{
public:
    SimuInterface* simuInterface() override { return &simu; }
    FakeSimu simu;
};

// Installs a fake root interface for one test and restores the previous one.
class RunTime
{
public:
    RunTime() : mPrevious(gpVelkInterface) { gpVelkInterface = &mRoot; }
    ~RunTime() { gpVelkInterface = mPrevious; }
    void setMs(long ms) { mRoot.simu.timeMs = ms; }

private:
    FakeRoot mRoot;
    VelkInterface* mPrevious;
};

class Network
{
public:
    Network() { gpScene = &mScene; }

    ~Network()
    {
        for (GRouting* routing : qAsConst(routings))
            delete routing;
        for (GDecisionPoint* point : qAsConst(decisionPoints))
            delete point;
        // Connector registries are emptied while their connectors still live.
        for (const auto& link : mLinks) {
            link->item->mlToGConnector.clear();
            link->item->mlFromGConnector.clear();
        }
        // The scene deletes what its registries hold: they hold nothing of ours.
        mScene.mlGRouting.clear();
        mScene.mlParkedGRouting.clear();
        mScene.mlGDecisionPoint.clear();
        mScene.mlGLaneConnector.clear();
        mScene.mlParkedGLaneConnector.clear();
        mScene.mlGConnector.clear();
        mScene.mlGLane.clear();
        mScene.mlGLink.clear();
        for (GConnector* connector : qAsConst(connectors)) {
            mScene.removeItem(connector);
            delete connector;
        }
        qDeleteAll(mConnectorRecords);
        for (const auto& link : mLinks)
            mScene.removeItem(link->item.get());
        mLinks.clear();
        gpScene = nullptr;
    }

    GraphicsScene& scene() { return mScene; }

    // A link with the given points and lane count (3.5 m lanes), filed in the scene.
    GLink* addLink(long id, const QList<QVector3D>& points, int laneCount = 1)
    {
        QList<double> widths;
        for (int i = 0; i < laneCount; ++i)
            widths.append(3.5);
        mLinks.emplace_back(new LinkUnderTest(id, points, widths));
        GLink* link = mLinks.back()->build();
        mScene.addItemToList(link);
        return link;
    }

    // A straight eastward link from (x, y) of the given length.
    GLink* addStraight(long id, double x, double y, double length, int laneCount = 1)
    {
        return addLink(id, {QVector3D(float(x), float(y), 0.0f), QVector3D(float(x + length), float(y), 0.0f)},
                       laneCount);
    }

    // A connector from -> to with one lane connector per pair of lane indexes
    // (default: lane 1 to lane 1); a length >= 0 replaces the computed one.
    GConnector* connect(GLink* from, GLink* to, QList<QPair<int, int>> lanes = {{0, 0}}, double length = -1.0)
    {
        auto* record = new Connector(++mConnectorId, from->mpLink, to->mpLink);
        for (const auto& pair : lanes) {
            record->mlLaneConnector.append(
                new LaneConnector(record, from->mpLink->mlLane.at(pair.first), to->mpLink->mlLane.at(pair.second)));
        }
        mConnectorRecords.append(record);
        auto* connector = new GConnector(record, from, to);
        connector->buildGLaneConnectors();
        if (length >= 0.0)
            connector->mLength = length;
        from->mlToGConnector.append(connector);
        to->mlFromGConnector.append(connector);
        connectors.append(connector);
        return connector;
    }

    // A routing over the links (one piece), kept by the network.
    GRouting* routing(QList<GLink*> links, GDecisionPoint* point = nullptr)
    {
        auto* routing = new GRouting(point, OneRouting(links));
        routings.append(routing);
        return routing;
    }

    GDecisionPoint* keep(GDecisionPoint* point)
    {
        decisionPoints.append(point);
        return point;
    }

    void setLength(GLink* link, double length) { link->mpLink->length = length; }

    QList<GRouting*> routings;
    QList<GDecisionPoint*> decisionPoints;
    QList<GConnector*> connectors;

private:
    GraphicsScene mScene;
    std::vector<std::unique_ptr<LinkUnderTest>> mLinks;
    QList<Connector*> mConnectorRecords;
    long mConnectorId = 0;
};

} // namespace RoutingFixture
