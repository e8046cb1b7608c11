#include "VELK_DB/records/transit/BusStation.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/zones/NetScale.h"

namespace {

constexpr double kDefaultLengthM = 30.0;

} // namespace

BusStation::BusStation()
{
    init();
}

BusStation::BusStation(Link* link, int laneNumber)
    : laneNumber(laneNumber)
    , link(link)
{
    init();
}

void BusStation::init()
{
    busStationID = 0;
    name = QStringLiteral("0");
    length = NetScale::toScene(kDefaultLengthM);
    type = gSpecialWords.getWord(QStringLiteral("路侧式"));
}
