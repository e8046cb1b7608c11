#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>

class GConnector;
class QMutex;

// The scene's map from (from-link record id, to-link record id) to the connector
// joining them (GraphicsScene::mhGConnectorByLinkIds). These functions are its only
// writers; they take no lock: writers off the GUI thread hold
// connectorMapMutex(), which always comes after a registry's list and hash locks.
// Every writer touches only entries that point to the connector it is given, so
// removing one connector, or clearing one link's connector registry, never
// drops the entry of another connector.
using LinkPairConnectorMap = QHash<QPair<long, long>, GConnector*>;

// Stores the connector under its end links' key, replacing any other connector
// there. Nothing without a scene, a connector or both end links with records.
VELK_NET_EXPORT void sceneInsertConnector(GConnector* connector);
// Removes the connector's own entries; an entry under its key that belongs to
// another connector stays.
VELK_NET_EXPORT void sceneRemoveConnector(GConnector* connector);
// Removes the entries of all the given connectors (a connector registry being cleared).
VELK_NET_EXPORT void sceneRemoveConnectors(const QList<GConnector*>& connectors);
// Empties the whole map (the scene releasing all its items).
VELK_NET_EXPORT void sceneClearConnectorMap();

// Process-wide mutex that serialises connector registries' map updates.
VELK_NET_EXPORT QMutex& connectorMapMutex();
// A connector registry's update of the map under connectorMapMutex(): removal
// or insertion of one connector, or removal of every connector of a registry.
VELK_NET_EXPORT void updateSceneConnectorMap(GConnector* item, bool bRemove);
VELK_NET_EXPORT void updateSceneConnectorMapForClear(const QList<GConnector*>& items);
