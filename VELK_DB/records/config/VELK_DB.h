#pragma once

#include "VELK_DB/VELK_DB_export.h"

// An empty class named after the library.
class VELK_DB_EXPORT VELK_DB
{
};
