#pragma once

#include "VelkInterfaces/console/IControlCentre.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ConsoleRoot;
class PluginManager;
class RunControl;

// The headless runner behind "QUOREL -c": opens the network with the
// window-free loading sequence, runs it through the run control and writes
// the result folder. In single mode it starts by itself after opening and
// ends the process after one pass; a missing network, a veto or a run
// without duration ends it with a non-zero code and a message.
class ConsoleControlCentre : public IControlCentre
{
    Q_OBJECT

public:
    // Exit codes of a single pass.
    enum ExitCode { Finished = 0, NoNetwork = 2, NotRunnable = 3, ResultsFailed = 4 };

    explicit ConsoleControlCentre(bool single);
    ~ConsoleControlCentre() override;
    ConsoleControlCentre(const ConsoleControlCentre&) = delete;
    ConsoleControlCentre& operator=(const ConsoleControlCentre&) = delete;

    void startSimu() override;
    void pauseSimu() override;
    void stopSimu(bool bStopDS) override;
    void setStopSimuFlags() override;
    void loadPlugins(QString strFolder) override;
    void loadPlugin(QString strPath) override;
    void openFile() override;
    void cleanInStopSimu() override;

    void stepSimu();
    bool isRunning() const;
    bool isPausing() const;
    // The network opened by openFile (empty before).
    const QString& networkPath() const { return msNetPath; }

    // The command-line arguments the network is read from: the program path
    // followed by what is left after the launcher's own options.
    static QStringList networkArguments(const QStringList& arguments);

public slots:
    void doStartSimu() override;
    void doStopSimu(bool stopDS = true) override;
    void doStopSimuAfterClean(bool stopDS = true) override;

private:
    void prepareEnvironment();
    void releaseEnvironment();
    void onRunArrived();
    void onQuit();
    // Reports the result folder of the run just stopped; false when a file failed.
    bool reportResults();
    void fail(const QString& strMessage, int nCode);
    void leave(int nCode);

    bool mbSingle;
    bool mbPrepared = false;
    bool mbOpened = false;
    bool mbStarted = false;
    bool mbLeaving = false;
    QString msNetPath;
    std::unique_ptr<RunControl> mpRun;
    std::unique_ptr<PluginManager> mpPlugins;
    ConsoleRoot* mpRoot = nullptr;
};
