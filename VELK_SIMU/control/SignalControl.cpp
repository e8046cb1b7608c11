#include "VELK_SIMU/control/SignalControl.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"

#include <algorithm>

namespace {

constexpr int kSignalControlDefaultGreen = 20;      // s, a phase without a green interval
constexpr int kSignalControlFallbackGreen = 10;     // s, a phase beyond the green-time list
constexpr int kSignalControlCallExtension = 5000;   // ms a detector call keeps the green

QString signalControlWord(int number)
{
    return gSpecialWords.getWord(simuWord(number));
}

int signalControlStepMs()
{
    return 1000 / std::max(1, gSimuConfig.mSimuAccuracy);
}

int signalControlNow()
{
    return static_cast<int>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
}

} // namespace

SignalPhase* SignalControl::getPhase(int number) const
{
    if (!mpPlan || number < 1)
        return nullptr;
    const QList<SignalPhase*> phases = mpPlan->getPhases();
    if (phases.isEmpty() || number > phases.size())
        return nullptr;
    return phases.at(number - 1);
}

SignalPhase* SignalControl::nextPhase()
{
    if (!mpPlan || mCurrPhaseNumber < 1)
        return nullptr;
    const int count = mpPlan->getPhases().size();
    if (count == 0)
        return nullptr;
    mCurrPhaseNumber = mCurrPhaseNumber >= count ? 1 : mCurrPhaseNumber + 1;
    return currPhase();
}

int SignalControl::phaseNumberOf(const GSignalLamp* lamp) const
{
    if (!mpPlan || !lamp || !lamp->mpSignalLamp || !lamp->mpSignalLamp->phase)
        return 0;
    return mpPlan->getPhases().indexOf(lamp->mpSignalLamp->phase) + 1;
}

void SignalControl::collectDetectorsAndLamps()
{
    mlDetector.clear();
    mlLamp.clear();
    mlLampPhaseNumber.clear();
    mmPhaseDetector.clear();
    if (!gpScene || !mpPlan)
        return;
    const long planId = mpPlan->id();
    for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector)) {
        if (detector && detector->mpVehicleDetector && detector->mpVehicleDetector->signalGroupID == planId)
            mlDetector.append(detector);
    }
    for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
        const SignalLamp* record = lamp ? lamp->mpSignalLamp : nullptr;
        SignalPlan* plan = record && record->phase ? record->phase->mSignalPlan : nullptr;
        if (plan && plan->id() == planId) {
            mlLamp.append(lamp);
            mlLampPhaseNumber.append(phaseNumberOf(lamp));
        }
    }
}

bool SignalControl::init(SignalPlan* plan)
{
    if (!plan)
        return false;
    mpPlan = plan;
    collectDetectorsAndLamps();

    // Base green of each phase: its first green interval.
    const QString green = signalControlWord(18);
    mlGreenTime.clear();
    const QList<SignalPhase*> phases = plan->getPhases();
    for (SignalPhase* phase : phases) {
        int seconds = kSignalControlDefaultGreen;
        for (const Online::ColorInterval& interval : phase->listColor()) {
            if (interval.color == green || interval.color == QLatin1String("Green")
                || interval.color.toUpper() == QLatin1String("G")) {
                seconds = interval.interval;
                break;
            }
        }
        mlGreenTime.append(seconds);
    }

    mCurrPhaseNumber = mlDetector.isEmpty() ? 0 : 1;
    for (GVehicleDetector* detector : qAsConst(mlDetector)) {
        SignalPhase* phase = getPhase(detector->mpVehicleDetector->phaseNumber);
        if (phase && phase->mSignalPlan && phase->mSignalPlan->id() == plan->id())
            mmPhaseDetector.insert(phase, detector);
    }

    mAmberTime = 3;
    mAllRedTime = 2;
    msCurrColor = QStringLiteral("G");
    mColorStart = 0;
    mGreenLength = 0;
    mbGreenJustStarted = false;

    const int t = signalControlNow();
    if (t > 1000)
        stateFromFixedTiming(t);
    return true;
}

