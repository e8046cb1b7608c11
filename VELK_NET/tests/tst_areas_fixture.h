#pragma once

// Fixtures of the connector-area, vertex-handle, guide-line and centre-line
// tests: a paint device that records what an item draws, a scene with a view,
// a plug-in that counts its hooks, a root interface with a recording message
// seam, two links joined by one connector, a network owned by its scene, and
// mouse drags through the scene.

#include "tst_road_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/DrawPermission.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <memory>

namespace AreasFixture {

// One drawing call with the painter state at that moment.
struct DrawCall {
    enum Kind { Line, Polygon, Ellipse, Path, Text } kind;
    QPen pen;
    QBrush brush;
    QTransform transform;
    QPolygonF points;       // line ends or polygon points
    QRectF rect;            // ellipse rectangle
    QPainterPath path;
    QString text;
    QFont font;
    Qt::FillRule fill = Qt::OddEvenFill;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen) pen = state.pen();
        if (state.state() & DirtyBrush) brush = state.brush();
        if (state.state() & DirtyTransform) transform = state.transform();
        if (state.state() & DirtyFont) font = state.font();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            DrawCall call = make(DrawCall::Line);
            call.points << lines[i].p1() << lines[i].p2();
            calls.append(call);
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        DrawCall call = make(DrawCall::Polygon);
        for (int i = 0; i < count; ++i)
            call.points << points[i];
        call.fill = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
        calls.append(call);
    }
    void drawEllipse(const QRectF& rect) override
    {
        DrawCall call = make(DrawCall::Ellipse);
        call.rect = rect;
        calls.append(call);
    }
    void drawPath(const QPainterPath& path) override
    {
        DrawCall call = make(DrawCall::Path);
        call.path = path;
        calls.append(call);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        DrawCall call = make(DrawCall::Text);
        call.text = item.text();
        call.points << p;
        calls.append(call);
    }

    QList<DrawCall> calls;
    QPen pen;
    QBrush brush;
    QTransform transform;
    QFont font;

private:
    DrawCall make(DrawCall::Kind kind) const
    {
        DrawCall call;
        call.kind = kind;
        call.pen = pen;
        call.brush = brush;
        call.transform = transform;
        call.font = font;
        return call;
    }
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    QList<DrawCall> calls(DrawCall::Kind kind) const
    {
        QList<DrawCall> result;
        for (const DrawCall& call : engine.calls)
            if (call.kind == kind)
                result.append(call);
        return result;
    }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 1000;
        case PdmWidthMM: case PdmHeightMM: return 264;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return 1 * QPaintDevice::devicePixelRatioFScale();
        }
        return 0;
    }
};

// The display switches these tests change, put back afterwards (the
// configuration object itself cannot be copied).
struct DisplaySwitches {
    NetDisplayConfig& c = gNetDisplayConfig;
    bool connHidden = c.mbConn_HideOrNot, areaHidden = c.mbConn_Area_HideOrNot;
    bool connDiy = c.mbConn_DiyColor_DispOrNot;
    QString connRule = c.mConn_DiyColor_CurrRule;
    QMap<QString, QString> connTypes = c.connTypeColorObj;
    double vertexRadius = c.mVertex_Radius;
    bool linkHidden = c.mbLink_HideOrNot, detail = c.mbShowDetail, running = c.mbSimuRunning;
    bool midLine = c.mbLink_MidLine_DispOrNot;
    int midStyle = c.mLink_MidLine_Style;
    bool idOn = c.mbLink_Id_DispOrNot, nameOn = c.mbLink_Name_DispOrNot;
    int idSize = c.mLink_Id_FontSize, nameSize = c.mLink_Name_FontSize;
    QString idColour = c.mLink_Id_Color, nameColour = c.mLink_Name_Color;
    ~DisplaySwitches()
    {
        c.mbConn_HideOrNot = connHidden;
        c.mbConn_Area_HideOrNot = areaHidden;
        c.mbConn_DiyColor_DispOrNot = connDiy;
        c.mConn_DiyColor_CurrRule = connRule;
        c.connTypeColorObj = connTypes;
        c.mVertex_Radius = vertexRadius;
        c.mbLink_HideOrNot = linkHidden;
        c.mbShowDetail = detail;
        c.mbSimuRunning = running;
        c.mbLink_MidLine_DispOrNot = midLine;
        c.mLink_MidLine_Style = midStyle;
        c.mbLink_Id_DispOrNot = idOn;
        c.mbLink_Name_DispOrNot = nameOn;
        c.mLink_Id_FontSize = idSize;
        c.mLink_Name_FontSize = nameSize;
        c.mLink_Id_Color = idColour;
        c.mLink_Name_Color = nameColour;
    }
};

