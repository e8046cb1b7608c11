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

// The release entry installed before ours; ours calls it first.
void (*gPreviousRelease)(GraphicsScene*) = nullptr;

bool connectorEnds(GConnector* connector, QPointF& first, QPointF& last)
{
    if (!connector || connector->mlCenterPoint.isEmpty())
        return false;
    first = connector->mlCenterPoint.first();
    last = connector->mlCenterPoint.last();
    return true;
}

template <typename T>
void appendOnce(QList<T*>& list, QSet<T*>& seen, T* item)
{
    if (item && !seen.contains(item)) {
        seen.insert(item);
        list.append(item);
    }
}

// Connectors, their lane connectors (in use, taken out by a rebuild, held by a
// junction area or by nobody) and the junction areas, the removed ones
// included. Every item is deleted exactly once: lane connectors are first
// taken off their parents, and items of other kinds riding on ours are set
// free, so that no deletion cascades into an item somebody else deletes.
void releaseConnectorItems(GraphicsScene* scene)
{
    if (gPreviousRelease)
        gPreviousRelease(scene);
    if (!scene)
        return;

    QList<GConnector*> connectors;
    QSet<GConnector*> seenConnectors;
    const ListHash<GConnector*> registry = scene->mlGConnector;
    for (GConnector* connector : registry)
        appendOnce(connectors, seenConnectors, connector);

    QList<GConnectorArea*> areas;
    QSet<GConnectorArea*> seenAreas;
    for (GConnectorArea* area : scene->mlGConnectorArea + scene->mlRemovedGConnectorArea)
        appendOnce(areas, seenAreas, area);

    QList<GLaneConnector*> laneConnectors;
    QSet<GLaneConnector*> seenLaneConnectors;
    // Lane connectors in use are reached through their connectors: an entry
    // of the registry whose connector is not the scene's is not freed here.
    for (GLaneConnector* laneConnector : scene->mlRemovedGLaneConnector + scene->mlRetiredGLaneConnector)
        appendOnce(laneConnectors, seenLaneConnectors, laneConnector);
    QList<QGraphicsItem*> parents;
    for (GConnector* connector : connectors) {
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            appendOnce(laneConnectors, seenLaneConnectors, laneConnector);
        parents.append(connector);
    }
    for (GConnectorArea* area : areas)
        parents.append(area);
    for (QGraphicsItem* parent : parents) {
        for (QGraphicsItem* child : parent->childItems()) {
            if (child->type() == GLaneConnector::kType)
                appendOnce(laneConnectors, seenLaneConnectors, static_cast<GLaneConnector*>(child));
        }
    }

    scene->mlGConnector.clear();
    scene->mlGLaneConnector.clear();
    scene->mlRemovedGLaneConnector.clear();
    scene->mlRetiredGLaneConnector.clear();
    scene->mlGConnectorArea.clear();
    scene->mlRemovedGConnectorArea.clear();
    // The links outlive this step by a little: they must not point at freed connectors.
    const ListHash<GLink*> links = scene->mlGLink;
    for (GLink* link : links) {
        if (!link)
            continue;
        link->mlFromGConnector.clear();
        link->mlToGConnector.clear();
    }

    auto freeForeignChildren = [&seenLaneConnectors](QGraphicsItem* parent) {
        for (QGraphicsItem* child : parent->childItems()) {
            if (child->type() == GLaneConnector::kType
                && seenLaneConnectors.contains(static_cast<GLaneConnector*>(child)))
                continue;
            child->setParentItem(nullptr);
        }
    };
    for (GLaneConnector* laneConnector : laneConnectors)
        freeForeignChildren(laneConnector);
    for (QGraphicsItem* parent : parents)
        freeForeignChildren(parent);
    for (GLaneConnector* laneConnector : laneConnectors)
        laneConnector->setParentItem(nullptr);
    for (GConnector* connector : connectors)
        connector->mpGConnectorArea = nullptr;
    qDeleteAll(connectors);
    qDeleteAll(areas);
    qDeleteAll(laneConnectors);
}

// Links reach connectors only through these entries; the scene's release
// learns of connectors, lane connectors and areas before any exists.
const bool kWired = [] {
    GLinkSeams& link = linkSeams();
    link.connectorInterface = [](GConnector* connector) -> IConnector* { return connector; };
    link.connectorItem = [](GConnector* connector) -> QGraphicsItem* { return connector; };
    link.areas.connectorEnds = &connectorEnds;
    link.areas.connectorPolygon = [](GConnector* connector) { return connector ? connector->polygon() : QPolygonF(); };
    NetItemSeams& seams = netItemSeams();
    gPreviousRelease = seams.releaseSceneItems;
    seams.releaseSceneItems = &releaseConnectorItems;
    return true;
}();

} // namespace
