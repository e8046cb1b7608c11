#pragma once

// Where the live connector areas lie, so that joining a connector to its
// junction area looks only at the areas whose bounds can meet the connector
// instead of at every area of the scene, and which areas may have no child
// items. Every GConnectorArea files itself from its construction to its
// destruction and files again whenever its bounds may have changed; the index
// never owns an area. Any thread.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QVector>

class GConnectorArea;
class QRectF;

namespace ConnectorAreaIndex {

// Files the area under its present scene bounding rectangle.
VELK_NET_EXPORT void file(GConnectorArea* area);
// Forgets the area (it is being destroyed).
VELK_NET_EXPORT void forget(GConnectorArea* area);
// Every live area whose scene bounding rectangle can intersect rect (a
// superset: the caller tests the bounds itself), each once, in no order.
VELK_NET_EXPORT QVector<GConnectorArea*> meeting(const QRectF& rect);

// The area may have lost its last child item (or never had one).
VELK_NET_EXPORT void noteMayBeChildless(GConnectorArea* area);
// Every live area without child items (and no other), in no order.
VELK_NET_EXPORT QVector<GConnectorArea*> childless();

} // namespace ConnectorAreaIndex
