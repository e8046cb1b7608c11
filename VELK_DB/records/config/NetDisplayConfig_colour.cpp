// Colouring by breakpoints, the measured values handed over by the simulation
// and the colours of the routings of a run.

#include "VELK_DB/records/config/NetDisplayConfig.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>
#include <QtGui/QColor>

#include <iterator>

namespace {

// The breakpoints around x: a the largest key below x (else the first), b the
// smallest key above x (else the last). A key equal to x is neither, so at an
// interior breakpoint the result lies between its two neighbours.
template <typename V>
struct Bracket
{
    enum Kind { Empty, Value, Between } kind = Empty;
    V value{};              // kind Value
    double a = 0.0, b = 0.0;
    V va{}, vb{};
};

template <typename V>
Bracket<V> bracket(const QMap<double, V>& map, double x, bool interpolate)
{
    Bracket<V> result;
    if (map.isEmpty())
        return result;
    result.kind = Bracket<V>::Value;
    const auto first = map.cbegin();
    const auto last = std::prev(map.cend());
    // Below the first breakpoint (and a NaN, which compares with nothing) takes
    // the first value; above the last, the last value.
    if (!(x >= first.key())) {
        result.value = first.value();
        return result;
    }
    if (x > last.key()) {
        result.value = last.value();
        return result;
    }
    auto below = map.lowerBound(x);   // first key >= x
    auto a = below == first ? first : std::prev(below);
    auto b = map.upperBound(x);       // first key > x
    if (b == map.cend())
        b = last;
    if (a == b || !interpolate) {
        // Stepwise: a breakpoint's value holds from just above it up to and
        // including the next breakpoint.
        result.value = a.value();
        return result;
    }
    result.kind = Bracket<V>::Between;
    result.a = a.key();
    result.b = b.key();
    result.va = a.value();
    result.vb = b.value();
    return result;
}

// Colour of a measured value: read lock, value 0 for an unknown id, lookup,
// normalised to "#rrggbb" ("#000000" for an empty or unreadable text).
QString colorByMeasure(QReadWriteLock& lock, const QHash<long, double>& values, long id,
                       const QMap<double, QString>& breakpoints, bool interpolate)
{
    QReadLocker locker(&lock);
    const double value = values.value(id, 0.0);
    return QColor(NetDisplayConfig::interpHtmlColor(breakpoints, value, interpolate)).name();
}

void replaceMeasure(QReadWriteLock& lock, QHash<long, double>& target,
                    const QHash<long, double>& values)
{
    QWriteLocker locker(&lock);
    target = values;
}

} // namespace

QString NetDisplayConfig::interpHtmlColor(const QMap<double, QString>& map, double x,
                                          bool interpolate)
{
    const Bracket<QString> br = bracket(map, x, interpolate);
    if (br.kind == Bracket<QString>::Empty)
        return QString();
    if (br.kind == Bracket<QString>::Value)
        return br.value;   // the stored text as it stands
    // t = (x − a) / (b − a); c = ca + (cb − ca)·t per component, red to alpha.
    const double t = (x - br.a) / (br.b - br.a);
    const QColor ca(br.va);
    const QColor cb(br.vb);
    const auto blend = [t](qreal from, qreal to) { return from + (to - from) * t; };
    return QColor::fromRgbF(blend(ca.redF(), cb.redF()), blend(ca.greenF(), cb.greenF()),
                            blend(ca.blueF(), cb.blueF()), blend(ca.alphaF(), cb.alphaF()))
        .name();
}

double NetDisplayConfig::interpNumber(const QMap<double, double>& map, double x, bool interpolate)
{
    const Bracket<double> br = bracket(map, x, interpolate);
    if (br.kind == Bracket<double>::Empty)
        return 0.0;
    if (br.kind == Bracket<double>::Value)
        return br.value;
    // v = va + (vb − va)·(x − a)/(b − a)
    const double t = (x - br.a) / (br.b - br.a);
    return br.va + (br.vb - br.va) * t;
}

void NetDisplayConfig::setLinkAvgSpeed(QHash<long, double>& values)
{
    replaceMeasure(mLinkAvgSpeedLock, mhLinkAvgSpeed, values);
}

void NetDisplayConfig::setConAvgSpeed(QHash<long, double>& values)
{
    replaceMeasure(mConnAvgSpeedLock, mhConnAvgSpeed, values);
}

void NetDisplayConfig::setLinkQueueLength(QHash<long, double>& values)
{
    replaceMeasure(mLinkQueueLengthLock, mhLinkQueueLength, values);
}

void NetDisplayConfig::setConQueueLength(QHash<long, double>& values)
{
    replaceMeasure(mConnQueueLengthLock, mhConnQueueLength, values);
}

QString NetDisplayConfig::getLinkDiyColorByAvgSpeed(long linkId)
{
    return colorByMeasure(mLinkAvgSpeedLock, mhLinkAvgSpeed, linkId, linkAvgSpeedColorObj,
                          mbLink_DiyColor_AvgSpeed_Interpolation_DispOrNot);
}

QString NetDisplayConfig::getLinkDiyColorByQueueLength(long linkId)
{
    return colorByMeasure(mLinkQueueLengthLock, mhLinkQueueLength, linkId, linkQueueLengthColorObj,
                          mbLink_DiyColor_QueueLength_Interpolation_DispOrNot);
}

QString NetDisplayConfig::getConDiyColorByAvgSpeed(long connId)
{
    return colorByMeasure(mConnAvgSpeedLock, mhConnAvgSpeed, connId, connAvgSpeedColorObj,
                          mbConn_DiyColor_AvgSpeed_Interpolation_DispOrNot);
}

QString NetDisplayConfig::getConDiyColorByQueueLength(long connId)
{
    return colorByMeasure(mConnQueueLengthLock, mhConnQueueLength, connId, connQueueLengthColorObj,
                          mbConn_DiyColor_QueueLength_Interpolation_DispOrNot);
}

void NetDisplayConfig::generateVehicleDiyColorByRoutingIds(QList<long> routingIds)
{
    const int count = routingIds.size();
    // Colours that a routing never gets: red, yellow, white and gray.
    QSet<QString> excluded = {QColor(Qt::red).name(), QColor(Qt::yellow).name(),
                              QColor(Qt::white).name(), QColor(Qt::gray).name()};
    // A fixed seed, so that the same list always receives the same colours.
    const quint32 seed[] = {1};
    QRandomGenerator generator(std::begin(seed), std::end(seed));
    QStringList colors;
    while (colors.size() < count) {
        // The low 24 bits give red, green and blue; the top 8 bits are ignored.
        const QString color = QColor::fromRgb(generator.generate()).name();
        if (excluded.contains(color))
            continue;
        colors.append(color);
        excluded.insert(color);
    }
    for (int i = 0; i < count; ++i)
        mVehicleDiyColorByRoutingId.insert(routingIds.at(i), colors.at(i));
}

QString NetDisplayConfig::getVehicleDiyColorByRoutingId(long routingId)
{
    return mVehicleDiyColorByRoutingId.value(routingId);
}
