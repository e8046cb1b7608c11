#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QReadWriteLock>

// A multi-hash behind its own read-write lock: the scene's relation indexes,
// filled on the GUI thread before a run and read by the engine's workers
// during it. Each key keeps its values in one list, newest first, so that a
// reader's values() is a shared copy of that list: constant time and no
// allocation on the engine's step path.
template <typename K, typename V>
class LockedMultiHash
{
public:
    LockedMultiHash() = default;
    LockedMultiHash(const LockedMultiHash&) = delete;
    LockedMultiHash& operator=(const LockedMultiHash&) = delete;

    // Inserts the pair unless that very pair is present already.
    void insertUnique(const K& key, const V& value)
    {
        QWriteLocker lock(&mLock);
        QList<V>& values = mHash[key];
        if (!values.contains(value))
            values.prepend(value);
    }

    // Removes every occurrence of the pair; a key left without values goes.
    void remove(const K& key, const V& value)
    {
        QWriteLocker lock(&mLock);
        const auto it = mHash.find(key);
        if (it == mHash.end())
            return;
        it->removeAll(value);
        if (it->isEmpty())
            mHash.erase(it);
    }

    // The values of the key, the most recently inserted first.
    QList<V> values(const K& key) const
    {
        QReadLocker lock(&mLock);
        return mHash.value(key);
    }

    QList<K> uniqueKeys() const
    {
        QReadLocker lock(&mLock);
        return mHash.keys();
    }

    bool contains(const K& key) const
    {
        QReadLocker lock(&mLock);
        return mHash.contains(key);
    }

    bool isEmpty() const
    {
        QReadLocker lock(&mLock);
        return mHash.isEmpty();
    }

    void clear()
    {
        QWriteLocker lock(&mLock);
        mHash.clear();
    }

private:
    mutable QReadWriteLock mLock{QReadWriteLock::NonRecursive};
    QHash<K, QList<V>> mHash;
};
