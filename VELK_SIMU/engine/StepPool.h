#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The manager's pool for the parallel parts of a step (deferred first
// vehicles, the vehicle index, connector areas). A step runs several short
// rounds back to back, so a round must cost little to start and to join:
// jobs are claimed from one counter (no allocation per job), the calling
// thread takes jobs as well, and helpers that have just finished a round spin
// briefly for the next one before they sleep.
//
// At most maxThreadCount() threads run jobs of a round, the caller included.
// With one thread the caller runs every job itself in index order.
class VELK_SIMU_EXPORT StepPool
{
public:
    using Job = std::function<void(int)>;

    StepPool() = default;
    ~StepPool();
    StepPool(const StepPool&) = delete;
    StepPool& operator=(const StepPool&) = delete;

    // Threads of a round, the caller included (at least 1). Helpers are
    // started by the next round.
    void setMaxThreadCount(int count);
    int maxThreadCount() const { return mMaxThreads; }

    // Runs job(0) … job(count − 1) and returns when every job has finished.
    // A job must not throw. One caller at a time.
    void run(int count, const Job& job);

    // Ends and joins the helpers (the next round starts them again).
    void stop();

private:
    // The rounds of one step follow each other within a few hundred
    // microseconds; a sleep and wake-up costs tens of them.
    static constexpr std::chrono::microseconds kSpin{50};
    static void cpuRelax()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
    // Spins until ready() or for a short while (a few tens of microseconds,
    // less than a sleep and wake-up costs); true when ready() came true.
    template <typename Ready>
    static bool spinBriefly(Ready ready)
    {
        const auto deadline = std::chrono::steady_clock::now() + kSpin;
        for (unsigned i = 1;; ++i) {
            if (ready())
                return true;
            if (i % 64 == 0 && std::chrono::steady_clock::now() >= deadline)
                return false;
            cpuRelax();
        }
    }

    // Ticket of a round: the round number, the job count and the next job
    // index in one word, so a thread late for a round can neither take a job
    // of the next one nor read the next round's count with this one's index.
    static constexpr int kIndexBits = 20;
    static constexpr std::uint64_t kFieldMask = (std::uint64_t(1) << kIndexBits) - 1;
    static constexpr std::uint32_t kRoundMask = (std::uint32_t(1) << (64 - 2 * kIndexBits)) - 1;
    static std::uint64_t ticket(std::uint32_t round, int count)
    {
        return (std::uint64_t(round) << (2 * kIndexBits)) | (std::uint64_t(count) << kIndexBits);
    }
    static std::uint32_t roundOf(std::uint64_t ticket) { return std::uint32_t(ticket >> (2 * kIndexBits)); }
    static int countOf(std::uint64_t ticket) { return int((ticket >> kIndexBits) & kFieldMask); }
    static int indexOf(std::uint64_t ticket) { return int(ticket & kFieldMask); }
    // A helper's life: waits for a round after `seen`, takes its jobs, again.
    void helperLoop(std::uint32_t seen);
    // Takes and runs jobs of `round` until none is left.
    void takeJobs(std::uint32_t round);

    int mMaxThreads = 1;
    std::vector<std::thread> mHelpers;
    std::mutex mMutex;
    std::condition_variable mWake;     // a round is open, or stop
    std::condition_variable mFinished; // the last job of a round is done
    bool mbStopping = false;           // under mMutex
    int mSleepers = 0;                 // helpers waiting on mWake, under mMutex
    std::uint32_t mRound = 0;          // written by the caller only; wraps within 24 bits

    // Written every job: each on its own cache line.
    alignas(64) std::atomic<std::uint64_t> mTicket{0};
    alignas(64) std::atomic<int> mDone{0};
    alignas(64) std::atomic<const Job*> mpJob{nullptr};
};
