#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QVector3D>

class Connector;
class GConnector;
class GLink;
class Link;
class QSqlDatabase;

// Builds links and connectors in two steps: records with fresh ids that the
// live scene accepts, then scene items wrapped around finished records. It
// stores nothing; the caller owns the records it returns and decides where
// they are stored. Points and widths are scene units; lane numbers count
// from 1. Failures answer null, with the reason (a text of the network text
// table) in errorText where there is one.
class VELK_NET_EXPORT NetBuilder
{
public:
    Link* createLink(QSqlDatabase& database, QString name, QList<QVector3D> points, QList<double> laneWidths,
                     QString& errorText);
    Connector* createConnector(QSqlDatabase& database, QString name, long fromLinkId, long toLinkId,
                               QList<int> fromLaneNumbers, QList<int> toLaneNumbers, QString& errorText);

    // Lane ids of a new link record: all redrawn when two lanes share one,
    // then each redrawn (up to 99 times) while the scene rejects it.
    void settleLaneIds(QSqlDatabase& database, Link* link);

    // The scene item of a link record; with bAddToScene it joins the Qt
    // scene and, unless its id is registered already, the link registry.
    GLink* wrapLink(Link* link, bool bAddToScene);
    // The scene item of a connector record between two registered links; it
    // always joins the connector registry and its links' connector lists.
    GConnector* wrapConnector(Connector* connector, bool bAddToScene);
};

// The library's builder (it has no state).
VELK_NET_EXPORT extern NetBuilder gNetBuilder;
