#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GMapTool.h"

class GLane;
class VehicleDetector;
class VehicleDetectorEditor;

// Places a detector of actuated signal control on the lane under a right
// release, tied to the plan and phase of the lane's first lamp, and opens the
// detector editor (not owned) for it; a release on a detector opens that one.
// A new detector no editor takes is deleted and its id given back.
class VELK_WIN_EXPORT GMapToolEditVehicleDetector : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = GVehicleDetector::kType;

    explicit GMapToolEditVehicleDetector(VehicleDetectorEditor* editor = nullptr);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    // A detector record for the lane at distToEnd (scene units) from its end,
    // with the signal group, phase and maximum green the lane's lamp gives;
    // null when no id can be drawn. The caller owns it.
    static VehicleDetector* newRecord(GLane* lane, double distToEnd);

private:
    VehicleDetectorEditor* mpEditor = nullptr;
};
