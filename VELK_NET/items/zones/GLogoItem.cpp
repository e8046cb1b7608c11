#include "VELK_NET/items/zones/GLogoItem.h"

#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/items/zones/LogoManager.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QHash>
#include <QtCore/QMetaEnum>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <cmath>
#include <memory>

namespace {

// extension() answers the rectangle for this request.
constexpr int kRectRequest = 1025;
// The picture's size in pixels when it is loaded as an image.
constexpr int kPixmapSide = 128;

// One renderer per picture, made on first use (GUI thread only).
QSvgRenderer* rendererFor(const QString& path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(path);
    if (it == renderers.end())
        it = renderers.insert(path, std::make_shared<QSvgRenderer>(path));
    return it.value()->isValid() ? it.value().get() : nullptr;
}

} // namespace

GLogoItem::GLogoItem(QString imagePath, QPointF topLeft, QPointF bottomRight, double angle, ISection* road,
                     QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
    , mpRoad(road)
    , mRotationAngle(angle)
    , mImagePath(imagePath)
{
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsMovable, false);
    loadPixmap();
    mpFirstVertex = makeHandle(topLeft, false);
    mpSecondVertex = makeHandle(bottomRight, false);
    calRectPoints(true);
}

GLogoItem::GLogoItem(const LogoItemData& data, QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
    , mUserValue(data.value)
    , mRotationAngle(data.angle)
    , mTopLeft(data.topLeft)
    , mBottomRight(data.bottomRight)
    , mImagePath(data.imagePath)
    , mExtra(data.extra)
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, true);
    loadPixmap();
    mpFirstVertex = makeHandle(data.topLeft, true);
    mpSecondVertex = makeHandle(data.bottomRight, true);
    calRectPoints(true);
    setRotationAngle(data.angle);
}

GLogoItem::GLogoItem(GVertex* a, GVertex* b, QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, true);
    mpFirstVertex = makeHandle(a ? a->pos() : QPointF(), true);
    mpSecondVertex = makeHandle(b ? b->pos() : QPointF(), true);
    calRectPoints(true);
}

GLogoItem::~GLogoItem()
{
    // Deleted on its own (not by its zone's manager): neither keeps it.
    if (gpScene)
        gpScene->forgetCustomerItem(this);
    if (mpOwnerZone && mpOwnerZone->mpLogoManager)
        mpOwnerZone->mpLogoManager->mlLogoItem.removeAll(this);
    for (GVertex** handle : {&mpFirstVertex, &mpSecondVertex}) {
        if (*handle) {
            delete (*handle)->mpVertex;
            (*handle)->mpVertex = nullptr;
            delete *handle;
            *handle = nullptr;
        }
    }
}

GVertex* GLogoItem::makeHandle(const QPointF& point, bool visible)
{
    // Handles of a zone's sign only carry the corners; they never report moves.
    auto* handle = new GVertex(point.x(), point.y(), visible, this);
    handle->setParentItem(this);
    handle->setVisible(visible);
    return handle;
}

void GLogoItem::loadPixmap()
{
    mPixmap = QPixmap();
    QSvgRenderer* renderer = rendererFor(mImagePath);
    if (!renderer)
        return;
    QPixmap pixmap(kPixmapSide, kPixmapSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer->render(&painter);
    painter.end();
    mPixmap = pixmap;
}

GLogoItem::LogoItemType GLogoItem::stringToLogoItemType(const QString& name)
{
    bool found = false;
    const int value = QMetaEnum::fromType<LogoItemType>().keyToValue(name.toLatin1().constData(), &found);
    return found ? LogoItemType(value) : broach;
}

void GLogoItem::calRectPoints(bool compute)
{
    if (!compute || !mpFirstVertex || !mpSecondVertex)
        return;
    mbRectComputed = true;
    const QPointF p = mpFirstVertex->pos();
    const QPointF q = mpSecondVertex->pos();
    prepareGeometryChange();
    mCenter = (p + q) / 2.0;
    const double h = std::fabs(q.x() - p.x()) / 2.0;
    const double v = std::fabs(q.y() - p.y()) / 2.0;
    mTopLeft = QPointF(mCenter.x() - h, mCenter.y() - v);
    mBottomRight = QPointF(mCenter.x() + h, mCenter.y() + v);
}

void GLogoItem::adjust()
{
    calRectPoints(mbRectComputed);
    setRotationAngle(mRotationAngle);
}

QRectF GLogoItem::boundingRect() const
{
    return QRectF(mTopLeft, mBottomRight);
}

QPainterPath GLogoItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void GLogoItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Drawn from the vector picture, sharp at every zoom.
    if (QSvgRenderer* renderer = rendererFor(mImagePath))
        renderer->render(painter, boundingRect());
    else if (!mPixmap.isNull())
        painter->drawPixmap(boundingRect(), mPixmap, QRectF(mPixmap.rect()));
}

void GLogoItem::setRotationAngle(double angle)
{
    mRotationAngle = angle;
    const QPointF centre = boundingRect().center();
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(angle);
    transform.translate(-centre.x(), -centre.y());
    setTransform(transform);
    update();
}

QSizeF GLogoItem::getSize() const
{
    if (!mpFirstVertex || !mpSecondVertex)
        return QSizeF();
    const QPointF d = mpSecondVertex->pos() - mpFirstVertex->pos();
    return QSizeF(d.x(), d.y());
}

LogoItemData GLogoItem::getImageItemData() const
{
    LogoItemData data;
    data.value = mUserValue;
    data.angle = mRotationAngle;
    data.topLeft = mTopLeft;
    data.bottomRight = mBottomRight;
    data.imagePath = mImagePath;
    data.extra = mExtra;
    return data;
}

void GLogoItem::updateImage(QPointF topLeft, QPointF bottomRight, double angle, QString imagePath)
{
    prepareGeometryChange();
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
    mRotationAngle = angle;
    if (imagePath != mImagePath) {
        mImagePath = imagePath;
        loadPixmap();
    }
    ZoneFootprint::placeHandle(this, mpFirstVertex, topLeft);
    ZoneFootprint::placeHandle(this, mpSecondVertex, bottomRight);
    // The turn follows the new rectangle's centre.
    setRotationAngle(angle);
}

QVariant GLogoItem::extension(const QVariant& variant) const
{
    if (variant.toInt() == kRectRequest)
        return boundingRect();
    return QVariant();
}

void GLogoItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if ((flags() & ItemIsMovable) && event->button() == Qt::LeftButton)
        mPressPos = event->scenePos();
    CustomerGraphicsObject::mousePressEvent(event);
}

void GLogoItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (flags() & ItemIsMovable) {
        if (event->button() == Qt::LeftButton) {
            // The drag moved the item; the move goes into the corner handles.
            const QPointF delta = event->scenePos() - mPressPos;
            for (GVertex* handle : {mpFirstVertex, mpSecondVertex}) {
                if (!handle)
                    continue;
                const QPointF moved = handle->pos() + delta;
                if (handle->mpVertex) {
                    handle->mpVertex->x = moved.x();
                    handle->mpVertex->y = moved.y();
                }
                handle->setPos(moved);
            }
        }
        setPos(0.0, 0.0);
        setRotationAngle(mRotationAngle);
    }
    CustomerGraphicsObject::mouseReleaseEvent(event);
}
