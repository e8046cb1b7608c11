#include "VELK_DB/records/signal/SignalGroup.h"

#include "VELK_DB/records/road/OwnedRecords.h"
#include "VELK_DB/records/signal/RecordLists.h"
#include "VELK_DB/records/signal/SignalPhase.h"

#include <utility>

SignalGroup::SignalGroup(QObject* parent)
    : QObject(parent)
{
}

SignalGroup::~SignalGroup()
{
    OwnedRecords::deleteEach(std::exchange(phaseList, {}));
}

long SignalGroup::id()
{
    return signalGroupID;
}

QString SignalGroup::groupName()
{
    return name;
}

int SignalGroup::periodTime()
{
    return timeLength;
}

long SignalGroup::fromTime()
{
    return startTime;
}

long SignalGroup::toTime()
{
    return endTime;
}

QList<ISignalPhase*> SignalGroup::phases()
{
    return asViews<ISignalPhase>(phaseList);
}

void SignalGroup::setName(QString newName)
{
    name = std::move(newName);
}

void SignalGroup::setPeriodTime(int seconds)
{
    timeLength = seconds;
}

void SignalGroup::setFromTime(long seconds)
{
    startTime = static_cast<int>(seconds);
}

void SignalGroup::setToTime(long seconds)
{
    endTime = static_cast<int>(seconds);
}

SignalPhase* SignalGroup::findPhaseByName(QString phaseName) const
{
    for (SignalPhase* phase : phaseList) {
        if (phase != nullptr && phase->name == phaseName)
            return phase;
    }
    return nullptr;
}
