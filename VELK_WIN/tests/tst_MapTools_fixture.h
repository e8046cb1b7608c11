#pragma once

// An offscreen network view over a live scene with the link editor and the
// road drawing tools, and mouse gestures on it in scene coordinates: the
// set-up of the map-tool tests.

#include "tst_LinkEditor_fixture.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/maptools/road/GMapToolAddConnector.h"
#include "VELK_WIN/maptools/road/GMapToolAddLink.h"
#include "VELK_WIN/maptools/road/GMapToolAddVertex.h"
#include "tests/common/QuorelTest.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace MapToolsFixture {

using LinkEditorFixture::Network;
// Network, offscreen view (as gpView), link editor (as gpLinkEditor) and the tools.
class Stage
{
public:
    Stage()
    {
        net.reset(new Network);
        gNet.config()->scale = 1.0;
        view.reset(new GraphicsView);
        gpScene->attachView(view.get());
        gpView = view.get();
        view->setSceneRect(QRectF(-100, -300, 800, 600));
        view->resize(820, 620);
        view->show();
        gpLinkEditor = new LinkEditor;
        addLink.reset(new GMapToolAddLink);
        calcDistance.reset(new GMapToolCalcDistance);
        addConnector.reset(new GMapToolAddConnector);
        addVertex.reset(new GMapToolAddVertex);
    }
    ~Stage()
    {
        view->unsetMapTool(view->mapTool());
        addLink.reset();
        calcDistance.reset();
        addConnector.reset();
        addVertex.reset();
        delete gpLinkEditor;
        gpLinkEditor = nullptr;
        gpView = nullptr;
        view.reset();
        // Connector records the editors made: the network frees them.
        QSet<Connector*> known(net->network->connectorRecords.cbegin(), net->network->connectorRecords.cend());
        for (GConnector* connector : gpScene->mlGConnector.toList() + gpScene->mlParkedGConnector.toList()) {
            if (connector->mpConnector && !known.contains(connector->mpConnector)) {
                known.insert(connector->mpConnector);
                net->network->connectorRecords.append(connector->mpConnector);
            }
        }
        net.reset();
    }

    GLink* link(const QList<QVector3D>& points)
    {
        return net->network->addLink3D(points, {3.5});
    }

    QPoint at(const QPointF& scenePoint) const { return view->mapFromScene(scenePoint); }
    // The scene point the tool sees for a view pixel.
    QPointF seen(const QPointF& scenePoint) const { return view->mapToScene(at(scenePoint)); }

    void press(const QPointF& p, Qt::MouseButton button = Qt::RightButton)
    {
        QTest::mousePress(view->viewport(), button, Qt::NoModifier, at(p));
    }
    void moveHeld(const QPointF& p, Qt::MouseButton button = Qt::RightButton)
    {
        QMouseEvent event(QEvent::MouseMove, at(p), view->viewport()->mapToGlobal(at(p)), Qt::NoButton, button,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void release(const QPointF& p, Qt::MouseButton button = Qt::RightButton)
    {
        QTest::mouseRelease(view->viewport(), button, Qt::NoModifier, at(p));
    }
    void drag(const QPointF& from, const QPointF& to, Qt::MouseButton button = Qt::RightButton)
    {
        press(from, button);
        moveHeld(to, button);
        release(to, button);
    }

    // Pixels of the scene region that are not background.
    int paintedPixels(const QRectF& region) const
    {
        QImage image(region.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->scene()->render(&painter, QRectF(image.rect()), region);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
        return count;
    }

    bool previewInScene(GMapTool* tool) const { return tool->edge()->scene() != nullptr; }

    QAction action{nullptr};   // outlives the tools that point at it
    std::unique_ptr<Network> net;
    std::unique_ptr<GraphicsView> view;
    std::unique_ptr<GMapToolAddLink> addLink;
    std::unique_ptr<GMapToolCalcDistance> calcDistance;
    std::unique_ptr<GMapToolAddConnector> addConnector;
    std::unique_ptr<GMapToolAddVertex> addVertex;
};


} // namespace MapToolsFixture
