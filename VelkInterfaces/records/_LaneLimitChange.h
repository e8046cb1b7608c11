#pragma once

#include <QtCore/QString>

// A lane-change restriction on a stretch of a lane (or the whole lane), in metres along the lane.
struct _LaneLimitChange
{
    // Bits of direction.
    static constexpr int kNoChangeToLeft = 1;
    static constexpr int kNoChangeToRight = 2;

    int id = 0; // 0 or less: no id given yet
    QString name;
    int laneId = 0;
    double location = 0.0;    // start of the stretch from the lane start
    double length = 0.0;
    double distToLeft = 0.0;  // of the left restriction line from the left border
    double distToRight = 0.0; // of the right restriction line from the right border
    bool allowForcedChange = false;
    bool fullLane = false;    // location and length are then not used
    int direction = 0;
};
