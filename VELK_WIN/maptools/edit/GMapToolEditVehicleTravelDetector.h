#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"

class VehicleTravelDetectorEditor;

// Travel-time detectors: two right clicks on lanes or lane connectors place
// the start and then the terminal cross-section of a new detector and open
// the editor for it as new (Cancel deletes both again); a right click on an
// existing detector opens its editor. The editor is not owned.
class VELK_WIN_EXPORT GMapToolEditVehicleTravelDetector : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65548;

    explicit GMapToolEditVehicleTravelDetector(VehicleTravelDetectorEditor* editor);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    // True between a start click and the terminal click.
    bool isWaitingForTerminal() const { return mbStartPhase; }

private:
    VehicleTravelDetectorEditor* mpEditor = nullptr;
    bool mbStartPhase = false;
    // The detector being placed, filled click by click.
    VehicleTravelDetector mScratch;
};
