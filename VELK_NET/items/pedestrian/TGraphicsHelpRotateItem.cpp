#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"

#include "VELK_NET/items/pedestrian/IHelperDotControllee.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QDebug>
#include <QtCore/QLineF>
#include <QtGui/QCursor>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QAbstractGraphicsShapeItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace TGraphicsHelpRotateItemLocal {

constexpr char kRotateIcon[] = ":/Resources/rotateIcon.svg";
constexpr double kIdleOpacity = 0.8;

} // namespace TGraphicsHelpRotateItemLocal

TGraphicsHelpRotateItem::TGraphicsHelpRotateItem(IHelperDotControllee* controller)
    : mpController(controller)
    , mpRenderer(new QSvgRenderer(QString::fromLatin1(TGraphicsHelpRotateItemLocal::kRotateIcon), this))
{
    setSharedRenderer(mpRenderer);
    rescale();
    if (controller) {
        connect(controller, &IHelperDotControllee::scaleChange, this, [this] {
            rescale();
            placeSelf();
        });
        connect(controller, &IHelperDotControllee::rectChange, this, [this] { placeSelf(); });
    }
    setOpacity(TGraphicsHelpRotateItemLocal::kIdleOpacity);
    setCursor(Qt::OpenHandCursor);
    placeSelf();
}

TGraphicsHelpRotateItem::~TGraphicsHelpRotateItem()
{
    qDebug() << "delete  TGraphicsHelpRotateItem";
}

void TGraphicsHelpRotateItem::rescale()
{
    const double width = mpRenderer->defaultSize().width();
    const double controllerScale = mpController ? mpController->currentScaled() : 1.0;
    if (width <= 0.0 || controllerScale == 0.0)
        return;
    setScale(m2p(mIconSize) / width / controllerScale);
}

void TGraphicsHelpRotateItem::placeSelf()
{
    if (!mpController)
        return;
    const QRectF frame = mpController->getAccurateRect();
    const double scale = mpController->currentScaled();
    const double s = scale != 0.0 ? scale : 1.0;
    setPos(frame.right() + m2p(0.5 * mIconSize) / s, frame.top() - m2p(mIconSize) / s);
}

void TGraphicsHelpRotateItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* region = mpController ? mpController->controlledItem() : nullptr;
    if (!region) {
        event->ignore();
        return;
    }
    mbPressed = true;
    mPressRotation = region->rotation();
    mPressPos = event->scenePos();
    setOpacity(1.0);
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void TGraphicsHelpRotateItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem* region = mpController ? mpController->controlledItem() : nullptr;
    if (!mbPressed || !region)
        return;
    const QPointF origin = region->mapToScene(QPointF(0.0, 0.0));
    const double angle = QLineF(origin, event->scenePos()).angleTo(QLineF(origin, mPressPos));
    mpController->onHelperRotateAngleChanged(mPressRotation + angle);
}

void TGraphicsHelpRotateItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (mbPressed && mpController)
        mpController->onHelperRotateAngleFinishChanged(mPressRotation);
    mbPressed = false;
    setOpacity(TGraphicsHelpRotateItemLocal::kIdleOpacity);
    setCursor(Qt::OpenHandCursor);
}
