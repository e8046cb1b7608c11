#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QWaitCondition>

#include <functional>
#include <memory>

class QThread;

// Work that other threads hand to a running manager so that it happens
// between two steps, while every driving worker waits: vehicles created or
// stopped on demand, edits of what the workers read. The manager opens the
// queue when its run begins, runs what is pending at the start of each step
// (and while it idles in pause or step mode) and closes it when the run ends;
// closing cancels what is still pending, so no caller waits for a run that
// has gone.
//
// A task posted from the manager's own thread runs at once while the manager
// is between steps (its step work, with the workers parked); posted from the
// manager while the workers drive it waits for the next step. A task posted
// from a thread that drives vehicles (a driving worker or a task of the
// manager's pool) cannot be waited for: the manager waits for that thread.
class VELK_SIMU_EXPORT BetweenSteps
{
public:
    using Task = std::function<void()>;

    // Marks the calling thread as one that drives vehicles for as long as it lives.
    class VELK_SIMU_EXPORT DrivingThreadMark
    {
    public:
        DrivingThreadMark();
        ~DrivingThreadMark();
        DrivingThreadMark(const DrivingThreadMark&) = delete;
        DrivingThreadMark& operator=(const DrivingThreadMark&) = delete;

    private:
        bool mbOuter = false;
    };

    BetweenSteps() = default;
    BetweenSteps(const BetweenSteps&) = delete;
    BetweenSteps& operator=(const BetweenSteps&) = delete;

    // The run's manager thread opens the queue; closing cancels pending tasks.
    void open(QThread* manager);
    void close();
    bool isOpen();

    // Manager side: whether the workers are parked (set around the step work).
    void setWorkersParked(bool parked);
    // True on a thread that drives vehicles during a step.
    static bool onDrivingThread();
    // Whether the calling thread may wait for the next pause between steps.
    bool canWait();

    // Runs `task` between two steps and waits for it. On the manager's thread
    // with the workers parked it runs at once. False when it did not run: the
    // queue is closed (no run, or the run ended before the task's turn), or the
    // caller cannot wait (it drives vehicles, or it is the manager while the
    // workers drive); such a task is not queued.
    bool runAndWait(const Task& task);
    // Queues `task` for the next pause between steps without waiting; false
    // when the queue is closed.
    bool post(const Task& task);

    // Manager side: runs every pending task in the order posted.
    void runPending();

private:
    struct Entry
    {
        Task task;
        bool done = false;
        bool cancelled = false;
    };

    QMutex mMutex;
    QWaitCondition mDone;
    QThread* mpManager = nullptr;
    bool mbWorkersParked = false;
    QList<std::shared_ptr<Entry>> mlPending;
};

// The one queue of the engine.
VELK_SIMU_EXPORT extern BetweenSteps gBetweenSteps;
