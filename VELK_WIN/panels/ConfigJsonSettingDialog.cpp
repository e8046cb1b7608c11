#include "VELK_WIN/panels/ConfigJsonSettingDialog.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace {

ConfigJsonSettingDialog::RefreshRateSource& cjsRefreshRateSource()
{
    static ConfigJsonSettingDialog::RefreshRateSource source;
    return source;
}

QString cjsTr(const char* text)
{
    return QCoreApplication::translate("FormConfigJsonSettingDialog", text);
}

QCheckBox* cjsCheck(QWidget* parent, const char* name, const char* text, const char* tip = nullptr)
{
    auto* box = new QCheckBox(cjsTr(text), parent);
    box->setObjectName(QLatin1String(name));
    if (tip)
        box->setToolTip(cjsTr(tip));
    return box;
}

QLineEdit* cjsLine(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QSpinBox* cjsSpin(QWidget* parent, const char* name, int min, int max, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

QDoubleSpinBox* cjsDoubleSpin(QWidget* parent, const char* name, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(5.0, 200.0);
    box->setValue(value);
    return box;
}

QComboBox* cjsCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

QLabel* cjsNote(QWidget* parent, const char* text)
{
    return new QLabel(cjsTr(text), parent);
}

// One group of label-field rows.
QGroupBox* cjsGroup(QWidget* parent, const QString& title, const QList<QPair<QString, QWidget*>>& rows)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].first.isNull())
            grid->addWidget(new QLabel(rows[i].first, group), i, 0);
        grid->addWidget(rows[i].second, i, rows[i].first.isNull() ? 0 : 1, 1, rows[i].first.isNull() ? 2 : 1);
    }
    return group;
}

QWidget* cjsRow(QWidget* parent, const QList<QWidget*>& widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

} // namespace

ConfigJsonSettingDialog::ConfigJsonSettingDialog(QWidget* mainWindow)
    : QMainWindow(nullptr)
    , mpMainWindow(mainWindow)
{
    buildForm();
    setAttribute(Qt::WA_ShowModal);
    resize(static_cast<int>(400 / gScreenScaling), static_cast<int>(370 / gScreenScaling));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));

    connect(btnNetFilePath, &QPushButton::clicked, this, &ConfigJsonSettingDialog::onBtnNetFilePath);
    connect(btnClear, &QPushButton::clicked, this, &ConfigJsonSettingDialog::onBtnClear);
    connect(btnSave, &QPushButton::clicked, this, &ConfigJsonSettingDialog::saveConfig);
    connect(btnClose, &QPushButton::clicked, this, &ConfigJsonSettingDialog::closeWindow);
    connect(boxEnableSmooth, &QCheckBox::toggled, this, &ConfigJsonSettingDialog::onBoxEnableSmoothToggled);
    connect(boxDisplayRefreshRate, &QCheckBox::toggled, this,
            &ConfigJsonSettingDialog::onBoxDisplayRefreshRateToggled);

    boxOsmMapServer->clear();
    boxOsmMapServer->addItem(QStringLiteral("Auto"), QStringLiteral("auto"));
    boxOsmMapServer->addItem(cjsTr("天地图"), QStringLiteral("tianditu"));
    boxOsmMapServer->addItem(QStringLiteral("OpenStreetMap"), QStringLiteral("openstreetmap"));

    const double dRate = screenRefreshRate();
    if (dRate > kLowestCredibleRefreshRate) {
        boxRefreshRate->setMaximum(static_cast<int>(dRate));
        groupRefreshRate->setTitle(mRefreshGroupTitle + QLatin1Char(':') + QString::number(dRate, 'g', 6)
                                   + QStringLiteral("HZ"));
        boxRefreshRate->setValue(static_cast<int>(dRate));
    }
}

