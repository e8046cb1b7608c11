#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/GeometryBaseInfo.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>

class GAccidentZone;

// The accident zone described for the 3D view: its outline, base
// information, mesh and placement as JSON. Holds no state; every operation
// reads the zone it is given (GUI thread).
class VELK_NET_EXPORT AccidentZoneInfo
{
public:
    static QList<QPointF> baseGeometry(GAccidentZone* zone);
    static QJsonObject baseGeometryInfoToJsonObj(GAccidentZone* zone);
    static GeometryBaseInfo calcGeometryBaseInfo(GAccidentZone* zone);
    static QJsonObject simpleInfoToJsonObj(GAccidentZone* zone);
};
