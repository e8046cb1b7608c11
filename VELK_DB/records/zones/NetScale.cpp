#include "VELK_DB/records/zones/NetScale.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

namespace NetScale {

double current()
{
    return UnitConversion::usableScale(gNet.config()->scale);
}

double toScene(double metric)
{
    return metric / current();
}

} // namespace NetScale
