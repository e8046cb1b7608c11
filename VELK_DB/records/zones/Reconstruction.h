#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>

struct PassagewayLanePoint;

// One row of table Reconstruction: a road work zone whose traffic is led
// through a median opening onto borrowed lanes of the opposite road (a limited
// zone there). Owns its passageway lane points; copies are deep.
// The design values follow R = V² / (127 × (ih + phih)).
class VELK_DB_EXPORT Reconstruction
{
public:
    Reconstruction() = default;
    Reconstruction(const Reconstruction& other);
    Reconstruction(Reconstruction&& other) noexcept;
    // Takes copies of the other's points; the ones held before are
    // retired: they stay alive until this record is destroyed.
    Reconstruction& operator=(const Reconstruction& other);
    Reconstruction& operator=(Reconstruction&& other) noexcept;
    ~Reconstruction();

    int reconstructionId = 0;
    int roadWorkZoneId = -1;
    int limitedZoneId = -1;
    double passagewayLength = 0.0;   // scene units
    double R = -1.0;                 // turn radius, scene units
    double V = -1.0;                 // design speed, km/h divided by the scale
    double phih = -1.0;              // side friction coefficient
    double ih = -1.0;                // superelevation
    double Da = -1.0;                // vehicle centre offset, scene units
    double Dn = -1.0;                // lane width, scene units
    double Dc = -1.0;                // median width, scene units
    double length = -1.0;            // scene units
    int startDateTime = 0;           // simulation seconds
    int endDateTime = 3600;
    // Set by every creator before use; not stored.
    double passagewayLimitedSpeed = 0.0;
    QList<PassagewayLanePoint*> passagewayLanePoints;   // owned
    int borrowedNum = 1;

private:
    void copyValuesFrom(const Reconstruction& other);

    QList<PassagewayLanePoint*> mRetiredPoints;
};
