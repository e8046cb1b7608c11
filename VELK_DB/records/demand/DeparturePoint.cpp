#include "VELK_DB/records/demand/DeparturePoint.h"

DeparturePoint::DeparturePoint() = default;
DeparturePoint::DeparturePoint(const DeparturePoint& other) = default;
DeparturePoint::DeparturePoint(DeparturePoint&& other) noexcept = default;
DeparturePoint& DeparturePoint::operator=(const DeparturePoint& other) = default;
DeparturePoint& DeparturePoint::operator=(DeparturePoint&& other) noexcept = default;
DeparturePoint::~DeparturePoint() = default;
