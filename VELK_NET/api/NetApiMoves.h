#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

class GConnector;
class GConnectorArea;
class GLink;

// Shifting and rescaling of links and connectors for the network interface's
// moveLinks and setPixelRatio: vertices, derived points and stored lane
// geometry move together, and the items rebuild. Scene units; GUI thread.
// Nothing is recorded for undo.
namespace NetApiMoves {

// Shifts the link's vertices (z unchanged) and its stored lane points.
VELK_NET_EXPORT void moveLink(GLink* link, QPointF offset);
// Shifts the connector's stored lane-connector points (when it has any) and adjusts it.
VELK_NET_EXPORT void moveConnector(GConnector* connector, QPointF offset);
// Divides every coordinate of the link (heights included) by the factor.
VELK_NET_EXPORT void zoomLink(GLink* link, double factor);
// Divides the connector's stored lane-connector points by the factor and adjusts it.
VELK_NET_EXPORT void zoomConnector(GConnector* connector, double factor);

// The connectors entering and leaving the links, each once, link by link.
VELK_NET_EXPORT QList<GConnector*> connectorsAt(const QList<GLink*>& links);
// The scene's connector areas that hold one of the connectors, in scene order.
VELK_NET_EXPORT QList<GConnectorArea*> areasHolding(const QList<GConnector*>& connectors);

// Forgets the connector's stored lane-connector points and adjusts it, so that
// it follows the (moved or rescaled) ends of its links.
VELK_NET_EXPORT void followLinkEnds(GConnector* connector);

// Rescales the scene's road network: every link of the registry, each
// connector at them (one whose two links are both registered is rescaled,
// any other follows its links' ends) and each connector area holding one of
// those connectors once; coordinates are divided by the factor.
VELK_NET_EXPORT void zoomRoads(double factor);

} // namespace NetApiMoves
