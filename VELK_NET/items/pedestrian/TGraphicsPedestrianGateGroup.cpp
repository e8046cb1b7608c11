#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/PedestrianGeometry.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>

namespace TGraphicsPedestrianGateGroupGeometry {

constexpr double kMinLength = 2.0;        // metres between the ends
constexpr double kMinWidth = 1.0;         // metres across
constexpr double kHoverWidening = 1.5;
// A row this close short of one more gate still takes it.
constexpr double kGateCountTolerance = 0.01;

} // namespace TGraphicsPedestrianGateGroupGeometry

TGraphicsPedestrianGateGroup::TGraphicsPedestrianGateGroup(PedestrianGateGroup* record, QObject* parent, bool newId)
    : PedestrianRegionItem(parent, newId)
{
    initItem();
    if (record) {
        setDBData(record, !newId);
        applyRecord(record);
    }
    resetPath();
    resetHelperPoints();
    setGateNumber(record ? record->gateNumber : 0);
}

TGraphicsPedestrianGateGroup::TGraphicsPedestrianGateGroup(QLineF line, QObject* parent)
    : PedestrianRegionItem(parent, true)
{
    initItem();
    setRegionColor(QColor(Qt::lightGray));
    setSceneLine(line);
}

TGraphicsPedestrianGateGroup::~TGraphicsPedestrianGateGroup() = default;

void TGraphicsPedestrianGateGroup::initItem()
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges | ItemIsFocusable);
    setAcceptHoverEvents(true);
    setPen(Qt::NoPen);
}

void TGraphicsPedestrianGateGroup::applyRecord(const PedestrianGateGroup* record)
{
    mStartPoint = record->startPoint;
    mEndPoint = record->endPoint;
    mWidth = record->width;
    mGateWidth = record->gateWidth;
    mGateInterval = record->gateInterval;
    mQueueLength = record->queueLength;
    mServiceTime = record->serviceTime;
    mStopPosRatio = record->stopPosRatio;
    mbHideIn3D = record->hideIn3D;
}

QPointF TGraphicsPedestrianGateGroup::direction() const
{
    return PedestrianGeometry::unit(mEndPoint - mStartPoint);
}

QPointF TGraphicsPedestrianGateGroup::normal() const
{
    return PedestrianGeometry::normal(mStartPoint, mEndPoint);
}

void TGraphicsPedestrianGateGroup::resetPath()
{
    const double half = m2p(mWidth) / 2.0 * (mbHovered ? TGraphicsPedestrianGateGroupGeometry::kHoverWidening : 1.0);
    const QPointF o = normal() * half;
    QPainterPath band;
    band.addPolygon(QPolygonF({mStartPoint + o, mEndPoint + o, mEndPoint - o, mStartPoint - o}));
    band.closeSubpath();
    prepareGeometryChange();
    setPath(band);
}

void TGraphicsPedestrianGateGroup::resetGatesPos()
{
    const QPointF u = direction();
    const double angle = QLineF(mStartPoint, mEndPoint).length() > 0.0 ? -QLineF(mStartPoint, mEndPoint).angle() : 0.0;
    double used = 0.0;
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate)) {
        const double width = m2p(gate->getWidth());
        gate->setRotation(angle);
        gate->setPos(mStartPoint + u * (used + width / 2.0));
        used += width + m2p(mGateInterval);
    }
}

void TGraphicsPedestrianGateGroup::resetHelperPoints()
{
    deleteHelperPoints();
    for (int index = StartControl; index <= RightControl; ++index)
        adoptHelperPoint(new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, index));
    adoptHelperPoint(new TGraphicsHelpRotateItem(this));
}

void TGraphicsPedestrianGateGroup::copySettingsTo(TGraphicsPedestrianGate* gate) const
{
    gate->setStopPosRatio(mStopPosRatio);
    gate->setQueueLength(mQueueLength);
    gate->setStopTime(mServiceTime);
    gate->setLength(mWidth);
    gate->setWidth(mGateWidth);
}

void TGraphicsPedestrianGateGroup::deleteGate(TGraphicsPedestrianGate* gate)
{
    gate->clearPedestrianPathPoints();
    gate->setSelected(false);
    gate->setParentItem(nullptr);
    if (QGraphicsScene* qscene = gate->scene())
        qscene->removeItem(gate);
    delete gate;
}

void TGraphicsPedestrianGateGroup::initPedestrianGates()
{
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        deleteGate(gate);
    mlGate.clear();
    const double len = PedestrianGeometry::length(mEndPoint - mStartPoint);
    if (!(len > 0.0))
        return;
    double used = 0.0;
    while (used < len) {
        auto* gate = new TGraphicsPedestrianGate(this);
        const double need = (mlGate.isEmpty() ? 0.0 : m2p(mGateInterval)) + m2p(gate->getWidth());
        // A gate of no width would never fill the line.
        if (!(need > 0.0) || used + need > len) {
            deleteGate(gate);
            break;
        }
        used += need;
        mlGate.append(gate);
    }
    resetGatesPos();
    if (!mlGate.isEmpty()) {
        mEndPoint = mStartPoint + direction() * used;
        resetPath();
        emit rectChange();
    }
}

