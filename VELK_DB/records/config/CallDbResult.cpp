#include "VELK_DB/records/config/CallDbResult.h"

#include <utility>

CallDbResult::CallDbResult() = default;

CallDbResult::CallDbResult(QString sql, long lastInsertId, QString errorText)
    : sql(std::move(sql))
    , lastInsertId(lastInsertId)
    , errorText(std::move(errorText))
{
}
