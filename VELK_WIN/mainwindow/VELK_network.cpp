// The main window's network services: the one-shot TCP exchange and the
// check whether the web can be reached.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkConfigurationManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QTcpSocket>

namespace VELKNetworkServices {

constexpr int kServiceConnectTimeout = 531;
constexpr int kServiceReadTimeout = 532;
constexpr int kServiceConnectWaitMs = 5000;
constexpr int kServiceWriteWaitMs = 30000;
constexpr int kServiceFirstAnswerWaitMs = 10000;
constexpr int kServiceNextLineWaitMs = 30000;
constexpr int kServiceLineBufferBytes = 10240;
constexpr int kServiceProbeTimeoutMs = 5000;
// A public page of high availability; "__networkprobeurl" names another.
constexpr char kServiceDefaultProbeUrl[] = "https://www.baidu.com/";
constexpr char kServiceProbeUrlKey[] = "__networkprobeurl";

} // namespace VELKNetworkServices

QString VELK::CallSocketServer(QString host, int port, QString request, QStringList& lines)
{
    using namespace VELKNetworkServices;
    if (mpTcpSocket)
        mpTcpSocket->close();
    else
        mpTcpSocket = new QTcpSocket(this);

    // Numeric addresses only: a host name gives a null address and no connection.
    mpTcpSocket->connectToHost(QHostAddress(host), quint16(port), QIODevice::ReadWrite);
    if (!mpTcpSocket->waitForConnected(kServiceConnectWaitMs)) {
        mpTcpSocket->abort();
        return uiTextTable()[kServiceConnectTimeout];
    }
    mpTcpSocket->write(request.toUtf8());
    mpTcpSocket->flush();
    mpTcpSocket->waitForBytesWritten(kServiceWriteWaitMs);
    if (!mpTcpSocket->waitForReadyRead(kServiceFirstAnswerWaitMs)) {
        mpTcpSocket->close();
        return uiTextTable()[kServiceReadTimeout];
    }

    char buffer[kServiceLineBufferBytes];
    qint64 n = mpTcpSocket->readLine(buffer, kServiceLineBufferBytes);
    while (n > 0) {
        QString text = tr(buffer).left(int(n));
        if (n >= 3 && text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        lines.append(text);
        // Lines already received are read at once; only an incomplete one waits.
        if (!mpTcpSocket->canReadLine())
            mpTcpSocket->waitForReadyRead(kServiceNextLineWaitMs);
        n = mpTcpSocket->readLine(buffer, kServiceLineBufferBytes);
    }
    mpTcpSocket->close();
    return QStringLiteral("OK");
}

QString VELK::networkProbeUrl()
{
    using namespace VELKNetworkServices;
    const QString strConfigured = gJsonConfig.value(QLatin1String(kServiceProbeUrlKey)).toString().trimmed();
    return strConfigured.isEmpty() ? QString::fromLatin1(kServiceDefaultProbeUrl) : strConfigured;
}

bool VELK::isNetworkAvailable()
{
    using namespace VELKNetworkServices;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QNetworkConfigurationManager configurations;
    if (!configurations.isOnline())
        return false;
    QT_WARNING_POP
    QNetworkAccessManager access;
    QNetworkReply* pReply = access.get(QNetworkRequest(QUrl(networkProbeUrl())));
    QEventLoop loop;
    connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The wait is bounded: an unanswered probe counts as offline.
    QTimer::singleShot(kServiceProbeTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    const bool bReached = pReply->isFinished() && pReply->error() == QNetworkReply::NoError;
    if (!pReply->isFinished())
        pReply->abort();
    pReply->deleteLater();
    return bReached;
}
