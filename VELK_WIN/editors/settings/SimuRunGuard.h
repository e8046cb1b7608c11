#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

class QWidget;

// Shared tables that the run's threads read without a lock (vehicle types,
// compositions, departure intervals) are not replaced while a run goes on.
namespace SimuRunGuard {

// True while a run goes on (paused included); then the user is told
// "仿真进行中, 不可修改！" and the caller changes nothing.
VELK_WIN_EXPORT bool refuseWhileRunning(QWidget* parent);

} // namespace SimuRunGuard
