// Help of the main window: the handbooks found in the documentation folder
// and opened with the desktop's PDF reader, and the maker's web pages opened
// in the browser when the machine is online. Only web pages (http, https)
// and files inside the documentation folder are ever handed to the desktop.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/panels/HelpAboutWindow.h"

#include "VELK_NET/scene/GraphicsView.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QFileInfo>
#include <QtGui/QDesktopServices>

namespace VELKHelp {

constexpr int kNoticeTitle = 475;
constexpr int kUserHandbook = 487;
constexpr int kCppHandbook = 488;
constexpr int kPythonHandbook = 489;
constexpr int kHandbookMissing = 490;
constexpr int kNoPdfReader = 491;

// The maker's pages under its web site (the about window's).
constexpr char kEnglishSimulationPage[] = "/en/simulation.html";
constexpr char kPythonOnlineDoc[] = "/docs/python-api/";
constexpr char kPlatformLogin[] = "/platform/login";

QUrl sitePage(const char* pPath)
{
    return QUrl(QString::fromUtf8(HelpAboutWindow::kWebSite) + QLatin1String(pPath));
}

bool isInsideFolder(const QString& strPath, const QString& strFolder)
{
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    const QString strRoot = QFileInfo(strFolder).canonicalFilePath();
    return !strCanonical.isEmpty() && !strRoot.isEmpty() && strCanonical.startsWith(strRoot + QLatin1Char('/'));
}

} // namespace VELKHelp

bool VELK::openLink(const QUrl& url)
{
    const QString strScheme = url.scheme().toLower();
    bool bAllowed = false;
    if (strScheme == QLatin1String("http") || strScheme == QLatin1String("https"))
        bAllowed = url.isValid() && !url.host().isEmpty();
    else if (url.isLocalFile())
        bAllowed = QFileInfo(url.toLocalFile()).isFile() &&
                   VELKHelp::isInsideFolder(url.toLocalFile(), FileHelper::docDir());
    return bAllowed && QDesktopServices::openUrl(url);
}

QUrl VELK::webLinkUrl(WebLink link, const QJsonObject& config)
{
    switch (link) {
    case WebLink::OfficialWebsite: {
        const QJsonValue language = config.value(QStringLiteral("__language"));
        const bool bForeign = !language.isUndefined() && !language.isNull() &&
                              language.toString() != QLatin1String("zh_CN");
        return bForeign ? VELKHelp::sitePage(VELKHelp::kEnglishSimulationPage) : VELKHelp::sitePage("/");
    }
    case WebLink::SecondDevOnlineDoc:
        return VELKHelp::sitePage(VELKHelp::kPythonOnlineDoc);
    case WebLink::Platform:
        return VELKHelp::sitePage(VELKHelp::kPlatformLogin);
    }
    return QUrl();
}

void VELK::openHandbook(QString strName)
{
    if (mpView)
        mpView->setCursor(Qt::WaitCursor);
    const QString strPath = docFilePath(strName);
    if (strPath.isEmpty()) {
        UiPrompt::warning(this, uiTextTable()[VELKHelp::kNoticeTitle],
                          uiTextTable()[VELKHelp::kHandbookMissing].arg(strName));
    } else if (!openLink(QUrl::fromLocalFile(strPath))) {
        UiPrompt::warning(this, uiTextTable()[VELKHelp::kNoticeTitle], uiTextTable()[VELKHelp::kNoPdfReader]);
    }
    if (mpView)
        mpView->setCursor(Qt::ArrowCursor);
}

void VELK::userHandbookMode()
{
    openHandbook(uiTextTable()[VELKHelp::kUserHandbook]);
}

void VELK::apiHandbookMode()
{
    openHandbook(uiTextTable()[VELKHelp::kCppHandbook]);
}

void VELK::pyApiHandbookMode()
{
    openHandbook(uiTextTable()[VELKHelp::kPythonHandbook]);
}

void VELK::openWebLink(WebLink link)
{
    // Offline: nothing is opened and nothing is said.
    if (!isNetworkAvailable())
        return;
    openLink(webLinkUrl(link, gJsonConfig));
}

void VELK::doActionOfficialWebsite()
{
    openWebLink(WebLink::OfficialWebsite);
}

void VELK::doActionSecondDevOnlineDoc()
{
    openWebLink(WebLink::SecondDevOnlineDoc);
}

void VELK::doAction_QUOREL_Platform()
{
    openWebLink(WebLink::Platform);
}
