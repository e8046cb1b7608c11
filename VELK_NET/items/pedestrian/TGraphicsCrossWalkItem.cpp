#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/PedestrianGeometry.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>

namespace TGraphicsCrossWalkItemGeometry {

// The handles keep the walking line at least this long and the band this wide (metres).
constexpr double kMinLength = 2.0;
constexpr double kMinWidth = 1.0;
// Stripes: a gap of 1.5 widths before the first, 2.5 widths from stripe to stripe.
constexpr double kFirstGap = 1.5;
constexpr double kPitch = 2.5;
// The crossing proper is the outline shrunk a little, so that a waiting area on
// its edge is cut out whole.
constexpr double kCrossingShrink = 0.999;
// Lights are pulled back onto a shortened line once the drag has ended.
constexpr int kLightAdjustDelayMs = 10;

// cos of the skew, kept away from zero: a skew of ±90° would make the ends infinitely long.
double skewCosine(double degrees)
{
    const double cosine = std::cos(qDegreesToRadians(degrees));
    constexpr double kFloor = 1e-6;
    if (std::abs(cosine) < kFloor)
        return cosine < 0.0 ? -kFloor : kFloor;
    return cosine;
}

} // namespace TGraphicsCrossWalkItemGeometry

TGraphicsCrossWalkItem::TGraphicsCrossWalkItem(QLineF line, QObject* parent)
    : PedestrianRegionItem(parent, true)
{
    initItem();
    setBrush(QBrush(getRegionColor()));
    setSceneLine(line);
}

TGraphicsCrossWalkItem::TGraphicsCrossWalkItem(PedestrianCrossWalk* record, QObject* parent, bool newId)
    : PedestrianRegionItem(parent, newId)
{
    initItem();
    if (record) {
        setDBData(record, !newId);
        mLine = QLineF(record->startPoint, record->endPoint);
        mWidth = record->width;
        mRedLightSpeedFactor = record->redLightSpeedFactor;
        mAngle = record->crossWalkAngle;
    }
    resetCrossWalkItemPath();
    resetHelperPoints();
    centerOrigin();
}

TGraphicsCrossWalkItem::~TGraphicsCrossWalkItem()
{
    // Each light leaves mlTrafficLight (and the scene's list) as it dies.
    while (!mlTrafficLight.isEmpty()) {
        TGraphicsTrafficLightItem* light = mlTrafficLight.first();
        delete light;
        mlTrafficLight.removeAll(light);
    }
}

void TGraphicsCrossWalkItem::initItem()
{
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setPen(Qt::NoPen);
}

QPolygonF TGraphicsCrossWalkItem::corners() const
{
    const double half = m2p(mWidth) / 2.0 / TGraphicsCrossWalkItemGeometry::skewCosine(mAngle);
    QLineF edge = mLine;
    edge.setLength(half);
    edge.setAngle(edge.angle() + 90.0 + mAngle);
    QPolygonF polygon;
    polygon << edge.p2();
    edge.translate(mLine.p2() - mLine.p1());
    polygon << edge.p2();
    edge.setAngle(edge.angle() - 180.0);
    polygon << edge.p2();
    edge.translate(mLine.p1() - mLine.p2());
    polygon << edge.p2();
    return polygon;
}

void TGraphicsCrossWalkItem::resetCrossWalkItemPath()
{
    prepareGeometryChange();
    QPainterPath band;
    band.addPolygon(corners());
    band.closeSubpath();
    setPath(band);
    resetWhiteBlocks();
}

