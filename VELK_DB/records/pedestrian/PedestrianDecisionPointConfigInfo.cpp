#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"

#include "VELK_DB/records/pedestrian/PedestrianStream.h"

#include <QtCore/QDataStream>

QDataStream& operator<<(QDataStream& out, const PedestrianDecisionPointConfigInfo& info)
{
    return out << qint32(info.pedestrianDecisionPointId) << info.pathDistributions;
}

QDataStream& operator>>(QDataStream& in, PedestrianDecisionPointConfigInfo& info)
{
    qint32 id = 0;
    PedestrianDecisionPointConfigInfo result;
    in >> id;
    PedestrianStream::readMap(in, result.pathDistributions);
    if (in.status() == QDataStream::Ok) {
        result.pedestrianDecisionPointId = id;
        info = result;
    }
    return in;
}
