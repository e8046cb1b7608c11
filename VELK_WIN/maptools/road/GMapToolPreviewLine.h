#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VELK_DB/records/road/Vertex.h"

#include <QtCore/QPointF>

class GEdge;
class GVertex;

// The rubber-band line shared by the drawing tools: two bare handles joined
// by a guide line that shows its length in metres, stacked above every
// network item. Owns the three items; they are in the view's scene only
// between show() and hide().
class VELK_WIN_EXPORT GMapToolPreviewLine
{
public:
    GMapToolPreviewLine();
    ~GMapToolPreviewLine();
    GMapToolPreviewLine(const GMapToolPreviewLine&) = delete;
    GMapToolPreviewLine& operator=(const GMapToolPreviewLine&) = delete;

    // Both ends at point, visible, in the network view's scene.
    void show(const QPointF& point);
    // Invisible and out of the scene; repeating it changes nothing.
    void hide();
    void moveEnd(const QPointF& point);

    GEdge* edge() const { return mpEdge; }
    GVertex* startVertex() const { return mpStart; }
    GVertex* endVertex() const { return mpEnd; }

private:
    // The handles' records; bare handles would otherwise make their own.
    Vertex mStartRecord;
    Vertex mEndRecord;
    GVertex* mpStart = nullptr;
    GVertex* mpEnd = nullptr;
    GEdge* mpEdge = nullptr;
};
