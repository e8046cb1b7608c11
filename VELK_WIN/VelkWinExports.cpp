#include "VELK_WIN/VelkWinExports.h"

#include "VELK_WIN/mainwindow/VELK.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/DmpHelper.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/NativeLibrary.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QJsonValue>
#include <QtCore/QLibrary>
#include <QtCore/QSettings>
#include <QtGui/QFont>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <new>

QString gDefaultPlugin;

namespace VelkWinExportsDetail {

constexpr char kLibraryName[] = "VELK_WIN";
constexpr int kApplicationFontPixels = 13;

using ClassFactory = QWidget* (*)(bool);
using ClusterFactory = IVelkCluster* (*)();

VELK* makeMainWindow(char** argv, int argc, bool bEmbedded, const QJsonObject& config)
{
    return new (std::nothrow) VELK(argv, argc, nullptr, Qt::WindowFlags(), bEmbedded, config);
}

void startClusterIfPresent()
{
    const QString strPath = NativeLibrary::pathInFolder(FileHelper::appDir(), QStringLiteral("VelkCluster.dll"));
    if (!QFileInfo(strPath).isFile())
        return;
    QLibrary library(strPath);
    auto factory = reinterpret_cast<ClusterFactory>(library.resolve("classFactory"));
    if (!factory)
        return;
    gpVelkCluster = factory();
    if (gpVelkCluster)
        gpVelkCluster->start();
}

} // namespace VelkWinExportsDetail

using namespace VelkWinExportsDetail;

QWidget* classFactory(bool bShowMaximized)
{
    VELK* pWindow = makeMainWindow(nullptr, 1, false, QJsonObject());
    if (pWindow && bShowMaximized)
        pWindow->showMaximized();
    return pWindow;
}

QWidget* classFactoryWithArgv(char** argv, int argc)
{
    return makeMainWindow(argv, argc, false, QJsonObject());
}

QWidget* classFactoryWithConfig(const char* szJson)
{
    const QByteArray text = QString::fromUtf8(szJson ? szJson : "").toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    const QJsonObject config = error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
    return makeMainWindow(nullptr, 1, false, config);
}

const char* name()
{
    return kLibraryName;
}

void setDefaultPlugin(const char* szPluginName)
{
    gDefaultPlugin = QString::fromUtf8(szPluginName ? szPluginName : "");
}

QWidget* quorel(bool bShow)
{
    const QString strPath =
        NativeLibrary::pathInFolder(QCoreApplication::applicationDirPath(), QStringLiteral("VELK_WIN.dll"));
    if (!QFileInfo::exists(strPath))
        return nullptr;
    // The library stays loaded when the handle goes.
    QLibrary library(strPath);
    if (!library.load())
        return nullptr;
    auto factory = reinterpret_cast<ClassFactory>(library.resolve("classFactory"));
    if (!factory)
        return nullptr;
    QWidget* pWindow = factory(false);
    if (pWindow && bShow)
        pWindow->show();
    return pWindow;
}

void recordMonitorScale()
{
    int nWidth = 0;
    int nHeight = 0;
    int nPixelWidth = 0;
    int nPixelHeight = 0;
    double dScale = 1.0;
    ScreenHelperWin::screenPropties(nWidth, nHeight, nPixelWidth, nPixelHeight, dScale);
    UserRegistry::open()->setValue(QStringLiteral("monitorScale"), dScale);
}

const VelkInterface* quorelIFace()
{
    return gpVelkInterface;
}

const VelkInterface* zorlIFace()
{
    return quorelIFace();
}

const VelkPlugin* quorelPlugin()
{
    return gpVelkPlugin;
}

const VelkPlugin* zorlPlugin()
{
    return quorelPlugin();
}

bool ScreenHelperWin::screenPropties(int& nWidth, int& nHeight, int& nPixelWidth, int& nPixelHeight, double& dScale)
{
    const QScreen* pScreen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::primaryScreen()
                                 : nullptr;
    if (!pScreen)
        return false;
    const QSize logical = pScreen->geometry().size();
    if (logical.width() <= 0 || logical.height() <= 0)
        return false;
    nWidth = logical.width();
    nHeight = logical.height();
    nPixelWidth = qRound(logical.width() * pScreen->devicePixelRatio());
    nPixelHeight = qRound(logical.height() * pScreen->devicePixelRatio());
    dScale = static_cast<double>(nPixelWidth) / nWidth;
    return true;
}

QuorelFactory::QuorelFactory()
    : mLanguage(QStringLiteral("VELK_WIN_Java"))
{
}

QuorelFactory::QuorelFactory(const QuorelFactory& other) = default;
QuorelFactory::QuorelFactory(QuorelFactory&& other) noexcept = default;
QuorelFactory& QuorelFactory::operator=(const QuorelFactory& other) = default;
QuorelFactory& QuorelFactory::operator=(QuorelFactory&& other) noexcept = default;
QuorelFactory::~QuorelFactory() = default;

VelkInterface* QuorelFactory::build(VelkPlugin* pPlugin, QJsonObject jsonConfig)
{
    const QString strWorkspace = jsonConfig.value(QStringLiteral("__workspace")).toString();
    if (!jsonConfig.isEmpty() && !strWorkspace.isEmpty()) {
        QString strFolder = strWorkspace;
        strFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!strFolder.endsWith(QLatin1Char('/')))
            strFolder.append(QLatin1Char('/'));
        FileHelper::setBaseDirPath(strFolder);
    }
    DmpHelper::setupDump();
    // Without an application object yet there is no screen to ask: the scale stays 1.
    recordMonitorScale();
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(1));

    QString strLanguage = jsonConfig.value(QStringLiteral("__secdevlang")).toString();
    if (!strLanguage.isEmpty())
        strLanguage = strLanguage.toLower();
    mLanguage = strLanguage;

    QApplication* pOwnApp = nullptr;
    static int sArgc = 1;
    if (mLanguage == QLatin1String("java") && !QCoreApplication::instance())
        pOwnApp = new QApplication(sArgc, nullptr);

    QFont font;
    font.setFixedPitch(true);
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPixelSize(kApplicationFontPixels);
    QGuiApplication::setFont(font);

    VELK* pWindow = makeMainWindow(nullptr, 1, true, jsonConfig);
    if (pWindow) {
        // Hosts drive the run step by step; the engine's switch joins with the engine.
        if (gpVelkInterface && pPlugin) {
            pPlugin->init();
            if (!gpVelkInterface->loadPluginFromMem(pPlugin))
                gpVelkPlugin = nullptr;
        }
        if (gpVelkInterface)
            gpVelkInterface->initData();
        pWindow->afterActiveSoftware();
        startClusterIfPresent();
        pWindow->showMaximized();
    } else {
        gpVelkInterface = nullptr;
    }

    if (pOwnApp) {
        QApplication::exec();
        delete pOwnApp;
    }
    return gpVelkInterface;
}
