#include "VelkInterfaces/views/ILink.h"

ILink::~ILink() = default;
