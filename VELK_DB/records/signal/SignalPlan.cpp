#include "VELK_DB/records/signal/SignalPlan.h"

#include "VELK_DB/records/signal/RecordLists.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"

#include <algorithm>
#include <limits>
#include <utility>

SignalPlan::SignalPlan(int id, QString name, int cycle, int phaseDifference, int startTime,
                       int endTime)
    : SignalPlanId(id)
    , mName(std::move(name))
    , cycle(cycle)
    , mStartTime(startTime)
    , mEndTime(endTime)
    , phasedifference(phaseDifference)
{
}

SignalPlan::~SignalPlan() = default;

long SignalPlan::id()
{
    return SignalPlanId;
}

QString SignalPlan::name()
{
    return mName;
}

void SignalPlan::setName(QString name)
{
    mName = std::move(name);
}

QString SignalPlan::trafficName()
{
    // A plan not yet added to a controller has no controller name.
    return controller != nullptr ? controller->name() : QString();
}

int SignalPlan::cycleTime()
{
    return cycle;
}

void SignalPlan::setCycle(int seconds)
{
    if (seconds > 0)
        cycle = seconds;
}

void SignalPlan::setCycleTime(int seconds)
{
    setCycle(seconds);
}

int SignalPlan::startTime() const
{
    return mStartTime;
}

long SignalPlan::fromTime()
{
    return mStartTime;
}

void SignalPlan::setStartTime(int seconds)
{
    if (seconds >= 0 && seconds < mEndTime)
        mStartTime = seconds;
}

void SignalPlan::setFromTime(long seconds)
{
    // Values beyond the int range cannot lie below endTime.
    if (seconds >= 0 && seconds < mEndTime)
        mStartTime = static_cast<int>(seconds);
}

int SignalPlan::endTime() const
{
    return mEndTime;
}

long SignalPlan::toTime()
{
    return mEndTime;
}

void SignalPlan::setEndTime(int seconds)
{
    if (seconds > mStartTime)
        mEndTime = seconds;
}

void SignalPlan::setToTime(long seconds)
{
    if (seconds > mStartTime && seconds <= std::numeric_limits<int>::max())
        mEndTime = static_cast<int>(seconds);
}

int SignalPlan::phaseDifference()
{
    return phasedifference;
}

void SignalPlan::setPhaseDifference(long seconds)
{
    phasedifference = static_cast<int>(seconds);
}

void SignalPlan::addPhase(SignalPhase* phase)
{
    if (phase == nullptr)
        return;
    const long phaseId = phase->id();
    const bool listed = std::any_of(phaseList.cbegin(), phaseList.cend(),
                                    [phaseId](SignalPhase* p) { return p->id() == phaseId; });
    if (!listed)
        phaseList.append(phase);
}

void SignalPlan::removePhase(SignalPhase* phase)
{
    phaseList.removeOne(phase);
}

QList<ISignalPhase*> SignalPlan::phases()
{
    return asViews<ISignalPhase>(phaseList);
}

QList<SignalPhase*> SignalPlan::getPhases() const
{
    return phaseList;
}

bool SignalPlan::isValid() const
{
    return true;
}
