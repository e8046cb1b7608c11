#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The window that edits the global settings of "config.json" in the program
// folder. Saving sets its 33 keys in gJsonConfig, keeps every other key and
// writes the whole object through ConfigFile (owner read-write only); a file
// that could not be read or parsed is left as it is. The two database
// passwords live in "config.json" only and are shown masked. One instance,
// hidden between uses; its last geometry is kept in memory.
class VELK_WIN_EXPORT ConfigJsonSettingDialog : public QMainWindow
{
    Q_OBJECT

public:
    // mainWindow is not owned and not the parent.
    explicit ConfigJsonSettingDialog(QWidget* mainWindow = nullptr);

    void openWindow();

    // Maps a map-server name to "auto", "tianditu" or "openstreetmap".
    static QString normalizeOsmMapServer(const QString& name);

    // The primary screen's refresh rate; tests give their own.
    using RefreshRateSource = std::function<double()>;
    static RefreshRateSource setRefreshRateSource(RefreshRateSource source);
    // 0 without a primary screen.
    static double screenRefreshRate();
    // A screen rate counts only above this (Hz).
    static constexpr double kLowestCredibleRefreshRate = 4.0;

signals:
    // The chosen map-tile source, after every save (the main window applies it).
    void osmMapServerChosen(const QString& name);

public slots:
    void onBtnNetFilePath();
    void onBtnClear();
    void saveConfig();
    void closeWindow();
    void onBoxEnableSmoothToggled(bool checked);
    void onBoxDisplayRefreshRateToggled(bool checked);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void readConfig();

    QWidget* mpMainWindow = nullptr;
    QByteArray mGeometry;
    QString mRefreshGroupTitle;

    QTabWidget* tabWidget = nullptr;
    QComboBox* boxLanguage = nullptr;
    QLineEdit* editNetFilePath = nullptr;
    QPushButton* btnNetFilePath = nullptr;
    QPushButton* btnClear = nullptr;
    QCheckBox* boxAllowsPopUp = nullptr;
    QCheckBox* boxOpenDump = nullptr;
    QCheckBox* boxOpenAutoSave = nullptr;
    QSpinBox* boxAutoSaveStepNumber = nullptr;
    QComboBox* boxOsmMapServer = nullptr;
    QGroupBox* groupRefreshRate = nullptr;
    QSpinBox* boxRefreshRate = nullptr;
    QCheckBox* boxDisplayRefreshRate = nullptr;
    QCheckBox* boxEnableSmooth = nullptr;
    QCheckBox* boxTimeByCPU = nullptr;
    QCheckBox* boxWriteSimuResult = nullptr;
    QCheckBox* boxSimuAfterLoad = nullptr;
    QDoubleSpinBox* mergeEffectDistDoubleSpinBox = nullptr;
    QSpinBox* mergeEffectCountSpinBox = nullptr;
    QDoubleSpinBox* divergeEffectDistDoubleSpinBox = nullptr;
    QSpinBox* divergeEffectCountSpinBox = nullptr;
    QCheckBox* boxEnableAvoidDeadLock = nullptr;
    QCheckBox* boxEnableInteractionSolution = nullptr;
    QCheckBox* boxDBV6 = nullptr;
    QSpinBox* boxNetId = nullptr;
    QComboBox* boxDBDriver = nullptr;
    QLineEdit* editHost = nullptr;
    QLineEdit* editPort = nullptr;
    QLineEdit* editDBName = nullptr;
    QLineEdit* editDBUser = nullptr;
    QLineEdit* editDBPassWord = nullptr;
    QComboBox* boxTodbDriver = nullptr;
    QLineEdit* editTodbHost = nullptr;
    QLineEdit* editTodbPort = nullptr;
    QLineEdit* editTodbName = nullptr;
    QLineEdit* editTodbUser = nullptr;
    QLineEdit* editTodbPassWord = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
};
