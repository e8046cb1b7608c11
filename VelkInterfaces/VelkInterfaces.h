#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// The library's own exported class: polymorphic and empty. Nothing creates or
// derives from it; it marks the library for hosts that look it up by name.
class VELKINTERFACES_EXPORT VelkInterfaces
{
public:
    virtual ~VelkInterfaces();
};
