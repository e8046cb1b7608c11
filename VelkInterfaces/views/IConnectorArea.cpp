#include "VelkInterfaces/views/IConnectorArea.h"

IConnectorArea::~IConnectorArea() = default;
