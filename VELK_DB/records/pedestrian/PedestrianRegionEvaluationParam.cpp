#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"

PedestrianRegionEvaluationParam gPedestrianRegionEvaluationParam;

PedestrianRegionEvaluationParam::PedestrianRegionEvaluationParam() = default;
PedestrianRegionEvaluationParam::PedestrianRegionEvaluationParam(
    const PedestrianRegionEvaluationParam& other) = default;
PedestrianRegionEvaluationParam&
PedestrianRegionEvaluationParam::operator=(const PedestrianRegionEvaluationParam& other) = default;
PedestrianRegionEvaluationParam::~PedestrianRegionEvaluationParam() = default;
