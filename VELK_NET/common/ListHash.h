#pragma once

#include "VELK_NET/common/ListHashKeys.h"
#include "VELK_NET/common/SceneConnectorMap.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QReadWriteLock>

#include <atomic>
#include <stdexcept>
#include <type_traits>

// Registry of network items, walked in insertion order and found by key from
// several threads. It never owns its elements.
//
// Locks: the list lock before the hash lock wherever both are taken; writers
// hold both, at() only the list lock, contains() and value() only the hash
// lock. Walk a registry on a copy (the data is shared, writers detach).
// Connector registries keep the scene's connector map in step with their
// content; that update takes the connector-map mutex after both locks.
template <typename T>
class ListHash
{
    static_assert(std::is_pointer<T>::value, "ListHash holds item pointers");

public:
    using iterator = typename QList<T>::iterator;
    using const_iterator = typename QList<T>::const_iterator;

    static constexpr int kReserved = 1024;

    ListHash()
    {
        mList.reserve(kReserved);
        mHash.reserve(kReserved);
    }

    ListHash(const ListHash& other)
    {
        QReadLocker otherList(&other.mListLock);
        QReadLocker otherHash(&other.mHashLock);
        QWriteLocker list(&mListLock);
        QWriteLocker hash(&mHashLock);
        mList = other.mList;
        mHash = other.mHash;
        mCount.store(other.mCount.load());
    }

    ListHash& operator=(const ListHash& other)
    {
        if (&other == this)
            return *this;
        // Both containers are locked in address order so that two threads
        // assigning in opposite directions cannot deadlock.
        const bool thisFirst = this > &other;
        if (thisFirst) {
            QWriteLocker list(&mListLock);
            QWriteLocker hash(&mHashLock);
            QReadLocker otherList(&other.mListLock);
            QReadLocker otherHash(&other.mHashLock);
            assignFrom(other);
        } else {
            QReadLocker otherList(&other.mListLock);
            QReadLocker otherHash(&other.mHashLock);
            QWriteLocker list(&mListLock);
            QWriteLocker hash(&mHashLock);
            assignFrom(other);
        }
        return *this;
    }

    virtual long keyOf(T item) { return item ? listHashKeyOf(item) : -1; }

    void append(T const& item)
    {
        if (!item)
            throw std::invalid_argument("Null pointer not allowed");
        const long key = keyOf(item);
        {
            QWriteLocker list(&mListLock);
            QWriteLocker hash(&mHashLock);
            mList.append(item);
            mHash.insert(key, item);
        }
        if constexpr (isConnectorRegistry)
            updateSceneConnectorMap(item, false);
        mCount.fetch_add(1);
    }

    ListHash& operator<<(T const& item)
    {
        append(item);
        return *this;
    }

    T& at(int index)
    {
        QReadLocker list(&mListLock);
        if (index < 0 || index >= mList.size())
            throw std::out_of_range("Index out of range in ListHash::at()");
        return mList[index];
    }

    bool contains(T const& item)
    {
        const long key = keyOf(item);
        QReadLocker hash(&mHashLock);
        return mHash.contains(key);
    }

    bool containsKey(long key) const
    {
        QReadLocker hash(&mHashLock);
        return mHash.contains(key);
    }

    T value(long key)
    {
        QReadLocker hash(&mHashLock);
        return mHash.value(key, nullptr);
    }

    void remove(T const& item)
    {
        const long key = keyOf(item);
        QWriteLocker list(&mListLock);
        QWriteLocker hash(&mHashLock);
        if constexpr (isConnectorRegistry)
            updateSceneConnectorMap(item, true);
        mList.removeAll(item);
        if (!mHash.isEmpty())
            mHash.remove(key);
        mCount.store(mList.size());
    }

    bool removeOne(T const& item)
    {
        const long key = keyOf(item);
        QWriteLocker list(&mListLock);
        QWriteLocker hash(&mHashLock);
        if (mList.isEmpty() || !mList.removeOne(item))
            return false;
        if (!mHash.isEmpty())
            mHash.remove(key);
        mCount.fetch_sub(1);
        return true;
    }

    void clear()
    {
        QWriteLocker list(&mListLock);
        QWriteLocker hash(&mHashLock);
        // Only this registry's connectors leave the map: clearing one link's
        // registry must not drop the entries of every other link's connectors.
        if constexpr (isConnectorRegistry)
            updateSceneConnectorMapForClear(mList);
        mList = QList<T>();
        mHash = QHash<long, T>();
        mCount.store(0);
    }

    int count() const { return mCount.load(); }
    int size() const
    {
        QReadLocker list(&mListLock);
        return mList.size();
    }
    bool isEmpty() const { return size() == 0; }
    // Whether this very item is listed (contains() asks for its key).
    bool containsItem(T const& item) const
    {
        QReadLocker list(&mListLock);
        return mList.contains(item);
    }
    // A snapshot of the list, taken under its lock.
    QList<T> toList() const
    {
        QReadLocker list(&mListLock);
        return mList;
    }
    // Files the item under its key again without touching the list or the
    // count (a listed item whose index entry was lost).
    void reindex(T const& item)
    {
        if (!item)
            return;
        const long key = keyOf(item);
        QWriteLocker list(&mListLock);
        QWriteLocker hash(&mHashLock);
        mHash.insert(key, item);
    }

    iterator begin() { return mList.begin(); }
    iterator end() { return mList.end(); }
    const_iterator begin() const { return mList.cbegin(); }
    const_iterator end() const { return mList.cend(); }

private:
    static constexpr bool isConnectorRegistry = std::is_same<T, GConnector*>::value;

    // Both containers locked by the caller.
    void assignFrom(const ListHash& other)
    {
        mList = other.mList;
        mHash = other.mHash;
        mCount.store(other.mCount.load());
    }

    QList<T> mList;
    QHash<long, T> mHash;
    mutable QReadWriteLock mListLock{QReadWriteLock::NonRecursive};
    mutable QReadWriteLock mHashLock{QReadWriteLock::NonRecursive};
    std::atomic<int> mCount{0};
};
