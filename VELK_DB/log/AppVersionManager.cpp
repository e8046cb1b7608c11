#include "VELK_DB/log/AppVersionManager.h"

#include "VELK_DB/log/dbTextTable.h"

#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

namespace {

// Where a release takes its name from.
enum class NameForm
{
    Title,        // translated product title + "_V" + label
    SpelledOut,   // the untranslated title + "_V" + label
    TextRow,      // the whole name is row 4 of the text table
};

struct Release
{
    NameForm nameForm;
    const char* label;
    const char* major;
    const char* minor;
    const char* patch;
    const char* date;
    const char* note;   // null: row 1 of the text table
};

constexpr char kSpelledOutTitle[] = "QUOREL微观交通仿真软件";
constexpr int kTitleRow = 0;
constexpr int kFirstNoteRow = 1;
constexpr int kExportHeaderRow = 2;
constexpr int kNameRow = 4;

// The product's release records, in release order (not strictly by date).
// Labels with two numbers or a build suffix still carry a patch number.
constexpr Release kReleases[] = {
    {NameForm::Title, "2.2.0", "2", "2", "0", "20190610", nullptr},
    {NameForm::SpelledOut, "2.2.0.1", "2", "2", "0", "20190705", "修复国际化版本界面文字显示不全的问题"},
    {NameForm::TextRow, "2.2.0", "2", "2", "0", "20190726", "国际化版本正式发布"},
    {NameForm::Title, "2.2.1", "2", "2", "1", "20190830", "新增英文路网模板"},
    {NameForm::Title, "2.2.2", "2", "2", "2", "20191015", "优化车辆跟驰模型参数"},
    {NameForm::Title, "2.2.3", "2", "2", "3", "20191128", "修复信号灯组保存失败的问题"},
    {NameForm::Title, "2.2.3.1", "2", "2", "3", "20191212", "修复大规模路网加载缓慢的问题"},
    {NameForm::Title, "2.3.0", "2", "3", "0", "20200115", "新增公交线路与公交站点编辑"},
    {NameForm::Title, "2.3.1", "2", "3", "1", "20200306", "新增检测器数据导出"},
    {NameForm::Title, "2.3.2", "2", "3", "2", "20200410", "优化仿真运行效率"},
    {NameForm::Title, "2.3.2_B1", "2", "3", "2", "20200402", "多线程仿真测试版本"},
    {NameForm::Title, "2.4.0", "2", "4", "0", "20200522", "新增减速区与事故区"},
    {NameForm::Title, "2.4.1", "2", "4", "1", "20200703", "新增仿真结果图表"},
    {NameForm::Title, "2.4.1.1", "2", "4", "1", "20200717", "修复图表导出失败的问题"},
    {NameForm::Title, "2.5.0", "2", "5", "0", "20200828", "新增插件接口"},
    {NameForm::Title, "2.5.1", "2", "5", "1", "20200925", "优化插件加载与错误提示"},
    {NameForm::Title, "3.0_B1", "3", "0", "0", "20201020", "三维显示测试版本"},
    {NameForm::Title, "3.0_B2", "3", "0", "0", "20201103", "三维模型加载与视角控制"},
    {NameForm::Title, "3.0_B3", "3", "0", "0", "20201117", "数据库结构升级"},
    {NameForm::Title, "3.0_B4", "3", "0", "0", "20201201", "英文数据库支持"},
    {NameForm::Title, "3.0.0", "3", "0", "0", "20201218", "三维仿真正式发布"},
    {NameForm::Title, "3.0.0.1", "3", "0", "0", "20210108", "修复三维场景内存占用过高的问题"},
    {NameForm::Title, "3.0.1", "3", "0", "1", "20210205", "新增行人仿真基础功能"},
    {NameForm::Title, "3.0.1.1", "3", "0", "1", "20210226", "修复行人区域保存失败的问题"},
    {NameForm::Title, "3.0.2", "3", "0", "2", "20210319", "优化行人路径规划"},
    {NameForm::Title, "3.1.0_B1", "3", "1", "0", "20210409", "信号配时优化测试版本"},
    {NameForm::Title, "3.1.0_B2", "3", "1", "0", "20210423", "干线绿波协调测试"},
    {NameForm::Title, "3.1.0", "3", "1", "0", "20210514", "新增信号配时优化与绿波协调"},
    {NameForm::Title, "3.1.0.1", "3", "1", "0", "20210528", "修复绿波带显示错位的问题"},
    {NameForm::Title, "3.1.1", "3", "1", "1", "20210618", "新增交叉口评价指标"},
    {NameForm::Title, "3.1.1.1", "3", "1", "1", "20210702", "修复评价结果统计错误的问题"},
    {NameForm::Title, "3.1.2", "3", "1", "2", "20210723", "优化路网编辑撤销与重做"},
    {NameForm::Title, "3.2.0_B1", "3", "2", "0", "20210813", "车路协同测试版本"},
    {NameForm::Title, "3.2.0", "3", "2", "0", "20210910", "新增车路协同与路侧设备"},
    {NameForm::Title, "3.2.0.1", "3", "2", "0", "20210924", "修复路侧设备通信范围计算错误的问题"},
    {NameForm::Title, "3.2.0.2", "3", "2", "0", "20211015", "优化网联车辆轨迹输出"},
    {NameForm::Title, "3.2.1", "3", "2", "1", "20211105", "新增在线接口"},
    {NameForm::Title, "3.3.0_B1", "3", "3", "0", "20211126", "分布式仿真测试版本"},
    {NameForm::Title, "3.3.0", "3", "3", "0", "20211224", "新增分布式仿真"},
    {NameForm::Title, "3.3.0.1", "3", "3", "0", "20220114", "修复分布式仿真节点断开后无法恢复的问题"},
    {NameForm::Title, "3.3.1", "3", "3", "1", "20220225", "新增动态交通分配"},
    {NameForm::Title, "3.3.1.1", "3", "3", "1", "20220311", "修复路径选择结果不稳定的问题"},
    {NameForm::Title, "3.4.0_B1", "3", "4", "0", "20220401", "收费站与停车场测试版本"},
    {NameForm::Title, "3.4.0", "3", "4", "0", "20220429", "新增收费站与停车场"},
    {NameForm::Title, "3.4.0.1", "3", "4", "0", "20220513", "修复停车场出入口连接错误的问题"},
    {NameForm::Title, "3.4.1", "3", "4", "1", "20220610", "新增排放评估"},
    {NameForm::Title, "3.4.1.1", "3", "4", "1", "20220624", "修复排放因子读取失败的问题"},
    {NameForm::Title, "3.4.1.2", "3", "4", "1", "20220617", "排放评估结果导出优化"},
    {NameForm::Title, "3.5.0_B1", "3", "5", "0", "20220715", "交叉口建模测试版本"},
    {NameForm::Title, "3.5.0", "3", "5", "0", "20220812", "新增交叉口建模与渠化"},
    {NameForm::Title, "3.5.0.1", "3", "5", "0", "20220826", "修复渠化岛显示异常的问题"},
    {NameForm::Title, "3.5.1", "3", "5", "1", "20220923", "新增施工区与限行区"},
    {NameForm::Title, "3.5.1.1", "3", "5", "1", "20221014", "修复施工区车道封闭无效的问题"},
    {NameForm::Title, "3.6.0_B1", "3", "6", "0", "20221104", "地图底图测试版本"},
    {NameForm::Title, "3.6.0", "3", "6", "0", "20221202", "新增在线地图底图与路网导入"},
    {NameForm::Title, "3.6.1", "3", "6", "1", "20221230", "优化路网导入速度"},
    {NameForm::Title, "3.6.1.1", "3", "6", "1", "20230113", "修复导入路网坐标偏移的问题"},
    {NameForm::Title, "4.0.0_B1", "4", "0", "0", "20230210", "全新界面测试版本"},
    {NameForm::Title, "4.0.0", "4", "0", "0", "20230310", "全新界面与多路网管理"},
    {NameForm::Title, "4.0.0.1", "4", "0", "0", "20230324", "修复多路网切换时崩溃的问题"},
    {NameForm::Title, "4.0.1", "4", "0", "1", "20230414", "新增扩展模型框架"},
    {NameForm::Title, "4.0.1.1", "4", "0", "1", "20230428", "修复扩展模型参数保存失败的问题"},
    {NameForm::Title, "4.0.2", "4", "0", "2", "20230519", "优化仿真多线程调度"},
    {NameForm::Title, "4.1.B1", "4", "1", "1", "20230602", "智能助手测试版本"},
    {NameForm::Title, "4.1.B2", "4", "1", "1", "20230609", "智能助手对话界面"},
    {NameForm::Title, "4.1.B3", "4", "1", "1", "20230616", "智能助手路网查询"},
    {NameForm::Title, "4.1.B4", "4", "1", "1", "20230623", "智能助手路网编辑"},
    {NameForm::Title, "4.1.B5", "4", "1", "1", "20230630", "智能助手仿真控制"},
    {NameForm::Title, "4.1.B6", "4", "1", "1", "20230707", "行人热力图测试"},
    {NameForm::Title, "4.1.B7", "4", "1", "1", "20230714", "行人区域评价测试"},
    {NameForm::Title, "4.1.B8", "4", "1", "1", "20230721", "公交优先信号测试"},
    {NameForm::Title, "4.1.B9", "4", "1", "1", "20230728", "交叉口实时图表测试"},
    {NameForm::Title, "4.1.B10", "4", "1", "1", "20230804", "车道级渲染测试"},
    {NameForm::Title, "4.1", "4", "1", "1", "20230818", "智能助手预览版发布"},
    {NameForm::Title, "4.1.B11", "4", "1", "1", "20230811", "仿真快照测试"},
    {NameForm::Title, "4.1.B12", "4", "1", "1", "20230901", "仿真回放测试"},
    {NameForm::Title, "4.1.B13", "4", "1", "1", "20230908", "日志与崩溃报告测试"},
    {NameForm::Title, "4.1.B14", "4", "1", "1", "20230915", "命令行运行测试"},
    {NameForm::Title, "4.1.B15", "4", "1", "1", "20230922", "插件市场测试"},
    {NameForm::Title, "4.1.B16", "4", "1", "1", "20230929", "检测器配置测试"},
    {NameForm::Title, "4.1.B17", "4", "1", "1", "20231013", "路网结构导出测试"},
    {NameForm::Title, "4.1.B18", "4", "1", "1", "20231020", "显示设置导出测试"},
    {NameForm::Title, "4.1.B19", "4", "1", "1", "20231027", "语言切换测试"},
    {NameForm::Title, "4.1.B20", "4", "1", "1", "20231103", "安装包测试"},
    {NameForm::Title, "4.1", "4", "1", "1", "20231110", "智能助手正式发布"},
    {NameForm::Title, "4.1.1", "4", "1", "1", "20231201", "修复智能助手响应超时的问题"},
    {NameForm::Title, "4.1.2", "4", "1", "2", "20231229", "新增行人热力图与区域评价"},
    {NameForm::Title, "4.1.2.1", "4", "1", "2", "20240112", "修复热力图颜色图例错误的问题"},
    {NameForm::Title, "4.1.3", "4", "1", "3", "20240223", "新增公交优先信号"},
    {NameForm::Title, "4.2.0_B1", "4", "2", "0", "20240315", "交叉口实时图表测试版本"},
    {NameForm::Title, "4.2.0", "4", "2", "0", "20240412", "新增交叉口实时图表"},
    {NameForm::Title, "4.2.1", "4", "2", "1", "20240510", "新增仿真快照与回放"},
    {NameForm::Title, "4.2.1.1", "4", "2", "1", "20240524", "修复回放进度跳转错误的问题"},
    {NameForm::Title, "4.2.2", "4", "2", "2", "20240621", "优化车道级渲染"},
    {NameForm::Title, "4.3.0", "4", "3", "0", "20240719", "新增路网结构导出"},
    {NameForm::Title, "4.3.0.1", "4", "3", "0", "20240802", "修复导出文件名含空格时失败的问题"},
    {NameForm::Title, "4.3.1", "4", "3", "1", "20240830", "新增显示设置导入与导出"},
    {NameForm::Title, "4.4.0_B1", "4", "4", "0", "20240927", "命令行运行测试版本"},
    {NameForm::Title, "4.4.0", "4", "4", "0", "20241025", "新增命令行运行与批量仿真"},
    {NameForm::Title, "4.4.1", "4", "4", "1", "20241122", "优化批量仿真结果汇总"},
    {NameForm::Title, "4.4.1.1", "4", "4", "1", "20241115", "批量仿真日志完善"},
    {NameForm::Title, "4.4.1.2", "4", "4", "1", "20241213", "修复批量仿真中断后无法继续的问题"},
    {NameForm::Title, "5.0.0", "5", "0", "0", "20250117", "全新仿真内核与跨平台版本"},
};

QString releaseName(const Release& release)
{
    const QString* texts = dbTextTable();
    switch (release.nameForm) {
    case NameForm::SpelledOut:
        return QString::fromUtf8(kSpelledOutTitle) + QStringLiteral("_V") + QString::fromUtf8(release.label);
    case NameForm::TextRow:
        return texts[kNameRow];
    case NameForm::Title:
        break;
    }
    return texts[kTitleRow] + QStringLiteral("_V") + QString::fromUtf8(release.label);
}

} // namespace

