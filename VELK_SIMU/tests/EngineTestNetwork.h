#pragma once

// Small road networks for the engine's tests, built in code: links with
// lanes, connectors joining lanes, vehicle types and compositions, departure
// points with their plans, fixed-time lamps and decision points with routings.
// The network owns what it makes and frees it in a safe order (items placed on
// links first, connectors next, links last, records after their items).

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtGui/QVector3D>

#include <memory>
#include <vector>

namespace EngineTest {

constexpr const char* kMotorLane = "机动车道";

class Network
{
public:
    // A fresh scene at `scale` metres per scene unit.
    explicit Network(double scale = 1.0)
    {
        mOldScale = gNet.config()->scale;
        gNet.config()->scale = scale;
        mTypes = ghVehicleType;
        mCompositions = ghVehicleComposition;
        gpScene = &mScene;
        DBTools::setImporting(true);
    }

    ~Network()
    {
        for (GSignalLamp* lamp : qAsConst(mLamps))
            delete lamp;
        mScene.mlGSignalLamp.clear();
        for (GDeparturePoint* point : qAsConst(mDepartures))
            delete point;
        mScene.mlGDeparturePoint.clear();
        for (GRouting* routing : qAsConst(mRoutings))
            delete routing;
        mScene.mlGRouting.clear();
        for (GDecisionPoint* point : qAsConst(mDecisionPoints)) {
            if (point->mpGLink)
                point->mpGLink->mpGDecisionPoint = nullptr;
            delete point;
        }
        mScene.mlGDecisionPoint.clear();
        for (GLink* link : qAsConst(mLinks)) {
            link->mlToGConnector.clear();
            link->mlFromGConnector.clear();
        }
        mScene.mlGLaneConnector.clear();
        mScene.mlGConnector.clear();
        mScene.mlGLane.clear();
        mScene.mlGLink.clear();
        qDeleteAll(mConnectors);
        qDeleteAll(mConnectorRecords);
        qDeleteAll(mLinks);
        qDeleteAll(mLinkRecords);
        for (SignalController* controller : qAsConst(mControllers)) {
            gNet.mhTrafficLight.remove(controller->TrafficLightId);
            for (SignalPlan* plan : controller->getPlans()) {
                qDeleteAll(plan->getPhases());
                delete plan;
            }
            delete controller;
        }
        qDeleteAll(mRoutingRecords);
        gpScene = nullptr;
        ghVehicleType = mTypes;
        ghVehicleComposition = mCompositions;
        gNet.config()->scale = mOldScale;
    }

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    GraphicsScene& scene() { return mScene; }

    // A link through the points with `lanes` lanes of `laneWidth` m (lane ids id·10 + serial).
    GLink* addLink(long id, const QList<QPointF>& points, int lanes, double limitKmh = 60.0,
                   const QString& laneType = QString::fromUtf8(kMotorLane), double laneWidth = 3.5)
    {
        auto* record = new Link();
        record->linkID = id;
        record->autoZ = false;
        record->limitSpeed = limitKmh;
        record->minSpeed = 0.0;
        for (int i = 0; i < points.size(); ++i)
            record->mlVertex.append(new Vertex(id * 100 + i, points.at(i).x(), points.at(i).y()));
        for (int i = 0; i < lanes; ++i) {
            auto* lane = new Lane();
            lane->laneID = id * 10 + i + 1;
            lane->serialNumber = i + 1;
            lane->width = laneWidth;
            lane->actionType = laneType;
            record->mlLane.append(lane);
        }
        record->laneNumber = lanes;
        mLinkRecords.append(record);
        auto* link = new GLink(record, false);
        mLinks.append(link);
        mScene.addItemToList(link);
        for (GLane* lane : link->mlGLane)
            mScene.addItemToList(lane);
        return link;
    }

    // A straight eastward link from (x, y).
    GLink* addStraight(long id, double x, double y, double length, int lanes, double limitKmh = 60.0)
    {
        return addLink(id, {QPointF(x, y), QPointF(x + length, y)}, lanes, limitKmh);
    }

    // A connector joining lanes of two links by 0-based lane numbers (from, to).
    GConnector* connect(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& lanes)
    {
        auto* record = new Connector(id, from->mpLink, to->mpLink);
        for (const auto& pair : lanes)
            record->mlLaneConnector.append(
                new LaneConnector(record, from->mpLink->mlLane.at(pair.first), to->mpLink->mlLane.at(pair.second)));
        mConnectorRecords.append(record);
        auto* connector = new GConnector(record, from, to);
        connector->buildGLaneConnectors();
        connector->adjust();
        from->mlToGConnector.append(connector);
        to->mlFromGConnector.append(connector);
        mScene.addItemToList(connector);
        for (GLaneConnector* lc : connector->mlGLaneConnector)
            mScene.addItemToList(lc);
        mConnectors.append(connector);
        return connector;
    }

