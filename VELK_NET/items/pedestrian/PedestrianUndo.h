#pragma once

// Undo records of the pedestrian items. Every backup that a pedestrian item
// hands to a ModifiedItem is registered here with the deleter of its own type,
// so the scene frees it as what it is: one item type carries a record in one
// kind of entry and a plain angle in another, which the type alone cannot tell.

#include "VELK_NET/VELK_NET_export.h"

struct ModifiedItem;
class OneOper;
class PedestrianRegion;

namespace PedestrianUndo {

// ModifiedItem kinds used by the pedestrian items (0 to 3 are ModifiedItem's).
constexpr int kRotated = 4;   // the backup is a double: the rotation before the edit
// Entry type of a layer-list backup (QList<LayerDbInfo>); no scene item reports it.
constexpr int kLayerListType = 65536 + 38;

// Entries of the network text table.
constexpr int kTextRotateRegion = 104;      // "旋转行人面域"
constexpr int kTextModifyRegion = 105;      // "修改行人面域"
constexpr int kTextRemoveRegion = 106;      // "移除行人面域"
constexpr int kTextModifyLayers = 107;      // "修改层级信息"
constexpr int kTextMovePathPoint = 108;     // "移动行人路径点"
constexpr int kTextRemovePathPoint = 109;   // "删除行人路径点"
constexpr int kTextRemoveStartPoint = 110;  // "删除行人路径起点"
constexpr int kTextRemoveEndPoint = 111;    // "删除行人路径终点"
constexpr int kTextRemoveDecisionPoint = 112; // "删除行人路径决策点"
constexpr int kTextMoveCrossWalkLight = 113;  // "移动人行横道信号灯"
constexpr int kTextRemoveGate = 114;        // "删除行人闸机"

// Registers a heap backup with its deleter; the scene's release of its undo
// records calls it. Returns the backup.
VELK_NET_EXPORT void* keep(void* backup, void (*deleter)(void*));
template <typename T>
void* keep(T* backup)
{
    return keep(static_cast<void*>(backup), [](void* p) { delete static_cast<T*>(p); });
}
// A heap copy of `value`, registered.
template <typename T>
void* copyOf(const T& value)
{
    return keep(new T(value));
}

// Appends one entry to `oper` (null does nothing) and returns it.
VELK_NET_EXPORT ModifiedItem* addEntry(OneOper* oper, void* backup, int itemType, long itemId, int kind);
// A new empty operation named by the text-table entry, appended to the scene's
// undo list; null (and nothing made) without a scene.
VELK_NET_EXPORT OneOper* newOper(int textIndex);
// newOper with one entry; without a scene the backup is freed and null returned.
VELK_NET_EXPORT OneOper* record(int textIndex, void* backup, int itemType, long itemId, int kind);

// qFuzzyCompare of 1 + a and 1 + b: values that may be zero compare sensibly.
VELK_NET_EXPORT bool sameValue(double a, double b);
// The common region part as every region compares it: ids, flags and texts
// exactly, the position as points compare, elevation, rotation and the speed
// factor with sameValue.
VELK_NET_EXPORT bool sameRegion(const PedestrianRegion& a, const PedestrianRegion& b);

} // namespace PedestrianUndo
