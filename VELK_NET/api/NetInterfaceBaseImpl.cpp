#include "VELK_NET/api/NetInterfaceBaseImpl.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QLineF>
#include <QtCore/QProcess>
#include <QtCore/QRectF>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

// The first-to-last chord of a centre line.
QLineF chordOf(const QList<QPointF>& line)
{
    return line.size() < 2 ? QLineF() : QLineF(line.first(), line.last());
}

// Absolute difference of two chords' angles, without wrap-around.
double chordAngleDifference(const QLineF& a, const QLineF& b)
{
    return std::fabs(a.angle() - b.angle());
}

QList<QPointF> downstreamCentre(GConnector* connector)
{
    return connector && connector->mpToGLink ? connector->mpToGLink->mlCenterPoint : QList<QPointF>();
}

} // namespace

NetInterfaceBaseImpl::NetInterfaceBaseImpl()
    : mpRecordProcess(new QProcess)
{
}

NetInterfaceBaseImpl::NetInterfaceBaseImpl(const NetInterfaceBaseImpl& other)
    : NetInterface(other)
    , mpRecordProcess(other.mpRecordProcess)
{
}

NetInterfaceBaseImpl& NetInterfaceBaseImpl::operator=(const NetInterfaceBaseImpl& other)
{
    NetInterface::operator=(other);
    mpRecordProcess = other.mpRecordProcess;
    return *this;
}

// The last copy releases the recorder process.
NetInterfaceBaseImpl::~NetInterfaceBaseImpl() = default;

QString NetInterfaceBaseImpl::netFilePath()
{
    if (!gDB.isOpen())
        return QString();
    QString path = gDB.databaseName();
    if (gDB.driverName() != QLatin1String("QSQLITE"))
        path += QStringLiteral(", NetId:%0").arg(gNet.netId);
    return path;
}

IRoadNet* NetInterfaceBaseImpl::roadNet()
{
    return &gNet;
}

IRoadNet* NetInterfaceBaseImpl::netAttrs()
{
    return roadNet();
}

QGraphicsScene* NetInterfaceBaseImpl::graphicsScene()
{
    return gpScene ? gpScene->scene() : nullptr;
}

QGraphicsView* NetInterfaceBaseImpl::graphicsView()
{
    return gpView;
}

QByteArray NetInterfaceBaseImpl::backgroundMap()
{
    return gNet.config() ? gNet.config()->backgroundMap : QByteArray();
}

void NetInterfaceBaseImpl::beginImportData()
{
    DBTools::setImporting(true);
}

void NetInterfaceBaseImpl::endImportData()
{
    DBTools::setImporting(false);
}

QList<long> NetInterfaceBaseImpl::linkIds()
{
    QList<long> ids;
    if (!gpScene)
        return ids;
    const ListHash<GLink*> links = gpScene->mlGLink;
    for (GLink* link : links)
        ids.append(link->id());
    return ids;
}

int NetInterfaceBaseImpl::linkCount()
{
    return gpScene ? gpScene->mlGLink.count() : 0;
}

QList<ILink*> NetInterfaceBaseImpl::links()
{
    QList<ILink*> result;
    if (!gpScene)
        return result;
    const ListHash<GLink*> links = gpScene->mlGLink;
    for (GLink* link : links)
        result.append(link);
    return result;
}

QList<long> NetInterfaceBaseImpl::connectorIds()
{
    QList<long> ids;
    if (!gpScene)
        return ids;
    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
    for (GConnector* connector : connectors)
        ids.append(connector->id());
    return ids;
}

int NetInterfaceBaseImpl::connectorCount()
{
    return gpScene ? gpScene->mlGConnector.count() : 0;
}

QList<IConnector*> NetInterfaceBaseImpl::connectors()
{
    QList<IConnector*> result;
    if (!gpScene)
        return result;
    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
    for (GConnector* connector : connectors)
        result.append(connector);
    return result;
}

