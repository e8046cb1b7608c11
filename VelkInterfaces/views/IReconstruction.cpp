#include "VelkInterfaces/views/IReconstruction.h"

IReconstruction::~IReconstruction() = default;
