#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianGeometry.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QVector2D>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

namespace TGraphicsQueueRegionItemGeometry {

// Handles keep the slope at least this long, the band this wide (metres).
constexpr double kMinimum = 1.0;

// Bounded from below last: a range that closed up keeps the lower bound.
double bounded(double value, double low, double high)
{
    return std::max(low, std::min(high, value));
}

} // namespace TGraphicsQueueRegionItemGeometry

TGraphicsQueueRegionItem::TGraphicsQueueRegionItem(PedestrianQueueRegion* record, QGraphicsItem* parent, bool newId)
    : PedestrianRegionItem(nullptr, newId)
{
    setParentItem(parent);
    initItem();
    if (record) {
        setStairType(StairType(record->stairType));
        applyStairFields(record);
        resetQueueRegionItemPath();
        // The whole region part, so that the record comes back as it was stored.
        setDBData(record, !newId);
    } else {
        resetQueueRegionItemPath();
    }
    resetHelperPoints();
    centerOrigin();
}

TGraphicsQueueRegionItem::TGraphicsQueueRegionItem(QLineF line, QGraphicsItem* parent)
    : PedestrianRegionItem(nullptr, true)
{
    setParentItem(parent);
    initItem();
    setBrush(QBrush(getRegionColor()));
    setSceneLine(line);
}

TGraphicsQueueRegionItem::~TGraphicsQueueRegionItem() = default;

void TGraphicsQueueRegionItem::initItem()
{
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setPen(Qt::NoPen);
}

void TGraphicsQueueRegionItem::applyStairFields(const PedestrianQueueRegion* record)
{
    mStartPoint = record->startPoint;
    mEndPoint = record->endPoint;
    mWidth = record->width;
    mStartConnectionLength = record->startConnectionAreaLength;
    mEndConnectionLength = record->endConnectionAreaLength;
    mEndLayerId = record->endLayerId;
    mTransmissionSpeed = record->transmissionSpeed;
    mHeadroom = record->headroom;
    mClearWidth = record->clearWidth;
    mbShowOnTop = record->showOnTop;
}

QPointF TGraphicsQueueRegionItem::direction() const
{
    return PedestrianGeometry::unit(mEndPoint - mStartPoint);
}

QPointF TGraphicsQueueRegionItem::normal() const
{
    return PedestrianGeometry::normal(mStartPoint, mEndPoint);
}

QPointF TGraphicsQueueRegionItem::mainStart() const
{
    return mStartPoint + direction() * m2p(mStartConnectionLength);
}

QPointF TGraphicsQueueRegionItem::mainEnd() const
{
    return mEndPoint - direction() * m2p(mEndConnectionLength);
}

void TGraphicsQueueRegionItem::resetQueueRegionItemPath()
{
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    prepareGeometryChange();
    setPath(PedestrianGeometry::closedPolygon(QPolygonF({mStartPoint + o, mEndPoint + o, mEndPoint - o, mStartPoint - o})));
    resetConnectionArea();
}

void TGraphicsQueueRegionItem::resetConnectionArea()
{
    if (!mpStartArea) {
        mpStartArea = new QGraphicsPathItem(this);
        mpStartArea->setPen(Qt::NoPen);
        mpStartArea->setBrush(QBrush(Qt::green));
    }
    if (!mpEndArea) {
        mpEndArea = new QGraphicsPathItem(this);
        mpEndArea->setPen(Qt::NoPen);
    }
    mpEndArea->setBrush(QBrush(mStairType == Staircase ? Qt::green : Qt::red));
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    const QPointF startStep = direction() * m2p(mStartConnectionLength);
    mpStartArea->setPath(PedestrianGeometry::closedPolygon(
        QPolygonF({mStartPoint + o, mStartPoint + o + startStep, mStartPoint - o + startStep, mStartPoint - o})));
    const QPointF endStep = -direction() * m2p(mEndConnectionLength);
    mpEndArea->setPath(
        PedestrianGeometry::closedPolygon(QPolygonF({mEndPoint + o, mEndPoint + o + endStep, mEndPoint - o + endStep, mEndPoint - o})));
}

void TGraphicsQueueRegionItem::resetHelperPoints()
{
    deleteHelperPoints();
    for (int index = StartControl; index <= EndConnectionControl; ++index) {
        mControl[index] = new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, index);
        adoptHelperPoint(mControl[index]);
    }
    adoptHelperPoint(new TGraphicsHelpRotateItem(this));
}

void TGraphicsQueueRegionItem::centerOrigin()
{
    const QPointF centre = boundingRect().center();
    const QPointF sceneCentre = mapToScene(centre);
    const QPointF position = pos();
    mStartPoint -= centre;
    mEndPoint -= centre;
    resetQueueRegionItemPath();
    setPos(sceneCentre);
    resetPathPointPos(position - sceneCentre);
    emit rectChange();
}

