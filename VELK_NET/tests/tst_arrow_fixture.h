#pragma once

// Guide arrows and departure points on test links: display switches set for
// one test, an arrow standing on a lane, and a paint device that records what
// a painter draws (kind, points, pen and brush of every primitive).

#include "tst_road_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VelkInterfaces/GuiInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <memory>

namespace ArrowFixture {

// The display switches the items read, set for one test and restored after it.
struct DisplaySwitches {
    bool arrows;
    bool linksHidden;
    bool detail;
    bool running;
    explicit DisplaySwitches(bool arrowsShown = true)
        : arrows(gNetDisplayConfig.mbLane_Arrow_DispOrNot)
        , linksHidden(gNetDisplayConfig.mbLink_HideOrNot)
        , detail(gNetDisplayConfig.mbShowDetail)
        , running(gNetDisplayConfig.mbSimuRunning)
    {
        gNetDisplayConfig.mbLane_Arrow_DispOrNot = arrowsShown;
        gNetDisplayConfig.mbLink_HideOrNot = false;
        gNetDisplayConfig.mbShowDetail = true;
        gNetDisplayConfig.mbSimuRunning = false;
    }
    ~DisplaySwitches()
    {
        gNetDisplayConfig.mbLane_Arrow_DispOrNot = arrows;
        gNetDisplayConfig.mbLink_HideOrNot = linksHidden;
        gNetDisplayConfig.mbShowDetail = detail;
        gNetDisplayConfig.mbSimuRunning = running;
    }
};

inline GuideArrow* makeArrowRecord(long id, double length, double distToTerminal, int type)
{
    auto* record = new GuideArrow();
    record->guideArrowID = id;
    record->length = length;
    record->distToTerminal = distToTerminal;
    record->arrowType = type;
    return record;
}

// A one-lane link along the given points with an arrow on its lane; the arrow
// is a child of the link item and dies with it.
struct ArrowOnLane {
    RoadFixture::LinkUnderTest link;
    GGuideArrow* arrow = nullptr;

    ArrowOnLane(const QList<QVector3D>& points, double length, double distToTerminal, int type)
        : link(7, points, {3.5})
    {
        link.build();
        arrow = new GGuideArrow(makeArrowRecord(701, length, distToTerminal, type), link.lane(0));
    }
    GLane* lane() { return link.lane(0); }
};

// The main window's message seam, remembering what it was asked to show.
class RecordingGui : public GuiInterface
{
public:
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                             QWidget* parent) override
    {
        titles << title;
        texts << text;
        lastButtons = buttons;
        lastParent = parent;
        return QMessageBox::Ok;
    }
    QStringList titles;
    QStringList texts;
    QFlags<QMessageBox::StandardButton> lastButtons;
    QWidget* lastParent = nullptr;
};

// One primitive as the paint engine received it, in device coordinates.
struct Drawn {
    enum Kind { Line, Polygon, Path };
    Kind kind;
    QPolygonF points;      // line ends or polygon vertices
    QPainterPath path;     // Path only
    QPen pen;
    QBrush brush;
    QPaintEngine::PolygonDrawMode mode = QPaintEngine::OddEvenMode;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            mPen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            mBrush = state.brush();
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawn.append({Drawn::Line, QPolygonF(QVector<QPointF>{lines[i].p1(), lines[i].p2()}), QPainterPath(),
                          mPen, mBrush});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        drawn.append({Drawn::Polygon, polygon, QPainterPath(), mPen, mBrush, mode});
    }
    void drawPath(const QPainterPath& path) override
    {
        drawn.append({Drawn::Path, QPolygonF(), path, mPen, mBrush});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    QList<Drawn> drawn;

private:
    QPen mPen;
    QBrush mBrush;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &mEngine; }
    QList<Drawn>& drawn() { return mEngine.drawn; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 4000;
        case PdmWidthMM: case PdmHeightMM: return 1000;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RecordingEngine mEngine;
};

} // namespace ArrowFixture