void ConfigJsonSettingDialog::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormConfigJsonSettingDialog"));
    setWindowTitle(cjsTr("系统参数设置"));
    auto* layout = new QVBoxLayout(central);
    auto* heading = new QLabel(cjsTr("系 统 参 数 设 置"), central);
    heading->setStyleSheet(QStringLiteral("font: 75 12pt \"黑体\";"));
    layout->addWidget(heading);
    tabWidget = new QTabWidget(central);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabWidget);

    // Base tab.
    auto* tabBase = new QWidget;
    tabBase->setObjectName(QStringLiteral("tabBase"));
    auto* baseLayout = new QVBoxLayout(tabBase);
    boxLanguage = cjsCombo(tabBase, "boxLanguage", {QStringLiteral("zh_CN"), QStringLiteral("en_US")});
    boxLanguage->setEnabled(false);
    boxLanguage->setToolTip(cjsTr("默认为中文"));
    baseLayout->addWidget(cjsGroup(tabBase, cjsTr("默认为中文。\"zh_CN\"表示中文简体。"), {{cjsTr("语言："), boxLanguage}}));
    editNetFilePath = cjsLine(tabBase, "editNetFilePath");
    editNetFilePath->setReadOnly(true);
    editNetFilePath->setToolTip(cjsTr("路网全路径名，打开QUOREL后自动加载此路网"));
    btnNetFilePath = new QPushButton(tabBase);
    btnNetFilePath->setObjectName(QStringLiteral("btnNetFilePath"));
    btnNetFilePath->setIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_02.gif")));
    btnClear = new QPushButton(cjsTr("清除"), tabBase);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    baseLayout->addWidget(cjsGroup(tabBase, cjsTr("路网文件所在路径，打开QUOREL后自动加载此路网"),
                                   {{cjsTr("路网路径："), cjsRow(tabBase, {editNetFilePath, btnNetFilePath, btnClear})}}));
    boxAllowsPopUp = cjsCheck(tabBase, "boxAllowsPopUp", "是否弹窗",
                              "一些弹窗可能影响软件正常使用，在QUOREL开发过程中需要通过此属性加以限制，当设置为false时不再弹窗，可以打印文字信息或写日志");
    boxAllowsPopUp->setMaximumWidth(150);
    boxAllowsPopUp->setChecked(true);
    boxOpenDump = cjsCheck(tabBase, "boxOpenDump", "开启Dump生成");
    boxOpenDump->setChecked(true);
    boxOpenAutoSave = cjsCheck(tabBase, "boxOpenAutoSave", "开启自动保存");
    boxOpenAutoSave->setChecked(true);
    boxAutoSaveStepNumber = cjsSpin(tabBase, "boxAutoSaveStepNumber", 20, 1000, 50);
    boxAutoSaveStepNumber->setMaximumWidth(80);
    boxOsmMapServer = cjsCombo(tabBase, "boxOsmMapServer", {});
    boxOsmMapServer->setMaximumWidth(130);
    auto* osmNote = cjsNote(tabBase, "在线底图/瓦片下载源，重启后生效");
    osmNote->setWordWrap(true);
    baseLayout->addWidget(cjsGroup(
        tabBase, QString(),
        {{QString(), cjsRow(tabBase, {boxAllowsPopUp,
                                      cjsNote(tabBase, "一些弹窗可能影响软件正常使用，可以通过此属性加以限制，当设置为false时不再弹窗")})},
         {QString(), cjsRow(tabBase, {boxOpenDump, cjsNote(tabBase, "此值为true，崩溃时会产生dump记录核查文件，切换设置时重启生效")})},
         {QString(), cjsRow(tabBase, {boxOpenAutoSave, boxAutoSaveStepNumber,
                                      cjsNote(tabBase, "次操作自动保存一次文件在backup文件夹")})},
         {cjsTr("OSM地图源："), cjsRow(tabBase, {boxOsmMapServer, osmNote})}}));
    tabWidget->addTab(tabBase, cjsTr("基础"));

    // Simulation tab.
    auto* tabSimu = new QWidget;
    tabSimu->setObjectName(QStringLiteral("tabSimu"));
    auto* simuLayout = new QVBoxLayout(tabSimu);
    mRefreshGroupTitle = cjsTr("此项影响车辆移动的视觉效果，刷新频率最低为5，最高不超过当前显示器刷新频率");
    boxRefreshRate = cjsSpin(tabSimu, "boxRefreshRate", 5, 1000, 60);
    boxDisplayRefreshRate = cjsCheck(tabSimu, "boxDisplayRefreshRate", "开启实时帧率显示");
    boxEnableSmooth = cjsCheck(tabSimu, "boxEnableSmooth", "开启帧率平滑");
    boxEnableSmooth->setChecked(true);
    groupRefreshRate = cjsGroup(tabSimu, mRefreshGroupTitle,
                                {{cjsTr("车辆刷新频率(HZ)："), boxRefreshRate},
                                 {QString(), cjsNote(tabSimu, "此项开启会对帧率造成微小影响")},
                                 {QString(), boxDisplayRefreshRate},
                                 {QString(), cjsNote(tabSimu, "此项可补偿中低计算精度帧率(建议5-20HZ开启，过高可能显示异常)")},
                                 {QString(), boxEnableSmooth}});
    groupRefreshRate->setObjectName(QStringLiteral("groupRefreshRate"));
    simuLayout->addWidget(groupRefreshRate);
    const char* kTimeByCpuTip = "默认为false，表示仿真过程每计算一个周期，相当于车辆行驶 t 秒，t = 1 / 仿真精度；如果设为true，一个计算周期车辆行驶的时间等于这个周期真实时间";
    boxTimeByCPU = cjsCheck(tabSimu, "boxTimeByCPU", "使用CPU时间", kTimeByCpuTip);
    simuLayout->addWidget(cjsGroup(
        tabSimu, QString(),
        {{QString(), cjsRow(tabSimu, {boxTimeByCPU,
                                      cjsNote(tabSimu, "默认为false，表示仿真过程每计算一个周期，相当于车辆行驶t秒，t=1/仿真精度；如果设为true，一个计算周期\n车辆行驶的时间等于这个周期真实时间。")})}}));
    boxWriteSimuResult = cjsCheck(tabSimu, "boxWriteSimuResult", "保存仿真结果", "仿真结束后是否输出仿真结果数据");
    boxWriteSimuResult->setChecked(true);
    boxSimuAfterLoad = cjsCheck(tabSimu, "boxSimuAfterLoad", "加载路网后是否启动仿真");
    simuLayout->addWidget(cjsGroup(tabSimu, QString(), {{QString(), boxWriteSimuResult}, {QString(), boxSimuAfterLoad}}));
    mergeEffectDistDoubleSpinBox = cjsDoubleSpin(tabSimu, "mergeEffectDistDoubleSpinBox", 20.0);
    mergeEffectCountSpinBox = cjsSpin(tabSimu, "mergeEffectCountSpinBox", 1, 99, 2);
    divergeEffectDistDoubleSpinBox = cjsDoubleSpin(tabSimu, "divergeEffectDistDoubleSpinBox", 30.0);
    divergeEffectCountSpinBox = cjsSpin(tabSimu, "divergeEffectCountSpinBox", 1, 99, 2);
    boxEnableAvoidDeadLock = cjsCheck(tabSimu, "boxEnableAvoidDeadLock", "开启冲突区车辆死锁解锁功能");
    boxEnableAvoidDeadLock->setChecked(true);
    boxEnableInteractionSolution = cjsCheck(tabSimu, "boxEnableInteractionSolution", "开启冲突区算法");
    boxEnableInteractionSolution->setChecked(true);
    simuLayout->addWidget(cjsGroup(tabSimu, QString(),
                                   {{cjsTr("汇入区参与计算长度(m)"), mergeEffectDistDoubleSpinBox},
                                    {cjsTr("汇入区单车道参与计算车辆数"), mergeEffectCountSpinBox},
                                    {cjsTr("汇出区参与计算长度(m)"), divergeEffectDistDoubleSpinBox},
                                    {cjsTr("汇出区单车道参与计算车辆数"), divergeEffectCountSpinBox},
                                    {QString(), boxEnableAvoidDeadLock},
                                    {QString(), boxEnableInteractionSolution}}));
    tabWidget->addTab(tabSimu, cjsTr("仿真"));

    // Database tab.
    auto* tabDB = new QWidget;
    tabDB->setObjectName(QStringLiteral("tabDB"));
    auto* dbLayout = new QGridLayout(tabDB);
    boxDBV6 = cjsCheck(tabDB, "boxDBV6", "数据库V6",
                       "如果此值为true，QUOREL主菜单的File下会增加一菜单项，通过点击此菜单项将当前路网转换成DbV6格式，这种格式大多数表增加一个\"netId\"字段");
    dbLayout->addWidget(cjsGroup(tabDB, QString(),
                                 {{QString(), boxDBV6},
                                  {QString(), cjsNote(tabDB, "如果此值为true，QUOREL[菜单栏-文件]下会增加一菜单项，\n通过点击此菜单项将当前路网转换成DbV6格式")}}),
                        0, 0);
    boxNetId = cjsSpin(tabDB, "boxNetId", -1, 999999999, -1);
    dbLayout->addWidget(cjsGroup(tabDB, QString(),
                                 {{cjsTr("路网ID"), boxNetId},
                                  {QString(), cjsNote(tabDB, "如果用pgsql保存路网数据，同一个数据库可以保存多个路\n网，不同路网用ID分别，___netid值确定了打开QUOREL后\n应加载的路网ID。ID为-1时不起效")}}),
                        0, 1);
    boxDBDriver = cjsCombo(tabDB, "boxDBDriver", {QStringLiteral("QSQLITE"), QStringLiteral("QPSQL")});
    editHost = cjsLine(tabDB, "editHost");
    editPort = cjsLine(tabDB, "editPort");
    editDBName = cjsLine(tabDB, "editDBName");
    editDBName->setToolTip(cjsTr("数据库名，sqlite类型此值可为空"));
    editDBUser = cjsLine(tabDB, "editDBUser");
    editDBPassWord = cjsLine(tabDB, "editDBPassWord");
    editDBPassWord->setEchoMode(QLineEdit::Password);
    dbLayout->addWidget(cjsGroup(tabDB, cjsTr("当前路网数据库"),
                                 {{cjsTr("驱动:"), boxDBDriver},
                                  {cjsTr("主机:"), editHost},
                                  {cjsTr("端口号:"), editPort},
                                  {cjsTr("数据库名:"), editDBName},
                                  {cjsTr("用户名:"), editDBUser},
                                  {cjsTr("用户口令:"), editDBPassWord}}),
                        1, 0);
    boxTodbDriver = cjsCombo(tabDB, "boxTodbDriver", {QStringLiteral("QPSQL")});
    editTodbHost = cjsLine(tabDB, "editTodbHost");
    editTodbHost->setText(QStringLiteral("127.0.0.1"));
    editTodbPort = cjsLine(tabDB, "editTodbPort");
    editTodbPort->setText(QStringLiteral("5432"));
    editTodbName = cjsLine(tabDB, "editTodbName");
    editTodbUser = cjsLine(tabDB, "editTodbUser");
    editTodbPassWord = cjsLine(tabDB, "editTodbPassWord");
    editTodbPassWord->setEchoMode(QLineEdit::Password);
    dbLayout->addWidget(cjsGroup(tabDB, cjsTr("导出目标数据库"),
                                 {{cjsTr("驱动:"), boxTodbDriver},
                                  {cjsTr("主机:"), editTodbHost},
                                  {cjsTr("端口号:"), editTodbPort},
                                  {cjsTr("数据库名:"), editTodbName},
                                  {cjsTr("用户名:"), editTodbUser},
                                  {cjsTr("用户口令:"), editTodbPassWord}}),
                        1, 1);
    tabWidget->addTab(tabDB, cjsTr("数据库"));
    tabWidget->setCurrentIndex(0);

    auto* lblExplain = new QLabel(cjsTr("说明：对应安装目录下的config.json全局参数配置"), central);
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    btnSave = new QPushButton(cjsTr("保存"), central);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(cjsTr("退出"), central);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblExplain);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    setCentralWidget(central);
}

