#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QtGlobal>

// A road and a count, copied as a pair.
class VELK_SIMU_EXPORT LinkVehiCount
{
public:
    void* mpRoad = nullptr;
    qint32 miCount = 0;
};
