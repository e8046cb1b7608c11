#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"

#include "VELK_DB/records/pedestrian/PedestrianRegion.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/RegionMessager.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractGraphicsShapeItem>

#include <algorithm>

namespace IGraphicsRegionItemLocal {

constexpr char kRegionIdSequence[] = "PedestrianRegion";
constexpr char kDefaultRegionColor[] = "#AAA8B3";

} // namespace IGraphicsRegionItemLocal

IGraphicsRegionItem::IGraphicsRegionItem(QAbstractGraphicsShapeItem* item, bool newId)
    : mPenWidthBase(m2p(0.01))
    , mpRegionItem(item)
    , mRegionColor(QString::fromLatin1(IGraphicsRegionItemLocal::kDefaultRegionColor))
{
    if (newId) {
        mId = PedestrianItemTools::drawId(QString::fromLatin1(IGraphicsRegionItemLocal::kRegionIdSequence));
        if (mId > 0)
            mName = QString::number(mId);
    }
    mpMessager = new RegionMessager(this);
}

IGraphicsRegionItem::~IGraphicsRegionItem()
{
    announceDestruction();
    delete mpHeatMap;
}

void IGraphicsRegionItem::announceDestruction()
{
    if (!mpMessager)
        return;
    RegionMessager* messager = mpMessager;
    mpMessager = nullptr;
    delete messager;
    // A region that dies while a layer still lists it would leave that layer
    // with a dangling entry.
    if (gpLayerManager)
        gpLayerManager->onPedestrianRegionItemRemoved(this);
}

double IGraphicsRegionItem::getLimitSpeedFactor()
{
    return mExpectSpeedFactor;
}

template <typename Point>
Point* IGraphicsRegionItem::placePathPoint(IPedestrianNetContext* context, QPointF scenePos)
{
    if (!mpRegionItem)
        return nullptr;
    const QPointF local = mpRegionItem->mapFromScene(scenePos);
    if (!mpRegionItem->contains(local))
        return nullptr;
    auto* point = new Point(context, mpRegionItem);
    if (point->getId() < 1) {
        delete point;
        return nullptr;
    }
    point->setPos(local);
    return point;
}

TGraphicsPedestrianPathStartPoint* IGraphicsRegionItem::addPedestrianPathStartPoint(IPedestrianNetContext* context,
                                                                                    QPointF scenePos)
{
    return placePathPoint<TGraphicsPedestrianPathStartPoint>(context, scenePos);
}

TGraphicsPedestrianPathEndPoint* IGraphicsRegionItem::addPedestrianPathEndPoint(IPedestrianNetContext* context,
                                                                                QPointF scenePos)
{
    return placePathPoint<TGraphicsPedestrianPathEndPoint>(context, scenePos);
}

TGraphicsPedestrianPathPoint* IGraphicsRegionItem::addPedestrianPathPoint(IPedestrianNetContext* context,
                                                                          QPointF scenePos)
{
    return placePathPoint<TGraphicsPedestrianPathPoint>(context, scenePos);
}

TGraphicsPedestrianDecisionPoint* IGraphicsRegionItem::addPedestrianDecisionPoint(IPedestrianNetContext* context,
                                                                                  QPointF scenePos)
{
    return placePathPoint<TGraphicsPedestrianDecisionPoint>(context, scenePos);
}

void IGraphicsRegionItem::setSceneLine(QLineF)
{
}

void IGraphicsRegionItem::restrictModify(bool locked)
{
    mbLocked = locked;
}

void IGraphicsRegionItem::updateHeatMap(QImage* image)
{
    delete mpHeatMap;
    mpHeatMap = image;
    if (mpRegionItem)
        mpRegionItem->update();
}

void IGraphicsRegionItem::backupDBData()
{
}

bool IGraphicsRegionItem::recordOperation()
{
    return false;
}

void IGraphicsRegionItem::recordRemoveOperation(OneOper* oper)
{
    if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
        context->recordRegionSubItemRemoveOperation(this, oper);
}

long IGraphicsRegionItem::getId() const
{
    return mId;
}

QString IGraphicsRegionItem::getName() const
{
    return mName;
}

void IGraphicsRegionItem::setName(QString name)
{
    mName = name;
}

QColor IGraphicsRegionItem::getRegionColor() const
{
    return mRegionColor;
}

void IGraphicsRegionItem::setRegionColor(QColor color)
{
    mRegionColor = color;
    if (mpRegionItem)
        mpRegionItem->setBrush(QBrush(color));
}

QPointF IGraphicsRegionItem::getPosition(UnitOfMeasure unit) const
{
    if (!mpRegionItem)
        return QPointF();
    const QPointF pos = mpRegionItem->pos();
    const double scale = PedestrianItemTools::netScale();
    return QPointF(UnitConversion::fromScene(pos.x(), unit, scale), UnitConversion::fromScene(pos.y(), unit, scale));
}

