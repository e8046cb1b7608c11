#pragma once

// Small link records for the road-item tests: straight or bent polylines with
// lanes of given widths (metres), and the network scale they are measured in.

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QList>
#include <QtGui/QVector3D>

#include <memory>

namespace RoadFixture {

inline void setScale(double metresPerPixel)
{
    gNet.config()->scale = metresPerPixel;
}

// A link record (owned by the caller) with one vertex per point and one lane
// per width, lane ids linkId * 10 + serial number.
inline Link* makeLinkRecord(long linkId, const QList<QVector3D>& points, const QList<double>& laneWidths)
{
    auto* link = new Link();
    link->linkID = linkId;
    link->autoZ = false;
    for (int i = 0; i < points.size(); ++i) {
        auto* vertex = new Vertex(linkId * 100 + i, points.at(i).x(), points.at(i).y());
        vertex->z = points.at(i).z();
        link->mlVertex.append(vertex);
    }
    for (int i = 0; i < laneWidths.size(); ++i) {
        auto* lane = new Lane();
        lane->laneID = linkId * 10 + i + 1;
        lane->serialNumber = i + 1;
        lane->width = laneWidths.at(i);
        link->mlLane.append(lane);
    }
    link->laneNumber = laneWidths.size();
    return link;
}

// Lanes that a rebuild took off their link wait among the scene's parked
// lanes for an undo. The scene's release frees them; a test whose scene is a
// plain container (its links owned by the test) frees them with this.
inline void freeParkedLanes(GraphicsScene* scene)
{
    const QList<GLane*> lanes = scene->mlParkedGLane.toList();
    scene->mlParkedGLane.clear();
    qDeleteAll(lanes);
}

// The item and its record, freed in the right order (the item never frees the record).
struct LinkUnderTest {
    std::unique_ptr<Link> record;
    std::unique_ptr<GLink> item;

    LinkUnderTest(long linkId, const QList<QVector3D>& points, const QList<double>& laneWidths)
        : record(makeLinkRecord(linkId, points, laneWidths))
    {
    }
    // Builds the item (the record may be prepared in between).
    GLink* build()
    {
        item.reset(new GLink(record.get(), false));
        return item.get();
    }
    ~LinkUnderTest()
    {
        item.reset();
        record.reset();
    }
    GLane* lane(int index) { return item->mlGLane.at(index); }
};

// A straight eastward polyline of the given length from (0, y).
inline QList<QVector3D> eastward(double length, double y = 0.0)
{
    return {QVector3D(0.0f, float(y), 0.0f), QVector3D(float(length), float(y), 0.0f)};
}

} // namespace RoadFixture
