#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/PedestrianGeometry.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QDebug>
#include <QtCore/QLineF>
#include <QtCore/QtMath>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

namespace TGraphicsFanShapeItemLocal {

// The point at distance r and angle a (Qt's convention: counter-clockwise, y down).
QPointF polarPoint(double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(radius * std::cos(a), -radius * std::sin(a));
}

double angleOf(QPointF point)
{
    return QLineF(QPointF(0.0, 0.0), point).angle();
}

} // namespace TGraphicsFanShapeItemLocal

TGraphicsFanShapeItem::TGraphicsFanShapeItem(PedestrianFanShapeArea* record, QObject* parent, bool newId)
    : PedestrianRegionItem(parent, newId)
{
    initItem();
    setPen(QPen(QBrush(getRegionColor()), m2p(0.01)));
    if (record) {
        setDBData(record, !newId);
        mInnerRadius = record->r1;
        mOuterRadius = record->r2;
        mStartAngle = record->startAngle;
        mSweepAngle = record->sweepAngle;
    }
    reSetPath();
    createHandles();
    emit rectChange();
    qDebug() << " create TGraphicsFanShapeItem:" << getId();
}

TGraphicsFanShapeItem::TGraphicsFanShapeItem(QLineF line, QObject* parent)
    : PedestrianRegionItem(parent, true)
{
    initItem();
    setBrush(QBrush(getRegionColor()));
    setPen(QPen(QBrush(getRegionColor()), m2p(0.01)));
    applyLine(line);
    createHandles();
    emit rectChange();
    qDebug() << " create TGraphicsFanShapeItem:" << getId();
}

TGraphicsFanShapeItem::~TGraphicsFanShapeItem()
{
    qDebug() << "delete TGraphicsFanShapeItem" << getId();
}

void TGraphicsFanShapeItem::initItem()
{
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
}

void TGraphicsFanShapeItem::createHandles()
{
    adoptHelperPoint(new TGraphicsHelpRotateItem(this));
    for (HelpDotType kind : {InnerRadiusDot, OuterRadiusDot, EndAngleDot, StartAngleDot})
        adoptHelperPoint(new TGraphicsHelpModifySizeDotItem(kind, this, 0));
}

double TGraphicsFanShapeItem::normalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    return angle >= 360.0 ? 0.0 : angle;
}

void TGraphicsFanShapeItem::reSetPath()
{
    const double inner = mInnerRadius;
    const double outer = mOuterRadius;
    QPainterPath fan;
    fan.arcMoveTo(QRectF(-inner, -inner, 2.0 * inner, 2.0 * inner), mStartAngle);
    fan.arcTo(QRectF(-outer, -outer, 2.0 * outer, 2.0 * outer), mStartAngle, mSweepAngle);
    fan.arcTo(QRectF(-inner, -inner, 2.0 * inner, 2.0 * inner), mStartAngle + mSweepAngle, -mSweepAngle);
    fan.closeSubpath();
    setPath(fan);
}

void TGraphicsFanShapeItem::applyLine(QLineF line)
{
    const double length = line.length();
    mInnerRadius = length / 2.0;
    mOuterRadius = length;
    reSetPath();
    // The bisector points along the line.
    setRotation(mSweepAngle / 2.0 - line.angle());
}

void TGraphicsFanShapeItem::setSceneLine(QLineF line)
{
    applyLine(line);
    emit rectChange();
}

PedestrianFanShapeArea TGraphicsFanShapeItem::getDbData() const
{
    return PedestrianFanShapeArea(getDBData(), mInnerRadius, mOuterRadius, mStartAngle, mSweepAngle);
}

void TGraphicsFanShapeItem::restoreFromDbData(const PedestrianFanShapeArea* record)
{
    if (!record)
        return;
    setDBData(record, true);
    mInnerRadius = record->r1;
    mOuterRadius = record->r2;
    mStartAngle = record->startAngle;
    mSweepAngle = record->sweepAngle;
    reSetPath();
    emit rectChange();
}

void TGraphicsFanShapeItem::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsFanShapeItem::recordOperation()
{
    const PedestrianFanShapeArea current = getDbData();
    // The fan values compare exactly.
    if (PedestrianUndo::sameRegion(current, mBackupDbData) && current.r1 == mBackupDbData.r1
        && current.r2 == mBackupDbData.r2 && current.startAngle == mBackupDbData.startAngle
        && current.sweepAngle == mBackupDbData.sweepAngle)
        return false;
    PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(mBackupDbData), kType, getId(),
                           ModifiedItem::kDataChanged);
    return true;
}

void TGraphicsFanShapeItem::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kRemoved);
}

QPointF TGraphicsFanShapeItem::getPos(HelpDotType kind, int)
{
    const double bisector = mStartAngle + mSweepAngle / 2.0;
    const double middle = (mInnerRadius + mOuterRadius) / 2.0;
    switch (kind) {
    case InnerRadiusDot:
        return TGraphicsFanShapeItemLocal::polarPoint(mInnerRadius, bisector);
    case OuterRadiusDot:
        return TGraphicsFanShapeItemLocal::polarPoint(mOuterRadius, bisector);
    case EndAngleDot:
        return TGraphicsFanShapeItemLocal::polarPoint(middle, mStartAngle + mSweepAngle);
    case StartAngleDot:
        return TGraphicsFanShapeItemLocal::polarPoint(middle, mStartAngle);
    default:
        return QPointF(0.0, 0.0);
    }
}

void TGraphicsFanShapeItem::helpVerifyPos(QPointF& point, HelpDotType kind, int)
{
    const double bisector = mStartAngle + mSweepAngle / 2.0;
    const QPointF direction = TGraphicsFanShapeItemLocal::polarPoint(1.0, bisector);
    const double metre = m2p(1.0);
    switch (kind) {
    case InnerRadiusDot: {
        double length = std::min(mOuterRadius - metre, PedestrianGeometry::length(point));
        // Behind the apex the inner radius becomes 0 (a plain sector).
        if (PedestrianGeometry::dot(point, direction) < 0.0)
            length = 0.0;
        point = direction * std::max(length, 0.0);
        break;
    }
    case OuterRadiusDot:
        point = direction * std::max(mInnerRadius + metre, PedestrianGeometry::length(point));
        break;
    case EndAngleDot:
    case StartAngleDot:
        point = TGraphicsFanShapeItemLocal::polarPoint((mInnerRadius + mOuterRadius) / 2.0, TGraphicsFanShapeItemLocal::angleOf(point));
        break;
    default:
        break;
    }
}

void TGraphicsFanShapeItem::onHelperPointPositionChanged(QPointF point, HelpDotType kind, int)
{
    prepareGeometryChange();
    switch (kind) {
    case InnerRadiusDot:
        mInnerRadius = PedestrianGeometry::length(point);
        break;
    case OuterRadiusDot:
        mOuterRadius = PedestrianGeometry::length(point);
        break;
    case EndAngleDot:
        mSweepAngle = normalizeAngle(TGraphicsFanShapeItemLocal::angleOf(point) - mStartAngle);
        break;
    case StartAngleDot: {
        const double end = mStartAngle + mSweepAngle;
        mStartAngle = normalizeAngle(TGraphicsFanShapeItemLocal::angleOf(point));
        mSweepAngle = normalizeAngle(end - mStartAngle);
        break;
    }
    default:
        break;
    }
    reSetPath();
    emit rectChange();
}

QPolygonF TGraphicsFanShapeItem::getPolygon(bool inScene) const
{
    const QPolygonF polygon = path().toFillPolygon(QTransform());
    return inScene ? mapToScene(polygon) : polygon;
}
