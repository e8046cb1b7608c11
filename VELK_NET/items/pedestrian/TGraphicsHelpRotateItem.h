#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>
#include <QtSvg/QGraphicsSvgItem>

class IHelperDotControllee;
class QSvgRenderer;

// The rotation handle of a pedestrian region: an icon 3 m wide, half an icon
// right of the frame's top-right corner and one icon above it. Dragging it
// turns the region about its origin; the release records one undo entry.
class VELK_NET_EXPORT TGraphicsHelpRotateItem : public QGraphicsSvgItem
{
    Q_OBJECT
public:
    explicit TGraphicsHelpRotateItem(IHelperDotControllee* controller);
    ~TGraphicsHelpRotateItem() override;

    // Icon width in metres.
    static constexpr double kIconSize = 3.0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void rescale();
    void placeSelf();

    IHelperDotControllee* mpController;
    bool mbPressed = false;
    double mIconSize = kIconSize;
    QPointF mPressPos;
    double mPressRotation = 0.0;
    QSvgRenderer* mpRenderer;
};
