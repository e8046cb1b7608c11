#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QStringList>

// Knows the titles of the example networks that ship with the program.
class VELK_DB_EXPORT ExampleChecker
{
public:
    // The 58 translated titles, built afresh on every call.
    static QStringList exampleFileNames();
};
