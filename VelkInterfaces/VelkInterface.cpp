#include "VelkInterfaces/VelkInterface.h"

#include "VelkInterfaces/NetInterface.h"

#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/NativeLibrary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLibrary>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

VelkInterface* gpVelkInterface = nullptr;
VelkPlugin* gpVelkPlugin = nullptr;
IVelkModel* gpPubModel = nullptr;
IControlCentre* gpControlCentre = nullptr;
Online::OnlineInterface* gpOnlineInterface = nullptr;
IVelkCluster* gpVelkCluster = nullptr;
QSharedPointer<IVelkClientService> gpVelkClientService;

VelkInterface::VelkInterface()
    : QObject(nullptr)
{
}

VelkInterface::~VelkInterface() = default;

void VelkInterface::initData() {}

QJsonObject VelkInterface::config()
{
    return QJsonObject();
}

void VelkInterface::setConfigProperty(QString key, QVariant value) {}

int VelkInterface::workerKey()
{
    return 0;
}

bool VelkInterface::loadPluginFromMem(VelkPlugin* plugin)
{
    return false;
}

void VelkInterface::releasePlugins() {}

GuiInterface* VelkInterface::guiInterface()
{
    return nullptr;
}

NetInterface* VelkInterface::netInterface()
{
    return nullptr;
}

SimuInterface* VelkInterface::simuInterface()
{
    return nullptr;
}

namespace {

// Metres per scene unit of the open network. Without a root or a network
// interface, and for a zero scale (guard: it would be divided by), no
// conversion is possible and 1 leaves values unchanged.
double currentSceneScale()
{
    NetInterface* pNet = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    if (!pNet)
        return 1.0;
    const double scale = pNet->sceneScale();
    return scale == 0.0 ? 1.0 : scale;
}

// The library's translated default texts: one set, made on first use and kept
// for the life of the process.
QString defaultText(const char* key)
{
    static const QHash<QByteArray, QString> texts = {
        {QByteArrayLiteral("loadLibraryFailed"),
         QCoreApplication::translate("VelkInterfaces", "加载动态库失败")},
    };
    return texts.value(QByteArray(key));
}

using ClassFactory = QWidget* (*)(bool);
using ClassFactoryWithArgv = QWidget* (*)(char**, int);

constexpr char kWinLibrary[] = "VELK_WIN.dll";
constexpr char kClassFactory[] = "classFactory";
constexpr char kClassFactoryWithArgv[] = "classFactoryWithArgv";

} // namespace

double m2p(double metres)
{
    return metres / currentSceneScale();
}

double p2m(double units)
{
    return currentSceneScale() * units;
}

QMainWindow* quorel(int argc, char** argv, QString strUnused)
{
    Q_UNUSED(strUnused);
    // Widgets cannot exist without the application object, and without it
    // there is no program folder to look in.
    if (!QCoreApplication::instance())
        return nullptr;

    QString strDir = QCoreApplication::applicationDirPath();
    strDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    FileHelper::setBaseDirPath(strDir);
    QCoreApplication::addLibraryPath(strDir + QStringLiteral("/plugins"));

    const QString strLibPath = NativeLibrary::pathInFolder(strDir, QLatin1String(kWinLibrary));
    qDebug().noquote() << strLibPath;
    if (!QFileInfo::exists(strLibPath))
        return nullptr;

    // The library object goes out of scope at the end; the library stays loaded.
    QLibrary library(strLibPath);
    if (!library.load()) {
        qDebug().noquote() << defaultText("loadLibraryFailed");
        return nullptr;
    }

    QWidget* pWindow = nullptr;
    if (argc == 1) {
        auto factory = reinterpret_cast<ClassFactory>(library.resolve(kClassFactory));
        if (!factory)
            return nullptr;
        pWindow = factory(false);
    } else {
        auto factory = reinterpret_cast<ClassFactoryWithArgv>(library.resolve(kClassFactoryWithArgv));
        if (!factory)
            return nullptr;
        pWindow = factory(argv, argc);
    }
    QMainWindow* pMainWindow = qobject_cast<QMainWindow*>(pWindow);
    if (pWindow && !pMainWindow)
        delete pWindow; // not a main window: nobody could own it
    return pMainWindow;
}

QMainWindow* quorel(QString strUnused)
{
    // An empty, null-terminated argument list: the factory may read argv[0]
    // or walk to the terminator without meeting a null list.
    static char* emptyArgv[] = {nullptr};
    return quorel(0, emptyArgv, strUnused);
}
