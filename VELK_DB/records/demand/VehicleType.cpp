#include "VELK_DB/records/demand/VehicleType.h"

#include "VELK_DB/log/SpecialWords.h"

#include <QtCore/QReadLocker>

#include <algorithm>
#include <utility>

QHash<long, VehicleType> ghVehicleType;
QReadWriteLock VehicleType::mlock;

namespace {
constexpr int kDefaultCode = 1;
constexpr double kDefaultSpeedSD = 20.0;   // km/h
} // namespace

VehicleType::VehicleType()
{
    vehicleTypeCode = kDefaultCode;
    vehicleTypeName = QStringLiteral("0");
    speedSD = kDefaultSpeedSD;
}

VehicleType& VehicleType::operator=(const _VehicleType& other)
{
    vehicleTypeCode = other.vehicleTypeCode;
    vehicleTypeName = other.vehicleTypeName;
    Length = other.Length;
    lengthSD = other.lengthSD;
    width = other.width;
    widthSD = other.widthSD;
    avgSpeed = other.avgSpeed;
    speedSD = other.speedSD;
    maxSpeed = other.maxSpeed;
    avgAcce = other.avgAcce;
    acceSD = other.acceSD;
    maxAcce = other.maxAcce;
    avgDece = other.avgDece;
    deceSD = other.deceSD;
    maxDece = other.maxDece;
    return *this;
}

int VehicleType::type() const
{
    if (vehicleTypeName == gSpecialWords.getWord(QStringLiteral("行人")))
        return 3;
    if (vehicleTypeName == gSpecialWords.getWord(QStringLiteral("自行车"))
        || vehicleTypeName == gSpecialWords.getWord(QStringLiteral("电动车")))
        return 2;
    return 1;
}

VehicleType VehicleType::findVeicleType(QHash<long, VehicleType>& hash, long code)
{
    QReadLocker locker(&mlock);
    return hash.value(code, VehicleType());
}

VehicleType VehicleType::findVeicleType(QHash<long, VehicleType>& hash, QString name)
{
    QReadLocker locker(&mlock);
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        if (it.value().vehicleTypeName == name)
            return it.value();
    }
    return VehicleType();
}

long VehicleType::maxVehicleTypeCode(QHash<long, VehicleType>& hash)
{
    long maxCode = 0;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        maxCode = std::max<long>(maxCode, it.value().vehicleTypeCode);
    return maxCode;
}

QStringList VehicleType::nameList(QHash<long, VehicleType>& hash)
{
    QList<std::pair<int, QString>> entries;
    {
        QReadLocker locker(&mlock);
        entries.reserve(hash.size());
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            entries.append({it.value().vehicleTypeCode, it.value().vehicleTypeName});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    names.reserve(entries.size());
    for (const auto& entry : entries)
        names.append(entry.second);
    return names;
}
