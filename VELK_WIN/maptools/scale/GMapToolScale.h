#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

#include <memory>

class GMapToolPreviewLine;

// Calibrates the network scale: a right drag over a feature of known size,
// then the real length in the decimal input dialog. A new length sets the
// scale and rebuilds every item whose geometry depends on it. Usable while a
// simulation runs (not an editing tool).
class VELK_WIN_EXPORT GMapToolScale : public GMapTool
{
    Q_OBJECT
public:
    GMapToolScale();
    ~GMapToolScale() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The line being drawn; null while idle.
    GMapToolPreviewLine* preview() const { return mpPreview.get(); }

    // Sets scale = metres / pixels and brings the network's items to it;
    // false (nothing changed) for a length of no pixels or metres.
    static bool rescale(double pixels, double metres);

private:
    QPointF mStartPoint;
    std::unique_ptr<GMapToolPreviewLine> mpPreview;
};
