// GLink: construction and destruction, the lane registry and the ILink/ISection operations.

#include "VELK_NET/items/road/GLink.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <algorithm>

GLink::GLink(Link* pLink, bool bFlag)
    : mpLink(pLink)
{
    if (gpVelkPlugin)
        mpCustomerNet = gpVelkPlugin->customerNet();
    buildSelf(bFlag);
}

GLink::~GLink()
{
    delete mpCenterLine;
    mpCenterLine = nullptr;
    const ListHash<GLane*> lanes = mlGLane;
    for (GLane* lane : lanes)
        delete lane;
    mlGLane.clear();
    const QList<GVertex*> vertices = mlGVertex;
    for (GVertex* vertex : vertices)
        delete vertex;
    mlGVertex.clear();
    mlFromGConnector.clear();
    mlToGConnector.clear();
    mpLink = nullptr;
}

GLink* GLink::iToGLink(ILink* link)
{
    return dynamic_cast<GLink*>(link);
}

long GLink::sectionId()
{
    return id();
}

long GLink::id()
{
    return mpLink ? mpLink->linkID : 0;
}

int GLink::gtype()
{
    return type();
}

QString GLink::name()
{
    return mpLink ? mpLink->linkName : QString();
}

void GLink::setName(QString name)
{
    if (mpLink)
        mpLink->linkName = name;
}

double GLink::v3z(UnitOfMeasure unit)
{
    return zValue() * withLM(unit);
}

double GLink::z(UnitOfMeasure unit)
{
    return v3z(unit);
}

double GLink::length(UnitOfMeasure unit)
{
    return mpLink ? mpLink->length * withLM(unit) : 0.0;
}

double GLink::width(UnitOfMeasure unit)
{
    if (!mpLink)
        return 0.0;
    const double metres = mpLink->width();
    return UnitConversion::isMetric(unit) ? metres : RoadItemTools::m2p(metres);
}

int GLink::laneCount()
{
    return mpLink ? mpLink->mlLane.size() : 0;
}

double GLink::limitSpeed(UnitOfMeasure)
{
    return mpLink ? mpLink->limitSpeed : 0.0;
}

void GLink::setLimitSpeed(double speed, UnitOfMeasure)
{
    if (mpLink)
        mpLink->limitSpeed = speed;
}

double GLink::minSpeed(UnitOfMeasure)
{
    return mpLink ? mpLink->minSpeed : 0.0;
}

void GLink::setMinSpeed(double speed, UnitOfMeasure)
{
    if (mpLink && speed >= 0.0)
        mpLink->minSpeed = speed;
}

QString GLink::linkType()
{
    return mpLink ? mpLink->linkType : QString();
}

void GLink::setType(QString type)
{
    if (mpLink)
        mpLink->linkType = type;
}

QJsonObject GLink::otherAttr()
{
    return mpLink ? mpLink->otherAttrsJson : QJsonObject();
}

void GLink::setOtherAttr(QJsonObject attrs)
{
    if (mpLink && !attrs.isEmpty())
        mpLink->otherAttrsJson = attrs;
}

QList<ILane*> GLink::lanes()
{
    QList<ILane*> result;
    const ListHash<GLane*> registry = mlGLane;
    for (GLane* lane : registry)
        result.append(lane);
    return result;
}

QList<ILaneObject*> GLink::laneObjects()
{
    QList<ILaneObject*> result;
    const ListHash<GLane*> registry = mlGLane;
    for (GLane* lane : registry)
        result.append(lane);
    return result;
}

namespace {

QList<IConnector*> connectorInterfaces(const ListHash<GConnector*>& registry)
{
    QList<IConnector*> result;
    IConnector* (*view)(GConnector*) = linkSeams().connectorInterface;
    if (!view)
        return result;
    for (GConnector* connector : registry) {
        if (IConnector* item = view(connector))
            result.append(item);
    }
    return result;
}

ISection* connectorWithId(const ListHash<GConnector*>& registry, long id)
{
    if (id == 0)
        return nullptr;
    for (IConnector* connector : connectorInterfaces(registry)) {
        if (connector->id() == id)
            return connector;
    }
    return nullptr;
}

} // namespace

QList<IConnector*> GLink::fromConnectors()
{
    return connectorInterfaces(mlFromGConnector);
}

QList<IConnector*> GLink::toConnectors()
{
    return connectorInterfaces(mlToGConnector);
}

ISection* GLink::fromSection(long id)
{
    return connectorWithId(mlFromGConnector, id);
}

ISection* GLink::toSection(long id)
{
    return connectorWithId(mlToGConnector, id);
}

QPolygonF GLink::polygon()
{
    QPolygonF result;
    for (const QPointF& p : mlRightBreakPoint)
        result.append(p);
    for (int i = mlLeftBreakPoint.size() - 1; i >= 0; --i)
        result.append(mlLeftBreakPoint.at(i));
    return result;
}

QList<QPointF> GLink::centerBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlCenterPoint, withLM(unit));
}

QList<QPointF> GLink::leftBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlLeftBreakPoint, withLM(unit));
}

QList<QPointF> GLink::rightBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlRightBreakPoint, withLM(unit));
}

QList<QVector3D> GLink::centerBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlCenterPoint3D, withLM(unit));
}