// Runs item->paint on a recording device.
inline void record(QGraphicsItem* item, RecordingDevice& device, QStyleOptionGraphicsItem* option = nullptr)
{
    QStyleOptionGraphicsItem plain;
    QPainter painter(&device);
    item->paint(&painter, option ? option : &plain, nullptr);
}

// A network scene with a view (gpScene, gpView) for the test's lifetime.
struct SceneWithView {
    GraphicsScene scene;
    GraphicsView view;
    GraphicsScene* oldScene = gpScene;
    GraphicsView* oldView = gpView;
    SceneWithView()
    {
        scene.attachView(&view);
        gpScene = &scene;
        gpView = &view;
    }
    ~SceneWithView()
    {
        gpScene = oldScene;
        gpView = oldView;
    }
    QGraphicsScene* qscene() { return scene.scene(); }
};

// Network hooks that count their calls and answer as told.
class CountingNet : public CustomerNet
{
public:
    bool paint(int type, long id, QPainter*) override
    {
        paintCalls.append(qMakePair(type, id));
        return paintAnswer;
    }
    bool connectorAreaBrushColor(long, QColor& color) override
    {
        if (areaColour.isValid())
            color = areaColour;
        return areaColour.isValid();
    }
    bool isDrawLinkCenterLine(long) override { return drawCentreLine; }
    void labelNameAndFont(int, long, int& kind, double&) override { kind = labelKind; }
    void afterLinkVertexMove(ILink*, int index, QPointF from, QPointF to) override
    {
        moves.append(index);
        moveFrom = from;
        moveTo = to;
    }
    QList<QPair<int, long>> paintCalls;
    bool paintAnswer = false;
    bool drawCentreLine = true;
    int labelKind = 1;
    QColor areaColour;
    QList<int> moves;
    QPointF moveFrom;
    QPointF moveTo;
};

class CountingPlugin : public VelkPlugin
{
public:
    CountingPlugin() : mOld(gpVelkPlugin)
    {
        gpVelkPlugin = this;
        gbIsPermittedToDraw = true;
    }
    ~CountingPlugin() override
    {
        gpVelkPlugin = mOld;
        gbIsPermittedToDraw = false;
    }
    CustomerNet* customerNet() override { return &net; }
    CountingNet net;

private:
    VelkPlugin* mOld;
};

class RecordingGui : public GuiInterface
{
public:
    int execCustomMessageBox(QString, QString text, QFlags<QMessageBox::StandardButton>, QWidget*) override
    {
        texts.append(text);
        return QMessageBox::Ok;
    }
    QStringList texts;
};

class FixedSimu : public SimuInterface
{
public:
    int simuAccuracy() override { return accuracy; }
    int accuracy = 10;
};

// A root interface with a recording message seam, a step rate and a configuration.
class Root : public VelkInterface
{
public:
    Root() : mOld(gpVelkInterface) { gpVelkInterface = this; }
    ~Root() override { gpVelkInterface = mOld; }
    GuiInterface* guiInterface() override { return &gui; }
    SimuInterface* simuInterface() override { return &simu; }
    QJsonObject config() override { return configuration; }
    RecordingGui gui;
    FixedSimu simu;
    QJsonObject configuration;

private:
    VelkInterface* mOld;
};

// The vehicle types of the network for one test.
struct VehicleTypes {
    QHash<long, VehicleType> saved = ghVehicleType;
    explicit VehicleTypes(const QList<double>& maxSpeeds)
    {
        ghVehicleType.clear();
        long code = 1;
        for (double speed : maxSpeeds) {
            VehicleType type;
            type.vehicleTypeCode = code;
            type.maxSpeed = speed;
            ghVehicleType.insert(code++, type);
        }
    }
    ~VehicleTypes() { ghVehicleType = saved; }
};

// Two links joined lane by lane by one connector; the scene files the links,
// not the connector (the tests place it themselves).
struct Junction {
    std::unique_ptr<RoadFixture::LinkUnderTest> from;
    std::unique_ptr<RoadFixture::LinkUnderTest> to;
    std::unique_ptr<Connector> record;
    std::unique_ptr<GConnector> item;

