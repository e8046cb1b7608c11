// A network file, the root interface, a live scene with a network view and
// the network interface, for the signal control editors. Controllers made
// here are listed by the interface (which frees them with the scene) and by
// the scene; controllers an editor added are freed by the stage.
#pragma once

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/tests/tst_api_fixture.h"

#include <QtCore/QSet>

namespace SignalEditorsFixture {

using ApiFixture::AskedBox;

class SignalStage
{
public:
    SignalStage() : net(&network)
    {
        ok = file.open();
        root.net = &net;
        gNet.config()->scale = 1.0;
        // Given-back ids are handed out again by the next draw.
        DBTools::setCachedId(true);
        gpView = &view;
    }
    ~SignalStage()
    {
        gpView = nullptr;
        // Every controller the scene holds, made here or by a window.
        QSet<SignalController*> added;
        for (SignalController* controller : gpScene->mlSignalController + gpScene->mlParkedSignalController + mine) {
            if (controller)
                added.insert(controller);
        }
        gpScene->mlSignalController.clear();
        gpScene->mlParkedSignalController.clear();
        for (SignalController* controller : qAsConst(added)) {
            for (SignalPlan* plan : controller->getPlans()) {
                qDeleteAll(plan->getPhases());
                delete plan;
            }
            delete controller;
        }
    }

    SignalController* controller(const QString& name = QString())
    {
        auto* made = dynamic_cast<SignalController*>(net.createSignalController(name));
        // The interface enters it in the scene's list.
        if (made)
            mine.append(made);
        return made;
    }
    SignalPlan* plan(SignalController* owner, int cycle, int start = 0, int end = 3600)
    {
        return dynamic_cast<SignalPlan*>(net.createSignalPlan(owner, QString(), cycle, 0, start, end));
    }
    // Intervals as (colour, length); colours in any form the records accept.
    SignalPhase* phase(SignalPlan* owner, const QList<QPair<QString, int>>& intervals, const QString& name = QString())
    {
        QList<Online::ColorInterval> list;
        for (const auto& interval : intervals)
            list.append(Online::ColorInterval(interval.first, interval.second));
        return dynamic_cast<SignalPhase*>(net.createSignalPlanSignalPhase(owner, name, list));
    }
    // A lane lamp of the controller, bound to no phase.
    GSignalLamp* lamp(SignalController* owner)
    {
        if (!link)
            link = network.addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5});
        if (!link)
            return nullptr;
        return GSignalLamp::iToGSignalLamp(
            net.createTrafficSignalLamp(owner, QString(), link->mlGLane.at(0)->id(), 0, 20.0 + 10.0 * lamps++));
    }
    // The positive lamp of a new 10 m cross walk, of the controller, bound to no phase.
    TGraphicsTrafficLightItem* crossWalkLamp(SignalController* owner)
    {
        auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
        walk->setPosition(QPointF(5, 0));
        gpScene->mlCrossWalk.append(walk);
        gpScene->addItemToScene(walk);
        auto* record = new CrossWalkSignalLamp;
        record->crossWalkTrafficLightId = int(nextId(QStringLiteral("SignalLamp")));
        record->trafficLightId = int(owner->id());
        record->crossWalkId = int(walk->getId());
        record->direction = walk->getLocalUnitDirectionFromStartToEnd();
        return walk->addTrafficLight(record, QPointF(5, 0));
    }
    long nextId(const QString& table)
    {
        long id = 0;
        return DBTools::getIDByTableName(gDB, table, id) ? id : -1;
    }
    QList<AskedBox>& boxes() { return root.gui.boxes; }

    ApiFixture::NetFile file;
    bool ok = false;
    ApiFixture::TestRoot root;
    ApiFixture::ApiNetwork network;
    ApiFixture::BuildingNet net;
    GraphicsView view;
    GLink* link = nullptr;
    int lamps = 0;
    QList<SignalController*> mine;
};

} // namespace SignalEditorsFixture
