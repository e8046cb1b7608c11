// A small plug-in library built only for the tests. It exports the identity
// functions and the factory that the plug-in host resolves by name, and
// records what the host does to it so a test can check the hooks end to end.

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerGui.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/PyCustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtWidgets/QAction>

#include <memory>

namespace {

constexpr const char kName[] = "QuorelTestPlugin";
constexpr const char kDescription[] = "plug-in of the interface tests";
constexpr const char kCategory[] = "test";
constexpr const char kVersion[] = "1.0.0";

class TestGui : public CustomerGui
{
public:
    QList<QAction*> actions() override
    {
        if (!mTool) {
            mTool = std::make_unique<QAction>(QStringLiteral("测试工具"));
            mTool->setCheckable(true);
        }
        return {mTool.get()};
    }

private:
    std::unique_ptr<QAction> mTool;
};

class TestNet : public CustomerNet
{
public:
    explicit TestNet(QStringList& journal) : mJournal(journal) {}

    bool netFileSuffix(QString& filter) override
    {
        filter = QStringLiteral("测试路网 (*.tnet)");
        return true;
    }
    QMap<QString, QString> customerTableDDL() override
    {
        return {{QStringLiteral("TestPluginData"),
                 QStringLiteral("CREATE TABLE TestPluginData (id INTEGER PRIMARY KEY)")}};
    }
    void afterLoadNet() override { mJournal << QStringLiteral("afterLoadNet"); }
    bool curvatureMinDist(int type, long id, double& minDist) override
    {
        minDist = 2.0;
        return true;
    }
    void labelNameAndFont(int type, long id, int& labelKind, double& fontSize) override
    {
        labelKind = 0;
    }
    // Draws the centre line of lanes with an even id only.
    bool isDrawLaneCenterLine(long laneId) override { return laneId % 2 == 0; }

private:
    QStringList& mJournal;
};

// Written against the script-host variant, so the boxes travel through a real plug-in.
class TestSimulator : public PyCustomerSimulator
{
public:
    explicit TestSimulator(QStringList& journal) : mJournal(journal) {}

    void ref_beforeCreateGVehiclesForBusLine(IBusLine* line, objbool& create) override
    {
        create.value = false;
    }
    bool ref_nextPoint(IVehicle* vehicle, objbool& keepDriving) override
    {
        keepDriving.value = false;
        return true;
    }
    bool ref_calcAcce_unit(IVehicle* vehicle, objreal& acce, objUnitOfMeasure& unit) override
    {
        acce.value = 2.0;
        return true;
    }
    void afterStep(IVehicle* vehicle) override { mJournal << QStringLiteral("afterStep"); }

private:
    QStringList& mJournal;
};

class TestPlugin : public VelkPlugin
{
public:
    TestPlugin()
        : VelkPlugin(QString::fromLatin1(kName), QString::fromLatin1(kDescription),
                     QString::fromLatin1(kCategory), QString::fromLatin1(kVersion),
                     QStringLiteral("5f1d3a52-test"))
        , mNet(mJournal)
        , mSimulator(mJournal)
    {
    }
    ~TestPlugin() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }

    void init() override
    {
        mJournal << QStringLiteral("init %1 current=%2")
                        .arg(pluginFileName())
                        .arg(gpVelkPlugin == this ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    void unload() override { mJournal << QStringLiteral("unload"); }
    // The host's configuration decides: "accept" false refuses to run.
    bool isChecked() override
    {
        return quorelConfig().value(QStringLiteral("accept")).toBool(true);
    }
    CustomerGui* customerGui() override { return &mGui; }
    CustomerNet* customerNet() override { return &mNet; }
    CustomerSimulator* customerSimulator() override { return &mSimulator; }

    // "journal" (QStringList*): receives what happened so far.
    // "watchDestruction" (int*): incremented when the plug-in is deleted.
    void callMethod(QString method, QList<void*> args) override
    {
        if (args.size() != 1 || !args.first())
            return;
        if (method == QLatin1String("journal"))
            *static_cast<QStringList*>(args.first()) = mJournal;
        else if (method == QLatin1String("watchDestruction"))
            mDestroyed = static_cast<int*>(args.first());
    }

private:
    QStringList mJournal;
    TestGui mGui;
    TestNet mNet;
    TestSimulator mSimulator;
    int* mDestroyed = nullptr;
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

// Refuses (null) without a root interface to work with.
Q_DECL_EXPORT VelkPlugin* classFactory(VelkInterface* velkInterface)
{
    if (!velkInterface)
        return nullptr;
    return new TestPlugin;
}

} // extern "C"
