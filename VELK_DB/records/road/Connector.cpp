#include "VELK_DB/records/road/Connector.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/OwnedRecords.h"
#include "VelkInterfaces/records/NotGiven.h"

#include <QtCore/QSet>

Connector::Connector(long id, Link* fromLink, Link* toLink)
    : mpFromLink(fromLink)
    , mpToLink(toLink)
{
    connID = id;
    roadId = id;
    connName = QStringLiteral("1");
    curvature = 1.0;
    nonLinearCoefficient = 1.0;
    color = QStringLiteral("CCCCCC");
    desiredSpeed = 50.0;
    limitSpeed = 80.0;
}

Connector::~Connector()
{
    QSet<LaneConnector*> laneConnectors;
    OwnedRecords::collect(laneConnectors, mlLaneConnector);
    OwnedRecords::collect(laneConnectors, mlRetiredLaneConnector);
    qDeleteAll(laneConnectors);
    OwnedRecords::deleteEach(mlOwnedLink);
    OwnedRecords::deleteEach(mlOwnedLane);
}

void Connector::replaceLaneConnectors(const QList<LaneConnector*>& laneConnectors)
{
    for (LaneConnector* old : qAsConst(mlLaneConnector)) {
        if (old && !laneConnectors.contains(old) && !mlRetiredLaneConnector.contains(old))
            mlRetiredLaneConnector.append(old);
    }
    mlLaneConnector = laneConnectors;
}

void Connector::retireLaneConnector(LaneConnector* laneConnector)
{
    if (!laneConnector || !mlLaneConnector.removeOne(laneConnector))
        return;
    if (!mlLaneConnector.contains(laneConnector) && !mlRetiredLaneConnector.contains(laneConnector))
        mlRetiredLaneConnector.append(laneConnector);
}

bool Connector::keepsLaneConnector(const LaneConnector* laneConnector) const
{
    return mlLaneConnector.contains(const_cast<LaneConnector*>(laneConnector))
           || mlRetiredLaneConnector.contains(const_cast<LaneConnector*>(laneConnector));
}

void Connector::operator=(const _Connector& values)
{
    auto givenPositive = [](double value) { return NotGiven::isGiven(value) && value > 0.0; };

    if (values.roadId > 0)
        roadId = values.roadId;
    if (values.connAreaId > 0)
        connAreaId = values.connAreaId;
    if (!values.connName.isEmpty())
        connName = values.connName;
    if (!values.color.isEmpty())
        color = values.color;
    if (givenPositive(values.length))
        length = values.length;
    if (givenPositive(values.desiredSpeed))
        desiredSpeed = values.desiredSpeed;
    if (givenPositive(values.limitSpeed))
        limitSpeed = values.limitSpeed;
    if (NotGiven::isGiven(values.curvature))
        curvature = values.curvature;
    if (NotGiven::isGiven(values.nonLinearCoefficient))
        nonLinearCoefficient = values.nonLinearCoefficient;
    if (!values.leftBreakPointsJson.isEmpty())
        leftBreakPointsJson = values.leftBreakPointsJson;
    if (!values.rightBreakPointsJson.isEmpty())
        rightBreakPointsJson = values.rightBreakPointsJson;
    if (!values.otherAttrsJson.isEmpty())
        otherAttrsJson = values.otherAttrsJson;
}
