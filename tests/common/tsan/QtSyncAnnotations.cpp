// Thread-sanitizer runs only: Qt is not built with the sanitizer, so the
// ordering its locks, wait conditions, semaphores and thread joins give is
// invisible to it. Preloaded into the test processes, this library wraps the
// exported entry points our code calls and tells the sanitizer about the
// happens-before edge each one gives, so that code correctly guarded by a Qt
// lock is not reported while a real unguarded access still is. Calls made
// inside Qt itself are bound within Qt and are not seen here; where Qt hands
// our work to another thread internally (pool tasks, posted events, blocking
// calls) the hand-over is marked at the entry points around it.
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

#include <alloca.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
void __sanitizer_install_malloc_and_free_hooks(void (*onAlloc)(const volatile void*, size_t),
                                               void (*onFree)(const volatile void*));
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

// Closes the posting scope that a finishing thread opens (see the QThread
// construction hook at the end).
void qtSyncEndFinishing();

// A thread that has finished releases on its QThread object (a direct
// 'finished' connection made at start); a successful wait acquires it.
void* qtSyncThreadKey(const QThread* t) { return const_cast<QThread*>(t); }

// Events posted to another thread travel through Qt's own queue (see the
// event hooks at the end).
char gQtSyncPostedEvents;
// The event dispatchers of threads, which posting wakes up (see the GLib
// context hook at the end).
char gQtSyncDispatchers;

// Programs a test starts (a database server, helper processes) are not
// built with the sanitizer and must not inherit the preload; our own
// programs are and need it. The preload is taken out of the environment at
// start and put back only when a sanitized program is executed (see the exec
// wrappers at the end).
char gQtSyncPreloadEntry[4096];
using QtSyncExecveFn = int (*)(const char*, char* const[], char* const[]);
QtSyncExecveFn gQtSyncRealExecve = nullptr;
QtSyncExecveFn gQtSyncRealExecvpe = nullptr;

__attribute__((constructor)) void qtSyncDropPreload()
{
    // Resolved now: a forked child must not enter the dynamic linker.
    gQtSyncRealExecve = qtSyncReal<QtSyncExecveFn>("execve");
    gQtSyncRealExecvpe = qtSyncReal<QtSyncExecveFn>("execvpe");
    const char* preload = getenv("LD_PRELOAD");
    if (preload && std::strlen(preload) + sizeof("LD_PRELOAD=") <= sizeof(gQtSyncPreloadEntry)) {
        std::strcpy(gQtSyncPreloadEntry, "LD_PRELOAD=");
        std::strcat(gQtSyncPreloadEntry, preload);
    }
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
            // Qt posts the queued 'finished' deliveries from this thread,
            // inside the posting scope opened at construction.
            qtSyncEndFinishing();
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

// Pool tasks. Qt hands a task to its pool thread, runs it and frees it under
// its own lock, so none of that is visible. Every task started from outside
// Qt is wrapped in a QtSyncTask: its start releases on the wrapper, its run
// acquires it before the task and, once the task and its captures are gone,
// releases on the pool for waitForDone(). Between tasks a pool thread runs
// only Qt's own bookkeeping (its queue, its idle list, freeing the wrapper),
// ordered by Qt's lock; the thread ignores memory accesses there.
// As the queue holds the wrapper, a future's waitForFinished() cannot take
// its still-queued task to run it itself: it waits for a pool thread.
namespace {

__attribute__((tls_model("initial-exec"))) thread_local bool tQtSyncBetweenTasks = false;

// Ends the ignoring before the thread finishes: the sanitizer rejects a
// thread that ends while ignoring.
struct QtSyncBetweenTasksEnd
{
    ~QtSyncBetweenTasksEnd()
    {
        if (tQtSyncBetweenTasks) {
            tQtSyncBetweenTasks = false;
            __tsan_ignore_thread_end();
        }
    }
};
thread_local QtSyncBetweenTasksEnd tQtSyncBetweenTasksEnd;

class QtSyncTask final : public QRunnable
{
public:
    QtSyncTask(QThreadPool* pool, QRunnable* task)
        : mPool(pool)
        , mTask(task)
        , mOwnsTask(task->autoDelete())
    {
        __tsan_release(this);
    }

    QtSyncTask(QThreadPool* pool, std::function<void()> fn)
        : mPool(pool)
        , mFn(std::move(fn))
    {
        __tsan_release(this);
    }

    // A task that never ran (cleared from the queue, or refused by tryStart
    // after its owner took it back) goes with the wrapper only if the pool
    // owned it.
    ~QtSyncTask() override
    {
        if (mOwnsTask)
            delete mTask;
    }

    void disown() { mOwnsTask = false; }

    void run() override
    {
        (void)&tQtSyncBetweenTasksEnd;
        if (tQtSyncBetweenTasks) {
            tQtSyncBetweenTasks = false;
            __tsan_ignore_thread_end();
        }
        __tsan_acquire(this);
        struct Done
        {
            QtSyncTask* task;
            ~Done()
            {
                __tsan_release(task->mPool);
                tQtSyncBetweenTasks = true;
                __tsan_ignore_thread_begin();
            }
        } done{this};
        if (mTask) {
            QRunnable* task = mTask;
            const bool owns = mOwnsTask;
            mTask = nullptr;
            mOwnsTask = false;
            task->run();
            if (owns)
                delete task;
        } else {
            mFn();
            mFn = nullptr;
        }
    }

private:
    QThreadPool* mPool;
    QRunnable* mTask = nullptr;
    bool mOwnsTask = false;
    std::function<void()> mFn;
};

using QtSyncStartFn = void (*)(QThreadPool*, QRunnable*, int);
using QtSyncTryStartFn = bool (*)(QThreadPool*, QRunnable*);

QtSyncStartFn qtSyncRealStart()
{
    QTSYNC_REAL(QtSyncStartFn, "_ZN11QThreadPool5startEP9QRunnablei");
    return real;
}

QtSyncTryStartFn qtSyncRealTryStart()
{
    QTSYNC_REAL(QtSyncTryStartFn, "_ZN11QThreadPool8tryStartEP9QRunnable");
    return real;
}

bool qtSyncTryStart(QThreadPool* pool, QtSyncTask* task)
{
    if (qtSyncRealTryStart()(pool, task))
        return true;
    task->disown();
    delete task;
    return false;
}

} // namespace

// A task the pool only borrows (autoDelete off) is not the wrapper's to
// free; the same object may then be started more than once.
void QThreadPool::start(QRunnable* runnable, int priority)
{
    if (!runnable)
        return;
    qtSyncRealStart()(this, new QtSyncTask(this, runnable), priority);
}

bool QThreadPool::tryStart(QRunnable* runnable)
{
    if (!runnable)
        return false;
    return qtSyncTryStart(this, new QtSyncTask(this, runnable));
}

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    if (!functionToRun)
        return;
    qtSyncRealStart()(this, new QtSyncTask(this, std::move(functionToRun)), priority);
}

