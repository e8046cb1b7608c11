// GraphicsScene: items standing on lane connectors after their connector
// rebuilt its lane connectors.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILaneObject.h"

namespace {

void appendOnce(QList<GConnector*>& list, GConnector* connector)
{
    if (connector && !list.contains(connector))
        list.append(connector);
}

} // namespace

void GraphicsScene::removeItemsByGLaneConnector(GLink* pLink, GConnector* pConnector)
{
    QList<GConnector*> connectors;
    if (pLink) {
        const ListHash<GConnector*> upstream = pLink->mlFromGConnector;
        for (GConnector* connector : upstream)
            appendOnce(connectors, connector);
        const ListHash<GConnector*> downstream = pLink->mlToGConnector;
        for (GConnector* connector : downstream)
            appendOnce(connectors, connector);
    }
    appendOnce(connectors, pConnector);
    if (connectors.isEmpty())
        return;

    const QList<int> types = connectorSeams().onLaneConnector.keys();
    for (int type : types)
        rebindOnLaneConnectors(
            type, [&connectors](GConnector* connector) { return connectors.contains(connector); }, true);
}
