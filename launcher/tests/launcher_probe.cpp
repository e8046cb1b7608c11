// Runs the launcher's application set-up with a launcher whose launch()
// reports what the set-up left behind, logs one Qt warning with a category
// after the launcher's message routing is in place, and ends the loop.
#include "launcher/Launcher.h"

#include "platform/velksupport/FileHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(probeCategory, "quorel.probe")

class ProbeLauncher : public Launcher
{
public:
    using Launcher::Launcher;

protected:
    void beforeLaunch() override {}
    void launch() override
    {
        std::printf("appDir %s\n", qPrintable(FileHelper::appDir()));
        // Qt keeps library paths canonical, and only those of existing folders.
        const QString strPlugins = QDir(FileHelper::appDir() + QStringLiteral("plugins")).canonicalPath();
        std::printf("pluginPath %s\n",
                    !strPlugins.isEmpty() && QCoreApplication::libraryPaths().contains(strPlugins) ? "yes" : "no");
        std::printf("product %s\n", qPrintable(QCoreApplication::translate("QObject", "新建事故区")));
        std::printf("qt %s\n", qPrintable(QCoreApplication::translate("QPlatformTheme", "Cancel")));
        std::printf("organisation %s %s\n", qPrintable(QCoreApplication::organizationName()),
                    qPrintable(QCoreApplication::applicationName()));
        std::printf("scale %s\n", qgetenv("QT_SCALE_FACTOR").constData());
        std::fflush(stdout);
        QTimer::singleShot(0, [] {
            qCWarning(probeCategory, "probe warning");
            qWarning("plain warning");
            QCoreApplication::exit(qEnvironmentVariableIsSet("PROBE_FAIL") ? 0 : 3);
        });
        if (qEnvironmentVariableIsSet("PROBE_FAIL"))
            failLaunch();
    }
    void afterLaunch() override {}
};

} // namespace

int main(int argc, char** argv)
{
    ProbeLauncher launcher(argc, argv);
    return launcher.run();
}
