#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/GeometryBaseInfo.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>

class GRoadWorkZone;

// The road work zone described for the 3D view: its outline, base
// information, mesh and placement as JSON. Holds no state; every operation
// reads the zone it is given (GUI thread).
class VELK_NET_EXPORT RoadWorkZoneInfo
{
public:
    static QList<QPointF> baseGeometry(GRoadWorkZone* zone);
    static QJsonObject baseGeometryInfoToJsonObj(GRoadWorkZone* zone);
    static GeometryBaseInfo calcGeometryBaseInfo(GRoadWorkZone* zone);
    static QJsonObject simpleInfoToJsonObj(GRoadWorkZone* zone);
    // The mesh with the zone's cones and its engineering truck.
    static QJsonObject geometryInfoToJsonObj(GRoadWorkZone* zone);
};
