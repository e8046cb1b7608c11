// The link factory of the programming interface: no window, no view needed.
#include "VELK_WIN/editors/link/LinkEditor.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtWidgets/QGraphicsScene>

namespace {

constexpr int kLinkFactoryErrorTitle = 277;
constexpr double kLinkFactoryPointSetLaneWidth = 3.5;
// Two points closer than this (scene units, in the plane) make no link.
constexpr double kLinkFactoryMinDistance = 0.000006;

// The builder's records, with its reason shown as the editor's error box.
Link* linkFactoryRecord(const QString& name, const QList<QVector3D>& points, const QList<double>& widths)
{
    QString errorText;
    Link* link = gNetBuilder.createLink(gDB, name, points, widths, errorText);
    if (!link && !errorText.isEmpty())
        UiPrompt::custom(nullptr, uiTextTable()[kLinkFactoryErrorTitle], errorText, QMessageBox::Yes);
    return link;
}

void linkFactoryBuildJsonPoints(GLink* item)
{
    const QList<GLane*> lanes = item->mlGLane.toList();
    for (GLane* lane : lanes)
        lane->buildJsonPoints();
    item->buildJsonPoints();
}

} // namespace

GLink* LinkEditor::createGLink(QString name, QList<QVector3D> points, QList<double> laneWidths, bool addToScene,
                               bool buildPoints)
{
    if (points.size() < 2 || laneWidths.isEmpty())
        return nullptr;
    Link* link = linkFactoryRecord(name, points, laneWidths);
    if (!link)
        return nullptr;
    auto* item = new GLink(link, true);
    if (buildPoints)
        linkFactoryBuildJsonPoints(item);
    if (addToScene)
        addLinkToScene(item);
    return item;
}

GLink* LinkEditor::createGLink(QString name, QList<QVector3D> points,
                               QList<QMap<QString, QList<QVector3D>>> lanePoints, bool addToScene)
{
    if (points.size() < 2 || lanePoints.isEmpty())
        return nullptr;
    if (points.size() == 2
        && gGeometryTools.distanceTwoPoint(points.at(0).toPointF(), points.at(1).toPointF()) < kLinkFactoryMinDistance)
        return nullptr;
    // One lane of 3.5 m per point set; the sets then give each lane its lines.
    const QList<double> widths(QVector<double>(lanePoints.size(), kLinkFactoryPointSetLaneWidth).toList());
    Link* link = linkFactoryRecord(name, points, widths);
    if (!link)
        return nullptr;
    link->buildCenterLinePoints(points);
    auto* item = new GLink(link, true);
    item->reBuildGLanes(lanePoints);
    linkFactoryBuildJsonPoints(item);
    if (addToScene)
        addLinkToScene(item);
    return item;
}

void LinkEditor::addLinkToScene(GLink* link)
{
    if (!link || !gpScene)
        return;
    if (gpScene->scene() && link->scene() == gpScene->scene())
        return;
    gpScene->addItem(link);
    if (!gpScene->mlGLink.value(link->id()))
        gpScene->mlGLink.append(link);
}
