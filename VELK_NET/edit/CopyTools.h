#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>

class GConnector;
class GLink;

// Moving network parts by an offset (scene units): the link's vertices and,
// when it carries stored lane geometry, its stored lane points; a connector's
// stored lane-connector points. Writes nothing to storage and records nothing
// for undo (the callers do). A false flag makes each call a no-op.
class VELK_NET_EXPORT CopyTools
{
public:
    void moveGLink(GLink* link, QPointF offset, bool bMove);
    void moveGConnector(GConnector* connector, QPointF offset, bool bMove);
};
