// Reading the fields from "config.json" and saving them back, and the two
// view switches that apply at once.
#include "VELK_WIN/panels/ConfigJsonSettingDialog.h"

#include "VELK_DB/records/config/AutoSaveSettings.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/common/ConfigFile.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace {

// The field pairs of the file: keys and the widgets that show them.
struct CjsTextField
{
    const char* key;
    QLineEdit* edit;
};

void cjsSelectText(QComboBox* box, const QJsonObject& config, const char* key)
{
    if (!config.contains(QLatin1String(key)))
        return;
    const int index = box->findText(config.value(QLatin1String(key)).toString());
    if (index >= 0)
        box->setCurrentIndex(index);
}

void cjsReadBool(QCheckBox* box, const QJsonObject& config, const char* key)
{
    if (config.contains(QLatin1String(key)))
        box->setChecked(config.value(QLatin1String(key)).toBool(false));
}

void cjsReadInt(QSpinBox* box, const QJsonObject& config, const char* key)
{
    if (config.contains(QLatin1String(key)))
        box->setValue(config.value(QLatin1String(key)).toInt());
}

void cjsReadDouble(QDoubleSpinBox* box, const QJsonObject& config, const char* key)
{
    if (config.contains(QLatin1String(key)))
        box->setValue(config.value(QLatin1String(key)).toDouble());
}

void cjsReadPort(QLineEdit* edit, const QJsonObject& config, const char* key)
{
    if (config.contains(QLatin1String(key)))
        edit->setText(QString::number(config.value(QLatin1String(key)).toInt()));
}

// A port that is not a whole number is saved as 0.
int cjsPort(const QLineEdit* edit)
{
    bool bOk = false;
    const int port = edit->text().toInt(&bOk);
    return bOk ? port : 0;
}

} // namespace

void ConfigJsonSettingDialog::readConfig()
{
    // A file that could not be read or parsed leaves the running configuration
    // as it is, so that saving cannot put a near-empty object in its place.
    const ConfigFile::Contents contents = ConfigFile::read(ConfigFile::path());
    if (contents.state == ConfigFile::State::Parsed || contents.state == ConfigFile::State::Missing)
        gJsonConfig = contents.object;
    const QJsonObject& config = gJsonConfig;

    const CjsTextField textFields[] = {
        {"__netfilepath", editNetFilePath}, {"__dbhost", editHost},           {"__dbname", editDBName},
        {"__dbuser", editDBUser},           {"__dbpassword", editDBPassWord}, {"__todbhost", editTodbHost},
        {"__todbname", editTodbName},       {"__todbuser", editTodbUser},     {"__todbpassword", editTodbPassWord}};
    for (const CjsTextField& field : textFields) {
        if (config.contains(QLatin1String(field.key)))
            field.edit->setText(config.value(QLatin1String(field.key)).toString());
    }
    cjsSelectText(boxLanguage, config, "__language");
    cjsSelectText(boxDBDriver, config, "__dbdriver");
    cjsSelectText(boxTodbDriver, config, "__todbdriver");
    cjsReadPort(editPort, config, "__dbport");
    cjsReadPort(editTodbPort, config, "__todbport");

    cjsReadBool(boxAllowsPopUp, config, "__allowspopup");
    cjsReadBool(boxOpenDump, config, "__opendump");
    cjsReadBool(boxTimeByCPU, config, "__timebycpu");
    cjsReadBool(boxWriteSimuResult, config, "__writesimuresult");
    cjsReadBool(boxSimuAfterLoad, config, "__simuafterload");
    cjsReadBool(boxEnableAvoidDeadLock, config, "__enableavoiddeadlock");
    cjsReadBool(boxEnableInteractionSolution, config, "__enableinteractionsolution");
    cjsReadBool(boxDBV6, config, "__todb6");
    cjsReadDouble(mergeEffectDistDoubleSpinBox, config, "__mergeeffectdist");
    cjsReadDouble(divergeEffectDistDoubleSpinBox, config, "__divergeeffectdist");
    cjsReadInt(mergeEffectCountSpinBox, config, "__mergeeffectcount");
    cjsReadInt(divergeEffectCountSpinBox, config, "__divergeeffectcount");
    cjsReadInt(boxNetId, config, "__netid");

    const QJsonValue server = config.value(QStringLiteral("osm_map_server"));
    const int serverIndex =
        boxOsmMapServer->findData(normalizeOsmMapServer(server.isString() ? server.toString() : QStringLiteral("auto")));
    boxOsmMapServer->setCurrentIndex(serverIndex >= 0 ? serverIndex : 0);

    boxOpenAutoSave->setChecked(gbAutoSave);
    boxAutoSaveStepNumber->setValue(gAutoSaveStep);

    const bool bRatePresent = config.contains(QStringLiteral("__refreshrate"));
    const double dStored = config.value(QStringLiteral("__refreshrate")).toDouble();
    if (bRatePresent)
        boxRefreshRate->setValue(static_cast<int>(dStored));
    const double dScreen = screenRefreshRate();
    if (dScreen > kLowestCredibleRefreshRate) {
        boxRefreshRate->setMaximum(static_cast<int>(dScreen));
        boxRefreshRate->setValue(bRatePresent && dStored <= dScreen ? static_cast<int>(dStored)
                                                                    : static_cast<int>(dScreen));
    }

    // The view's running switches, not the file's; showing them changes nothing.
    if (gpView) {
        const QSignalBlocker smoothBlocker(boxEnableSmooth);
        const QSignalBlocker displayBlocker(boxDisplayRefreshRate);
        boxEnableSmooth->setChecked(gpView->mbEnableRefreshSmooth);
        boxDisplayRefreshRate->setChecked(gpView->mbDisplayRefreshRate);
    }
}

