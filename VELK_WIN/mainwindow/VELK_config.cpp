#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/config/AutoSaveSettings.h"

#include "VELK_WIN/common/ConfigFile.h"
#include "VELK_WIN/mainwindow/RunOutputConfig.h"

#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>
#include <QtCore/QSettings>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

namespace VELKConfig {

constexpr char kRecentKey[] = "__recentopen";
constexpr char kRecentPathKey[] = "__netfilepath";
constexpr char kMapServerKey[] = "osm_map_server";
constexpr char kFileToolBarKey[] = "__showtoolbar_file";
// More hidden tool bars than this at start shows them all again.
constexpr int kMostHiddenToolBars = 3;

struct ToolBarRestore
{
    const char* key;
    QToolBar* VELKClass::*toolBar;
    QAction* VELKClass::*toggle;
};

// In restoring order; the file tool bar is never forced.
const ToolBarRestore kToolBarRestores[] = {
    {kFileToolBarKey, &VELKClass::fileToolBar, &VELKClass::actionToolFile},
    {"__showtoolbar_operinfo", &VELKClass::operInfoToolBar, &VELKClass::actionToolOperInfo},
    {"__showtoolbar_oper", &VELKClass::operToolBar, &VELKClass::actionToolOper},
    {"__showtoolbar_netedit", &VELKClass::netToolBar, &VELKClass::actionToolNetEdit},
    {"__showtoolbar_pedestrian", &VELKClass::pedestrianToolBar, &VELKClass::actionToolPedestrian},
    {"__showtoolbar_netconfig", &VELKClass::systemToolBar, &VELKClass::actionToolNetConfig},
    {"__showtoolbar_simu", &VELKClass::simuToolBar, &VELKClass::actionToolSimu},
};

QString programFolder()
{
    QString strFolder = FileHelper::appDir();
    strFolder.chop(1);
    return strFolder;
}

// The object of a new configuration file.
QJsonObject defaultConfiguration(const SimulateConfiguration& simu, bool bLampColorEnabled)
{
    QJsonObject object;
    object.insert(QLatin1String(kRecentKey), QJsonArray());
    RunOutputConfig::addDefaults(object, simu, bLampColorEnabled, programFolder());
    for (const ToolBarRestore& row : kToolBarRestores)
        object.insert(QLatin1String(row.key), true);
    object.insert(QLatin1String(kMapServerKey), QStringLiteral("auto"));
    object.insert(QStringLiteral("__models_actived"), RunOutputConfig::joinActiveModels(simu.mActivedModels));
    return object;
}

} // namespace VELKConfig

using namespace VELKConfig;

SimulateConfiguration* VELK::runConfiguration()
{
    // The engine's run configuration joins here with the engine library.
    return nullptr;
}

