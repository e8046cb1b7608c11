#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <QtCore/QMutexLocker>

namespace Online {

namespace {

bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Locks two batches' mutexes in address order so two threads assigning in
// opposite directions cannot deadlock.
class PairLocker
{
public:
    PairLocker(QMutex& a, QMutex& b)
        : mFirst(&a < &b ? &a : &b), mSecond(&a < &b ? &b : &a)
    {
        mFirst->lock();
        mSecond->lock();
    }
    ~PairLocker()
    {
        mSecond->unlock();
        mFirst->unlock();
    }
    PairLocker(const PairLocker&) = delete;
    PairLocker& operator=(const PairLocker&) = delete;

private:
    QMutex* mFirst;
    QMutex* mSecond;
};

} // namespace

bool DynaVehiParam::isValid(QString* error) const
{
    if (laneNumber < 0)
        return refuse(error, QStringLiteral("laneNumber %1 is below 0").arg(laneNumber));
    // Written so that NaN is refused as well.
    if (!(dist >= 0.0))
        return refuse(error, QStringLiteral("dist %1 is negative").arg(dist));
    return true;
}

void SimuConfig::applyTo(int& configuredSimuTimeInterval, int& configuredAcceMultiples,
                         int& configuredSimuAccuracy, int& configuredThreadCount) const
{
    if (appliesSimuTimeInterval())
        configuredSimuTimeInterval = simuTimeInterval;
    if (appliesAcceMultiples())
        configuredAcceMultiples = acceMultiples;
    if (appliesSimuAccuracy())
        configuredSimuAccuracy = simuAccuracy;
    if (appliesThreadCount())
        configuredThreadCount = threadCount;
}

CmdBatch::CmdBatch(const CmdBatch& other)
{
    QMutexLocker locker(&other.mutex);
    copyFields(other);
}

// Qt containers share their data on copy, so a move is a cheap copy that
// leaves the source as it was.
CmdBatch::CmdBatch(CmdBatch&& other) noexcept
{
    QMutexLocker locker(&other.mutex);
    copyFields(other);
}

CmdBatch& CmdBatch::operator=(const CmdBatch& other)
{
    if (this != &other) {
        PairLocker locker(mutex, other.mutex);
        copyFields(other);
    }
    return *this;
}

CmdBatch& CmdBatch::operator=(CmdBatch&& other) noexcept
{
    if (this != &other) {
        PairLocker locker(mutex, other.mutex);
        copyFields(other);
    }
    return *this;
}

void CmdBatch::copyFields(const CmdBatch& other)
{
    jsonCmds1 = other.jsonCmds1;
    jsonCmds2 = other.jsonCmds2;
    hashCmds = other.hashCmds;
    listCmds = other.listCmds;
    jsonCmds3 = other.jsonCmds3;
    counter1 = other.counter1;
    counter2 = other.counter2;
    counter3 = other.counter3;
    counter4 = other.counter4;
    state = other.state;
    stamp = other.stamp;
    limit = other.limit;
}

} // namespace Online
