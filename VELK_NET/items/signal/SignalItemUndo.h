#pragma once

#include "VELK_NET/VELK_NET_export.h"

class GSignalLamp;
class GVehicleDetector;
class OneOper;

// Undo entries of signal lamps and vehicle detectors taken out of the network,
// for the scene's removal functions: one ModifiedItem of kind "removed" with
// the item's type and id. Into `oper` when given; otherwise, when bRecord is
// set, into a new record named by its text ("移除信号灯", "移除检测器") and
// appended to the scene's undo stack, which owns it. Returns the record that
// holds the entry, or null when nothing was recorded.
namespace SignalItemUndo {

VELK_NET_EXPORT OneOper* recordRemoval(GSignalLamp* lamp, OneOper* oper, bool bRecord);
VELK_NET_EXPORT OneOper* recordRemoval(GVehicleDetector* detector, OneOper* oper, bool bRecord);

} // namespace SignalItemUndo
