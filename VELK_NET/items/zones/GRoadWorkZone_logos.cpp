// GRoadWorkZone: where the seven signs go, the sections they bound and the sign entries.

#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/LogoManager.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VelkInterfaces/views/ISection.h"

namespace {

// Entry names of the seven signs, by slot.
const char* const kStartEntry = "roadWorkZoneStart";
const char* const kConfluenceEntry = "confluence";
const char* const kLimitEntry = "limitSpeed";
const char* const kDriveEntry = "leftDrive";
const char* const kFenceEntry = "fence";
const char* const kEndEntry = "roadWorkZoneEnd";
const char* const kRemoveLimitEntry = "removeLimitedSpeed";

// The end sign needs this much road after the downstream transition; kept as
// designed: scene units, not converted.
constexpr double kEndSignRoom = 19.9;

} // namespace

void GRoadWorkZone::initLogoName()
{
    if (!mpRoadWorkZone)
        return;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    mlLogoName << zone.roadWorkZoneStartName << zone.confluenceName << zone.limitedSpeedName << zone.driveName
               << zone.fenceName << zone.roadWorkZoneEndName << zone.removeLimitedSpeedName;
}

void GRoadWorkZone::adjustLogo(bool keepCones)
{
    GLink* link = ZoneFootprint::linkOf(mpRoad);
    if (!link || !mpRoadWorkZone || mpRoadWorkZone->lanes.isEmpty() || mlLogoName.size() < 7)
        return;
    RoadWorkZone& zone = *mpRoadWorkZone;
    GLane* lane = ZoneFootprint::laneAt(link, ZoneFootprint::entriesOf(zone.lanes).first().laneNumber);
    if (!lane)
        return;
    const double L = zone.location;
    const double W = lane->width();
    const double R = mpRoad->length();
    const double C = zone.upCautionLength;
    const double T = zone.upTransitionLength;
    const double B = zone.upBufferLength;
    const double Z = zone.zoneLength;
    const double DT = zone.downTransitionLength;
    const double DE = zone.downTerminationLength;

    auto place = [&](int slot, const char* entry, bool condition, double distance, double across, double along) {
        const QString name = QString::fromLatin1(entry);
        if (condition) {
            calcAdjustLogo(distance, logoPath(mlLogoName.at(slot)), lane, across, along, name);
        } else {
            deleteLogoInfo(name);
            emit sigRemoveLogo(name);
        }
    };
    const double s = L - (B + T + C);
    place(0, kStartEntry, zone.dispUpCautionLogo && s >= -0.1, s > W / 2.0 ? s + W / 2.0 : W / 2.0, W, W);
    place(1, kConfluenceEntry,
          zone.dispUpTransitionLogo && !mbRemainingLaneZone && C != 0.0 && L - (B + T) - C / 2.0 > 0.0,
          L - (B + T) - C / 2.0, W, 2.0 * W);
    place(2, kLimitEntry, zone.dispUpTransitionLogo && !mbRemainingLaneZone && W <= L - (B + T), L - (B + T) - W, W,
          W);
    place(3, kDriveEntry, zone.dispBufferLogo && !mbBorrowed && L - B >= 0.0, L - B, W, W / 2.0);
    place(4, kFenceEntry, zone.dispBufferLogo && !mbBorrowed && findLogoInfo(QString::fromLatin1(kDriveEntry)),
          L - W, W, 2.0 * W / 3.0);
    place(5, kEndEntry, zone.dispDownTransitionLogo && R - (L + Z + DT) >= kEndSignRoom, L + Z + DT + W, 1.2 * W,
          1.2 * W);
    const double e = L + Z + DT + DE;
    const double laneLength = lane->length();
    place(6, kRemoveLimitEntry, zone.dispTerminationLogo && R - e >= 0.0,
          e > laneLength - W / 2.0 ? laneLength - W / 2.0 : e + W / 2.0, W, W);

    updateControlAreaBeyondLink();
    if (!mbBorrowed && mbBroachEnabled && !keepCones) {
        adjustBroach();
        adjustBroachItem();
    }
}