void SignalControl::stateFromFixedTiming(int t)
{
    // A controller made during a run continues what the fixed-time pass showed.
    mColorStart = t;
    const QList<SignalPhase*> phases = mpPlan->getPhases();
    if (phases.isEmpty()) {
        mCurrPhaseNumber = 1;
        mColorStart = 0;
        return;
    }
    const QString green = signalControlWord(18);
    const QString red = signalControlWord(19);
    const QString amber = signalControlWord(20);
    const int s = t / 1000;
    int chosen = 0;
    int chosenOffset = 0;
    int fallback = 0;
    int fallbackOffset = 0;
    for (int k = 0; k < phases.size() && chosen == 0; ++k) {
        const QList<Online::ColorInterval> intervals = phases.at(k)->listColor();
        int cycle = 0;
        for (const Online::ColorInterval& interval : intervals)
            cycle += interval.interval;
        if (cycle <= 0)
            continue;
        int o = s % cycle;
        for (const Online::ColorInterval& interval : intervals) {
            if (o >= interval.interval) {
                o -= interval.interval;
                continue;
            }
            const QString upper = interval.color.toUpper();
            if (interval.color == green || upper == QLatin1String("G")) {
                chosen = k + 1;
                chosenOffset = o;
                msCurrColor = QStringLiteral("G");
            } else if (interval.color == amber || upper == QLatin1String("Y")) {
                chosen = k + 1;
                chosenOffset = o;
                msCurrColor = QStringLiteral("Y");
            } else if ((interval.color == red || upper == QLatin1String("R")) && o < mAllRedTime) {
                fallback = k + 1;
                fallbackOffset = o;
            }
            break;
        }
    }
    if (chosen == 0) {
        if (fallback == 0) {
            mCurrPhaseNumber = 1;
            mColorStart = 0;
            return;
        }
        chosen = fallback;
        chosenOffset = fallbackOffset;
        msCurrColor = QStringLiteral("R");
    }
    mCurrPhaseNumber = chosen;
    mColorStart = t - chosenOffset * 1000;
    for (int i = 0; i < mlLamp.size(); ++i) {
        if (mlLampPhaseNumber.at(i) == chosen) {
            mColorStart = t - mlLamp.at(i)->mColorElapsedMs;
            break;
        }
    }
}

bool SignalControl::init(Online::SignalContralParam param)
{
    mPendingPhase = param.phaseNumber;
    mPendingAmber = param.yellowTime;
    mPendingAllRed = param.redTime;
    mlPendingGreenTime = param.greenTimes;
    mbHasPending = true;
    const bool hadPlan = mpPlan != nullptr;
    if (!hadPlan && !init(gpScene ? gpScene->findSignalPlanById(param.signalPlanId) : nullptr))
        return false;
    if (hadPlan && param.phaseNumber >= 1)
        return false;   // pending until that phase's next green start
    // A plug-in controller never stretches greens.
    mlDetector.clear();
    mmPhaseDetector.clear();
    const int count = mpPlan->getPhases().size();
    while (mlGreenTime.size() < count)
        mlGreenTime.append(kSignalControlDefaultGreen);
    for (int i = 0; i < count && i < param.greenTimes.size(); ++i)
        mlGreenTime[i] = param.greenTimes.at(i);
    mAmberTime = param.yellowTime;
    mAllRedTime = param.redTime;
    mColorStart = std::min(mColorStart, signalControlNow());
    return true;
}

void SignalControl::reInit()
{
    // Nothing was ever received: there is nothing to take over.
    if (!mbHasPending || !mpPlan)
        return;
    mAmberTime = mPendingAmber;
    mAllRedTime = mPendingAllRed;
    const int count = mpPlan->getPhases().size();
    while (mlGreenTime.size() < count)
        mlGreenTime.append(kSignalControlDefaultGreen);
    for (int i = 0; i < count && i < mlPendingGreenTime.size(); ++i)
        mlGreenTime[i] = mlPendingGreenTime.at(i);
}

int SignalControl::calcGreenTime() const
{
    if (!currPhase())
        return 0;
    const int index = mCurrPhaseNumber - 1;
    return index < mlGreenTime.size() ? mlGreenTime.at(index) * 1000 : kSignalControlFallbackGreen * 1000;
}