void TGraphicsCrossWalkItem::resetWhiteBlocks()
{
    for (QGraphicsPathItem* block : qAsConst(mlWhiteBlock)) {
        block->setParentItem(nullptr);
        delete block;
    }
    mlWhiteBlock.clear();

    const double stripe = m2p(mWhiteBlockWidth);
    const double length = mLine.length();
    if (!(stripe > 0.0) || !(length > 0.0))
        return;
    const QPointF step = PedestrianGeometry::unit(mLine.p2() - mLine.p1()) * stripe;
    QLineF edgeA = mLine;
    edgeA.setLength(m2p(mWidth / TGraphicsCrossWalkItemGeometry::skewCosine(mAngle)) / 2.0);
    edgeA.setAngle(mLine.angle() + 90.0 + mAngle);
    QLineF edgeB = edgeA;
    edgeB.setAngle(edgeA.angle() - 180.0);
    for (double covered = 0.0; length - TGraphicsCrossWalkItemGeometry::kPitch * stripe > covered; covered += TGraphicsCrossWalkItemGeometry::kPitch * stripe) {
        auto* block = new QGraphicsPathItem(this);
        block->setPen(Qt::NoPen);
        block->setBrush(QBrush(Qt::white));
        block->setZValue(-1.0);
        edgeA.translate(TGraphicsCrossWalkItemGeometry::kFirstGap * step);
        edgeB.translate(TGraphicsCrossWalkItemGeometry::kFirstGap * step);
        QPainterPath outline(edgeA.p2());
        outline.lineTo(edgeA.p2() + step);
        outline.lineTo(edgeB.p2() + step);
        outline.lineTo(edgeB.p2());
        outline.closeSubpath();
        block->setPath(outline);
        edgeA.translate(step);
        edgeB.translate(step);
        mlWhiteBlock.append(block);
    }
}

void TGraphicsCrossWalkItem::resetHelperPoints()
{
    deleteHelperPoints();
    mpStartControl = new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, StartControl);
    mpEndControl = new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, EndControl);
    mpLeftControl = new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, LeftControl);
    mpRightControl = new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, RightControl);
    for (QGraphicsItem* handle : {static_cast<QGraphicsItem*>(mpStartControl), static_cast<QGraphicsItem*>(mpEndControl),
                                  static_cast<QGraphicsItem*>(mpLeftControl),
                                  static_cast<QGraphicsItem*>(mpRightControl)})
        adoptHelperPoint(handle);
    adoptHelperPoint(new TGraphicsHelpRotateItem(this));
}

void TGraphicsCrossWalkItem::resetLightPaths()
{
    for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight))
        light->resetPath();
}

void TGraphicsCrossWalkItem::setWidth(double width)
{
    mWidth = width;
    resetCrossWalkItemPath();
    resetLightPaths();
    emit rectChange();
}

void TGraphicsCrossWalkItem::setAngle(double angle)
{
    mAngle = angle;
    resetCrossWalkItemPath();
    resetLightPaths();
    emit rectChange();
}

double TGraphicsCrossWalkItem::getAngleWidth() const
{
    return mWidth / TGraphicsCrossWalkItemGeometry::skewCosine(mAngle);
}

QList<QPointF> TGraphicsCrossWalkItem::getCenterPoints()
{
    return {mapToScene(mLine.p1()), mapToScene(mLine.p2())};
}

QLineF TGraphicsCrossWalkItem::getSceneLine(UnitOfMeasure unit)
{
    const double factor = UnitConversion::fromScene(1.0, unit, PedestrianItemTools::netScale());
    return QLineF(mapToScene(mLine.p1()) * factor, mapToScene(mLine.p2()) * factor);
}

void TGraphicsCrossWalkItem::setSceneLine(QLineF line)
{
    const double length = line.length();
    mLine = QLineF(-length / 2.0, 0.0, length / 2.0, 0.0);
    resetCrossWalkItemPath();
    setRotation(-line.angle());
    resetHelperPoints();
    centerOrigin();
}

QVector2D TGraphicsCrossWalkItem::getUnitDirectionFromStartToEnd()
{
    return QVector2D(mapToScene(mLine.p2()) - mapToScene(mLine.p1())).normalized();
}

