#include "VelkInterfaces/online/OnlineSignalRecords.h"

namespace Online {

int SignalContralParam::greenTimeOfPhase(int phaseNumber) const
{
    const int index = phaseNumber - 1;
    if (index < 0 || index >= greenTimes.size())
        return DefaultGreenTime;
    return greenTimes.at(index);
}

} // namespace Online
