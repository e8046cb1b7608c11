#pragma once

#include "VELK_WIN/editors/link/LaneCheckTable.h"

// One lane of the guide arrow lane list: its serial number and whether the object applies to it.
struct LaneGuideArrow
{
    qint32 laneNumber = 0;
    bool checked = false;
};

// The lanes of a link to which a guide arrow is copied; its cells stay usable whatever the switch says.
class VELK_WIN_EXPORT LaneGuideArrowTableModel : public LaneCheckTableModel<LaneGuideArrow>
{
public:
    explicit LaneGuideArrowTableModel(QObject* parent = nullptr)
        : LaneCheckTableModel<LaneGuideArrow>(parent, false)
    {
    }
    ~LaneGuideArrowTableModel() override = default;
};

class VELK_WIN_EXPORT LaneGuideArrowItemDelegate : public LaneCheckItemDelegate
{
    Q_OBJECT

public:
    explicit LaneGuideArrowItemDelegate(QObject* parent = nullptr)
        : LaneCheckItemDelegate(parent)
    {
    }
    ~LaneGuideArrowItemDelegate() override = default;
};
