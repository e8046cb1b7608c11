#include "VelkInterfaces/plugin/BoxedValues.h"

objUnitOfMeasure::objUnitOfMeasure(const UnitOfMeasure* unit)
{
    // A unit variant may be called without a unit; keep the default rather than crash.
    if (unit)
        value = *unit;
}
