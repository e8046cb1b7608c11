#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QReadWriteLock>
#include <QtCore/QString>

#include <atomic>

class QSqlDatabase;

// How the network view draws a network: labels, markings, elements, colours,
// line styles and the user-defined colour and width rules (members with
// DiyColor / DiyWidth) of links, connectors and vehicles, plus the view state
// saved with the network. One row of table NetDisplayConfig: five numeric
// columns and the JSON text otherAttrsJson for every member marked "JSON".
//
// Threads: everything is GUI-thread only except the measured values (each hash
// under its own lock) and the atomic interaction flag.
class VELK_DB_EXPORT NetDisplayConfig : public QObject
{
public:
    // Does not call init(): the owner calls init(), readNetDisplayConfig or copy first.
    explicit NetDisplayConfig(QObject* parent = nullptr);
    ~NetDisplayConfig() override;

    // Defaults (init leaves mbSimuRunning, mbShowDetail, vehicleTypeColorObj,
    // mVehicleDiyColorByRoutingId and the measured values alone).
    void init();
    void initLink();
    // (Re)sets the listed road types and breakpoints; other entries stay.
    void initLinkDiyColorAndWidth();
    void initConnector();
    void initVehicle();
    void initNetElement();

    // The JSON form of otherAttrsJson and of the settings export file.
    QJsonObject exportJsonObj();
    // Updates the members from obj; missing keys leave their members unchanged.
    void parseJsonObj(QJsonObject obj);
    // Resets to defaults, then reads the stored row of the network; returns 0.
    int readNetDisplayConfig(QSqlDatabase& db, long netId);
    // Copies the view columns and every JSON member of other.
    void copy(NetDisplayConfig& other);

    // Breakpoint lookups: stepwise or by linear interpolation between neighbours.
    static QString interpHtmlColor(const QMap<double, QString>& map, double x, bool interpolate);
    static double interpNumber(const QMap<double, double>& map, double x, bool interpolate);

    // Measured values of the last step, handed over by the simulation side.
    void setLinkAvgSpeed(QHash<long, double>& values);
    void setConAvgSpeed(QHash<long, double>& values);
    void setLinkQueueLength(QHash<long, double>& values);
    void setConQueueLength(QHash<long, double>& values);
    // The colour ("#rrggbb") of a link or connector by its measured value;
    // an id without a value counts as 0.
    QString getLinkDiyColorByAvgSpeed(long linkId);
    QString getLinkDiyColorByQueueLength(long linkId);
    QString getConDiyColorByAvgSpeed(long connId);
    QString getConDiyColorByQueueLength(long connId);

    // Gives every routing id a distinct colour, the same for the same list.
    void generateVehicleDiyColorByRoutingIds(QList<long> routingIds);
    // The routing's colour, or the empty text.
    QString getVehicleDiyColorByRoutingId(long routingId);

    // View state.
    bool mbSimuRunning = false;
    double backgroundmapposx = 0.0;
    double backgroundmapposy = 0.0;
    double centerx = 0.0;
    double centery = 0.0;
    double scale = 0.0;
    bool mbShowDetail = true;   // at most 2000 m across the view

    // Links and lanes.
    bool mbLink_HideOrNot = false;
    bool mbLink_Id_DispOrNot = false;
    int mLink_Id_FontSize = 0;
    QString mLink_Id_Color;
    bool mbLink_Name_DispOrNot = false;
    int mLink_Name_FontSize = 0;
    QString mLink_Name_Color;
    bool mbLink_StopLine_DispOrNot = false;
    bool mbLink_SideLine_DispOrNot = false;
    int mLink_SideLine_Style = 0;
    bool mbLink_MidLine_DispOrNot = false;
    int mLink_MidLine_Style = 0;
    bool mbLane_LeftLine_DispOrNot = false;
    int mLane_LeftLine_Style = 0;
    bool mbLane_MidLine_DispOrNot = false;
    int mLane_MidLine_Style = 0;
    bool mbLane_RightLine_DispOrNot = false;
    int mLane_RightLine_Style = 0;
    bool mbLane_Virtual_DispOrNot = false;
    bool mbLane_Arrow_DispOrNot = false;
    bool mbLink_DiyColor_DispOrNot = false;
    bool mbLink_DiyWidth_DispOrNot = false;
    QString mLink_DiyColor_CurrRule;
    QString mLink_DiyWidth_CurrRule;
    QMap<QString, QString> linkTypeColorObj;   // road type word to colour
    QMap<QString, double> linkTypeWidthObj;    // road type word to width
    QMap<double, QString> linkLimitSpeedColorObj;
    bool mbLink_DiyColor_LimitSpeed_Interpolation_DispOrNot = false;
    QMap<double, double> linkLimitSpeedWidthObj;
    bool mbLink_DiyWidth_LimitSpeed_Interpolation_DispOrNot = false;
    QMap<double, QString> linkAvgSpeedColorObj;
    bool mbLink_DiyColor_AvgSpeed_Interpolation_DispOrNot = false;
    QMap<double, QString> linkQueueLengthColorObj;
    bool mbLink_DiyColor_QueueLength_Interpolation_DispOrNot = false;

