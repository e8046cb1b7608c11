// GLink: the build from the record, handles, elevation, borders and stored point sets.

#include "VELK_NET/items/road/GLink.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

#include <algorithm>

void GLink::buildSelf(bool bFlag)
{
    setFlags(ItemIsSelectable);
    buildCenterLine(true);

    GVertex* first = nullptr;
    GVertex* last = nullptr;
    if (mlGVertex.size() >= 2) {
        first = mlGVertex.first();
        last = mlGVertex.last();
    }
    const QList<GVertex*> old = mlGVertex;
    mlGVertex.clear();
    for (GVertex* vertex : old) {
        if (vertex != first && vertex != last) {
            vertex->setParentItem(nullptr);
            delete vertex;
        }
    }
    const QList<Vertex*> records = mpLink ? mpLink->mlVertex : QList<Vertex*>();
    for (int i = 0; i < records.size(); ++i) {
        Vertex* record = records.at(i);
        GVertex* handle = nullptr;
        if (i == 0 && first)
            handle = first;
        else if (i == records.size() - 1 && last)
            handle = last;
        if (handle) {
            handle->mpVertex = record;
            handle->setPos(record->x, record->y);
        } else {
            handle = new GVertex(this, record);
        }
        mlGVertex.append(handle);
    }
    // A record with a single vertex reuses neither end handle: drop the unused one.
    for (GVertex* spare : {first, last}) {
        if (spare && !mlGVertex.contains(spare)) {
            spare->setParentItem(nullptr);
            delete spare;
        }
    }

    const double z = records.isEmpty() ? 0.0 : (records.first()->z + records.last()->z) * 0.5;
    setZValue(z);
    for (GVertex* handle : mlGVertex)
        handle->setZValue(z);
    if (!mlGVertex.isEmpty()) {
        mpCenterLine->setZValue(std::min(mlGVertex.first()->zValue(), mlGVertex.last()->zValue()));
        mlGVertex.first()->mVertexKind = GVertex::kFirstOfLink;
        mlGVertex.last()->mVertexKind = GVertex::kLastOfLink;
    }

    bool rebuildJson = false;
    if (mpLink && !mpLink->centerLinePointsJson.isEmpty()
        && RoadItemTools::pointCount(mpLink->centerLinePointsJson) != mlGVertex.size()) {
        mpLink->centerLinePointsJson = QJsonObject();
        mpLink->leftBreakPointsJson = QJsonObject();
        mpLink->rightBreakPointsJson = QJsonObject();
        rebuildJson = true;
    }
    if (!(mpCustomerNet && mpCustomerNet->linkBuildGLanes(this)))
        buildGLanes();

    mlCenterPoint3D.clear();
    for (GVertex* handle : mlGVertex)
        mlCenterPoint3D.append(handle->toVector3D());
    calculateLeftBreakPoints();
    calculateRightBreakPoints();
    if (rebuildJson)
        buildJsonPoints();
    withGBusLine();
    adjust(bFlag);
}

void GLink::buildCenterLine(bool bRebuild)
{
    if (mpCenterLine && !bRebuild)
        return;
    if (mpCenterLine) {
        if (gpScene)
            gpScene->removeItem(mpCenterLine);
        delete mpCenterLine;
    }
    mpCenterLine = new GLinkCenterLine(this);
}

void GLink::getPointList(QList<QPointF>& list) const
{
    if (!mpLink)
        return;
    for (const Vertex* vertex : mpLink->mlVertex)
        list.append(QPointF(vertex->x, vertex->y));
}

void GLink::calculateLeftBreakPoints()
{
    calculateBorder(true);
}

void GLink::calculateRightBreakPoints()
{
    calculateBorder(false);
}

void GLink::calculateBorder(bool left)
{
    QList<QPointF>& border = left ? mlLeftBreakPoint : mlRightBreakPoint;
    QList<QVector3D>& border3D = left ? mlLeftBreakPoint3D : mlRightBreakPoint3D;
    border.clear();
    border3D.clear();
    if (!mpLink)
        return;
    const QJsonObject& stored = left ? mpLink->leftBreakPointsJson : mpLink->rightBreakPointsJson;
    if (stored.isEmpty()) {
        // The borders lie at -W/2 (left) and +W/2 (right) of the vertex polyline.
        const double d = RoadItemTools::m2p(mpLink->width() * 0.5);
        QList<QPointF> points;
        getPointList(points);
        gGeometryTools.borderlineBreakPoints(points, left ? -d : d, border);
        for (int i = 0; i < border.size() && i < mpLink->mlVertex.size(); ++i)
            border3D.append(RoadItemTools::at(border.at(i), mpLink->mlVertex.at(i)->z));
        return;
    }
    border3D = RoadItemTools::readPoints(stored);
    border = RoadItemTools::plane(border3D);
}

