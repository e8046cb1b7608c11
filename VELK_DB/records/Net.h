#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/IRoadNet.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>

class AccidentZone;
class BusLine;
class Configuration;
class Connector;
class DecisionPoint;
class Lane;
class LaneConnector;
class Link;
class QSqlDatabase;
class Reconstruction;
class ReduceSpeedArea;
class RoadWorkZone;
class Routing;
class SignalController;
class SignalPhase;
class Vertex;

// One row of table Net: the attributes of one road network, its
// configuration (owned) and four indexes by id of its link, lane, connector
// and signal-controller records. The indexes never own their records: a
// closing network hands them to removeNet(), and releaseNet() frees them once
// the scene items are gone. gNet's link, lane and connector indexes are
// guarded by the class-wide locks below; the look-ups here take them.
class VELK_DB_EXPORT Net : public IRoadNet
{
public:
    Net();
    // A copy takes other's attributes and configuration and deep copies of its
    // links and connectors (copyBaseInfo with deep).
    Net(const Net& other);
    Net& operator=(const Net& other);
    ~Net() override;

    long id() override;
    QString netName() override;
    QString url() override;
    QString type() override;
    QString bkgUrl() override;
    QString explain() override;
    // otherAttrsJson parsed on every call; empty unless it is a JSON object.
    QJsonObject otherAttrs() override;
    // Scene units; the metric unit scales by gNet's scale (whichever Net this is).
    QPointF centerPoint(UnitOfMeasure unit = UnitOfMeasure::Default) override;

    Configuration* config() const { return mpConfig; }

    // Takes other's attributes and configuration and empties this network's
    // link and lane indexes; with deep, fills them (and the connector index)
    // with copies of other's links and connectors. Records dropped from this
    // network's indexes go to the holding lists, as removeNet() does.
    void copyBaseInfo(const Net& other, bool deep);

    // Fills the configuration from the Configuration row of network netId
    // (table defaults when there is none). Always 0.
    int readConfiguration(QSqlDatabase& db, long netId);

    // Look-ups; null when nothing matches. Links, lanes and connectors are
    // read under the read side of their lock.
    Link* getLinkById(long id);
    Lane* getLaneById(long id);
    Connector* getConnectorById(long id);
    LaneConnector* getLaneConnectorById(long fromLaneId, long toLaneId);
    SignalController* getSignalControllerById(long id);
    SignalPhase* getSignalPhaseById(long id);

    // Index entries under the write side of the matching lock, replacing an
    // entry of the same id (the record it held is not freed). For loaders.
    void insertLink(Link* link);
    void insertLane(Lane* lane);
    void insertConnector(Connector* connector);

    // The indexed links and connectors in index order.
    QList<Link*> lLink();
    QList<Connector*> lConnector();

    // Moves every indexed record into the holding lists (each once) and
    // resets the configuration; the attributes stay.
    void removeNet();
    // Frees the records of the holding lists: connectors with their lane
    // connectors, lanes that no held link owns, links with their children,
    // signal controllers with their plans and phases.
    static void releaseNet();

    // Copies that own records of their own. A source-and-destination copy
    // writes into the caller's record; what the destination held before stays
    // alive (scene items may refer to it) and dies with the destination.
    static void copyLink(Link* source, Link* destination, Net* network);
    static Link* copyLinkTo(Link* source, Net* network);
    static void copyLane(Lane* source, Lane* destination, Net* network);
    static void copyConnector(Connector* source, Connector* destination, Net* network);
    static Connector* copyConnectorTo(Connector* source, Net* network);
    static void copyVertex(Vertex* source, Vertex* destination);
    static void copyRouting(Routing* source, Routing* destination);
    static void copyDecisionPoint(DecisionPoint* source, DecisionPoint* destination);
    static void copyBusLine(BusLine* source, BusLine* destination);
    static void copyAccidentZone(AccidentZone* source, AccidentZone* destination);
    static void copyReconstruction(Reconstruction* source, Reconstruction* destination);
    static void copyRoadWorkZone(RoadWorkZone* source, RoadWorkZone* destination);
    static void copyReduceSpeedArea(ReduceSpeedArea* source, ReduceSpeedArea* destination);

    long netId = 0;
    QString name;
    QString sourceUrl;
    QString sourceType;          // "QUOREL" unless imported
    QString backgroundUrl;
    QString caption;             // multi-network schema only
    QString otherAttrsJson;      // JSON object text
    double centerX = 0.0;        // scene units
    double centerY = 0.0;
    bool isDefault = false;      // multi-network schema only
    QHash<long, Link*> mhLink;
    QHash<long, Lane*> mhLane;
    QHash<long, Connector*> mhConnector;
    QHash<long, SignalController*> mhTrafficLight;
    Configuration* mpConfig = nullptr;   // owned, never null
    bool mbBackgroundUpdating = false;   // the background picture is being replaced

    static QReadWriteLock mhLinkLock;
    static QReadWriteLock mhLaneLock;
    static QReadWriteLock mhConnectorLock;
    static QList<Link*> mlLinkTemp;
    static QList<Lane*> mlLaneTemp;
    static QList<Connector*> mlConnectorTemp;
    static QList<SignalController*> mlTrafficLightTemp;

private:
    // The _Link part, vertices and nodes of source into destination.
    static void copyLinkShape(const Link& source, Link& destination);
    // Frees a record that a copy took out of an index, unless it is the copy's
    // source: the caller still holds that one, so it waits in the holding lists.
    static void disposeReplaced(Link* replaced, const Link* source);
    static void disposeReplaced(Connector* replaced, const Connector* source);
};

// The network being edited or simulated.
extern VELK_DB_EXPORT Net gNet;
