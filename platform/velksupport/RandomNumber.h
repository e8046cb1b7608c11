#pragma once

#include "velksupport/velksupport_export.h"

// A reproducible random stream. The stream's whole state is the seed the
// caller passes: rand() answers the next number of the stream keyed by that
// seed and advances it, so a vehicle, a departure point or a bus line holding
// its own seed always draws the same sequence for the same run seed.
// rand() touches nothing but its argument and is safe from any thread.
class VELKSUPPORT_EXPORT RandomNumber
{
public:
    static constexpr long kMax = 32767;

    explicit RandomNumber(long lBase = 0) : mlBase(lBase) {}

    // The run seed mixed into every draw; the same seed and base always give
    // the same stream.
    void setBase(long lBase) { mlBase = lBase; }
    long base() const { return mlBase; }

    // The next number from 0 to 32767 of the stream keyed by lSeed; lSeed advances.
    long rand(long& lSeed) const;

private:
    long mlBase;
};
