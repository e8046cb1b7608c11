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

// The lane connector of the connector now in use for the same record as `old`.
GLaneConnector* currentFor(GConnector* connector, GLaneConnector* old)
{
    const long id = old->id();
    if (id == 0)
        return nullptr;
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (laneConnector && laneConnector->id() == id)
            return laneConnector;
    }
    return nullptr;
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

    const QHash<int, GConnectorSeams::OnLaneConnectorKind> kinds = connectorSeams().onLaneConnector;
    for (const GConnectorSeams::OnLaneConnectorKind& kind : kinds) {
        if (!kind.items || !kind.laneObject)
            continue;
        const QList<void*> items = kind.items(this);
        for (void* item : items) {
            ILaneObject* object = item ? kind.laneObject(item) : nullptr;
            ILaneConnector* onConnector = object ? object->castToLaneConnector() : nullptr;
            GLaneConnector* old = onConnector ? GLaneConnector::iToGLaneConnector(onConnector) : nullptr;
            // Only items of these connectors whose lane connector left use.
            if (!old || !connectors.contains(old->mpGConnector) || old->mpGConnector->mlGLaneConnector.contains(old))
                continue;
            if (GLaneConnector* current = currentFor(old->mpGConnector, old)) {
                if (kind.reattach)
                    kind.reattach(item, current);
            } else if (kind.remove) {
                kind.remove(this, item);
            }
        }
    }
}
