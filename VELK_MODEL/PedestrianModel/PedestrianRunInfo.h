#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QtGlobal>

// The pedestrian figures of a run that the pedestrian manager sends to the
// main window for its run-information line; a plain value.
class PedestrianRunInfo
{
public:
    // Pedestrians generated so far.
    qint32 mnTotal = 0;
    // Pedestrians now in the network.
    qint32 mnCurrent = 0;
};

Q_DECLARE_METATYPE(PedestrianRunInfo)
