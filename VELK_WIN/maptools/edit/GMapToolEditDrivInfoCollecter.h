#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

class VehicleDrivInfoCollecterEditor;

// Data collectors: a right click on one opens its editor; on a lane or a lane
// connector it opens the editor for a new collector there, which creates it.
// The editor is not owned.
class VELK_WIN_EXPORT GMapToolEditDrivInfoCollecter : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65546;

    explicit GMapToolEditDrivInfoCollecter(VehicleDrivInfoCollecterEditor* editor);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

private:
    VehicleDrivInfoCollecterEditor* mpEditor = nullptr;
};
