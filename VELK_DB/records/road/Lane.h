#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/LaneLimitSpeed.h"
#include "VelkInterfaces/records/_Lane.h"
#include "VelkInterfaces/records/_LaneLimitChange.h"

#include <QtCore/QList>

class GuideArrow;
class Link;

// One row of table Lane with its guide arrows and restrictions; widths and
// lengths in scene units. The lane owns its guide arrows, so a plain copy
// (which would share them) is disabled: Net::copyLink and its kin copy lanes
// with arrows of their own.
class VELK_DB_EXPORT Lane : public _Lane
{
public:
    Lane();
    ~Lane();

    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    // Partial update: serialNumber and width when above 0, the travel
    // direction and lane type when not empty; ids, the emergency flag and the
    // point objects are never taken.
    void operator=(const _Lane& values);

    // Takes every occurrence of the arrow with this id out of mlGuideArrow
    // without deleting it: the caller owns it from then on.
    void removeGuideArrow(long id);

    double length() const { return mLength; }

    QList<GuideArrow*> mlGuideArrow;          // owned
    QList<VehicleType> mlLimitVehicle;        // types barred from the lane
    QList<_LaneLimitChange> mlLimitChange;    // ordered by location
    QList<LaneLimitSpeed> mlLimitSpeed;
    double mLength = 0.0;                     // set by the lane's scene item

private:
    friend class Link;
    friend class Net;
    // The link that made this lane (createLanes or a copy), so that the
    // network's holding lists leave the lane to that link. Never dereferenced.
    const Link* mpOwnerLink = nullptr;
};
