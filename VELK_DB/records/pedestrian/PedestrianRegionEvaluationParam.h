#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/IPedestrianRegionEvaluationParam.h"

// Which results of pedestrian evaluation areas are recorded
// (table PedestrianRegionEvaluationConfigInfo).
class VELK_DB_EXPORT PedestrianRegionEvaluationParam : public IPedestrianRegionEvaluationParam
{
public:
    PedestrianRegionEvaluationParam();
    PedestrianRegionEvaluationParam(const PedestrianRegionEvaluationParam& other);
    PedestrianRegionEvaluationParam& operator=(const PedestrianRegionEvaluationParam& other);
    ~PedestrianRegionEvaluationParam() override;

    int startRecordTime = 1;
    int endRecordTime = 3600;
    int dataIntervalTime = 300;   // seconds
    bool enableGlobalEvaluation = false;
    bool recordTrafficFlow = false;
    bool recordTrafficDensity = false;
    bool recordTrafficSpeed = false;
};

extern VELK_DB_EXPORT PedestrianRegionEvaluationParam gPedestrianRegionEvaluationParam;
