#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

class DecisionPointEditor;

// Places a decision point on the link under a right release; a link carries
// at most one. The decision point editor creates it.
class VELK_WIN_EXPORT GMapToolAddDeciPoint : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65542;

    // Base activation, then nothing stays selected. (The base deactivation
    // already deselects every decision point and forgets the picked item.)
    void activate() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }
};

// The one new-decision-point dialog of the process, parentless; made and
// deleted by the main window.
VELK_WIN_EXPORT extern DecisionPointEditor* gpDecisionPointEditor;
