// File-head scrambling: the head of a network file XORed with a key, so that
// other tools do not take it for a database. An obfuscation, not a protection.
#include "VELK_DB/storage/DBTools.h"

#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

// Default key texts; an installation may set its own in the configuration
// ("__encryptkey1", "__encryptkey1_ver2", "__encryptkey2", "__encryptkey2_ver2").
// Files scrambled with other texts only open with those same texts.
namespace {

// The second form of each key is this prefix followed by the first form.
const QString kScrambleVer2Prefix = QStringLiteral("Fm2uY");

} // namespace

QString DBTools::encryptKey1 = QStringLiteral("Qx7!rN4e-TwK9pLz2Vb8Hc6Mf3Dj5Sg1A");
QString DBTools::encryptKey1_ver2 = kScrambleVer2Prefix + DBTools::encryptKey1;
QString DBTools::encryptKey2 = QStringLiteral("Wd8#Kt3nPq6Zr1Xv4");
QString DBTools::encryptKey2_ver2 = kScrambleVer2Prefix + DBTools::encryptKey2;

namespace {

constexpr int kMaxKeyBytes = 1023;

// File (absolute path) -> key variants it was scrambled with when opened.
QHash<QString, QList<int>>& scrambledAtRest()
{
    static QHash<QString, QList<int>> files;
    return files;
}

QString scrambleKeyOf(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}
// Never world-writable: the design's "writable for everyone" becomes owner read-write.
constexpr QFile::Permissions kWritable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

void takeKey(const QJsonObject& config, const char* name, QString& key)
{
    const QJsonValue value = config.value(QLatin1String(name));
    if (value.isString() && !value.toString().isEmpty())
        key = value.toString();
}

} // namespace

void DBTools::loadScrambleKeys()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QJsonObject config = gpVelkInterface ? gpVelkInterface->config() : FileHelper::readConfigFile();
    // A configured first form also gives the second form; a configured
    // second form is taken as it stands.
    takeKey(config, "__encryptkey1", encryptKey1);
    encryptKey1_ver2 = kScrambleVer2Prefix + encryptKey1;
    takeKey(config, "__encryptkey1_ver2", encryptKey1_ver2);
    takeKey(config, "__encryptkey2", encryptKey2);
    encryptKey2_ver2 = kScrambleVer2Prefix + encryptKey2;
    takeKey(config, "__encryptkey2_ver2", encryptKey2_ver2);
}

bool DBTools::encryptDecryptFile(QSqlDatabase&, QString path, QString key)
{
    const QByteArray keyBytes = key.toUtf8().left(kMaxKeyBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(keyBytes.size());
    file.close();
    for (int i = 0; i < head.size(); ++i)
        head[i] = char(head.at(i) ^ keyBytes.at(i));

    // Add owner read-write; keep the other bits as they are, minus write for others.
    file.setPermissions((file.permissions() | kWritable) & ~QFile::WriteOther);
    // A head that could not be written back is a failure, not a toggle.
    bool written = file.open(QIODevice::ReadWrite) && file.seek(0) && file.write(head) == head.size();
    if (file.isOpen())
        written = file.flush() && written;
    const QString error = file.errorString();
    file.close();
    if (!written)
        mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("%1: %2").arg(path, error)));
    return written;
}

bool DBTools::encryptDecryptFile(QSqlDatabase& db, QString path)
{
    loadScrambleKeys();
    if (encryptKey1.isEmpty())
        return false;
    return encryptDecryptFile(db, path, encryptKey1);
}

bool DBTools::encryptDecryptFileByKey1(QSqlDatabase& db, QString path, int version)
{
    loadScrambleKeys();
    const int variant = version > 0 ? version : mDbVer;
    if (variant == 1)
        return encryptDecryptFile(db, path, encryptKey1);
    if (variant == 2)
        return encryptDecryptFile(db, path, encryptKey1_ver2);
    return false;
}

bool DBTools::encryptDecryptFileByKey2(QSqlDatabase& db, QString path, int)
{
    loadScrambleKeys();
    if (mDbVer == 1)
        return encryptDecryptFile(db, path, encryptKey2);
    if (mDbVer == 2)
        return encryptDecryptFile(db, path, encryptKey2_ver2);
    return false;
}

bool DBTools::encryptFile(QSqlDatabase& db, QString path)
{
    // The callers scramble a file after closing its connection, so the
    // readability test runs on a clone opened for the file itself; on the
    // closed connection it always failed and the head was never re-stored.
    // A connection already removed is taken for a network file.
    const bool fileDriver = !db.isValid() || db.driverName() == QLatin1String("QSQLITE");
    // SQLite would create a missing file on opening: there is nothing to scramble.
    if (fileDriver && (path.isEmpty() || !QFile::exists(path)))
        return false;
    const QString connection = QStringLiteral("scramble-check:") + path;
    bool readable = true;
    {
        QSqlDatabase clone = db.isValid() ? QSqlDatabase::cloneDatabase(db, connection)
                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        if (fileDriver)
            clone.setDatabaseName(path);
        if (clone.open()) {
            QSqlQuery query(clone);
            query.exec(QStringLiteral("select count(*) from IDGenerater"));
            readable = !query.lastError().isValid();
        }
        clone.close();
    }
    // The clone is not kept: a second call for the same file would clash with it.
    QSqlDatabase::removeDatabase(connection);
    if (!readable)
        return false;
    const QList<int> variants = path.isEmpty() ? QList<int>() : scrambledAtRest().take(scrambleKeyOf(path));
    if (variants.isEmpty()) {
        encryptDecryptFileByKey1(db, path, 0);
        return true;
    }
    for (int variant : variants)
        encryptDecryptFileByKey1(db, path, variant);
    return true;
}

void DBTools::noteScrambledAtRest(const QString& path, const QList<int>& variants)
{
    if (variants.isEmpty())
        scrambledAtRest().remove(scrambleKeyOf(path));
    else
        scrambledAtRest().insert(scrambleKeyOf(path), variants);
}
