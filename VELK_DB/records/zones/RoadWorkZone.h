#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

struct RoadWorkZoneWithLane;

// One row of table RoadWorkZone: lanes of a link or connector closed for
// construction, with the areas and signs around the work area. Owns its lane
// entries; copies are deep. Scene units and scene units per second.
class VELK_DB_EXPORT RoadWorkZone
{
public:
    // Length 100 m and limit 40 km/h at the scale in force now.
    RoadWorkZone();
    RoadWorkZone(const RoadWorkZone& other);
    RoadWorkZone(RoadWorkZone&& other) noexcept;
    // Takes copies of the other's lane entries; the ones held before are
    // retired: they stay alive until this record is destroyed.
    RoadWorkZone& operator=(const RoadWorkZone& other);
    RoadWorkZone& operator=(RoadWorkZone&& other) noexcept;
    ~RoadWorkZone();

    bool isOnLink() const;

    int roadWorkZoneId = 0;
    QString name;
    double location = 0.0;
    double zoneLength = 0.0;
    double limitSpeed = 0.0;
    int roadID = 0;
    QString roadName;
    QString roadType = QStringLiteral("link");   // "link" or "connector"
    // Set by every creator before use; given neutral values here.
    bool borrowed = false;
    double upCautionLength = 0.0;
    double upTransitionLength = 0.0;
    double upBufferLength = 0.0;
    double downTransitionLength = 0.0;
    double downTerminationLength = 0.0;
    bool dispUpCautionLogo = false;
    bool dispUpTransitionLogo = false;
    bool dispBufferLogo = false;
    bool dispDownTransitionLogo = false;
    bool dispTerminationLogo = false;
    int duration = 3600;
    int startTime = 0;
    QString roadWorkZoneStartName = QStringLiteral("roadWorkZoneStart");
    QString confluenceName = QStringLiteral("leftConfluence");
    QString limitedSpeedName = QStringLiteral("limitedSpeed40");
    QString driveName = QStringLiteral("leftDrive");
    QString fenceName = QStringLiteral("fence");
    QString roadWorkZoneEndName = QStringLiteral("roadWorkZoneEnd");
    QString removeLimitedSpeedName = QStringLiteral("removeLimited40");
    QList<RoadWorkZoneWithLane*> lanes;          // owned
    qint64 createCPUTime = 0;                    // ms since the epoch at construction
    int workZoneSceneType = 1;

private:
    void copyValuesFrom(const RoadWorkZone& other);

    QList<RoadWorkZoneWithLane*> mRetiredLanes;
};