double ConfigJsonSettingDialog::screenRefreshRate()
{
    if (cjsRefreshRateSource())
        return cjsRefreshRateSource()();
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->refreshRate() : 0.0;
}

ConfigJsonSettingDialog::RefreshRateSource ConfigJsonSettingDialog::setRefreshRateSource(RefreshRateSource source)
{
    return std::exchange(cjsRefreshRateSource(), std::move(source));
}

void ConfigJsonSettingDialog::openWindow()
{
    readConfig();
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void ConfigJsonSettingDialog::closeWindow()
{
    close();
}

void ConfigJsonSettingDialog::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void ConfigJsonSettingDialog::onBtnNetFilePath()
{
    const QString strFile = UiPrompt::openFileName(this, uiTextTable()[854], FileHelper::dataDir(),
                                                   QStringLiteral("QUOREL Files (*.velk)"));
    if (!strFile.isEmpty())
        editNetFilePath->setText(strFile);
}

void ConfigJsonSettingDialog::onBtnClear()
{
    editNetFilePath->clear();
}

QString ConfigJsonSettingDialog::normalizeOsmMapServer(const QString& name)
{
    const QString strName = name.trimmed().toLower();
    if (strName == QLatin1String("tianditu") || strName == QLatin1String("tdt")
        || strName == QLatin1String("tianditu_vec"))
        return QStringLiteral("tianditu");
    if (strName == QLatin1String("openstreetmap") || strName == QLatin1String("osm") || strName == QLatin1String("bzh"))
        return QStringLiteral("openstreetmap");
    return QStringLiteral("auto");
}
