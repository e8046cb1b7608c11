#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"

#include "VELK_DB/records/pedestrian/PedestrianStream.h"

#include <QtCore/QDataStream>

QDataStream& operator<<(QDataStream& out, const PedestrianPathStartPointConfigInfo& info)
{
    return out << qint32(info.pedestrianPathStartPointId) << info.genPedestrianInfos
               << info.trafficDistributionInfos;
}

QDataStream& operator>>(QDataStream& in, PedestrianPathStartPointConfigInfo& info)
{
    qint32 id = 0;
    PedestrianPathStartPointConfigInfo result;
    in >> id;
    PedestrianStream::readList(in, result.genPedestrianInfos);
    PedestrianStream::readList(in, result.trafficDistributionInfos);
    if (in.status() == QDataStream::Ok) {
        result.pedestrianPathStartPointId = id;
        info = result;
    }
    return in;
}
