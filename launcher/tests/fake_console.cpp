// Stands in for the console runner in the launcher's tests: it prints every
// call of the launcher and ends the event loop after opening the network,
// unless FAKE_CONSOLE_STAY is set (then only a signal ends it).
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IControlCentre.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <cstdio>

namespace {

class FakeControlCentre : public IControlCentre
{
public:
    void loadPlugin(QString strPath) override
    {
        say("loadPlugin " + strPath.toUtf8());
        static VelkPlugin plugin(QStringLiteral("console plug-in"));
        if (qEnvironmentVariableIsSet("FAKE_CONSOLE_PLUGIN"))
            gpVelkPlugin = &plugin;
    }
    void openFile() override
    {
        say("openFile");
        if (!qEnvironmentVariableIsSet("FAKE_CONSOLE_STAY"))
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
    void startSimu() override { say("startSimu"); }

private:
    static void say(const QByteArray& line)
    {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT IControlCentre* classFactoryWithSingleSimulation(int nSingle)
{
    std::printf("single=%d\n", nSingle);
    std::fflush(stdout);
    return new FakeControlCentre;
}
