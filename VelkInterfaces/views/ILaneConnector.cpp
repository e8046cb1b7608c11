#include "VelkInterfaces/views/ILaneConnector.h"

ILaneConnector::~ILaneConnector() = default;
