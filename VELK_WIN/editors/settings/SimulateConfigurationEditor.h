#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The run settings of the open network: planned duration, trace switches,
// speed-up factor, steps per simulated second, random seed and worker thread
// count. Edits gSimuConfig in place, writes its stored row into the network
// file and announces each save. The main window owns the one instance and
// locks the run-bound settings while a run goes on.
class VELK_WIN_EXPORT SimulateConfigurationEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit SimulateConfigurationEditor(QWidget* parent = nullptr);
    ~SimulateConfigurationEditor() override;

    // Fills the form from gSimuConfig and shows the window.
    void openWindow();
    // Disables the run-bound settings while running is true.
    void setSimuRunning(bool running);
    void setCbxThreadCountEnabled(bool enabled);
    void setSpbAcuracyEnabled(bool enabled);

    // The thread counts offered on a machine reporting idealThreads: one
    // fewer than it reports, at least 1.
    static int offeredThreadCount(int idealThreads);

signals:
    void simulateConfigChanged();

public slots:
    void limitInterval();
    void intervalChanged();
    void save();
    void closeWindows();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();

    QByteArray mGeometry;

    QLabel* mpLblSimuInterval = nullptr;
    QLineEdit* mpLeSimuInterval = nullptr;
    QCheckBox* mpCkbNotLimit = nullptr;
    QGroupBox* mpGbRecordTrace = nullptr;
    QRadioButton* mpRbtnRecordTraceYes = nullptr;
    QRadioButton* mpRbtnRecordTraceNo = nullptr;
    QGroupBox* mpGbRecordPedestrianTrace = nullptr;
    QRadioButton* mpRbtnRecordPedestrianTraceYes = nullptr;
    QRadioButton* mpRbtnRecordPedestrianTraceNo = nullptr;
    QGroupBox* mpGbAcce = nullptr;
    QCheckBox* mpChbAutoAcce = nullptr;
    QLineEdit* mpLeAcceMutiplesMax = nullptr;
    QGroupBox* mpGbAccuracy = nullptr;
    QSpinBox* mpSpbAccuracy = nullptr;
    QGroupBox* mpGbRandSeed = nullptr;
    QLineEdit* mpLeRandSeed = nullptr;
    QGroupBox* mpGbThreadCount = nullptr;
    QComboBox* mpCbxThreadCount = nullptr;
    QPushButton* mpBtnSave = nullptr;
    QPushButton* mpBtnCancel = nullptr;
};
