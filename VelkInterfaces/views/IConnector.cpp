#include "VelkInterfaces/views/IConnector.h"

IConnector::~IConnector() = default;
