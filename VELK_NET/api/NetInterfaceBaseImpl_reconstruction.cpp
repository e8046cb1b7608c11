// A reconstruction through the interface: a road work zone on a link borrows
// lanes of the opposite link through a passageway. The checks come before
// anything is made; the passageway length comes from the design values, a
// given length or the zone's own sections; the opposite link gets a limited
// zone over the borrowed stretch. Refusals go to Qt's log at the critical
// level and answer null.

#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtCore/QDebug>
#include <QtCore/QLineF>

#include <cmath>
#include <memory>

namespace NetReconstructionApi {

// Refuses with "createReconstruction: failed, <reason>".
std::nullptr_t reconRefuse(const QString& reason)
{
    qCritical().noquote() << QStringLiteral("createReconstruction: failed, ") + reason;
    return nullptr;
}

double reconScale()
{
    const double value = gNet.config() ? gNet.config()->scale : 1.0;
    return value > 0.0 ? value : 1.0;
}

qint64 reconSimuTimeMs()
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu ? qint64(simu->simuTimeIntervalWithAcceMutiples()) : 0;
}

QPointF reconFoot(const QPointF& point, const QList<QPointF>& line)
{
    QPointF foot(0.0, 0.0);
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, &line, foot, index, 0);
    return foot;
}

double reconDistance(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length();
}

// The point `d` along the line from its first point (its first point when
// the line is too short).
QPointF reconPointAlong(const QList<QPointF>& line, double d)
{
    QPointF point = line.isEmpty() ? QPointF() : line.first();
    int index = -1;
    if (!line.isEmpty())
        gGeometryTools.getPointAndIndexByPointAndDist(line.first(), d, line, point, index);
    return point;
}

double reconAlong(QPointF point, const QList<QPointF>& line)
{
    return gGeometryTools.distToFirstPoint(point, &line);
}

// The passageway of a borrowing of `t` across a median `c` with turn radius
// `u` and vehicle offset `a`: v = 2u·tan α·(cos 2α + 1) − √((2u − t/2 − a)·(t/2 − a)),
// α = atan √((c + t) / (4u − t − c))  [scene units]
double reconPassageway(double u, double t, double c, double a)
{
    const double o = (c + t) / (4.0 * u - t - c);
    const double alpha = std::atan(std::sqrt(o));
    const double g = std::sqrt((2.0 * u - t / 2.0 - a) * (t / 2.0 - a));
    return 2.0 * u * std::tan(alpha) * (std::cos(2.0 * alpha) + 1.0) - g;
}

GLane* reconLaneAt(GLink* link, int number)
{
    ListHash<GLane*> lanes = link->mlGLane;
    return number >= 0 && number < lanes.size() ? lanes.at(number) : nullptr;
}

} // namespace NetReconstructionApi

