#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QString>

#include <utility>

// Boxes for script plug-ins, which cannot fill a parameter received by
// reference: a forwarder puts the value in a box, the script changes the box's
// `value`, and the forwarder copies it back. Plain copyable holders.

class VELKINTERFACES_EXPORT objint
{
public:
    objint() = default;
    objint(int v) : value(v) {}
    int value = 0;
};

// Offered to scripts; no hook uses it.
class VELKINTERFACES_EXPORT objlong
{
public:
    objlong() = default;
    objlong(long v) : value(v) {}
    long value = 0;
};

// Offered to scripts; no hook uses it.
class VELKINTERFACES_EXPORT objint64
{
public:
    objint64() = default;
    objint64(long long v) : value(v) {}
    long long value = 0;
};

class VELKINTERFACES_EXPORT objreal
{
public:
    objreal() = default;
    objreal(double v) : value(v) {}
    double value = 0.0;
};

// The same box under its second name; the hook variants use objreal.
using objdouble = objreal;

class VELKINTERFACES_EXPORT objbool
{
public:
    objbool() = default;
    objbool(bool v) : value(v) {}
    bool value = false;
};

class VELKINTERFACES_EXPORT objstring
{
public:
    objstring() = default;
    objstring(QString v) : value(std::move(v)) {}
    QString value;
};

class VELKINTERFACES_EXPORT objUnitOfMeasure
{
public:
    objUnitOfMeasure() = default;
    // Copies the unit behind the pointer; a null pointer leaves Metric.
    objUnitOfMeasure(const UnitOfMeasure* unit);
    UnitOfMeasure value = UnitOfMeasure::Metric;
};
