#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

class GLane;
class GLaneConnector;
class ReduceSpeedAreaEditor;

// Reduced-speed areas: a right drag along one lane or lane connector creates
// an area over the dragged stretch (at least 1 m) and opens the editor for it
// as new (Cancel deletes it again); a right release on an existing area of
// the picked lane opens its editor. Areas are not movable while the tool is
// active. The editor is not owned.
class VELK_WIN_EXPORT GMapToolEditReduceSpeedArea : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65549;

    explicit GMapToolEditReduceSpeedArea(ReduceSpeedAreaEditor* editor);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    void deactivate() override;
    int type() const override { return kType; }
    GEdge* edge() override { return mPreview.edge(); }

private:
    ReduceSpeedAreaEditor* mpEditor = nullptr;
    QPointF mPressPoint;
    GLane* mpGLane = nullptr;
    GLaneConnector* mpGLaneConnector = nullptr;
    GMapToolPreviewLine mPreview;
};
