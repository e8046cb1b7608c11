#pragma once

#include "VELK_NET/VELK_NET_export.h"

// Kept for callers that name it; it carries no settings (the network view's
// settings are NetDisplayConfig).
class VELK_NET_EXPORT DisplayConfiguration
{
};

VELK_NET_EXPORT extern DisplayConfiguration gDispConfig;
