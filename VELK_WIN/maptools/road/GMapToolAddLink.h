#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_WIN/maptools/road/GMapToolPreviewLine.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

// Draws a new link with the right button: the preview line follows the mouse
// and the release hands both ends to the link editor, which makes the link.
class VELK_WIN_EXPORT GMapToolAddLink : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65743;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    void deactivate() override;
    int type() const override { return kType; }
    GEdge* edge() override { return mPreview.edge(); }

    // The end of a drawn line, moved off the start's x and y so that a link
    // is never exactly horizontal or vertical.
    static QPointF offAxisEnd(const QPointF& start, QPointF end);

protected:
    // Hides the preview; true when the release is a right-button one.
    bool endPreview(QMouseEvent* event);

    QPointF mStartPoint;
    GMapToolPreviewLine mPreview;
};

// Measures a distance: the preview line of the link tool without the link.
class VELK_WIN_EXPORT GMapToolCalcDistance : public GMapToolAddLink
{
    Q_OBJECT
public:
    static constexpr int kType = 65745;

    void mouseReleaseEvent(QMouseEvent* event) override;
    int type() const override { return kType; }
};
