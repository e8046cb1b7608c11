#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

class VELK;
class VelkPlugin;

// One accepted plug-in: the base name of its library, the library's file name
// as the loader reports it, and the plug-in object (owned by the manager).
// A plug-in handed over in memory has its name in both texts.
struct LoadedPlugin
{
    QString baseName;
    QString filePath;
    VelkPlugin* plugin = nullptr;
};

// Finds plug-in libraries ("lib<name>.so" in the plug-in folder and its
// direct sub-folders), loads, initialises and checks them, keeps the accepted
// ones by plug-in name, and keeps the user's default plug-in in the registry.
// Owns every registered plug-in object; a library once loaded stays loaded.
// GUI thread only. Progress goes to standard output in plain lines.
//
// Base names compare without the "lib" prefix and the suffix: the library
// "libFerrolinPlugin.so" has the base name "FerrolinPlugin".
class VELK_WIN_EXPORT PluginManager : public QObject
{
    Q_OBJECT

public:
    explicit PluginManager(VELK* mainWindow);
    // Releases the plug-ins still registered.
    ~PluginManager() override;

    // True when the library loads and exports name, description, category and version.
    bool checkCppPlugin(const QString& path);
    bool checkCppPlugin(const QString& path, QString name);
    // Adds the plug-in files of the folder and of its direct sub-folders to
    // the found-library list (the folder's own files win); does not clear it.
    void listCppPlugins(QString folder);
    // Loads, creates, initialises and checks one plug-in; the accepted
    // plug-in (registered and current in the manager), or null.
    VelkPlugin* loadCppPlugin(QString path);
    // Loads the folder's library of that base name unless loaded, then makes
    // the registry default (or the last registered plug-in) gpVelkPlugin.
    void loadCppPlugin(QString folder, QString name);
    VelkPlugin* loadCppDefaultPlugin();
    void loadCppPlugins(QString folder);
    // Registers a plug-in an embedding host made and initialised itself;
    // false when a plug-in of that name is registered.
    bool loadCppPluginFromMem(VelkPlugin* plugin);
    bool releasePlugin(QString name);
    void releasePlugins();
    // Stores the found library of that base name as the registry default.
    bool setDefaultPlugin(QString baseName);

    const QMap<QString, LoadedPlugin>& loadedPlugins() const { return mLoadedPlugins; }
    // Base name -> full path of the plug-in libraries found by listCppPlugins.
    const QMap<QString, QString>& pluginFiles() const { return mPluginFiles; }
    void clearPluginFiles() { mPluginFiles.clear(); }
    VelkPlugin* currentPlugin() const { return mpCurrentPlugin; }

    // "…/libFerrolinPlugin.so" -> "FerrolinPlugin" (up to the first dot, without "lib").
    static QString pluginBaseName(const QString& path);
    // The registry default ("__pluginlibpath"), empty when none.
    static QString defaultPluginPath();
    static void removeDefaultPlugin();

private:
    // Unloads and deletes a plug-in object (gpVelkPlugin is cleared when it
    // pointed to it).
    static void unloadAndDelete(VelkPlugin* plugin);
    void addFolderFiles(const QString& folder, bool bReplace);

    QMap<QString, LoadedPlugin> mLoadedPlugins;
    QMap<QString, QString> mPluginFiles;
    VelkPlugin* mpCurrentPlugin = nullptr;
    VELK* mpMainWindow = nullptr;
};
