#include "VelkInterfaces/NetInterface.h"

#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/views/IPedestrianType.h"

#include <QtCore/QPointF>
#include <QtGui/QPolygonF>

QList<IPedestrianType> NetInterface::pedestrianTypes()
{
    return {};
}

QList<Online::Pedestrian::PedestrianComposition> NetInterface::pedestrianCompositions()
{
    return {};
}

QList<Online::Pedestrian::LayerInfo> NetInterface::layerInfos()
{
    return {};
}

QList<IPedestrianRegion*> NetInterface::pedestrianRegions()
{
    return {};
}

QList<IPedestrianRectRegion*> NetInterface::pedestrianRectRegions()
{
    return {};
}

QList<IPedestrianEllipseRegion*> NetInterface::pedestrianEllipseRegions()
{
    return {};
}

QList<IPedestrianTriangleRegion*> NetInterface::pedestrianTriangleRegions()
{
    return {};
}

QList<IPedestrianFanShapeRegion*> NetInterface::pedestrianFanShapeRegions()
{
    return {};
}

QList<IPedestrianPolygonRegion*> NetInterface::pedestrianPolygonRegions()
{
    return {};
}

QList<IPedestrianSideWalkRegion*> NetInterface::pedestrianSideWalkRegions()
{
    return {};
}

QList<IPedestrianCrossWalkRegion*> NetInterface::pedestrianCrossWalkRegions()
{
    return {};
}

QList<IPedestrianStairRegion*> NetInterface::pedestrianStairRegions()
{
    return {};
}

QList<IPedestrianPathPoint*> NetInterface::pedestrianPathStartPoints()
{
    return {};
}

QList<IPedestrianPathPoint*> NetInterface::pedestrianPathEndPoints()
{
    return {};
}

QList<IPedestrianPathPoint*> NetInterface::pedestrianPathDecisionPoints()
{
    return {};
}

QList<IPedestrianPath*> NetInterface::pedestrianPaths()
{
    return {};
}

QList<ICrosswalkSignalLamp*> NetInterface::crosswalkSignalLamps()
{
    return {};
}

IPedestrianRegion* NetInterface::findPedestrianRegion(long)
{
    return nullptr;
}

IPedestrianRectRegion* NetInterface::findPedestrianRectRegion(long)
{
    return nullptr;
}

IPedestrianEllipseRegion* NetInterface::findPedestrianEllipseRegion(long)
{
    return nullptr;
}

IPedestrianTriangleRegion* NetInterface::findPedestrianTriangleRegion(long)
{
    return nullptr;
}

IPedestrianFanShapeRegion* NetInterface::findPedestrianFanShapeRegion(long)
{
    return nullptr;
}

IPedestrianPolygonRegion* NetInterface::findPedestrianPolygonRegion(long)
{
    return nullptr;
}

IPedestrianSideWalkRegion* NetInterface::findPedestrianSideWalkRegion(long)
{
    return nullptr;
}

IPedestrianCrossWalkRegion* NetInterface::findPedestrianCrossWalkRegion(long)
{
    return nullptr;
}

IPedestrianStairRegion* NetInterface::findPedestrianStairRegion(long)
{
    return nullptr;
}

IPedestrianPathPoint* NetInterface::findPedestrianPathStartPoint(long)
{
    return nullptr;
}

IPedestrianPathPoint* NetInterface::findPedestrianPathEndPoint(long)
{
    return nullptr;
}

IPedestrianPathPoint* NetInterface::findPedestrianDecisionPoint(long)
{
    return nullptr;
}

IPedestrianPathPoint* NetInterface::findPedestrianPathMiddlePoint(long)
{
    return nullptr;
}

IPedestrianPath* NetInterface::findPedestrianPath(long)
{
    return nullptr;
}

ICrosswalkSignalLamp* NetInterface::findCrosswalkSignalLamp(long)
{
    return nullptr;
}

Online::Pedestrian::PedestrianPathStartPointConfigInfo NetInterface::findPedestrianStartPointConfigInfo(long)
{
    return Online::Pedestrian::PedestrianPathStartPointConfigInfo();
}

