#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/pedestrian/IPedestrianHeatmapParam.h"

#include <QtCore/QMap>
#include <QtGui/QColor>

// Which pedestrian heat maps are recorded and how they are coloured
// (table PedestrianHeatmapConfigInfo). The colour maps are stored in the
// standard QDataStream form of QMap<double, QColor>.
class VELK_DB_EXPORT PedestrianHeatmapParam : public IPedestrianHeatmapParam
{
public:
    PedestrianHeatmapParam();
    PedestrianHeatmapParam(const PedestrianHeatmapParam& other);
    PedestrianHeatmapParam(PedestrianHeatmapParam&& other) noexcept;
    PedestrianHeatmapParam& operator=(const PedestrianHeatmapParam& other);
    PedestrianHeatmapParam& operator=(PedestrianHeatmapParam&& other) noexcept;
    ~PedestrianHeatmapParam() override;

    int startRecordTime = 1;
    int endRecordTime = 3600;
    int dataIntervalTime = 300;   // seconds
    bool enableHeatmap = false;
    bool enableGlobalHeatmap = false;
    bool useLatestAggregation = true;
    int heatmapVisualizationType = 0;   // 0 traffic flow, 1 density, 2 speed
    bool autoCalcHeatmapColor = true;
    QMap<double, QColor> trafficHeatmapColorConfig;   // value to colour
    QMap<double, QColor> densityHeatmapColorConfig;
    QMap<double, QColor> speedHeatmapColorConfig;
};

extern VELK_DB_EXPORT PedestrianHeatmapParam gPedestrianHeatmapParam;
