#include "VELK_DB/records/pedestrian/PedestrianComposition.h"

#include "VELK_DB/records/pedestrian/PedestrianStream.h"

#include <QtCore/QDataStream>

QDataStream& PedestrianComposition::writeDetails(QDataStream& out,
                                                 const QList<PedestrianCompositionDetail>& details)
{
    return out << details;
}

QDataStream& PedestrianComposition::readDetails(QDataStream& in,
                                                QList<PedestrianCompositionDetail>& details)
{
    return PedestrianStream::readList(in, details);
}
