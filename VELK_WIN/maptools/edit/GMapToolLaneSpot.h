#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class GLane;
class GLaneConnector;
class ILaneObject;

// Where a click falls on a lane or a lane connector: the foot of the point on
// the centre line, its segment, its distance from the line's first point, and
// the road id and lane numbers (counted from 1) a record standing there
// carries. Points at the items, owns nothing.
struct VELK_WIN_EXPORT GMapToolLaneSpot
{
    // The lane under the point, else the lane connector under it (each kind
    // only when asked for); invalid when there is none.
    static GMapToolLaneSpot under(const QPointF& point, bool lanes = true, bool laneConnectors = true);
    static GMapToolLaneSpot onLane(GLane* lane, const QPointF& point);
    static GMapToolLaneSpot onLaneConnector(GLaneConnector* laneConnector, const QPointF& point);

    bool isValid() const { return lane || laneConnector; }
    ILaneObject* laneObject() const;
    const QList<QPointF>* line() const;

    GLane* lane = nullptr;
    GLaneConnector* laneConnector = nullptr;
    QPointF foot;
    int segment = -1;
    double distance = 0.0;   // scene units
    int roadId = 0;
    int laneNumber = 0;
    int toLaneNumber = 0;    // 0 on a lane
};