Online::Pedestrian::PedestrianDecisionPointConfigInfo NetInterface::findPedestrianDecisionPointConfigInfo(long)
{
    return Online::Pedestrian::PedestrianDecisionPointConfigInfo();
}

long NetInterface::createPedestrianComposition(QString, QMap<int, double>)
{
    return 0;
}

bool NetInterface::updatePedestrianComposition(long, QMap<int, double>)
{
    return false;
}

bool NetInterface::removePedestrianComposition(long)
{
    return false;
}

Online::Pedestrian::LayerInfo NetInterface::addLayerInfo(QString, double, bool, bool)
{
    // A fresh record is the answer callers expect: "图层", visible, unlocked.
    return Online::Pedestrian::LayerInfo();
}

void NetInterface::removeLayerInfo(long) {}

bool NetInterface::updateLayerInfo(long, QString, double, bool, bool)
{
    return false;
}

bool NetInterface::updatePedestrianStartPointConfigInfo(Online::Pedestrian::PedestrianPathStartPointConfigInfo)
{
    return false;
}

bool NetInterface::updatePedestrianDecisionPointConfigInfo(Online::Pedestrian::PedestrianDecisionPointConfigInfo)
{
    return false;
}

IPedestrianRectRegion* NetInterface::createPedestrianRectRegion(QPointF, QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianRectRegion(IPedestrianRectRegion*) {}

IPedestrianEllipseRegion* NetInterface::createPedestrianEllipseRegion(QPointF, QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianEllipseRegion(IPedestrianEllipseRegion*) {}

IPedestrianTriangleRegion* NetInterface::createPedestrianTriangleRegion(QPointF, QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianTriangleRegion(IPedestrianTriangleRegion*) {}

IPedestrianFanShapeRegion* NetInterface::createPedestrianFanShapeRegion(QPointF, QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianFanShapeRegion(IPedestrianFanShapeRegion*) {}

IPedestrianPolygonRegion* NetInterface::createPedestrianPolygonRegion(QPolygonF)
{
    return nullptr;
}

void NetInterface::removePedestrianPolygonRegion(IPedestrianPolygonRegion*) {}

IPedestrianSideWalkRegion* NetInterface::createPedestrianSideWalkRegion(QList<QPointF>)
{
    return nullptr;
}

void NetInterface::removePedestrianSideWalkRegion(IPedestrianSideWalkRegion*) {}

IPedestrianCrossWalkRegion* NetInterface::createPedestrianCrossWalkRegion(QPointF, QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianCrossWalkRegion(IPedestrianCrossWalkRegion*) {}

IPedestrianStairRegion* NetInterface::createPedestrianStairRegion(QPointF, QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianStairRegion(IPedestrianStairRegion*) {}

IPedestrianPathPoint* NetInterface::createPedestrianPathStartPoint(QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianPathStartPoint(IPedestrianPathPoint*) {}

IPedestrianPathPoint* NetInterface::createPedestrianPathEndPoint(QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianPathEndPoint(IPedestrianPathPoint*) {}

IPedestrianPathPoint* NetInterface::createPedestrianDecisionPoint(QPointF)
{
    return nullptr;
}

void NetInterface::removePedestrianDecisionPoint(IPedestrianPathPoint*) {}

IPedestrianPath* NetInterface::createPedestrianPath(IPedestrianPathPoint*, IPedestrianPathPoint*, QList<QPointF>)
{
    return nullptr;
}

void NetInterface::removePedestrianPath(IPedestrianPath*) {}

ICrosswalkSignalLamp* NetInterface::createCrossWalkSignalLamp(ISignalController*, QString, long, QPointF, bool)
{
    return nullptr;
}

void NetInterface::removeCrossWalkSignalLamp(ICrosswalkSignalLamp*) {}

QList<Online::Intersection::ConnectorAreaIntersectionParam> NetInterface::getIntersectionRelationshipParam()
{
    return {};
}

bool NetInterface::setIntersectionRelationshipParam(QHash<QString, Online::Intersection::IntersectionParam>)
{
    return true;
}

int NetInterface::getInitialPriorityType(QString)
{
    return 0;
}

long NetInterface::getAreaIdByConnectorId(long)
{
    return -1;
}
