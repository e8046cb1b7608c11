#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

class CustomerGui;
class CustomerNet;
class CustomerSimulator;

// Base of every plug-in: its identity, where it was loaded from, the host's
// configuration, and the three hook objects. The plug-in owns its hook objects
// and returns the same ones for its whole life; the host owns the plug-in.
class VELKINTERFACES_EXPORT VelkPlugin
{
public:
    explicit VelkPlugin(const QString& name = QStringLiteral("defaultPlugin"),
                        const QString& description = QString(),
                        const QString& category = QString(),
                        const QString& version = QString(),
                        const QString& uuid = QString());
    VelkPlugin(const VelkPlugin& other);
    VelkPlugin& operator=(const VelkPlugin& other);

    virtual ~VelkPlugin();
    // Called once after setLibrary, setQuorelDir and setQuorelConfig.
    virtual void init();
    // Called before the host deletes the plug-in.
    virtual void unload();
    // Asked right after init(): false makes the host unload and delete the plug-in.
    virtual bool isChecked();
    virtual CustomerGui* customerGui();
    virtual CustomerNet* customerNet();
    // Called from engine threads too: must return the same object, without side effects.
    virtual CustomerSimulator* customerSimulator();
    virtual void enableActions();
    virtual void unEnableActions();
    // Generic entry: method name and argument layout are agreed between caller and plug-in.
    virtual void callMethod(QString method, QList<void*> args);
    virtual QString projName();

    QString& name();
    const QString& name() const;
    QString& description();
    const QString& description() const;
    QString& category();
    const QString& category() const;
    QString& version();
    const QString& version() const;
    QString& uuid();
    const QString& uuid() const;

    QString library();
    QString workspace();
    QString pluginFileName();
    QString pluginFileBaseName();
    QString pluginFileSuffix();
    QString quorelDir();
    QJsonObject quorelConfig();

    // Keeps the path and derives workspace (folder ending in "/"), file name,
    // base name (up to the first dot) and last suffix from it.
    void setLibrary(QString path);
    void setWorkspace(QString dir);
    void setQuorelDir(QString dir);
    void setQuorelConfig(QJsonObject config);
    void setConfigProperty(QString key, QJsonValue value);

    // Tells code running as a plug-in from code inside an embedding program.
    static bool isPlugin();
    static void setIsPlugin(bool isPlugin);

private:
    QString mName;
    QString mDescription;
    QString mCategory;
    QString mVersion;
    QString mUuid;
    QJsonObject mConfig;
    QString mQuorelDir;
    QString mLibrary;
    QString mWorkspace;
    QString mPluginFileBaseName;
    QString mPluginFileName;
    QString mPluginFileSuffix;

    static bool sbIsPlugin;
};
