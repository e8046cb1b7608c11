#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "platform/velksupport/RandomNumberManager.h"

// The random streams of a run, shared by the network items and the engine.
VELK_NET_EXPORT extern RandomNumberManager gRandomNumberManager;
