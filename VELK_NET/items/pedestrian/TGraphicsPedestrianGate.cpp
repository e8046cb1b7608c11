#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"

#include "VELK_NET/items/pedestrian/PedestrianQueue.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <limits>

namespace TGraphicsPedestrianGateLocal {

constexpr double kArrowHead = 0.5;        // metres
constexpr double kOutlineWidth = 0.2;     // metres
constexpr double kShortestQueue = 0.1;    // metres

} // namespace TGraphicsPedestrianGateLocal

TGraphicsPedestrianGate::TGraphicsPedestrianGate(TGraphicsPedestrianGateGroup* group)
    : QGraphicsPathItem(group)
    , mpGateGroup(group)
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setPen(QPen(QBrush(Qt::blue), m2p(TGraphicsPedestrianGateLocal::kOutlineWidth), Qt::SolidLine, Qt::RoundCap));
    setBrush(Qt::NoBrush);
    setZValue(-1.0);
    resetPath();
}

TGraphicsPedestrianGate::~TGraphicsPedestrianGate()
{
    delete mpQueue;
}

void TGraphicsPedestrianGate::resetPath()
{
    const double a = m2p(mWidth) / 2.0;
    const double b = m2p(mLength) / 2.0;
    const double c = m2p(TGraphicsPedestrianGateLocal::kArrowHead);
    QPainterPath arrow(QPointF(-a, -b));
    arrow.lineTo(-a, b - c);
    arrow.lineTo(0.0, b);
    arrow.lineTo(a, b - c);
    arrow.lineTo(a, -b);
    arrow.lineTo(0.0, -b + c);
    arrow.closeSubpath();
    setPath(arrow);
}

void TGraphicsPedestrianGate::setLength(double metres)
{
    mLength = metres;
    resetPath();
}

void TGraphicsPedestrianGate::setWidth(double metres)
{
    mWidth = metres;
    resetPath();
}

void TGraphicsPedestrianGate::setOpened(bool opened)
{
    if (opened == mbOpened)
        return;
    mbOpened = opened;
    emit gateOpenStatusChanged(opened);
}

IPedestrian* TGraphicsPedestrianGate::dispathPassingPedestrian()
{
    if (mlWaiting.isEmpty())
        return nullptr;
    mpPassing = mlWaiting.takeFirst();
    return mpPassing;
}

QPointF TGraphicsPedestrianGate::toScene(QPointF local) const
{
    return mapToScene(local);
}

PedestrianQueue* TGraphicsPedestrianGate::prepareQueue()
{
    if (mQueueLength < TGraphicsPedestrianGateLocal::kShortestQueue)
        return nullptr;
    const double b = m2p(mLength) / 2.0;
    const double join = m2p(mExtensionJoinWidth);
    QPainterPath line(toScene(QPointF(0.0, -b - join - m2p(mQueueLength))));
    line.lineTo(toScene(QPointF(0.0, -b - join)));
    if (mpQueue)
        mpQueue->setQueuePath(line);
    else
        mpQueue = new PedestrianQueue(line);
    // Its pedestrians leave only when the gate lets them pass.
    mpQueue->setPassable(true);
    mpQueue->setServiceTime(std::numeric_limits<double>::infinity());
    return mpQueue;
}

QPointF TGraphicsPedestrianGate::getScenePos() const
{
    return parentItem() ? parentItem()->mapToScene(pos()) : pos();
}

QPolygonF TGraphicsPedestrianGate::getScenePolygon() const
{
    const double a = m2p(mWidth) / 2.0;
    const double b = m2p(mLength) / 2.0;
    return mapToScene(QPolygonF({QPointF(-a, -b), QPointF(-a, b), QPointF(a, b), QPointF(a, -b), QPointF(-a, -b)}));
}

double TGraphicsPedestrianGate::getSceneAngle() const
{
    const double b = m2p(mLength) / 2.0;
    return QLineF(toScene(QPointF(0.0, -b)), toScene(QPointF(0.0, b))).angle();
}

QLineF TGraphicsPedestrianGate::getPassGateLine() const
{
    const double reach = m2p(mLength) / 2.0 + m2p(mExtensionJoinWidth);
    return QLineF(toScene(QPointF(0.0, -reach)), toScene(QPointF(0.0, reach)));
}

double TGraphicsPedestrianGate::getPassLength() const
{
    return getPassGateLine().length();
}

QPointF TGraphicsPedestrianGate::getStartPrepareScenePoint() const
{
    return getPassGateLine().p1();
}

QPointF TGraphicsPedestrianGate::getPassedGateScenePoint() const
{
    return getPassGateLine().p2();
}

void TGraphicsPedestrianGate::clearPedestrianPathPoints()
{
    const QList<TGraphicsPedestrianPathPoint*> points = mlPathPoint;
    mlPathPoint.clear();
    for (TGraphicsPedestrianPathPoint* point : points) {
        point->setSelected(false);
        point->setParentItem(nullptr);
        if (QGraphicsScene* qscene = point->scene())
            qscene->removeItem(point);
        delete point;
    }
}

void TGraphicsPedestrianGate::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const bool selected = option && (option->state & QStyle::State_Selected);
    QStyleOptionGraphicsItem plain;
    if (option)
        plain = *option;
    plain.state &= ~QStyle::State_Selected;
    QGraphicsPathItem::paint(painter, &plain, widget);
    if (selected) {
        painter->setPen(QPen(QBrush(Qt::red), m2p(TGraphicsPedestrianGateLocal::kOutlineWidth), Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(shape());
    }
}

QVariant TGraphicsPedestrianGate::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged || change == ItemTransformHasChanged || change == ItemRotationHasChanged) {
        // Path points on the gate stand where the gate stands.
        for (TGraphicsPedestrianPathPoint* point : qAsConst(mlPathPoint))
            point->setPos(pos());
    }
    return QGraphicsPathItem::itemChange(change, value);
}
