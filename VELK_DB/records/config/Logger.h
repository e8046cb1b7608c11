#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

// One row of table Logger, the operation log of a network file.
class VELK_DB_EXPORT Logger
{
public:
    long logID = 0;
    QString appVersionName;
    QString appVersionDate;   // "yyyyMMdd"
    QString operation;        // such as "log" or "updateToDBVer2"
    QString operDate;         // "yyyyMMddHHmmss"
    long installId = 0;
    QString pluginUuid;
    QString pluginName;
    QString pluginFileName;
    QString pluginVersion;
    QString pluginValiCode;
};
