#include "VelkInterfaces/NetInterface.h"

#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <QtCore/QByteArray>

NetInterface::~NetInterface() = default;

void NetInterface::openNetFle(QString) {}

void NetInterface::openNetByNetId(long) {}

bool NetInterface::saveRoadNet()
{
    return false;
}

QString NetInterface::netFilePath()
{
    return {};
}

IRoadNet* NetInterface::roadNet()
{
    return nullptr;
}

double NetInterface::roadNetArea()
{
    return 0.0;
}

QGraphicsScene* NetInterface::graphicsScene()
{
    return nullptr;
}

QGraphicsView* NetInterface::graphicsView()
{
    return nullptr;
}

double NetInterface::sceneScale()
{
    return 1.0;
}

void NetInterface::setSceneSize(double, double, UnitOfMeasure) {}

double NetInterface::sceneWidth(UnitOfMeasure)
{
    return 1024.0;
}

double NetInterface::sceneHeigth(UnitOfMeasure)
{
    return 768.0;
}

QByteArray NetInterface::backgroundMap()
{
    return {};
}

void NetInterface::setPixelRatio(double) {}

void NetInterface::setBackgroundMapVisible(bool) {}

void NetInterface::setNetGridVisible(bool) {}

void NetInterface::beginImportData() {}

void NetInterface::endImportData() {}

QList<ISection*> NetInterface::sections()
{
    return {};
}

QList<long> NetInterface::linkIds()
{
    return {};
}

int NetInterface::linkCount()
{
    return 0;
}

QList<ILink*> NetInterface::links()
{
    return {};
}

QList<Online::VehicleCompositionList> NetInterface::vehicleCompositions()
{
    return {};
}

ILink* NetInterface::findLink(long)
{
    return nullptr;
}

ILane* NetInterface::findLane(long)
{
    return nullptr;
}

ILaneConnector* NetInterface::findLaneConnector(long, long)
{
    return nullptr;
}

ILaneConnector* NetInterface::findLaneConnector(long)
{
    return nullptr;
}

QList<long> NetInterface::connectorIds()
{
    return {};
}

int NetInterface::connectorCount()
{
    return 0;
}

QList<IConnector*> NetInterface::connectors()
{
    return {};
}

IConnector* NetInterface::findConnector(long)
{
    return nullptr;
}

IConnectorArea* NetInterface::findConnectorArea(long)
{
    return nullptr;
}

IConnector* NetInterface::findConnectorByLinkIds(long, long)
{
    return nullptr;
}

int NetInterface::guidArrowCount()
{
    return 0;
}

QList<long> NetInterface::guidArrowIds()
{
    return {};
}

QList<IGuidArrow*> NetInterface::guidArrows()
{
    return {};
}

IGuidArrow* NetInterface::findGuidArrow(long)
{
    return nullptr;
}

int NetInterface::signalLampCount()
{
    return 0;
}

QList<long> NetInterface::signalLampIds()
{
    return {};
}

QList<ISignalLamp*> NetInterface::signalLamps()
{
    return {};
}

ISignalLamp* NetInterface::findSignalLamp(long)
{
    return nullptr;
}

ISignalPhase* NetInterface::findSignalPhase(long)
{
    return nullptr;
}

int NetInterface::signalControllerCount()
{
    return 0;
}

QList<long> NetInterface::signalControllerIds()
{
    return {};
}

QList<ISignalController*> NetInterface::signalControllers()
{
    return {};
}

ISignalController* NetInterface::findSignalControllerById(long)
{
    return nullptr;
}

ISignalController* NetInterface::findSignalControllerByName(QString)
{
    return nullptr;
}

int NetInterface::signalPlanCount()
{
    return 0;
}

QList<long> NetInterface::signalPlanIds()
{
    return {};
}

QList<ISignalPlan*> NetInterface::signalPlans()
{
    return {};
}

ISignalPlan* NetInterface::findSignalPlanById(long)
{
    return nullptr;
}

ISignalPlan* NetInterface::findSignalPlanByName(QString)
{
    return nullptr;
}

QList<int> NetInterface::ITrafficLightMainlineIds()
{
    return {};
}

QList<ITrafficLightMainline*> NetInterface::ITrafficLightMainlines()
{
    return {};
}

ITrafficLightMainline* NetInterface::findITrafficLightMainlines(long)
{
    return nullptr;
}

ITrafficLightMainline* NetInterface::createITrafficLightMainline(int, QString, QList<Mainline>, QString&)
{
    return nullptr;
}

bool NetInterface::delTrafficLightMainline(int)
{
    return false;
}

ISignalPlan* NetInterface::caleSignalControlOptimization(ISignalPlan*, int, int, QList<int>, int, QString&)
{
    return nullptr;
}

bool NetInterface::arterialTrafficSignalOptimization(int, QString&, double, double, double, int, QList<double>, QList<double>)
{
    return false;
}
