// GConnector: what links and the scene learn of connectors at library load —
// the link's view of its connectors (interface, item, ends and outline for
// junction areas) — and the release of connectors, their lane connectors and
// the junction areas when the scene releases its items.

#include "VELK_NET/items/connector/GConnector.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QSet>

namespace {

bool connectorEnds(GConnector* connector, QPointF& first, QPointF& last)
{
    if (!connector || connector->mlCenterPoint.isEmpty())
        return false;
    first = connector->mlCenterPoint.first();
    last = connector->mlCenterPoint.last();
    return true;
}

// Links reach connectors only through these entries; the scene's release
// learns of connectors, lane connectors and areas before any exists.
const bool kWired = [] {
    GLinkSeams& link = linkSeams();
    link.connectorInterface = [](GConnector* connector) -> IConnector* { return connector; };
    link.connectorItem = [](GConnector* connector) -> QGraphicsItem* { return connector; };
    link.areas.connectorEnds = &connectorEnds;
    link.areas.connectorPolygon = [](GConnector* connector) { return connector ? connector->polygon() : QPolygonF(); };
    return true;
}();

} // namespace
