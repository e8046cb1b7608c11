#include "VELK_NET/common/UnitFactor.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"

double withLM(UnitOfMeasure unit)
{
    if (!UnitConversion::isMetric(unit))
        return 1.0;
    const Configuration* config = gNet.config();
    if (!config)
        return 1.0;
    // A scale of 0 (or less) would make every division by the factor blow up.
    return UnitConversion::usableScale(config->scale);
}