void GLink::calculateCenterVertexZValue()
{
    GLane::markGeometryEdited();
    if (!mpLink)
        return;
    const QList<Vertex*>& vertices = mpLink->mlVertex;
    if (mpLink->centerLinePointsJson.isEmpty()) {
        if (!vertices.isEmpty() && mpLink->autoZ) {
            const double z0 = vertices.first()->z;
            const double z1 = vertices.last()->z;
            const double L = mpLink->length;
            double s = 0.0;
            for (int i = 0; i < vertices.size(); ++i) {
                if (i > 0 && i < mlCenterPoint.size())
                    s += gGeometryTools.distanceTwoPoint(mlCenterPoint.at(i - 1), mlCenterPoint.at(i));
                // z = z0 + (z1 - z0) · s / L; a zero-length link keeps its own heights.
                if (L > 0.0)
                    vertices.at(i)->z = z0 + (z1 - z0) * s / L;
            }
        }
    } else {
        const int n = std::min(mlCenterPoint3D.size(), mlGVertex.size());
        for (int i = 0; i < n && i < vertices.size(); ++i) {
            vertices.at(i)->z = mlCenterPoint3D.at(i).z();
            mlGVertex.at(i)->setZValue(zValue());
        }
    }
    mlCenterPoint3D.clear();
    for (GVertex* handle : mlGVertex)
        mlCenterPoint3D.append(handle->toVector3D());
}

void GLink::buildJsonPoints()
{
    GLane::markGeometryEdited();
    if (!mpLink)
        return;
    mpLink->centerLinePointsJson = RoadItemTools::toJson(mlCenterPoint3D);
    mpLink->leftBreakPointsJson = RoadItemTools::toJson(mlLeftBreakPoint3D);
    mpLink->rightBreakPointsJson = RoadItemTools::toJson(mlRightBreakPoint3D);
}

void GLink::buildLeftRightCenterPoints()
{
    const ListHash<GLane*> registry = mlGLane;
    QList<GLane*> lanes;
    for (GLane* lane : registry)
        lanes.append(lane);
    for (GLane* lane : lanes) {
        lane->mlLeftNeighbourCenterPoint.clear();
        lane->mlRightNeighbourCenterPoint.clear();
    }
    for (GLane* lane : lanes) {
        if (!lane->mpLane)
            continue;
        const int n = lane->mpLane->serialNumber;
        if (n >= 1 && n < lanes.size())
            lane->mlLeftNeighbourCenterPoint = *lanes.at(n)->centerPoints();
        if (n > 1 && n - 2 < lanes.size())
            lane->mlRightNeighbourCenterPoint = *lanes.at(n - 2)->centerPoints();
    }
}

void GLink::reBuildGLanes(QList<QMap<QString, QList<QVector3D>>> lanePoints)
{
    GLane::markGeometryEdited();
    if (!mpLink || mpLink->mlLane.size() != lanePoints.size())
        return;
    for (int i = 0; i < lanePoints.size() && i < mlGLane.count(); ++i) {
        GLane* lane = mlGLane.at(i);
        if (lane->mpLane) {
            lane->mpLane->centerLinePointsJson = QJsonObject();
            lane->mpLane->leftBreakPointsJson = QJsonObject();
            lane->mpLane->rightBreakPointsJson = QJsonObject();
        }
        lane->reBuildCenterAndMarginPoints(lanePoints.at(i));
    }
    const int n = mlGLane.count();
    if (n > 0) {
        GLane* firstLane = mlGLane.at(0);
        GLane* lastLane = mlGLane.at(n - 1);
        mlLeftBreakPoint = lastLane->mlLeftBreakPoint;
        mlLeftBreakPoint3D = lastLane->mlLeftBreakPoint3D;
        mlRightBreakPoint = firstLane->mlRightBreakPoint;
        mlRightBreakPoint3D = firstLane->mlRightBreakPoint3D;
    }
    if (!mlGVertex.isEmpty()) {
        if (mpCenterLine)
            mpCenterLine->setZValue(std::min(mlGVertex.first()->zValue(), mlGVertex.last()->zValue()));
        mlGVertex.first()->mVertexKind = GVertex::kFirstOfLink;
        mlGVertex.last()->mVertexKind = GVertex::kLastOfLink;
    }
    buildLeftRightCenterPoints();
}

bool GLink::isWithLanePoints()
{
    const ListHash<GLane*> registry = mlGLane;
    for (GLane* lane : registry) {
        if (!lane->mpLane || lane->mpLane->centerLinePointsJson.isEmpty()
            || RoadItemTools::pointCount(lane->mpLane->centerLinePointsJson) != mlGVertex.size())
            return false;
    }
    return true;
}

double GLink::distToLastPoint(QPointF p)
{
    return gGeometryTools.distToLastPoint(p, &mlCenterPoint);
}