void IGraphicsRegionItem::setPosition(QPointF point, UnitOfMeasure unit)
{
    if (!mpRegionItem)
        return;
    const double scale = PedestrianItemTools::netScale();
    mpRegionItem->setPos(UnitConversion::toScene(point.x(), unit, scale), UnitConversion::toScene(point.y(), unit, scale));
}

int IGraphicsRegionItem::getGType() const
{
    return mpRegionItem ? mpRegionItem->type() : 0;
}

bool IGraphicsRegionItem::isEvaluationRegion() const
{
    return mbEvaluation;
}

void IGraphicsRegionItem::setEvaluationRegion(bool evaluation)
{
    mbEvaluation = evaluation;
}

double IGraphicsRegionItem::getExpectSpeedFactor()
{
    return mExpectSpeedFactor;
}

void IGraphicsRegionItem::setExpectSpeedFactor(double factor)
{
    mExpectSpeedFactor = factor;
}

double IGraphicsRegionItem::getElevation()
{
    return mElevation;
}

void IGraphicsRegionItem::setElevation(double elevation)
{
    mElevation = elevation;
}

QPolygonF IGraphicsRegionItem::getPolygon(bool)
{
    return QPolygonF();
}

long IGraphicsRegionItem::getLayerId()
{
    return mLayerId;
}

void IGraphicsRegionItem::setLayerId(long layerId)
{
    if (!gpLayerManager || !gpLayerManager->validLayerId(layerId))
        return;
    mLayerId = layerId;
    gpLayerManager->onRegionLayerInfoUpdated(this);
}

bool IGraphicsRegionItem::isObstacle()
{
    return mbObstacle;
}

void IGraphicsRegionItem::setObstacle(bool obstacle)
{
    mbObstacle = obstacle;
}

bool IGraphicsRegionItem::isBoardingArea()
{
    return mbBoarding;
}

void IGraphicsRegionItem::setIsBoardingArea(bool boarding)
{
    mbBoarding = boarding;
}

bool IGraphicsRegionItem::isAlightingArea()
{
    return mbAlighting;
}

void IGraphicsRegionItem::setIsAlightingArea(bool alighting)
{
    mbAlighting = alighting;
}

PedestrianRegion IGraphicsRegionItem::getDBData() const
{
    const QPointF pos = mpRegionItem ? mpRegionItem->pos() : QPointF();
    const double rotation = mpRegionItem ? mpRegionItem->rotation() : 0.0;
    return PedestrianRegion(mId, mLayerId, pos, mElevation, rotation, mName, mRegionColor.name(),
                            mExpectSpeedFactor, mbObstacle, mbBoarding, mbAlighting, mbEvaluation);
}

void IGraphicsRegionItem::setDBData(const PedestrianRegion* record, bool takeId)
{
    if (!record)
        return;
    if (takeId)
        setId(record->id);
    setName(record->name);
    setExpectSpeedFactor(record->expectSpeedFactor);
    setPosition(record->pos, UnitOfMeasure::Default);
    setItemRotation(record->rotation);
    setRegionColor(QColor(record->color));
    setObstacle(record->isObstacle);
    setIsBoardingArea(record->isBoardingArea);
    setIsAlightingArea(record->isAlightingArea);
    setElevation(record->elevation);
    setEvaluationRegion(record->isEvaluationArea);
    setLayerId(record->layerId);
}

void IGraphicsRegionItem::setId(long id)
{
    mId = id;
}

bool IGraphicsRegionItem::isPassengerArea()
{
    return isBoardingArea() || isAlightingArea();
}

double IGraphicsRegionItem::getLayerHeight()
{
    return gpLayerManager ? gpLayerManager->getLayerHeightById(getLayerId()) : 0.0;
}

double IGraphicsRegionItem::getElevationWithLayerHeight()
{
    return getLayerHeight() + getElevation();
}

void IGraphicsRegionItem::setItemRotation(double degrees)
{
    if (mpRegionItem)
        mpRegionItem->setRotation(degrees);
}

double IGraphicsRegionItem::getZValue() const
{
    return mpRegionItem ? mpRegionItem->zValue() : 0.0;
}

bool IGraphicsRegionItem::isVisible() const
{
    return mpRegionItem && mpRegionItem->isVisible();
}

QRectF IGraphicsRegionItem::getSceneBoundingRect() const
{
    return mpRegionItem ? mpRegionItem->mapRectToScene(mpRegionItem->boundingRect()) : QRectF();
}

QPainterPath IGraphicsRegionItem::getSceneShape() const
{
    return mpRegionItem ? mpRegionItem->mapToScene(mpRegionItem->shape()) : QPainterPath();
}

