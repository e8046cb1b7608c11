#pragma once

// Shared set-up of the link and connector storage tests: a temporary network
// file made from the road template plus the few tables of other areas that
// the road storage touches, opened as gDB; builders of road records.

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

namespace RoadioTest {

// Tables of other areas that the road storage reads or checks.
inline QStringList supportTables(int version)
{
    return {
        QStringLiteral("CREATE TABLE DbVersion (versionId Bigint NOT NULL, appVersion Varchar(32) NOT NULL,"
                       " updateContent Varchar(1024) NOT NULL, updateSql Text NOT NULL, updateDate Varchar(8) NOT NULL,"
                       " CONSTRAINT PK_DBVERSION PRIMARY KEY (versionId))"),
        QStringLiteral("INSERT INTO DbVersion VALUES (%1, 'test', '', '', '20260101')").arg(version),
        QStringLiteral("CREATE TABLE IDGenerater (TableName Varchar(64) NOT NULL, ID Bigint NOT NULL)"),
        QStringLiteral("CREATE TABLE VehicleType (VehicleTypeCode Bigint NOT NULL PRIMARY KEY,"
                       " VehicleTypeName Varchar(32) NOT NULL)"),
        QStringLiteral("INSERT INTO VehicleType VALUES (1, '小客车'), (2, '大客车'), (3, '货车')"),
    };
}

inline QStringList templateStatements()
{
    QFile file(QFINDTESTDATA("../storage/templates/road.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    for (const QString& part : QString::fromUtf8(file.readAll()).split(QStringLiteral(";\n"))) {
        if (!part.trimmed().isEmpty())
            statements.append(part);
    }
    return statements;
}

// A network file of the road template, opened as gDB through the storage's
// own opening (which sets the column flags). gNet's tables and scale are
// restored and the records read through it freed when it goes.
class RoadioFile
{
public:
    RoadioFile()
        : mOldScale(gNet.config()->scale)
        , mOldFailures(DBTools::mlCallDbResult)
        , mOldDriver(DBTools::mDbDriver)
        , mOldName(DBTools::mDbName)
    {
        gNet.config()->scale = 1.0;
    }

    ~RoadioFile()
    {
        gNet.mhConnector.clear();
        gNet.mhLane.clear();
        gNet.mhLink.clear();
        qDeleteAll(mConnectors);
        qDeleteAll(mLinks);
        gNet.config()->scale = mOldScale;
        gDB.close();
        gDB = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        DBTools::setDbVersion(2);
        DBTools::mlCallDbResult = mOldFailures;
        DBTools::mDbDriver = mOldDriver;
        DBTools::mDbName = mOldName;
    }

    // Builds the file (template, support tables, then the extra statements)
    // and opens it.
    bool open(const QStringList& extra = {}, int version = 5)
    {
        if (!build(extra, version))
            return false;
        if (!DBTools::openDatabase(gDB, path(), false)) {
            mError = QStringLiteral("opening failed");
            return false;
        }
        return true;
    }

    // Builds the file without opening it.
    bool build(const QStringList& extra = {}, int version = 5)
    {
        const QStringList statements = templateStatements();
        if (statements.isEmpty()) {
            mError = QStringLiteral("road template not found");
            return false;
        }
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("roadio_build"));
            db.setDatabaseName(path());
            db.open();
            ok = run(db, statements + supportTables(version) + extra);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("roadio_build"));
        return ok;
    }

    bool exec(const QStringList& statements) { return run(gDB, statements); }

    QVariant scalar(const QString& statement)
    {
        QSqlQuery query(gDB);
        if (!query.exec(statement) || !query.next())
            return QVariant();
        return query.value(0);
    }

    // Records read from the file, freed with the fixture.
    Link* keep(Link* link)
    {
        if (link && !mLinks.contains(link))
            mLinks.append(link);
        return link;
    }
    Connector* keep(Connector* connector)
    {
        if (connector && !mConnectors.contains(connector))
            mConnectors.append(connector);
        return connector;
    }

    QString path() const { return mDir.filePath(QStringLiteral("net.sqlite")); }
    QString error() const { return mError; }

private:
    bool run(QSqlDatabase& db, const QStringList& statements)
    {
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                mError = statement + QStringLiteral(": ") + query.lastError().text();
                return false;
            }
        }
        return true;
    }

    QTemporaryDir mDir;
    double mOldScale;
    QList<CallDbResult> mOldFailures;
    QString mOldDriver;
    QString mOldName;
    QList<Link*> mLinks;
    QList<Connector*> mConnectors;
    QString mError;
};

inline QJsonObject pointList(const QList<QVector3D>& points)
{
    QJsonArray data;
    for (const QVector3D& point : points)
        data.append(QJsonObject{{QStringLiteral("x"), double(point.x())},
                                {QStringLiteral("y"), double(point.y())},
                                {QStringLiteral("z"), double(point.z())}});
    return QJsonObject{{QStringLiteral("data"), data}};
}

// A straight link along y = 10 * id from x = 0 to 100 with the given lane
// count. Ids: nodes id*10+1 and id*10+2, vertices id*1000+n, lanes id*100+n.
inline Link* makeLink(long id, int laneCount, int vertexCount = 2)
{
    auto* link = new Link;
    link->linkID = id;
    link->linkName = QStringLiteral("link %1").arg(id);
    link->linkType = QStringLiteral("城市主干道");
    link->laneNumber = laneCount > 0 ? laneCount : 2;
    link->addValue = 0.0;
    link->mpStartNode->nodeID = id * 10 + 1;
    link->mpEndNode->nodeID = id * 10 + 2;
    QList<QVector3D> points;
    for (int n = 0; n < vertexCount; ++n) {
        const double x = vertexCount > 1 ? 100.0 * n / (vertexCount - 1) : 0.0;
        auto* vertex = new Vertex(id * 1000 + n + 1, x, 10.0 * id);
        link->mlVertex.append(vertex);
        points.append(QVector3D(float(x), float(10.0 * id), 0.0f));
    }
    link->mpStartNode->mpVertex = link->mlVertex.first();
    link->mpEndNode->mpVertex = link->mlVertex.last();
    link->buildCenterLinePoints(points);
    link->calcuLength();
    for (int n = 1; n <= laneCount; ++n) {
        auto* lane = new Lane;
        lane->laneID = id * 100 + n;
        lane->linkID = id;
        lane->serialNumber = n;
        lane->width = 3.0 + n * 0.25;
        lane->centerLinePointsJson = pointList({QVector3D(0, float(n), 0), QVector3D(100, float(n), 0)});
        lane->leftBreakPointsJson = pointList({QVector3D(0, float(n) + 0.5f, 0)});
        lane->rightBreakPointsJson = pointList({QVector3D(0, float(n) - 0.5f, 0)});
        link->mlLane.append(lane);
    }
    return link;
}

} // namespace RoadioTest
