#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointer>

class DecisionPointModify;
class GDecisionPoint;
class GLink;
class GRouting;
class GTwoEdge;

// Makes routes of the selected decision point and reshapes them. A right
// click on a link makes a new route to it (shortest path from the decision
// point's link); a right drag from a middle link of a highlighted route onto
// another link makes the route pass that link. Points at no item it could
// own except its rubber band; refreshes the decision point window (not
// owned) after every gesture.
class VELK_WIN_EXPORT GMapToolAddRouting : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65746;

    explicit GMapToolAddRouting(DecisionPointModify* window = nullptr);
    ~GMapToolAddRouting() override;

    void activate() override;
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    GDecisionPoint* decisionPoint() const { return mpDecisionPoint; }
    GTwoEdge* rubberBand() const { return mpRubberBand; }

private:
    // A new route from the decision point's link to the target link.
    void createRouting();
    // The dragged route made to pass link.
    void dragRouting(GLink* link);
    // Ends every gesture: refresh, highlight, clear, hide the rubber band.
    void reset();

    QPointer<DecisionPointModify> mpWindow;
    GDecisionPoint* mpDecisionPoint = nullptr;
    GLink* mpTargetGLink = nullptr;
    GRouting* mpDraggedRouting = nullptr;
    GLink* mpDraggedGLink = nullptr;
    GLink* mpStartGLink = nullptr;
    GLink* mpEndGLink = nullptr;
    GTwoEdge* mpRubberBand = nullptr;
};
