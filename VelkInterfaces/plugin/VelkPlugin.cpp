#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

bool VelkPlugin::sbIsPlugin = true;

VelkPlugin::VelkPlugin(const QString& name, const QString& description, const QString& category,
                       const QString& version, const QString& uuid)
    : mName(name), mDescription(description), mCategory(category), mVersion(version), mUuid(uuid)
{
}

VelkPlugin::VelkPlugin(const VelkPlugin& other) = default;
VelkPlugin& VelkPlugin::operator=(const VelkPlugin& other) = default;
VelkPlugin::~VelkPlugin() = default;

void VelkPlugin::init() {}
void VelkPlugin::unload() {}
bool VelkPlugin::isChecked() { return true; }
CustomerGui* VelkPlugin::customerGui() { return nullptr; }
CustomerNet* VelkPlugin::customerNet() { return nullptr; }
CustomerSimulator* VelkPlugin::customerSimulator() { return nullptr; }
void VelkPlugin::enableActions() {}
void VelkPlugin::unEnableActions() {}
void VelkPlugin::callMethod(QString method, QList<void*> args) {}
QString VelkPlugin::projName() { return mName; }

QString& VelkPlugin::name() { return mName; }
const QString& VelkPlugin::name() const { return mName; }
QString& VelkPlugin::description() { return mDescription; }
const QString& VelkPlugin::description() const { return mDescription; }
QString& VelkPlugin::category() { return mCategory; }
const QString& VelkPlugin::category() const { return mCategory; }
QString& VelkPlugin::version() { return mVersion; }
const QString& VelkPlugin::version() const { return mVersion; }
QString& VelkPlugin::uuid() { return mUuid; }
const QString& VelkPlugin::uuid() const { return mUuid; }

QString VelkPlugin::library() { return mLibrary; }
QString VelkPlugin::workspace() { return mWorkspace; }
QString VelkPlugin::pluginFileName() { return mPluginFileName; }
QString VelkPlugin::pluginFileBaseName() { return mPluginFileBaseName; }
QString VelkPlugin::pluginFileSuffix() { return mPluginFileSuffix; }
QString VelkPlugin::quorelDir() { return mQuorelDir; }
QJsonObject VelkPlugin::quorelConfig() { return mConfig; }

void VelkPlugin::setLibrary(QString path)
{
    mLibrary = path;
    // Backslashes are plain characters on Linux: turn them into separators first,
    // so a Windows-style path still splits into folder and file name.
    const QFileInfo info(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QString folder = info.dir().path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    mWorkspace = folder;
    mPluginFileSuffix = info.suffix();
    mPluginFileBaseName = info.baseName();
    mPluginFileName = info.fileName();
}

void VelkPlugin::setWorkspace(QString dir) { mWorkspace = dir; }
void VelkPlugin::setQuorelDir(QString dir) { mQuorelDir = dir; }
void VelkPlugin::setQuorelConfig(QJsonObject config) { mConfig = config; }
void VelkPlugin::setConfigProperty(QString key, QJsonValue value) { mConfig.insert(key, value); }

bool VelkPlugin::isPlugin() { return sbIsPlugin; }
void VelkPlugin::setIsPlugin(bool isPlugin) { sbIsPlugin = isPlugin; }
