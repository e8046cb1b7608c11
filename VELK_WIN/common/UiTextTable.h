#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

class QString;

// The numbered user-interface texts of the library. Each entry is the
// translation of its Chinese source text under the context "QObject" by the
// translators installed at the table's first use (or the source text itself);
// later translator changes do not alter it. Reserved entries are empty.
constexpr int kUiTextCount = 1004;

// Entry 0 of the table, built once per process on first use (from any
// thread); index it with 0 .. kUiTextCount - 1. Never written afterwards, so
// any thread may read and copy entries without locking.
VELK_WIN_EXPORT const QString* uiTextTable();

// Fills pStorage[0 .. kUiTextCount - 1] in number order; used by the table's
// first-use initialisation.
VELK_WIN_EXPORT void buildUiTextTable(QString* pStorage);
