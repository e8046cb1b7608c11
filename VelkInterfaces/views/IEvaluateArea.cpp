#include "VelkInterfaces/views/IEvaluateArea.h"

IEvaluateArea::~IEvaluateArea() = default;
