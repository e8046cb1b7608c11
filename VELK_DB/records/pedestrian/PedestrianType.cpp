#include "VELK_DB/records/pedestrian/PedestrianType.h"

#include "VELK_DB/log/dbTextTable.h"

#include <utility>

PedestrianType::PedestrianType() = default;

PedestrianType::PedestrianType(long code, long templateCode, QString name, double radius,
                               double radiusStandardDeviation, double desiredSpeed,
                               double desiredSpeedStandardDeviation, double weight,
                               double weightStandardDeviation)
    : pedestrianTypeCode(static_cast<int>(code))
    , templateCode(static_cast<int>(templateCode))
    , pedestrianTypeName(std::move(name))
    , radius(radius)
    , radiusStandardDeviation(radiusStandardDeviation)
    , desiredSpeed(desiredSpeed)
    , desiredSpeedStandardDeviation(desiredSpeedStandardDeviation)
    , weight(weight)
    , weightStandardDeviation(weightStandardDeviation)
{
}

namespace {

// Texts 9 to 12 of the database library's text table name the built-in types.
constexpr int kFirstBuiltInNameText = 9;

QMap<long, PedestrianType> makeBuiltInTypes()
{
    const QString* texts = dbTextTable();
    struct Row
    {
        long code;
        double radius, radiusSD, speed, speedSD, weight, weightSD;
    };
    static const Row rows[] = {
        {1, 0.35, 0.05, 1.2, 0.2, 65.0, 15.0},   // man
        {2, 0.35, 0.05, 1.2, 0.2, 50.0, 15.0},   // woman
        {3, 0.35, 0.05, 1.0, 0.2, 55.0, 15.0},   // elderly
        {4, 0.25, 0.05, 1.0, 0.2, 30.0, 15.0},   // child
    };
    QMap<long, PedestrianType> types;
    for (const Row& row : rows) {
        const QString name = texts[kFirstBuiltInNameText + row.code - 1];
        types.insert(row.code, PedestrianType(row.code, row.code, name, row.radius, row.radiusSD,
                                              row.speed, row.speedSD, row.weight, row.weightSD));
    }
    return types;
}

} // namespace

const QMap<long, PedestrianType>& getBuiltInPedestrianType()
{
    static const QMap<long, PedestrianType> builtInTypes = makeBuiltInTypes();
    return builtInTypes;
}