void SignalControl::calcSignalLampColor(long now)
{
    SignalPhase* phase = currPhase();
    if (!phase)
        return;
    const QList<GVehicleDetector*> calls = mmPhaseDetector.values(phase);

    // Base green b of the phase current at the step's start (also during amber
    // and red, so the next green starts from the larger of the two bases).
    const int index = mCurrPhaseNumber - 1;
    const int b = index < mlGreenTime.size() ? mlGreenTime.at(index) : kSignalControlFallbackGreen;
    const int B = b * 1000;
    if (mGreenLength < B)
        mGreenLength = B;
    // Maximum green m: the largest maxGreen of the phase's detectors when it is
    // set and not below the base green, else the base green.
    int largest = 0;
    for (GVehicleDetector* detector : calls)
        largest = std::max(largest, detector->mpVehicleDetector->maxGreen);
    const int m = largest != 0 && largest >= b ? largest : b;
    const int M = m * 1000;

    const long d = now - mColorStart;
    if (msCurrColor == QLatin1String("G")) {
        if (mbGreenJustStarted && mPendingPhase == mCurrPhaseNumber)
            reInit();
        mbGreenJustStarted = false;
        if (d <= M) {
            for (GVehicleDetector* detector : calls) {
                if (detector->mDetectState != GVehicleDetector::kOtherVehicle)
                    continue;
                // A new vehicle keeps the green 5 s more, within [B, M].
                int e = static_cast<int>(d + kSignalControlCallExtension);
                if (e > M)
                    e = M;
                else if (e < B)
                    e = B;
                mGreenLength = std::max(mGreenLength, e);
            }
        }
        mGreenLength = std::min(mGreenLength, M);
        if (d >= mGreenLength) {
            mColorStart = static_cast<int>(now);
            mGreenLength = 0;
            msCurrColor = mAmberTime > 0 ? QStringLiteral("Y") : QStringLiteral("R");
        }
    } else if (msCurrColor == QLatin1String("Y")) {
        if (d >= mAmberTime * 1000L) {
            mColorStart = static_cast<int>(now);
            msCurrColor = QStringLiteral("R");
        }
    } else if (msCurrColor == QLatin1String("R")) {
        if (d >= mAllRedTime * 1000L) {
            mColorStart = static_cast<int>(now);
            msCurrColor = QStringLiteral("G");
            mbGreenJustStarted = true;
            const int count = mpPlan->getPhases().size();
            mCurrPhaseNumber = mCurrPhaseNumber >= count ? 1 : mCurrPhaseNumber + 1;
        }
    }

    // Lamps: those of the current phase show its state, all others red.
    const int stepMs = signalControlStepMs();
    const long elapsedNow = now - mColorStart;
    const QString red = signalControlWord(19);
    for (int i = 0; i < mlLamp.size(); ++i) {
        GSignalLamp* lamp = mlLamp.at(i);
        QString word = red;
        lamp->mColorDurationMs = -1;
        lamp->mColorElapsedMs = -1;
        lamp->mColorRemainingMs = 0;
        if (mlLampPhaseNumber.at(i) == mCurrPhaseNumber) {
            int elapsed = static_cast<int>(stepMs + elapsedNow);
            int length = -1;
            bool clamp = true;
            if (msCurrColor == QLatin1String("Y")) {
                word = signalControlWord(20);
                length = mAmberTime * 1000;
            } else if (msCurrColor == QLatin1String("G")) {
                word = signalControlWord(18);
                length = mGreenLength;
                if (mbGreenJustStarted) {
                    length = calcGreenTime();
                    elapsed = stepMs;
                    clamp = false;
                }
            } else if (mAllRedTime > 0) {
                length = mAllRedTime * 1000;
            } else {
                clamp = false;
            }
            if (clamp && elapsed > length)
                elapsed = stepMs;
            lamp->mColorDurationMs = length;
            lamp->mColorElapsedMs = elapsed;
        }
        lamp->setLampColor(word);
    }
}
