// The pedestrian figures of the run information line.
#include "VELK_WIN/mainwindow/VELK.h"

PedestrianRunInfo VELK::pedestrianRunInfo() const
{
    PedestrianRunInfo info;
    info.mnTotal = mnPedestrianTotal.load(std::memory_order_relaxed);
    info.mnCurrent = mnPedestrianCurrent.load(std::memory_order_relaxed);
    return info;
}

void VELK::doPedestrianRunInfo(PedestrianRunInfo info)
{
    // Sent on the pedestrian manager's thread while the display reads them.
    mnPedestrianTotal.store(info.mnTotal, std::memory_order_relaxed);
    mnPedestrianCurrent.store(info.mnCurrent, std::memory_order_relaxed);
}
