#pragma once

#include "VELK_DB/VELK_DB_export.h"

class QDataStream;

// The share of one pedestrian type in a composition.
struct VELK_DB_EXPORT PedestrianCompositionDetail
{
    int pedestrianTypeCode = 0;
    double ratio = 0.0;
};

// Stored form (column compositionDetail): the type code as qint32, then the ratio
// as a 64-bit double.
VELK_DB_EXPORT QDataStream& operator<<(QDataStream& out, const PedestrianCompositionDetail& d);
VELK_DB_EXPORT QDataStream& operator>>(QDataStream& in, PedestrianCompositionDetail& d);
