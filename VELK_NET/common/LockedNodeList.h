#pragma once

#include "VELK_NET/common/MemPool.h"

#include <QtCore/QReadWriteLock>

// A chain of pool nodes embedded in its owner (a lane's centre points, a lamp's
// status records). Its lock is taken before the pool's lock. The owner drains
// the chain before it is destroyed; the destructor frees no node.
template <typename T>
class LockedNodeList
{
public:
    using Node = MemCache::MemNode<T>;

    LockedNodeList() = default;
    LockedNodeList(const LockedNodeList&) = delete;
    LockedNodeList& operator=(const LockedNodeList&) = delete;

    void append(Node* node)
    {
        if (!node)
            return;
        QWriteLocker lock(&mLock);
        node->mpNext = nullptr;
        node->mpPrev = mpLast;
        if (mpLast)
            mpLast->mpNext = node;
        else
            mpFirst = node;
        mpLast = node;
        ++mCount;
    }

    // Gives every node back to `pool`, front first, and leaves the chain empty.
    template <int BlockSize>
    void drain(MemCache::MemPool<T, BlockSize>& pool)
    {
        QWriteLocker lock(&mLock);
        while (mpFirst) {
            Node* node = mpFirst;
            mpFirst = node->mpNext;
            pool.give(node);
            --mCount;
        }
        mCount = 0;
        mpLast = nullptr;
        mMark = 0;
    }

    // The records in chain order, read under the chain's read lock.
    template <typename Container>
    Container values() const
    {
        QReadLocker lock(&mLock);
        Container result;
        for (const Node* node = mpFirst; node; node = node->mpNext)
            result.append(node->data);
        return result;
    }

    int count() const
    {
        QReadLocker lock(&mLock);
        return mCount;
    }

    int mCount = 0;
    Node* mpFirst = nullptr;
    Node* mpLast = nullptr;
    mutable QReadWriteLock mLock{QReadWriteLock::NonRecursive};
    int mMark = 0;
};
