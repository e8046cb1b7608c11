#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"

CrossWalkSignalLamp::CrossWalkSignalLamp(QObject* parent)
    : QObject(parent)
{
}

// The phases belong to their plans; the lamp only forgets them.
CrossWalkSignalLamp::~CrossWalkSignalLamp() = default;
