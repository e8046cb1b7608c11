#pragma once

#include <QtCore/QList>

class GConnector;
class GLane;
class GLaneConnector;
class GLink;
class GRouting;
class QTableWidget;
class QString;
struct LCStruct;

// What the decision point windows share about a route's lane pairs and the
// marks they draw on connectors. The pairs are read under the route's read
// lock and changed under its write lock, one change at a time.
namespace RouteLaneTools {

// The route's pairs at a connector (still owned by the route).
QList<LCStruct*> pairsAt(GRouting* route, long connectorId);
// The first lane connector of the connector joining the two lanes; null for none.
GLaneConnector* laneConnectorOfPair(GConnector* connector, int fromLaneId, int toLaneId);
int serialOf(GLane* lane);
void insertRow(QTableWidget* table, int row, const QString& first, const QString& second);

// Lists the route's pairs at the connector as lane serial numbers, each
// inserted at the top; false (table untouched) when the route holds none.
bool listPairs(GRouting* route, GConnector* connector, QTableWidget* table);
// Gives the route every lane connector of the connector, listed in order.
void takeAllLaneConnectors(GRouting* route, GConnector* connector, QTableWidget* table);

void setLaneNumbers(GLink* link, bool atStart, bool atEnd);
// Route label off and no lane numbers on the connector's two links.
void clearConnectorMarks(GConnector* connector);
void clearAllConnectorMarks();
// Route label on, lane numbers at the end of the from-link and the start of the to-link.
void markConnector(GConnector* connector);

} // namespace RouteLaneTools
