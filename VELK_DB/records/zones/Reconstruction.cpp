#include "VELK_DB/records/zones/Reconstruction.h"

#include "VELK_DB/records/zones/OwnedChildren.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"

#include <utility>

Reconstruction::Reconstruction(const Reconstruction& other)
{
    *this = other;
}

Reconstruction::Reconstruction(Reconstruction&& other) noexcept
{
    *this = std::move(other);
}

Reconstruction& Reconstruction::operator=(const Reconstruction& other)
{
    if (this == &other)
        return *this;
    OwnedChildren::assignCopies(passagewayLanePoints, mRetiredPoints, other.passagewayLanePoints);
    copyValuesFrom(other);
    return *this;
}

Reconstruction& Reconstruction::operator=(Reconstruction&& other) noexcept
{
    if (this == &other)
        return *this;
    OwnedChildren::assignMoved(passagewayLanePoints, mRetiredPoints, other.passagewayLanePoints);
    copyValuesFrom(other);
    return *this;
}

Reconstruction::~Reconstruction()
{
    OwnedChildren::releaseWithRetired(passagewayLanePoints, mRetiredPoints);
}

void Reconstruction::copyValuesFrom(const Reconstruction& other)
{
    reconstructionId = other.reconstructionId;
    roadWorkZoneId = other.roadWorkZoneId;
    limitedZoneId = other.limitedZoneId;
    passagewayLength = other.passagewayLength;
    R = other.R;
    V = other.V;
    phih = other.phih;
    ih = other.ih;
    Da = other.Da;
    Dn = other.Dn;
    Dc = other.Dc;
    length = other.length;
    startDateTime = other.startDateTime;
    endDateTime = other.endDateTime;
    passagewayLimitedSpeed = other.passagewayLimitedSpeed;
    borrowedNum = other.borrowedNum;
}