    // Connectors.
    bool mbConn_HideOrNot = false;
    bool mbConn_Area_HideOrNot = false;
    bool mbConn_Id_DispOrNot = false;
    int mConn_Id_FontSize = 0;
    QString mConn_Id_Color;
    bool mbConn_Name_DispOrNot = false;
    int mConn_Name_FontSize = 0;
    QString mConn_Name_Color;
    bool mbConn_LeftLine_DispOrNot = false;
    int mConn_LeftLine_Style = 0;
    bool mbConn_MidLine_DispOrNot = false;
    int mConn_MidLine_Style = 0;
    bool mbConn_RightLine_DispOrNot = false;
    int mConn_RightLine_Style = 0;
    bool mbConn_DiyColor_DispOrNot = false;
    bool mbConn_DiyWidth_DispOrNot = false;
    QString mConn_DiyColor_CurrRule;
    QString mConn_DiyWidth_CurrRule;
    QMap<QString, QString> connTypeColorObj;
    QMap<QString, double> connTypeWidthObj;
    QMap<double, QString> connLimitSpeedColorObj;
    bool mbConn_DiyColor_LimitSpeed_Interpolation_DispOrNot = false;
    QMap<double, double> connLimitSpeedWidthObj;
    bool mbConn_DiyWidth_LimitSpeed_Interpolation_DispOrNot = false;
    QMap<double, QString> connAvgSpeedColorObj;
    bool mbConn_DiyColor_AvgSpeed_Interpolation_DispOrNot = false;
    QMap<double, QString> connQueueLengthColorObj;
    bool mbConn_DiyColor_QueueLength_Interpolation_DispOrNot = false;

    // Vehicles and further elements.
    bool mbVehicle_HideOrNot = false;
    bool mbVehicle_Id_DispOrNot = false;
    int mVehicle_Id_FontSize = 0;
    QString mVehicle_Id_Color;
    bool mbVehicle_DiyColor_DispOrNot = false;
    QString mVehicle_DiyColor_CurrRule;
    QMap<QString, QString> vehicleTypeColorObj;   // vehicle type name to colour
    QMap<double, QString> vehicleSpeedColorObj;
    bool mbVehicle_DiyColor_Speed_Interpolation_DispOrNot = false;
    QMap<long, QString> mVehicleDiyColorByRoutingId;
    double mVertex_Radius = 0.0;
    bool mbSL_Id_DispOrNot = false;
    bool mbSL_Simu_DispOrNot = false;
    bool mbRS_Simu_DispOrNot = false;
    bool mbDC_Simu_DispOrNot = false;
    bool mbQC_Simu_DispOrNot = false;
    bool mbTC_Simu_DispOrNot = false;
    bool mbBusS_Simu_DispOrNot = false;
    bool mbBusLane_Simu_DispOrNot = false;
    // Read by the interaction model on simulation threads.
    std::atomic<bool> mbVehicle_Simu_Interaction_DispOrNot{false};
    bool mbTollLane_Simu_DispOrNot = false;
    bool mbTollLaneLab_Simu_DispOrNot = false;
    bool mbTollPoint_Simu_DispOrNot = false;
    bool mbRoadWorkZoneLogo_DispOrNot = false;

    // Measured values by link or connector id; never stored.
    QHash<long, double> mhLinkAvgSpeed;
    QHash<long, double> mhConnAvgSpeed;
    mutable QReadWriteLock mLinkAvgSpeedLock;
    mutable QReadWriteLock mConnAvgSpeedLock;
    QHash<long, double> mhLinkQueueLength;
    QHash<long, double> mhConnQueueLength;
    mutable QReadWriteLock mLinkQueueLengthLock;
    mutable QReadWriteLock mConnQueueLengthLock;
};

extern VELK_DB_EXPORT NetDisplayConfig gNetDisplayConfig;
