#include "VELK_DB/records/pedestrian/PedestrianTrafficDistributionInfo.h"

#include "VELK_DB/records/pedestrian/PedestrianStream.h"

#include <QtCore/QDataStream>

#include <utility>

PedestrianTrafficDistributionInfo::PedestrianTrafficDistributionInfo() = default;

PedestrianTrafficDistributionInfo::PedestrianTrafficDistributionInfo(int timeInterval,
                                                                     QMap<int, int> pathRatios)
    : timeInterval(timeInterval)
    , pathRatios(std::move(pathRatios))
{
}

QDataStream& operator<<(QDataStream& out, const PedestrianTrafficDistributionInfo& info)
{
    return out << qint32(info.timeInterval) << info.pathRatios;
}

QDataStream& operator>>(QDataStream& in, PedestrianTrafficDistributionInfo& info)
{
    qint32 timeInterval = 0;
    QMap<int, int> pathRatios;
    in >> timeInterval;
    PedestrianStream::readMap(in, pathRatios);
    if (in.status() == QDataStream::Ok)
        info = PedestrianTrafficDistributionInfo(timeInterval, pathRatios);
    return in;
}
