#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

#include <functional>

class GEdge;

// Drags an accident zone along one lane with the right button and hands the
// new zone (or the zone already under the release) to the accident-zone
// editor through the opener the main window gives it. A new zone the opener
// does not take is deleted and its ids go back to the generator.
class VELK_WIN_EXPORT GMapToolEditAccidentZone : public GMapTool
{
public:
    static constexpr int kType = GAccidentZone::kType;

    // Answers whether an editor took the zone; isNew marks a zone just made.
    using EditorOpener = std::function<bool(GAccidentZone* zone, bool isNew)>;

    GMapToolEditAccidentZone();

    void setEditorOpener(EditorOpener opener) { mOpenEditor = std::move(opener); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void deactivate() override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    GEdge* previewEdge() const { return mPreview.edge(); }

private:
    GAccidentZone* createZone(GLane* lane, double from, double to);
    void open(GAccidentZone* zone, bool isNew);

    QPointF mStartPoint;
    GMapToolPreviewLine mPreview;
    QGraphicsItem* mpPicked = nullptr;   // lane or lane connector, not owned
    EditorOpener mOpenEditor;
};