void ConfigJsonSettingDialog::saveConfig()
{
    QJsonObject config = gJsonConfig;
    config.insert(QStringLiteral("__language"), boxLanguage->currentText());
    config.insert(QStringLiteral("__netfilepath"), editNetFilePath->text());
    config.insert(QStringLiteral("__allowspopup"), boxAllowsPopUp->isChecked());
    config.insert(QStringLiteral("__opendump"), boxOpenDump->isChecked());
    config.insert(QStringLiteral("__refreshrate"), boxRefreshRate->value());
    config.insert(QStringLiteral("__timebycpu"), boxTimeByCPU->isChecked());
    config.insert(QStringLiteral("__writesimuresult"), boxWriteSimuResult->isChecked());
    config.insert(QStringLiteral("__simuafterload"), boxSimuAfterLoad->isChecked());
    config.insert(QStringLiteral("__enableinteractionsolution"), boxEnableInteractionSolution->isChecked());
    config.insert(QStringLiteral("__enableavoiddeadlock"), boxEnableAvoidDeadLock->isChecked());
    config.insert(QStringLiteral("__mergeeffectdist"), mergeEffectDistDoubleSpinBox->value());
    config.insert(QStringLiteral("__mergeeffectcount"), mergeEffectCountSpinBox->value());
    config.insert(QStringLiteral("__divergeeffectdist"), divergeEffectDistDoubleSpinBox->value());
    config.insert(QStringLiteral("__divergeeffectcount"), divergeEffectCountSpinBox->value());
    config.insert(QStringLiteral("__todb6"), boxDBV6->isChecked());
    config.insert(QStringLiteral("__dbdriver"), boxDBDriver->currentText());
    config.insert(QStringLiteral("__dbhost"), editHost->text());
    config.insert(QStringLiteral("__dbport"), cjsPort(editPort));
    config.insert(QStringLiteral("__dbname"), editDBName->text());
    config.insert(QStringLiteral("__dbuser"), editDBUser->text());
    config.insert(QStringLiteral("__dbpassword"), editDBPassWord->text());
    // -1 means no choice: the file keeps the id it has.
    if (boxNetId->value() >= 0)
        config.insert(QStringLiteral("__netid"), boxNetId->value());
    config.insert(QStringLiteral("__todbdriver"), boxTodbDriver->currentText());
    config.insert(QStringLiteral("__todbhost"), editTodbHost->text());
    config.insert(QStringLiteral("__todbport"), cjsPort(editTodbPort));
    config.insert(QStringLiteral("__todbname"), editTodbName->text());
    config.insert(QStringLiteral("__todbuser"), editTodbUser->text());
    config.insert(QStringLiteral("__todbpassword"), editTodbPassWord->text());
    config.insert(QStringLiteral("__autosave"), boxOpenAutoSave->isChecked());
    config.insert(QStringLiteral("__autosavestep"), boxAutoSaveStepNumber->value());
    config.insert(QStringLiteral("__enablerefreshsmooth"), boxEnableSmooth->isChecked());
    config.insert(QStringLiteral("__displayrefreshrate"), boxDisplayRefreshRate->isChecked());
    const QString strServer = boxOsmMapServer->currentData().toString();
    config.insert(QStringLiteral("osm_map_server"), strServer);

    // Written whole and owner read-write only; a file that cannot be read
    // (or holds text that is not a JSON object) is never replaced.
    const QString strPath = ConfigFile::path();
    const bool bWritten =
        ConfigFile::read(strPath).state != ConfigFile::State::Unreadable && ConfigFile::write(strPath, config);
    if (bWritten) {
        gJsonConfig = config;
        gbAutoSave = boxOpenAutoSave->isChecked();
        gAutoSaveStep = boxAutoSaveStepNumber->value();
    }
    emit osmMapServerChosen(strServer);
    close();
}

void ConfigJsonSettingDialog::onBoxEnableSmoothToggled(bool checked)
{
    if (!gpView)
        return;
    gpView->mbSmoothSetByUser = false;
    SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    if (pSimu && pSimu->isRunning()
        && !gpView->shouldRefreshSmooth(gSimuConfig.mSimuAccuracy, gSimuConfig.acceMultiples())) {
        // Unchecking runs this slot again with false, which ends here too.
        boxEnableSmooth->setChecked(false);
        return;
    }
    gpView->mbEnableRefreshSmooth = checked;
    gpView->mbSmoothSetByUser = true;
}

void ConfigJsonSettingDialog::onBoxDisplayRefreshRateToggled(bool checked)
{
    if (gpView)
        gpView->mbDisplayRefreshRate = checked;
}
