#pragma once

#include "velksupport/velksupport_export.h"

#include "platform/velksupport/RandomNumber.h"

#include <vector>

// Holds the random streams of a run. The run control sets both seed fields to
// the run's seed and calls init(); every stream then mixes that seed in, so
// one seed reproduces the whole run.
class VELKSUPPORT_EXPORT RandomNumberManager
{
public:
    static constexpr int kStreamCount = 4;

    RandomNumberManager();

    long mlSeed = 0;      // seed of the first stream (vehicle, demand draws)
    long mlSeedAux = 0;   // seed of the further streams

    // Re-derives every stream from the two seed fields.
    void init();

    // Stream nIndex (0 is the first); indexes out of range answer the first.
    RandomNumber* randomNumber(int nIndex = 0);
    const RandomNumber* randomNumber(int nIndex = 0) const;

private:
    std::vector<RandomNumber> mStreams;
};
