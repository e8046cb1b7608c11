#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QtMath>
#include <QtGui/QBrush>
#include <QtGui/QPen>

#include <cmath>

namespace TGraphicsPedestrianPathStartPointLocal {

constexpr double kGenerationRadius = 1.5;   // metres

} // namespace TGraphicsPedestrianPathStartPointLocal

TGraphicsPedestrianPathStartPoint::TGraphicsPedestrianPathStartPoint(IPedestrianNetContext* context,
                                                                     QGraphicsItem* parent)
    : TGraphicsPedestrianPathPoint(context, parent)
    , mName(QString::number(mId))
{
    setBrush(QBrush(Qt::green));
}

TGraphicsPedestrianPathStartPoint::~TGraphicsPedestrianPathStartPoint()
{
    emit sigStartPointRemoved(this);
    // The scene lists start points; one that dies with its region must not stay listed.
    if (gpScene)
        gpScene->mlPathStartPoint.removeAll(this);
}

QPointF TGraphicsPedestrianPathStartPoint::getRandomGenPdPos(QRandomGenerator& generator) const
{
    const QGraphicsItem* region = parentItem();
    if (!region)
        return scenePos();
    const QPointF centre = pos();
    const double radius = m2p(TGraphicsPedestrianPathStartPointLocal::kGenerationRadius);
    for (int attempt = 0; attempt < kMaxGenerationTries; ++attempt) {
        const double angle = 2.0 * M_PI * generator.generateDouble();
        const double distance = radius * generator.generateDouble();
        const QPointF candidate = centre + distance * QPointF(std::cos(angle), std::sin(angle));
        if (region->contains(candidate))
            return region->mapToScene(candidate);
    }
    // No part of the region lies near the point (it was left outside after a reshaping).
    return scenePos();
}

void TGraphicsPedestrianPathStartPoint::setAsCreatePathStatus(bool on)
{
    if (on)
        setPen(QPen(QBrush(Qt::red), m2p(0.2), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    else
        setPen(Qt::NoPen);
}

PedestrianPathStartPoint TGraphicsPedestrianPathStartPoint::getDbData() const
{
    return PedestrianPathStartPoint(mId, areaId(), mName, pos());
}

void TGraphicsPedestrianPathStartPoint::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsPedestrianPathStartPoint::recordOperation()
{
    const PedestrianPathStartPoint current = getDbData();
    if (current.pedestrianPathStartPointId == mBackupDbData.pedestrianPathStartPointId
        && current.areaId == mBackupDbData.areaId && current.name == mBackupDbData.name
        && current.pos == mBackupDbData.pos)
        return false;
    recordMove(PedestrianUndo::copyOf(mBackupDbData));
    return true;
}

void TGraphicsPedestrianPathStartPoint::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveStartPoint);
    if (mpContext)
        mpContext->recordRemoveStartPointOperation(this, oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), type(), mId, ModifiedItem::kRemoved);
}
