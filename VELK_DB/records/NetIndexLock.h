#pragma once

#include <QtCore/QReadWriteLock>

#if defined(__SANITIZE_THREAD__)
#define VELK_NET_INDEX_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELK_NET_INDEX_TSAN 1
#endif
#endif

#ifdef VELK_NET_INDEX_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

// Scoped hold of one of Net's class-wide index locks, for reading or writing.
// Qt is not built with the thread sanitizer, so under it the hold is also
// announced to the sanitizer; otherwise this is a plain QReadLocker/QWriteLocker.
class NetIndexLock
{
public:
    enum class Mode { Read, Write };

    NetIndexLock(QReadWriteLock& lock, Mode mode)
        : mLock(lock)
    {
        if (mode == Mode::Read)
            mLock.lockForRead();
        else
            mLock.lockForWrite();
#ifdef VELK_NET_INDEX_TSAN
        __tsan_acquire(&mLock);
#endif
    }

    ~NetIndexLock()
    {
#ifdef VELK_NET_INDEX_TSAN
        __tsan_release(&mLock);
#endif
        mLock.unlock();
    }

    NetIndexLock(const NetIndexLock&) = delete;
    NetIndexLock& operator=(const NetIndexLock&) = delete;

private:
    QReadWriteLock& mLock;
};
