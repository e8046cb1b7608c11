#include "VELK_DB/records/signal/SignalController.h"

#include "VELK_DB/records/signal/RecordLists.h"
#include "VELK_DB/records/signal/SignalPlan.h"

#include <algorithm>

SignalController::SignalController(QObject* parent)
    : QObject(parent)
{
}

SignalController::~SignalController() = default;

long SignalController::id()
{
    return TrafficLightId;
}

QString SignalController::name()
{
    return mName;
}

void SignalController::setName(const QString& name)
{
    mName = name;
}

void SignalController::addPlan(SignalPlan* plan)
{
    if (plan == nullptr || !plan->isValid())
        return;
    planList.append(plan);
    // The engine computes lamp colours in this order.
    std::sort(planList.begin(), planList.end(),
              [](SignalPlan* a, SignalPlan* b) { return a->id() < b->id(); });
}

void SignalController::addPlan(ISignalPlan* plan)
{
    addPlan(dynamic_cast<SignalPlan*>(plan));
}

void SignalController::removePlan(SignalPlan* plan)
{
    planList.removeOne(plan);
}

void SignalController::removePlan(ISignalPlan* plan)
{
    if (auto* own = dynamic_cast<SignalPlan*>(plan))
        removePlan(own);
}

QList<ISignalPlan*> SignalController::plans()
{
    return asViews<ISignalPlan>(planList);
}

QList<SignalPlan*> SignalController::getPlans() const
{
    return planList;
}

bool SignalController::isValid()
{
    return std::all_of(planList.cbegin(), planList.cend(),
                       [](const SignalPlan* plan) { return plan->isValid(); });
}
