#include "tests/common/PgTestServer.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kServerTimeoutMs = 120000;
const char* const kMissingPackage =
    "PostgreSQL server programs (initdb, pg_ctl) not found under /usr/lib/postgresql/<version>/bin: "
    "install the Debian package \"postgresql\" (and \"libqt5sql5-psql\" for the Qt driver)";

// A port that was free a moment ago on 127.0.0.1.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool giveTo(const QString& path, uid_t uid, gid_t gid, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), uid, gid) == 0 && ::chmod(native.constData(), mode) == 0;
}

} // namespace

PgTestServer::PgTestServer() = default;

PgTestServer::~PgTestServer()
{
    stop();
}

QString PgTestServer::binDir()
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) > 0;
    });
    for (const QString& version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable()
            && QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable())
            return bin;
    }
    return QString();
}

bool PgTestServer::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(mDataDir.section(QLatin1Char('/'), 0, -2));
    if (mAsPostgres) {
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), user(), QStringLiteral("--"), program} + arguments);
    } else {
        process.start(program, arguments);
    }
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        mError = QStringLiteral("%1 failed: %2").arg(QFileInfo(program).fileName(),
                                                     QString::fromLocal8Bit(process.readAll()).trimmed());
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        return false;
    }
    return true;
}

bool PgTestServer::start()
{
    if (mRunning)
        return true;
    const QString bin = binDir();
    if (bin.isEmpty()) {
        mError = QString::fromLatin1(kMissingPackage);
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        mError = QStringLiteral("Qt driver QPSQL not available: install the Debian package \"libqt5sql5-psql\"");
        return false;
    }

    mDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorel-pg-XXXXXX"));
    if (!mDir->isValid()) {
        mError = QStringLiteral("cannot create a temporary folder: %1").arg(mDir->errorString());
        return false;
    }
    const QString home = mDir->path() + QStringLiteral("/cluster");
    mDataDir = home + QStringLiteral("/data");
    if (!QDir().mkpath(home)) {
        mError = QStringLiteral("cannot create %1").arg(home);
        return false;
    }

    mAsPostgres = ::geteuid() == 0;
    if (mAsPostgres) {
        // The server refuses to run as root: the cluster belongs to "postgres".
        const passwd* account = ::getpwnam("postgres");
        if (!account) {
            mError = QStringLiteral("user \"postgres\" missing: install the Debian package \"postgresql\"");
            return false;
        }
        // The temporary folder: traversable, never writable for others.
        if (::chmod(QFile::encodeName(mDir->path()).constData(), 0711) != 0
            || !giveTo(home, account->pw_uid, account->pw_gid, 0700)) {
            mError = QStringLiteral("cannot hand %1 to user postgres").arg(home);
            return false;
        }
    }

    if (!run(bin + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), mDataDir, QStringLiteral("--auth=trust"), QStringLiteral("--username=postgres"),
              QStringLiteral("--encoding=UTF8"), QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
             kServerTimeoutMs))
        return false;

    mPort = freeLoopbackPort();
    if (mPort == 0) {
        mError = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    // Loopback TCP only, no Unix socket; trust only for 127.0.0.1.
    QFile hba(mDataDir + QStringLiteral("/pg_hba.conf"));
    QFile conf(mDataDir + QStringLiteral("/postgresql.conf"));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || hba.write("host all all 127.0.0.1/32 trust\n") < 0 || !conf.open(QIODevice::Append)
        || conf.write(QStringLiteral("\nlisten_addresses = '127.0.0.1'\nport = %1\nunix_socket_directories = ''\n"
                                     "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n")
                          .arg(mPort)
                          .toUtf8())
               < 0) {
        mError = QStringLiteral("cannot write the server settings in %1").arg(mDataDir);
        return false;
    }
    hba.close();
    conf.close();

    const QString log = home + QStringLiteral("/server.log");
    if (!run(bin + QStringLiteral("/pg_ctl"),
             {QStringLiteral("-D"), mDataDir, QStringLiteral("-l"), log, QStringLiteral("-w"), QStringLiteral("-t"),
              QString::number(kServerTimeoutMs / 1000), QStringLiteral("start")},
             kServerTimeoutMs + 5000)) {
        QFile serverLog(log);
        if (serverLog.open(QIODevice::ReadOnly))
            mError += QLatin1Char('\n') + QString::fromLocal8Bit(serverLog.readAll()).trimmed();
        return false;
    }
    mRunning = true;
    return true;
}

