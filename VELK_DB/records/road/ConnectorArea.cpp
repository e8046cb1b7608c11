#include "VELK_DB/records/road/ConnectorArea.h"

#include <utility>

ConnectorArea::ConnectorArea(ConnectorArea&& other) noexcept
    : connAreaId(other.connAreaId)
    , name(std::move(other.name))
    , mlConnector(std::exchange(other.mlConnector, {}))
{
}

ConnectorArea& ConnectorArea::operator=(ConnectorArea&& other) noexcept
{
    if (this != &other) {
        connAreaId = other.connAreaId;
        name = std::move(other.name);
        mlConnector = std::exchange(other.mlConnector, {});
    }
    return *this;
}
