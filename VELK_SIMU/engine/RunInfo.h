#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The run-information record that the main window fills and shows; the engine
// only owns it.
class VELK_SIMU_EXPORT RunInfo
{
public:
    // Counts 0, text empty, frame rate 60.
    void reset()
    {
        *this = RunInfo();
    }

    qint64 mTotalVehiCount = 0;
    qint32 mRunningVehiCount = 0;
    double mStartMSecs = 0.0;
    qint64 mSimuMSecs = 0;
    qint64 mPauseMSecs = 0;
    qint32 mRunInfoValue = 0;
    QString msRunInfoText;
    double mrFrameRate = 60.0;
};