void TGraphicsQueueRegionItem::setWidth(double width)
{
    mWidth = width;
    resetQueueRegionItemPath();
    emit rectChange();
}

QPointF TGraphicsQueueRegionItem::getStartPoint() const
{
    return mapToScene(mStartPoint);
}

QPointF TGraphicsQueueRegionItem::getEndPoint() const
{
    return mapToScene(mEndPoint);
}

QPainterPath TGraphicsQueueRegionItem::getStartSceneRegion() const
{
    return mpStartArea ? mapToScene(mpStartArea->path()) : QPainterPath();
}

QPainterPath TGraphicsQueueRegionItem::getEndSceneRegion() const
{
    return mpEndArea ? mapToScene(mpEndArea->path()) : QPainterPath();
}

QPointF TGraphicsQueueRegionItem::getStartRegionCenterPoint() const
{
    return getStartSceneRegion().boundingRect().center();
}

QPointF TGraphicsQueueRegionItem::getEndRegionCenterPoint() const
{
    return getEndSceneRegion().boundingRect().center();
}

QPainterPath TGraphicsQueueRegionItem::getFullStairRegion() const
{
    return mapToScene(path());
}

QPainterPath TGraphicsQueueRegionItem::getMainStairRegion() const
{
    return getFullStairRegion().subtracted(getStartSceneRegion()).subtracted(getEndSceneRegion());
}

QPolygonF TGraphicsQueueRegionItem::getStartSceneRegionPolygon() const
{
    return getStartSceneRegion().toFillPolygon(QTransform());
}

QPolygonF TGraphicsQueueRegionItem::getEndSceneRegionPolygon() const
{
    return getEndSceneRegion().toFillPolygon(QTransform());
}

QPolygonF TGraphicsQueueRegionItem::getFullStairRegionPolygon() const
{
    return getFullStairRegion().toFillPolygon(QTransform());
}

QPolygonF TGraphicsQueueRegionItem::getMainStairPolygon() const
{
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    const QPointF p1 = mainStart();
    const QPointF p2 = mainEnd();
    return mapToScene(QPolygonF({p1 + o, p1 - o, p2 - o, p2 + o}));
}

QPolygonF TGraphicsQueueRegionItem::getPolygon(bool inScene) const
{
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    const QPolygonF polygon({mStartPoint + o, mStartPoint - o, mEndPoint - o, mEndPoint + o});
    return inScene ? mapToScene(polygon) : polygon;
}

void TGraphicsQueueRegionItem::setStairType(StairType type)
{
    mStairType = type;
    resetConnectionArea();
}

