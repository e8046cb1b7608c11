#include "VELK_WIN/plugins/NetInterfaceApp.h"

#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

namespace NetInterfaceAppLinks {

using PointMap = QMap<QString, QList<QVector3D>>;

const QString kCenterKey = QStringLiteral("center");
const QString kLeftKey = QStringLiteral("left");
const QString kRightKey = QStringLiteral("right");
// Lane width of createLink, metres.
constexpr double kDefaultLaneWidth = 3.5;

// Every list of every lane holds as many points as the first non-empty one;
// empty lists before that one are accepted.
bool lanePointCountsAgree(const QList<PointMap>& lanes)
{
    int reference = 0;
    bool valid = true;
    for (const PointMap& lane : lanes) {
        for (auto it = lane.cbegin(); it != lane.cend(); ++it) {
            const int count = it.value().size();
            if (reference == 0) {
                reference = count;
            } else if (count != reference) {
                valid = false;
                break;
            }
        }
    }
    return valid;
}

// {"data": [{"x", "y", "z"} ...]}: the vertices' scene positions with their records' heights.
QJsonObject vertexPointsJson(const GLink* link)
{
    QJsonArray data;
    for (const GVertex* vertex : link->mlGVertex) {
        const QPointF at = vertex->scenePos();
        QJsonObject point;
        point.insert(QStringLiteral("x"), at.x());
        point.insert(QStringLiteral("y"), at.y());
        point.insert(QStringLiteral("z"), vertex->mpVertex ? vertex->mpVertex->z : 0.0);
        data.append(point);
    }
    return QJsonObject{{QStringLiteral("data"), data}};
}

// Sets the heights of the n vertices and of each lane whose three lines hold
// n points to those of the input points; the lifted lines, one map per such
// lane, in lane order.
QList<PointMap> liftLanes(GLink* link, const QList<QVector3D>& points)
{
    QList<PointMap> lifted;
    const int n = link->mlGVertex.size();
    if (points.size() < n)
        return lifted;
    for (int i = 0; i < link->mlGLane.count(); ++i) {
        GLane* lane = link->mlGLane.at(i);
        if (!lane || lane->mlCenterPoint3D.size() != n || lane->mlLeftBreakPoint3D.size() != n
            || lane->mlRightBreakPoint3D.size() != n)
            continue;
        for (int k = 0; k < n; ++k) {
            const float z = points.at(k).z();
            if (Vertex* vertex = link->mlGVertex.at(k)->mpVertex)
                vertex->z = z;
            lane->mlCenterPoint3D[k].setZ(z);
            lane->mlLeftBreakPoint3D[k].setZ(z);
            lane->mlRightBreakPoint3D[k].setZ(z);
        }
        PointMap map;
        map.insert(kCenterKey, lane->mlCenterPoint3D);
        map.insert(kLeftKey, lane->mlLeftBreakPoint3D);
        map.insert(kRightKey, lane->mlRightBreakPoint3D);
        lifted.append(map);
    }
    return lifted;
}

// A link made outside the scene belongs to its caller: its lane items, which
// enter the scene's lane registry as they are made, leave it again, so that no
// registry keeps a part of it and the caller may free it.
GLink* keptOutOfScene(GLink* link)
{
    if (!link || !gpScene)
        return link;
    const ListHash<GLane*> lanes = link->mlGLane;
    for (GLane* lane : lanes)
        gpScene->mlGLane.remove(lane);
    return link;
}

} // namespace NetInterfaceAppLinks

NetInterfaceApp::NetInterfaceApp(VELK* mainWindow)
    : mpMainWindow(mainWindow)
{
}

NetInterfaceApp::~NetInterfaceApp() = default;

void NetInterfaceApp::openNetFle(QString path)
{
    if (!mpMainWindow)
        return;
    if (gJsonConfig.value(QStringLiteral("__secdevlang")).toString() == QLatin1String("java")) {
        // A Java host may call from its own thread: the window opens on the
        // application's thread later, without the before-open signal.
        QPointer<VELK> window(mpMainWindow);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, path] {
                if (window)
                    window->openFileByPath(path);
            },
            Qt::QueuedConnection);
        return;
    }
    emit mpMainWindow->signalBeforeOpenNet();
    mpMainWindow->openFileByPath(path);
}

bool NetInterfaceApp::saveRoadNet()
{
    // The caller learns whether the network was written.
    return mpMainWindow && mpMainWindow->saveNetData(false, true);
}

void NetInterfaceApp::setSceneSize(double width, double height, UnitOfMeasure unit)
{
    if (!gpScene)
        return;
    Configuration* config = gNet.config();
    if (config && width > 0.0 && height > 0.0) {
        // Stored so that sceneWidth() and sceneHeigth() answer the size in the same unit.
        config->sceneWidth = metricToScene(width, unit);
        config->sceneHeight = metricToScene(height, unit);
    }
    gpScene->setSceneRectByConfig();
    if (mpMainWindow)
        mpMainWindow->zoomFullExtent();
}

