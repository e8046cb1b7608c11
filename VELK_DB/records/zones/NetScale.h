#pragma once

// The scale of the open network (metres per scene unit, gNet's configuration),
// made safe to divide by: a scale that is not a positive number counts as 1.
namespace NetScale {

double current();

// A metric quantity (metres, metres per second) in scene units at the current scale.
double toScene(double metric);

} // namespace NetScale
