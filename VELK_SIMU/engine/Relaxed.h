#pragma once

#include <atomic>

// A scalar that other driving workers read while its owner writes it during a
// step. Every access is one whole relaxed atomic load or store: a reader sees
// the value before or after the owner's write, never a torn one. Copying takes
// a snapshot of the value (records holding such fields stay copyable).
template <typename T>
class Relaxed
{
public:
    Relaxed() noexcept : mValue(T()) {}
    Relaxed(T value) noexcept : mValue(value) {}
    Relaxed(const Relaxed& other) noexcept : mValue(other.load()) {}
    Relaxed& operator=(const Relaxed& other) noexcept
    {
        store(other.load());
        return *this;
    }
    Relaxed& operator=(T value) noexcept
    {
        store(value);
        return *this;
    }

    operator T() const noexcept { return load(); }
    T load() const noexcept { return mValue.load(std::memory_order_relaxed); }
    void store(T value) noexcept { mValue.store(value, std::memory_order_relaxed); }

    // Read-modify-write by the owning thread only (no other writer exists).
    Relaxed& operator+=(T delta) noexcept
    {
        store(load() + delta);
        return *this;
    }
    Relaxed& operator-=(T delta) noexcept
    {
        store(load() - delta);
        return *this;
    }

private:
    std::atomic<T> mValue;
};
