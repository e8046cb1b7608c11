#include "VelkInterfaces/constants/NetItemType.h"

#include <QtWidgets/QGraphicsItem>

// Scene items report NetItemType values from type(); the values are offsets
// from Qt's first user item type so they never clash with Qt's own kinds.
static_assert(NetItemType::GVertexType == QGraphicsItem::UserType + 1,
              "NetItemType values are offsets from QGraphicsItem::UserType");
static_assert(NetItemType::GVehicleType == 65536 + 8, "the driving workers share the vehicle kind");
