#pragma once

// Test helper: gives an empty PostgreSQL database the single-network schema
// and the default rows of an empty-network template, translated from the
// template's SQLite CREATE statements, and the id sequences of a server
// network database.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace StorageServerSchema {

// SQLite CREATE TABLE text in PostgreSQL's words. Foreign keys are left out,
// so that tables can be created in name order.
inline QString toPostgres(QString sql)
{
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    sql.replace(QRegularExpression(QStringLiteral("\\[(\\w+)\\]")), QStringLiteral("\\1"));
    const QString action = QStringLiteral("(\\s+ON\\s+(UPDATE|DELETE)\\s+(RESTRICT|CASCADE|NO\\s+ACTION|SET\\s+NULL))*");
    sql.replace(QRegularExpression(QStringLiteral(",\\s*(CONSTRAINT\\s+\\w+\\s+)?FOREIGN\\s+KEY\\s*\\([^)]*\\)\\s*"
                                                  "REFERENCES\\s+\\w+\\s*(\\([^)]*\\))?")
                                       + action,
                                   ci),
                QString());
    sql.replace(QRegularExpression(QStringLiteral("\\s+REFERENCES\\s+\\w+\\s*(\\([^)]*\\))?") + action, ci), QString());
    sql.replace(QRegularExpression(QStringLiteral("INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT"), ci),
                QStringLiteral("SERIAL PRIMARY KEY"));
    // Types only where they follow a column name on the same line.
    const QString column = QStringLiteral("([A-Za-z_]\\w*[ \\t]+)");
    const QList<QPair<QString, QString>> types = {
        {QStringLiteral("VARBINARY\\s*\\(\\s*\\d+\\s*\\)"), QStringLiteral("text")},
        {QStringLiteral("(BLOB|IMAGE)\\b"), QStringLiteral("bytea")},
        {QStringLiteral("(NUMERIC|NUMBER|DECIMAL)\\b(\\s*\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\))?"),
         QStringLiteral("double precision")},
        {QStringLiteral("(FLOAT|REAL|DOUBLE\\b(?!\\s+precision))\\b"), QStringLiteral("double precision")},
        {QStringLiteral("VARCHAR\\s*\\(\\s*\\d+\\s*\\)"), QStringLiteral("varchar")},
        {QStringLiteral("DATETIME\\b"), QStringLiteral("text")},
    };
    for (const auto& type : types)
        sql.replace(QRegularExpression(column + type.first, ci), QStringLiteral("\\1") + type.second);
    // SQLite takes "Bigint with null" as a type name; a server does not.
    sql.replace(QRegularExpression(QStringLiteral("\\bwith\\s+null\\b"), ci), QStringLiteral("null"));
    sql.replace(QRegularExpression(QStringLiteral("\\s+ON\\s+CONFLICT\\s+\\w+"), ci), QString());
    // SQLite reads a double-quoted default as text; a server as a column.
    sql.replace(QRegularExpression(QStringLiteral("\\bDEFAULT\\s+\"([^\"]*)\""), ci), QStringLiteral("DEFAULT '\\1'"));
    return sql;
}

// Copies every table of the open network file into the open server database.
inline bool copyTemplate(QSqlDatabase& file, QSqlDatabase& server, QString& error)
{
    QSqlQuery tables(file);
    if (!tables.exec(QStringLiteral("select name, sql from sqlite_master where type = 'table' "
                                    "and name <> 'sqlite_sequence' order by name"))) {
        error = tables.lastError().text();
        return false;
    }
    QSqlQuery version(file);
    const bool severalNetworks =
        version.exec(QStringLiteral("select versionId from DbVersion")) && version.next() && version.value(0).toInt() > 5;
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        // A server database of several networks holds the network tables and
        // the version row; the extension models' tables (no network id) stay
        // in files.
        if (severalNetworks && table.compare(QLatin1String("DbVersion"), Qt::CaseInsensitive) != 0
            && !tables.value(1).toString().contains(QLatin1String("netid"), Qt::CaseInsensitive))
            continue;
        QSqlQuery create(server);
        if (!create.exec(toPostgres(tables.value(1).toString()))) {
            error = table + QStringLiteral(": ") + create.lastError().text() + QLatin1Char('\n')
                    + toPostgres(tables.value(1).toString());
            return false;
        }
        // Names come from the file's own catalogue of a template we built.
        QSqlQuery rows(file);
        rows.exec(QStringLiteral("select * from %1").arg(table));
        while (rows.next()) {
            const QSqlRecord record = rows.record();
            QStringList columns;
            QStringList values;
            for (int i = 0; i < record.count(); ++i) {
                columns << record.fieldName(i);
                values << QStringLiteral(":v%1").arg(i);
            }
            QSqlQuery insert(server);
            insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
            for (int i = 0; i < record.count(); ++i)
                insert.bindValue(values.at(i), record.value(i));
            if (!insert.exec()) {
                error = table + QStringLiteral(" row: ") + insert.lastError().text();
                return false;
            }
        }
    }
    const QStringList sequences = {QStringLiteral("seq_net_id"),       QStringLiteral("seq_link_id"),
                                   QStringLiteral("seq_lane_id"),      QStringLiteral("seq_connector_id"),
                                   QStringLiteral("seq_vertex_id"),    QStringLiteral("seq_table_id")};
    for (const QString& sequence : sequences) {
        QSqlQuery create(server);
        if (!create.exec(QStringLiteral("create sequence %1 start 1 increment 1").arg(sequence))) {
            error = create.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace StorageServerSchema
