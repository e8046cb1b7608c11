#include "VelkInterfaces/views/IJunction.h"

IJunction::~IJunction() = default;
