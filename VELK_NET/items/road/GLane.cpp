// GLane: construction, the interface accessors, adjust, shape and bounds.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QPainterPath>

namespace {
// Lanes lie just below their link.
constexpr double kBelowLink = 0.0001;
// Bounding margins around the borders, metres (left/top and right/bottom).
constexpr double kRectMarginNear = 5.0;
constexpr double kRectMarginFar = 10.0;
} // namespace

GLane::GLane(GLink* link, Lane* lane)
    : QGraphicsObject(link)
    , mpGLink(link)
    , mpLane(lane)
{
    if (gpVelkPlugin)
        mpCustomerNet = gpVelkPlugin->customerNet();
    setZValue(link->zValue() - kBelowLink);
    calculateCenterPoints();
    calcSegmLength();
    mlSegmData = SegmData::calcSegmData(mlCenterPoint);
    buildVirtualLane();
}

GLane::~GLane()
{
    releaseVirtualLanes();
    delete[] mpSegmLength;
    mpSegmLength = nullptr;
    clearCenterPoints();
    mpGLink = nullptr;
    mpLane = nullptr;
}

GLane* GLane::iToGLane(ILane* lane)
{
    return dynamic_cast<GLane*>(lane);
}

int GLane::gtype()
{
    return type();
}

long GLane::id()
{
    return mpLane ? mpLane->laneID : 0;
}

double GLane::length(UnitOfMeasure unit)
{
    return mpLane ? mpLane->length() * withLM(unit) : 0.0;
}

ISection* GLane::section()
{
    return mpGLink;
}

ILink* GLane::link()
{
    return mpGLink;
}

ILaneObject* GLane::fromLaneObject(long laneConnectorId)
{
    if (laneConnectorId == 0 || !gpScene)
        return nullptr;
    return gpScene->laneObjectEndingIn(this, laneConnectorId);
}

ILaneObject* GLane::toLaneObject(long laneConnectorId)
{
    if (laneConnectorId == 0 || !gpScene)
        return nullptr;
    return gpScene->laneObjectStartingFrom(this, laneConnectorId);
}

QList<ILaneConnector*> GLane::fromLaneConnectors()
{
    return gpScene ? gpScene->laneConnectorsEndingIn(this) : QList<ILaneConnector*>();
}

QList<ILaneConnector*> GLane::toLaneConnectors()
{
    return gpScene ? gpScene->laneConnectorsStartingFrom(this) : QList<ILaneConnector*>();
}

void GLane::setOtherAttr(QJsonObject attrs)
{
    if (mpLane && !attrs.isEmpty())
        mpLane->otherAttrsJson = attrs;
}

QPolygonF GLane::polygon()
{
    return lanePolygon();
}

double GLane::width(UnitOfMeasure unit)
{
    if (!mpLane)
        return 0.0;
    return UnitConversion::isMetric(unit) ? mpLane->width : RoadItemTools::m2p(mpLane->width);
}

int GLane::number()
{
    return mpLane ? mpLane->serialNumber - 1 : -1;
}

QString GLane::actionType()
{
    return mpLane ? mpLane->actionType : QString();
}

void GLane::setLaneType(QString type)
{
    if (mpLane && !type.isEmpty() && mpLane->actionType != type) {
        mpLane->actionType = type;
        sLaneTypeEdits.fetch_add(1, std::memory_order_relaxed);
    }
}

bool GLane::emergencyLane()
{
    return mpLane && mpLane->emergencyLane;
}

void GLane::setEmergencyLane(bool emergency)
{
    if (mpLane)
        mpLane->emergencyLane = emergency;
}

void GLane::setShowLaneNumber(bool atStart, bool atEnd)
{
    mbShowStartLaneNumber = atStart;
    mbShowEndLaneNumber = atEnd;
}

void GLane::adjust()
{
    if (mlCenterPoint.size() < 2)
        return;
    if (!mpGLink->mbBorrowedLanes) {
        calculateCenterPoints();
        calculateLeftBreakPoints();
        calculateRightBreakPoints();
    }
    calcSegmLength();
    mlSegmData = SegmData::calcSegmData(mlCenterPoint);
    buildVirtualLane();
    calcDirectionType();
    if (gpScene && !(gpView && gpView->isBatchOperation()))
        gpScene->relocateSignalLampsOn(this);
    setZValue(mpGLink->zValue() - kBelowLink);
    prepareGeometryChange();
    adjustShapeAndRect();
    calculateLimitChangePointsVec();
}

QPolygonF GLane::lanePolygon() const
{
    QPolygonF polygon;
    polygon.reserve(mlRightBreakPoint.size() + mlLeftBreakPoint.size());
    for (const QPointF& p : mlRightBreakPoint)
        polygon.append(p);
    for (int i = mlLeftBreakPoint.size() - 1; i >= 0; --i)
        polygon.append(mlLeftBreakPoint.at(i));
    return polygon;
}

void GLane::adjustShapeAndRect()
{
    mPolygon = lanePolygon();
    QPolygonF borders;
    for (const QPointF& p : mlLeftBreakPoint)
        borders.append(p);
    for (const QPointF& p : mlRightBreakPoint)
        borders.append(p);
    const double near = RoadItemTools::m2p(kRectMarginNear);
    const double far = RoadItemTools::m2p(kRectMarginFar);
    mRect = borders.boundingRect().normalized().adjusted(-near, -near, far, far);
}

QRectF GLane::boundingRect() const
{
    return gNetDisplayConfig.mbLink_HideOrNot ? QRectF() : mRect;
}

QPainterPath GLane::shape() const
{
    QPainterPath path;
    if (gNetDisplayConfig.mbLink_HideOrNot)
        return path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(mPolygon);
    return path;
}

VirtualLane* GLane::virtualLane(int index) const
{
    if (index < 0 || index >= mlVirtualLane.size())
        return nullptr;
    return mlVirtualLane.at(index);
}
