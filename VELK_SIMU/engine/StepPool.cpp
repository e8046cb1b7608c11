#include "VELK_SIMU/engine/StepPool.h"

#include <algorithm>

StepPool::~StepPool()
{
    stop();
}

void StepPool::setMaxThreadCount(int count)
{
    count = std::max(1, count);
    if (count == mMaxThreads)
        return;
    stop();
    mMaxThreads = count;
}

void StepPool::stop()
{
    if (mHelpers.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mbStopping = true;
    }
    mWake.notify_all();
    for (std::thread& helper : mHelpers)
        helper.join();
    mHelpers.clear();
    std::lock_guard<std::mutex> lock(mMutex);
    mbStopping = false;
}

void StepPool::run(int count, const Job& job)
{
    if (count <= 0)
        return;
    // One thread, or one job: the caller runs it all, in index order. (More
    // jobs than a ticket can count never occur; they run here too.)
    if (mMaxThreads <= 1 || count == 1 || std::uint64_t(count) > kFieldMask) {
        for (int i = 0; i < count; ++i)
            job(i);
        return;
    }
    if (mHelpers.empty()) {
        mHelpers.reserve(std::size_t(mMaxThreads - 1));
        for (int i = 1; i < mMaxThreads; ++i)
            mHelpers.emplace_back([this, round = mRound]() { helperLoop(round); });
    }
    mRound = (mRound + 1) & kRoundMask;
    mpJob.store(&job, std::memory_order_relaxed);
    mDone.store(0, std::memory_order_relaxed);
    {
        // Under the mutex: a helper about to sleep checks the round under it.
        std::lock_guard<std::mutex> lock(mMutex);
        mTicket.store(ticket(mRound, count), std::memory_order_release);
        if (mSleepers > 0)
            mWake.notify_all();
    }
    takeJobs(mRound);
    auto allDone = [this, count]() { return mDone.load(std::memory_order_acquire) == count; };
    if (spinBriefly(allDone))
        return;
    std::unique_lock<std::mutex> lock(mMutex);
    mFinished.wait(lock, allDone);
}

void StepPool::takeJobs(std::uint32_t round)
{
    std::uint64_t current = mTicket.load(std::memory_order_acquire);
    while (roundOf(current) == round && indexOf(current) < countOf(current)) {
        if (!mTicket.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel,
                                           std::memory_order_acquire))
            continue;
        // A claimed job keeps its round open, so the job is still this round's.
        (*mpJob.load(std::memory_order_relaxed))(indexOf(current));
        if (mDone.fetch_add(1, std::memory_order_acq_rel) + 1 == countOf(current)) {
            std::lock_guard<std::mutex> lock(mMutex);
            mFinished.notify_all();
        }
        current = mTicket.load(std::memory_order_acquire);
    }
}

void StepPool::helperLoop(std::uint32_t seen)
{
    auto round = [this]() { return roundOf(mTicket.load(std::memory_order_acquire)); };
    while (true) {
        if (!spinBriefly([&]() { return round() != seen; })) {
            std::unique_lock<std::mutex> lock(mMutex);
            ++mSleepers;
            mWake.wait(lock, [&]() { return mbStopping || round() != seen; });
            --mSleepers;
            if (mbStopping)
                return;
        }
        seen = round();
        takeJobs(seen);
    }
}
