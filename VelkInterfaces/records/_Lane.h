#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Column fields of a lane, used by the programming interface for partial updates of the lane
// record, which derives from this structure. Made on its own it holds 0, false and empty values.
struct _Lane
{
    long laneID = 0;
    long linkID = 0;
    int serialNumber = 0; // 1-based position in the link
    double width = 0.0;
    bool emergencyLane = false;
    QString expectTravelDirection;
    QString actionType;
    QJsonObject centerLinePointsJson;
    QJsonObject leftBreakPointsJson;
    QJsonObject rightBreakPointsJson;
    QJsonObject otherAttrsJson;
};
