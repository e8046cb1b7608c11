#pragma once

// Helpers shared by the single-network and the multi-network route storage;
// not exported.

#include <QtCore/QList>

class Connector;
class DecisionPoint;
class LaneConnector;
class QSqlQuery;
class Routing;
class RoutingFLowRatio;

namespace RouteStorage {

// The first lane connector of the connector joining the two lanes, or null.
LaneConnector* findLaneConnector(Connector* connector, long fromLaneId, long toLaneId);
// Removes and frees the ratios of routings the point no longer has.
void dropStaleRatios(DecisionPoint* point);
// One interval per distinct end of the ratios, ascending, each holding at
// most one ratio per routing; the point takes the intervals and the ratios
// placed in them, the others are freed.
void buildIntervals(DecisionPoint* point, const QList<RoutingFLowRatio*>& ratios);
// The link sequences of the RoutingLink rows (ordered by num1, num2): a new
// sequence at every change of num1, links the loaded network lacks left out,
// empty sequences dropped.
void readSequences(QSqlQuery& query, Routing* routing);
// A new ratio per row for the routing, appended.
void appendRatios(QSqlQuery& query, long routingId, QList<RoutingFLowRatio*>& ratios);

} // namespace RouteStorage
