#pragma once

// Shared set-up of the traffic object editor tests: a temporary network file
// (SQLite) serving the id generator, the message seam answered and recorded,
// and a small scene of links from the routing fixture.

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/tests/tst_routing_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace TrafficEditorFixture {

// A network file holding only the id generator's table; gDB points at it
// while the object lives. Without the table every id reservation fails.
class TempNetworkFile
{
public:
    explicit TempNetworkFile(bool withGenerator = true)
        : mConnection(QUuid::createUuid().toString()), mOldVersion(DBTools::dbVer()),
          mOldDriver(DBTools::mDbDriver)
    {
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnection);
        mDb.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        mDb.open();
        if (withGenerator)
            QSqlQuery(mDb).exec(
                QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"));
        mOldDb = gDB;
        gDB = mDb;
        DBTools::setDbVersion(2);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
    }
    ~TempNetworkFile()
    {
        gDB = mOldDb;
        DBTools::setDbVersion(mOldVersion);
        DBTools::mDbDriver = mOldDriver;
        mDb.close();
        mDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(mConnection);
    }

    // The next id the generator hands out for the table.
    static long nextId(const QString& table)
    {
        long id = 0;
        return DBTools::getIDByTableName(gDB, table, id) ? id : -100;
    }

private:
    QTemporaryDir mDir;
    QString mConnection;
    int mOldVersion;
    QString mOldDriver;
    QSqlDatabase mDb;
    QSqlDatabase mOldDb;
};

// Records every box that reaches the message seam and answers it.
class SeamRecorder
{
public:
    explicit SeamRecorder(int answer = QMessageBox::Ok)
    {
        MessageSeam::setHandler([this, answer](const MessageSeam::Message& message) {
            messages.append(message);
            return answer;
        });
    }
    ~SeamRecorder() { MessageSeam::setHandler({}); }
    QList<MessageSeam::Message> messages;
};

// Frees the scene's undo steps with their entries and saved records.
inline void releaseUndo(GraphicsScene& scene)
{
    for (OneOper* oper : qAsConst(scene.mlOneOper)) {
        for (ModifiedItem* entry : qAsConst(oper->mlModifiedItem)) {
            ModifiedItem::deleteBackup(entry->mItemType, entry->mOperType, entry->mpData);
            delete entry;
        }
        delete oper;
    }
    scene.mlOneOper.clear();
}

} // namespace TrafficEditorFixture
