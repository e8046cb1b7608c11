#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class Connector;

// One row of table ConnectorArea: the connectors of one junction. Owns
// nothing; its list is filled by the connector-area scene item.
class VELK_DB_EXPORT ConnectorArea
{
public:
    ConnectorArea() = default;
    ConnectorArea(const ConnectorArea& other) = default;
    ConnectorArea& operator=(const ConnectorArea& other) = default;
    // A move takes the connector pointers and leaves the source's list empty.
    ConnectorArea(ConnectorArea&& other) noexcept;
    ConnectorArea& operator=(ConnectorArea&& other) noexcept;

    long connAreaId = 0;
    QString name;
    QList<Connector*> mlConnector;   // not owned
};
