#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <atomic>

class IPedestrianNetContext;

// The rendezvous of the pedestrian model and the pedestrian items: the model
// registers its context when it is made and null when it goes; the items ask
// for it whenever they need the model. The slot may be read from any thread.
class VELK_NET_EXPORT PedestrianNetContextProvider
{
public:
    static void registerContext(IPedestrianNetContext* context);
    // The registered context, or null.
    static IPedestrianNetContext* getContext();

private:
    static std::atomic<IPedestrianNetContext*>& instance();
};