    Junction(long id, const QList<QVector3D>& fromPoints, const QList<QVector3D>& toPoints,
             const QList<double>& widths = {3.0})
        : from(new RoadFixture::LinkUnderTest(id, fromPoints, widths))
        , to(new RoadFixture::LinkUnderTest(id + 1, toPoints, widths))
    {
        from->build();
        to->build();
        record.reset(new Connector(id * 1000, from->record.get(), to->record.get()));
        for (int i = 0; i < widths.size(); ++i) {
            record->mlLaneConnector.append(
                new LaneConnector(record.get(), from->record->mlLane.at(i), to->record->mlLane.at(i)));
        }
        item.reset(new GConnector(record.get(), from->item.get(), to->item.get()));
        item->buildGLaneConnectors();
        item->adjust();
        from->item->mlToGConnector.append(item.get());
        to->item->mlFromGConnector.append(item.get());
    }
    ~Junction()
    {
        // Lane connectors held by an area elsewhere come home before the connector dies.
        for (GLaneConnector* laneConnector : item->mlGLaneConnector)
            laneConnector->setParentItem(item.get());
        from->item->mlToGConnector.clear();
        to->item->mlFromGConnector.clear();
        item.reset();
        record.reset();
        to.reset();
        from.reset();
    }
    GConnector* connector() { return item.get(); }
};

// A network whose items belong to the scene: the scene's release frees
// connectors, lane connectors, areas and links; the records go afterwards.
struct OwnedNet {
    GraphicsScene* old = gpScene;
    GraphicsView* oldView = gpView;
    std::unique_ptr<GraphicsView> view;
    GraphicsScene* scene = new GraphicsScene;
    QList<Link*> linkRecords;
    QList<Connector*> connectorRecords;

    explicit OwnedNet(bool withView = false)
    {
        gpScene = scene;
        if (withView) {
            view.reset(new GraphicsView);
            scene->attachView(view.get());
            gpView = view.get();
        }
    }
    ~OwnedNet()
    {
        // The scene frees its items in its release, never in its destructor.
        scene->removeRelations();
        scene->releaseItems();
        delete scene;
        gpScene = old;
        gpView = oldView;
        view.reset();
        qDeleteAll(connectorRecords);
        qDeleteAll(linkRecords);
    }
    GLink* link(long id, const QList<QVector3D>& points, const QList<double>& widths = {3.0})
    {
        Link* record = RoadFixture::makeLinkRecord(id, points, widths);
        linkRecords.append(record);
        auto* item = new GLink(record, false);
        scene->mlGLink.append(item);
        scene->addItemToScene(item);
        return item;
    }
    // Lane i of the from-link to lane i of the to-link.
    GConnector* connect(long id, GLink* from, GLink* to)
    {
        auto* record = new Connector(id, from->mpLink, to->mpLink);
        connectorRecords.append(record);
        const int lanes = qMin(from->mpLink->mlLane.size(), to->mpLink->mlLane.size());
        for (int i = 0; i < lanes; ++i)
            record->mlLaneConnector.append(
                new LaneConnector(record, from->mpLink->mlLane.at(i), to->mpLink->mlLane.at(i)));
        auto* connector = new GConnector(record, from, to);
        connector->buildGLaneConnectors();
        connector->adjust();
        from->mlToGConnector.append(connector);
        to->mlFromGConnector.append(connector);
        scene->addItemToList(connector);
        scene->addItemToScene(connector);
        return connector;
    }
};

// Press at the first point, move through the others and release at the last
// one with the left button, through the Qt scene, as a user drags.
inline void dragAlong(QGraphicsScene* scene, const QList<QPointF>& path,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF from = path.first();
    QPointF last = from;
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        event.setScenePos(at);
        event.setLastScenePos(last);
        event.setButtonDownScenePos(Qt::LeftButton, from);
        event.setButtonDownScreenPos(Qt::LeftButton, from.toPoint());
        event.setScreenPos(at.toPoint());
        event.setModifiers(modifiers);
        QCoreApplication::sendEvent(scene, &event);
        last = at;
    };
    send(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton);
    for (int i = 1; i < path.size(); ++i)
        send(QEvent::GraphicsSceneMouseMove, path.at(i), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, path.last(), Qt::NoButton);
}

// One move from `from` to `to`; none when they are equal.
inline void drag(QGraphicsScene* scene, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    dragAlong(scene, to == from ? QList<QPointF>{from} : QList<QPointF>{from, to}, modifiers);
}

} // namespace AreasFixture
