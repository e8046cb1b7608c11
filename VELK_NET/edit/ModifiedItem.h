#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>

// One network item touched by an editing operation (an entry of OneOper).
// Made with every field set by its creator; deleted by the scene when it
// releases its undo records, which hands the saved state to deleteBackup.
//
// The older field names (mpBackup, mItemId, mModifyType) name the same storage
// as mpData, mId and mOperType, so recorders written against either read and
// write one entry.
struct VELK_NET_EXPORT ModifiedItem
{
    // Operation kinds (mOperType).
    static constexpr int kRemoved = 0;
    static constexpr int kCreated = 1;
    static constexpr int kDataChanged = 2;
    static constexpr int kMoved = 3;
    static constexpr int kRotated = 4;   // rotated or reconfigured

    // Saved state; what it points to depends on the item kind AND the
    // operation kind (a record, an angle, a point, a placement, a layer list).
    union {
        void* mpData;
        void* mpBackup;
    };
    int mItemType;       // type() of the item, or an undo-only kind
    union {
        long mId;
        long mItemId;
    };
    QPointF mOffset;     // kMoved: displacement back to the old place, scene pixels
    union {
        int mOperType;
        int mModifyType;
    };

    // Frees a saved state as what the entry kind made it. Kinds whose state
    // is not known here go to the deleter the item classes install
    // (NetItemSeams::deleteBackup); null does nothing.
    static void deleteBackup(int itemType, int operType, void* data);
};
