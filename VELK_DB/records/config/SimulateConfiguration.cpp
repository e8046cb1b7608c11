#include "VELK_DB/records/config/SimulateConfiguration.h"

#include <QtCore/QDateTime>
#include <QtCore/QThread>
#include <QtCore/QWriteLocker>

namespace {

constexpr int kDefaultSimuAccuracy = 20;
constexpr int kDefaultIntervalWindowMs = 2000;
constexpr double kDefaultIntervalLastPeioMs = 10.0;

// One worker thread fewer than the machine offers, but at least one.
int defaultThreadCount()
{
    const int ideal = QThread::idealThreadCount();
    return ideal <= 1 ? ideal : ideal - 1;
}

} // namespace

SimulateConfiguration::SimulateConfiguration()
{
    inital();
}

SimulateConfiguration::~SimulateConfiguration() = default;

void SimulateConfiguration::inital()
{
    mSimuTimeInterval = 0;
    mbRecordTrace = false;
    mbRecordSignalLampStatus = false;
    mbVehiDistWithPossion = true;
    mbPedestrianDistWithPossion = true;
    mVehiCollectDataInterval = 0;
    mVehiQueueDataInterval = 0;
    mVehiTravelDataInterval = 0;
    mMaxAggrDataInterval = 0;
    mAcceMultiples = 1.0;
    mSimuAccuracy = kDefaultSimuAccuracy;
    mbByCpuTime = false;
    mbWriteSimuResult = true;
    mIntervalLastPeio = kDefaultIntervalLastPeioMs;
    mqIntervalLastPeio.clear();   // without its lock: no run is going on
    mIntervalWindow = kDefaultIntervalWindowMs;
    mRandSeed = 0;
    mThreadCount = defaultThreadCount();
    mEfficiency = 1;
    mbDistrLinkByMetis = false;
    mbStepMode = false;
    mStartMSecsSinceEpoch = 0;
    mPauseStartMSecsSinceEpoch = 0;
    mPauseTimeLength = 0;
    mBatchNumber = 0;
}

void SimulateConfiguration::initBatchNumber()
{
    mBatchNumber = 0;
}

void SimulateConfiguration::initStartDateTime()
{
    mStartMSecsSinceEpoch = 0;
    mBatchNumber = 0;
    if (mbByCpuTime)
        mAcceMultiples = 1.0;
}

void SimulateConfiguration::initPauseDateTime()
{
    mPauseTimeLength = 0;
    mPauseStartMSecsSinceEpoch = 0;
    mbPauseAll = false;
}

int SimulateConfiguration::acceMultiples()
{
    return static_cast<int>(mAcceMultiples.load());
}

void SimulateConfiguration::setAcceMultiples(int value)
{
    QWriteLocker locker(&mAcceMultiplesLock);
    if (static_cast<double>(value) == mAcceMultiples.load())
        return;
    mAcceMultiples = value < 1 ? 1.0 : static_cast<double>(value);
}

long SimulateConfiguration::batchNumber()
{
    return mBatchNumber.load();
}

void SimulateConfiguration::setBatchNumber(long value)
{
    mBatchNumber = static_cast<int>(value);
}

qint64 SimulateConfiguration::startMSecsSinceEpoch()
{
    return mStartMSecsSinceEpoch.load();
}

void SimulateConfiguration::setStartMSecsSinceEpoch(qint64 value)
{
    mStartMSecsSinceEpoch = value;
}

qint64 SimulateConfiguration::stopMSecsSinceEpoch()
{
    return mStopMSecsSinceEpoch;
}

void SimulateConfiguration::setStopMSecsSinceEpoch(qint64 value)
{
    mStopMSecsSinceEpoch = value;
}

qint64 SimulateConfiguration::currPeriodStartMSecsSinceEpoch()
{
    return mCurrPeriodStartMSecsSinceEpoch.load();
}

void SimulateConfiguration::setCurrPeriodStartMSecsSinceEpoch(qint64 value)
{
    mCurrPeriodStartMSecsSinceEpoch = value;
}

bool SimulateConfiguration::isPauseAll()
{
    return mbPauseAll.load();
}

void SimulateConfiguration::closePause(qint64 now)
{
    // The flag drops first, so that a reader never sees a pause without its start.
    mbPauseAll = false;
    mPauseTimeLength += now - mPauseStartMSecsSinceEpoch.load();
    mPauseStartMSecsSinceEpoch = 0;
}

void SimulateConfiguration::setPauseAll(bool paused)
{
    if (paused == mbPauseAll.load())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (paused) {
        mPauseStartMSecsSinceEpoch = now;
        mbPauseAll = true;
    } else {
        closePause(now);
    }
}

void SimulateConfiguration::recordStopDateTime()
{
    if (mbPauseAll.load())
        closePause(QDateTime::currentMSecsSinceEpoch());
}

qint64 SimulateConfiguration::pauseTimeLength()
{
    const qint64 pauseStart = mPauseStartMSecsSinceEpoch.load();
    // A pause that is being closed concurrently counts as closed.
    if (!mbPauseAll.load() || pauseStart == 0)
        return mPauseTimeLength.load();
    const double now = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
    return static_cast<qint64>(now - static_cast<double>(pauseStart)
                               + static_cast<double>(mPauseTimeLength.load()));
}

void SimulateConfiguration::setPauseTimeLength(double ms)
{
    mPauseTimeLength = static_cast<qint64>(ms);
}

double SimulateConfiguration::simuTimeIntervalWithAcceMutiples()
{
    if (mbByCpuTime) {
        // Real clock: closed pauses are subtracted, a pause in progress is not.
        const qint64 elapsed = mCurrPeriodStartMSecsSinceEpoch.load() - mPauseTimeLength.load()
                               - mStartMSecsSinceEpoch.load();
        return static_cast<double>(elapsed);
    }
    // t = (1000 / accuracy) · step  [ms]. An accuracy below 1 (a damaged stored
    // row) would divide by zero; the default accuracy stands in for it.
    const int accuracy = mSimuAccuracy >= 1 ? mSimuAccuracy : kDefaultSimuAccuracy;
    return (1000.0 / accuracy) * mBatchNumber.load();
}
