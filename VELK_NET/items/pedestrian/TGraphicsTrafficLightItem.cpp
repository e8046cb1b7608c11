#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QGraphicsEllipseItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>
#include <QtWidgets/QWidget>

#include <cmath>

const double TGraphicsTrafficLightItem::mWidth = 1.0;

namespace TGraphicsTrafficLightItemLocal {

constexpr double kOutlineWidth = 0.01;   // metres
constexpr char kLabelFont[] = "宋体";
constexpr int kLabelWeight = 75;

} // namespace TGraphicsTrafficLightItemLocal

TGraphicsTrafficLightItem::TGraphicsTrafficLightItem(TGraphicsCrossWalkItem* crossWalk, CrossWalkSignalLamp* record)
    : ICrosswalkSignalLamp(crossWalk)
    , mpRecord(record)
    , mpCrossWalk(crossWalk)
    , mpDisc(new QGraphicsEllipseItem(this))
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setBrush(QBrush(Qt::gray));
    setPen(QPen(QBrush(Qt::white), m2p(TGraphicsTrafficLightItemLocal::kOutlineWidth)));
    mpDisc->setPen(Qt::NoPen);
    setDiscColour(Qt::gray, Qt::darkGray);
    resetPath();
    if (mpRecord)
        setPos(mpRecord->pos);
    connect(this, &TGraphicsTrafficLightItem::sigColorChange, this, &TGraphicsTrafficLightItem::onColorChanged);
}

TGraphicsTrafficLightItem::~TGraphicsTrafficLightItem()
{
    delete mpRecord;
    mpRecord = nullptr;
    if (mpCrossWalk)
        mpCrossWalk->removeTrafficLight(this);
    if (gpScene)
        gpScene->mlCrossWalkTrafficLight.removeAll(this);
    mStatusList.drain(gLampStatusMemPool_);
}

long TGraphicsTrafficLightItem::id()
{
    return mpRecord ? mpRecord->crossWalkTrafficLightId : 0;
}

void TGraphicsTrafficLightItem::setDistToStart(double, UnitOfMeasure)
{
}

QColor TGraphicsTrafficLightItem::colorByStr(QString word)
{
    return GSignalLamp::colorByStr(word);
}

void TGraphicsTrafficLightItem::storeColour(QColor colour)
{
    {
        QWriteLocker lock(&mColorLock);
        mLampColor = colour;
    }
    // After the lock: a receiver on this thread may read the colour.
    emit sigColorChange(colour);
}

void TGraphicsTrafficLightItem::setLampColor(QString color)
{
    storeColour(colorByStr(color));
}

void TGraphicsTrafficLightItem::setLampColor(QColor color)
{
    storeColour(color);
}

void TGraphicsTrafficLightItem::setLampColor(long, long long, QString color, long intervalLength,
                                             long intervalElapsed, long)
{
    mIntervalLengthMs = int(intervalLength);
    mIntervalElapsedMs = int(intervalElapsed);
    setLampColor(color);
}

QColor TGraphicsTrafficLightItem::lampColor() const
{
    QReadLocker lock(&mColorLock);
    return mLampColor;
}

QString TGraphicsTrafficLightItem::color()
{
    const QColor colour = lampColor();
    if (colour == QColor(Qt::red))
        return QStringLiteral("R");
    if (colour == QColor(Qt::green))
        return QStringLiteral("G");
    if (colour == QColor(Qt::yellow))
        return QStringLiteral("Y");
    return QStringLiteral("gray");
}

QString TGraphicsTrafficLightItem::name()
{
    return mpRecord ? mpRecord->name : QString();
}

void TGraphicsTrafficLightItem::setName(QString name)
{
    if (mpRecord)
        mpRecord->name = name;
}

void TGraphicsTrafficLightItem::setPhaseNumber(int)
{
}

ISignalPhase* TGraphicsTrafficLightItem::signalPhase()
{
    return mpRecord ? mpRecord->phase : nullptr;
}