QVector2D TGraphicsCrossWalkItem::getLocalUnitDirectionFromStartToEnd()
{
    return QVector2D(mLine.p2() - mLine.p1()).normalized();
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsCrossWalkItem::getStartControlPoint()
{
    return mpStartControl;
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsCrossWalkItem::getEndControlPoint()
{
    return mpEndControl;
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsCrossWalkItem::getLeftControlPoint()
{
    return mpLeftControl;
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsCrossWalkItem::getRightControlPoint()
{
    return mpRightControl;
}

QList<QPolygonF> TGraphicsCrossWalkItem::getWhiteBlockPolygons()
{
    const double scale = PedestrianItemTools::netScale();
    QList<QPolygonF> polygons;
    for (QGraphicsPathItem* block : qAsConst(mlWhiteBlock)) {
        const QPolygonF local = mapFromItem(block, block->path().toFillPolygon(QTransform()));
        QPolygonF metres;
        for (const QPointF& point : mapToScene(local))
            metres << point * scale;
        polygons.append(metres);
    }
    return polygons;
}

QPolygonF TGraphicsCrossWalkItem::getPolygon(bool inScene) const
{
    QPolygonF polygon = corners();
    polygon << polygon.first();
    return inScene ? mapToScene(polygon) : polygon;
}

QPointF TGraphicsCrossWalkItem::getPos(HelpDotType kind, int index)
{
    if (kind != ControlPointDot)
        return QPointF(0.0, 0.0);
    const QPointF middle = (mLine.p1() + mLine.p2()) / 2.0;
    const double half = m2p(mWidth) / 2.0;
    switch (index) {
    case StartControl:
        return mLine.p1();
    case EndControl:
        return mLine.p2();
    case LeftControl: {
        QLineF side(middle, mLine.p2());
        const double angle = side.angle();
        side.setLength(half);
        side.setAngle(angle + 90.0);
        return side.p2();
    }
    case RightControl: {
        QLineF side(middle, mLine.p1());
        const double angle = side.angle();
        side.setLength(half);
        side.setAngle(angle + 90.0);
        return side.p2();
    }
    default:
        return QPointF(0.0, 0.0);
    }
}

void TGraphicsCrossWalkItem::helpVerifyPos(QPointF& point, HelpDotType kind, int index)
{
    if (kind != ControlPointDot)
        return;
    if (index == StartControl || index == EndControl) {
        // The end stays on the line, which never gets shorter than 2 m nor turns.
        const QPointF fixed = index == StartControl ? mLine.p2() : mLine.p1();
        const QPointF dragged = index == StartControl ? mLine.p1() : mLine.p2();
        const QPointF u = PedestrianGeometry::unit(dragged - fixed);
        point = fixed + u * std::max(m2p(TGraphicsCrossWalkItemGeometry::kMinLength), PedestrianGeometry::dot(point - fixed, u));
    } else if (index == LeftControl || index == RightControl) {
        // On the perpendicular through the middle; the band never narrower than 1 m.
        const QPointF opposite = getPos(ControlPointDot, index == LeftControl ? RightControl : LeftControl);
        const QPointF current = getPos(ControlPointDot, index);
        const QPointF u = PedestrianGeometry::unit(current - opposite);
        point = opposite + u * std::max(m2p(TGraphicsCrossWalkItemGeometry::kMinWidth), PedestrianGeometry::dot(point - opposite, u));
    }
}

void TGraphicsCrossWalkItem::onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index)
{
    if (kind == ControlPointDot) {
        if (index == StartControl) {
            mLine.setP1(point);
        } else if (index == EndControl) {
            mLine.setP2(point);
        } else if (index == LeftControl || index == RightControl) {
            QPointF start = mLine.p1();
            QPointF end = mLine.p2();
            PedestrianGeometry::shiftBandSide(start, end, mWidth, getPos(ControlPointDot, index), point, &m2p, &p2m);
            mLine = QLineF(start, end);
        }
    }
    resetCrossWalkItemPath();
    resetLightPaths();
    emit rectChange();
}

void TGraphicsCrossWalkItem::centerOrigin()
{
    const QPointF centre = boundingRect().center();
    const QPointF sceneCentre = mapToScene(centre);
    const QPointF position = pos();
    mLine.translate(-centre);
    resetCrossWalkItemPath();
    setPos(sceneCentre);
    resetPathPointPos(position - sceneCentre);
    emit rectChange();
}

void TGraphicsCrossWalkItem::onHelperDotMovingStatusChanged(bool moving)
{
    if (moving) {
        backupDBData();
        return;
    }
    QTimer::singleShot(TGraphicsCrossWalkItemGeometry::kLightAdjustDelayMs, this, [this] { adjustTrafficLightPos(); });
    recordOperation();
}

void TGraphicsCrossWalkItem::onSceneScaleChanged(double factor)
{
    mWidth *= factor;
    resetCrossWalkItemPath();
    emit scaleChange();
    emit rectChange();
}

QVariant TGraphicsCrossWalkItem::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = PedestrianRegionItem::itemChange(change, value);
    if (change == ItemRotationHasChanged) {
        for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight))
            light->onParentRotationChanged();
    }
    return result;
}

