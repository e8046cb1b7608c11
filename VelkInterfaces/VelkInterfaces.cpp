#include "VelkInterfaces/VelkInterfaces.h"

VelkInterfaces::~VelkInterfaces() = default;
