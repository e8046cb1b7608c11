#include "VELK_DB/records/config/NetDisplayConfig.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/log/dbTextTable.h"

NetDisplayConfig gNetDisplayConfig;

namespace {

QString labelColor()
{
    return QStringLiteral("#ffffff");
}

constexpr int kLabelFontSize = 5;
constexpr int kVehicleIdFontSize = 1;
constexpr double kRoadTypeWidth = 3.5;
constexpr double kVertexRadius = 0.6;
// Text-table rows of the default colour rules: by road type, by vehicle type.
constexpr int kRuleByRoadTypeText = 30;
constexpr int kRuleByVehicleTypeText = 31;

struct RoadTypeColor
{
    const char* word;   // Chinese source word of the road type
    const char* color;
};

const RoadTypeColor kRoadTypeColors[] = {
    {"城市主干道", "#000000"},   // urban arterial
    {"城市次干道", "#000000"},   // urban secondary road
    {"城市支路", "#909fa2"},     // urban branch road
    {"高速路", "#3c4a4e"},       // motorway
    {"城市快速路", "#9fced1"},   // urban expressway
    {"匝道", "#3c4a4e"},         // ramp
    {"公交专用道", "#664a78"},   // bus lane
    {"非机动车道", "#79878b"},   // non-motor lane
    {"机非共享车道", "#8e9da0"}, // shared motor/non-motor lane
    {"人行道", "#e44a4e"},       // footway
};

struct Breakpoint
{
    double value;
    const char* color;
};

// Colours over a speed, from slow (red) to fast (green).
const Breakpoint kSpeedColors[] = {
    {10.0, "#FF0100"}, {20.0, "#FFA001"}, {30.0, "#FAD91B"}, {40.0, "#5AB923"}, {50.0, "#00813E"},
};
// Colours over a queue length, from short (green) to long (red).
const Breakpoint kQueueLengthColors[] = {
    {5.0, "#00813E"}, {15.0, "#5AB923"}, {40.0, "#FAD91B"}, {80.0, "#FFA001"}, {120.0, "#FF0100"},
};

template <std::size_t N>
void setBreakpoints(QMap<double, QString>& map, const Breakpoint (&breakpoints)[N])
{
    for (const Breakpoint& breakpoint : breakpoints)
        map.insert(breakpoint.value, QString::fromLatin1(breakpoint.color));
}

} // namespace

NetDisplayConfig::NetDisplayConfig(QObject* parent)
    : QObject(parent)
{
}

NetDisplayConfig::~NetDisplayConfig() = default;

void NetDisplayConfig::init()
{
    backgroundmapposx = 0.0;
    backgroundmapposy = 0.0;
    centerx = 0.0;
    centery = 0.0;
    scale = 1.0;
    initLink();
    initConnector();
    initVehicle();
    initNetElement();
}

void NetDisplayConfig::initLink()
{
    mbLink_HideOrNot = false;
    mbLink_Id_DispOrNot = true;
    mLink_Id_FontSize = kLabelFontSize;
    mLink_Id_Color = labelColor();
    mbLink_Name_DispOrNot = false;
    mLink_Name_FontSize = kLabelFontSize;
    mLink_Name_Color = labelColor();
    mbLink_StopLine_DispOrNot = true;
    mbLink_SideLine_DispOrNot = true;
    mLink_SideLine_Style = 0;
    mbLink_MidLine_DispOrNot = true;
    mLink_MidLine_Style = 0;
    mbLane_LeftLine_DispOrNot = true;
    mLane_LeftLine_Style = 0;
    mbLane_MidLine_DispOrNot = false;
    mLane_MidLine_Style = 0;
    mbLane_RightLine_DispOrNot = true;
    mLane_RightLine_Style = 0;
    mbLane_Virtual_DispOrNot = false;
    mbLane_Arrow_DispOrNot = true;
    mbLink_DiyColor_DispOrNot = false;
    mbLink_DiyWidth_DispOrNot = false;
    mLink_DiyColor_CurrRule = dbTextTable()[kRuleByRoadTypeText];
    mLink_DiyWidth_CurrRule = dbTextTable()[kRuleByRoadTypeText];
    initLinkDiyColorAndWidth();
    mbLink_DiyColor_LimitSpeed_Interpolation_DispOrNot = true;
    mbLink_DiyWidth_LimitSpeed_Interpolation_DispOrNot = true;
    mbLink_DiyColor_AvgSpeed_Interpolation_DispOrNot = true;
    mbLink_DiyColor_QueueLength_Interpolation_DispOrNot = true;
    mVertex_Radius = kVertexRadius;
}

