#pragma once

#include <QtCore/QPointF>

// One network item touched by an editing operation (an entry of OneOper).
// Made with every field set by its creator; deleted, with its backup, by the
// scene when it releases its undo records.
struct ModifiedItem
{
    // Kinds of mModifyType.
    static constexpr int kRemoved = 0;
    static constexpr int kCreated = 1;
    static constexpr int kDataChanged = 2;
    static constexpr int kMoved = 3;

    void* mpBackup;      // kDataChanged: the record (or storage data) before the change
    int mItemType;       // NetItemType of the item, or a plug-in's own type
    long mItemId;
    QPointF mOffset;     // kMoved: displacement back to the old place, scene pixels
    int mModifyType;
};
