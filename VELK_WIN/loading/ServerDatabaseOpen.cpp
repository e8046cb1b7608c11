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

    const QString name = db.databaseName();
    db.close();
    for (const QString& connection : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(connection);
    DBTools::encryptFile(db, name);
}

QString ServerDatabaseOpen::openFailureText()
{
    QString text = uiTextTable()[ServerDatabaseOpenText::kOpenFailed];
    if (!DBTools::mlCallDbResult.isEmpty())
        text += QStringLiteral("( %1 )").arg(DBTools::mlCallDbResult.last().errorText);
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
