#include "VelkInterfaces/console/IMaster.h"

IMaster::~IMaster() = default;
