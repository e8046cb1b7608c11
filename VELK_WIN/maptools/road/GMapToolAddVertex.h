#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/scene/GMapTool.h"

#include <QtCore/QPointF>

class GLink;

// Inserts a break point into a link where the right button is released,
// with its elevation between its neighbours', and records the change for undo.
class VELK_WIN_EXPORT GMapToolAddVertex : public GMapTool
{
    Q_OBJECT
public:
    static constexpr int kType = 65742;

    void mouseReleaseEvent(QMouseEvent* event) override;
    bool isEditTool() override { return true; }
    int type() const override { return kType; }

    // The link of the topmost lane, vertex or link near the point; null when none.
    static GLink* linkNear(const QPointF& point);
};
