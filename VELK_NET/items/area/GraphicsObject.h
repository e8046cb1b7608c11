#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtWidgets/QGraphicsObject>

// Base of scene items that carry a numeric id. Derived items supply their
// bounds, drawing and item type.
class VELK_NET_EXPORT GraphicsObject : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit GraphicsObject(QGraphicsObject* pParent = nullptr);
    ~GraphicsObject() override;

    QRectF boundingRect() const override = 0;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override = 0;
    int type() const override = 0;

    long id() const { return mId; }
    void setId(long id) { mId = id; }

protected:
    long mId = 0;
};
