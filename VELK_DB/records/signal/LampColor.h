#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The colour a signal phase shows at one simulation step: the colour word as
// stored in the phase's colour list ("gray" when none applies) and where the
// current colour interval stands, in ms.
class VELK_DB_EXPORT LampColor
{
public:
    LampColor() = default;
    LampColor(long batchNumber, long long timeStamp, QString color, int length, int elapsed,
              int remaining);

    bool operator==(const LampColor& other) const;
    bool operator!=(const LampColor& other) const { return !(*this == other); }

    int batchNumber = 0;         // simulation step of the computation
    qint64 timeStamp = 0;        // ms since the epoch: run start plus simulated ms
    QString color = QStringLiteral("gray");
    int length = 0;              // ms, the current colour interval
    int elapsed = 0;             // ms already shown
    int remaining = 0;           // ms still to show: length - elapsed
};
