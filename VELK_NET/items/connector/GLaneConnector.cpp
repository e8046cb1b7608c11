// GLaneConnector: construction, the interface accessors, neighbours and flags.

#include "VELK_NET/items/connector/GLaneConnector.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnectorSeams.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"

namespace {

// Lane connectors lie just below their connector.
constexpr double kBelowConnector = 0.001;

GLane* laneOfLink(GLink* link, const Lane* lane)
{
    if (!link || !lane)
        return nullptr;
    const ListHash<GLane*> lanes = link->mlGLane;
    for (GLane* candidate : lanes) {
        if (candidate && candidate->mpLane && candidate->mpLane->laneID == lane->laneID)
            return candidate;
    }
    return nullptr;
}

// The registries and the scene know lane connectors only through these entries.
const bool kSeamsFilled = [] {
    NetItemSeams& seams = netItemSeams();
    seams.laneConnectorInterface = [](GLaneConnector* item) -> ILaneConnector* { return item; };
    return true;
}();

} // namespace

GLaneConnectorSeams& laneConnectorSeams()
{
    static GLaneConnectorSeams seams;
    return seams;
}

GLaneConnector::GLaneConnector(GConnector* pGConnector, LaneConnector* pLaneConnector)
    : mpGConnector(pGConnector)
    , mpLaneConnector(pLaneConnector)
{
    Q_ASSERT(pGConnector);
    (void)kSeamsFilled;
    if (mpLaneConnector) {
        mpFromGLane = laneOfLink(mpGConnector->mpFromGLink, mpLaneConnector->mpFromLane);
        mpToGLane = laneOfLink(mpGConnector->mpToGLink, mpLaneConnector->mpToLane);
        if (mpLaneConnector->laneConnId == 0) {
            long newId = 0;
            // An id below 1 is no id: the record keeps 0 rather than a bad one.
            if (DBTools::getIDByTableName(gDB, QStringLiteral("LaneConnector"), newId) && newId > 0)
                mpLaneConnector->laneConnId = newId;
        }
    }
    setZValue(mpGConnector->zValue() - kBelowConnector);
    setParentItem(mpGConnector);
    calcuPointsAndLength();
}

GLaneConnector::~GLaneConnector()
{
    while (!mlVirtualLaneConnector.isEmpty())
        delete mlVirtualLaneConnector.takeFirst();
    delete[] mpSegmLength;
    mpSegmLength = nullptr;
    mSegmCount = 0;
    mpGConnector = nullptr;
    mpLaneConnector = nullptr;
    mpFromGLane = nullptr;
    mpToGLane = nullptr;
}

GLaneConnector* GLaneConnector::iToGLaneConnector(ILaneConnector* laneConnector)
{
    return dynamic_cast<GLaneConnector*>(laneConnector);
}

long GLaneConnector::id()
{
    return mpLaneConnector ? mpLaneConnector->laneConnId : 0;
}

double GLaneConnector::length(UnitOfMeasure unit)
{
    return mpLaneConnector ? mpLaneConnector->mLength * withLM(unit) : 0.0;
}

ISection* GLaneConnector::section()
{
    return mpGConnector;
}

IConnector* GLaneConnector::connector()
{
    return mpGConnector;
}

ILaneObject* GLaneConnector::fromLaneObject(long)
{
    return mpFromGLane;
}

ILaneObject* GLaneConnector::toLaneObject(long)
{
    return mpToGLane;
}

ILane* GLaneConnector::fromLane()
{
    return mpFromGLane;
}

ILane* GLaneConnector::toLane()
{
    return mpToGLane;
}

void GLaneConnector::setOtherAttr(QJsonObject attrs)
{
    if (mpLaneConnector && !attrs.isEmpty())
        mpLaneConnector->otherAttrsJson = attrs;
}

void GLaneConnector::setRoutingSelected(bool b)
{
    mbRoutingSelected = b;
    if (b)
        ++mRoutingSelectedCount;
    else if (mRoutingSelectedCount > 0)
        --mRoutingSelectedCount;
}

void GLaneConnector::calcNeighborGLaneConnector()
{
    mpLeftGLaneConnector = nullptr;
    mpRightGLaneConnector = nullptr;
    if (!mpGConnector || !mpFromGLane || !mpToGLane)
        return;
    const int from = mpFromGLane->number();
    const int to = mpToGLane->number();
    const QList<GLaneConnector*> siblings = mpGConnector->mlGLaneConnector;
    for (GLaneConnector* other : siblings) {
        if (!other || other == this || !other->mpFromGLane || !other->mpToGLane)
            continue;
        const int otherFrom = other->mpFromGLane->number();
        const int otherTo = other->mpToGLane->number();
        if (!mpLeftGLaneConnector && otherFrom == from + 1 && otherTo == to + 1)
            mpLeftGLaneConnector = other;
        if (!mpRightGLaneConnector && otherFrom + 1 == from && otherTo + 1 == to)
            mpRightGLaneConnector = other;
    }
}
