#include "VELK_WIN/panels/ConfigJsonSettingDialog.h"

#include "VELK_DB/records/config/AutoSaveSettings.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VELK_WIN/common/ConfigFile.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

void writeConfigText(const QByteArray& text)
{
    QFile file(ConfigFile::path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void writeConfigObject(const QJsonObject& object)
{
    writeConfigText(QJsonDocument(object).toJson());
}

QJsonObject configOnDisk()
{
    QFile file(ConfigFile::path());
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

template <typename T>
T* field(ConfigJsonSettingDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no field %s", name);
    return widget;
}

// A root whose simulation answers that it runs.
class SettingsRunningSimu : public SimuInterface
{
public:
    bool isRunning() override { return true; }
};

class SettingsRunningRoot : public VelkInterface
{
public:
    SimuInterface* simuInterface() override { return &simu; }
    SettingsRunningSimu simu;
};

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(ConfigFile::path());
        gJsonConfig = QJsonObject();
        gbAutoSave = true;
        gAutoSaveStep = 50;
        ConfigJsonSettingDialog::setRefreshRateSource([] { return 60.0; });
    }

    void cleanup()
    {
        ConfigJsonSettingDialog::setRefreshRateSource({});
        UiPrompt::setFileAnswerer({});
        gpView = nullptr;
    }

    void savesEveryKeyAndKeepsTheOthers()
    {
        const QJsonObject stored{{"__threadcount", 8},
                                 {"__language", "en_US"},
                                 {"__netid", 7},
                                 {"__dbhost", "db.local"},
                                 {"__dbport", 5433},
                                 {"__dbpassword", "s3cret"},
                                 {"__todbpassword", "export-pw"},
                                 {"__mergeeffectdist", 42.5},
                                 {"__allowspopup", "yes"},
                                 {"osm_map_server", " OSM "}};
        writeConfigObject(stored);
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        QCOMPARE(gJsonConfig, stored);
        QCOMPARE(field<QComboBox>(dialog, "boxLanguage")->currentText(), QStringLiteral("en_US"));
        QVERIFY(!field<QComboBox>(dialog, "boxLanguage")->isEnabled());
        QCOMPARE(field<QSpinBox>(dialog, "boxNetId")->value(), 7);
        QCOMPARE(field<QLineEdit>(dialog, "editPort")->text(), QStringLiteral("5433"));
        QCOMPARE(field<QComboBox>(dialog, "boxOsmMapServer")->currentText(), QStringLiteral("OpenStreetMap"));
        // Not a JSON boolean: false.
        QVERIFY(!field<QCheckBox>(dialog, "boxAllowsPopUp")->isChecked());
        for (const char* name : {"editDBPassWord", "editTodbPassWord"})
            QCOMPARE(field<QLineEdit>(dialog, name)->echoMode(), QLineEdit::Password);

        field<QCheckBox>(dialog, "boxOpenAutoSave")->setChecked(false);
        field<QSpinBox>(dialog, "boxAutoSaveStepNumber")->setValue(120);
        QSignalSpy chosen(&dialog, &ConfigJsonSettingDialog::osmMapServerChosen);
        field<QPushButton>(dialog, "btnSave")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toString(), QStringLiteral("openstreetmap"));

        const QJsonObject saved = configOnDisk();
        QCOMPARE(saved, gJsonConfig);
        QCOMPARE(saved.size(), 34);   // the dialog's keys and the one it does not know
        QCOMPARE(saved.value("__threadcount").toInt(), 8);
        QCOMPARE(saved.value("__language").toString(), QStringLiteral("en_US"));
        QCOMPARE(saved.value("__netid").toInt(), 7);
        QCOMPARE(saved.value("__dbport").toInt(), 5433);
        QCOMPARE(saved.value("__dbpassword").toString(), QStringLiteral("s3cret"));
        QCOMPARE(saved.value("__todbpassword").toString(), QStringLiteral("export-pw"));
        QCOMPARE(saved.value("__mergeeffectdist").toDouble(), 42.5);
        QCOMPARE(saved.value("__todbhost").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(saved.value("__todbport").toInt(), 5432);
        QCOMPARE(saved.value("osm_map_server").toString(), QStringLiteral("openstreetmap"));
        QCOMPARE(saved.value("__autosave").toBool(true), false);
        QCOMPARE(gbAutoSave, false);
        QCOMPARE(gAutoSaveStep, 120);
        // Owner, group and others only (Qt's "user" bits repeat the owner's).
        QCOMPARE(QFileInfo(ConfigFile::path()).permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void netIdAndPortsAsSaved_data()
    {
        QTest::addColumn<int>("netId");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QJsonValue>("savedNetId");
        QTest::addColumn<int>("savedPort");
        QTest::newRow("-1 keeps the file's id") << -1 << QStringLiteral("5432") << QJsonValue(3) << 5432;
        QTest::newRow("0 is written") << 0 << QStringLiteral("15432") << QJsonValue(0) << 15432;
        QTest::newRow("letters in the port save 0") << 9 << QStringLiteral("pg") << QJsonValue(9) << 0;
    }

    void netIdAndPortsAsSaved()
    {
        QFETCH(int, netId);
        QFETCH(QString, port);
        QFETCH(QJsonValue, savedNetId);
        QFETCH(int, savedPort);
        writeConfigObject({{"__netid", 3}});
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        field<QSpinBox>(dialog, "boxNetId")->setValue(netId);
        field<QLineEdit>(dialog, "editPort")->setText(port);
        dialog.saveConfig();
        QCOMPARE(configOnDisk().value("__netid"), savedNetId);
        QCOMPARE(configOnDisk().value("__dbport").toInt(), savedPort);
    }

    void mapServerNames_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("shown");
        QTest::newRow("osm in capitals with blanks") << QJsonValue(" OSM ") << "openstreetmap" << "OpenStreetMap";
        QTest::newRow("bzh") << QJsonValue("bzh") << "openstreetmap" << "OpenStreetMap";
        QTest::newRow("TDT") << QJsonValue("TDT") << "tianditu" << "天地图";
        QTest::newRow("tianditu_vec") << QJsonValue("tianditu_vec") << "tianditu" << "天地图";
        QTest::newRow("unknown name") << QJsonValue("bing") << "auto" << "Auto";
        QTest::newRow("not a string") << QJsonValue(3) << "auto" << "Auto";
    }

    void mapServerNames()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, normalised);
        QFETCH(QString, shown);
        if (stored.isString())
            QCOMPARE(ConfigJsonSettingDialog::normalizeOsmMapServer(stored.toString()), normalised);
        writeConfigObject({{"osm_map_server", stored}});
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        QCOMPARE(field<QComboBox>(dialog, "boxOsmMapServer")->currentText(), shown);
        dialog.saveConfig();
        QCOMPARE(configOnDisk().value("osm_map_server").toString(), normalised);
    }

    void refreshRateFollowsTheScreen_data()
    {
        QTest::addColumn<double>("screen");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("titleEnd");
        QTest::newRow("144 on a 60 Hz screen") << 60.0 << QJsonValue(144) << 60 << 60 << ":60HZ";
        QTest::newRow("30 on a 60 Hz screen") << 60.0 << QJsonValue(30) << 60 << 30 << ":60HZ";
        QTest::newRow("2 is raised to 5") << 60.0 << QJsonValue(2) << 60 << 5 << ":60HZ";
        QTest::newRow("no key shows the screen") << 60.0 << QJsonValue(QJsonValue::Undefined) << 60 << 60 << ":60HZ";
        QTest::newRow("59.94 Hz screen") << 59.94 << QJsonValue(QJsonValue::Undefined) << 59 << 59 << ":59.94HZ";
        QTest::newRow("no credible screen rate") << 4.0 << QJsonValue(144) << 1000 << 144 << "显示器刷新频率";
    }

    void refreshRateFollowsTheScreen()
    {
        QFETCH(double, screen);
        QFETCH(QJsonValue, stored);
        QFETCH(int, maximum);
        QFETCH(int, shown);
        QFETCH(QString, titleEnd);
        ConfigJsonSettingDialog::setRefreshRateSource([screen] { return screen; });
        QJsonObject config;
        if (!stored.isUndefined())
            config.insert("__refreshrate", stored);
        writeConfigObject(config);
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        auto* box = field<QSpinBox>(dialog, "boxRefreshRate");
        QCOMPARE(box->maximum(), maximum);
        QCOMPARE(box->value(), shown);
        QVERIFY2(field<QGroupBox>(dialog, "groupRefreshRate")->title().endsWith(titleEnd),
                 qPrintable(field<QGroupBox>(dialog, "groupRefreshRate")->title()));
    }

    void unreadableFileIsNeverReplaced_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("{\"__dbpassword\": \"secret\", oops");
        QTest::newRow("a JSON array") << QByteArray("[1, 2]");
    }

    void unreadableFileIsNeverReplaced()
    {
        QFETCH(QByteArray, text);
        writeConfigText(text);
        const QJsonObject running{{"__dbhost", "kept"}};
        gJsonConfig = running;
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        QCOMPARE(gJsonConfig, running);
        QSignalSpy chosen(&dialog, &ConfigJsonSettingDialog::osmMapServerChosen);
        field<QCheckBox>(dialog, "boxOpenAutoSave")->setChecked(false);
        dialog.saveConfig();
        QFile file(ConfigFile::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
        QCOMPARE(gJsonConfig, running);
        QCOMPARE(gbAutoSave, true);
        QCOMPARE(chosen.size(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void closingWritesNothing()
    {
        writeConfigObject({{"__dbhost", "a"}});
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        field<QLineEdit>(dialog, "editHost")->setText(QStringLiteral("b"));
        field<QPushButton>(dialog, "btnClose")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(configOnDisk(), (QJsonObject{{"__dbhost", "a"}}));
    }

    void networkFileChoice()
    {
        writeConfigObject({{"__netfilepath", "/nets/old.velk"}});
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        QString answer;
        UiPrompt::FileRequest asked;
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest& request) {
            asked = request;
            return answer;
        });
        auto* path = field<QLineEdit>(dialog, "editNetFilePath");
        field<QPushButton>(dialog, "btnNetFilePath")->click();
        QCOMPARE(asked.kind, UiPrompt::ChooserKind::OpenFile);
        QCOMPARE(asked.filter, QStringLiteral("QUOREL Files (*.velk)"));
        QCOMPARE(path->text(), QStringLiteral("/nets/old.velk"));
        answer = QStringLiteral("/nets/new.velk");
        field<QPushButton>(dialog, "btnNetFilePath")->click();
        QCOMPARE(path->text(), answer);
        field<QPushButton>(dialog, "btnClear")->click();
        dialog.saveConfig();
        QCOMPARE(configOnDisk().value("__netfilepath"), QJsonValue(QString()));
    }

    void viewSwitchesApplyAtOnce()
    {
        auto view = std::make_unique<GraphicsView>();
        view->mbEnableRefreshSmooth = false;
        view->mbDisplayRefreshRate = false;
        gpView = view.get();
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        auto* smooth = field<QCheckBox>(dialog, "boxEnableSmooth");
        QVERIFY(!smooth->isChecked());
        QVERIFY(!view->mbSmoothSetByUser);
        smooth->setChecked(true);
        QVERIFY(view->mbEnableRefreshSmooth);
        QVERIFY(view->mbSmoothSetByUser);
        field<QCheckBox>(dialog, "boxDisplayRefreshRate")->setChecked(true);
        QVERIFY(view->mbDisplayRefreshRate);
        dialog.closeWindow();
        QVERIFY(view->mbEnableRefreshSmooth);
    }

    void smoothingRefusedDuringARun_data()
    {
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<bool>("taken");
        QTest::newRow("accuracy 25: the automatic rule stays") << 25 << false;
        QTest::newRow("accuracy 10: taken") << 10 << true;
    }

    void smoothingRefusedDuringARun()
    {
        QFETCH(int, accuracy);
        QFETCH(bool, taken);
        auto view = std::make_unique<GraphicsView>();
        view->mbEnableRefreshSmooth = false;
        gpView = view.get();
        SettingsRunningRoot root;
        VelkInterface* pOldRoot = gpVelkInterface;
        gpVelkInterface = &root;
        const int oldAccuracy = gSimuConfig.mSimuAccuracy;
        gSimuConfig.mSimuAccuracy = accuracy;
        gSimuConfig.setAcceMultiples(1);
        ConfigJsonSettingDialog dialog;
        dialog.openWindow();
        auto* smooth = field<QCheckBox>(dialog, "boxEnableSmooth");
        smooth->setChecked(true);
        QCOMPARE(smooth->isChecked(), taken);
        QCOMPARE(view->mbEnableRefreshSmooth, taken);
        QCOMPARE(view->mbSmoothSetByUser, taken);
        gpVelkInterface = pOldRoot;
        gSimuConfig.mSimuAccuracy = oldAccuracy;
    }
};

QUOREL_TEST_MAIN(TestSettingsDialog)
#include "tst_SettingsDialog.moc"
