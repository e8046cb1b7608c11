#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

// One failed database call, as the storage layer collects it.
class VELK_DB_EXPORT CallDbResult
{
public:
    CallDbResult();
    CallDbResult(QString sql, long lastInsertId, QString errorText);

    QString sql;            // the failed statement; empty when the connection failed
    long lastInsertId = 0;  // when the driver reports one, else 0
    QString errorText;
};
