#pragma once

// Connectors between small test links in a fresh scene: link records and items,
// connector records with lane-to-lane records, and a teardown that frees the
// items in the order the scene would (connectors and their lane connectors
// first, links next, records last).

#include "tst_road_fixture.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <memory>
#include <vector>

namespace ConnectorFixture {

using RoadFixture::LinkUnderTest;

// Owns everything a connector test builds. The links are filed in the scene's
// link registry (the connector's second constructor looks them up there).
struct ConnectorScene {
    std::vector<std::unique_ptr<LinkUnderTest>> links;
    QList<Connector*> connectorRecords;
    QList<GConnector*> connectors;

    ConnectorScene() { gpScene = new GraphicsScene; }

    ~ConnectorScene()
    {
        // Out of the Qt scene (which would delete them), then the registries,
        // while every connector and link is still alive.
        for (GConnector* connector : connectors)
            gpScene->removeItem(connector);
        gpScene->mlGConnector.clear();
        sceneClearConnectorMap();
        gpScene->mlGLaneConnector.clear();
        gpScene->clearLaneConnectorLookups();
        QSet<GLaneConnector*> removed;
        for (GLaneConnector* laneConnector : gpScene->mlParkedGLaneConnector)
            removed.insert(laneConnector);
        for (GLaneConnector* laneConnector : gpScene->mlRetiredGLaneConnector)
            removed.insert(laneConnector);
        gpScene->mlParkedGLaneConnector.clear();
        gpScene->mlRetiredGLaneConnector.clear();
        for (GLaneConnector* laneConnector : removed) {
            // One still riding on a connector dies with it.
            if (!laneConnector->parentItem())
                delete laneConnector;
        }
        qDeleteAll(connectors);
        gpScene->mlGLink.clear();
        gpScene->mlGLane.clear();
        RoadFixture::freeParkedLanes(gpScene);
        delete gpScene;
        gpScene = nullptr;
        links.clear();
        qDeleteAll(connectorRecords);
    }

    // A built link item, filed in the scene's link registry.
    GLink* addLink(long id, const QList<QVector3D>& points, const QList<double>& laneWidths,
                   const QString& laneType = QString())
    {
        links.emplace_back(new LinkUnderTest(id, points, laneWidths));
        LinkUnderTest& link = *links.back();
        for (Lane* lane : link.record->mlLane)
            lane->actionType = laneType;
        GLink* item = link.build();
        gpScene->mlGLink.append(item);
        return item;
    }

    static Lane* laneRecord(GLink* link, int serial) { return link->mpLink->mlLane.at(serial - 1); }

    // A connector record between the two links' records joining the given
    // pairs of lane serial numbers (from-link lane, to-link lane).
    Connector* addRecord(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& lanePairs)
    {
        auto* record = new Connector(id, from ? from->mpLink : nullptr, to ? to->mpLink : nullptr);
        connectorRecords.append(record);
        for (const auto& pair : lanePairs)
            record->mlLaneConnector.append(
                new LaneConnector(record, laneRecord(from, pair.first), laneRecord(to, pair.second)));
        return record;
    }

    // The record and its item with lane connectors built (not filed anywhere).
    GConnector* addConnector(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& lanePairs)
    {
        return build(addRecord(id, from, to, lanePairs), from, to);
    }

    GConnector* build(Connector* record, GLink* from, GLink* to)
    {
        auto* connector = new GConnector(record, from, to);
        connectors.append(connector);
        connector->buildGLaneConnectors();
        connector->adjust();
        return connector;
    }

    // Files the lane connectors in the scene's lookups, as building the relations does.
    static void fileLookups(GConnector* connector)
    {
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            gpScene->addLaneConnectorLookup(laneConnector, int(laneConnector->mpFromGLane->id()),
                                            int(laneConnector->mpToGLane->id()));
    }
};

// Length of a polyline (pixels).
inline double polylineLength(const QList<QPointF>& line)
{
    double total = 0.0;
    for (int i = 0; i + 1 < line.size(); ++i)
        total += QLineF(line.at(i), line.at(i + 1)).length();
    return total;
}

} // namespace ConnectorFixture
