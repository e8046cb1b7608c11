#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/plugins/PluginManager.h"
#include "VELK_WIN/plugins/PluginManagerWindow.h"

#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <cstdio>

// Set by setDefaultPlugin (an export of the library); read by doLoadPlugin.
extern QString gDefaultPlugin;

namespace VELKPlugins {

constexpr char kPluginLibPathKey[] = "__pluginlibpath";
constexpr int kNoRightToLoad = 546;

// A plug-in switch of the plug-in menu: its library and its plug-in's name.
struct PluginSwitch
{
    QAction* VELKClass::*action;
    const char* baseName;
    const char* pluginName;
};

const PluginSwitch kPluginSwitches[] = {
    {&VELKClass::actionZentV2X, "ZentV2X", "ZentV2X"},
    {&VELKClass::actionFerrolin, "FerrolinPlugin", "Ferrolin"},
    {&VELKClass::actionDuomix, "DuomixPlugin", "Duomix"},
    {&VELKClass::actionTester, "Probexa", "Probexa"},
};

void printLine(const char* pFormat, const QString& strArgument)
{
    std::printf(pFormat, strArgument.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace VELKPlugins

using namespace VELKPlugins;

QString VELK::pluginFolder() const
{
    QString strAppDir = FileHelper::appDir();
    if (QFileInfo(strAppDir).isDir()) {
        strAppDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!strAppDir.endsWith(QLatin1Char('/')))
            strAppDir.append(QLatin1Char('/'));
        return strAppDir + QStringLiteral("velkplugins");
    }
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velkplugins");
}

void VELK::loadPlugins()
{
    if (gpVelkPlugin || !mpPluginManager)
        return;
    mpPluginManager->clearPluginFiles();
    mpPluginManager->listCppPlugins(pluginFolder());
    const QString strConfigured = gJsonConfig.value(QLatin1String(kPluginLibPathKey)).toString();
    if (!strConfigured.isEmpty() && QFileInfo(strConfigured).isFile()) {
        printLine("loadPlugin: %s\n", strConfigured);
        gpVelkPlugin = mpPluginManager->loadCppPlugin(strConfigured);
        printLine("loadPlugin end\n", QString());
        return;
    }
    VelkPlugin* pPlugin = mpPluginManager->loadCppDefaultPlugin();
    initPluginMenu(pPlugin ? pPlugin->name() : QString());
}

void VELK::initPluginMenu(QString name)
{
    if (!mpPluginManager)
        return;
    mpPluginManager->clearPluginFiles();
    mpPluginManager->listCppPlugins(pluginFolder());
    const QMap<QString, QString>& files = mpPluginManager->pluginFiles();
    for (const PluginSwitch& row : kPluginSwitches) {
        if (!files.contains(QLatin1String(row.baseName)))
            continue;
        QAction* pAction = ui.*row.action;
        pAction->setEnabled(true);
        if (row.action == &VELKClass::actionTester)
            pAction->setVisible(true);
        pAction->setChecked(name == QLatin1String(row.pluginName));
    }
    for (const PluginSwitch& row : kPluginSwitches) {
        QAction* pAction = ui.*row.action;
        const QString strBase = QLatin1String(row.baseName);
        connect(pAction, &QAction::triggered, this, [this, pAction, strBase] { activePlugin(pAction, strBase); });
    }
}

void VELK::activePlugin(QAction* action, QString baseName)
{
    if (!mpPluginManagerWindow)
        return;
    if (action->isChecked()) {
        for (QAction* pOther : ui.menuSwitchPlugin->actions()) {
            if (pOther != action)
                pOther->setChecked(false);
        }
        mpPluginManagerWindow->setDefault(baseName);
    } else {
        mpPluginManagerWindow->doUnSetDefault();
    }
}

bool VELK::loadCppPluginFromMem(VelkPlugin* plugin)
{
    // The inline online map is switched with the map part of the interface.
    if (mpPluginManager && mpPluginManager->loadCppPluginFromMem(plugin)) {
        plugin->setQuorelConfig(gJsonConfig);
        return true;
    }
    UiPrompt::critical(this, QString(), uiTextTable()[kNoRightToLoad]);
    return false;
}

void VELK::doLoadPlugin()
{
    if (mpPluginManager)
        mpPluginManager->loadCppPlugin(pluginFolder(), gDefaultPlugin);
}

void VELK::releasePlugins()
{
    delete mpPluginManagerWindow;
    mpPluginManagerWindow = nullptr;
    if (mpPluginManager) {
        mpPluginManager->releasePlugins();
        delete mpPluginManager;
        mpPluginManager = nullptr;
        gpVelkPlugin = nullptr;
    }
}

void VELK::doCallPluginMethod(QString& method, QList<void*>& args)
{
    if (gpVelkPlugin)
        gpVelkPlugin->callMethod(method, args);
}

void VELK::pluginManagerMode()
{
    if (!mpPluginManagerWindow)
        return;
    mpPluginManagerWindow->refreshPluginList();
    mpPluginManagerWindow->show();
}

void VELK::doVelkPluginChanged()
{
    const QString strTitle = windowTitle();
    const int nSeparator = strTitle.indexOf(QLatin1String("--"));
    if (nSeparator <= 0)
        return;
    QString strLeft = strTitle.left(nSeparator);
    const QString strRight = strTitle.mid(nSeparator + 2);
    if (gpVelkPlugin) {
        if (!strLeft.contains(QLatin1String("plugin")))
            setWindowTitle(QStringLiteral("%1--%2").arg(QStringLiteral("%1(plugin:%2)").arg(strLeft, gpVelkPlugin->name()),
                                                       strRight));
        return;
    }
    const int nPlugin = strLeft.indexOf(QLatin1String("plugin"));
    if (nPlugin > 0) {
        strLeft = strLeft.left(nPlugin - 1);
        setWindowTitle(QStringLiteral("%1--%2").arg(strLeft, strRight));
    }
}

void VELK::afterActiveSoftware()
{
    // The pedestrian and 3D models hook up here once the extension-model
    // framework is part of the build.
    createSidePanel();
}
