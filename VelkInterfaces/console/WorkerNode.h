#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

// One worker of the distributed cluster. What the fields mean is the cluster
// library's. Moving leaves empty lists and maps behind.
class VELKINTERFACES_EXPORT WorkerNode
{
public:
    int mnId = -1;
    QString msName;
    int mnValue = 0;
    QPolygonF mArea;
    QList<long> mlFirst;
    QList<long> mlSecond;
    QList<long> mlThird;
    QMap<long, long> mmFirst;
    QMap<long, long> mmSecond;
};
