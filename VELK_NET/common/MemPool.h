#pragma once

#include <QtCore/QReadWriteLock>

#include <new>

// Fixed-block object pools. An object lives in a node together with two links,
// so that an owner can chain it into its own list without a further
// allocation; the same two links chain the pool's free nodes, so a node is in
// exactly one of the two lists. Objects are default-constructed once, when
// their block is made, and reused afterwards without being constructed again:
// every taker re-initialises what it gets. Memory is returned only as a whole,
// by releaseAll().
namespace MemCache {

template <typename T>
struct MemNode
{
    // First member: a node pointer is also the address of its object.
    T data{};
    MemNode* mpPrev = nullptr;
    MemNode* mpNext = nullptr;
};

// The node whose object is `object` (the object is the node's first member).
template <typename T>
MemNode<T>* nodeOf(T* object)
{
    return reinterpret_cast<MemNode<T>*>(object);
}

template <typename T, int BlockSize>
class MemPool
{
    static_assert(BlockSize > 0, "a block holds at least one node");

public:
    MemPool() = default;
    MemPool(const MemPool&) = delete;
    MemPool& operator=(const MemPool&) = delete;
    ~MemPool() { releaseAll(); }

    // Pops the top free node, making a block first when none is free; the node
    // comes with both links null and its object as it was left. Null only when
    // a block cannot be allocated.
    MemNode<T>* take()
    {
        QWriteLocker lock(&mLock);
        if (!mpFreeTop && !addBlock())
            return nullptr;
        MemNode<T>* node = mpFreeTop;
        mpFreeTop = node->mpPrev;
        if (mpFreeTop)
            mpFreeTop->mpNext = nullptr;
        node->mpPrev = nullptr;
        node->mpNext = nullptr;
        --mFreeCount;
        return node;
    }

    // Pushes the node on the free stack; its object is neither destroyed nor reset.
    void give(MemNode<T>* node)
    {
        if (!node)
            return;
        QWriteLocker lock(&mLock);
        node->mpNext = nullptr;
        node->mpPrev = mpFreeTop;
        if (mpFreeTop)
            mpFreeTop->mpNext = node;
        mpFreeTop = node;
        ++mFreeCount;
    }

    // Destroys the objects of every block and frees the blocks. Owners give
    // every node back first: nodes still held become invalid.
    void releaseAll()
    {
        QWriteLocker lock(&mLock);
        while (mpBlocks) {
            Block* previous = mpBlocks->mpPrevBlock;
            delete mpBlocks;
            mpBlocks = previous;
        }
        mpFreeTop = nullptr;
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
        Block* mpPrevBlock = nullptr;
    };

    // Under the write lock, with the free stack empty: a block whose nodes
    // are chained in both directions, node BlockSize - 1 on top.
    bool addBlock()
    {
        Block* block = new (std::nothrow) Block;
        if (!block)
            return false;
        for (int i = 1; i < BlockSize; ++i) {
            block->nodes[i - 1].mpNext = &block->nodes[i];
            block->nodes[i].mpPrev = &block->nodes[i - 1];
        }
        block->nodes[0].mpPrev = nullptr;
        block->nodes[BlockSize - 1].mpNext = nullptr;
        mpFreeTop = &block->nodes[BlockSize - 1];
        block->mpPrevBlock = mpBlocks;
        mpBlocks = block;
        ++mBlockCount;
        mFreeCount += BlockSize;
        return true;
    }

public:
    MemNode<T>* mpFreeTop = nullptr;
    Block* mpBlocks = nullptr;
    mutable QReadWriteLock mLock{QReadWriteLock::NonRecursive};

private:
    int mBlockCount = 0;
    int mFreeCount = 0;
};

} // namespace MemCache
