// Arterial main lines: chains of signalised crossings whose consecutive
// coordinated phases must follow each other on the network.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/signal/Mainline.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_NET/api/NetApiMessages.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILink.h"
#include "VelkInterfaces/views/IRouting.h"

#include <QtCore/QObject>

namespace {

// The phase with the id among the plans of the controllers with either id.
SignalPhase* coordinatedPhase(int phaseId, int controllerA, int controllerB)
{
    for (SignalController* controller : NetApiScene::signalControllers()) {
        if (controller->TrafficLightId != controllerA && controller->TrafficLightId != controllerB)
            continue;
        for (SignalPlan* plan : controller->getPlans()) {
            for (SignalPhase* phase : plan->getPhases()) {
                if (phase->mId == phaseId)
                    return phase;
            }
        }
    }
    return nullptr;
}

// The links the phase's lamps stand on (the upstream link for a lamp on a
// lane connector), each once, in lamp order.
QList<ILink*> approachLinks(SignalPhase* phase)
{
    QList<ILink*> links;
    if (!phase)
        return links;
    for (ISignalLamp* lamp : phase->signalLamps()) {
        ILaneObject* laneObject = lamp ? lamp->laneObject() : nullptr;
        ILink* link = nullptr;
        if (ILane* lane = laneObject ? laneObject->castToLane() : nullptr)
            link = lane->link();
        else if (ILaneConnector* laneConnector = laneObject ? laneObject->castToLaneConnector() : nullptr)
            link = laneConnector->connector() ? laneConnector->connector()->fromLink() : nullptr;
        if (link && !links.contains(link))
            links.append(link);
    }
    return links;
}

bool linkHasLane(ILink* link, long laneId)
{
    for (ILane* lane : link->lanes()) {
        if (lane->id() == laneId)
            return true;
    }
    return false;
}

// Whether no intermediate link of the routing carries a signal lamp.
bool freeOfOtherSignals(IRouting* routing)
{
    const QList<ILink*> links = routing->getLinks();
    for (int i = 1; i + 1 < links.size(); ++i) {
        for (GSignalLamp* lamp : gpScene->mlGSignalLamp) {
            const SignalLamp* record = lamp ? lamp->mpSignalLamp : nullptr;
            if (!record || !linkHasLane(links.at(i), record->laneID))
                continue;
            if (record->toLaneID == 0 || linkHasLane(links.at(i + 1), record->toLaneID))
                return false;
        }
    }
    return true;
}

QString phaseLabel(SignalPhase* phase, int phaseId)
{
    return phase ? phase->name : QString::number(phaseId);
}

// The failure text of a pair of consecutive crossings; empty when the pair passes.
QString checkPair(NetInterface* net, const Mainline& a, const Mainline& b)
{
    if (a.SignalPhaseId == -1 || b.SignalPhaseId == -1)
        return QString();
    SignalPhase* phaseA = coordinatedPhase(a.SignalPhaseId, a.TrafficLightId, b.TrafficLightId);
    SignalPhase* phaseB = coordinatedPhase(b.SignalPhaseId, a.TrafficLightId, b.TrafficLightId);
    const QList<ILink*> linksA = approachLinks(phaseA);
    const QList<ILink*> linksB = approachLinks(phaseB);
    bool shared = false;
    QList<IRouting*> routings;
    for (ILink* from : linksA) {
        for (ILink* to : linksB) {
            if (from->id() == to->id())
                shared = true;
            if (IRouting* routing = net->shortestRouting(from, to))
                routings.append(routing);
        }
    }
    if (shared)
        return QString();
    auto fill = [&](const char* text) {
        return QObject::tr(text)
            .arg(a.TrafficLightId)
            .arg(phaseLabel(phaseA, a.SignalPhaseId))
            .arg(b.TrafficLightId)
            .arg(phaseLabel(phaseB, b.SignalPhaseId));
    };
    if (routings.isEmpty())
        return fill("上行不相连：从信号机【%1】相位【%2】进口道方向 → 信号机【%3】的相位【%4】进口道方向 "
                    "没有可通行路径，请检查交叉口顺序和协调相位选择是否正确");
    for (IRouting* routing : qAsConst(routings)) {
        if (freeOfOtherSignals(routing))
            return QString();
    }
    return fill("上行不相邻：从信号机【%1】相位【%2】进口道方向 → 信号机【%3】的相位【%4】进口道方向 "
                "交叉口不连续，请检查交叉口顺序和协调相位选择是否正确");
}

} // namespace

ITrafficLightMainline* NetInterfaceBaseImpl::createITrafficLightMainline(int, QString, QList<Mainline> mainlines,
                                                                         QString& errorText)
{
    if (!gpScene)
        return nullptr;
    const long id = getIDByItemName(QStringLiteral("SignalMainLine"));
    if (id < 1) {
        NetApiMessages::show(QObject::tr("错误信息"), QStringLiteral("在获取干线ID时发生错误!"), QMessageBox::Yes,
                             QMessageBox::Critical);
        return nullptr;
    }
    auto* line = new TrafficLightMainline;
    line->SignalMainLineId = int(id);
    line->setName(QString::number(id));
    NetApiScene::trafficLightMainlines().append(line);
    NetInterface* net = NetApiScene::networkInterface(this);
    for (int k = 0; k + 1 < mainlines.size(); ++k) {
        const QString failure = checkPair(net, mainlines.at(k), mainlines.at(k + 1));
        if (!failure.isEmpty()) {
            errorText = failure;
            NetApiScene::trafficLightMainlines().removeAll(line);
            delete line;
            return nullptr;
        }
    }
    for (const Mainline& entry : qAsConst(mainlines))
        line->addMainlines(entry);
    return line;
}

QList<int> NetInterfaceBaseImpl::ITrafficLightMainlineIds()
{
    QList<int> ids;
    for (TrafficLightMainline* line : NetApiScene::trafficLightMainlines())
        ids.append(line->id());
    return ids;
}

QList<ITrafficLightMainline*> NetInterfaceBaseImpl::ITrafficLightMainlines()
{
    QList<ITrafficLightMainline*> result;
    for (TrafficLightMainline* line : NetApiScene::trafficLightMainlines())
        result.append(line);
    return result;
}

ITrafficLightMainline* NetInterfaceBaseImpl::findITrafficLightMainlines(long id)
{
    for (TrafficLightMainline* line : NetApiScene::trafficLightMainlines()) {
        if (line->id() == id)
            return line;
    }
    return nullptr;
}

bool NetInterfaceBaseImpl::delTrafficLightMainline(int id)
{
    QList<TrafficLightMainline*>& lines = NetApiScene::trafficLightMainlines();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i)->id() == id) {
            // Out of the network; the record stays alive with the scene.
            NetApiScene::removedMainlines().append(lines.takeAt(i));
            return true;
        }
    }
    return false;
}
