// Thread-sanitizer runs only: Qt is not built with the sanitizer, so the
// ordering its locks, wait conditions, semaphores and thread joins give is
// invisible to it. Preloaded into the test processes, this library wraps the
// exported entry points our code calls and tells the sanitizer about the
// happens-before edge each one gives, so that code correctly guarded by a Qt
// lock is not reported while a real unguarded access still is. Calls made
// inside Qt itself are bound within Qt and are not seen here.
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFutureInterface>
#include <QtCore/QMutex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QVariant>
#include <QtCore/QWaitCondition>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}

namespace {

// The next definition of a symbol after this library: Qt's own.
template <typename Fn>
Fn qtSyncReal(const char* mangled)
{
    void* p = dlsym(RTLD_NEXT, mangled);
    if (!p) {
        std::fprintf(stderr, "tsan Qt annotations: %s not found\n", mangled);
        std::abort();
    }
    Fn fn;
    std::memcpy(&fn, &p, sizeof(p));
    return fn;
}

#define QTSYNC_REAL(type, mangled) \
    static const type real = qtSyncReal<type>(mangled)

// A thread that has finished releases on its QThread object (a direct
// 'finished' connection made at start); a successful wait acquires it.
void* qtSyncThreadKey(const QThread* t) { return const_cast<QThread*>(t); }

// Events posted to another thread travel through Qt's own queue (see the
// event hooks at the end).
char gQtSyncPostedEvents;

// Programs a test starts (a database server, helper processes) must not
// inherit the preload: they are not built with the sanitizer.
__attribute__((constructor)) void qtSyncDropPreload()
{
    unsetenv("LD_PRELOAD");
}

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    using Fn = void (*)(QMutex*);
    QTSYNC_REAL(Fn, "_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    using Fn = bool (*)(QMutex*, int);
    QTSYNC_REAL(Fn, "_ZN6QMutex7tryLockEi");
    const bool ok = real(this, timeout);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

void QMutex::unlock() noexcept
{
    using Fn = void (*)(QMutex*);
    QTSYNC_REAL(Fn, "_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

void QReadWriteLock::lockForRead()
{
    using Fn = void (*)(QReadWriteLock*);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock11lockForReadEv");
    real(this);
    __tsan_acquire(this);
}

void QReadWriteLock::lockForWrite()
{
    using Fn = void (*)(QReadWriteLock*);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock12lockForWriteEv");
    real(this);
    __tsan_acquire(this);
}

bool QReadWriteLock::tryLockForRead()
{
    using Fn = bool (*)(QReadWriteLock*);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock14tryLockForReadEv");
    const bool ok = real(this);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    using Fn = bool (*)(QReadWriteLock*, int);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock14tryLockForReadEi");
    const bool ok = real(this, timeout);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

bool QReadWriteLock::tryLockForWrite()
{
    using Fn = bool (*)(QReadWriteLock*);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock15tryLockForWriteEv");
    const bool ok = real(this);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    using Fn = bool (*)(QReadWriteLock*, int);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock15tryLockForWriteEi");
    const bool ok = real(this, timeout);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

void QReadWriteLock::unlock()
{
    using Fn = void (*)(QReadWriteLock*);
    QTSYNC_REAL(Fn, "_ZN14QReadWriteLock6unlockEv");
    __tsan_release(this);
    real(this);
}

// Waiting gives the lock up and takes it back inside Qt.
bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline)
{
    using Fn = bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer);
    QTSYNC_REAL(Fn, "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(lockedMutex);
    const bool ok = real(this, lockedMutex, deadline);
    __tsan_acquire(lockedMutex);
    return ok;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time)
{
    using Fn = bool (*)(QWaitCondition*, QMutex*, unsigned long);
    QTSYNC_REAL(Fn, "_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(lockedMutex);
    const bool ok = real(this, lockedMutex, time);
    __tsan_acquire(lockedMutex);
    return ok;
}

bool QWaitCondition::wait(QReadWriteLock* lockedLock, QDeadlineTimer deadline)
{
    using Fn = bool (*)(QWaitCondition*, QReadWriteLock*, QDeadlineTimer);
    QTSYNC_REAL(Fn, "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    __tsan_release(lockedLock);
    const bool ok = real(this, lockedLock, deadline);
    __tsan_acquire(lockedLock);
    return ok;
}

bool QWaitCondition::wait(QReadWriteLock* lockedLock, unsigned long time)
{
    using Fn = bool (*)(QWaitCondition*, QReadWriteLock*, unsigned long);
    QTSYNC_REAL(Fn, "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    __tsan_release(lockedLock);
    const bool ok = real(this, lockedLock, time);
    __tsan_acquire(lockedLock);
    return ok;
}

void QSemaphore::acquire(int n)
{
    using Fn = void (*)(QSemaphore*, int);
    QTSYNC_REAL(Fn, "_ZN10QSemaphore7acquireEi");
    real(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    using Fn = bool (*)(QSemaphore*, int);
    QTSYNC_REAL(Fn, "_ZN10QSemaphore10tryAcquireEi");
    const bool ok = real(this, n);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    using Fn = bool (*)(QSemaphore*, int, int);
    QTSYNC_REAL(Fn, "_ZN10QSemaphore10tryAcquireEii");
    const bool ok = real(this, n, timeout);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

void QSemaphore::release(int n)
{
    using Fn = void (*)(QSemaphore*, int);
    QTSYNC_REAL(Fn, "_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    real(this, n);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    using Fn = bool (*)(QThread*, QDeadlineTimer);
    QTSYNC_REAL(Fn, "_ZN7QThread4waitE14QDeadlineTimer");
    const bool ok = real(this, deadline);
    if (ok)
        __tsan_acquire(qtSyncThreadKey(this));
    return ok;
}

bool QThread::wait(unsigned long time)
{
    using Fn = bool (*)(QThread*, unsigned long);
    QTSYNC_REAL(Fn, "_ZN7QThread4waitEm");
    const bool ok = real(this, time);
    if (ok)
        __tsan_acquire(qtSyncThreadKey(this));
    return ok;
}

void QThread::start(Priority priority)
{
    using Fn = void (*)(QThread*, Priority);
    QTSYNC_REAL(Fn, "_ZN7QThread5startENS_8PriorityE");
    static const char* const kHooked = "_quorel_tsan_finish_hook";
    if (!property(kHooked).toBool()) {
        setProperty(kHooked, true);
        // Runs in the finishing thread before Qt marks it finished.
        QObject::connect(this, &QThread::finished, [this]() {
            __tsan_release(qtSyncThreadKey(this));
            // Qt posts the queued 'finished' deliveries from this thread.
            __tsan_release(&gQtSyncPostedEvents);
        });
    }
    __tsan_release(qtSyncThreadKey(this));
    real(this, priority);
}

// Polling for the end of a thread orders it as a join does.
bool QThread::isFinished() const
{
    using Fn = bool (*)(const QThread*);
    QTSYNC_REAL(Fn, "_ZNK7QThread10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        __tsan_acquire(qtSyncThreadKey(this));
    return finished;
}

// A pool task is ordered after its start() and before waitForDone().
void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    using Fn = void (*)(QThreadPool*, std::function<void()>, int);
    QTSYNC_REAL(Fn, "_ZN11QThreadPool5startESt8functionIFvvEEi");
    QThreadPool* pool = this;
    __tsan_release(pool);
    real(this, [pool, fn = std::move(functionToRun)]() {
        __tsan_acquire(pool);
        fn();
        __tsan_release(pool);
    }, priority);
}

bool QThreadPool::waitForDone(int msecs)
{
    using Fn = bool (*)(QThreadPool*, int);
    QTSYNC_REAL(Fn, "_ZN11QThreadPool11waitForDoneEi");
    const bool ok = real(this, msecs);
    if (ok)
        __tsan_acquire(this);
    return ok;
}

// The shared state of a future is keyed by its mutex, common to all copies.
void QFutureInterfaceBase::reportFinished()
{
    using Fn = void (*)(QFutureInterfaceBase*);
    QTSYNC_REAL(Fn, "_ZN20QFutureInterfaceBase14reportFinishedEv");
    __tsan_release(mutex());
    real(this);
}

void QFutureInterfaceBase::waitForFinished()
{
    using Fn = void (*)(QFutureInterfaceBase*);
    QTSYNC_REAL(Fn, "_ZN20QFutureInterfaceBase15waitForFinishedEv");
    real(this);
    __tsan_acquire(mutex());
}

// Events posted to another thread (queued signals, posted events) travel
// through Qt's own queue: an emit or post releases, and event processing
// that our code asks for acquires before it delivers and frees them.

void QMetaObject::activate(QObject* sender, const QMetaObject* meta, int localSignalIndex, void** argv)
{
    using Fn = void (*)(QObject*, const QMetaObject*, int, void**);
    QTSYNC_REAL(Fn, "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&gQtSyncPostedEvents);
    real(sender, meta, localSignalIndex, argv);
}

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    using Fn = void (*)(QObject*, QEvent*, int);
    QTSYNC_REAL(Fn, "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(&gQtSyncPostedEvents);
    real(receiver, event, priority);
}

void QCoreApplication::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    using Fn = void (*)(QEventLoop::ProcessEventsFlags);
    QTSYNC_REAL(Fn, "_ZN16QCoreApplication13processEventsE6QFlagsIN10QEventLoop17ProcessEventsFlagEE");
    __tsan_acquire(&gQtSyncPostedEvents);
    real(flags);
}

void QCoreApplication::processEvents(QEventLoop::ProcessEventsFlags flags, int maxtime)
{
    using Fn = void (*)(QEventLoop::ProcessEventsFlags, int);
    QTSYNC_REAL(Fn, "_ZN16QCoreApplication13processEventsE6QFlagsIN10QEventLoop17ProcessEventsFlagEEi");
    __tsan_acquire(&gQtSyncPostedEvents);
    real(flags, maxtime);
}

void QCoreApplication::sendPostedEvents(QObject* receiver, int eventType)
{
    using Fn = void (*)(QObject*, int);
    QTSYNC_REAL(Fn, "_ZN16QCoreApplication16sendPostedEventsEP7QObjecti");
    __tsan_acquire(&gQtSyncPostedEvents);
    real(receiver, eventType);
}
