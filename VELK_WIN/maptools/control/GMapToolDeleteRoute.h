#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

class DecisionPointModify;

// Deletes the one route of the selected (or remembered) decision point that
// passes the link under the release, with its record and flow ratios, as
// one undo step. Refreshes the decision point window (not owned) afterwards.
class VELK_WIN_EXPORT GMapToolDeleteRoute : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65747;

    explicit GMapToolDeleteRoute(DecisionPointModify* window = nullptr);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

private:
    DecisionPointModify* mpWindow = nullptr;
};
