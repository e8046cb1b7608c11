#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

// Factor that turns a length stored in scene pixels into `unit`: the network
// scale (metres per pixel) for the metric unit while a network configuration
// exists, 1.0 otherwise. A scale that is not positive counts as 1.0 so that
// callers dividing by the factor never divide by zero.
VELK_NET_EXPORT double withLM(UnitOfMeasure unit);
