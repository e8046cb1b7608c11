// The main window's network services against peers of the test on the
// loopback address: the one-shot TCP exchange (answers, refusals, time-outs)
// and the web check pointed at a local page.

#include "tst_VELK_fixture.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkConfigurationManager>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include <atomic>
#include <memory>

namespace {

// A peer in its own thread (the exchange blocks the test's thread): it takes
// one connection, reads the request until `until` appears or requestBytes
// have come, sends its answer, then closes or, when silent, keeps the
// connection open until released.
class LoopbackPeer
{
public:
    LoopbackPeer(QByteArray answer, bool silent, QByteArray until = QByteArray(), int requestBytes = 0)
        : mAnswer(std::move(answer))
        , mbSilent(silent)
        , mUntil(std::move(until))
        , mnRequestBytes(requestBytes)
    {
        mpThread.reset(QThread::create([this] { serve(); }));
        mpThread->start();
        mReady.acquire();
    }
    ~LoopbackPeer()
    {
        mRelease.release();
        mpThread->wait();
    }
    quint16 port() const { return mPort; }
    QByteArray received() const
    {
        mpThread->wait();
        return mReceived;
    }
    void release() { mRelease.release(); }

private:
    void serve()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        mPort = server.serverPort();
        mReady.release();
        // Waits for the caller until released (a refused caller never comes).
        bool bConnected = false;
        while (!bConnected && !mRelease.tryAcquire(1, 0))
            bConnected = server.waitForNewConnection(50);
        if (!bConnected)
            return;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        while (!complete() && socket->waitForReadyRead(5000))
            mReceived += socket->readAll();
        if (mbSilent) {
            mRelease.tryAcquire(1, 15000);
            return;
        }
        socket->write(mAnswer);
        socket->waitForBytesWritten(5000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(5000);
    }
    bool complete() const
    {
        if (!mUntil.isEmpty())
            return mReceived.contains(mUntil);
        return mReceived.size() >= mnRequestBytes;
    }

    QByteArray mAnswer;
    bool mbSilent = false;
    QByteArray mUntil;
    int mnRequestBytes = 0;
    std::unique_ptr<QThread> mpThread;
    QSemaphore mReady;
    QSemaphore mRelease;
    std::atomic<quint16> mPort{0};
    QByteArray mReceived;
};

// A port on the loopback address that nobody listens on.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

QByteArray httpAnswer(const char* status)
{
    return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
}

} // namespace

class TestNetworkServices : public QObject
{
    Q_OBJECT

private slots:
    void init() { ShellTest::resetProcess(); }
    void cleanup() { ShellTest::resetProcess(); }

    void exchange_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF dropped, bare LF kept, lone CR LF kept")
            << QByteArray("abc\r\nab\n\r\n") << QStringList({"abc", "ab\n", "\r\n"});
        QTest::newRow("last line without line end") << QByteArray("abc\r\nend") << QStringList({"abc", "end"});
        QTest::newRow("UTF-8 text") << QByteArray("路段\r\n") << QStringList({"路段"});
        QTest::newRow("long line in pieces")
            << QByteArray(15000, 'x').append('\n')
            << QStringList({QString(10239, QLatin1Char('x')), QString(4761, QLatin1Char('x')) + QLatin1Char('\n')});
    }

    void exchange()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, lines);
        const QString strRequest = QStringLiteral("查询 links\n");
        LoopbackPeer peer(answer, false, QByteArray(), strRequest.toUtf8().size());
        const auto window = ShellTest::makeWindow();
        QStringList received({QStringLiteral("kept")});
        QCOMPARE(window->CallSocketServer(QStringLiteral("127.0.0.1"), peer.port(), strRequest, received),
                 QStringLiteral("OK"));
        QCOMPARE(received, QStringList({QStringLiteral("kept")}) + lines);
        QCOMPARE(peer.received(), strRequest.toUtf8());
    }

    // The socket is kept and reused by the next exchange.
    void exchangeTwice()
    {
        const auto window = ShellTest::makeWindow();
        for (const char* answer : {"one\r\n", "two\r\n"}) {
            LoopbackPeer peer(answer, false, QByteArray(), 1);
            QStringList received;
            QCOMPARE(window->CallSocketServer(QStringLiteral("127.0.0.1"), peer.port(), QStringLiteral("?"), received),
                     QStringLiteral("OK"));
            QCOMPARE(received, QStringList({QString::fromLatin1(answer).trimmed()}));
        }
        QCOMPARE(window->findChildren<QTcpSocket*>().size(), 1);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("result");
        QTest::newRow("host name instead of an address") << "name" << "连接超时";
        QTest::newRow("nobody listens") << "closed" << "连接超时";
        QTest::newRow("peer closes without answer") << "closes" << "读数据超时";
        QTest::newRow("peer silent for ten seconds") << "silent" << "读数据超时";
    }

    void refused()
    {
        QFETCH(QString, peer);
        QFETCH(QString, result);
        std::unique_ptr<LoopbackPeer> server;
        QString strHost = QStringLiteral("127.0.0.1");
        quint16 port = 0;
        if (peer == QLatin1String("closed")) {
            port = closedPort();
        } else {
            server = std::make_unique<LoopbackPeer>(QByteArray(), peer == QLatin1String("silent"), QByteArray(), 1);
            port = server->port();
            if (peer == QLatin1String("name"))
                strHost = QStringLiteral("localhost");
        }
        const auto window = ShellTest::makeWindow();
        QStringList received;
        QCOMPARE(window->CallSocketServer(strHost, port, QStringLiteral("?"), received), result);
        QVERIFY(received.isEmpty());
        if (server)
            server->release();
    }

    void webCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("available");
        QTest::newRow("page answers") << httpAnswer("200 OK") << true << true;
        QTest::newRow("page missing") << httpAnswer("404 Not Found") << true << false;
        QTest::newRow("nobody listens") << QByteArray() << false << false;
    }

    void webCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, listening);
        QFETCH(bool, available);
        std::unique_ptr<LoopbackPeer> server;
        const quint16 port = listening
                                 ? (server = std::make_unique<LoopbackPeer>(answer, false, QByteArray("\r\n\r\n")))
                                       ->port()
                                 : closedPort();
        const auto window = ShellTest::makeWindow();
        gJsonConfig.insert(QStringLiteral("__networkprobeurl"), QStringLiteral("http://127.0.0.1:%1/probe").arg(port));
        // A machine the system reports offline is never probed.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const bool bOnline = QNetworkConfigurationManager().isOnline();
        QT_WARNING_POP
        QCOMPARE(window->isNetworkAvailable(), available && bOnline);
        if (server && bOnline)
            QVERIFY(server->received().startsWith("GET /probe "));
    }

    void probedPageDefault()
    {
        QCOMPARE(VELK::networkProbeUrl(), QStringLiteral("https://www.baidu.com/"));
        gJsonConfig.insert(QStringLiteral("__networkprobeurl"), QStringLiteral("  "));
        QCOMPARE(VELK::networkProbeUrl(), QStringLiteral("https://www.baidu.com/"));
    }
};

QUOREL_TEST_MAIN(TestNetworkServices)
#include "tst_NetworkServices.moc"
