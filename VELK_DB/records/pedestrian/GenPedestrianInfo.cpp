#include "VELK_DB/records/pedestrian/GenPedestrianInfo.h"

#include <QtCore/QDataStream>

GenPedestrianInfo::GenPedestrianInfo() = default;

GenPedestrianInfo::GenPedestrianInfo(int timeInterval, int pedestrianCount, int compositionCode)
    : timeInterval(timeInterval)
    , pedestrianCount(pedestrianCount)
    , compositionCode(compositionCode)
{
}

QDataStream& operator<<(QDataStream& out, const GenPedestrianInfo& info)
{
    return out << qint32(info.timeInterval) << qint32(info.pedestrianCount)
               << qint32(info.workValue1) << qint32(info.compositionCode);
}

QDataStream& operator>>(QDataStream& in, GenPedestrianInfo& info)
{
    qint32 timeInterval = 0;
    qint32 pedestrianCount = 0;
    qint32 workValue1 = 0;
    qint32 compositionCode = -1;
    in >> timeInterval >> pedestrianCount >> workValue1 >> compositionCode;
    if (in.status() == QDataStream::Ok) {
        // The working fields that are not stored come back at their defaults.
        info = GenPedestrianInfo(timeInterval, pedestrianCount, compositionCode);
        info.workValue1 = workValue1;
    }
    return in;
}