    static VehicleType carType(int code, double lengthM = 4.5, double speedKmh = 60.0)
    {
        VehicleType type;
        type.vehicleTypeCode = code;
        type.vehicleTypeName = QStringLiteral("car%1").arg(code);
        type.Length = lengthM;
        type.lengthSD = 0.0;
        type.width = 2.0;
        type.widthSD = 0.0;
        type.avgSpeed = speedKmh;
        type.speedSD = 0.0;
        type.maxSpeed = 120.0;
        type.avgAcce = 2.0;
        type.acceSD = 0.0;
        type.maxAcce = 2.5;
        type.avgDece = 3.0;
        type.deceSD = 0.0;
        type.maxDece = 6.0;
        return type;
    }

    void addType(const VehicleType& type) { ghVehicleType.insert(type.vehicleTypeCode, type); }

    static VehicleComposition composition(int code, const QList<QPair<int, double>>& shares)
    {
        VehicleComposition c;
        c.vehicleConsCode = code;
        c.name = QStringLiteral("composition%1").arg(code);
        for (const auto& share : shares) {
            VehicleConsDetail detail;
            detail.vehicleConsCode = code;
            detail.vehicleTypeCode = share.first;
            detail.proportion = share.second;
            c.details.append(detail);
        }
        return c;
    }

    static DepartureInterval interval(int id, int seconds, int count, const VehicleComposition& cons)
    {
        DepartureInterval i;
        i.departureIntervalD = id;
        i.interval = seconds;
        i.vehiCount = count;
        i.vehiCons = cons;
        return i;
    }

    GDeparturePoint* addDeparture(int id, GLink* link, const QList<DepartureInterval>& intervals)
    {
        auto* record = new DeparturePoint();
        record->departurePointID = id;
        record->link = link->mpLink;
        record->intervals = intervals;
        auto* point = new GDeparturePoint(link, record);
        if (!intervals.isEmpty())
            point->mVehicleComposition = intervals.first().vehiCons;
        mScene.addItemToList(point);
        mDepartures.append(point);
        return point;
    }

    // A fixed-time lamp `distFromEnd` before the end of lane `number` of the
    // link, driven by one phase of a plan over [0, planSeconds] with the
    // colours ("R", "G", "Y" and their seconds).
    GSignalLamp* addLamp(int id, GLink* link, int number, double distFromEnd,
                         const QList<Online::ColorInterval>& colours, int phaseDifference = 0,
                         int planSeconds = 100000)
    {
        GLane* lane = nullptr;
        for (GLane* candidate : link->mlGLane) {
            if (candidate->number() == number)
                lane = candidate;
        }
        auto* controller = new SignalController;
        controller->TrafficLightId = id;
        auto* plan = new SignalPlan(id, QStringLiteral("plan"), 0, phaseDifference, 0, planSeconds);
        auto* phase = new SignalPhase;
        phase->mId = id;
        phase->colorList = colours;
        phase->mSignalPlan = plan;
        plan->addPhase(phase);
        plan->controller = controller;
        controller->planList.append(plan);
        gNet.mhTrafficLight.insert(id, controller);
        mControllers.append(controller);
        auto* record = new SignalLamp;
        record->signalLampID = id;
        record->phases.append(phase);
        record->phase = phase;
        record->laneID = int(lane->id());
        QPointF point;
        int index = 0;
        lane->getPointAndIndexByDist(lane->length() - distFromEnd, point, index);
        record->x = point.x();
        record->y = point.y();
        auto* lamp = new GSignalLamp(lane, record);
        mScene.mlGSignalLamp.append(lamp);
        mLamps.append(lamp);
        return lamp;
    }

    // A decision point at `dist` along the link with routings over the link
    // lists and their static proportions.
    GDecisionPoint* addDecisionPoint(GLink* link, double dist, const QList<QPair<QList<GLink*>, double>>& routes)
    {
        auto* point = new GDecisionPoint(dist, link);
        mDecisionPoints.append(point);
        link->mpGDecisionPoint = point;
        mScene.addItemToList(point);
        for (const auto& route : routes) {
            QList<GLink*> links = route.first;
            auto* routing = new GRouting(point, OneRouting(links));
            routing->mId = ++mRoutingId;
            routing->buildRoadList();
            routing->buildLCS();
            point->mlGRouting.append(routing);
            mScene.addItemToList(routing);
            mRoutings.append(routing);
            auto* record = new Routing;
            record->routingID = int(routing->mId);
            record->proportion = route.second;
            record->decisionPoint = point->mpDecisionPoint;
            point->mpDecisionPoint->routings.append(record);
            mRoutingRecords.append(record);
        }
        return point;
    }

private:
    GraphicsScene mScene;
    double mOldScale = 1.0;
    QHash<long, VehicleType> mTypes;
    QHash<long, VehicleComposition> mCompositions;
    QList<Link*> mLinkRecords;
    QList<GLink*> mLinks;
    QList<Connector*> mConnectorRecords;
    QList<GConnector*> mConnectors;
    QList<GDeparturePoint*> mDepartures;
    QList<GSignalLamp*> mLamps;
    QList<SignalController*> mControllers;
    QList<GDecisionPoint*> mDecisionPoints;
    QList<GRouting*> mRoutings;
    QList<Routing*> mRoutingRecords;
    long mRoutingId = 0;
};

} // namespace EngineTest
