// A plug-in library for the plug-in host's tests, built twice with different
// names: one that accepts to run and one that refuses. It records what the
// host does to it in a journal that the test reads through the extra export
// shellTestJournal.
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerGui.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QStringList>
#include <QtWidgets/QAction>

#include <cstdio>
#include <memory>

#ifndef SHELL_TEST_PLUGIN_NAME
#error "SHELL_TEST_PLUGIN_NAME must name the plug-in"
#endif
#ifndef SHELL_TEST_PLUGIN_ACCEPTS
#error "SHELL_TEST_PLUGIN_ACCEPTS must be 0 or 1"
#endif

namespace {

constexpr char kName[] = SHELL_TEST_PLUGIN_NAME;
constexpr char kDescription[] = "plug-in of the host tests";
constexpr char kCategory[] = "test";
constexpr char kVersion[] = "2.1.0";

// Every plug-in object of this library writes into the one journal, so a
// test also sees what happened to objects already deleted.
QStringList& journal()
{
    static QStringList lines;
    return lines;
}

class ShellTestGui : public CustomerGui
{
public:
    QList<QAction*> actions() override
    {
        if (!mpTool) {
            mpTool = std::make_unique<QAction>(QStringLiteral("plug-in tool"));
            mpTool->setCheckable(true);
        }
        return {mpTool.get()};
    }

private:
    std::unique_ptr<QAction> mpTool;
};

class ShellTestPlugin : public VelkPlugin
{
public:
    ShellTestPlugin()
        : VelkPlugin(QString::fromLatin1(kName), QString::fromLatin1(kDescription), QString::fromLatin1(kCategory),
                     QString::fromLatin1(kVersion))
    {
    }
    ~ShellTestPlugin() override { journal() << QStringLiteral("deleted"); }

    void init() override
    {
        // What the plug-in prints lands between the host's own lines.
        std::printf("plug-in init\n");
        std::fflush(stdout);
        journal() << QStringLiteral("init current=%1 library=%2 dir=%3 config=%4")
                         .arg(gpVelkPlugin == this ? QStringLiteral("self") : QStringLiteral("other"))
                         .arg(pluginFileName(), quorelDir())
                         .arg(quorelConfig().value(QStringLiteral("marker")).toString());
    }
    void unload() override
    {
        journal() << QStringLiteral("unload current=%1").arg(gpVelkPlugin == this ? QStringLiteral("self")
                                                                                   : QStringLiteral("other"));
    }
    bool isChecked() override
    {
        journal() << QStringLiteral("isChecked");
        return SHELL_TEST_PLUGIN_ACCEPTS != 0;
    }
    CustomerGui* customerGui() override { return &mGui; }

    void callMethod(QString method, QList<void*> args) override
    {
        journal() << QStringLiteral("callMethod %1 %2").arg(method).arg(args.size());
    }

private:
    ShellTestGui mGui;
};

} // namespace

extern "C" {

Q_DECL_EXPORT const char* name()
{
    return kName;
}

Q_DECL_EXPORT const char* description()
{
    return kDescription;
}

Q_DECL_EXPORT const char* category()
{
    return kCategory;
}

Q_DECL_EXPORT const char* version()
{
    return kVersion;
}

// The journal of this library file (each copy of the file keeps its own).
Q_DECL_EXPORT QStringList* shellTestJournal()
{
    return &journal();
}

Q_DECL_EXPORT VelkPlugin* classFactory(VelkInterface* velkInterface)
{
    if (!velkInterface)
        return nullptr;
    return new ShellTestPlugin;
}

} // extern "C"
