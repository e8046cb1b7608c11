#pragma once

// A scene with links, and a connector joining two of them, for the signal-lamp
// and vehicle-detector tests; helpers to render an item into an image and to
// send it mouse events.

#include "tst_road_fixture.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QPair>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <memory>
#include <vector>

namespace SignalFixture {

// gpScene with links (owned by the scene) and at most one connector. Items
// placed on them (lamps, detectors) are handed to `own` and deleted first.
struct Network {
    std::unique_ptr<GraphicsScene> scene{new GraphicsScene()};
    std::vector<std::unique_ptr<Link>> linkRecords;
    std::unique_ptr<Connector> connectorRecord;
    GConnector* connector = nullptr;
    QList<QGraphicsItem*> owned;

    Network() { gpScene = scene.get(); }
    ~Network()
    {
        // The test deletes its items itself: the scene's release must not.
        scene->mlGSignalLamp.clear();
        scene->mlParkedGSignalLamp.clear();
        scene->mlGVehicleDetector.clear();
        scene->mlParkedGVehicleDetector.clear();
        for (int i = owned.size() - 1; i >= 0; --i)
            delete owned.at(i);
        if (connector) {
            scene->mlGConnector.clear();
            scene->mlGLaneConnector.clear();
            delete connector;
        }
        // The links are the scene's: its release frees them.
        scene->removeRelations();
        scene->releaseItems();
        scene.reset();
        gpScene = nullptr;
        connectorRecord.reset();
        linkRecords.clear();
    }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    template <typename T>
    T* own(T* item)
    {
        owned.append(item);
        return item;
    }

    GLink* addLink(long id, const QList<QVector3D>& points, const QList<double>& laneWidths)
    {
        linkRecords.emplace_back(RoadFixture::makeLinkRecord(id, points, laneWidths));
        auto* link = new GLink(linkRecords.back().get(), false);
        scene->addItemToList(link);
        return link;
    }

    // A connector from `from` to `to` with one lane connector per pair of
    // lane serial numbers (from-lane, to-lane).
    GConnector* addConnector(long id, GLink* from, GLink* to, const QList<QPair<int, int>>& serials)
    {
        connectorRecord.reset(new Connector(id, from->mpLink, to->mpLink));
        for (const QPair<int, int>& pair : serials) {
            auto* record = new LaneConnector(connectorRecord.get(), from->mpLink->mlLane.at(pair.first - 1),
                                             to->mpLink->mlLane.at(pair.second - 1));
            connectorRecord->mlLaneConnector.append(record);
        }
        connector = new GConnector(connectorRecord.get(), from, to);
        connector->buildGLaneConnectors();
        connector->adjust();
        scene->addItemToList(connector);
        return connector;
    }
};

// Renders one item into a white image: scene point `origin` maps to the image
// centre, `pixelsPerUnit` image pixels per scene pixel.
inline QImage render(QGraphicsItem* item, QPointF origin, double pixelsPerUnit, int size = 200)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.translate(-origin);
    painter.translate(item->scenePos());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// Image pixel of a scene point for render() with the same arguments.
inline QPoint imagePixel(QPointF scenePoint, QPointF origin, double pixelsPerUnit, int size = 200)
{
    const QPointF p = (scenePoint - origin) * pixelsPerUnit + QPointF(size / 2.0, size / 2.0);
    return QPoint(int(p.x()), int(p.y()));
}

inline bool isWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Fills a mouse event of its type at a scene point (events cannot be copied).
inline void aim(QGraphicsSceneMouseEvent& event, QPointF scenePos, Qt::MouseButton button = Qt::LeftButton)
{
    event.setScenePos(scenePos);
    event.setButton(button);
    event.setButtons(event.type() == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton
                                                                       : Qt::MouseButtons(button));
    event.setButtonDownScenePos(button, scenePos);
}

} // namespace SignalFixture
