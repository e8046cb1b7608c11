#include "platform/velksupport/RandomNumberManager.h"

RandomNumberManager::RandomNumberManager()
    : mStreams(kStreamCount)
{
    init();
}

void RandomNumberManager::init()
{
    mStreams[0].setBase(mlSeed);
    for (int i = 1; i < kStreamCount; ++i)
        mStreams[i].setBase(mlSeedAux * 31 + i);
}

RandomNumber* RandomNumberManager::randomNumber(int nIndex)
{
    if (nIndex < 0 || nIndex >= kStreamCount)
        nIndex = 0;
    return &mStreams[nIndex];
}

const RandomNumber* RandomNumberManager::randomNumber(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kStreamCount)
        nIndex = 0;
    return &mStreams[nIndex];
}