void PgTestServer::stop()
{
    if (mRunning) {
        run(binDir() + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), mDataDir, QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
             QStringLiteral("stop")},
            kServerTimeoutMs);
        mRunning = false;
    }
    mDir.reset();
}

bool PgTestServer::isPlainName(const QString& name)
{
    // Identifiers of the tests: letters, digits and underscores only.
    const bool plain = !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_');
    });
    if (!plain)
        mError = QStringLiteral("invalid name %1").arg(name);
    return plain;
}

QSqlDatabase PgTestServer::addConnection(const QString& connection, const QString& role) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(host());
    db.setPort(mPort);
    db.setUserName(role);
    db.setDatabaseName(QStringLiteral("postgres"));
    return db;
}

bool PgTestServer::execAsAdmin(const QString& statement, const QVariantList& binds, QVariant* result)
{
    if (!mRunning) {
        mError = QStringLiteral("server not running");
        return false;
    }
    const QString connection = QStringLiteral("pgtestserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = addConnection(connection, user());
        if (db.open()) {
            QSqlQuery query(db);
            ok = binds.isEmpty() ? query.exec(statement) : query.prepare(statement);
            if (ok && !binds.isEmpty()) {
                for (const QVariant& value : binds)
                    query.addBindValue(value);
                ok = query.exec();
            }
            if (ok && result)
                *result = query.next() ? query.value(0) : QVariant();
            if (!ok)
                mError = query.lastError().text();
            db.close();
        } else {
            mError = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool PgTestServer::createDatabase(const QString& name)
{
    return isPlainName(name) && execAsAdmin(QStringLiteral("create database %1 encoding 'UTF8'").arg(name), {});
}

bool PgTestServer::copyDatabase(const QString& source, const QString& name)
{
    return isPlainName(source) && isPlainName(name)
           && execAsAdmin(QStringLiteral("create database %1 template %2").arg(name, source), {});
}

bool PgTestServer::createPasswordRole(const QString& name, const QString& password)
{
    if (!isPlainName(name))
        return false;
    // The server quotes the password itself; the statement it builds is run next.
    QVariant statement;
    if (!execAsAdmin(QStringLiteral("select format('create role %I login password %L', ?::text, ?::text)"),
                     {name, password}, &statement)
        || !execAsAdmin(statement.toString(), {}))
        return false;
    // The first matching line wins: this role must authenticate, the rest stays trusted.
    QFile hba(mDataDir + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("cannot read %1").arg(hba.fileName());
        return false;
    }
    const QByteArray trusted = hba.readAll();
    hba.close();
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || hba.write(QStringLiteral("host all %1 127.0.0.1/32 scram-sha-256\n").arg(name).toUtf8() + trusted) < 0) {
        mError = QStringLiteral("cannot write %1").arg(hba.fileName());
        return false;
    }
    hba.close();
    QVariant reloaded;
    if (!execAsAdmin(QStringLiteral("select pg_reload_conf()"), {}, &reloaded) || !reloaded.toBool())
        return false;
    // The server reloads on its own time: wait until the role is refused without password.
    const QString connection = QStringLiteral("pgtestserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool refused = false;
    for (int attempt = 0; attempt < 100 && !refused; ++attempt) {
        {
            QSqlDatabase db = addConnection(connection, name);
            refused = !db.open();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (!refused)
            QThread::msleep(50);
    }
    if (!refused)
        mError = QStringLiteral("the server still trusts role %1").arg(name);
    return refused;
}