void TGraphicsPedestrianGateGroup::reCalculateGatesNumber()
{
    const double len = p2m(PedestrianGeometry::length(mEndPoint - mStartPoint));
    const double pitch = mGateWidth + mGateInterval;
    // Gates of no width and no interval cannot be counted on a line.
    if (!(pitch > 0.0))
        return;
    if (len < mGateWidth) {
        setGateNumber(0);
        return;
    }
    // n = ⌊(L − w) / (w + i)⌋ + 1, one more when less than 1 % of a gate is missing
    const double x = (len - mGateWidth) / pitch;
    const double up = std::ceil(x);
    setGateNumber(int(up - x < TGraphicsPedestrianGateGroupGeometry::kGateCountTolerance ? up : std::floor(x)) + 1);
}

void TGraphicsPedestrianGateGroup::setGateNumber(int number)
{
    number = std::max(number, 0);
    while (mlGate.size() < number)
        mlGate.append(new TGraphicsPedestrianGate(this));
    while (mlGate.size() > number)
        deleteGate(mlGate.takeLast());
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        copySettingsTo(gate);
    updateAppearance();
}

void TGraphicsPedestrianGateGroup::appendPedestrianGate()
{
    auto* gate = new TGraphicsPedestrianGate(this);
    copySettingsTo(gate);
    mlGate.append(gate);
}

void TGraphicsPedestrianGateGroup::removePedestrianGate(TGraphicsPedestrianGate* gate)
{
    if (!gate || !mlGate.contains(gate))
        return;
    OneOper* oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveGate);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kDataChanged);
    gate->clearPedestrianPathPoints();
    mlGate.removeAll(gate);
    gate->setSelected(false);
    gate->setParentItem(nullptr);
    updateAppearance();
}

TGraphicsPedestrianGate* TGraphicsPedestrianGateGroup::getValidPedestrianGate(QPointF scenePoint) const
{
    if (mlGate.isEmpty())
        return nullptr;
    const QPointF local = mapFromScene(scenePoint);
    const float along = float(PedestrianGeometry::dot(local - mStartPoint, direction()));
    double used = 0.0;
    for (TGraphicsPedestrianGate* gate : mlGate) {
        const double width = m2p(gate->getWidth());
        if (used < along && along < used + width)
            return gate;
        used += width + m2p(mGateInterval);
    }
    return nullptr;
}

void TGraphicsPedestrianGateGroup::updateAppearance()
{
    // Without gates the line stays as it is (one interval behind the start would be no row).
    if (!mlGate.isEmpty()) {
        double total = m2p(mGateInterval) * (mlGate.size() - 1);
        for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
            total += m2p(gate->getWidth());
        mEndPoint = mStartPoint + direction() * total;
    }
    resetPath();
    centerOrigin();
    resetGatesPos();
}

void TGraphicsPedestrianGateGroup::closeAllGates()
{
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setOpened(false);
}

void TGraphicsPedestrianGateGroup::setGateWidth(double metres)
{
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setWidth(metres);
    mGateWidth = metres;
    updateAppearance();
}

void TGraphicsPedestrianGateGroup::setGateInterval(double metres)
{
    mGateInterval = metres;
    updateAppearance();
}

void TGraphicsPedestrianGateGroup::setQueueLength(double metres)
{
    mQueueLength = metres;
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setQueueLength(metres);
}

void TGraphicsPedestrianGateGroup::setServiceTime(double seconds)
{
    mServiceTime = seconds;
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setStopTime(seconds);
}

void TGraphicsPedestrianGateGroup::setStopPosRatio(double ratio)
{
    mStopPosRatio = ratio;
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setStopPosRatio(ratio);
}

TGraphicsPedestrianPathPoint* TGraphicsPedestrianGateGroup::addPedestrianPathPoint(IPedestrianNetContext* context,
                                                                                   QPointF scenePos)
{
    TGraphicsPedestrianGate* gate = getValidPedestrianGate(scenePos);
    if (!gate)
        return nullptr;
    auto* point = new TGraphicsPedestrianPathPoint(context, this);
    if (point->getId() < 1) {
        delete point;
        return nullptr;
    }
    point->setPos(gate->pos());
    gate->addPedestrianPathPoint(point);
    return point;
}

void TGraphicsPedestrianGateGroup::removePedestrianPathPoint(TGraphicsPedestrianPathPoint* point)
{
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->removePedestrianPathPoint(point);
}

void TGraphicsPedestrianGateGroup::centerOrigin()
{
    const QPointF centre = boundingRect().center();
    const QPointF sceneCentre = mapToScene(centre);
    mStartPoint -= centre;
    mEndPoint -= centre;
    resetPath();
    setPos(sceneCentre);
    emit rectChange();
    resetGatesPos();
}

