#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

// The common part of every pedestrian area record: the first columns of each
// area table. Positions in scene units.
class VELK_DB_EXPORT PedestrianRegion
{
public:
    // Sets only the position, the texts and the flags; the creator sets the rest.
    PedestrianRegion();
    PedestrianRegion(long id, long layerId, QPointF pos, double elevation, double rotation,
                     QString name, QString color, double expectSpeedFactor, bool isObstacle,
                     bool isBoardingArea, bool isAlightingArea, bool isEvaluationArea);
    PedestrianRegion(const PedestrianRegion& other);
    PedestrianRegion& operator=(const PedestrianRegion& other);
    ~PedestrianRegion();

    // The creator sets id, layer, elevation, rotation and speed factor; they
    // start at neutral values so that an unset field is never read uninitialised.
    int id = 0;
    int layerId = 0;
    QPointF pos;
    double elevation = 0.0;
    double rotation = 0.0;
    QString name;
    QString color;
    double expectSpeedFactor = 1.0;
    bool isObstacle = false;
    bool isBoardingArea = false;
    bool isAlightingArea = false;
    bool isEvaluationArea = false;
};
