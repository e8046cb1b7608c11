#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>

class QDataStream;

// One generation interval of a pedestrian start point.
class VELK_DB_EXPORT GenPedestrianInfo
{
public:
    GenPedestrianInfo();
    GenPedestrianInfo(int timeInterval, int pedestrianCount, int compositionCode = -1);

    int timeInterval = 0;      // milliseconds
    int pedestrianCount = 0;   // pedestrians generated in the interval
    int workValue1 = 0;        // running state of the pedestrian simulation; stored
    int workValue2 = 0;        // running state; not stored
    QList<int> workList;       // running state; not stored
    int compositionCode = -1;  // pedestrian composition; -1 none
};

// Stored form: timeInterval, pedestrianCount, workValue1, compositionCode as qint32.
VELK_DB_EXPORT QDataStream& operator<<(QDataStream& out, const GenPedestrianInfo& info);
VELK_DB_EXPORT QDataStream& operator>>(QDataStream& in, GenPedestrianInfo& info);
