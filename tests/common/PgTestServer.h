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
#include <QtCore/QVariant>

#include <memory>

class QSqlDatabase;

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
    // A new database name as a copy of source (no one may be connected to
    // source meanwhile); false with errorString().
    bool copyDatabase(const QString& source, const QString& name);
    // A login role that must give its password (scram) on loopback, where
    // every other role is trusted; false with errorString().
    bool createPasswordRole(const QString& name, const QString& password);

    // The folder of initdb and pg_ctl (highest installed version), or empty.
    static QString binDir();

private:
    bool isPlainName(const QString& name);
    // A connection of that name to the "postgres" database, not opened.
    QSqlDatabase addConnection(const QString& connection, const QString& role) const;
    // Runs statement on the "postgres" database; binds go to its ? markers.
    bool execAsAdmin(const QString& statement, const QVariantList& binds, QVariant* result = nullptr);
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
