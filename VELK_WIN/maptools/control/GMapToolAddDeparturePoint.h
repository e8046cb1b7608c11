#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

class DeparturePointEditor;

// Places a departure point on the link under a right release, through the
// departure point editor (not owned); a link carries at most one.
class VELK_WIN_EXPORT GMapToolAddDeparturePoint : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65740;

    explicit GMapToolAddDeparturePoint(DeparturePointEditor* editor);

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

private:
    DeparturePointEditor* mpEditor = nullptr;
};
