#pragma once

// Shared set-up of the signal, route, demand and bus storage tests: a temporary
// network file built from the control tables' template SQL plus the few road
// tables they refer to, and a small road network in gNet.

#include "tst_RoadFixtures.h"

#include "VELK_DB/log/SpecialWords.h"

#include <QtCore/QFile>

#include <algorithm>

namespace ControlTest {

// The template SQL of the control tables, as statements.
inline QStringList templateStatements(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); }),
                lines.end());
    QStringList statements;
    for (const QString& statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty())
            statements.append(statement.trimmed());
    }
    return statements;
}

// A network file of the given stored version holding the control tables, with
// ids drawn from IDGenerater. Failures collected before are dropped.
class ControlFile : public RoadTest::TempNetworkFile
{
public:
    explicit ControlFile(const QString& templatePath, int storedVersion = 5)
    {
        // One transaction: the file is written once, not once per statement.
        db().transaction();
        mReady = !templatePath.isEmpty() && exec(templateStatements(templatePath))
                 && exec({QStringLiteral("create table DbVersion (versionId Bigint not null primary key, appVersion "
                                         "Varchar(32), updateContent Varchar(1024), updateSql Text, updateDate Varchar(8))"),
                          QStringLiteral("insert into DbVersion (versionId) values (%1)").arg(storedVersion),
                          QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"),
                          QStringLiteral("insert into IDGenerater values ('TrafficLight', 40)"),
                          QStringLiteral("insert into IDGenerater values ('SignalPlan', 50)"),
                          QStringLiteral("insert into IDGenerater values ('SignalLamp', 60)"),
                          QStringLiteral("create table Link (linkID bigint primary key)"),
                          QStringLiteral("create table Lane (laneID bigint primary key, linkID bigint)"),
                          QStringLiteral("create table Connector (connID bigint primary key)")});
        mReady = db().commit() && mReady;
        DBTools::mlCallDbResult.clear();
    }

    bool ready() const { return mReady; }

    int count(const QString& statement) { return scalar(statement).toInt(); }

private:
    bool mReady = false;
};

// Links (ids given) with one or two lanes each, entered into gNet and into the
// file's Link and Lane tables; everything gNet holds is freed at the end.
class ControlNet
{
public:
    ControlNet(ControlFile& file, const QList<long>& linkIds, int lanesPerLink = 1)
    {
        for (long id : linkIds) {
            QList<double> widths;
            for (int i = 0; i < lanesPerLink; ++i)
                widths.append(3.5);
            Link* link = RoadTest::makeLink(id, {QPointF(0, 0), QPointF(100, 0)}, widths, id * 10 + 1);
            RoadTest::indexLink(gNet, link);
            links.insert(id, link);
            file.exec({QStringLiteral("insert into Link values (%1)").arg(id)});
            for (Lane* lane : qAsConst(link->mlLane))
                file.exec({QStringLiteral("insert into Lane values (%1, %2)").arg(lane->laneID).arg(id)});
        }
    }
    ~ControlNet() { RoadTest::releaseAll(gNet); }

    // A connector from link `from` to link `to` joining lane i to lane i, in gNet.
    Connector* connect(long id, long from, long to, int laneCount)
    {
        Connector* connector = RoadTest::makeConnector(id, links.value(from), links.value(to), laneCount);
        gNet.insertConnector(connector);
        return connector;
    }

    QHash<long, Link*> links;
};

// Sets the stored-word flags for its lifetime.
class StoredWords
{
public:
    StoredWords(bool dbIsEnglish, bool langIsNotZh)
        : mDbIsEnglish(gSpecialWords.mbDbIsEnglish)
        , mLangIsNotZh(gSpecialWords.mbLangIsNotZh)
    {
        set(dbIsEnglish, langIsNotZh);
    }
    ~StoredWords() { set(mDbIsEnglish, mLangIsNotZh); }

    static void set(bool dbIsEnglish, bool langIsNotZh)
    {
        gSpecialWords.setDbIsEnglish(dbIsEnglish);
        gSpecialWords.setLangIsNotZh(langIsNotZh);
    }

private:
    bool mDbIsEnglish;
    bool mLangIsNotZh;
};

} // namespace ControlTest
