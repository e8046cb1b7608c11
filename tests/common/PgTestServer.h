#pragma once

// A PostgreSQL server of one test process: a temporary cluster on 127.0.0.1,
// on a free port, trust authentication for loopback connections only. As root
// the server programs run as the unprivileged "postgres" user. The destructor
// stops the server and removes the cluster.
//
//   PgTestServer server;
//   QUOREL_START_PG(server);   // QFAILs with the reason (missing package …)

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>

class PgTestServer
{
public:
    PgTestServer();
    ~PgTestServer();
    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

    // Creates and starts the cluster; false with errorString() on failure.
    bool start();
    bool isRunning() const { return mRunning; }
    QString errorString() const { return mError; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return mPort; }
    QString user() const { return QStringLiteral("postgres"); }
    // Creates an empty database of that name; false with errorString().
    bool createDatabase(const QString& name);

    // The folder of initdb and pg_ctl (highest installed version), or empty.
    static QString binDir();

private:
    bool run(const QString& program, const QStringList& arguments, int timeoutMs);
    void stop();

    std::unique_ptr<QTemporaryDir> mDir;
    QString mDataDir;
    QString mError;
    int mPort = 0;
    bool mRunning = false;
    bool mAsPostgres = false;
};

#define QUOREL_START_PG(server)                                                              \
    do {                                                                                     \
        if (!(server).start())                                                               \
            QFAIL(qPrintable((server).errorString()));                                       \
    } while (false)