void VELK::initConfigV4()
{
    mRecentNetActions.clear();
    // Until the engine publishes its run configuration the file is still read
    // and normalised, into a configuration of this call.
    SimulateConfiguration localRunConfig;
    SimulateConfiguration& simu = runConfiguration() ? *runConfiguration() : localRunConfig;
    simu.mActivedModels = RunOutputConfig::switchableModels();
    const bool bLampColorEnabled = ui.actionLampColor->isEnabled();
    const QString strPath = ConfigFile::path();

    const ConfigFile::Contents contents = ConfigFile::read(strPath);
    if (contents.state == ConfigFile::State::Missing) {
        ConfigFile::write(strPath, defaultConfiguration(simu, bLampColorEnabled));
        return;
    }
    if (contents.state == ConfigFile::State::Unreadable)
        return;
    // Unparsed text reads as an empty object; the writer keeps the text itself.
    QJsonObject object = contents.object;
    bool bChanged = false;

    restoreRecentOpen(object);
    RunOutputConfig::apply(object, simu, bLampColorEnabled, programFolder());
    const QJsonValue showOnlineMap = object.value(QStringLiteral("__showonlinemap"));
    if (!showOnlineMap.isUndefined())
        mbShowOnlineMap = showOnlineMap.toBool(true);
    // The map-tile downloader takes the server name and the access key
    // ("__geoapikey") when it is part of the interface.
    if (object.value(QLatin1String(kMapServerKey)).toString().trimmed().isEmpty()) {
        object.insert(QLatin1String(kMapServerKey), QStringLiteral("auto"));
        bChanged = true;
    }

    int nHidden = 0;
    for (const ToolBarRestore& row : kToolBarRestores) {
        const QJsonValue value = object.value(QLatin1String(row.key));
        if (qstrcmp(row.key, kFileToolBarKey) != 0 && value.isBool() && !value.toBool())
            ++nHidden;
    }
    const bool bShowAll = nHidden > kMostHiddenToolBars;
    const QJsonValue fileToolBar = object.value(QLatin1String(kFileToolBarKey));
    if (fileToolBar.isUndefined() || !fileToolBar.toBool(true)) {
        object.insert(QLatin1String(kFileToolBarKey), true);
        bChanged = true;
    }
    for (const ToolBarRestore& row : kToolBarRestores) {
        const bool bForce = qstrcmp(row.key, kFileToolBarKey) != 0;
        restoreToolBarVisibility(object, QLatin1String(row.key), ui.*row.toggle, ui.*row.toolBar, bForce, bShowAll,
                                 bChanged);
    }
    // A missing key leaves the automatic save as it is.
    const QJsonValue autoSave = object.value(QStringLiteral("__autosave"));
    if (autoSave.isBool())
        gbAutoSave = autoSave.toBool();
    const QJsonValue autoSaveStep = object.value(QStringLiteral("__autosavestep"));
    if (autoSaveStep.isDouble())
        gAutoSaveStep = autoSaveStep.toInt(gAutoSaveStep);

    if (bChanged)
        ConfigFile::write(strPath, object);
}

void VELK::restoreRecentOpen(const QJsonObject& config)
{
    QAction* pAnchor = mpTopRecentAction;
    QAction* pFirstAdded = nullptr;
    const QJsonArray recent = config.value(QLatin1String(kRecentKey)).toArray();
    for (const QJsonValue& entry : recent) {
        const QString strPath = entry.toObject().value(QLatin1String(kRecentPathKey)).toString();
        if (strPath.isEmpty() || !QFileInfo(strPath).isFile())
            continue;
        auto* pAction = new QAction(strPath, ui.menuRecentOpen);
        ui.menuRecentOpen->insertAction(pAnchor, pAction);
        mRecentNetActions.insert(strPath, pAction);
        if (!pFirstAdded)
            pFirstAdded = pAction;
    }
    // Entries added while the program runs go above the restored list.
    if (pFirstAdded)
        mpTopRecentAction = pFirstAdded;
}

void VELK::setConfigProperty(QString key, QVariant value)
{
    if (!value.isValid() || value.isNull())
        return;
    gJsonConfig.remove(key);
    gJsonConfig.insert(key, QJsonValue::fromVariant(value));
}

void VELK::updateConfigRecentOpen()
{
    NetInterface* pNet = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    const QString strPath = pNet ? pNet->netFilePath() : QString();
    if (!strPath.isEmpty() && !mRecentNetActions.contains(strPath)) {
        auto* pAction = new QAction(strPath, ui.menuRecentOpen);
        ui.menuRecentOpen->addAction(pAction);
        mRecentNetActions.insert(strPath, pAction);
    }
    saveConfigRecentOpen();
}

void VELK::saveConfigRecentOpen()
{
    const QString strPath = ConfigFile::path();
    QJsonObject object = ConfigFile::read(strPath).object;
    QJsonArray recent;
    for (QAction* pAction : ui.menuRecentOpen->actions()) {
        if (pAction->text().contains(QLatin1String(".velk")))
            recent.append(QJsonObject{{QLatin1String(kRecentPathKey), pAction->text()}});
    }
    object.insert(QLatin1String(kRecentKey), recent);
    ConfigFile::write(strPath, object);
}

void VELK::writeDataToReg(QString name, QVariant value)
{
    UserRegistry::open()->setValue(name, value);
}

QVariant VELK::readDataFromReg(QString key)
{
    return UserRegistry::open()->value(key);
}
