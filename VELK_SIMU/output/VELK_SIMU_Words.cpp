#include "VELK_SIMU/output/VELK_SIMU_Words.h"

#include <QtCore/QCoreApplication>

namespace {

struct SimuWordSource
{
    int number;
    const char* text;
};

// The Chinese source texts; the translation catalogue (context "QObject")
// gives their UI-language form.
const SimuWordSource kSimuWordSources[] = {
    {2, "/公交_集计数据_"},
    {3, "线路编号,线路名称,车辆ID,行驶区间,乘客数,行程距离(m),行程时间(s),车辆停车次数,车辆停车时间(s),"
        "车辆区间停车时间(s),车辆站点停靠时间(s),站点编号,上客数,下客数,乘客站点平均侯车时间(s),乘客总候车时间(s),"
        "乘客总停车时间(s),乘客区间总停车时间(s),乘客区间平均停车时间(s),乘客站点总停车时间(s),乘客站点平均停车时间(s)\n"},
    {4, "线路编号,线路名称,车辆ID,总上车乘客,总行程距离(m),总行程时间(s),车辆停车次数,车辆停车时间(s),"
        "车辆区间停车时间(s),车辆站点停靠时间(s),乘客站点总候车时间(s),乘客站点平均候车时间(s),乘客总停车时间(s),"
        "乘客区间总停车时间(s),乘客站点总停车时间(s)\n"},
    {5, "/公交_样本数据_"},
    {18, "绿"},
    {19, "红"},
    {20, "黄"},
    {21, "激进型"},
    {22, "温和型"},
    {23, "保守型"},
    {35, "/排队计数器_车道关系"},
    {36, "排队计数器ID,排队计数器名,道路ID,道路类型,车道ID,车道连接下游车道ID\n"},
    {37, "路段"},
    {38, "连接段"},
    {42, "/轨迹_车辆基本信息"},
    {43, "/轨迹_车辆轨迹"},
    {44, "车辆ID,车型,车长(m),车宽(m),颜色,期望速度(m/s),停车距离(m),安全时距(s),起始路段ID,发车时间(ms)\n"},
    {45, "时间(ms),车辆ID,X(m),Y(m),Z(m),当前速度(m/s),当前加速度(m/s²),角度,车道夹角,行程距离(m),"
         "当前道路已行程距离(m),道路ID,路段/连接段,车道ID/上游车道ID_下游车道ID,车道序号/上游车道序号_下游车道序号\n"},
    {46, "时间(ms)"},
    {47, "车辆ID"},
    {48, "当前速度(m/s)"},
    {49, "当前加速度(m/s²)"},
    {50, "行程距离(m)"},
    {51, "角度"},
    {52, "道路ID"},
    {53, "路段/连接段"},
    {54, "路段"},
    {55, "连接段"},
    {56, "/信号灯_灯态输出"},
    {57, "信号灯ID"},
    {58, "当前灯色"},
    {59, "倒计时(s)"},
    {60, "所属相位ID"},
    {62, "所属信号机ID"},
    {63, "X(px-像素)"},
    {64, "Y(px-像素)"},
    {65, "Z(px-像素)"},
    {66, "当前道路已行程距离(m)"},
    {67, "车道ID/上游车道ID_下游车道ID"},
    {68, "车道夹角"},
    {69, "车道序号/上游车道序号_下游车道序号"},
    {70, "/检测器_样本数据_"},
    {71, "仿真时刻(ms),检测器ID,检测车型,检测代码,信号灯组ID,相位编号,路段ID,车道编号\n"},
    {72, "/数据采集点_集计数据_"},
    {73, "/数据采集点_样本数据_"},
    {74, "统计时段,起始时间(s),结束时间(s),平均车速(km/h),占有率(%),车辆数\n"},
    {75, "统计时段,车辆ID,仿真时间(s),已行驶时间(s),车辆类型,车长(m), 期望速度(km/h),当前速度(km/h),"
         "当前加速度(m/s²),跟车距离(m),跟车时距(s)\n"},
    {77, "公交车"},
    {87, "线程在循环执行 pGVehicle->driving() 语句时发生错误"},
    {88, "线程在循环执行 pGVehicle->driving() 语句时发生错误"},
    {89, "可能存在错误！或因为工作线程对mbStopped赋值没有加锁所致"},
    {90, "/排队计数器_集计数据_"},
    {91, "/排队计数器_样本数据_"},
    {92, "统计时段,起始时间(s),结束时间(s),最大排队长度(m),最小排队长度(m),平均排队长度(m),平均排队车辆数(n),平均停车次数\n"},
    {93, "统计时段,起始时间(s),结束时间(s),采集时间(s),排队车数,排队长度(m)\n"},
    {94, "/行程时间检测器_集计数据_"},
    {95, "/行程时间检测器_样本数据_"},
    {96, "统计时段,起始时间(s),结束时间(s),平均行程时间(s),平均行程距离(m),车均延误(s),车辆数\n"},
    {97, "统计时段,起始时间(s),结束时间(s),车辆ID,检测起始时间(s),检测结束时间(s),行程时间(s),行程距离(m),延误(s),"
         "期望速度(km/h)\n"},
};

} // namespace

VELK_SIMU_Words::VELK_SIMU_Words()
    : mvWords(kLast - kFirst + 1)
{
    for (const SimuWordSource& source : kSimuWordSources)
        mvWords[source.number - kFirst] = QCoreApplication::translate("QObject", source.text);
}

const VELK_SIMU_Words& VELK_SIMU_Words::instance()
{
    // Function-local static: built once, thread-safely, on first use.
    static const VELK_SIMU_Words words;
    return words;
}

QString VELK_SIMU_Words::word(int number) const
{
    if (number < kFirst || number > kLast)
        return QString();
    return mvWords.at(number - kFirst);
}

QString simuWord(int number)
{
    return VELK_SIMU_Words::instance().word(number);
}
