#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

class CreatSignalLamp;
class CreateCrossWalkSignalLamp;

// Signal lamps: a right click on a cross-walk light, a cross walk, a lamp, or
// a lane or lane connector opens the matching lamp dialog (the first match
// wins); the dialogs create the lamps. The dialogs are not owned.
class VELK_WIN_EXPORT GMapToolEditSignalLamp : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65545;

    GMapToolEditSignalLamp(CreatSignalLamp* lampDialog, CreateCrossWalkSignalLamp* crossWalkDialog);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

private:
    CreatSignalLamp* mpLampDialog = nullptr;
    CreateCrossWalkSignalLamp* mpCrossWalkDialog = nullptr;
};
