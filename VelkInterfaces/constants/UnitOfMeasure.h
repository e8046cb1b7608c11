#pragma once

// Unit argument of every length, position, speed and acceleration accessor of
// the programming interface. Geometry is held in scene units (pixels); Metric
// asks the accessor to convert with the network scale (metres per scene unit).
// Only Metric is ever tested: every other value, named or not, means scene
// units. The fixed underlying type keeps any int value a valid UnitOfMeasure.
enum UnitOfMeasure : int {
    Default = 0, // pixels, pixels per second, pixels per second squared
    Metric = 2   // metres, metres per second, metres per second squared
};

// The conversion rule that implementers of the accessors follow.
namespace UnitConversion {

constexpr bool isMetric(UnitOfMeasure unit)
{
    return unit == Metric;
}

// A scale that is not a positive number would divide by zero (or flip signs);
// such a scale is treated as the default 1.0 so values pass unchanged.
constexpr double usableScale(double scale)
{
    return scale > 0.0 ? scale : 1.0;
}

// A stored scene-unit quantity in the asked unit (getter side).
constexpr double fromScene(double sceneValue, UnitOfMeasure unit, double scale)
{
    return isMetric(unit) ? sceneValue * usableScale(scale) : sceneValue;
}

// A quantity given in `unit` as scene units, ready to store (setter side).
constexpr double toScene(double value, UnitOfMeasure unit, double scale)
{
    return isMetric(unit) ? value / usableScale(scale) : value;
}

} // namespace UnitConversion