void GRoadWorkZone::updateControlAreaBeyondLink()
{
    if (!mpRoadWorkZone)
        return;
    RoadWorkZone& zone = *mpRoadWorkZone;
    auto missing = [this](const char* entry) { return !findLogoInfo(QString::fromLatin1(entry)); };
    // A section in use whose sign found no place is dropped.
    if (zone.dispUpCautionLogo && missing(kStartEntry)) {
        zone.upCautionLength = 0.0;
        zone.dispUpCautionLogo = false;
    }
    if (zone.dispUpTransitionLogo && !mbRemainingLaneZone && missing(kLimitEntry)) {
        zone.upTransitionLength = 0.0;
        zone.dispUpTransitionLogo = false;
    }
    if (zone.dispBufferLogo && !mbBorrowed && missing(kDriveEntry)) {
        zone.upBufferLength = 0.0;
        zone.dispBufferLogo = false;
    }
    if (zone.dispDownTransitionLogo && missing(kEndEntry)) {
        zone.downTransitionLength = 0.0;
        zone.dispDownTransitionLogo = false;
    }
    if (zone.dispTerminationLogo && missing(kRemoveLimitEntry)) {
        zone.downTerminationLength = 0.0;
        zone.dispTerminationLogo = false;
    }
}

void GRoadWorkZone::calcAdjustLogo(double distance, QString imagePath, ILane* lane, double across, double along,
                                   QString name)
{
    if (!lane)
        return;
    const QList<QPointF> centre = lane->centerBreakPoints();
    const QList<QVector3D> centre3D = lane->centerBreakPoint3Ds();
    QPointF point;
    int i = -1;
    // A place on the lane's last point or beyond it keeps the previous entry.
    if (!lane->getPointAndIndexByDist(distance, point, i) || i < 0 || i + 1 >= centre.size()
        || i + 1 >= centre3D.size())
        return;
    const double angle = gGeometryTools.calcAnge(centre.at(i), centre.at(i + 1));
    const QPair<double, double> zAndPitch{calcZValueOfMiddleV3(centre3D.at(i), centre3D.at(i + 1), point),
                                          calcEulerOfZ(centre3D.at(i), centre3D.at(i + 1))};
    calcAdjustLogo(point, angle, imagePath, across, along, name, zAndPitch);
}

void GRoadWorkZone::calcAdjustLogo(QPointF place, double angle, QString imagePath, double across, double along,
                                   QString name, QPair<double, double> zAndPitch)
{
    LogoInfo* info = findLogoInfo(name);
    if (!info) {
        info = new LogoInfo;
        info->name = name;
        mlLogoInfo.append(info);
    }
    info->angle = angle;
    info->imagePath = imagePath;
    info->topLeft = QPointF(place.x() - across / 2.0, place.y() - along / 2.0);
    info->bottomRight = QPointF(place.x() + across / 2.0, place.y() + along / 2.0);
    info->zValue = zAndPitch.first;
    info->pitch = zAndPitch.second;
}

LogoInfo* GRoadWorkZone::findLogoInfo(QString name)
{
    for (LogoInfo* info : qAsConst(mlLogoInfo)) {
        if (info && info->name == name)
            return info;
    }
    return nullptr;
}

void GRoadWorkZone::deleteLogoInfo(QString name)
{
    for (int i = 0; i < mlLogoInfo.size(); ++i) {
        if (mlLogoInfo.at(i) && mlLogoInfo.at(i)->name == name) {
            delete mlLogoInfo.takeAt(i);
            return;
        }
    }
}

void GRoadWorkZone::setLogosRemoved(bool removed)
{
    if (!mpLogoManager)
        return;
    for (GLogoItem* item : qAsConst(mpLogoManager->mlLogoItem))
        item->mbLogoRemoved = removed;
}
