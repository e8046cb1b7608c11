#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

class GVehicleQueueCounter;
class VehicleQueueCounterEditor;

// Queue counters: a right click on one opens its editor; on a lane or a lane
// connector the tool creates a counter there, with the settings of the model
// counter, and opens the editor for it as new (Cancel deletes it again). The
// editor is not owned.
class VELK_WIN_EXPORT GMapToolEditQueueCounter : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65547;

    explicit GMapToolEditQueueCounter(VehicleQueueCounterEditor* editor);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    // The counter whose settings a new one takes: the one last copied with
    // Ctrl+C (the view forgets it then), else the one with the highest id;
    // null without counters.
    static GVehicleQueueCounter* takeModelCounter();

private:
    VehicleQueueCounterEditor* mpEditor = nullptr;
};
