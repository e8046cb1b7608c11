// GraphicsView: the overlap-aware pick. Where items overlap a connector, the
// items near the click are ranked by size and distance and only the best
// stays selectable for the click; the candidates stay in the recent list.

#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/scene/GraphicsViewShared.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/SceneGrid.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

namespace GraphicsViewPick {

QPointF referencePoint(QGraphicsItem* item)
{
    if (item->type() == GSignalLamp::kType) {
        const SignalLamp* record = static_cast<GSignalLamp*>(item)->mpSignalLamp;
        if (record)
            return QPointF(record->x, record->y);
    }
    if (item->type() == NetItemType::GCrossWalkTrafficLightType)
        return item->mapToScene(item->pos());
    const QPointF centre = item->boundingRect().center();
    if (std::abs(centre.x()) <= 1e-12 && std::abs(centre.y()) <= 1e-12)
        return item->pos();
    return centre;
}

} // namespace GraphicsViewPick

using namespace GraphicsViewPick;

QList<int> GraphicsView::pickKinds() const
{
    QList<int> kinds = mlSelectableTypes;
    kinds.removeAll(NetItemType::GBusLineType);
    return kinds;
}

void GraphicsView::quickSelect(const QPointF& point, const QList<int>& kinds)
{
    if (!gpScene)
        return;
    const double r = 1.0 / SceneGrid::scaleOf(gNet.config());
    const double side = std::trunc(2.0 * r);
    QList<QGraphicsItem*> candidates = gpScene->items(point);
    const QList<QGraphicsItem*> nearby = gpScene->items(QRectF(point - QPointF(r, r), QSizeF(side, side)));
    for (QGraphicsItem* item : nearby) {
        if (!candidates.contains(item))
            candidates.append(item);
    }
    itemsSelectCheck(candidates);
    clearRecentItemList();

    bool anyConnector = false;
    for (QGraphicsItem* item : qAsConst(candidates)) {
        if (item->type() == NetItemType::GParkingDeciPoint)
            return;
        if (item->type() == NetItemType::GConnectorType)
            anyConnector = true;
    }
    if (!anyConnector)
        return;

    for (QGraphicsItem* item : qAsConst(candidates)) {
        const int type = item->type();
        if (!kinds.contains(type) || type == NetItemType::GBusLineType)
            continue;
        auto* record = new RecentItem;
        record->item = item;
        record->sizeFactor = std::max(1.0, getPolygonArea(item) / 10.0);
        record->distance = QLineF(referencePoint(item), point).length();
        record->rankKey = std::trunc(record->sizeFactor * record->distance);
        record->wasSelectable = (item->flags() & QGraphicsItem::ItemIsSelectable) ? 1 : 0;
        mlRecentItems.append(record);
        if (!GraphicsViewShared::isPedestrianKind(type) && type != NetItemType::GRoadWorkZoneType
            && type != NetItemType::GAccidentZoneType)
            item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    }
    if (mlRecentItems.isEmpty())
        return;
    std::stable_sort(mlRecentItems.begin(), mlRecentItems.end(),
                     [](const RecentItem* a, const RecentItem* b) { return a->rankKey < b->rankKey; });
    mlRecentItems.first()->item->setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void GraphicsView::itemsSelectCheck(QList<QGraphicsItem*>& items) const
{
    const QList<QGraphicsItem*> all = items;
    items.clear();
    for (QGraphicsItem* item : all) {
        const int type = item->type();
        if (type == NetItemType::GEvaluateAreaType || type == NetItemType::GJunctionType
            || type == NetItemType::GParkingRegion || type == NetItemType::GParkingStall
            || type == NetItemType::GTollLane || type == NetItemType::GTollPoint)
            continue;
        items.append(item);
    }
}

void GraphicsView::clearRecentItemList()
{
    while (!mlRecentItems.isEmpty()) {
        RecentItem* record = mlRecentItems.takeLast();
        if (record->item)
            record->item->setFlag(QGraphicsItem::ItemIsSelectable, record->wasSelectable != 0);
        delete record;
    }
}

void GraphicsView::removeItemInRecentItemList(QGraphicsItem* item)
{
    for (int i = mlRecentItems.size() - 1; i >= 0; --i) {
        if (mlRecentItems.at(i)->item == item)
            delete mlRecentItems.takeAt(i);
    }
}