PedestrianCrossWalk TGraphicsCrossWalkItem::getDbData() const
{
    return PedestrianCrossWalk(getDBData(), mLine.p1(), mLine.p2(), mWidth, mRedLightSpeedFactor, mAngle);
}

void TGraphicsCrossWalkItem::restoreFromDbData(const PedestrianCrossWalk* record)
{
    if (!record)
        return;
    const QPointF before = getPosition();
    setDBData(record, true);
    mLine = QLineF(record->startPoint, record->endPoint);
    mWidth = record->width;
    mAngle = record->crossWalkAngle;
    setRedLightSpeedFactor(record->redLightSpeedFactor);
    resetCrossWalkItemPath();
    resetHelperPoints();
    centerOrigin();
    if (!(before == record->pos))
        resetPathPointPos(before - record->pos);
    resetLightPaths();
}

void TGraphicsCrossWalkItem::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsCrossWalkItem::recordOperation()
{
    const PedestrianCrossWalk current = getDbData();
    const PedestrianCrossWalk& backup = mBackupDbData;
    if (PedestrianUndo::sameRegion(current, backup) && current.startPoint == backup.startPoint
        && current.endPoint == backup.endPoint && current.width == backup.width
        && current.redLightSpeedFactor == backup.redLightSpeedFactor && current.crossWalkAngle == backup.crossWalkAngle)
        return false;
    PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(backup), kType, getId(),
                           ModifiedItem::kDataChanged);
    return true;
}

void TGraphicsCrossWalkItem::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kRemoved);
}

void TGraphicsCrossWalkItem::initIntersectInfo()
{
    QList<IGraphicsRegionItem*> candidates;
    auto qualifies = [this](IGraphicsRegionItem* region) {
        return region && region != static_cast<IGraphicsRegionItem*>(this) && !region->isObstacle()
               && region->getLayerId() == getLayerId() && region->getGType() != kType;
    };
    if (scene()) {
        const QList<QGraphicsItem*> colliding = collidingItems(Qt::IntersectsItemShape);
        for (QGraphicsItem* item : colliding) {
            auto* region = dynamic_cast<IGraphicsRegionItem*>(item);
            if (qualifies(region))
                candidates.append(region);
        }
    } else if (gpScene) {
        const QList<IGraphicsRegionItem*> regions = gpScene->getAllPedestrianRegions();
        for (IGraphicsRegionItem* region : regions) {
            if (region && region->getItem() && qualifies(region)
                && collidesWithItem(region->getItem(), Qt::IntersectsItemShape))
                candidates.append(region);
        }
    }

    mIntersectInfo.waitingAreas.clear();
    const QPainterPath outline = mapToScene(path());
    const QPointF start = mapToScene(mLine.p1());
    const QPointF end = mapToScene(mLine.p2());
    for (IGraphicsRegionItem* region : qAsConst(candidates)) {
        CrossWalkIntersectArea waiting;
        waiting.id = QUuid::createUuid();
        waiting.area = outline.intersected(region->getSceneShape());
        waiting.center = waiting.area.boundingRect().center();
        waiting.region = region;
        const bool nearStart = QLineF(waiting.center, start).length() < QLineF(waiting.center, end).length();
        waiting.direction = QVector2D(nearStart ? end - start : start - end).normalized();
        for (TGraphicsTrafficLightItem* light : qAsConst(mlTrafficLight)) {
            if (QVector2D::dotProduct(light->getDirection(), waiting.direction) > 0.0f) {
                waiting.trafficLight = light;
                break;
            }
        }
        mIntersectInfo.waitingAreas.append(waiting);
    }

    const QPointF centre = outline.boundingRect().center();
    QTransform shrink;
    shrink.translate(centre.x(), centre.y());
    shrink.scale(TGraphicsCrossWalkItemGeometry::kCrossingShrink, TGraphicsCrossWalkItemGeometry::kCrossingShrink);
    shrink.translate(-centre.x(), -centre.y());
    QPainterPath crossing = shrink.map(outline);
    for (const CrossWalkIntersectArea& waiting : qAsConst(mIntersectInfo.waitingAreas))
        crossing = crossing.subtracted(waiting.area);
    mIntersectInfo.crossingArea = crossing;
}
