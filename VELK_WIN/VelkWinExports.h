#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

class QWidget;
class VelkInterface;
class VelkPlugin;

// The entry points of the user-interface library. The window factories and
// quorel() are resolved by name at run time by the launcher and by hosts;
// each creates the one main window, which the caller owns.
extern "C" {
VELK_WIN_EXPORT QWidget* classFactory(bool bShowMaximized);
VELK_WIN_EXPORT QWidget* classFactoryWithArgv(char** argv, int argc);
// szJson: UTF-8 JSON text; anything but an object gives an empty configuration.
VELK_WIN_EXPORT QWidget* classFactoryWithConfig(const char* szJson);
// "VELK_WIN", valid for the life of the process.
VELK_WIN_EXPORT const char* name();
// The plug-in the main window's doLoadPlugin loads from the plug-in folder.
VELK_WIN_EXPORT void setDefaultPlugin(const char* szPluginName);
// Loads this library from the program folder again and creates the main
// window through classFactory; null when that fails.
VELK_WIN_EXPORT QWidget* quorel(bool bShow);
}

// The rendezvous globals for hosts (two exported names each).
VELK_WIN_EXPORT const VelkInterface* quorelIFace();
VELK_WIN_EXPORT const VelkInterface* zorlIFace();
VELK_WIN_EXPORT const VelkPlugin* quorelPlugin();
VELK_WIN_EXPORT const VelkPlugin* zorlPlugin();

// Name of a plug-in library; written only by setDefaultPlugin.
VELK_WIN_EXPORT extern QString gDefaultPlugin;

// The library's own exported class; it carries nothing.
class VELK_WIN_EXPORT VELK_WIN
{
public:
    VELK_WIN() = default;
};

// The screen query of the launcher and the embedding start-up.
class VELK_WIN_EXPORT ScreenHelperWin
{
public:
    // The primary screen as this process sees it (logical size), its size in
    // device pixels and their ratio. False, writing nothing, without a screen.
    static bool screenPropties(int& nWidth, int& nHeight, int& nPixelWidth, int& nPixelHeight, double& dScale);
};

// Stores the screen scale (1.0 when the screen cannot be asked) as
// "monitorScale" in the user's registry, for the main window's dialog scaling.
VELK_WIN_EXPORT void recordMonitorScale();

// The start-up of an embedding host (a Python or Java program driving the
// system through the programming interface).
class VELK_WIN_EXPORT QuorelFactory
{
public:
    QuorelFactory();
    QuorelFactory(const QuorelFactory& other);
    QuorelFactory(QuorelFactory&& other) noexcept;
    QuorelFactory& operator=(const QuorelFactory& other);
    QuorelFactory& operator=(QuorelFactory&& other) noexcept;
    ~QuorelFactory();

    // Starts the whole user interface for the host and answers the root
    // interface, null when the main window cannot be created. With the
    // language "java" ("__secdevlang", any case) it makes the application
    // object itself and returns only when its event loop ends.
    VelkInterface* build(VelkPlugin* pPlugin, QJsonObject jsonConfig);

    const QString& language() const { return mLanguage; }

private:
    void* mpOpaque = nullptr;
    QString mLanguage;
};
