#pragma once

#include "VELK_WIN/editors/link/LaneCheckTable.h"

// One lane of the signal lamp lane list: its serial number and whether the object applies to it.
struct LaneSignalLamp
{
    qint32 laneNumber = 0;
    bool checked = false;
};

// The lanes of a link to which a signal lamp is copied; its cells follow the enabled switch.
class VELK_WIN_EXPORT LaneSignalLampTableModel : public LaneCheckTableModel<LaneSignalLamp>
{
public:
    explicit LaneSignalLampTableModel(QObject* parent = nullptr)
        : LaneCheckTableModel<LaneSignalLamp>(parent, true)
    {
    }
    ~LaneSignalLampTableModel() override = default;
};

class VELK_WIN_EXPORT LaneSignalLampItemDelegate : public LaneCheckItemDelegate
{
    Q_OBJECT

public:
    explicit LaneSignalLampItemDelegate(QObject* parent = nullptr)
        : LaneCheckItemDelegate(parent)
    {
    }
    ~LaneSignalLampItemDelegate() override = default;
};
