#include "VELK_DB/records/signal/SignalPhase.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"
#include "VelkInterfaces/views/ISignalLamp.h"

#include <QtCore/QStringList>

#include <utility>

namespace {

constexpr qint64 kMsPerSecond = 1000;

// Entries of the text table holding the translated colour words.
constexpr int kTextRed = 113;
constexpr int kTextGreen = 114;
constexpr int kTextYellow = 115;
constexpr int kTextGrey = 116;

enum class LampColour { Unknown, Red, Yellow, Green, Grey };

// The rows are tried in this order and the first that holds wins: the text as
// it stands against the translated word, or in lower case against the codes.
LampColour recognise(const QString& text)
{
    const QString* words = dbTextTable();
    const QString lower = text.toLower();
    if (text == words[kTextRed] || lower == QLatin1String("r") || lower == QLatin1String("red"))
        return LampColour::Red;
    if (text == words[kTextYellow] || lower == QLatin1String("y")
        || lower == QLatin1String("yellow"))
        return LampColour::Yellow;
    if (text == words[kTextGreen] || lower == QLatin1String("g") || lower == QLatin1String("green"))
        return LampColour::Green;
    // "gray" is the code of a dark lamp, not a spelling of grey.
    if (text == words[kTextGrey] || lower == QLatin1String("grey"))
        return LampColour::Grey;
    return LampColour::Unknown;
}

} // namespace

SignalPhase::SignalPhase(QObject* parent)
    : QObject(parent)
{
}

SignalPhase::~SignalPhase() = default;

long SignalPhase::id()
{
    return mId;
}

QString SignalPhase::phaseName()
{
    return name;
}

void SignalPhase::setPhaseName(QString newName)
{
    name = std::move(newName);
}

ISignalPlan* SignalPhase::signalPlan()
{
    return mSignalPlan;
}

QString SignalPhase::signalLampIds()
{
    return lsignalLampsId;
}

QList<Online::ColorInterval> SignalPhase::listColor()
{
    return colorList;
}

void SignalPhase::setColorList(QList<Online::ColorInterval> colors)
{
    colorList.clear();
    for (const Online::ColorInterval& interval : qAsConst(colors))
        colorList.append(Online::ColorInterval(colorName(interval.color), interval.interval));
    mCycleTime = 0;
    periodBeginTime = currentSimuTimeMs();
}

int SignalPhase::cycleTime()
{
    if (mCycleTime > 0)
        return mCycleTime;
    mCycleTime = sumOfIntervals();
    return mCycleTime;
}

void SignalPhase::calcLampColor(long batchNumber, qint64 runStartMsecs, qint64 simuTimeMs)
{
    // Without a plan there is no window: the lamp is dark rather than a crash.
    if (mSignalPlan == nullptr) {
        lampColor = LampColor();
        return;
    }
    // 64-bit ms throughout, so long runs and late windows do not wrap.
    const qint64 start = mSignalPlan->startTime();
    const qint64 startMs = start * kMsPerSecond;
    const qint64 endMs = qint64(mSignalPlan->endTime()) * kMsPerSecond;
    if (simuTimeMs < startMs || simuTimeMs > endMs) {
        lampColor = LampColor();
        return;
    }

    const int cycle = sumOfIntervals();
    mCycleTime = cycle;
    // Negative lengths are bad data; a cycle that is not positive shows no colour.
    if (cycle <= 0) {
        lampColor = LampColor();
        return;
    }

    // pos = ((cycle - start - pd) * 1000 + t) mod (cycle * 1000)  [ms]
    const qint64 cycleMs = qint64(cycle) * kMsPerSecond;
    const qint64 pd = mSignalPlan->phaseDifference();
    qint64 pos = ((qint64(cycle) - start - pd) * kMsPerSecond + simuTimeMs) % cycleMs;
    // A phase difference beyond the cycle makes the remainder negative; the
    // position within the cycle is its positive representative.
    if (pos < 0)
        pos += cycleMs;

    // Each interval covers the positions after the previous end up to and
    // including its own end; the first also covers position 0.
    for (const Online::ColorInterval& interval : qAsConst(colorList)) {
        const qint64 len = qint64(interval.interval) * kMsPerSecond;
        if (pos <= len) {
            lampColor = LampColor(batchNumber, runStartMsecs + simuTimeMs, interval.color,
                                  static_cast<int>(len), static_cast<int>(pos),
                                  static_cast<int>(len - pos));
            return;
        }
        pos -= len;
    }
}

Online::SignalPhaseColor SignalPhase::phaseColor()
{
    Online::SignalPhaseColor result;
    result.signalGroupId = mSignalPlan != nullptr ? mSignalPlan->SignalPlanId : 0;
    result.phaseId = mId;
    result.phaseNumber = serialNumber;
    result.color = simpleColorName(lampColor.color);
    result.intervalSetMs = lampColor.length;
    result.intervalElapsedMs = lampColor.elapsed;
    return result;
}

