#pragma once

// Small helpers that several of the view's sources share.

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

namespace GraphicsViewShared {

// Pedestrian regions, their points, signals and detectors: the pedestrian
// model keeps their undo data and the recent list must forget them.
inline bool isPedestrianKind(int type)
{
    return type >= NetItemType::GRectPedestrianAreaType && type <= NetItemType::GPedestrianTravelDetectorType;
}

// The loaded plug-in's network hooks, or null.
inline CustomerNet* pluginNet()
{
    return gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
}

} // namespace GraphicsViewShared
