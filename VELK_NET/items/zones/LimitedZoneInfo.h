#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/GeometryBaseInfo.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>

class GLimitedZone;

// The limited zone described for the 3D view: its outline, base
// information, mesh and placement as JSON. Holds no state; every operation
// reads the zone it is given (GUI thread).
class VELK_NET_EXPORT LimitedZoneInfo
{
public:
    static QList<QPointF> baseGeometry(GLimitedZone* zone);
    static QJsonObject baseGeometryInfoToJsonObj(GLimitedZone* zone);
    static GeometryBaseInfo calcGeometryBaseInfo(GLimitedZone* zone);
    static QJsonObject simpleInfoToJsonObj(GLimitedZone* zone);
    // The mesh with the zone's cones and its engineering truck.
    static QJsonObject geometryInfoToJsonObj(GLimitedZone* zone);
};
