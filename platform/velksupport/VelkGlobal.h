#pragma once

#include "velksupport/velksupport_export.h"

namespace VELK_GLOBAL {

// Absolute tolerance of isEqual: far below a millimetre or a millisecond in any
// unit the system stores.
constexpr double kEqualTolerance = 1e-6;

// True when the two values differ by at most kEqualTolerance, or by a relative
// 1e-12 for large magnitudes. NaN equals nothing.
VELKSUPPORT_EXPORT bool isEqual(double dA, double dB);

} // namespace VELK_GLOBAL
