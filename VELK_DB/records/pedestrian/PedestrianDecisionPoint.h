#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

class PedestrianPathStartPoint;

// A point where pedestrians choose among onward paths (table PedestrianDecisionPoint);
// it carries the same four fields as a start point.
class VELK_DB_EXPORT PedestrianDecisionPoint
{
public:
    PedestrianDecisionPoint();
    PedestrianDecisionPoint(long id, long areaId, QString name, QPointF pos);
    explicit PedestrianDecisionPoint(const PedestrianPathStartPoint& point);

    int pedestrianDecisionPointId = 0;
    int areaId = 0;
    QString name;
    QPointF pos;
};
