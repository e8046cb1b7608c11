#include "VelkInterfaces/console/IParallelSimulator.h"

IParallelSimulator::~IParallelSimulator() = default;
