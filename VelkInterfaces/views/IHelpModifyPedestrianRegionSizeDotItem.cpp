#include "VelkInterfaces/views/IHelpModifyPedestrianRegionSizeDotItem.h"

IHelpModifyPedestrianRegionSizeDotItem::IHelpModifyPedestrianRegionSizeDotItem(QObject* parent)
    : QObject(parent)
{
}

IHelpModifyPedestrianRegionSizeDotItem::~IHelpModifyPedestrianRegionSizeDotItem() = default;
