#include "VELK_WIN/plugins/PluginManager.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"
#include "platform/velksupport/NativeLibrary.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QSettings>
#include <QtWidgets/QMainWindow>

#include <cstdio>

namespace PluginManagerText {

constexpr char kDefaultPluginKey[] = "__pluginlibpath";
constexpr int kTitleNotice = 383;
constexpr int kDefaultOutsideProgram = 389;

// The Linux form of the "*.dll" plug-in files.
const QStringList& pluginFileFilter()
{
    static const QStringList filter{QStringLiteral("lib*.so")};
    return filter;
}

using ClassFactory = VelkPlugin* (*)(VelkInterface*);

// One progress line on standard output, flushed so it stays in order with
// what the plug-in itself prints.
void writeLine(const char* pFormat, const QString& strArgument = QString())
{
    std::printf(pFormat, strArgument.toUtf8().constData());
    std::fflush(stdout);
}

QFileInfoList pluginFilesOf(const QString& strFolder)
{
    return QDir(strFolder).entryInfoList(pluginFileFilter(), QDir::Files | QDir::NoSymLinks,
                                         QDir::Name | QDir::IgnoreCase);
}

QFileInfoList subFoldersOf(const QString& strFolder)
{
    return QDir(strFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

} // namespace PluginManagerText

using namespace PluginManagerText;

PluginManager::PluginManager(VELK* mainWindow)
    : QObject(nullptr)
    , mpMainWindow(mainWindow)
{
}

PluginManager::~PluginManager()
{
    releasePlugins();
}

QString PluginManager::pluginBaseName(const QString& path)
{
    QString strBase = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).baseName();
    if (strBase.startsWith(QLatin1String("lib")))
        strBase.remove(0, 3);
    return strBase;
}

QString PluginManager::defaultPluginPath()
{
    return UserRegistry::open()->value(QLatin1String(kDefaultPluginKey)).toString();
}

void PluginManager::removeDefaultPlugin()
{
    UserRegistry::open()->remove(QLatin1String(kDefaultPluginKey));
}

bool PluginManager::checkCppPlugin(const QString& path)
{
    QLibrary library(path);
    if (!library.load()) {
        qDebug().noquote() << library.errorString();
        return false;
    }
    for (const char* pExport : {"name", "description", "category", "version"}) {
        if (!library.resolve(pExport))
            return false;
    }
    return true;
}

bool PluginManager::checkCppPlugin(const QString& path, QString name)
{
    Q_UNUSED(name);
    return checkCppPlugin(path);
}

void PluginManager::addFolderFiles(const QString& folder, bool bReplace)
{
    for (const QFileInfo& file : pluginFilesOf(folder)) {
        const QString strPath = folder + QLatin1Char('/') + file.fileName();
        if (!checkCppPlugin(strPath))
            continue;
        const QString strBase = pluginBaseName(strPath);
        if (bReplace || !mPluginFiles.contains(strBase))
            mPluginFiles.insert(strBase, strPath);
    }
}

void PluginManager::listCppPlugins(QString folder)
{
    addFolderFiles(folder, true);
    for (const QFileInfo& entry : subFoldersOf(folder)) {
        if (entry.isDir())
            addFolderFiles(entry.filePath(), false);
    }
}

void PluginManager::unloadAndDelete(VelkPlugin* plugin)
{
    if (gpVelkPlugin == plugin)
        gpVelkPlugin = nullptr;
    plugin->unload();
    delete plugin;
}

VelkPlugin* PluginManager::loadCppPlugin(QString path)
{
    writeLine("loadLib: %s\n", path);
    QLibrary library(path);
    if (!library.load()) {
        writeLine("loadLib 失败！%s\n", library.errorString());
        return nullptr;
    }
    auto factory = reinterpret_cast<ClassFactory>(library.resolve("classFactory"));
    if (!factory || !gpVelkInterface)
        return nullptr;
    VelkPlugin* pPlugin = factory(gpVelkInterface);
    if (!pPlugin) {
        writeLine("loadLib 失败! \n");
        return nullptr;
    }
    writeLine("loadLib 成功! 准备初始化......\n");
    // Code the plug-in runs while it initialises finds it as the current one.
    gpVelkPlugin = pPlugin;
    const QString strFileName = library.fileName().replace(QLatin1Char('\\'), QLatin1Char('/'));
    pPlugin->setLibrary(strFileName);
    pPlugin->setQuorelDir(FileHelper::appDir());
    pPlugin->setQuorelConfig(gJsonConfig);
    pPlugin->init();
    writeLine("初始化成功!\n");
    gpVelkPlugin = nullptr;

    const bool bChecked = pPlugin->isChecked();
    writeLine("      gpVelkPlugin->isChecked():%s\n", QLatin1String(bChecked ? "true" : "false"));
    if (!bChecked) {
        unloadAndDelete(pPlugin);
        return nullptr;
    }
    // A plug-in of the same name is replaced; the old object is released, not lost.
    const auto existing = mLoadedPlugins.constFind(pPlugin->name());
    if (existing != mLoadedPlugins.constEnd() && existing->plugin && existing->plugin != pPlugin) {
        if (mpCurrentPlugin == existing->plugin)
            mpCurrentPlugin = nullptr;
        unloadAndDelete(existing->plugin);
    }
    mLoadedPlugins.insert(pPlugin->name(), LoadedPlugin{pluginBaseName(path), strFileName, pPlugin});
    mpCurrentPlugin = pPlugin;
    return pPlugin;
}

void PluginManager::loadCppPlugin(QString folder, QString name)
{
    const QString strPath = NativeLibrary::pathInFolder(folder, name + QStringLiteral(".dll"));
    if (checkCppPlugin(strPath) && !mLoadedPlugins.contains(pluginBaseName(strPath)))
        loadCppPlugin(strPath);
    if (mLoadedPlugins.isEmpty())
        return;
    const QString strDefault = defaultPluginPath();
    if (!strDefault.isEmpty() && QFileInfo(strDefault).isFile()) {
        const QString strDefaultBase = pluginBaseName(strDefault);
        for (const LoadedPlugin& loaded : qAsConst(mLoadedPlugins)) {
            if (loaded.plugin && pluginBaseName(loaded.plugin->library()) == strDefaultBase) {
                gpVelkPlugin = loaded.plugin;
                return;
            }
        }
    }
    if (VelkPlugin* pLast = mLoadedPlugins.last().plugin)
        gpVelkPlugin = pLast;
}

VelkPlugin* PluginManager::loadCppDefaultPlugin()
{
    const QString strPath = defaultPluginPath();
    if (!strPath.contains(FileHelper::appDir())) {
        if (!strPath.isEmpty()) {
            GuiInterface* pGui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
            UiPrompt::warning(pGui ? pGui->mainWindow() : nullptr, uiTextTable()[kTitleNotice],
                              uiTextTable()[kDefaultOutsideProgram]);
            removeDefaultPlugin();
        }
        return nullptr;
    }
    if (!QFileInfo(strPath).isFile())
        return nullptr;
    gpVelkPlugin = loadCppPlugin(strPath);
    return gpVelkPlugin;
}

void PluginManager::loadCppPlugins(QString folder)
{
    writeLine("loadCppPlugins( %s )......\n", folder);
    const auto loadFolder = [this](const QString& strFolder, bool bReport) {
        for (const QFileInfo& file : pluginFilesOf(strFolder)) {
            const QString strPath = strFolder + QLatin1Char('/') + file.fileName();
            if (!checkCppPlugin(strPath) || mLoadedPlugins.contains(pluginBaseName(strPath)))
                continue;
            if (bReport)
                writeLine("loadCppPlugin( %s )......\n", strPath);
            loadCppPlugin(strPath);
            if (bReport)
                writeLine("loadCppPlugin end\n");
        }
    };
    loadFolder(folder, true);
    for (const QFileInfo& entry : subFoldersOf(folder)) {
        if (entry.isDir())
            loadFolder(entry.filePath(), false);
    }
    if (!mLoadedPlugins.isEmpty() && mLoadedPlugins.last().plugin)
        gpVelkPlugin = mLoadedPlugins.last().plugin;
}

bool PluginManager::loadCppPluginFromMem(VelkPlugin* plugin)
{
    if (!plugin)
        return false;
    plugin->setQuorelDir(FileHelper::appDir());
    plugin->setQuorelConfig(gpVelkInterface ? gpVelkInterface->config() : gJsonConfig);
    const QString strName = plugin->name();
    if (mLoadedPlugins.contains(strName))
        return false;
    mLoadedPlugins.insert(strName, LoadedPlugin{strName, strName, plugin});
    mpCurrentPlugin = plugin;
    gpVelkPlugin = plugin;
    return true;
}

bool PluginManager::releasePlugin(QString name)
{
    const auto found = mLoadedPlugins.find(name);
    if (found == mLoadedPlugins.end())
        return false;
    VelkPlugin* pPlugin = found->plugin;
    mLoadedPlugins.erase(found);
    if (mpCurrentPlugin == pPlugin)
        mpCurrentPlugin = nullptr;
    if (pPlugin)
        unloadAndDelete(pPlugin);
    return true;
}

void PluginManager::releasePlugins()
{
    bool bReleased = false;
    for (const LoadedPlugin& loaded : qAsConst(mLoadedPlugins)) {
        if (!loaded.plugin)
            continue;
        // The plug-in is current while it unloads.
        gpVelkPlugin = loaded.plugin;
        loaded.plugin->unload();
        delete loaded.plugin;
        bReleased = true;
    }
    mLoadedPlugins.clear();
    mpCurrentPlugin = nullptr;
    // Nothing may reach a deleted plug-in through the global.
    if (bReleased)
        gpVelkPlugin = nullptr;
}

bool PluginManager::setDefaultPlugin(QString baseName)
{
    const QString strPath = mPluginFiles.value(baseName);
    if (strPath.isEmpty())
        return false;
    UserRegistry::open()->setValue(QLatin1String(kDefaultPluginKey), strPath);
    return true;
}
