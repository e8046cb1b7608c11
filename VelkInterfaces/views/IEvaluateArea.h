#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QString>

// View of an evaluation area.
class VELKINTERFACES_EXPORT IEvaluateArea
{
public:
    IEvaluateArea() = default;
    virtual ~IEvaluateArea();

    virtual long id() = 0;
    virtual QString name() = 0;
    virtual void setName(QString name) = 0;
};
