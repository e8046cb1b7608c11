#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

// Guide arrows: a right click on a lane at least 9 m from both of its ends
// opens the guide arrow editor (gpGuideArrowEditor) for a new arrow there;
// closer to an end it warns. A click on an existing arrow does nothing.
class VELK_WIN_EXPORT GMapToolGuideArrow : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65552;

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }
};