bool QThreadPool::tryStart(std::function<void()> functionToRun)
{
    if (!functionToRun)
        return false;
    return qtSyncTryStart(this, new QtSyncTask(this, std::move(functionToRun)));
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

// Reading a result waits for it as waitForFinished() does.
void QFutureInterfaceBase::waitForResult(int resultIndex)
{
    using Fn = void (*)(QFutureInterfaceBase*, int);
    QTSYNC_REAL(Fn, "_ZN20QFutureInterfaceBase13waitForResultEi");
    real(this, resultIndex);
    __tsan_acquire(mutex());
}

bool QFutureInterfaceBase::isFinished() const
{
    using Fn = bool (*)(const QFutureInterfaceBase*);
    QTSYNC_REAL(Fn, "_ZNK20QFutureInterfaceBase10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        __tsan_acquire(mutex());
    return finished;
}

// The last holder of a future's results frees them: every holder releases
// as it lets go and the last one acquires, as a shared pointer does.
bool QFutureInterfaceBase::derefT() const
{
    using Fn = bool (*)(const QFutureInterfaceBase*);
    QTSYNC_REAL(Fn, "_ZNK20QFutureInterfaceBase6derefTEv");
    __tsan_release(mutex());
    const bool othersHold = real(this);
    if (!othersHold)
        __tsan_acquire(mutex());
    return othersHold;
}

// Events posted to another thread (queued signals, invoked methods, posted
// and deferred-delete events, a thread's quit) travel through Qt's own queue.
// Posting releases before and after. Qt builds the event and copies its
// arguments inside the post, and the receiver may deliver and free it before
// the post returns, so every allocation made while posting releases too
// (a sanitizer allocation hook). Event processing that our code asks for and
// the delivery to one of our objects (QObject::event, reached through our
// classes' tables) acquire before the event is handled and freed.
namespace {

__attribute__((tls_model("initial-exec"))) thread_local int tQtSyncPosting = 0;

void qtSyncOnAlloc(const volatile void*, size_t)
{
    if (tQtSyncPosting > 0)
        __tsan_release(&gQtSyncPostedEvents);
}

// A blocking queued call frees what the receiver used (the called functor)
// inside the call, once the receiver has handled it.
__attribute__((tls_model("initial-exec"))) thread_local int tQtSyncBlockingCall = 0;

void qtSyncOnFree(const volatile void*)
{
    if (tQtSyncBlockingCall > 0)
        __tsan_acquire(&gQtSyncPostedEvents);
}

__attribute__((constructor)) void qtSyncInstallAllocHook()
{
    __sanitizer_install_malloc_and_free_hooks(qtSyncOnAlloc, qtSyncOnFree);
}

struct QtSyncPosting
{
    QtSyncPosting()
    {
        __tsan_acquire(&gQtSyncDispatchers);
        __tsan_release(&gQtSyncPostedEvents);
        ++tQtSyncPosting;
    }
    ~QtSyncPosting()
    {
        --tQtSyncPosting;
        __tsan_release(&gQtSyncPostedEvents);
    }
    QtSyncPosting(const QtSyncPosting&) = delete;
    QtSyncPosting& operator=(const QtSyncPosting&) = delete;
};

void qtSyncEndFinishing()
{
    if (tQtSyncPosting > 0)
        --tQtSyncPosting;
    __tsan_release(&gQtSyncPostedEvents);
}

// A blocking queued call returns once the receiver has handled it.
struct QtSyncBlockingCall
{
    explicit QtSyncBlockingCall(Qt::ConnectionType type)
        : blocking(type == Qt::BlockingQueuedConnection)
    {
        if (blocking)
            ++tQtSyncBlockingCall;
    }
    ~QtSyncBlockingCall()
    {
        if (blocking) {
            --tQtSyncBlockingCall;
            __tsan_acquire(&gQtSyncPostedEvents);
        }
    }
    QtSyncBlockingCall(const QtSyncBlockingCall&) = delete;
    QtSyncBlockingCall& operator=(const QtSyncBlockingCall&) = delete;
    const bool blocking;
};

} // namespace

void QMetaObject::activate(QObject* sender, const QMetaObject* meta, int localSignalIndex, void** argv)
{
    using Fn = void (*)(QObject*, const QMetaObject*, int, void**);
    QTSYNC_REAL(Fn, "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    const QtSyncPosting posting;
    real(sender, meta, localSignalIndex, argv);
}

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret)
{
    using Fn = bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);
    QTSYNC_REAL(Fn, "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    const QtSyncBlockingCall blocking(type);
    const QtSyncPosting posting;
    return real(object, slot, type, ret);
}

bool QMetaObject::invokeMethod(QObject* obj, const char* member, Qt::ConnectionType type, QGenericReturnArgument ret,
                               QGenericArgument val0, QGenericArgument val1, QGenericArgument val2,
                               QGenericArgument val3, QGenericArgument val4, QGenericArgument val5,
                               QGenericArgument val6, QGenericArgument val7, QGenericArgument val8,
                               QGenericArgument val9)
{
    using Fn = bool (*)(QObject*, const char*, Qt::ConnectionType, QGenericReturnArgument, QGenericArgument,
                        QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                        QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument);
    QTSYNC_REAL(Fn, "_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturnArgument16"
                    "QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_");
    const QtSyncBlockingCall blocking(type);
    const QtSyncPosting posting;
    return real(obj, member, type, ret, val0, val1, val2, val3, val4, val5, val6, val7, val8, val9);
}

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    using Fn = void (*)(QObject*, QEvent*, int);
    QTSYNC_REAL(Fn, "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    const QtSyncPosting posting;
    real(receiver, event, priority);
}

void QObject::deleteLater()
{
    using Fn = void (*)(QObject*);
    QTSYNC_REAL(Fn, "_ZN7QObject11deleteLaterEv");
    const QtSyncPosting posting;
    real(this);
}

// Ending a thread's event loop hands over like a post: the thread's objects
// are then deleted there (deferred deletes, delivered through event()).
void QThread::exit(int returnCode)
{
    using Fn = void (*)(QThread*, int);
    QTSYNC_REAL(Fn, "_ZN7QThread4exitEi");
    const QtSyncPosting posting;
    real(this, returnCode);
}

void QThread::quit()
{
    using Fn = void (*)(QThread*);
    QTSYNC_REAL(Fn, "_ZN7QThread4quitEv");
    const QtSyncPosting posting;
    real(this);
}

bool QObject::event(QEvent* event)
{
    using Fn = bool (*)(QObject*, QEvent*);
    QTSYNC_REAL(Fn, "_ZN7QObject5eventEP6QEvent");
    __tsan_acquire(&gQtSyncPostedEvents);
    const bool handled = real(this, event);
    // Read by a caller blocked on this delivery (see QtSyncBlockingCall).
    __tsan_release(&gQtSyncPostedEvents);
    return handled;
}

// Our thread classes take their queued calls (their own 'finished', say)
// through QThread's handler.
bool QThread::event(QEvent* event)
{
    using Fn = bool (*)(QThread*, QEvent*);
    QTSYNC_REAL(Fn, "_ZN7QThread5eventEP6QEvent");
    __tsan_acquire(&gQtSyncPostedEvents);
    const bool handled = real(this, event);
    __tsan_release(&gQtSyncPostedEvents);
    return handled;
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

// Child programs. Called between fork and exec: no allocation, no locks.
namespace {

// A program linked with the sanitizer's runtime names it in its dynamic
// section; a mapped look for the name is enough.
bool qtSyncIsSanitized(const char* path)
{
    if (!path || gQtSyncPreloadEntry[0] == '\0')
        return false;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool sanitized = false;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        void* map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            static const char kRuntime[] = "libtsan.so";
            sanitized = memmem(map, static_cast<size_t>(st.st_size), kRuntime, sizeof(kRuntime) - 1) != nullptr;
            munmap(map, static_cast<size_t>(st.st_size));
        }
    }
    close(fd);
    return sanitized;
}

// The environment with the preload back in, on this frame.
int qtSyncExec(const char* path, char* const argv[], char* const envp[])
{
    if (!qtSyncIsSanitized(path))
        return gQtSyncRealExecve(path, argv, envp);
    size_t count = 0;
    while (envp && envp[count])
        ++count;
    char** withPreload = static_cast<char**>(alloca((count + 2) * sizeof(char*)));
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (std::strncmp(envp[i], "LD_PRELOAD=", 11) != 0)
            withPreload[kept++] = envp[i];
    }
    withPreload[kept++] = gQtSyncPreloadEntry;
    withPreload[kept] = nullptr;
    return gQtSyncRealExecve(path, argv, withPreload);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int execve(const char* path, char* const argv[], char* const envp[])
{
    return qtSyncExec(path, argv, envp);
}

extern "C" __attribute__((visibility("default"))) int execv(const char* path, char* const argv[])
{
    return qtSyncExec(path, argv, environ);
}

// A program found on the search path is not one of ours: only a path is
// looked at (test scripts run our programs by their full path).
extern "C" __attribute__((visibility("default"))) int execvpe(const char* file, char* const argv[],
                                                              char* const envp[])
{
    if (std::strchr(file, '/'))
        return qtSyncExec(file, argv, envp);
    return gQtSyncRealExecvpe(file, argv, envp);
}

extern "C" __attribute__((visibility("default"))) int execvp(const char* file, char* const argv[])
{
    return execvpe(file, argv, environ);
}

// A thread's event dispatcher makes its GLib context, with the wake-up
// descriptor that posting to the thread writes, when the thread starts;
// the posters learn of it through Qt's own thread data.
extern "C" __attribute__((visibility("default"))) void* g_main_context_new()
{
    using Fn = void* (*)();
    QTSYNC_REAL(Fn, "g_main_context_new");
    void* context = real();
    __tsan_release(&gQtSyncDispatchers);
    return context;
}

// A finishing thread frees its context and closes the descriptor that
// posters wrote to wake it.
extern "C" __attribute__((visibility("default"))) void g_main_context_unref(void* context)
{
    using Fn = void (*)(void*);
    QTSYNC_REAL(Fn, "g_main_context_unref");
    __tsan_acquire(&gQtSyncPostedEvents);
    real(context);
}

// Qt emits a thread's 'finished' inside Qt, so the queued deliveries it
// posts are not seen being posted. A direct connection made at construction
// runs before every connection of the thread's class and of its users and
// opens a posting scope; the one made at start() closes it.
namespace {

void qtSyncThreadConstructed(QThread* thread)
{
    QObject::connect(thread, &QThread::finished, []() {
        ++tQtSyncPosting;
        __tsan_release(&gQtSyncPostedEvents);
    });
}

} // namespace

extern "C" __attribute__((visibility("default"))) void qtSyncThreadCtorC1(QThread* self, QObject* parent) __asm__(
    "_ZN7QThreadC1EP7QObject");
extern "C" __attribute__((visibility("default"))) void qtSyncThreadCtorC2(QThread* self, QObject* parent) __asm__(
    "_ZN7QThreadC2EP7QObject");

void qtSyncThreadCtorC1(QThread* self, QObject* parent)
{
    using Fn = void (*)(QThread*, QObject*);
    QTSYNC_REAL(Fn, "_ZN7QThreadC1EP7QObject");
    real(self, parent);
    qtSyncThreadConstructed(self);
}

void qtSyncThreadCtorC2(QThread* self, QObject* parent)
{
    using Fn = void (*)(QThread*, QObject*);
    QTSYNC_REAL(Fn, "_ZN7QThreadC2EP7QObject");
    real(self, parent);
    qtSyncThreadConstructed(self);
}
