#include "VELK_SIMU/engine/ViewHandOver.h"

ViewHandOver gViewHandOver;

void ViewHandOver::publish(bool viewExists, bool smoothRefresh, int subFrames, const QRectF& visibleRect)
{
    QWriteLocker lock(&mLock);
    mbViewExists = viewExists;
    mbSmoothRefresh = smoothRefresh;
    miSubFrames = subFrames;
    mVisibleRect = visibleRect;
}

void ViewHandOver::syncForStep()
{
    QReadLocker lock(&mLock);
    mbStepViewExists = mbViewExists;
    mbStepSmoothRefresh = mbSmoothRefresh;
    miStepSubFrames = miSubFrames;
    mStepVisibleRect = mVisibleRect;
}

bool ViewHandOver::smoothRefresh(int& subFrames)
{
    QReadLocker lock(&mLock);
    subFrames = miSubFrames;
    return mbSmoothRefresh;
}
