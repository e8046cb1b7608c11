#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"

#include <QtCore/QLocale>

#include <type_traits>

namespace {

// Calls visit(storedName, member) for the 36 stored members in declared order.
template <typename Visitor>
void forEachStoredMember(DriveLaneChangedModelParam& p, Visitor&& visit)
{
    auto& freely = p.freelyParam;
    visit("freelyParam.desiredSpeedDown.speed", freely.desiredSpeedDown.speed);
    visit("freelyParam.desiredSpeedDown.threshold", freely.desiredSpeedDown.threshold);
    visit("freelyParam.desiredSpeedUp.speed", freely.desiredSpeedUp.speed);
    visit("freelyParam.desiredSpeedUp.threshold", freely.desiredSpeedUp.threshold);
    visit("freelyParam.frontVehSpeedDown.speed", freely.frontVehSpeedDown.speed);
    visit("freelyParam.frontVehSpeedDown.threshold", freely.frontVehSpeedDown.threshold);
    visit("freelyParam.frontVehSpeedUp.speed", freely.frontVehSpeedUp.speed);
    visit("freelyParam.frontVehSpeedUp.threshold", freely.frontVehSpeedUp.threshold);

    auto& force = p.forceParam;
    visit("forceParam.searchStartValue", force.searchStartValue);
    visit("forceParam.searchStartMode", force.searchStartMode);
    visit("forceParam.forceStartValue", force.forceStartValue);
    visit("forceParam.forceStartMode", force.forceStartMode);
    visit("forceParam.directStartValue", force.directStartValue);
    visit("forceParam.directStartMode", force.directStartMode);

    auto& gaps = p.intervalParam;
    const auto visitGapSet = [&visit](const char* prefix, DriveLaneChangedModelParam::GapSet& set) {
        const QByteArray path = QByteArray("intervalParam.") + prefix;
        visit((path + ".baseGap").constData(), set.baseGap);
        visit((path + ".reactionTime").constData(), set.reactionTime);
        visit((path + ".desiredDecel").constData(), set.desiredDecel);
    };
    visitGapSet("freelyFront", gaps.freelyFront);
    visitGapSet("freelyRear", gaps.freelyRear);
    visitGapSet("mandatoryFront", gaps.mandatoryFront);
    visitGapSet("mandatoryRear", gaps.mandatoryRear);
    visitGapSet("forceFront", gaps.forceFront);
    visitGapSet("forceRear", gaps.forceRear);

    visit("traceParam.desiredTime", p.traceParam.desiredTime);

    auto& reduction = p.followReductionFactorParam;
    visit("followReductionFactorParam.oldLaneFrontFactor", reduction.oldLaneFrontFactor);
    visit("followReductionFactorParam.newLaneFrontFactor", reduction.newLaneFrontFactor);
    visit("followReductionFactorParam.forcePointFactor", reduction.forcePointFactor);
}

template <typename T>
constexpr bool kIsInt = std::is_same_v<std::decay_t<T>, int>;

} // namespace

const QStringList& DriveLaneChangedModelParam::storedNames()
{
    static const QStringList names = [] {
        QStringList list;
        DriveLaneChangedModelParam param;
        forEachStoredMember(param, [&list](const char* name, auto&) {
            list.append(QString::fromLatin1(name));
        });
        return list;
    }();
    return names;
}

QString DriveLaneChangedModelParam::storedValue(const QString& name) const
{
    QString text;
    DriveLaneChangedModelParam self = *this;   // the visit hands out modifiable members
    forEachStoredMember(self, [&](const char* storedName, auto& member) {
        if (name != QLatin1String(storedName))
            return;
        if constexpr (kIsInt<decltype(member)>)
            text = QString::number(member);
        else
            text = QString::number(member, 'g', QLocale::FloatingPointShortest);
    });
    return text;
}

bool DriveLaneChangedModelParam::setStoredValue(const QString& name, const QString& text)
{
    bool found = false;
    forEachStoredMember(*this, [&](const char* storedName, auto& member) {
        if (found || name != QLatin1String(storedName))
            return;
        found = true;
        // toInt / toDouble give 0 for text that is not a number.
        if constexpr (kIsInt<decltype(member)>)
            member = text.trimmed().toInt();
        else
            member = text.trimmed().toDouble();
    });
    return found;
}
