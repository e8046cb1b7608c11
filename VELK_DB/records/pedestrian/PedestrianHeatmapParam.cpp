#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"

PedestrianHeatmapParam gPedestrianHeatmapParam;

PedestrianHeatmapParam::PedestrianHeatmapParam() = default;
PedestrianHeatmapParam::PedestrianHeatmapParam(const PedestrianHeatmapParam& other) = default;
PedestrianHeatmapParam::PedestrianHeatmapParam(PedestrianHeatmapParam&& other) noexcept = default;
PedestrianHeatmapParam& PedestrianHeatmapParam::operator=(const PedestrianHeatmapParam& other) =
    default;
PedestrianHeatmapParam& PedestrianHeatmapParam::operator=(PedestrianHeatmapParam&& other) noexcept =
    default;
PedestrianHeatmapParam::~PedestrianHeatmapParam() = default;
