#pragma once

#include "VELK_DB/VELK_DB_export.h"

class QString;

constexpr int kDbTextTableSize = 118;

// The user-visible and default texts of VELK_DB, translated once through the
// installed translators on the first call (any thread) and fixed from then on.
// Returns element 0 of a table of kDbTextTableSize texts; never null.
VELK_DB_EXPORT const QString* dbTextTable();
