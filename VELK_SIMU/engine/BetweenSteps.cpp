#include "VELK_SIMU/engine/BetweenSteps.h"

#include <QtCore/QList>
#include <QtCore/QThread>

BetweenSteps gBetweenSteps;

namespace BetweenStepsLocal {
thread_local bool tlDrivingThread = false;
}

BetweenSteps::DrivingThreadMark::DrivingThreadMark()
    : mbOuter(!BetweenStepsLocal::tlDrivingThread)
{
    BetweenStepsLocal::tlDrivingThread = true;
}

BetweenSteps::DrivingThreadMark::~DrivingThreadMark()
{
    if (mbOuter)
        BetweenStepsLocal::tlDrivingThread = false;
}

bool BetweenSteps::onDrivingThread()
{
    return BetweenStepsLocal::tlDrivingThread;
}

void BetweenSteps::open(QThread* manager)
{
    QMutexLocker lock(&mMutex);
    mpManager = manager;
    mbWorkersParked = false;
}

void BetweenSteps::close()
{
    QMutexLocker lock(&mMutex);
    mpManager = nullptr;
    for (const std::shared_ptr<Entry>& entry : qAsConst(mlPending))
        entry->cancelled = true;
    mlPending.clear();
    mDone.wakeAll();
}

bool BetweenSteps::isOpen()
{
    QMutexLocker lock(&mMutex);
    return mpManager != nullptr;
}

void BetweenSteps::setWorkersParked(bool parked)
{
    QMutexLocker lock(&mMutex);
    mbWorkersParked = parked;
}

bool BetweenSteps::canWait()
{
    if (onDrivingThread())
        return false;
    QMutexLocker lock(&mMutex);
    return !(mpManager && QThread::currentThread() == mpManager && !mbWorkersParked);
}

bool BetweenSteps::runAndWait(const Task& task)
{
    // A thread that drives vehicles never runs or waits for such work, not
    // even the manager thread while it takes a share of the pool's driving.
    if (onDrivingThread())
        return false;
    bool now = false;
    {
        QMutexLocker lock(&mMutex);
        if (mpManager && QThread::currentThread() == mpManager) {
            if (!mbWorkersParked)
                return false;
            now = true;
        }
    }
    if (now) {
        task();
        return true;
    }
    auto entry = std::make_shared<Entry>();
    entry->task = task;
    QMutexLocker lock(&mMutex);
    if (!mpManager)
        return false;
    mlPending.append(entry);
    // Woken by runPending or close; both end the wait, so it is bounded by the run.
    while (!entry->done && !entry->cancelled)
        mDone.wait(&mMutex);
    return entry->done;
}

bool BetweenSteps::post(const Task& task)
{
    auto entry = std::make_shared<Entry>();
    entry->task = task;
    QMutexLocker lock(&mMutex);
    if (!mpManager)
        return false;
    mlPending.append(entry);
    return true;
}

void BetweenSteps::runPending()
{
    QList<std::shared_ptr<Entry>> batch;
    {
        QMutexLocker lock(&mMutex);
        if (mlPending.isEmpty())
            return;
        batch.swap(mlPending);
    }
    // Run without the lock: a task may post further work.
    for (const std::shared_ptr<Entry>& entry : qAsConst(batch)) {
        try {
            entry->task();
        } catch (...) {
            // A failing task must not end the step; its caller sees it done.
        }
        QMutexLocker lock(&mMutex);
        entry->done = true;
        mDone.wakeAll();
    }
}