QList<ISignalPhase*> TGraphicsTrafficLightItem::lsignalPhases()
{
    QList<ISignalPhase*> phases;
    if (mpRecord) {
        for (SignalPhase* phase : qAsConst(mpRecord->phases))
            phases.append(phase);
    }
    return phases;
}

QPolygonF TGraphicsTrafficLightItem::polygon()
{
    return QPolygonF();
}

IPedestrianCrossWalkRegion* TGraphicsTrafficLightItem::getICrossWalk() const
{
    return mpCrossWalk;
}

void TGraphicsTrafficLightItem::highlightGreen(bool on)
{
    if (gNetDisplayConfig.mbSimuRunning)
        return;
    setBrush(QBrush(on ? Qt::green : Qt::gray));
}

void TGraphicsTrafficLightItem::highlightYellow(bool on)
{
    if (gNetDisplayConfig.mbSimuRunning)
        return;
    setBrush(QBrush(on ? Qt::yellow : Qt::gray));
}

void TGraphicsTrafficLightItem::setDiscColour(QColor centre, QColor rim)
{
    const double a = m2p(mWidth);
    QRadialGradient gradient(QPointF(-a / 4.0, -a / 4.0), a / 2.0);
    gradient.setColorAt(0.0, centre);
    gradient.setColorAt(1.0, rim);
    mpDisc->setBrush(QBrush(gradient));
}

void TGraphicsTrafficLightItem::onColorChanged(QColor color)
{
    setBrush(QBrush(color));
    if (color == QColor(Qt::gray))
        setDiscColour(Qt::gray, Qt::darkGray);
    else
        setDiscColour(color, color);
    update();
}

void TGraphicsTrafficLightItem::recordStatus(double time)
{
    MemCache::MemNode<LampStatus>* node = gLampStatusMemPool_.take();
    LampStatus& status = node->data;
    const double scale = PedestrianItemTools::netScale();
    const QPointF p = pos();
    status.mTime = time;
    status.mScenePos = QVector3D(float(p.x()), float(p.y()), 0.0f);
    status.mMetricPos = QVector3D(float(p.x() * scale), float(-p.y() * scale), float(zValue() * scale));
    status.mTrafficLightId = mpRecord ? mpRecord->trafficLightId : 0;
    status.mPhaseId = mpRecord && mpRecord->phase ? int(mpRecord->phase->id()) : 0;
    status.mColor = color();
    // Whole seconds left in the colour interval, the fraction dropped.
    status.mRemaining = (mIntervalLengthMs - mIntervalElapsedMs) / 1000;
    mStatusList.append(node);
}

void TGraphicsTrafficLightItem::resetPath()
{
    const double a = m2p(mWidth);
    const double skew = mpCrossWalk ? mpCrossWalk->getAngle() : 0.0;
    const double across = m2p(mpCrossWalk ? mpCrossWalk->getAngleWidth() : 0.0);
    auto end = [&](QPointF from, double angle) {
        QLineF line(from, from + QPointF(1.0, 0.0));
        line.setLength(across / 2.0);
        line.setAngle(angle);
        return line.p2();
    };
    QPainterPath bar(end(QPointF(-a / 2.0, 0.0), skew - 90.0));
    bar.lineTo(end(QPointF(a / 2.0, 0.0), skew - 90.0));
    bar.lineTo(end(QPointF(a / 2.0, 0.0), skew + 90.0));
    bar.lineTo(end(QPointF(-a / 2.0, 0.0), skew + 90.0));
    bar.closeSubpath();
    setPath(bar);
    mpDisc->setRect(-a / 2.0, -a / 2.0, a, a);
    resetIdPath();
}

