#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QReadWriteLock>
#include <QtCore/QRectF>

// What the engine needs of the network view during a run: whether a view
// exists, its smooth-refresh switch, its number of in-between frames per
// step and its visible scene rectangle. The GUI thread publishes them under
// the lock whenever they change; the manager copies them once per step, while
// the workers wait, into the step values that drivers read without a lock.
class VELK_SIMU_EXPORT ViewHandOver
{
public:
    // GUI thread.
    void publish(bool viewExists, bool smoothRefresh, int subFrames, const QRectF& visibleRect);
    // Manager thread, between steps.
    void syncForStep();
    // GUI thread (drawing): the published switch and in-between frames.
    bool smoothRefresh(int& subFrames);

    // Step values (written by syncForStep only).
    bool mbStepViewExists = false;
    bool mbStepSmoothRefresh = false;
    int miStepSubFrames = 0;
    QRectF mStepVisibleRect;

private:
    QReadWriteLock mLock;
    bool mbViewExists = false;
    bool mbSmoothRefresh = false;
    int miSubFrames = 0;
    QRectF mVisibleRect;
};

VELK_SIMU_EXPORT extern ViewHandOver gViewHandOver;