QList<QPointF> NetInterfaceBaseImpl::laneCenterPoints(long laneId, UnitOfMeasure unit)
{
    GLane* lane = gpScene ? gpScene->mlGLane.value(laneId) : nullptr;
    if (!lane)
        return {};
    if (unit == UnitOfMeasure::Metric)
        return lane->centerBreakPoints(unit);
    const QList<QPointF>* points = lane->centerPoints();
    return points ? *points : QList<QPointF>();
}

QList<QPointF> NetInterfaceBaseImpl::linkCenterPoints(long linkId, UnitOfMeasure unit)
{
    GLink* link = gpScene ? gpScene->findGLinkByLinkID(linkId, true) : nullptr;
    if (!link)
        return {};
    if (unit == UnitOfMeasure::Metric)
        return link->centerBreakPoints(unit);
    return link->mlCenterPoint;
}

bool NetInterfaceBaseImpl::judgeLinkToCross(long linkId)
{
    GLink* link = gpScene ? gpScene->findGLinkByLinkID(linkId, true) : nullptr;
    if (!link)
        return false;
    ListHash<GConnector*> outgoing = link->mlToGConnector;
    const int n = outgoing.count();
    if (n >= 3)
        return true;
    bool answer = false;
    for (GConnector* connector : qAsConst(outgoing)) {
        if (answer)
            break;
        if (n == 2) {
            const double difference = chordAngleDifference(chordOf(downstreamCentre(outgoing.at(0))),
                                                           chordOf(downstreamCentre(outgoing.at(n - 1))));
            if (difference > 45.0)
                answer = true;
        } else if (n == 1) {
            if (chordAngleDifference(chordOf(link->mlCenterPoint), chordOf(downstreamCentre(connector))) > 60.0)
                answer = true;
        }
        if (!answer) {
            for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
                if (NetApiScene::hasCrossPoints(laneConnector)) {
                    answer = true;
                    break;
                }
            }
        }
    }
    return answer;
}

long NetInterfaceBaseImpl::getIDByItemName(QString tableName)
{
    long id = -1;
    // The storage layer refuses every name that is no id sequence of the
    // network file before any SQL is built.
    if (!DBTools::getIDByTableName(gDB, tableName, id))
        return -1;
    return id;
}

bool NetInterfaceBaseImpl::initSequence(QString tableName)
{
    if (!DBTools_V6::isIdTable(tableName))
        return false;
    return DBTools::initSequence(gDB, tableName);
}

double NetInterfaceBaseImpl::angleToItem(double angle)
{
    return angle;
}

void NetInterfaceBaseImpl::addCustomerItem(CustomerGraphicsObject* item)
{
    NetApiScene::addCustomerItem(item);
}

void NetInterfaceBaseImpl::removeCustomerItem(CustomerGraphicsObject* item)
{
    if (gpScene)
        gpScene->removeCustomerItem(item, nullptr, true);
}

QRectF NetInterfaceBaseImpl::boundingRect()
{
    QRectF rect;
    QSqlQuery query(gDB);
    // Link geometry comes from storage; the lane connectors of connector areas widen it.
    if (!query.exec(QStringLiteral("select min(X) as minx, min(Y) as miny, max(X) as maxx, max(Y) as maxy from "
                                   " LinkVertex a join Vertex b on a.VertexID = b.VertexID"))
        || !query.next() || query.value(0).isNull())
        return rect;
    double minX = query.value(0).toDouble();
    double minY = query.value(1).toDouble();
    double maxX = query.value(2).toDouble();
    double maxY = query.value(3).toDouble();
    if (gpScene) {
        for (GConnectorArea* area : gpScene->mlGConnectorArea) {
            if (!area)
                continue;
            for (GConnector* connector : area->mlGConnector) {
                for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
                    const QList<QPointF> points = laneConnector->centerBreakPoints()
                                                  + laneConnector->leftBreakPoints()
                                                  + laneConnector->rightBreakPoints();
                    for (const QPointF& point : points) {
                        minX = std::min(minX, point.x());
                        minY = std::min(minY, point.y());
                        maxX = std::max(maxX, point.x());
                        maxY = std::max(maxY, point.y());
                    }
                }
            }
        }
    }
    rect.setLeft(minX);
    rect.setTop(minY);
    rect.setRight(maxX);
    rect.setBottom(maxY);
    return rect;
}