IReconstruction* NetInterfaceBaseImpl::createReconstruction(Online::DynaReconstructionParam param, UnitOfMeasure)
{
    using namespace NetReconstructionApi;
    const double s = reconScale();
    if (reconSimuTimeMs() >= 1)
        return reconRefuse(QStringLiteral("simuTime > 0"));
    GRoadWorkZone* zone = gpScene ? gpScene->findGRoadWorkZoneById(param.roadWorkZoneId) : nullptr;
    if (!zone || !zone->mpRoadWorkZone)
        return reconRefuse(QStringLiteral("RoadWorkZone未找到"));
    RoadWorkZone* zoneRecord = zone->mpRoadWorkZone;
    // The median, the lane width and the reference line are taken from the
    // zone's link: a zone on a connector has none of them.
    GLink* zoneLink = zoneRecord->isOnLink() && zone->road() ? GLink::iToGLink(zone->road()->castToLink()) : nullptr;
    if (!zoneLink || zoneLink->mlGLane.isEmpty())
        return reconRefuse(QStringLiteral("RoadWorkZone is not on a link"));
    if (zone->isBorrowed())
        return reconRefuse(QStringLiteral("RoadWorkZone已借道"));
    if (!zone->isContainedInnermostLane())
        return reconRefuse(QStringLiteral("RoadWorkZone未包含最内侧车道"));
    if (zoneRecord->startTime > 0 || zoneRecord->duration < 1)
        return reconRefuse(QString::asprintf("RoadWorkZone startTime: %ld, mrDuration: %ld",
                                             long(zoneRecord->startTime), long(zoneRecord->duration)));
    GLink* borrowed = gpScene->findGLinkByLinkID(param.beBorrowedLinkId, true);
    if (!borrowed)
        return reconRefuse(QStringLiteral("RoadWorkZone未找到要借的道"));
    if (borrowed->id() == zoneLink->id())
        return reconRefuse(QStringLiteral("RoadWorkZone不可本路段借道"));

    QList<QPointF> centre;
    QList<QPointF> left;
    QList<QPointF> right;
    zone->calcCenterLeftRightPoints(centre, left, right);
    if (centre.size() < 2)
        return reconRefuse(QStringLiteral("RoadWorkZone destPoint = (0, 0)"));
    const QPointF zs = centre.first();
    const QPointF ze = centre.last();
    const QPointF d = reconFoot(zs, borrowed->mlCenterPoint);
    if (d == QPointF(0.0, 0.0))
        return reconRefuse(QStringLiteral("RoadWorkZone destPoint = (0, 0)"));
    if (reconDistance(zs, d) > 50.0 / s)
        return reconRefuse(QStringLiteral("RoadWorkZone 远距离借道"));
    const QList<double> angles = GRoadWorkZone::calculateTriangleAngles(zs, ze, d);
    if (angles.size() < 2)
        return reconRefuse(QStringLiteral("RoadWorkZone Angles.size() < 2"));
    const double a = angles.first();
    const double b = angles.last();
    if ((a > 100.0 && b < 30.0) || (a < 30.0 && b > 100.0))
        return reconRefuse(QStringLiteral("RoadWorkZone 上下游路段借道"));
    if (borrowed->distToStartPoint(reconFoot(zs, borrowed->mlCenterPoint))
        <= borrowed->distToStartPoint(reconFoot(ze, borrowed->mlCenterPoint)))
        return reconRefuse(QStringLiteral("RoadWorkZone 同向借道"));
    if (borrowed->laneCount() <= 1)
        return reconRefuse(QStringLiteral("RoadWorkZone 车道不够借"));
    if (zone->length() >= borrowed->length())
        return reconRefuse(QStringLiteral("RoadWorkZone 对向路段长度不够"));
    const int closed = zoneRecord->lanes.size();
    GLane* outerLane = reconLaneAt(zoneLink, 0);
    GLane* innerLane = reconLaneAt(zoneLink, zoneLink->laneCount() - 1);
    if (zoneLink->laneCount() > 1 && closed == zoneLink->laneCount() && outerLane && innerLane) {
        const QPointF h = reconFoot(zs, borrowed->mlCenterPoint);
        const QPointF f = reconFoot(zs, outerLane->mlCenterPoint);
        const QPointF g = reconFoot(zs, innerLane->mlCenterPoint);
        if (reconDistance(g, h) > reconDistance(f, h))
            return reconRefuse(QStringLiteral("RoadWorkZone 右侧车道借道"));
    }
    if (param.borrowedNum <= 0 || param.borrowedNum > borrowed->laneCount() || param.borrowedNum > closed)
        return reconRefuse(QStringLiteral("RoadWorkZone 借道数不满足"));
    const QPointF p = reconFoot(zs, zoneLink->mlLeftBreakPoint);
    const double median = reconDistance(p, reconFoot(p, borrowed->mlLeftBreakPoint));

    long id = param.id;
    if (id < 1) {
        id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("Reconstruction"), id) || id < 0)
            return reconRefuse(QStringLiteral("getIDByTableName < 1"));
        if (id == 0)
            return reconRefuse(QStringLiteral("getIDByTableName == 0"));
    }

    auto record = std::make_unique<Reconstruction>();
    record->reconstructionId = int(id);
    record->roadWorkZoneId = param.roadWorkZoneId;
    double speedLimit = param.passagewayLimitedSpeed / s;
    record->V = 3.6 * speedLimit;
    record->phih = 0.15;
    record->ih = 0.0;
    record->Dn = innerLane && innerLane->mpLane ? innerLane->mpLane->width : 3.5 / s;
    record->Da = record->Dn / 2.0;
    record->Dc = median;
    record->R = record->V * record->V / ((record->ih + record->phih) * 127.0);
    record->endDateTime = zoneRecord->duration;
    record->borrowedNum = param.borrowedNum;

    // The line through the middle of the closed lanes.
    GLane* middle = closed > 0 && zoneRecord->lanes.at(closed / 2)
                        ? reconLaneAt(zoneLink, zoneRecord->lanes.at(closed / 2)->laneNumber)
                        : nullptr;
    if (!middle)
        return reconRefuse(QStringLiteral("RoadWorkZone未包含最内侧车道"));
    const QList<QPointF> reference = closed % 2 == 1 ? middle->mlCenterPoint : middle->mlRightBreakPoint;
    double startDist = 0.0;
    if (zoneRecord->dispUpTransitionLogo)
        startDist = zoneRecord->location - zoneRecord->upBufferLength - zoneRecord->upTransitionLength;
    else if (zoneRecord->dispBufferLogo)
        startDist = zoneRecord->location - zoneRecord->upBufferLength - 10.0 / s;
    else if (zoneRecord->location <= 20.0 / s)
        return reconRefuse(QString::asprintf("RoadWorkZone location(%lf) <= 20 / SCALE", zoneRecord->location));
    else
        startDist = zoneRecord->location - 20.0 / s;
    const QPointF pn = reconPointAlong(reference, startDist);

    double v = reconPassageway(record->R, record->borrowedNum * record->Dn, record->Dc, record->Da);
    double endDist = 0.0;
    if (zoneRecord->dispDownTransitionLogo)
        endDist = zoneRecord->location + zoneRecord->zoneLength + zoneRecord->downTransitionLength;
    else if (zoneLink->length() <= zoneRecord->zoneLength + zoneRecord->location + 20.0 / s)
        return reconRefuse(QStringLiteral("RoadWorkZone Length beyond link."));
    else
        endDist = zoneRecord->zoneLength + zoneRecord->location + 20.0 / s;
    const QPointF po = reconPointAlong(reference, endDist);
    if (2.0 * v >= endDist - startDist)
        v = (endDist - startDist - zone->length()) * 0.5;

    const bool designGiven = param.vehicleCenterOffset != -1.0 || param.medianWidth != -1.0
                             || param.laneWidth != -1.0 || param.superelevation != -1.0
                             || param.frictionCoeff != -1.0 || param.turnRadius != -1.0
                             || param.designSpeed != -1.0;
    if (designGiven) {
        const double ih = param.superelevation;
        const double phih = param.frictionCoeff;
        if (ih + phih == 0.0 || 4.0 * param.turnRadius - param.laneWidth - param.medianWidth == 0.0)
            return reconRefuse(QStringLiteral("detailed parameters error, included phih,ih,R,Dn,Dc."));
        const double radius = std::pow(param.designSpeed / s, 2.0) / ((ih + phih) * 127.0);
        const double width = param.borrowedNum * param.laneWidth / s;
        const double designed = reconPassageway(radius, width, param.medianWidth / s, param.vehicleCenterOffset / s);
        if (!(designed > 0.0))
            return reconRefuse(
                QStringLiteral("The length calculated from detailed parameters is less than or equal to 0."));
        record->Da = param.vehicleCenterOffset / s;
        record->Dc = param.medianWidth / s;
        record->Dn = param.laneWidth / s;
        record->ih = ih;
        record->phih = phih;
        record->R = radius;
        record->V = param.designSpeed / s;
        speedLimit = param.designSpeed / s / 3.6;
        v = std::max(10.0 / s, designed);
    } else if (param.passagewayLength != -1.0) {
        if (param.passagewayLength <= 0.0)
            return reconRefuse(QStringLiteral("The passagewayLength is less than or equal to 0."));
        v = std::max(param.passagewayLength, 10.0) / s;
        if (zoneLink->length() <= zone->length() + 2.0 * v)
            return reconRefuse(QStringLiteral("The passagewayLength's length is beyond link."));
        if (param.passagewayLimitedSpeed <= 0.0 || v < 10.0 / s)
            return reconRefuse(QStringLiteral("The passagewayLimitedSpeed is less than or equal to 0. || "
                                              "passagewayLength is less than 10."));
    } else if (!(v > 10.0 / s)) {
        return reconRefuse(QStringLiteral("passagewayLength is less than 10."));
    }
    record->length = v;
    record->passagewayLength = v;
    record->passagewayLimitedSpeed = speedLimit;

    // The opposite limited zone over the borrowed stretch of the borrowed
    // link's innermost lane.
    GLane* oppositeLane = reconLaneAt(borrowed, borrowed->mlGLane.size() - 1);
    if (!oppositeLane)
        return reconRefuse(QStringLiteral("The opposite lane does not exist."));
    const QList<QPointF>& oppositeLine = oppositeLane->mlCenterPoint;
    const double dO = reconAlong(po, reference);
    const double dN = reconAlong(pn, reference);
    const double c = record->passagewayLength;
    QPointF s1 = pn;
    QPointF s2 = pn;
    int index = -1;
    gGeometryTools.getPointAndIndexByPointAndDist(pn, c, reference, s1, index);
    gGeometryTools.getPointAndIndexByPointAndDist(pn, dO - dN - c, reference, s2, index);
    const double e1 = reconAlong(reconFoot(s2, oppositeLine), oppositeLine);
    const double e2 = reconAlong(reconFoot(s1, oppositeLine), oppositeLine);
    if (!(e1 < e2))
        return reconRefuse(QStringLiteral("The starting distance is greater than or equal to the ending distance."));
    if (e2 - e1 < 1.0 / s)
        return reconRefuse(QStringLiteral("limitedZoneLength is less than 1."));
    long limitedId = param.limitedZoneId;
    if (limitedId <= 0) {
        limitedId = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("LimitedZone"), limitedId) || limitedId < 1)
            return reconRefuse(QStringLiteral("Failed to obtain the ID of limitedZone."));
    }
    const bool running = SimuEditGate::simulationRunning();
    auto* limitedRecord = new LimitedZone;
    limitedRecord->limitedZoneId = int(limitedId);
    limitedRecord->name = QString::number(limitedId);
    limitedRecord->roadId = int(borrowed->id());
    limitedRecord->roadType = QStringLiteral("link");
    limitedRecord->location = e1;
    limitedRecord->zoneLength = e2 - e1;
    limitedRecord->limitSpeed = speedLimit;
    auto* laneEntry = new LimitedZoneWithLane;
    laneEntry->limitedZoneId = int(limitedId);
    laneEntry->laneNumber = oppositeLane->number();
    laneEntry->toLaneNumber = -1;
    limitedRecord->lanes.append(laneEntry);
    auto* limited = new GLimitedZone(limitedRecord, nullptr);
    if (!running)
        NetApiScene::addCustomerItem(limited);
    record->limitedZoneId = int(limited->id());

    auto* reconstruction = new GReconstruction(record.release(), true, nullptr);
    if (!reconstruction->borrowLanes(true)) {
        // The limited zone made for it goes with it.
        const bool heldByReconstruction = reconstruction->mpGLimitedZone == limited;
        delete reconstruction;
        if (!heldByReconstruction)
            delete limited;
        return reconRefuse(QStringLiteral("Failed to borrow lane."));
    }
    if (!running)
        NetApiScene::addCustomerItem(reconstruction);
    return reconstruction;
}
