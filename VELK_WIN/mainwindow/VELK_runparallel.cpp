// The parallel-run message: a peer listening on the loopback address is told
// that this run reached a step it waits for.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtWebSockets/QWebSocket>

#include <memory>

namespace VELKRunParallel {

// The peer's port on this machine; the message never leaves it.
constexpr int kSnapshotPort = 8881;
constexpr int kConnectLimitMs = 20000;

} // namespace VELKRunParallel

int VELK::sendSnapshot(std::string host, int port, std::string data)
{
    Q_UNUSED(host);
    Q_UNUSED(port);
    QElapsedTimer elapsed;
    elapsed.start();
    auto socket = std::make_unique<QWebSocket>(QString(), QWebSocketProtocol::Version13, nullptr);
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QHostAddress(QHostAddress::LocalHost).toString());
    url.setPort(VELKRunParallel::kSnapshotPort);
    // The connection is made by the event loop: it is served while waiting,
    // up to the limit, instead of sleeping through it.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(socket.get(), &QWebSocket::stateChanged, &loop, [&loop](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::ConnectedState || state == QAbstractSocket::UnconnectedState)
            loop.quit();
    });
    socket->open(url);
    if (socket->state() != QAbstractSocket::ConnectedState && socket->state() != QAbstractSocket::UnconnectedState) {
        limit.start(VELKRunParallel::kConnectLimitMs);
        loop.exec();
    }
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->sendBinaryMessage(QByteArray(data.data(), int(data.size())));
        socket->flush();
        socket->close();
    }
    qDebug().noquote() << QStringLiteral("t.elapsed():%1").arg(elapsed.elapsed());
    return 0;
}

void VELK::doParallelSimu()
{
    if (!gpVelkInterface)
        return;
    const QJsonArray peers = gpVelkInterface->config().value(QStringLiteral("parallel_info")).toArray();
    for (const QJsonValue& value : peers) {
        const QJsonObject peer = value.toObject();
        const std::string host = peer.value(QStringLiteral("velk_host")).toString().toStdString();
        const int port = peer.value(QStringLiteral("velk_port")).toInt(0);
        sendSnapshot(host, port, std::string());
    }
}
