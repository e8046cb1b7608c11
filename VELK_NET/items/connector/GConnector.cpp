// GConnector: construction and destruction, the IConnector/ISection operations,
// routing-selection flags and the drawing cache.

#include "VELK_NET/items/connector/GConnector.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace {

long connectorSectionId(GConnector* connector)
{
    return connector->sectionId();
}

bool connectorEndLinkIds(GConnector* connector, int& fromLinkId, int& toLinkId)
{
    GLink* from = connector->mpFromGLink;
    GLink* to = connector->mpToGLink;
    if (!from || !to || !from->mpLink || !to->mpLink)
        return false;
    fromLinkId = int(from->mpLink->linkID);
    toLinkId = int(to->mpLink->linkID);
    return true;
}

// The registries and the connector map learn how to key a connector before any exists.
const bool kSeamsFilled = [] {
    NetItemSeams& seams = netItemSeams();
    seams.connectorSectionId = &connectorSectionId;
    seams.connectorEndLinkIds = &connectorEndLinkIds;
    return true;
}();

CustomerNet* pluginNetHooks()
{
    return gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
}

} // namespace

GConnector::GConnector(Connector* pConnector, GLink* pFromGLink, GLink* pToGLink)
    : mpConnector(pConnector)
    , mpFromGLink(pFromGLink)
    , mpToGLink(pToGLink)
{
    (void)kSeamsFilled;
    setFlags(ItemIsSelectable | ItemIsFocusable);
    setFlag(ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
    mpCustomerNet = pluginNetHooks();
    if (mpFromGLink && !mpFromGLink->mlGVertex.isEmpty() && mpFromGLink->mlGVertex.last()->mpVertex)
        setZValue(mpFromGLink->mlGVertex.last()->mpVertex->z);
    adjust();
}

GConnector::GConnector(Connector* pConnector, Link* pFromLink, Link* pToLink)
    : mpConnector(pConnector)
{
    if (gpScene) {
        mpFromGLink = pFromLink ? gpScene->findGLinkByLinkID(pFromLink->linkID, false) : nullptr;
        mpToGLink = pToLink ? gpScene->findGLinkByLinkID(pToLink->linkID, false) : nullptr;
    }
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    mpCustomerNet = pluginNetHooks();
    if (mpFromGLink && !mpFromGLink->mlGVertex.isEmpty() && mpFromGLink->mlGVertex.last()->mpVertex)
        setZValue(mpFromGLink->mlGVertex.last()->mpVertex->z);
    adjust();
    update();
}

GConnector::~GConnector()
{
    setCacheMode(NoCache);
    mpFromGLink = nullptr;
    mpToGLink = nullptr;
    mpConnector = nullptr;
    // Lane connectors still riding on the connector die as its children;
    // those held by a connector area stay with the area.
    mlGLaneConnector.clear();
}

GConnector* GConnector::iToGConnector(IConnector* connector)
{
    return connector ? dynamic_cast<GConnector*>(connector) : nullptr;
}

long GConnector::sectionId()
{
    return id() + kConnectorSectionIdOffset;
}

long GConnector::id()
{
    return mpConnector ? mpConnector->connID : 0;
}

QString GConnector::name()
{
    return mpConnector ? mpConnector->connName : QString();
}

void GConnector::setName(QString name)
{
    if (mpConnector)
        mpConnector->connName = name;
}

double GConnector::v3z(UnitOfMeasure unit)
{
    return zValue() * withLM(unit);
}

double GConnector::z(UnitOfMeasure unit)
{
    return v3z(unit);
}

double GConnector::length(UnitOfMeasure unit)
{
    return mLength * withLM(unit);
}

QList<ILaneObject*> GConnector::laneObjects()
{
    QList<ILaneObject*> result;
    for (GLaneConnector* laneConnector : mlGLaneConnector)
        result.append(static_cast<ILaneConnector*>(laneConnector));
    return result;
}

QList<ILaneConnector*> GConnector::laneConnectors()
{
    QList<ILaneConnector*> result;
    for (GLaneConnector* laneConnector : mlGLaneConnector)
        result.append(laneConnector);
    return result;
}

ISection* GConnector::fromSection(long)
{
    return mpFromGLink;
}

ISection* GConnector::toSection(long)
{
    return mpToGLink;
}

ILink* GConnector::fromLink()
{
    return mpFromGLink;
}

ILink* GConnector::toLink()
{
    return mpToGLink;
}

void GConnector::setOtherAttr(QJsonObject attrs)
{
    if (mpConnector && !attrs.isEmpty())
        mpConnector->otherAttrsJson = attrs;
}

// Speeds are those of the from-link's record as stored; the unit is not applied.
double GConnector::limitSpeed(UnitOfMeasure)
{
    return mpFromGLink && mpFromGLink->mpLink ? mpFromGLink->mpLink->limitSpeed : 0.0;
}

double GConnector::minSpeed(UnitOfMeasure)
{
    return mpFromGLink && mpFromGLink->mpLink ? mpFromGLink->mpLink->minSpeed : 0.0;
}

void GConnector::setLaneConnectorOtherAtrrs(QList<QJsonObject> attrs)
{
    if (attrs.size() != mlGLaneConnector.size())
        return;
    for (int i = 0; i < attrs.size(); ++i)
        mlGLaneConnector.at(i)->setOtherAttr(attrs.at(i));
}

void GConnector::setRoutingSelected(bool b)
{
    mbRoutingSelected = b;
    if (b)
        ++mRoutingSelectedCount;
    else if (mRoutingSelectedCount > 0)
        --mRoutingSelectedCount;
}

void GConnector::cusSetCacheMode()
{
    if (gNetDisplayConfig.mbSimuRunning) {
        setFlag(ItemSendsGeometryChanges, false);
        setCacheMode(NoCache);
        mbDeviceCache = false;
    } else {
        setFlag(ItemSendsGeometryChanges, true);
        setCacheMode(DeviceCoordinateCache);
        mbDeviceCache = true;
    }
}

void GConnector::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    QGraphicsObject::mouseReleaseEvent(event);
}