// The outer borders with heights are those of the outer lanes; a link without
// lanes has none (rather than the registry's out-of-range error).
QList<QVector3D> GLink::leftBreakPoint3Ds(UnitOfMeasure unit)
{
    const int n = mlGLane.count();
    if (n == 0)
        return QList<QVector3D>();
    return RoadItemTools::scaled(mlGLane.at(n - 1)->mlLeftBreakPoint3D, withLM(unit));
}

QList<QVector3D> GLink::rightBreakPoint3Ds(UnitOfMeasure unit)
{
    if (mlGLane.count() == 0)
        return QList<QVector3D>();
    return RoadItemTools::scaled(mlGLane.at(0)->mlRightBreakPoint3D, withLM(unit));
}

void GLink::setLaneTypes(QList<QString> types)
{
    if (types.size() != mlGLane.count())
        return;
    for (int i = 0; i < types.size(); ++i)
        mlGLane.at(i)->setLaneType(types.at(i));
}

void GLink::setLaneOtherAtrrs(QList<QJsonObject> attrs)
{
    if (attrs.size() != mlGLane.count())
        return;
    for (int i = 0; i < attrs.size(); ++i)
        mlGLane.at(i)->setOtherAttr(attrs.at(i));
}

GLane* GLink::middleLane()
{
    const int n = mlGLane.count();
    return n > 0 ? mlGLane.at(n / 2) : nullptr;
}

// Without lanes the queries answer the lane's own failure values.
double GLink::distToStartPoint(QPointF point, UnitOfMeasure unit)
{
    GLane* lane = middleLane();
    return lane ? lane->distToStartPoint(point, unit) : -1.0;
}

bool GLink::getPointAndIndexByDist(double dist, QPointF& point, int& index, UnitOfMeasure unit)
{
    GLane* lane = middleLane();
    return lane && lane->getPointAndIndexByDist(dist, point, index, unit);
}

bool GLink::getPointByDist(double dist, QPointF& point, UnitOfMeasure unit)
{
    GLane* lane = middleLane();
    return lane && lane->getPointByDist(dist, point, unit);
}

void GLink::buildGLanes()
{
    const ListHash<GLane*> oldLanes = mlGLane;
    for (GLane* lane : oldLanes) {
        if (gpScene && gpScene->mlGLane.contains(lane)) {
            gpScene->removeItem(lane);
            gpScene->mlGLane.remove(lane);
            // The removed-lane registry keeps it for undo; it no longer rides on the link.
            lane->setParentItem(nullptr);
            gpScene->addRemovedLane(lane);
        } else {
            // Nobody else holds a lane that never entered the scene's registry.
            delete lane;
        }
    }
    mlGLane.clear();
    if (mpLink) {
        for (Lane* record : mpLink->mlLane) {
            auto* lane = new GLane(this, record);
            mlGLane.append(lane);
            if (gpScene)
                gpScene->mlGLane.append(lane);
        }
    }
    buildLeftRightCenterPoints();
    calculateVehicleLimitLane();
    updateLaneObjofItems();
}

void GLink::addLane(Lane* pLane, int nIndex)
{
    if (!pLane || !mpLink)
        return;
    const ListHash<GLane*> registry = mlGLane;
    for (GLane* lane : registry) {
        if (lane->mpLane == pLane) {
            lane->adjust();
            return;
        }
    }
    // The network's id-to-lane table (not the links' lane lists).
    bool known = false;
    {
        QReadLocker locker(&Net::mhLaneLock);
        known = gNet.mhLane.contains(pLane->laneID);
    }
    if (!known)
        gNet.insertLane(pLane);
    if (!mpLink->mlLane.contains(pLane)) {
        if (nIndex < 0)
            mpLink->mlLane.append(pLane);
        else
            mpLink->mlLane.insert(std::min(nIndex, int(mpLink->mlLane.size())), pLane);
    }
    auto* lane = new GLane(this, pLane);
    lane->adjust();
    if (nIndex < 0) {
        mlGLane.append(lane);
    } else {
        // The registry only appends: refill it with the new lane at its place.
        QList<GLane*> ordered;
        for (GLane* existing : registry)
            ordered.append(existing);
        ordered.insert(std::min(nIndex, int(ordered.size())), lane);
        mlGLane.clear();
        for (GLane* existing : ordered)
            mlGLane.append(existing);
    }
    if (gpScene)
        gpScene->mlGLane.append(lane);
}

void GLink::calculateVehicleLimitLane()
{
    mhLimitLane.clear();
    const ListHash<GLane*> registry = mlGLane;
    for (GLane* lane : registry) {
        if (!lane->mpLane)
            continue;
        const int index = lane->mpLane->serialNumber - 1;
        for (const VehicleType& type : lane->mpLane->mlLimitVehicle) {
            QList<int>& indices = mhLimitLane[type.vehicleTypeCode];
            if (!indices.contains(index))
                indices.append(index);
        }
    }
    for (QList<int>& indices : mhLimitLane)
        std::sort(indices.begin(), indices.end());
}

QList<int> GLink::getLimitLane(qint64 vehicleTypeCode) const
{
    return mhLimitLane.value(vehicleTypeCode);
}
