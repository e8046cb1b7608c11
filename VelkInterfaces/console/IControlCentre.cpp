#include "VelkInterfaces/console/IControlCentre.h"

IControlCentre::IControlCentre()
    : QObject(nullptr)
{
}

IControlCentre::~IControlCentre() = default;

void IControlCentre::startSimu() {}

void IControlCentre::pauseSimu() {}

void IControlCentre::stopSimu(bool bStopDS) {}

void IControlCentre::setStopSimuFlags() {}

void IControlCentre::loadPlugins(QString strFolder) {}

void IControlCentre::loadPlugin(QString strPath) {}

void IControlCentre::openFile() {}

void IControlCentre::cleanInStopSimu() {}

void IControlCentre::doStartSimu() {}

void IControlCentre::doStopSimu(bool stopDS)
{
    stopSimu(stopDS);
}

void IControlCentre::doStopSimuAfterClean(bool stopDS) {}
