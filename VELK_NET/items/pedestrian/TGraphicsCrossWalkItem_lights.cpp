// The signal lights of a cross walk: adding, synchronising with the lamp
// dialog, removing, keeping them on the walking line and the colour questions.

#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_NET/items/pedestrian/PedestrianGeometry.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/ISignalPhase.h"
#include "VelkInterfaces/views/ISignalPlan.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

TGraphicsTrafficLightItem* TGraphicsCrossWalkItem::addTrafficLight(CrossWalkSignalLamp* record, QPointF scenePos)
{
    if (!record)
        return nullptr;
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (QVector2D::dotProduct(light->getLocalDirection(), record->direction) > 0.0f) {
            delete record;   // the direction is served already
            return nullptr;
        }
    }
    const double length = mLine.length();
    const QPointF along = PedestrianGeometry::unit(mLine.p2() - mLine.p1());
    const QPointF local = mapFromScene(scenePos);
    const double t = PedestrianGeometry::dot(local - mLine.p1(), along);
    if (!(length > 0.0) || t + m2p(TGraphicsTrafficLightItem::mWidth) / 2.0 > length) {
        delete record;   // the light would stick out beyond the end
        return nullptr;
    }
    record->pos = mLine.pointAt(t / length);
    auto* light = new TGraphicsTrafficLightItem(this, record);
    mlTrafficLight.append(light);
    if (gpScene)
        gpScene->mlCrossWalkTrafficLight.append(light);
    return light;
}

void TGraphicsCrossWalkItem::addPhases(TGraphicsTrafficLightItem* light, const QMap<int, int>& phases)
{
    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    if (!net || !light)
        return;
    for (auto entry = phases.constBegin(); entry != phases.constEnd(); ++entry) {
        if (entry.value() == -1)
            break;
        ISignalPlan* plan = net->findSignalPlanById(entry.key());
        if (!plan)
            continue;
        const QList<ISignalPhase*> planPhases = plan->phases();
        if (entry.value() < 0 || entry.value() >= planPhases.size() || !planPhases.at(entry.value()))
            continue;
        net->addCrossWalkSignalPhaseToLamp(int(planPhases.at(entry.value())->id()), light);
    }
}

void TGraphicsCrossWalkItem::addTrafficLight(QList<CrossWalkSignalLamp*> records, QMap<int, int> positivePhases,
                                             QMap<int, int> negativePhases, QPointF scenePos)
{
    QSet<long> recordIds;
    for (const CrossWalkSignalLamp* record : qAsConst(records)) {
        if (record)
            recordIds.insert(record->crossWalkTrafficLightId);
    }
    const QList<TGraphicsTrafficLightItem*> current = mlTrafficLight;
    for (TGraphicsTrafficLightItem* light : current) {
        if (recordIds.contains(light->id()))
            continue;
        mlTrafficLight.removeAll(light);
        if (gpScene)
            gpScene->removeGCrossWalkTrafficLights(light);
        else
            delete light;
    }

    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    for (CrossWalkSignalLamp* record : qAsConst(records)) {
        if (!record)
            continue;
        TGraphicsTrafficLightItem* existing = nullptr;
        for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
            if (light->id() == record->crossWalkTrafficLightId) {
                existing = light;
                break;
            }
        }
        if (existing) {
            existing->record()->name = record->name;
            existing->record()->trafficLightId = record->trafficLightId;
            const QMap<int, int>& phases = existing->isPositiveDirection() ? positivePhases : negativePhases;
            if (!phases.isEmpty()) {
                if (net) {
                    const QList<ISignalPhase*> onLight = existing->lsignalPhases();
                    for (ISignalPhase* phase : onLight) {
                        if (phase)
                            net->removeSignalPhaseFromLamp(int(phase->id()), existing);
                    }
                }
                addPhases(existing, phases);
            }
            delete record;
        } else if (TGraphicsTrafficLightItem* light = addTrafficLight(record, scenePos)) {
            addPhases(light, light->isPositiveDirection() ? positivePhases : negativePhases);
        }
    }
}

void TGraphicsCrossWalkItem::removeTrafficLight(TGraphicsTrafficLightItem* light)
{
    mlTrafficLight.removeAll(light);
}

ICrosswalkSignalLamp* TGraphicsCrossWalkItem::getPositiveDirectionSignalLamp()
{
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (light->isPositiveDirection())
            return light;
    }
    return nullptr;
}

ICrosswalkSignalLamp* TGraphicsCrossWalkItem::getNegativeDirectionSignalLamp()
{
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (!light->isPositiveDirection())
            return light;
    }
    return nullptr;
}

bool TGraphicsCrossWalkItem::isPositiveTrafficLightAdded()
{
    const QVector2D direction = getUnitDirectionFromStartToEnd();
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (QVector2D::dotProduct(light->getDirection(), direction) > 0.0f)
            return true;
    }
    return false;
}

bool TGraphicsCrossWalkItem::isReverseTrafficLightAdded()
{
    const QVector2D direction = getUnitDirectionFromStartToEnd();
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (QVector2D::dotProduct(light->getDirection(), direction) < 0.0f)
            return true;
    }
    return false;
}

QColor TGraphicsCrossWalkItem::getTrafficLightColor(QVector2D direction)
{
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (QVector2D::dotProduct(light->getDirection(), direction) > 0.0f)
            return light->lampColor();
    }
    return QColor(Qt::green);
}

bool TGraphicsCrossWalkItem::isNoneRedTrafficLight()
{
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        if (light->lampColor() == QColor(Qt::red))
            return false;
    }
    return true;
}

void TGraphicsCrossWalkItem::adjustTrafficLightPos()
{
    const double half = mLine.length() / 2.0;
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
        const QPointF position = light->pos();
        const double distance = std::hypot(position.x(), position.y());
        if (distance > half)
            light->setPos(position * (half / distance));
    }
}

QPointF TGraphicsCrossWalkItem::helpVerifyTrafficLightPos(QPointF pos, QLineF drag, TGraphicsTrafficLightItem* light)
{
    if (!mlTrafficLight.contains(light))
        return pos;
    const double length = mLine.length();
    const QPointF along = PedestrianGeometry::unit(mLine.p2() - mLine.p1());
    const double half = m2p(TGraphicsTrafficLightItem::mWidth) / 2.0;
    const double x = QLineF(pos, mLine.p1()).length() + PedestrianGeometry::dot(drag.p2() - drag.p1(), along);
    const double place = x > length - half ? length - half : std::max(half, x);
    return mLine.p1() + along * place;
}
