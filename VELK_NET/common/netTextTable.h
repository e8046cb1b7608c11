#pragma once

#include "VELK_NET/VELK_NET_export.h"

class QString;

// Number of rows of the VELK_NET text table (0 to 117).
constexpr int kNetTextCount = 118;

// The user-visible texts of the network library, addressed by fixed number
// (entry n is netTextTable()[n]). Translated once, on the first call: the
// translator installed at that moment is the one kept for the process.
VELK_NET_EXPORT const QString* netTextTable();
