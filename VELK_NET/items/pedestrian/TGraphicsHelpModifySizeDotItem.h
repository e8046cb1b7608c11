#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/HelpDotType.h"
#include "VelkInterfaces/views/IHelpModifyPedestrianRegionSizeDotItem.h"

#include <QtGui/QColor>
#include <QtWidgets/QGraphicsEllipseItem>

class IHelperDotControllee;

// A circular resize or control handle of a pedestrian region: one of the
// eight frame handles, or a control point whose place and meaning the region
// defines (its kind and index). A child item of the region's item.
class VELK_NET_EXPORT TGraphicsHelpModifySizeDotItem
    : public IHelpModifyPedestrianRegionSizeDotItem
    , public QGraphicsEllipseItem
{
    Q_OBJECT
public:
    TGraphicsHelpModifySizeDotItem(HelpDotType kind, IHelperDotControllee* controller, int index);
    ~TGraphicsHelpModifySizeDotItem() override;

    // IHelpModifyPedestrianRegionSizeDotItem: moves as if dragged there (the
    // correction and the region's reshaping run), and reports the position.
    void moveTo(QPointF point) override;
    QPointF position(bool inScene = false) const override;

    HelpDotType kind() const { return mKind; }
    void setKind(HelpDotType kind);
    int index() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }
    bool isPressed() const { return mbPressed; }
    // Circle radius in metres (before the item's own scale).
    double radius() const { return mRadius; }

signals:
    void moveOnStatusChange(bool bMoveOn);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private slots:
    void updateAppearance();
    void placeSelf();

private:
    void applyKindStyle();
    void setCircleRadius(double pixels);
    // Frame handles keep the frame at least 1 m wide and high; control
    // points ask the region.
    void correct(QPointF& point);

    IHelperDotControllee* mpController;
    double mRadius = 0.8;
    double mPenWidth = 0.2;
    QColor mPenColor;
    QColor mFillColor;
    QColor mPressedFillColor;
    bool mbPressed = false;
    HelpDotType mKind;
    int mIndex;
};
