#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class DecisionPoint;

// One route of a decision point (table Routing; its links in table
// RoutingLink). A plain value: it owns nothing.
class VELK_DB_EXPORT Routing
{
public:
    // Sets the id to 0 and the proportion to 1.0; name, decision point and
    // link sequences stay.
    void init();

    int routingID = 0;
    QString routingName;
    double proportion = 1.0;                 // static share of the route
    DecisionPoint* decisionPoint = nullptr;  // not owned; stored as deciPointID
    // Link ids of each sequence the route follows (RoutingLink: num1 is the
    // sequence, num2 the position in it).
    QList<QList<qint64>> linkSequences;
};
