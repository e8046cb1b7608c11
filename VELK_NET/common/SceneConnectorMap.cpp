#include "VELK_NET/common/SceneConnectorMap.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QMutex>

namespace {

using LinkPair = QPair<long, long>;

// The connector's key, false when it has no two end links with records.
bool linkPairOf(GConnector* connector, LinkPair& key)
{
    bool (*endLinkIds)(GConnector*, int&, int&) = netItemSeams().connectorEndLinkIds;
    int fromId = 0;
    int toId = 0;
    if (!connector || !endLinkIds || !endLinkIds(connector, fromId, toId))
        return false;
    key = LinkPair(fromId, toId);
    return true;
}

void removeOwnEntries(LinkPairConnectorMap& map, GConnector* connector)
{
    if (!connector || map.isEmpty())
        return;
    LinkPair key;
    if (linkPairOf(connector, key)) {
        const auto it = map.find(key);
        if (it != map.end() && it.value() == connector) {
            map.erase(it);
            return;
        }
    }
    // Filed under other links than it has now (links changed since), or
    // replaced: drop whatever entry still points at it, and nothing else.
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == connector)
            it = map.erase(it);
        else
            ++it;
    }
}

} // namespace

void sceneInsertConnector(GConnector* connector)
{
    LinkPair key;
    if (!gpScene || !linkPairOf(connector, key))
        return;
    gpScene->mhGConnectorByLinkIds.insert(key, connector);
}

void sceneRemoveConnector(GConnector* connector)
{
    if (gpScene)
        removeOwnEntries(gpScene->mhGConnectorByLinkIds, connector);
}

void sceneRemoveConnectors(const QList<GConnector*>& connectors)
{
    if (!gpScene)
        return;
    for (GConnector* connector : connectors)
        removeOwnEntries(gpScene->mhGConnectorByLinkIds, connector);
}

void sceneClearConnectorMap()
{
    if (gpScene)
        gpScene->mhGConnectorByLinkIds = LinkPairConnectorMap();
}

QMutex& connectorMapMutex()
{
    static QMutex mutex;
    return mutex;
}

void updateSceneConnectorMap(GConnector* item, bool bRemove)
{
    if (!item || !gpScene)
        return;
    QMutexLocker lock(&connectorMapMutex());
    if (bRemove)
        sceneRemoveConnector(item);
    else
        sceneInsertConnector(item);
}

void updateSceneConnectorMapForClear(const QList<GConnector*>& items)
{
    if (items.isEmpty() || !gpScene)
        return;
    QMutexLocker lock(&connectorMapMutex());
    sceneRemoveConnectors(items);
}
