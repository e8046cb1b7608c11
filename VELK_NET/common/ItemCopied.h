#pragma once

#include "VELK_NET/VELK_NET_export.h"

// One item made by the copy tools: the id of the original, the id of its copy
// and the item type.
struct VELK_NET_EXPORT ItemCopied
{
    ItemCopied(long sourceId, long copyId, int itemType)
        : mSourceId(sourceId), mCopyId(copyId), mItemType(itemType) {}

    int mSourceId;
    int mCopyId;
    int mItemType;
};
