#include "VelkInterfaces/views/ISignalController.h"

ISignalController::~ISignalController() = default;

long ISignalController::id()
{
    return 0;
}

QString ISignalController::name()
{
    return QString();
}

void ISignalController::setName(const QString& /*name*/)
{}

void ISignalController::addPlan(ISignalPlan* /*plan*/)
{}

void ISignalController::removePlan(ISignalPlan* /*plan*/)
{}

QList<ISignalPlan*> ISignalController::plans()
{
    return {};
}

bool ISignalController::isValid()
{
    return true;
}
