#include "VELK_WIN/plugins/PluginManagerWindow.h"

#include "ui_PluginManagerForm.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/plugins/PluginManager.h"

#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonValue>
#include <QtWidgets/QTableWidgetItem>

namespace PluginManagerWindowText {

constexpr int kTitleNotice = 383;
constexpr int kDefaultSet = 384;
constexpr int kDefaultSetFailed = 385;
constexpr int kFilterPlugins = 386;
constexpr int kOpenFile = 387;
constexpr int kFilters = 388;
constexpr int kYes = 390;
constexpr int kNo = 391;
constexpr int kDefaultCleared = 392;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;
constexpr int kEnglishRemoveWidth = 200;

struct KnownPlugin
{
    const char* baseName;
    int title;
};

const KnownPlugin kKnownPlugins[] = {
    {"ZentTraffic3DPlugin", 393}, {"ZentV2X", 394}, {"DuomixPlugin", 395}, {"FerrolinPlugin", 396}, {"Fumexa", 397},
};

// The plug-in file filters of the dialog, in the Linux form of their file names.
QString linuxFilter(QString strFilter)
{
    return strFilter.replace(QStringLiteral("*.dll"), QStringLiteral("lib*.so"));
}

QTableWidgetItem* cell(const QString& strText)
{
    return new QTableWidgetItem(strText);
}

} // namespace PluginManagerWindowText

using namespace PluginManagerWindowText;

PluginManagerWindow::PluginManagerWindow(PluginManager* manager, QWidget* parent)
    : QMainWindow(parent)
    , mpPluginManager(manager)
    , mpForm(new Ui::PluginManagerForm)
{
    mpCentralWidget = new QWidget(this);
    mpForm->setupUi(mpCentralWidget);
    setCentralWidget(mpCentralWidget);
    mpForm->twPluginList->setColumnWidth(0, 200);
    mpForm->twPluginList->setColumnWidth(1, 500);
    mpForm->twPluginList->setColumnWidth(2, 100);

    mpForm->btnSetDefault->setEnabled(true);
    mpForm->btnReomoe->setEnabled(true);
    mpForm->btnLoad->hide();
    resize(static_cast<int>(kWindowWidth / gScreenScaling), static_cast<int>(kWindowHeight / gScreenScaling));
    const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
    if (!language.isUndefined() && language.toString() != QLatin1String("zh_CN"))
        mpForm->btnReomoe->setMinimumWidth(kEnglishRemoveWidth);

    connect(mpForm->twPluginList, &QTableWidget::itemSelectionChanged, this, &PluginManagerWindow::doSelectPlugin);
    connect(mpForm->btnSetDefault, &QPushButton::clicked, this, &PluginManagerWindow::doSetDefault);
    connect(mpForm->btnReomoe, &QPushButton::clicked, this, &PluginManagerWindow::doUnSetDefault);
    connect(mpForm->btnLoad, &QPushButton::clicked, this, &PluginManagerWindow::doLoadPlugin);
    connect(mpForm->btnClose, &QPushButton::clicked, this, &PluginManagerWindow::closeWindow);
}

PluginManagerWindow::~PluginManagerWindow()
{
    delete mpForm;
}

QString PluginManagerWindow::displayTitle(const QString& baseName)
{
    for (const KnownPlugin& known : kKnownPlugins) {
        if (baseName == QLatin1String(known.baseName))
            return uiTextTable()[known.title];
    }
    return QString();
}

void PluginManagerWindow::refreshPluginList()
{
    mpForm->lblDescription->clear();
    const QString strDefaultPath = PluginManager::defaultPluginPath();
    QString strDefaultName;
    if (!strDefaultPath.isEmpty() && QFileInfo(strDefaultPath).isFile() && mpPluginManager->checkCppPlugin(strDefaultPath))
        strDefaultName = PluginManager::pluginBaseName(strDefaultPath);

    QTableWidget* pTable = mpForm->twPluginList;
    pTable->setRowCount(0);
    const QStringList baseNames = mpPluginManager->pluginFiles().keys();
    for (const QString& strBase : baseNames) {
        const int nRow = pTable->rowCount();
        pTable->insertRow(nRow);
        const QString strTitle = displayTitle(strBase);
        pTable->setItem(nRow, 0, cell(strBase));
        pTable->setItem(nRow, 1, cell(strTitle));
        QString strDefault = uiTextTable()[kNo];
        if (!strDefaultName.isEmpty() && strBase == strDefaultName && strDefaultPath.contains(FileHelper::appDir())) {
            strDefault = uiTextTable()[kYes];
            mpForm->lblDescription->setText(strTitle);
        }
        pTable->setItem(nRow, 2, cell(strDefault));
    }
}

void PluginManagerWindow::doSelectPlugin()
{
    const QModelIndexList selected = mpForm->twPluginList->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || !selected.first().isValid())
        return;
    const int nRow = selected.first().row();
    const QTableWidgetItem* pName = mpForm->twPluginList->item(nRow, 0);
    const QTableWidgetItem* pTitle = mpForm->twPluginList->item(nRow, 1);
    mSelectedPluginName = pName ? pName->text() : QString();
    mpForm->lblDescription->setText(pTitle ? pTitle->text() : QString());
}

void PluginManagerWindow::doSetDefault()
{
    setDefault(mSelectedPluginName);
}

void PluginManagerWindow::setDefault(QString baseName)
{
    QString strTitle;
    if (baseName == QLatin1String("ZentV2X") || baseName == QLatin1String("DuomixPlugin")
        || baseName == QLatin1String("FerrolinPlugin"))
        strTitle = displayTitle(baseName);
    if (mpPluginManager->setDefaultPlugin(baseName)) {
        refreshPluginList();
        UiPrompt::information(nullptr, uiTextTable()[kTitleNotice], uiTextTable()[kDefaultSet].arg(strTitle));
    } else {
        UiPrompt::warning(nullptr, uiTextTable()[kTitleNotice], uiTextTable()[kDefaultSetFailed]);
    }
}

void PluginManagerWindow::doUnSetDefault()
{
    PluginManager::removeDefaultPlugin();
    mpForm->lblDescription->clear();
    UiPrompt::information(nullptr, uiTextTable()[kTitleNotice], uiTextTable()[kDefaultCleared]);
}

void PluginManagerWindow::doLoadPlugin()
{
    QString strSelectedFilter = linuxFilter(uiTextTable()[kFilterPlugins]);
    const QString strPath = UiPrompt::openFileName(
        this, uiTextTable()[kOpenFile], QCoreApplication::applicationDirPath() + QStringLiteral("/velkplugins"),
        linuxFilter(uiTextTable()[kFilters]), &strSelectedFilter);
    if (strPath.isEmpty())
        return;
    VelkPlugin* pPlugin = mpPluginManager->loadCppPlugin(strPath);
    if (!pPlugin)
        return;
    QTableWidget* pTable = mpForm->twPluginList;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    pTable->setItem(nRow, 0, cell(strPath));
    pTable->setItem(nRow, 1, cell(pPlugin->version()));
    pTable->setItem(nRow, 2, cell(pPlugin->description()));
}

void PluginManagerWindow::closeWindow()
{
    close();
}
