#include "VELK_NET/common/netTextTable.h"

#include <QtCore/QObject>
#include <QtCore/QString>

const QString* netTextTable()
{
    // Built completely on the first call; translators installed later change nothing.
    // Rows 54 and 92 to 102 have no caller and stay empty.
    static const QString table[kNetTextCount] = {
        QObject::tr("公交"),
        QObject::tr("公交专用道"),
        QObject::tr("路侧式"),
        QObject::tr("港湾式"),
        QObject::tr("路侧式"),
        QObject::tr("公交专用道"),
        QObject::tr("按道路类型"),
        QObject::tr("按道路限速"),
        QObject::tr("按道路平均速度"),
        QObject::tr("按道路排队长度"),
        QObject::tr("导向箭头距离路段起终点不能小于9米"),    // 10
        QObject::tr("公交专用道"),
        QObject::tr("机非共享"),
        QObject::tr("非机动车道"),
        QObject::tr("线路 名称:%1"),
        QObject::tr("线路 条数:%1"),
        QObject::tr("错误信息"),
        QObject::tr("删除所选连接段吗？"),
        QObject::tr("提示信息"),
        QObject::tr("删除所选路段吗？"),
        QObject::tr("线段长度 :%1m"),                       // 20
        QObject::tr("鼠标位置 :%1, %2"),
        QObject::tr("路段上已有其他设置，无法删除"),
        QObject::tr("提示信息"),
        QObject::tr("移除断点"),
        QObject::tr("移除路段"),
        QObject::tr("移除连接段"),
        QObject::tr("移除导向箭头"),
        QObject::tr("移除决策点"),
        QObject::tr("移除路径"),
        QObject::tr("移除信号灯"),                          // 30
        QObject::tr("移除发车点"),
        QObject::tr("移除采集器"),
        QObject::tr("移除排队计数器"),
        QObject::tr("移除行程时间检测器"),
        QObject::tr("移除限速区"),
        QObject::tr("移除检测器"),
        QObject::tr("移除公交站点"),
        QObject::tr("移除公交线路"),
        QObject::tr("移除施工区"),
        QObject::tr("移除事故区"),                          // 40
        QObject::tr("移动路网"),
        QObject::tr("复制路网"),
        QObject::tr("确定删除所选面域吗？"),
        QObject::tr("确定删除所选人行道吗？"),
        QObject::tr("确定删除所选人行横道吗？"),
        QObject::tr("确定删除所选扶梯吗？"),
        QObject::tr("移除改扩建"),
        QObject::tr("确认删除"),
        QObject::tr("删除此路径点可能导致跨层路径没有经过扶梯类型面域，确认删除？"),
        QObject::tr("限%1"),                                // 50
        QObject::tr("绿"),
        QObject::tr("黄"),
        QObject::tr("红"),
        QString(),
        QObject::tr("在获取结点ID时发生错误！"),
        QObject::tr("路段结点与内点的关系不具有唯一性！"),
        QObject::tr("在获取内点ID时发生错误，或路段与内点的关系不具有唯一性！"),
        QObject::tr("起始车道的序号为%1无效"),
        QObject::tr("目标车道的序号为%1无效"),
        QObject::tr("在获取连接段ID时发生错误！"),          // 60
        QObject::tr("连接段与路段的关系不具有唯一性！"),
        QObject::tr("连接段或车道连接不具有唯一性！"),
        QObject::tr("错误信息"),
        QObject::tr("在获取发车点ID时发生错误！"),
        QObject::tr("在获取车辆信息采集器ID时发生错误！"),
        QObject::tr("在获取排队计数器ID时发生错误！"),
        QObject::tr("在获取排队计数器ID时发生错误！"),
        QObject::tr("在获取行程时间检测器ID时发生错误！"),
        QObject::tr("在获取获取信号灯组ID时发生错误！"),
        QObject::tr("在获取信号相位ID时发生错误！"),        // 70
        QObject::tr("在获取信号灯ID时发生错误！"),
        QObject::tr("在获取公交线路ID时发生错误！"),
        QObject::tr("获取导向箭头ID时发生错误"),
        QObject::tr("正在录制"),
        QObject::tr("录制结束"),
        QObject::tr("删除所选连接段吗？"),
        QObject::tr("提示信息"),
        QObject::tr("删除所选路段吗？"),
        QObject::tr("事%1"),
        QObject::tr("施:%1"),                               // 80
        QObject::tr("借:%1"),
        QObject::tr("警告"),
        QObject::tr("提示"),
        QObject::tr("错误"),
        QObject::tr("施工:作业区"),
        QObject::tr("施工:缓冲区"),
        QObject::tr("施工:过渡区"),
        QObject::tr("限行:%1"),
        QObject::tr("借道施工%1"),
        QObject::tr("改扩建区域"),                          // 90
        QObject::tr("错误"),
        QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
        QString(), QString(), QString(),
        QObject::tr("移动当前路网完成"),                    // 103
        QObject::tr("旋转行人面域"),
        QObject::tr("修改行人面域"),
        QObject::tr("移除行人面域"),
        QObject::tr("修改层级信息"),
        QObject::tr("移动行人路径点"),
        QObject::tr("删除行人路径点"),
        QObject::tr("删除行人路径起点"),                    // 110
        QObject::tr("删除行人路径终点"),
        QObject::tr("删除行人路径决策点"),
        QObject::tr("移动人行横道信号灯"),
        QObject::tr("删除行人闸机"),
        QObject::tr("小客车"),
        QObject::tr("断点移动"),
        QObject::tr("连接段长度不建议小于%1米，过于短小的连接段可能导致跟车行为异常"),
    };
    return table;
}
