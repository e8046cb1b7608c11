#pragma once

#include <atomic>

// The "list must be rebuilt" mark of one lane or lane connector. Many driving
// workers may set it during a step (an atomic store into an entry made at run
// start, never an insertion); the manager reads and clears it between steps.
// Copying takes the value, so the mark can sit in a Qt container.
struct ChangedFlag
{
    ChangedFlag() = default;
    ChangedFlag(bool value) : mValue(value) {}
    ChangedFlag(const ChangedFlag& other) : mValue(other.get()) {}
    ChangedFlag& operator=(const ChangedFlag& other)
    {
        set(other.get());
        return *this;
    }
    ChangedFlag& operator=(bool value)
    {
        set(value);
        return *this;
    }
    operator bool() const { return get(); }
    bool get() const { return mValue.load(std::memory_order_relaxed); }
    // Marks through a const entry: the hash is only read while workers run.
    void set(bool value) const { mValue.store(value, std::memory_order_relaxed); }

private:
    mutable std::atomic<bool> mValue{false};
};
