#include "VELK_DB/records/demand/VehicleComposition.h"

#include "VELK_DB/log/SpecialWords.h"

#include <algorithm>

QHash<long, VehicleComposition> ghVehicleComposition;

VehicleComposition::VehicleComposition() = default;
VehicleComposition::VehicleComposition(const VehicleComposition& other) = default;
VehicleComposition& VehicleComposition::operator=(const VehicleComposition& other) = default;
VehicleComposition::~VehicleComposition() = default;

VehicleComposition::VehicleComposition(VehicleComposition&& other) noexcept
    : vehicleConsCode(other.vehicleConsCode)
    , name(std::move(other.name))
    , IsDefault(other.IsDefault)
    , details(std::move(other.details))
{
    other.details.clear();
}

VehicleComposition& VehicleComposition::operator=(VehicleComposition&& other) noexcept
{
    if (this != &other) {
        vehicleConsCode = other.vehicleConsCode;
        name = std::move(other.name);
        IsDefault = other.IsDefault;
        details = std::move(other.details);
        other.details.clear();
    }
    return *this;
}

bool VehicleComposition::exits(long consCode, long typeCode) const
{
    return std::any_of(details.cbegin(), details.cend(), [&](const VehicleConsDetail& d) {
        return d.vehicleConsCode == consCode && d.vehicleTypeCode == typeCode;
    });
}

VehicleComposition VehicleComposition::findVcByCode(QHash<long, VehicleComposition>& hash,
                                                    long code)
{
    return hash.value(code, VehicleComposition());
}

VehicleComposition VehicleComposition::findVcByName(QHash<long, VehicleComposition>& hash,
                                                    QString name)
{
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        if (it.value().name == name)
            return it.value();
    }
    return VehicleComposition();
}

QList<long> VehicleComposition::vcCodeList(QHash<long, VehicleComposition>& hash)
{
    QList<long> codes;
    codes.reserve(hash.size());
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        codes.append(it.value().vehicleConsCode);
    std::sort(codes.begin(), codes.end());
    return codes;
}

QStringList VehicleComposition::vcNameList(QHash<long, VehicleComposition>& hash)
{
    const QString defaultWord = gSpecialWords.getWord(QStringLiteral("默认"));
    struct Entry
    {
        bool isDefault;
        int code;
        QString name;
    };
    QList<Entry> entries;
    entries.reserve(hash.size());
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        const VehicleComposition& vc = it.value();
        entries.append({vc.IsDefault || vc.name == defaultWord, vc.vehicleConsCode, vc.name});
    }
    // Default compositions first; among the others the lower code first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isDefault != b.isDefault)
            return a.isDefault;
        return !a.isDefault && a.code < b.code;
    });
    QStringList names;
    names.reserve(entries.size());
    for (const Entry& entry : entries)
        names.append(entry.name);
    return names;
}
