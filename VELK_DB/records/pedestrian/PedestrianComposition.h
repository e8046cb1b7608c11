#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/PedestrianCompositionDetail.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QDataStream;

// One row of table PedestrianComposition: a mix of pedestrian types.
class VELK_DB_EXPORT PedestrianComposition
{
public:
    int compositionCode = 0;   // set by the creator
    QString compositionName;
    QList<PedestrianCompositionDetail> details;

    // Column compositionDetail: the details in the standard QList form. A read
    // that fails leaves the list unchanged and the stream's status set.
    static QDataStream& writeDetails(QDataStream& out,
                                     const QList<PedestrianCompositionDetail>& details);
    static QDataStream& readDetails(QDataStream& in, QList<PedestrianCompositionDetail>& details);
};