AppVersionManager::AppVersionManager()
{
    init();
}

void AppVersionManager::init()
{
    mlAppVersions.clear();
    const QString* texts = dbTextTable();
    for (const Release& release : kReleases) {
        AppVersion version;
        version.msVersionName = releaseName(release);
        version.msMajorVersion = QString::fromLatin1(release.major);
        version.msMinorVersion = QString::fromLatin1(release.minor);
        version.msPatchVersion = QString::fromLatin1(release.patch);
        version.msUpdateContent = release.note ? QString::fromUtf8(release.note) : texts[kFirstNoteRow];
        version.msVersionDate = QString::fromLatin1(release.date);
        mlAppVersions.append(version);
    }
}

AppVersion AppVersionManager::currVersion() const
{
    return mlAppVersions.isEmpty() ? AppVersion() : mlAppVersions.last();
}

AppVersion AppVersionManager::findAppVersion(QString version) const
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return AppVersion();
    for (const AppVersion& entry : mlAppVersions) {
        if (entry.msMajorVersion == parts.at(0) && entry.msMinorVersion == parts.at(1)
            && entry.msPatchVersion == parts.at(2))
            return entry;
    }
    return AppVersion();
}

bool AppVersionManager::writeToFile(QString path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(dbTextTable()[kExportHeaderRow].toUtf8());
    for (const AppVersion& entry : mlAppVersions) {
        const QString strLine = QStringLiteral("%1,%2,%3\n")
                                    .arg(entry.msVersionName, entry.msVersionDate, entry.msUpdateContent);
        file.write(strLine.toUtf8());
    }
    return file.commit();
}