void TGraphicsPedestrianGateGroup::onHelperDotMovingStatusChanged(bool moving)
{
    if (moving) {
        backupDBData();
        return;
    }
    reCalculateGatesNumber();
    recordOperation();
}

void TGraphicsPedestrianGateGroup::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    paintRegion(painter, option, widget, false);
}

void TGraphicsPedestrianGateGroup::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    mbHovered = true;
    resetPath();
    PedestrianRegionItem::hoverEnterEvent(event);
}

void TGraphicsPedestrianGateGroup::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    mbHovered = false;
    resetPath();
    PedestrianRegionItem::hoverLeaveEvent(event);
}

QPolygonF TGraphicsPedestrianGateGroup::getPolygon(bool inScene) const
{
    const QPolygonF polygon = path().toFillPolygon(QTransform());
    return inScene ? mapToScene(polygon) : polygon;
}

QPointF TGraphicsPedestrianGateGroup::getPos(HelpDotType kind, int index)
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
    default: return QPointF(0.0, 0.0);
    }
}

void TGraphicsPedestrianGateGroup::helpVerifyPos(QPointF& point, HelpDotType kind, int index)
{
    if (kind != ControlPointDot)
        return;
    const QPointF u = direction();
    switch (index) {
    case StartControl:
        point = mEndPoint - u * std::max(m2p(TGraphicsPedestrianGateGroupGeometry::kMinLength), PedestrianGeometry::dot(point - mEndPoint, -u));
        break;
    case EndControl:
        point = mStartPoint + u * std::max(m2p(TGraphicsPedestrianGateGroupGeometry::kMinLength), PedestrianGeometry::dot(point - mStartPoint, u));
        break;
    case LeftControl:
    case RightControl: {
        const QPointF side = index == LeftControl ? normal() : -normal();
        const QPointF opposite = getPos(ControlPointDot, index == LeftControl ? RightControl : LeftControl);
        point = opposite + side * std::max(m2p(TGraphicsPedestrianGateGroupGeometry::kMinWidth), PedestrianGeometry::dot(point - opposite, side));
        break;
    }
    default:
        break;
    }
}

void TGraphicsPedestrianGateGroup::onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index)
{
    if (kind == ControlPointDot) {
        if (index == StartControl) {
            mStartPoint = point;
        } else if (index == EndControl) {
            mEndPoint = point;
        } else if (index == LeftControl || index == RightControl) {
            PedestrianGeometry::shiftBandSide(mStartPoint, mEndPoint, mWidth, getPos(ControlPointDot, index), point,
                                              &m2p, &p2m);
        }
    }
    resetPath();
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setLength(mWidth);
    resetGatesPos();
    emit rectChange();
}

void TGraphicsPedestrianGateGroup::setSceneLine(QLineF line)
{
    const double len = line.length();
    mStartPoint = QPointF(-len / 2.0, 0.0);
    mEndPoint = QPointF(len / 2.0, 0.0);
    setPos(line.center());
    resetPath();
    setRotation(-line.angle());
    resetHelperPoints();
    centerOrigin();
}

void TGraphicsPedestrianGateGroup::onSceneScaleChanged(double factor)
{
    mWidth *= factor;
    mGateWidth *= factor;
    mGateInterval *= factor;
    setGateWidth(mGateWidth);
    for (TGraphicsPedestrianGate* gate : qAsConst(mlGate))
        gate->setLength(mWidth);
    updateAppearance();
    emit scaleChange();
    emit rectChange();
}

PedestrianGateGroup TGraphicsPedestrianGateGroup::getDbData() const
{
    return PedestrianGateGroup(getDBData(), mStartPoint, mEndPoint, mWidth, mGateWidth, mGateInterval, mQueueLength,
                               mServiceTime, mStopPosRatio, mlGate.size(), mbHideIn3D);
}

void TGraphicsPedestrianGateGroup::restoreFromDbData(const PedestrianGateGroup* record)
{
    if (!record)
        return;
    setDBData(record, true);
    applyRecord(record);
    resetPath();
    setGateNumber(record->gateNumber);
}

void TGraphicsPedestrianGateGroup::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsPedestrianGateGroup::recordOperation()
{
    const PedestrianGateGroup current = getDbData();
    const PedestrianGateGroup& backup = mBackupDbData;
    if (PedestrianUndo::sameRegion(current, backup) && current.startPoint == backup.startPoint
        && current.endPoint == backup.endPoint && current.width == backup.width && current.gateWidth == backup.gateWidth
        && current.gateInterval == backup.gateInterval && current.queueLength == backup.queueLength
        && current.serviceTime == backup.serviceTime && current.stopPosRatio == backup.stopPosRatio
        && current.gateNumber == backup.gateNumber && current.hideIn3D == backup.hideIn3D)
        return false;
    PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(backup), kType, getId(),
                           ModifiedItem::kDataChanged);
    return true;
}

void TGraphicsPedestrianGateGroup::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kRemoved);
}
