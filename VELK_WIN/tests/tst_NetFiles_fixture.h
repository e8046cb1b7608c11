#pragma once

// Network files in a test: a main window, a network file of a schema version
// opened as gDB, links built into the window's scene (their records kept here
// and freed after the window), answers for the file choosers, and readers of
// what a file holds.

#include "tst_VELK_fixture.h"

#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QVector3D>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <sys/stat.h>

namespace NetFilesTest {

// Answers every file chooser with a fixed path (empty: cancelled) and keeps the requests.
class ChooserAnswer
{
public:
    explicit ChooserAnswer(QString strAnswer = QString())
        : answer(std::move(strAnswer))
    {
        mPrevious = UiPrompt::setFileAnswerer([this](const UiPrompt::FileRequest& request) {
            requests.append(request);
            return answer;
        });
    }
    ~ChooserAnswer() { UiPrompt::setFileAnswerer(mPrevious); }

    QString answer;
    QList<UiPrompt::FileRequest> requests;

private:
    UiPrompt::FileAnswerer mPrevious;
};

inline void closeStorage()
{
    gDB.close();
    gDB = QSqlDatabase();
    for (const QString& strConnection : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(strConnection);
    gsDbPath.clear();
    DBTools::mhId.clear();
    DBTools::mhNetMaxId.clear();
}

// The window and the open network; links built in it are indexed in gNet,
// whose records the window frees.
class Session
{
public:
    Session()
    {
        ShellTest::resetProcess();
        DBTools::setCachedId(false);
        window = ShellTest::makeWindow();
    }
    ~Session()
    {
        closeStorage();
        // The window frees the network's records, the links built here among them.
        window.reset();
        DBTools::setCachedId(true);
        ShellTest::resetProcess();
    }

    // A new file of the schema version at path, open as gDB, gNet on its network.
    bool open(const QString& path, long version)
    {
        if (!window->createNetFileWithResource(path, version, true))
            return false;
        return reopen(path);
    }
    bool reopen(const QString& path)
    {
        closeStorage();
        if (!DBTools::openDatabase(gDB, path, true))
            return false;
        gsDbPath = path;
        const QList<Net> nets = DBTools::selectNets(gDB);
        gNet.netId = nets.isEmpty() ? 1 : nets.first().netId;
        return true;
    }

    GLink* addLink(const QString& name, double y)
    {
        QString error;
        Link* record = gNetBuilder.createLink(gDB, name, {QVector3D(0, float(y), 0), QVector3D(100, float(y), 0)},
                                              {3.5, 3.5}, error);
        if (!record)
            return nullptr;
        gNet.insertLink(record);
        for (Lane* lane : record->mlLane)
            gNet.insertLane(lane);
        return gNetBuilder.wrapLink(record, true);
    }

    std::unique_ptr<VELK> window;
};

// The names of the links a file holds for a network, sorted.
inline QStringList storedLinkNames(const QString& path, long netId)
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("netfiles-reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // Both schemas name the column netId only where they hold several networks.
            if (!query.exec(QStringLiteral("select linkName from Link where NetId = %1").arg(netId)))
                query.exec(QStringLiteral("select linkName from Link"));
            while (query.next())
                names << query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("netfiles-reader"));
    names.sort();
    return names;
}

inline QVariant scalar(const QString& path, const QString& sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("netfiles-scalar"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("netfiles-scalar"));
    return value;
}

inline mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

} // namespace NetFilesTest
