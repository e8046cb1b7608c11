#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class QVector3D;

// Which virtual lane (lateral sub-lane) a vehicle takes: the bands of a lane
// for motor and non-motor vehicles and the choices on entering a lane and a
// lane connector. Free of the scene so the rules can be checked by tables.
// Virtual lanes are numbered from 0 at the right; n is the lane's count.
namespace VirtualLaneRules {

// The virtual lanes [first, first + count) a vehicle kind uses on a lane.
struct Band {
    int first = 0;
    int count = 0;
};

// `shared`: the lane is shared by motor and non-motor vehicles; `motorOnLeft`:
// the lane's layout flag (motor vehicles ride on its left part, the default).
VELK_SIMU_EXPORT Band band(int n, bool shared, bool motor, bool motorOnLeft = true);

// The virtual lane a vehicle with `seed` takes on a lane with n virtual
// lanes; -1 without virtual lanes. The same vehicle always takes the same
// virtual lane on lanes of one layout.
VELK_SIMU_EXPORT int selectNumber(int n, bool shared, bool motor, long seed, bool motorOnLeft = true);

// The index of the virtual lane connector to take on a lane connector with k
// of them, from a lane with nf virtual lanes into one with nt, for a vehicle
// on virtual lane v (-1: none). `entryNumber` is what selectNumber gives on
// the to-lane; `toLaneOccupancy` the vehicles on each virtual lane of the
// to-lane. -1 when k is 0.
VELK_SIMU_EXPORT int selectConnectorNumber(int k, int nf, int nt, int v, int entryNumber,
                                           const QList<int>& toLaneOccupancy);

// Height at `end` on segment `segment` of a virtual lane's centre line
// `line`: the virtual lane runs beside its lane's centre line point for
// point, so the heights are those of the lane's 3D centre points `heights`
// at the same indices, interpolated along the virtual lane's own segment.
// Outside the 3D points: the last height (0 without any).
VELK_SIMU_EXPORT double endHeight(const QList<QPointF>& line, const QList<QVector3D>& heights, int segment,
                                  QPointF end);

} // namespace VirtualLaneRules
