#pragma once

// Internal helpers shared by the link and connector storage sources; not
// exported.

#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

class Connector;
class GuideArrow;
class Lane;
class LaneConnector;
class Link;
class LinkType;
class Node;
class QSqlDatabase;
class QSqlQuery;
class Vertex;

namespace RoadStorage {

// The version test, the checked execution and the own-transaction frame are
// the ones every storage source uses.
using NetStorage::beginOwnTransaction;
using NetStorage::endOwnTransaction;
using NetStorage::execChecked;
using NetStorage::isMultiNetwork;
using NetStorage::kFirstMultiNetworkVersion;

// A JSON column's bound value: compact UTF-8 text, as bytes for SQLite and
// as a string for any other driver.
QVariant jsonValue(const QJsonObject& object);
// A JSON column read back; empty for a NULL, empty or unparsable value.
QJsonObject readJson(const QVariant& value);
// Reads the named JSON column of the current row when the table has it.
void readJsonColumn(const NetStorage::ColumnRow& query, const QString& column, bool tableHasIt,
                    QJsonObject& into);

// End of a writer of several records: commits when own; when the connection
// then reports an error, rolls back (when own), records it and fails.
bool endBatch(QSqlDatabase& db, bool own, bool ok);

// Writes the records in order inside one own-transaction frame and stops at
// the first record that fails (the rest are not written).
template <typename Record, typename Writer>
bool insertUntilFailure(QSqlDatabase& db, const QList<Record*>& records, bool own, Writer write)
{
    beginOwnTransaction(db, own);
    bool ok = true;
    for (Record* record : records) {
        if (!write(record)) {
            ok = false;
            break;
        }
    }
    return endBatch(db, own, ok);
}

// The records that the reader finds for the ids, in id order.
template <typename Record, typename Reader>
QList<Record*> readEach(const QList<long>& ids, Reader read)
{
    QList<Record*> records;
    for (long id : ids) {
        if (Record* record = read(id))
            records.append(record);
    }
    return records;
}

// A number that is not finite (the records' "not given" marker) binds as NULL.
QVariant number(double value);

// Appends the first column of each row to ids; nothing is checked.
bool appendIds(QSqlDatabase& db, const QString& statement, QList<long>& ids);

// Shared by the single-network and the multi-network link storage.
// Whether the link has its nodes and ids of the generator (above 0); a
// failure is recorded.
bool linkIdsValid(const Link& link);
// The stored link type in the interface's words, earlier names brought to
// their current ones.
QString currentLinkTypeWord(const QString& stored);
// A flag column: a number is true unless 0; a text unless empty, "0" or "false".
bool readFlag(const QVariant& value);
// Binds :nodeID, :nodeName (the id when empty, also in the record) and
// :vertexID, executes and checks.
bool insertNode(QSqlQuery& query, Node* node);
// Binds the link row's placeholders (:linkID, :netId, :roadId when withRoadId
// with a zero road id replaced by the link's own, ... :addValue).
void bindLinkRow(QSqlQuery& query, long netId, Link* link, bool withRoadId);
// The link's left and right borders: those of its outer lanes, its own
// when it has no lane.
QJsonObject linkLeftBorder(const Link& link);
QJsonObject linkRightBorder(const Link& link);
void bindVertexRow(QSqlQuery& query, const Vertex* vertex);
// :LaneID ... :ExpectTravelDirection (as they stand) and the three point lists.
void bindLaneRow(QSqlQuery& query, const Lane* lane);
void readLinkRow(QSqlDatabase& db, const NetStorage::ColumnRow& row, Link* link, bool hasRoadId);
// Appends a vertex per remaining row, then takes the heights from the centre
// line when it has one point per vertex.
void appendVertexRows(NetStorage::ReusedQuery& query, Link* link);
void fillNode(const NetStorage::ColumnRow& query, Node* node, Vertex* vertex);
// A new lane of the row, numbered serial, appended to the link.
Lane* readLaneRow(const NetStorage::ColumnRow& query, Link* link, int serial, bool hasPoints);
// Enter gNet's tables unless the id is there already.
void registerLane(Lane* lane);
void registerLink(Link* link);
LinkType readLinkTypeRow(const QSqlQuery& query);

// Connectors: whether it can be written (id above 0, links, lanes of its lane
// connectors; a failure is recorded); the columns of a row; a lane connector
// of a row (null when either lane is not loaded), appended to the connector;
// the order of lane connectors by their lanes' serial numbers; a guide arrow.
bool connectorWritable(const Connector& connector);
void readConnectorRow(QSqlDatabase& db, const NetStorage::ColumnRow& row, Connector* connector, bool hasRoadId);
LaneConnector* readLaneConnectorRow(const NetStorage::ColumnRow& query, Connector* connector, bool hasPoints);
void sortLaneConnectors(Connector* connector);
GuideArrow* readGuideArrowRow(const QSqlQuery& query);

} // namespace RoadStorage
