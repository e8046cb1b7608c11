#pragma once

// A live scene (gpScene) with real links, connectors and lane connectors,
// filed the way the network loader files them. The scene releases its items
// at the end; the link and connector records, which the items never delete,
// are freed after it.

#include "tst_road_fixture.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace SceneFixture {

// The message seam of a test: records every question and gives a set answer.
class AnsweringGui : public GuiInterface
{
public:
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton>, QWidget*) override
    {
        titles.append(title);
        texts.append(text);
        return answer;
    }
    QMainWindow* mainWindow() override { return window; }
    int answer = QMessageBox::Yes;
    QStringList titles;
    QStringList texts;
    QMainWindow* window = nullptr;
};

class RunningSimu : public SimuInterface
{
public:
    bool isRunning() override { return running; }
    bool running = false;
};

// The root interface for one test: its message seam, run state and configuration.
class Root : public VelkInterface
{
public:
    Root() : mOld(gpVelkInterface) { gpVelkInterface = this; }
    ~Root() override { gpVelkInterface = mOld; }
    GuiInterface* guiInterface() override { return &gui; }
    SimuInterface* simuInterface() override { return &simu; }
    QJsonObject config() override { return configuration; }
    AnsweringGui gui;
    RunningSimu simu;
    QJsonObject configuration;

private:
    VelkInterface* mOld;
};

struct SceneNet {
    std::vector<std::unique_ptr<Link>> linkRecords;
    std::vector<std::unique_ptr<Connector>> connectorRecords;
    GraphicsScene* scene = nullptr;

    explicit SceneNet(GraphicsView* view = nullptr)
    {
        RoadFixture::setScale(1.0);
        scene = new GraphicsScene(view);
        gpScene = scene;
        if (view)
            view->setScene(scene->scene());
    }
    ~SceneNet()
    {
        // A removed lane connector leaves its parent record, its own record
        // kept by the parked item for an undo (a removed lane's record stays
        // its link record's). In the program the network's record index frees
        // it; here the test owns the records.
        QList<Lane*> strayLanes;
        for (GLane* lane : scene->mlParkedGLane.toList()) {
            if (lane->mpLane && lane->mpGLink && lane->mpGLink->mpLink
                && !lane->mpGLink->mpLink->ownsLane(lane->mpLane))
                strayLanes.append(lane->mpLane);
        }
        QList<LaneConnector*> strayLaneConnectors;
        for (GLaneConnector* laneConnector : scene->mlParkedGLaneConnector.toList()) {
            LaneConnector* record = laneConnector->mpLaneConnector;
            if (record && (!record->mpConnector || !record->mpConnector->keepsLaneConnector(record)))
                strayLaneConnectors.append(record);
        }
        scene->removeRelations();
        scene->releaseOperInfo();
        scene->releaseItems();
        delete scene;
        gpScene = nullptr;
        connectorRecords.clear();
        linkRecords.clear();
        qDeleteAll(QSet<Lane*>(strayLanes.cbegin(), strayLanes.cend()));
        qDeleteAll(QSet<LaneConnector*>(strayLaneConnectors.cbegin(), strayLaneConnectors.cend()));
    }
    SceneNet(const SceneNet&) = delete;
    SceneNet& operator=(const SceneNet&) = delete;

    // A link filed in the registry (its lanes file themselves) and, with a
    // Qt scene, shown in it.
    GLink* link(long id, const QList<QVector3D>& points, const QList<double>& widths = {3.5})
    {
        linkRecords.emplace_back(RoadFixture::makeLinkRecord(id, points, widths));
        auto* item = new GLink(linkRecords.back().get(), false);
        scene->addItemToList(item);
        scene->addItem(item);
        return item;
    }

    // A connector joining the given pairs of lane serial numbers, filed with
    // its lane connectors and known to both links.
    GConnector* connect(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& serials)
    {
        connectorRecords.emplace_back(new Connector(id, from->mpLink, to->mpLink));
        Connector* record = connectorRecords.back().get();
        for (const QPair<int, int>& pair : serials)
            record->mlLaneConnector.append(new LaneConnector(record, from->mpLink->mlLane.at(pair.first - 1),
                                                             to->mpLink->mlLane.at(pair.second - 1)));
        auto* connector = new GConnector(record, from, to);
        connector->buildGLaneConnectors();
        connector->adjust();
        scene->addItemToList(connector);
        scene->addItem(connector);
        from->mlToGConnector.append(connector);
        to->mlFromGConnector.append(connector);
        return connector;
    }

    // A junction area holding the connectors.
    GConnectorArea* area(const QList<GConnector*>& connectors)
    {
        auto* item = new GConnectorArea();
        for (GConnector* connector : connectors) {
            item->mlGConnector.append(connector);
            connector->mpGConnectorArea = item;
        }
        scene->addItemToList(item);
        return item;
    }
};

} // namespace SceneFixture