void TGraphicsTrafficLightItem::resetIdPath()
{
    if (!gNetDisplayConfig.mbSL_Id_DispOrNot) {
        delete mpIdLabel;
        mpIdLabel = nullptr;
        return;
    }
    if (!mpIdLabel) {
        mpIdLabel = new QGraphicsPathItem(this);
        mpIdLabel->setBrush(QBrush(Qt::white));
        mpIdLabel->setPen(Qt::NoPen);
    }
    QFont font(QString::fromUtf8(TGraphicsTrafficLightItemLocal::kLabelFont));
    font.setPointSizeF(1.0 / PedestrianItemTools::netScale());
    font.setWeight(TGraphicsTrafficLightItemLocal::kLabelWeight);
    const QString text = QString::number(id());
    const QPointF centre = QFontMetricsF(font).boundingRect(text).center();
    QPainterPath label;
    label.addText(-centre, font, text);
    mpIdLabel->setPath(label);
    // The text never reads upside down.
    const QPointF origin = mapFromScene(QPointF(0.0, 0.0));
    const QPointF along = mapFromScene(QPointF(1.0, 0.0));
    mpIdLabel->setRotation(along.x() - origin.x() < 0.0 ? -180.0 : 0.0);
}

void TGraphicsTrafficLightItem::onSceneScaleChanged(double)
{
    resetPath();
    QPen outline = pen();
    outline.setWidthF(m2p(TGraphicsTrafficLightItemLocal::kOutlineWidth));
    setPen(outline);
    const double a = m2p(mWidth);
    mpDisc->setRect(-a / 2.0, -a / 2.0, a, a);
}

void TGraphicsTrafficLightItem::onParentRotationChanged()
{
    resetIdPath();
}

QVector2D TGraphicsTrafficLightItem::getLocalDirection() const
{
    return mpRecord ? mpRecord->direction : QVector2D();
}

QVector2D TGraphicsTrafficLightItem::getDirection() const
{
    if (!mpRecord || !mpCrossWalk)
        return QVector2D();
    const QPointF tip = mpCrossWalk->mapToScene(mpRecord->direction.toPointF());
    const QPointF origin = mpCrossWalk->mapToScene(QPointF(0.0, 0.0));
    return QVector2D(tip - origin).normalized();
}

bool TGraphicsTrafficLightItem::isPositiveDirection() const
{
    if (!mpCrossWalk || !mpRecord)
        return false;
    return QVector2D::dotProduct(mpRecord->direction, mpCrossWalk->getLocalUnitDirectionFromStartToEnd()) > 0.0f;
}

void TGraphicsTrafficLightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QStyleOptionGraphicsItem fresh;
    if (widget)
        fresh.initFrom(widget);
    const bool selected = option && (option->state & QStyle::State_Selected);
    if (selected)
        fresh.state = QStyle::State_None;
    QGraphicsPathItem::paint(painter, &fresh, widget);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::yellow));
        painter->drawPath(shape());
    }
}

void TGraphicsTrafficLightItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mPressPos = pos();
    if (mpCrossWalk)
        mPressPoint = mpCrossWalk->mapFromScene(event->scenePos());
    mDragLine = QLineF(mPressPoint, mPressPoint);
    ICrosswalkSignalLamp::mousePressEvent(event);
}

void TGraphicsTrafficLightItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const GMapTool* tool = gpView ? gpView->mapTool() : nullptr;
    if (!tool || tool->type() != NetItemType::GSignalLampType || !mpCrossWalk) {
        event->ignore();
        return;
    }
    mDragLine = QLineF(mPressPoint, mpCrossWalk->mapFromScene(event->scenePos()));
    ICrosswalkSignalLamp::mouseMoveEvent(event);
}

void TGraphicsTrafficLightItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(pos() == mPressPos)) {
        PedestrianUndo::record(PedestrianUndo::kTextMoveCrossWalkLight, PedestrianUndo::copyOf(mPressPos), kType, id(),
                               ModifiedItem::kMoved);
    }
    ICrosswalkSignalLamp::mouseReleaseEvent(event);
}

QVariant TGraphicsTrafficLightItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && isSelected() && mpCrossWalk) {
        const QPointF constrained = mpCrossWalk->helpVerifyTrafficLightPos(mPressPos, mDragLine, this);
        return ICrosswalkSignalLamp::itemChange(change, constrained);
    }
    if (change == ItemPositionHasChanged && mpRecord) {
        // The record follows every move (also the pull-back onto a shortened
        // line), so that what is saved is where the light stands.
        mpRecord->pos = pos();
    }
    return ICrosswalkSignalLamp::itemChange(change, value);
}
