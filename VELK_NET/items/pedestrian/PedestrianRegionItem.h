#pragma once

// What every editable pedestrian region item does alike, written once for
// each Qt item kind: the handle controller, the region base and the region's
// Qt shape item (the item that lies in the scene) in one object; change,
// key and mouse handling in the designed order, and painting without Qt's
// selection frame.

#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/IHelperDotControllee.h"
#include "VELK_NET/VELK_NET_export.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>
#include <QtWidgets/QWidget>

template <class QtBase>
class VELK_NET_EXPORT PedestrianRegionItem : public IHelperDotControllee, public IGraphicsRegionItem, public QtBase
{
public:
    PedestrianRegionItem(QObject* parent, bool newId)
        : IHelperDotControllee(nullptr, parent)
        , IGraphicsRegionItem(nullptr, newId)
        , QtBase(nullptr)
    {
        // The Qt item exists only now; both bases learn of it here.
        setControlledItem(this);
        setRegionItem(this);
    }
    ~PedestrianRegionItem() override { announceDestruction(); }

    using QtBase::isVisible;

    // The region interface's polygon is the controller's.
    QPolygonF getPolygon(bool inScene) override
    {
        return static_cast<const IHelperDotControllee*>(this)->getPolygon(inScene);
    }
    void onSceneScaleChanged(double) override
    {
        emit scaleChange();
        emit rectChange();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        paintRegion(painter, option, widget, true);
    }

protected:
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override
    {
        IHelperDotControllee::itemChange(change, value);
        const QVariant handedOn = IGraphicsRegionItem::itemChange(change, value);
        return QtBase::itemChange(change, handedOn);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        OnKeyPressEvent(event);
        QtBase::keyPressEvent(event);
    }
    // A right-button press is left to the view and its tools.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            event->ignore();
            return;
        }
        QtBase::mousePressEvent(event);
    }
    void onHelperDotMovingStatusChanged(bool moving) override
    {
        if (moving)
            backupDBData();
        else
            recordOperation();
    }
    // Nothing without a widget; Qt paints with a fresh option (no selection
    // frame), then the region decorations and the selection outline.
    void paintRegion(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget, bool decorations)
    {
        if (!widget)
            return;
        QStyleOptionGraphicsItem fresh;
        fresh.initFrom(widget);
        const bool selected = option && (option->state & QStyle::State_Selected);
        if (selected)
            fresh.state = QStyle::State_None;
        QtBase::paint(painter, &fresh, widget);
        if (decorations)
            itemPaint(painter);
        if (selected)
            paintForSelection(painter);
    }
};
