// Build-time tool: makes an empty-network template (a SQLite network file)
// from the SQL files kept beside it.
//   mktemplate <output file> <zh|en> <sql file>...
// The SQL files run in the order given, in one transaction; any failing
// statement stops the build with its file and text. "en" then turns the
// stored words into the dictionary's English words and marks the file as
// version 3.
#include "VELK_DB/log/SpecialWords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cstdio>

namespace {

struct ColumnRef
{
    const char* table;
    const char* column;
};

// Columns whose words the stored-word conversion translates.
constexpr ColumnRef kStoredWordColumns[] = {
    {"LinkType", "typeName"},     {"Link", "LinkType"},      {"Lane", "ExpectTravelDirection"},
    {"Lane", "ActionType"},       {"BusStation", "type"},    {"SignalColor", "color"},
    {"VehicleType", "vehicleTypeName"},
};

struct FixedWord
{
    const char* table;
    const char* column;
    const char* zh;
    const char* en;
};

// Default rows whose English words the dictionary does not give.
constexpr FixedWord kFixedWords[] = {
    {"VehicleConstitutent", "name", "默认", "default"},
    {"PedestrianType", "pedestrianTypeName", "男士", "Male"},
    {"PedestrianType", "pedestrianTypeName", "女士", "Female"},
    {"PedestrianType", "pedestrianTypeName", "老人", "Elderly"},
    {"PedestrianType", "pedestrianTypeName", "儿童", "Child"},
    {"LayerInfo", "name", "基础1", "Basic1"},
};

// Tables only the Chinese-word templates carry.
constexpr const char* kChineseOnlyTables[] = {"LimitLaneChange", "LimitLaneChangeDetail"};

void fail(const QString& text)
{
    std::fprintf(stderr, "mktemplate: %s\n", qPrintable(text));
}

// Splits SQL text at the semicolons outside literals, identifiers and comments.
QStringList splitStatements(const QString& sql)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

bool runFile(QSqlDatabase& db, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    const QStringList statements = splitStatements(QString::fromUtf8(file.readAll()));
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            fail(QStringLiteral("%1: %2\n%3").arg(QFileInfo(path).fileName(), query.lastError().text(), statement));
            return false;
        }
    }
    return true;
}

bool hasColumn(QSqlDatabase& db, const QString& table, const QString& column)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from pragma_table_info(:table) where name = :column"));
    query.bindValue(QStringLiteral(":table"), table);
    query.bindValue(QStringLiteral(":column"), column);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

bool replaceWord(QSqlDatabase& db, const QString& table, const QString& column, const QString& zh,
                 const QString& en)
{
    // Names come from the fixed lists above; the words are bound.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("update %1 set %2 = :en where %2 = :zh").arg(table, column));
    query.bindValue(QStringLiteral(":en"), en);
    query.bindValue(QStringLiteral(":zh"), zh);
    if (!query.exec()) {
        fail(QStringLiteral("%1.%2: %3").arg(table, column, query.lastError().text()));
        return false;
    }
    return true;
}

bool makeEnglish(QSqlDatabase& db)
{
    for (const char* table : kChineseOnlyTables) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("drop table if exists %1").arg(QLatin1String(table)))) {
            fail(query.lastError().text());
            return false;
        }
    }
    for (const FixedWord& word : kFixedWords) {
        const QString table = QLatin1String(word.table);
        const QString column = QLatin1String(word.column);
        if (hasColumn(db, table, column)
            && !replaceWord(db, table, column, QString::fromUtf8(word.zh), QString::fromUtf8(word.en)))
            return false;
    }
    // The stored-word conversion: every dictionary key, in ascending order.
    const QMap<QString, QString>& dictionary = gSpecialWords.mmZhToEn;
    for (const ColumnRef& ref : kStoredWordColumns) {
        const QString table = QLatin1String(ref.table);
        const QString column = QLatin1String(ref.column);
        if (!hasColumn(db, table, column))
            continue;
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            if (!replaceWord(db, table, column, it.key(), it.value()))
                return false;
        }
    }
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("delete from DbVersion"))
        || !version.exec(QStringLiteral("insert into DbVersion (versionId, appVersion, updateContent, updateSql, "
                                         "updateDate) values (3, '3', '适应专业数据库及国际化要求', '', '20221024')"))) {
        fail(version.lastError().text());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || (args.at(2) != QLatin1String("zh") && args.at(2) != QLatin1String("en"))) {
        fail(QStringLiteral("usage: mktemplate <output file> <zh|en> <sql file>..."));
        return 2;
    }
    const QString output = args.at(1);
    const QString temporary = output + QStringLiteral(".part");
    QFile::remove(temporary);

    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        db.setDatabaseName(temporary);
        if (!db.open()) {
            fail(db.lastError().text());
            return 1;
        }
        ok = db.transaction();
        for (int i = 3; ok && i < args.size(); ++i)
            ok = runFile(db, args.at(i));
        if (ok && args.at(2) == QLatin1String("en"))
            ok = makeEnglish(db);
        ok = ok && db.commit();
        if (ok) {
            QSqlQuery vacuum(db);
            ok = vacuum.exec(QStringLiteral("VACUUM"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("template"));
    if (!ok) {
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(temporary, output)) {
        fail(QStringLiteral("cannot write %1").arg(output));
        return 1;
    }
    return 0;
}
