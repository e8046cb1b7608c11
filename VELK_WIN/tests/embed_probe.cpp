// An embedding host without an application object of its own: it starts the
// user interface through QuorelFactory with the language "Java", and its
// plug-in ends the event loop that build() runs, so build() returns.
//   embed_probe <workspace>
#include "VELK_WIN/VelkWinExports.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <cstdio>

namespace {

class QuittingPlugin : public VelkPlugin
{
public:
    QuittingPlugin() : VelkPlugin(QStringLiteral("host plug-in")) {}
    void init() override
    {
        std::printf("plugin init with application %s\n", QCoreApplication::instance() ? "yes" : "no");
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    auto* pPlugin = new QuittingPlugin;
    QuorelFactory factory;
    VelkInterface* pRoot = factory.build(pPlugin, QJsonObject{{"__secdevlang", "Java"},
                                                              {"__workspace", QString::fromLocal8Bit(argv[1])}});
    std::printf("language %s\n", qPrintable(factory.language()));
    std::printf("root %s, plug-in %s\n", pRoot ? "returned" : "null", gpVelkPlugin == pPlugin ? "current" : "not current");
    std::printf("application after build %s\n", QCoreApplication::instance() ? "alive" : "gone");
    std::fflush(stdout);
    // The window is left alive by build(); the process ends here.
    std::_Exit(0);
}