ILink* NetInterfaceApp::createLink(QList<QPointF> points, int laneCount, QString name, bool addToScene,
                                   UnitOfMeasure unit)
{
    if (!gpLinkEditor)
        return nullptr;
    QList<QVector3D> points3D;
    for (const QPointF& point : points) {
        const QPointF scene = metricToScene(point, unit);
        points3D.append(QVector3D(float(scene.x()), float(scene.y()), 0.0f));
    }
    if (points3D.size() < 2)
        return nullptr;
    QList<double> widths;
    for (int i = 0; i < laneCount; ++i)
        widths.append(NetInterfaceAppLinks::kDefaultLaneWidth);
    GLink* link = gpLinkEditor->createGLink(name, points3D, widths, addToScene, false);
    return addToScene ? link : NetInterfaceAppLinks::keptOutOfScene(link);
}

ILink* NetInterfaceApp::createLink3DWithLaneWidth(QList<QVector3D> points, QList<double> laneWidths, QString name,
                                                  bool addToScene, UnitOfMeasure unit)
{
    if (!gpLinkEditor)
        return nullptr;
    points = metricToScene(points, unit);
    laneWidths = metricToScene(laneWidths, unit);
    if (points.size() < 2 || laneWidths.isEmpty())
        return nullptr;
    QList<double> metres;
    for (double width : qAsConst(laneWidths))
        metres.append(p2m(width));
    GLink* link = gpLinkEditor->createGLink(name, points, metres, addToScene, false);
    if (!link)
        return nullptr;
    link->reBuildGLanes(NetInterfaceAppLinks::liftLanes(link, points));
    return finishLink(link, name, addToScene);
}

ILink* NetInterfaceApp::createLink3DWithLanesWidth(QList<QVector3D> points, QList<double> laneWidths, QString name,
                                                   bool addToScene, UnitOfMeasure unit)
{
    return createLink3DWithLaneWidth(points, laneWidths, name, addToScene, unit);
}

ILink* NetInterfaceApp::createLink3DWithLanePoints(QList<QVector3D> centerPoints,
                                                   QList<QMap<QString, QList<QVector3D>>> lanesWithPoints,
                                                   QString name, bool addToScene, UnitOfMeasure unit)
{
    if (!gpLinkEditor)
        return nullptr;
    centerPoints = metricToScene(centerPoints, unit);
    lanesWithPoints = metricToScene(lanesWithPoints, unit);
    if (centerPoints.size() < 2 || lanesWithPoints.isEmpty())
        return nullptr;
    checkBreakPointsForCreateGLink(centerPoints, lanesWithPoints);
    if (centerPoints.size() < 2 || !NetInterfaceAppLinks::lanePointCountsAgree(lanesWithPoints))
        return nullptr;
    GLink* link = gpLinkEditor->createGLink(name, centerPoints, lanesWithPoints, addToScene);
    if (!link)
        return nullptr;
    if (Link* record = link->mpLink) {
        record->centerLinePointsJson = NetInterfaceAppLinks::vertexPointsJson(link);
        if (!record->mlLane.isEmpty()) {
            record->leftBreakPointsJson = record->mlLane.last()->leftBreakPointsJson;
            record->rightBreakPointsJson = record->mlLane.first()->rightBreakPointsJson;
        }
    }
    return finishLink(link, name, addToScene);
}

ILink* NetInterfaceApp::finishLink(GLink* link, QString name, bool addToScene)
{
    if (name.isEmpty())
        name = QString::number(link->id());
    if (link->mpLink)
        link->mpLink->linkName = name;
    if (addToScene)
        return link;
    // Nobody is asked about a link the caller wanted outside the scene.
    if (gpScene && gpScene->findGLinkByLinkID(link->id()) == link)
        gpScene->removeGLink(link, nullptr, false, false);
    return NetInterfaceAppLinks::keptOutOfScene(link);
}

IConnector* NetInterfaceApp::createConnector(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers,
                                             QList<int> toLaneNumbers, QString name, bool addToScene)
{
    if (!gpScene || !gpConnectorEditor)
        return nullptr;
    GLink* from = gpScene->findGLinkByLinkID(fromLinkId, true);
    GLink* to = gpScene->findGLinkByLinkID(toLinkId, true);
    if (!from || !to)
        return nullptr;
    GConnector* connector = gpConnectorEditor->buildGConnector(from, to, fromLaneNumbers, toLaneNumbers, true);
    if (!connector)
        return nullptr;
    if (name.isEmpty())
        name = QStringLiteral("%1-%2").arg(fromLinkId).arg(toLinkId);
    if (connector->mpConnector)
        connector->mpConnector->connName = name;
    // Parked whole, lane connectors with it and unhooked from its links, so
    // that no registry holds a part of it and restoreGConnector brings it back.
    if (!addToScene)
        gpScene->removeGConnector(connector, nullptr, false, false);
    return connector;
}
