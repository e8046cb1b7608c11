#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QReadWriteLock>
#include <QtWidgets/QGraphicsPixmapItem>

#include <atomic>

// The network's background image under the road network, drawn centred on
// the item's position and stretched by a scale factor (scene units per image
// pixel). The scene keeps exactly one while it has a Qt scene. Whoever
// replaces the pixmap holds imageLock() for writing; painting skips while
// the network record is busy or a paint is already under way.
class VELK_NET_EXPORT GBackgroundMap : public QGraphicsPixmapItem
{
public:
    explicit GBackgroundMap(QGraphicsPixmapItem* parent = nullptr);
    ~GBackgroundMap() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QRectF pixmapRect() const { return boundingRect(); }
    double scaleFactor() const;
    // Ignored unless factor > 0.
    void setScaleFactor(double factor);
    bool isPainting() const { return mbPainting; }
    QReadWriteLock& imageLock() { return mImageLock; }

private:
    mutable QReadWriteLock mImageLock;
    bool mbPainting = false;
    // Read without the lock: the bounding rectangle is asked for while a
    // writer holds the lock (a new pixmap or factor announces its geometry).
    std::atomic<double> mScaleFactor{1.0};
};