QString SignalPhase::colorName(QString color)
{
    switch (recognise(color)) {
    case LampColour::Red:
        return gSpecialWords.getWord(QStringLiteral("红"));
    case LampColour::Yellow:
        return gSpecialWords.getWord(QStringLiteral("黄"));
    case LampColour::Green:
        return gSpecialWords.getWord(QStringLiteral("绿"));
    case LampColour::Grey:
        return gSpecialWords.getWord(QStringLiteral("灰"));
    case LampColour::Unknown:
        break;
    }
    return color;
}

QString SignalPhase::simpleColorName(QString color)
{
    switch (recognise(color)) {
    case LampColour::Red:
        return QStringLiteral("R");
    case LampColour::Yellow:
        return QStringLiteral("Y");
    case LampColour::Green:
        return QStringLiteral("G");
    case LampColour::Grey:
        return QStringLiteral("gray");
    case LampColour::Unknown:
        break;
    }
    return color;
}

QString SignalPhase::signalColorInStr() const
{
    QStringList entries;
    entries.reserve(colorList.size());
    for (const Online::ColorInterval& interval : colorList)
        entries.append(interval.color + QString::number(interval.interval));
    return entries.join(QLatin1Char(','));
}

void SignalPhase::moveColorListByPhaseDifference(int seconds)
{
    const int cycle = cycleTime();
    // Callers shift every phase of a plan; one without a cycle stays as it is.
    if (cycle <= 0)
        return;

    // f = (C - (d mod C)) mod C, in [0, C): the old position shown at new position 0.
    const int f = (cycle - (seconds % cycle)) % cycle;

    const int n = colorList.size();
    int i = 0;
    int cumulativeEnd = 0;
    for (; i < n; ++i) {
        cumulativeEnd += colorList.at(i).interval;
        if (cumulativeEnd > f)
            break;
    }
    // A stale cycle cache can exceed the sum of the list: nothing to split then.
    if (i == n)
        return;
    const int rest = cumulativeEnd - f;
    const Online::ColorInterval& split = colorList.at(i);

    QList<Online::ColorInterval> moved;
    moved.reserve(n + 1);
    if (rest == split.interval) {
        moved.append(colorList.mid(i));
        moved.append(colorList.mid(0, i));
    } else {
        moved.append(Online::ColorInterval(colorName(split.color), rest));
        moved.append(colorList.mid(i + 1));
        moved.append(colorList.mid(0, i));
        moved.append(Online::ColorInterval(colorName(split.color), split.interval - rest));
    }

    // One merging pass over neighbours of exactly equal colour text.
    QList<Online::ColorInterval> merged;
    merged.reserve(moved.size());
    for (int k = 0; k < moved.size(); ++k) {
        const Online::ColorInterval& current = moved.at(k);
        if (k + 1 < moved.size() && current.color == moved.at(k + 1).color) {
            merged.append(Online::ColorInterval(colorName(current.color),
                                                current.interval + moved.at(k + 1).interval));
            ++k;
        } else {
            merged.append(current);
        }
    }

    colorList = merged;
    periodBeginTime = currentSimuTimeMs();
}

QList<ISignalLamp*> SignalPhase::signalLamps()
{
    QList<ISignalLamp*> result;
    NetInterface* net = gpVelkInterface != nullptr ? gpVelkInterface->netInterface() : nullptr;
    if (net == nullptr)
        return result;

    const long ownId = mId;
    const auto collect = [&result, ownId](ISignalLamp* lamp) {
        if (lamp == nullptr)
            return;
        const QList<ISignalPhase*> lampPhases = lamp->lsignalPhases();
        for (ISignalPhase* phase : lampPhases) {
            if (phase != nullptr && phase->id() == ownId)
                result.append(lamp);
        }
    };
    const QList<ISignalLamp*> laneLamps = net->signalLamps();
    for (ISignalLamp* lamp : laneLamps)
        collect(lamp);
    const QList<ICrosswalkSignalLamp*> crosswalkLamps = net->crosswalkSignalLamps();
    for (ICrosswalkSignalLamp* lamp : crosswalkLamps)
        collect(lamp);
    return result;
}

qint64 SignalPhase::currentSimuTimeMs()
{
    SimuInterface* simu = gpVelkInterface != nullptr ? gpVelkInterface->simuInterface() : nullptr;
    return simu != nullptr ? qint64(simu->simuTimeIntervalWithAcceMutiples()) : 0;
}

int SignalPhase::sumOfIntervals() const
{
    int sum = 0;
    for (const Online::ColorInterval& interval : colorList)
        sum += interval.interval;
    return sum;
}
