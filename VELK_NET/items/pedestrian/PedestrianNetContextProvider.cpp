#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"

#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"

IPedestrianNetContext::~IPedestrianNetContext() = default;

void PedestrianNetContextProvider::registerContext(IPedestrianNetContext* context)
{
    instance().store(context);
}

IPedestrianNetContext* PedestrianNetContextProvider::getContext()
{
    return instance().load();
}

std::atomic<IPedestrianNetContext*>& PedestrianNetContextProvider::instance()
{
    static std::atomic<IPedestrianNetContext*> slot{nullptr};
    return slot;
}
