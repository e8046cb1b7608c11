#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>

class Link;
class Routing;
class RoutingFlowByInterval;
struct LCStruct;
struct _DecisionPoint;

// The lane pairs a route of a decision point uses, by connector id, under the
// entry's own lock. The entry owns its pairs.
struct VELK_DB_EXPORT RoutingLCCacheEntry
{
    QReadWriteLock lock;
    QMultiHash<int, LCStruct*> lcStructs;
};

// A decision point on a link where vehicles choose a route (table
// DecisionPoint). It owns its flow-ratio intervals and its lane-pair cache; it
// does not own its routes nor its link. Copies are deep for what it owns (the
// routes stay shared), so copies never free anything twice; assigning frees
// what the destination owned before. Net::copyDecisionPoint is this copy
// assignment.
class VELK_DB_EXPORT DecisionPoint
{
public:
    DecisionPoint() = default;
    DecisionPoint(const DecisionPoint& other);
    DecisionPoint& operator=(const DecisionPoint& other);
    ~DecisionPoint();

    // Partial update from the programming interface: the id when above 0, the
    // name when not empty, each coordinate when given.
    DecisionPoint& operator=(const _DecisionPoint& given);

    // Empties routingLcCache, deleting its entries and their lane pairs.
    void releaseRoutingLCStruct();

    int deciPointID = 0;
    QString deciPointName;
    double X = 0.0;    // scene coordinates
    double Y = 0.0;
    double Z = 0.0;
    // The link vertexes between which the point lies; set by its scene item.
    QPointF vertexPos1;
    QPointF vertexPos2;
    QList<Routing*> routings;                       // not owned
    Link* link = nullptr;                           // not owned; stored as linkID
    QList<RoutingFlowByInterval*> flowRatioIntervals;   // owned; ascending endTime
    double randomRatio = 0.5;   // a file without the column gives 1.0
    QHash<int, RoutingLCCacheEntry*> routingLcCache;    // route id -> entry; owned
};
