#pragma once

#include "VelkInterfaces/records/NotGiven.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Column fields of a connector, used by the programming interface for partial updates of the
// connector record, which derives from this structure. Made on its own it holds 0 and empty
// values, with curvature and nonLinearCoefficient not given.
struct _Connector
{
    long connID = 0;
    long roadId = 0;
    long connAreaId = 0; // 0 for none
    QString connName;
    double length = 0.0;
    double curvature = NotGiven::kNumber;
    double nonLinearCoefficient = NotGiven::kNumber;
    QString color;
    double desiredSpeed = 0.0;
    double limitSpeed = 0.0;
    QJsonObject leftBreakPointsJson;
    QJsonObject rightBreakPointsJson;
    QJsonObject otherAttrsJson;
    double ext1 = 0.0;
    double ext2 = 0.0;
    int extSize = 0;
};
