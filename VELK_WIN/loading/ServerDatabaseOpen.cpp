#include "VELK_WIN/loading/ServerDatabaseOpen.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

namespace ServerDatabaseOpenText {

constexpr int kErrorTitle = 351;
constexpr int kOpenFailed = 352;

} // namespace ServerDatabaseOpenText

void ServerDatabaseOpen::closeLoadedNetwork(QSqlDatabase& db)
{
    if (!db.isOpen())
        return;
    if (gpScene) {
        gpScene->removeItems();
        gpScene->clear();
        gpScene->releaseItems();
    }
    Net::releaseNet();
    closeDatabase(db);
}

void ServerDatabaseOpen::closeDatabase(QSqlDatabase& db)
{
    const QString name = db.databaseName();
    const bool file = db.driverName() == QLatin1String("QSQLITE");
    db.close();
    // The handle lets go first, so that no connection is removed while in use.
    db = QSqlDatabase();
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& connection : names)
        QSqlDatabase::removeDatabase(connection);
    // A server database's name is no path: a file of that name beside the
    // program must not have its head scrambled.
    if (file)
        DBTools::encryptFile(db, name);
}

QString ServerDatabaseOpen::openFailureText()
{
    QString text = uiTextTable()[ServerDatabaseOpenText::kOpenFailed];
    if (!DBTools::mlCallDbResult.isEmpty())
        text += QStringLiteral("( %1 )").arg(withoutSecret(DBTools::mlCallDbResult.last().errorText,
                                                           DBTools::mDbPassword));
    return text;
}

QString ServerDatabaseOpen::withoutSecret(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("***"));
    return text;
}

bool ServerDatabaseOpen::openServerNetwork(QSqlDatabase& db, long netId, const LoadNetwork& load)
{
    closeLoadedNetwork(db);
    const bool loaded = load && load(db, netId);
    if (!loaded)
        UiPrompt::custom(nullptr, uiTextTable()[ServerDatabaseOpenText::kErrorTitle], openFailureText(),
                         QMessageBox::Yes);
    return loaded;
}
