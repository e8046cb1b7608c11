#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <atomic>

// Whether the loaded plug-in may take part in drawing the network's items:
// set by the network loader from the plug-in's answer once a network is
// open. While false, items never ask the plug-in's drawing, colour or label
// hooks (RoadItemTools::drawingHooks). Read while painting, written by the
// loader, possibly on its own thread.
extern VELK_NET_EXPORT std::atomic<bool> gbIsPermittedToDraw;
