#include "VELK_NET/scene/GBackgroundMap.h"

#include "VELK_DB/records/Net.h"

#include <QtGui/QPainter>

GBackgroundMap::GBackgroundMap(QGraphicsPixmapItem* parent)
    : QGraphicsPixmapItem(parent)
{
}

GBackgroundMap::~GBackgroundMap() = default;

QRectF GBackgroundMap::boundingRect() const
{
    const QPixmap image = pixmap();
    if (image.isNull())
        return QRectF();
    const double f = scaleFactor();
    const double w = image.width() * f;
    const double h = image.height() * f;
    return QRectF(-w / 2.0, -h / 2.0, w, h);
}

double GBackgroundMap::scaleFactor() const
{
    return mScaleFactor.load();
}

void GBackgroundMap::setScaleFactor(double factor)
{
    if (!(factor > 0.0))
        return;
    {
        QWriteLocker lock(&mImageLock);
        prepareGeometryChange();
        mScaleFactor.store(factor);
    }
    update();
}

void GBackgroundMap::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Saving the network or replacing the image: skip rather than wait.
    if (gNet.mbBackgroundUpdating || mbPainting)
        return;
    mbPainting = true;
    {
        QReadLocker lock(&mImageLock);
        const QPixmap image = pixmap();
        if (!image.isNull() && painter) {
            const double f = mScaleFactor.load();
            const double w = image.width() * f;
            const double h = image.height() * f;
            // Truncated toward zero, drawn with the integer pixmap drawing.
            painter->drawPixmap(int(-w * 0.5), int(-h * 0.5), int(w), int(h), image);
        }
    }
    mbPainting = false;
}
