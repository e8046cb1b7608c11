#include "VELK_WIN/mainwindow/NetStructureExport.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QStringList>
#include <QtGui/QPolygonF>
#include <QtGui/QVector3D>

namespace NetStructureExportText {

constexpr int kLinkFile = 498;
constexpr int kLaneFile = 499;
constexpr int kConnectorFile = 500;
constexpr int kLaneConnectorFile = 501;
constexpr int kLinkHeader = 502;
constexpr int kLaneHeader = 503;
constexpr int kConnectorHeader = 504;
constexpr int kLaneConnectorHeader = 505;
constexpr int kPedestrianFile = 543;
constexpr int kPedestrianHeader = 544;

QString coordinate(double value)
{
    return ResultFile::fixed(value, 3);
}

// Ids, widths and factors: the general format with 6 significant digits.
QString general(double value)
{
    return QString::number(value, 'g', 6);
}

// "(x y)" points joined by one blank, each coordinate times `scale`.
QString points2(const QList<QPointF>& points, double scale)
{
    QStringList parts;
    parts.reserve(points.size());
    for (const QPointF& p : points)
        parts << QLatin1Char('(') + coordinate(p.x() * scale) + QLatin1Char(' ') + coordinate(p.y() * scale)
                     + QLatin1Char(')');
    return parts.join(QLatin1Char(' '));
}

QString point3(double x, double y, double z)
{
    return QLatin1Char('(') + coordinate(x) + QLatin1Char(' ') + coordinate(y) + QLatin1Char(' ') + coordinate(z)
           + QLatin1Char(')');
}

// "(x y z)" points joined by one blank, each coordinate times `scale`.
QString points3(const QList<QVector3D>& points, double scale)
{
    QStringList parts;
    parts.reserve(points.size());
    for (const QVector3D& p : points)
        parts << point3(p.x() * scale, p.y() * scale, p.z() * scale);
    return parts.join(QLatin1Char(' '));
}

QString text(int number)
{
    return uiTextTable()[number];
}

// Names are quoted when they hold a separator, so a comma in a name cannot
// shift the columns after it.
QString name(const QString& value)
{
    return ResultFile::csvField(value);
}

template <typename Item>
void appendRegions(QList<IGraphicsRegionItem*>& regions, const QList<Item*>& items)
{
    for (Item* item : items)
        regions.append(item);
}

} // namespace NetStructureExportText

bool NetStructureExport::writeTo(GraphicsScene* scene, const QString& folder)
{
    using namespace NetStructureExportText;
    if (!scene)
        return false;
    const double scale = RoadItemTools::netScale();
    bool ok = true;

    ResultFile links(folder + text(kLinkFile) + QStringLiteral(".csv"));
    links << text(kLinkHeader);
    for (GLink* link : scene->mlGLink) {
        QStringList inner;
        for (GVertex* vertex : qAsConst(link->mlGVertex)) {
            const QPointF at = vertex->scenePos();
            const double z = vertex->mpVertex ? vertex->mpVertex->z : 0.0;
            inner << point3(at.x() * scale, at.y() * scale, z * scale);
        }
        links << ResultFile::row({QString::number(link->id()), name(link->name()),
                                  general(link->mpLink ? link->mpLink->width() : 0.0), inner.join(QLatin1Char(' ')),
                                  points3(link->mlLeftBreakPoint3D, scale), points3(link->mlRightBreakPoint3D, scale)});
    }
    ok = links.commit() && ok;

    ResultFile lanes(folder + text(kLaneFile) + QStringLiteral(".csv"));
    lanes << text(kLaneHeader);
    for (GLink* link : scene->mlGLink) {
        for (GLane* lane : qAsConst(link->mlGLane)) {
            const QList<QPointF>* centre = lane->centerPoints();
            lanes << ResultFile::row({QString::number(link->id()), name(link->name()), QString::number(lane->id()),
                                      general(lane->mpLane ? lane->mpLane->width : 0.0),
                                      centre ? points2(*centre, scale) : QString(),
                                      points2(lane->mlLeftBreakPoint, scale), points2(lane->mlRightBreakPoint, scale)});
        }
    }
    ok = lanes.commit() && ok;

    ResultFile connectors(folder + text(kConnectorFile) + QStringLiteral(".csv"));
    connectors << text(kConnectorHeader);
    for (GConnector* connector : scene->mlGConnector) {
        connectors << ResultFile::row({QString::number(connector->id()), name(connector->name()),
                                       points2(connector->mlLeftBreakPoint, scale),
                                       points2(connector->mlRightBreakPoint, scale)});
    }
    ok = connectors.commit() && ok;

    ResultFile laneConnectors(folder + text(kLaneConnectorFile) + QStringLiteral(".csv"));
    laneConnectors << text(kLaneConnectorHeader);
    for (GConnector* connector : scene->mlGConnector) {
        const QString fromLink = QString::number(connector->mpFromGLink ? connector->mpFromGLink->id() : 0);
        const QString toLink = QString::number(connector->mpToGLink ? connector->mpToGLink->id() : 0);
        for (GLaneConnector* lc : qAsConst(connector->mlGLaneConnector)) {
            laneConnectors << ResultFile::row(
                {QString::number(connector->id()), fromLink, QString::number(lc->mpFromGLane ? lc->mpFromGLane->id() : 0),
                 toLink, QString::number(lc->mpToGLane ? lc->mpToGLane->id() : 0), points2(lc->mlCenterPoint, scale)});
        }
    }
    ok = laneConnectors.commit() && ok;

    // Kind by kind; stair regions and gate groups are not part of the structure.
    QList<IGraphicsRegionItem*> regions;
    appendRegions(regions, scene->mlRectArea);
    appendRegions(regions, scene->mlEllipseArea);
    appendRegions(regions, scene->mlTriangleArea);
    appendRegions(regions, scene->mlFanShapeArea);
    appendRegions(regions, scene->mlPolygonArea);
    appendRegions(regions, scene->mlSideWalk);
    appendRegions(regions, scene->mlCrossWalk);
    ResultFile pedestrian(folder + text(kPedestrianFile) + QStringLiteral(".csv"));
    pedestrian << text(kPedestrianHeader);
    for (IGraphicsRegionItem* region : qAsConst(regions)) {
        const double elevation = region->getElevationWithLayerHeight();
        QStringList outline;
        for (const QPointF& p : region->getPolygon(true))
            outline << point3(p.x(), p.y(), elevation);
        pedestrian << ResultFile::row({QString::number(region->getId()), name(region->getName()),
                                       general(region->getExpectSpeedFactor()), general(elevation),
                                       region->isObstacle() ? QStringLiteral("1") : QStringLiteral("0"),
                                       outline.join(QLatin1Char(' '))});
    }
    ok = pedestrian.commit() && ok;
    return ok;
}
