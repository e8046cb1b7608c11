#pragma once

#include "VelkInterfaces/NetInterface.h"

// The system's network interface object, owned by the root implementation.
class NetInterfaceImpl : public NetInterface
{
public:
    NetInterfaceImpl();
    ~NetInterfaceImpl() override;
};