TGraphicsPolygonItem* IGraphicsRegionItem::getPolygonItem()
{
    if (!mpRegionItem)
        return nullptr;
    const QPolygonF polygon = getPolygon(false);
    if (polygon.isEmpty())
        return nullptr;
    auto* area = new TGraphicsPolygonItem(mpRegionItem->mapToScene(polygon));
    if (!area->isIdValid()) {
        delete area;
        return nullptr;
    }
    return area;
}

void IGraphicsRegionItem::itemPaint(QPainter* painter)
{
    if (!mpRegionItem)
        return;
    if (isObstacle()) {
        // Diagonal stripes of the region colour and white.
        const QRectF bounds = mpRegionItem->boundingRect();
        const double half = std::max(bounds.width(), bounds.height()) / 2.0;
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
        const double stripe = m2p(0.3);
        const QColor colour = getRegionColor();
        if (half > 0.0 && stripe > 0.0) {
            for (int k = 0; 2.0 * k * stripe < half; ++k) {
                gradient.setColorAt(2.0 * k * stripe / half, colour);
                const double white = (2.0 * k + 1.0) * stripe / half;
                if (white <= 1.0)
                    gradient.setColorAt(white, Qt::white);
            }
        }
        mpRegionItem->setBrush(QBrush(gradient));
        return;
    }
    mpRegionItem->setBrush(QBrush(getRegionColor()));
    if (mpHeatMap && painter) {
        painter->setPen(Qt::NoPen);
        painter->drawImage(mpRegionItem->boundingRect(), *mpHeatMap);
    }
}

void IGraphicsRegionItem::paintForSelection(QPainter* painter)
{
    if (!mpRegionItem || !painter)
        return;
    QPen pen(QBrush(Qt::red), m2p(0.2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mpRegionItem->shape());
}

QVariant IGraphicsRegionItem::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case QGraphicsItem::ItemPositionChange:
        if (mpRegionItem && (PedestrianItemTools::simulationRunning() || mbLocked))
            return mpRegionItem->pos();
        return value;
    case QGraphicsItem::ItemPositionHasChanged:
    case QGraphicsItem::ItemRotationHasChanged:
        updateRelatedPaths();
        return value;
    case QGraphicsItem::ItemVisibleHasChanged:
        if (!value.toBool())
            hideFittingPaths();
        return value;
    case QGraphicsItem::ItemScaleChange:
        if (mpRegionItem) {
            const double scale = value.toDouble();
            QPen pen = mpRegionItem->pen();
            pen.setWidthF(scale != 0.0 ? mPenWidthBase / scale : mPenWidthBase);
            mpRegionItem->setPen(pen);
        }
        return value;
    default:
        return value;
    }
}

QList<TGraphicsPedestrianPathPoint*> IGraphicsRegionItem::childPathPoints() const
{
    QList<TGraphicsPedestrianPathPoint*> points;
    if (!mpRegionItem)
        return points;
    const QList<QGraphicsItem*> children = mpRegionItem->childItems();
    for (QGraphicsItem* child : children) {
        if (PedestrianItemTools::isPathPointType(child->type())) {
            if (auto* point = dynamic_cast<TGraphicsPedestrianPathPoint*>(child))
                points.append(point);
        }
    }
    return points;
}

void IGraphicsRegionItem::updateRelatedPaths()
{
    const QList<TGraphicsPedestrianPathPoint*> points = childPathPoints();
    for (TGraphicsPedestrianPathPoint* point : points)
        point->updateRelatedPaths();
}

void IGraphicsRegionItem::hideFittingPaths()
{
    IPedestrianNetContext* context = PedestrianNetContextProvider::getContext();
    if (!context || !mpRegionItem)
        return;
    const QList<QGraphicsItem*> children = mpRegionItem->childItems();
    for (QGraphicsItem* child : children) {
        if (child->type() == NetItemType::GPedestrianPathStartPointType) {
            if (auto* start = dynamic_cast<TGraphicsPedestrianPathStartPoint*>(child))
                context->hidPedestrianPath(start);
        } else if (child->type() == NetItemType::GPedestrianPathEndPointType) {
            if (auto* end = dynamic_cast<TGraphicsPedestrianPathEndPoint*>(child))
                context->hidPedestrianPath(end);
        }
    }
}

void IGraphicsRegionItem::resetPathPointPos(QPointF delta)
{
    if (!mpRegionItem)
        return;
    const QList<TGraphicsPedestrianPathPoint*> points = childPathPoints();
    for (TGraphicsPedestrianPathPoint* point : points) {
        const QPointF scenePos = point->scenePos() + delta;
        point->setPos(mpRegionItem->mapFromScene(scenePos));
        point->updateRelatedPaths();
    }
}
