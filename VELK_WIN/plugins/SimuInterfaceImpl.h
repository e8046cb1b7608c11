#pragma once

#include "VelkInterfaces/SimuInterface.h"

// The system's simulation interface object, owned by the root implementation.
class SimuInterfaceImpl : public SimuInterface
{
public:
    SimuInterfaceImpl();
    ~SimuInterfaceImpl() override;
};