void TGraphicsQueueRegionItem::setEndLayerId(long layerId)
{
    if (!gpLayerManager || !gpLayerManager->validLayerId(layerId))
        return;
    mEndLayerId = layerId;
    gpLayerManager->onRegionLayerInfoUpdated(this);
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsQueueRegionItem::getStartControlPoint() const
{
    return mControl[StartControl];
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsQueueRegionItem::getEndControlPoint() const
{
    return mControl[EndControl];
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsQueueRegionItem::getLeftControlPoint() const
{
    return mControl[LeftControl];
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsQueueRegionItem::getRightControlPoint() const
{
    return mControl[RightControl];
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsQueueRegionItem::getStartConnectionAreaControlPoint() const
{
    return mControl[StartConnectionControl];
}

IHelpModifyPedestrianRegionSizeDotItem* TGraphicsQueueRegionItem::getEndConnectionAreaControlPoint() const
{
    return mControl[EndConnectionControl];
}

QLineF TGraphicsQueueRegionItem::getSceneLine() const
{
    return QLineF(getStartPoint(), getEndPoint());
}

QVector2D TGraphicsQueueRegionItem::getSceneDirection() const
{
    return QVector2D(getEndPoint() - getStartPoint()).normalized();
}

double TGraphicsQueueRegionItem::getStartHeight() const
{
    return gpLayerManager ? gpLayerManager->getLayerHeightById(getStartLayerId()) : 0.0;
}

double TGraphicsQueueRegionItem::getEndHeight() const
{
    return gpLayerManager ? gpLayerManager->getLayerHeightById(mEndLayerId) : 0.0;
}

void TGraphicsQueueRegionItem::calcGeometryInfoBeforeSimu(double height)
{
    mHeight = height;
    const double horizontal = p2m(PedestrianGeometry::length(mEndPoint - mStartPoint)) - mStartConnectionLength - mEndConnectionLength;
    // l = √(horizontal² + h²)  [m]
    mSlopeLength = std::sqrt(horizontal * horizontal + height * height);
}

double TGraphicsQueueRegionItem::getElevationWithLayerHeight(QPointF metres) const
{
    const double scale = PedestrianItemTools::netScale();
    const QPointF local = mapFromScene(metres / scale);
    const QPointF p1 = mainStart();
    const QPointF p2 = mainEnd();
    const double span = PedestrianGeometry::length(p2 - p1);
    const double start = getStartHeight();
    const double end = getEndHeight();
    const double along = span > 0.0 ? PedestrianGeometry::dot(local - p1, (p2 - p1) / span) : 0.0;
    if (along <= 0.0)
        return start;
    if (along >= span)
        return end;
    const double rise = along / span * mHeight;
    return end >= start ? start + rise : start - rise;
}

double TGraphicsQueueRegionItem::hollowLength() const
{
    const double main = PedestrianGeometry::length(mEndPoint - mStartPoint) - m2p(mStartConnectionLength + mEndConnectionLength);
    if (mHeight == 0.0)
        return main;
    return std::min(main, main * mHeadroom / mHeight);
}

QPainterPath TGraphicsQueueRegionItem::bandPiece(QPointF begin, QPointF towards, double len) const
{
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    const QPointF end = begin + towards * len;
    return mapToScene(PedestrianGeometry::closedPolygon(QPolygonF({begin + o, begin - o, end - o, end + o})));
}

QPainterPath TGraphicsQueueRegionItem::getHollowArea(double h, bool fromStart) const
{
    // Without a rise no floor lies between the two ends (and h / height would divide by 0).
    if (mHeight == 0.0)
        return QPainterPath();
    const QPointF a = fromStart ? mStartPoint : mEndPoint;
    const QPointF b = fromStart ? mEndPoint : mStartPoint;
    const QPointF w = PedestrianGeometry::unit(b - a);
    const double connection = m2p(fromStart ? mStartConnectionLength : mEndConnectionLength);
    const double main = PedestrianGeometry::length(b - a) - m2p(mStartConnectionLength + mEndConnectionLength);
    const double hollow = hollowLength();
    const QPointF begin = a + w * connection;
    const QPointF finish = a + w * (connection + main);
    const QPointF crossing = begin + w * (main * h / mHeight);
    const QPointF q = crossing - w * std::min(PedestrianGeometry::length(crossing - begin), hollow);
    const QPointF r = crossing + w * std::min(PedestrianGeometry::length(crossing - finish), hollow);
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    return mapToScene(PedestrianGeometry::closedPolygon(QPolygonF({q + o, q - o, r - o, r + o})));
}

QPainterPath TGraphicsQueueRegionItem::getStartHollowArea(bool towardsEnd) const
{
    return towardsEnd ? bandPiece(mainStart(), direction(), hollowLength())
                      : bandPiece(mainEnd(), -direction(), hollowLength());
}

QPainterPath TGraphicsQueueRegionItem::getEndHollowArea(bool towardsStart) const
{
    return towardsStart ? bandPiece(mainEnd(), -direction(), hollowLength())
                        : bandPiece(mainStart(), direction(), hollowLength());
}

void TGraphicsQueueRegionItem::initCacheInfoBeforeSimuStart(QList<IGraphicsRegionItem*> obstacles)
{
    IGraphicsRegionItem::initCacheInfoBeforeSimuStart(obstacles);
    mStartRegionCache = getStartSceneRegion();
    mEndRegionCache = getEndSceneRegion();
    mMainRegionCache = getFullStairRegion().subtracted(mStartRegionCache).subtracted(mEndRegionCache);
    // The model's threads only read the caches during the run: fill their lazy bounds now.
    for (const QPainterPath* cache : {&mStartRegionCache, &mEndRegionCache, &mMainRegionCache})
        cache->contains(QPointF(0.0, 0.0));
}

QPointF TGraphicsQueueRegionItem::getPos(HelpDotType kind, int index)
{
    if (kind != ControlPointDot)
        return QPointF(0.0, 0.0);
    const QPointF middle = (mStartPoint + mEndPoint) / 2.0;
    const QPointF o = normal() * (m2p(mWidth) / 2.0);
    switch (index) {
    case StartControl: return mStartPoint;
    case EndControl: return mEndPoint;
    case LeftControl: return middle + o;
    case RightControl: return middle - o;
    case StartConnectionControl: return mainStart();
    case EndConnectionControl: return mainEnd();
    default: return QPointF(0.0, 0.0);
    }
}

void TGraphicsQueueRegionItem::helpVerifyPos(QPointF& point, HelpDotType kind, int index)
{
    if (kind != ControlPointDot)
        return;
    const QPointF u = direction();
    const double len = PedestrianGeometry::length(mEndPoint - mStartPoint);
    const double both = m2p(mStartConnectionLength + mEndConnectionLength + TGraphicsQueueRegionItemGeometry::kMinimum);
    switch (index) {
    case StartControl: {
        // On the line, on S's side of E, the slope at least 1 m long.
        const double fromEnd = PedestrianGeometry::dot(point - mEndPoint, -u);
        point = mEndPoint - u * std::max(both, fromEnd);
        break;
    }
    case EndControl: {
        const double fromStart = PedestrianGeometry::dot(point - mStartPoint, u);
        point = mStartPoint + u * std::max(both, fromStart);
        break;
    }
    case LeftControl:
    case RightControl: {
        const QPointF middle = (mStartPoint + mEndPoint) / 2.0;
        const QPointF side = index == LeftControl ? normal() : -normal();
        point = middle + side * std::max(m2p(TGraphicsQueueRegionItemGeometry::kMinimum), PedestrianGeometry::dot(point - middle, side));
        break;
    }
    case StartConnectionControl: {
        const double fromEnd = TGraphicsQueueRegionItemGeometry::bounded(PedestrianGeometry::dot(point - mEndPoint, -u), m2p(mEndConnectionLength + TGraphicsQueueRegionItemGeometry::kMinimum),
                                       len - m2p(TGraphicsQueueRegionItemGeometry::kMinimum));
        point = mEndPoint - u * fromEnd;
        break;
    }
    case EndConnectionControl: {
        const double fromStart = TGraphicsQueueRegionItemGeometry::bounded(PedestrianGeometry::dot(point - mStartPoint, u), m2p(mStartConnectionLength + TGraphicsQueueRegionItemGeometry::kMinimum),
                                         len - m2p(TGraphicsQueueRegionItemGeometry::kMinimum));
        point = mStartPoint + u * fromStart;
        break;
    }
    default:
        break;
    }
}

void TGraphicsQueueRegionItem::onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index)
{
    if (kind == ControlPointDot) {
        switch (index) {
        case StartControl:
            mStartPoint = point;
            break;
        case EndControl:
            mEndPoint = point;
            break;
        case LeftControl:
        case RightControl: {
            PedestrianGeometry::shiftBandSide(mStartPoint, mEndPoint, mWidth, getPos(ControlPointDot, index), point,
                                              &m2p, &p2m);
            break;
        }
        case StartConnectionControl:
            mStartConnectionLength = p2m(PedestrianGeometry::length(point - mStartPoint));
            break;
        case EndConnectionControl:
            mEndConnectionLength = p2m(PedestrianGeometry::length(point - mEndPoint));
            break;
        default:
            break;
        }
    }
    resetQueueRegionItemPath();
    emit rectChange();
}

void TGraphicsQueueRegionItem::setSceneLine(QLineF line)
{
    const double len = line.length();
    mStartPoint = QPointF(-len / 2.0, 0.0);
    mEndPoint = QPointF(len / 2.0, 0.0);
    resetQueueRegionItemPath();
    setRotation(-line.angle());
    resetHelperPoints();
    centerOrigin();
}

void TGraphicsQueueRegionItem::onSceneScaleChanged(double factor)
{
    mWidth *= factor;
    resetQueueRegionItemPath();
    emit scaleChange();
    emit rectChange();
}

PedestrianQueueRegion TGraphicsQueueRegionItem::getDbData() const
{
    return PedestrianQueueRegion(getDBData(), mStartPoint, mEndPoint, mWidth, mStartConnectionLength,
                                 mEndConnectionLength, mStairType, mEndLayerId, mTransmissionSpeed, mHeadroom,
                                 mClearWidth, mbShowOnTop);
}

void TGraphicsQueueRegionItem::restoreFromDbData(const PedestrianQueueRegion* record)
{
    if (!record)
        return;
    const QPointF before = getPosition();
    setStairType(StairType(record->stairType));
    applyStairFields(record);
    resetQueueRegionItemPath();
    // The whole region part but the id, so that undo brings every field back.
    setDBData(record, false);
    resetHelperPoints();
    centerOrigin();
    if (!(before == record->pos))
        resetPathPointPos(before - record->pos);
}

void TGraphicsQueueRegionItem::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsQueueRegionItem::recordOperation()
{
    const PedestrianQueueRegion current = getDbData();
    const PedestrianQueueRegion& backup = mBackupDbData;
    if (PedestrianUndo::sameRegion(current, backup) && current.stairType == backup.stairType
        && current.startPoint == backup.startPoint && current.endPoint == backup.endPoint
        && current.width == backup.width && current.startConnectionAreaLength == backup.startConnectionAreaLength
        && current.endConnectionAreaLength == backup.endConnectionAreaLength && current.endLayerId == backup.endLayerId
        && current.transmissionSpeed == backup.transmissionSpeed && current.headroom == backup.headroom
        && current.clearWidth == backup.clearWidth && current.showOnTop == backup.showOnTop)
        return false;
    PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(backup), kType, getId(),
                           ModifiedItem::kDataChanged);
    return true;
}

void TGraphicsQueueRegionItem::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kRemoved);
}