void NetDisplayConfig::initLinkDiyColorAndWidth()
{
    // Keys follow the stored words of the current storage language; entries of
    // other road types or breakpoints stay.
    for (const RoadTypeColor& roadType : kRoadTypeColors) {
        const QString word = gSpecialWords.getWord(QString::fromUtf8(roadType.word));
        linkTypeColorObj.insert(word, QString::fromLatin1(roadType.color));
        linkTypeWidthObj.insert(word, kRoadTypeWidth);
    }
    setBreakpoints(linkLimitSpeedColorObj, kSpeedColors);
    linkLimitSpeedWidthObj.insert(0.0, 0.0);
    linkLimitSpeedWidthObj.insert(40.0, kRoadTypeWidth);
    linkAvgSpeedColorObj = linkLimitSpeedColorObj;
    setBreakpoints(linkQueueLengthColorObj, kQueueLengthColors);
}

void NetDisplayConfig::initConnector()
{
    mbConn_HideOrNot = false;
    mbConn_Area_HideOrNot = false;
    mbConn_Id_DispOrNot = true;
    mConn_Id_FontSize = kLabelFontSize;
    mConn_Id_Color = labelColor();
    mbConn_Name_DispOrNot = false;
    mConn_Name_FontSize = kLabelFontSize;
    mConn_Name_Color = labelColor();
    mbConn_LeftLine_DispOrNot = false;
    mConn_LeftLine_Style = 0;
    mbConn_MidLine_DispOrNot = true;
    mConn_MidLine_Style = 0;
    mbConn_RightLine_DispOrNot = false;
    mConn_RightLine_Style = 0;
    mbConn_DiyColor_DispOrNot = false;
    mbConn_DiyWidth_DispOrNot = false;
    mConn_DiyColor_CurrRule = dbTextTable()[kRuleByRoadTypeText];
    mConn_DiyWidth_CurrRule = dbTextTable()[kRuleByRoadTypeText];
    // Copies of the link maps as they stand now.
    connTypeColorObj = linkTypeColorObj;
    connTypeWidthObj = linkTypeWidthObj;
    connLimitSpeedColorObj = linkLimitSpeedColorObj;
    mbConn_DiyColor_LimitSpeed_Interpolation_DispOrNot = true;
    connLimitSpeedWidthObj = linkLimitSpeedWidthObj;
    mbConn_DiyWidth_LimitSpeed_Interpolation_DispOrNot = true;
    connAvgSpeedColorObj = linkAvgSpeedColorObj;
    mbConn_DiyColor_AvgSpeed_Interpolation_DispOrNot = true;
    connQueueLengthColorObj = linkQueueLengthColorObj;
    mbConn_DiyColor_QueueLength_Interpolation_DispOrNot = true;
}

void NetDisplayConfig::initVehicle()
{
    mbVehicle_HideOrNot = false;
    mbVehicle_Id_DispOrNot = false;
    mVehicle_Id_FontSize = kVehicleIdFontSize;
    mVehicle_Id_Color = labelColor();
    mbVehicle_DiyColor_DispOrNot = false;
    mVehicle_DiyColor_CurrRule = dbTextTable()[kRuleByVehicleTypeText];
    vehicleSpeedColorObj = linkLimitSpeedColorObj;
    mbVehicle_DiyColor_Speed_Interpolation_DispOrNot = true;
}

void NetDisplayConfig::initNetElement()
{
    mbSL_Id_DispOrNot = true;
    mbSL_Simu_DispOrNot = true;
    mbRS_Simu_DispOrNot = true;
    mbBusS_Simu_DispOrNot = true;
    mbTollLane_Simu_DispOrNot = true;
    mbTollLaneLab_Simu_DispOrNot = true;
    mbTollPoint_Simu_DispOrNot = true;
    mbRoadWorkZoneLogo_DispOrNot = true;
    mbDC_Simu_DispOrNot = false;
    mbQC_Simu_DispOrNot = false;
    mbTC_Simu_DispOrNot = false;
    mbBusLane_Simu_DispOrNot = false;
    mbVehicle_Simu_Interaction_DispOrNot.store(false);
}
