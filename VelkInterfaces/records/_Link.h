#pragma once

#include "VelkInterfaces/records/NotGiven.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Column fields of a link, used by the programming interface for partial updates of the link
// record, which derives from this structure. Lengths in scene units, speeds in km/h.
// A structure made on its own gives 0 and empty texts; the optional coefficients and flows
// and addValue start as not given.
struct _Link
{
    long linkID = 0;
    QString linkName;
    long netId = 0;
    long roadId = 0;
    double laneNumber = 0.0; // held as a double
    double laneWidth = 0.0;
    QString laneColor;
    QString linkType;
    double length = 0.0;
    double curvature = 0.0;
    double nonLinearCoefficient = NotGiven::kNumber;
    double linkSaturationFlow = NotGiven::kNumber;
    double linkTrafficFlow = NotGiven::kNumber;
    double desiredSpeed = 0.0;
    double limitSpeed = 0.0;
    double minSpeed = 0.0;
    double addValue = NotGiven::kNumber;
    bool autoZ = true;
    QJsonObject centerLinePointsJson; // {"data": [{"x", "y", "z"} ...]}
    QJsonObject leftBreakPointsJson;
    QJsonObject rightBreakPointsJson;
    QJsonObject otherAttrsJson;
};
