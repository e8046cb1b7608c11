#include "VELK_DB/records/pedestrian/IPedestrianRegionEvaluationParam.h"

IPedestrianRegionEvaluationParam::~IPedestrianRegionEvaluationParam() = default;
