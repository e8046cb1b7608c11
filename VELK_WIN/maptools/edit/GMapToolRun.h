#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

// The passive tool of run mode: no mouse or key handling, only a repaint of
// every item when it comes and goes. Not an editing tool, so its action is
// available while a run goes.
class VELK_WIN_EXPORT GMapToolRun : public GMapTool
{
    Q_OBJECT
public:
    GMapToolRun();

    void activate() override;
    void deactivate() override;
    bool isEditTool() override { return false; }
};
