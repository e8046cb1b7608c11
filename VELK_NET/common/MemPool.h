#pragma once

#include <QtCore/QReadWriteLock>

#include <cstddef>

// Fixed-block record pools. A record lives in a node together with two links,
// so that an owner can chain it (LockedNodeList) without a further allocation.
// Memory is returned only as a whole, by release().
namespace MemCache {

template <typename T>
struct MemNode
{
    T data{};
    MemNode* prev = nullptr;
    MemNode* next = nullptr;
};

template <typename T, int BlockSize>
class MemPool
{
    static_assert(BlockSize > 0, "a block holds at least one node");

public:
    MemPool() = default;
    MemPool(const MemPool&) = delete;
    MemPool& operator=(const MemPool&) = delete;
    ~MemPool() { release(); }

    // A node off the free list; a new block of BlockSize nodes is allocated
    // when the list is empty. The node's record keeps what it held last.
    MemNode<T>* take()
    {
        QWriteLocker lock(&mLock);
        if (!mpFree)
            addBlock();
        MemNode<T>* node = mpFree;
        mpFree = node->next;
        node->prev = nullptr;
        node->next = nullptr;
        --mFreeCount;
        return node;
    }

    // Puts a node taken from this pool back on the free list.
    void giveBack(MemNode<T>* node)
    {
        if (!node)
            return;
        QWriteLocker lock(&mLock);
        node->prev = nullptr;
        node->next = mpFree;
        mpFree = node;
        ++mFreeCount;
    }

    // Destroys every record of every block and frees the blocks; nodes still
    // held by owners become invalid, so owners drain their chains first.
    void release()
    {
        QWriteLocker lock(&mLock);
        while (mpBlocks) {
            Block* next = mpBlocks->nextBlock;
            delete mpBlocks;
            mpBlocks = next;
        }
        mpFree = nullptr;
        mBlockCount = 0;
        mFreeCount = 0;
    }

    int blockCount() const
    {
        QReadLocker lock(&mLock);
        return mBlockCount;
    }
    int freeCount() const
    {
        QReadLocker lock(&mLock);
        return mFreeCount;
    }

private:
    struct Block
    {
        MemNode<T> nodes[BlockSize];
        Block* nextBlock = nullptr;
    };

    // Under the write lock.
    void addBlock()
    {
        Block* block = new Block;
        block->nextBlock = mpBlocks;
        mpBlocks = block;
        for (int i = 0; i < BlockSize; ++i)
            block->nodes[i].next = i + 1 < BlockSize ? &block->nodes[i + 1] : mpFree;
        mpFree = &block->nodes[0];
        ++mBlockCount;
        mFreeCount += BlockSize;
    }

    mutable QReadWriteLock mLock{QReadWriteLock::NonRecursive};
    MemNode<T>* mpFree = nullptr;
    Block* mpBlocks = nullptr;
    int mBlockCount = 0;
    int mFreeCount = 0;
};

} // namespace MemCache
