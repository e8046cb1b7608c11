#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

#include <functional>

class GBusStation;
class GLane;

// Draws a bus station as a stretch of one lane by a right drag along it and
// hands it to the bus-station editor through the opener the main window
// gives it; a release on a station opens that one. A new station the opener
// does not take is deleted and its id given back.
class VELK_WIN_EXPORT GMapToolEditBusStation : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65749;

    // Answers whether an editor took the station; isNew marks one just made.
    using EditorOpener = std::function<bool(GBusStation* station, bool isNew)>;

    void setEditorOpener(EditorOpener opener) { mOpenEditor = std::move(opener); }

    void activate() override;
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }
    GEdge* edge() override { return mPreview.edge(); }

private:
    GBusStation* createStation(GLane* lane, double from, double to);
    void open(GBusStation* station, bool isNew);

    QPointF mPressPoint;
    GLane* mpLane = nullptr;   // picked at the press, not owned
    GMapToolPreviewLine mPreview;
    EditorOpener mOpenEditor;
};
