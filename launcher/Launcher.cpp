#include "launcher/Launcher.h"

#include "launcher/ConsoleControl.h"

#include "VELK_DB/log/VelkLogger.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QLibrary>
#include <QtCore/QMetaObject>
#include <QtCore/QTextCodec>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace {

// The maker's web domain, as organisation domain of the settings.
constexpr char kOrganizationDomain[] = "quorel.example";

QString slashed(QString strPath)
{
    return strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Installs a translator loaded from strFile (the translator's usual name and
// suffix rules apply); one that does not load is dropped without a word.
void installTranslatorFrom(QApplication* pApp, const QString& strFile)
{
    auto* pTranslator = new QTranslator(pApp);
    if (pTranslator->load(strFile))
        QCoreApplication::installTranslator(pTranslator);
    else
        delete pTranslator;
}

} // namespace

Launcher::Launcher(int nArgc, char** pArgv)
    : QObject(nullptr)
    , argc(nArgc)
    , argv(pArgv)
{
}

Launcher::~Launcher()
{
    QApplication* pApp = mpApp;
    mpApp = nullptr;
    delete pApp;
    VelkLogger::removeQtMessageHandler();
    VelkLogger::instance().shutdownForProcessExit();
}

int Launcher::run()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(1));
    QCoreApplication::setOrganizationName(QStringLiteral("dazavovedozed"));
    QCoreApplication::setOrganizationDomain(QLatin1String(kOrganizationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("QUOREL"));
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);

    delete mpApp;
    mpApp = new QApplication(argc, argv);
    watchConsoleCtrl(mpApp);
    VelkLogger::instance();
    setupPaths();
    installTranslators();

    beforeLaunch();
    launch();
    // Messages written while the libraries were loaded went to Qt's default output.
    VelkLogger::installQtMessageHandler();
    const int exitCode = QApplication::exec();
    afterLaunch();
    return exitCode;
}

void Launcher::setupPaths()
{
    QTextCodec* pCodec = QTextCodec::codecForLocale();
    const QString strProgram = slashed(pCodec->toUnicode(argv && argv[0] ? argv[0] : ""));
    QString strFolder = slashed(QFileInfo(strProgram).dir().path());
    if (!strFolder.endsWith(QLatin1Char('/')))
        strFolder.append(QLatin1Char('/'));
    FileHelper::setBaseDirPath(strFolder);
    // Qt's own plug-ins (image formats, SQL drivers, platforms) beside the program.
    QCoreApplication::addLibraryPath(strFolder + QStringLiteral("plugins"));
}

void Launcher::installTranslators()
{
    const QJsonObject config = FileHelper::readConfigFile();
    const QString strAppDir = FileHelper::appDir();
    QString strLanguage;
    const bool bHasLanguage = !config.isEmpty() && !config.value(QStringLiteral("__language")).isNull();
    if (bHasLanguage) {
        strLanguage = config.value(QStringLiteral("__language")).toString();
        installTranslatorFrom(mpApp, strAppDir + QStringLiteral("QUOREL_") + strLanguage);
    }
    // Qt's own dialogs and buttons in Chinese.
    if (strLanguage == QLatin1String("zh_CN") || strLanguage.isEmpty())
        installTranslatorFrom(mpApp, strAppDir + QStringLiteral("plugins") + QStringLiteral("/translations/qt_zh_CN.qm"));
}

void Launcher::failLaunch()
{
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(kLaunchFailedExitCode); }, Qt::QueuedConnection);
}

QLibrary* loadLibrary(const QString& strPath)
{
    if (!QFileInfo::exists(strPath)) {
        qWarning().noquote() << "Library file not found at:" << strPath;
        return nullptr;
    }
    auto* pLibrary = new QLibrary(strPath);
    if (pLibrary->load()) {
        qDebug().noquote() << "Successfully loaded library:" << QFileInfo(strPath).fileName();
        return pLibrary;
    }
    qCritical().noquote() << "Failed to load library:" << strPath;
    qCritical().noquote() << "Error string:" << pLibrary->errorString();
    delete pLibrary;
    return nullptr;
}
