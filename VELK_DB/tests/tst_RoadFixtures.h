#pragma once

// Shared set-up of the road-record tests: a temporary SQLite network file as
// gDB, a root interface whose GUI half counts message boxes, and small
// builders of links and connectors.

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace RoadTest {

// A fresh SQLite file in its own folder, installed as gDB for its lifetime;
// gDB and the storage state return to their former values afterwards.
class TempNetworkFile
{
public:
    explicit TempNetworkFile(int dbVersion = 2)
        : mConnection(QUuid::createUuid().toString())
        , mOldVersion(DBTools::dbVer())
        , mOldDriver(DBTools::mDbDriver)
    {
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnection);
        mDb.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        mDb.open();
        mOldDb = gDB;
        gDB = mDb;
        DBTools::setDbVersion(dbVersion);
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

    // Runs each statement; false (with the error in lastError) at the first failure.
    bool exec(const QStringList& statements)
    {
        for (const QString& statement : statements) {
            QSqlQuery query(mDb);
            if (!query.exec(statement)) {
                mLastError = statement + QStringLiteral(": ") + query.lastError().text();
                return false;
            }
        }
        return true;
    }

    QVariant scalar(const QString& statement)
    {
        QSqlQuery query(mDb);
        if (!query.exec(statement) || !query.next())
            return QVariant();
        return query.value(0);
    }

    QSqlDatabase& db() { return mDb; }
    QString lastError() const { return mLastError; }

private:
    QTemporaryDir mDir;
    QString mConnection;
    QSqlDatabase mDb;
    QSqlDatabase mOldDb;
    int mOldVersion;
    QString mOldDriver;
    QString mLastError;
};

// The GUI half: answers every message box with Yes and keeps what it was shown.
class RecordingGui : public GuiInterface
{
public:
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                             QWidget*) override
    {
        titles.append(title);
        texts.append(text);
        lastButtons = buttons;
        return QMessageBox::Yes;
    }

    QStringList titles;
    QStringList texts;
    QFlags<QMessageBox::StandardButton> lastButtons;
};

// Installs a root interface (with or without a GUI half) for its lifetime.
class RootWithGui : public VelkInterface
{
public:
    explicit RootWithGui(bool withGui)
        : mWithGui(withGui)
        , mOld(gpVelkInterface)
    {
        gpVelkInterface = this;
    }
    ~RootWithGui() override { gpVelkInterface = mOld; }

    GuiInterface* guiInterface() override { return mWithGui ? &gui : nullptr; }

    RecordingGui gui;

private:
    bool mWithGui;
    VelkInterface* mOld;
};

// A link with vertices (x, y pairs), lanes of the given widths (ids from
// firstLaneId on) and one guide arrow per lane.
inline Link* makeLink(long id, const QList<QPointF>& points, const QList<double>& widths,
                      long firstLaneId)
{
    auto* link = new Link;
    link->linkID = id;
    link->linkName = QStringLiteral("link %1").arg(id);
    for (int i = 0; i < points.size(); ++i)
        link->mlVertex.append(new Vertex(id * 100 + i, points.at(i).x(), points.at(i).y()));
    link->mpStartNode->nodeID = id * 10 + 1;
    link->mpStartNode->mpVertex = link->mlVertex.value(0, nullptr);
    link->mpEndNode->nodeID = id * 10 + 2;
    link->mpEndNode->mpVertex = link->mlVertex.isEmpty() ? nullptr : link->mlVertex.last();
    for (int i = 0; i < widths.size(); ++i) {
        auto* lane = new Lane;
        lane->laneID = firstLaneId + i;
        lane->linkID = id;
        lane->serialNumber = i + 1;
        lane->width = widths.at(i);
        auto* arrow = new GuideArrow;
        arrow->guideArrowID = lane->laneID * 10;
        arrow->laneID = lane->laneID;
        lane->mlGuideArrow.append(arrow);
        link->mlLane.append(lane);
    }
    link->laneNumber = widths.size();
    return link;
}

// Enters a link and its lanes into a network's indexes.
inline void indexLink(Net& net, Link* link)
{
    net.insertLink(link);
    for (Lane* lane : qAsConst(link->mlLane))
        net.insertLane(lane);
}

// A connector joining lane i of `from` to lane i of `to` for each i < count.
inline Connector* makeConnector(long id, Link* from, Link* to, int count)
{
    auto* connector = new Connector(id, from, to);
    for (int i = 0; i < count; ++i)
        connector->mlLaneConnector.append(
            new LaneConnector(connector, from->mlLane.at(i), to->mlLane.at(i)));
    return connector;
}

// Frees everything a network indexes through the holding lists.
inline void releaseAll(Net& net)
{
    net.removeNet();
    Net::releaseNet();
}

} // namespace RoadTest
