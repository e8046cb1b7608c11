#include "VELK_DB/records/pedestrian/IPedestrianHeatmapParam.h"

IPedestrianHeatmapParam::~IPedestrianHeatmapParam() = default;
