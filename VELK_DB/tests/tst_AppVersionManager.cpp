#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_DB/log/dbTextTable.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int kEntries = 103;

QString numberOf(const AppVersion& version)
{
    return version.msMajorVersion + QLatin1Char('.') + version.msMinorVersion + QLatin1Char('.')
           + version.msPatchVersion;
}

bool isEmpty(const AppVersion& version)
{
    return version.msVersionName.isEmpty() && version.msMajorVersion.isEmpty() && version.msMinorVersion.isEmpty()
           && version.msPatchVersion.isEmpty() && version.msUpdateContent.isEmpty()
           && version.msVersionDate.isEmpty();
}

bool sameVersion(const AppVersion& a, const AppVersion& b)
{
    return a.msVersionName == b.msVersionName && numberOf(a) == numberOf(b)
           && a.msUpdateContent == b.msUpdateContent && a.msVersionDate == b.msVersionDate;
}

} // namespace

class TestAppVersionManager : public QObject
{
    Q_OBJECT

private slots:
    void historyHasItsDesignedShape()
    {
        const AppVersionManager manager;
        const QList<AppVersion>& versions = manager.mlAppVersions;
        QCOMPARE(versions.size(), kEntries);

        QMap<QString, int> byMajor;
        QMap<QString, int> byNumber;
        int earlierThanPrevious = 0;
        const QRegularExpression namePattern(
            QStringLiteral("^%1_V\\d+\\.\\d+\\S*$").arg(QRegularExpression::escape(dbTextTable()[0])));
        for (int i = 0; i < versions.size(); ++i) {
            const AppVersion& version = versions.at(i);
            ++byMajor[version.msMajorVersion];
            ++byNumber[numberOf(version)];
            QVERIFY2(namePattern.match(version.msVersionName).hasMatch(), qPrintable(version.msVersionName));
            QVERIFY2(!version.msUpdateContent.isEmpty() && !version.msUpdateContent.contains(QLatin1Char(','))
                         && !version.msUpdateContent.contains(QLatin1Char('\n')),
                     qPrintable(version.msVersionName));
            QVERIFY2(version.msVersionDate.size() == 8
                         && QDate::fromString(version.msVersionDate, QStringLiteral("yyyyMMdd")).isValid(),
                     qPrintable(version.msVersionDate));
            if (i > 0 && version.msVersionDate < versions.at(i - 1).msVersionDate)
                ++earlierThanPrevious;
        }
        QCOMPARE(byMajor, (QMap<QString, int>{{QStringLiteral("2"), 16}, {QStringLiteral("3"), 41},
                                              {QStringLiteral("4"), 45}, {QStringLiteral("5"), 1}}));
        QCOMPARE(byNumber.size(), 41);
        QCOMPARE(byNumber.value(QStringLiteral("4.1.1")), 23);
        QCOMPARE(earlierThanPrevious, 4);
        QCOMPARE(versions.at(0).msUpdateContent, dbTextTable()[1]);
        QCOMPARE(versions.at(2).msVersionName, dbTextTable()[4]);
    }

    void currVersionIsTheLastEntry()
    {
        const AppVersionManager manager;
        const AppVersion current = manager.currVersion();
        QCOMPARE(numberOf(current), QStringLiteral("5.0.0"));
        QVERIFY(sameVersion(current, manager.mlAppVersions.last()));
    }

    void initStartsAfresh()
    {
        AppVersionManager manager;
        manager.mlAppVersions.append(AppVersion());
        manager.init();
        QCOMPARE(manager.mlAppVersions.size(), kEntries);
        QCOMPARE(numberOf(manager.mlAppVersions.first()), QStringLiteral("2.2.0"));
        QCOMPARE(numberOf(manager.currVersion()), QStringLiteral("5.0.0"));
    }

    void findAppVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");   // label of the expected entry, empty: none
        QTest::newRow("running version") << QStringLiteral("5.0.0") << QStringLiteral("5.0.0");
        QTest::newRow("shared number gives its first entry") << QStringLiteral("4.1.1") << QStringLiteral("4.1.B1");
        QTest::newRow("first release") << QStringLiteral("2.2.0") << QStringLiteral("2.2.0");
        QTest::newRow("two parts") << QStringLiteral("5.0") << QString();
        QTest::newRow("four parts") << QStringLiteral("5.0.0.1") << QString();
        QTest::newRow("not in the history") << QStringLiteral("9.9.9") << QString();
        QTest::newRow("leading zero is another text") << QStringLiteral("05.0.0") << QString();
        QTest::newRow("empty part") << QStringLiteral("5..0") << QString();
        QTest::newRow("build label") << QStringLiteral("4.1.B1") << QString();
        QTest::newRow("empty text") << QString() << QString();
    }

    void findAppVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, name);
        const AppVersionManager manager;
        const AppVersion found = manager.findAppVersion(version);
        if (name.isEmpty()) {
            QVERIFY2(isEmpty(found), qPrintable(found.msVersionName));
            return;
        }
        QCOMPARE(found.msVersionName, dbTextTable()[0] + QStringLiteral("_V") + name);
        QCOMPARE(numberOf(found), version);
        const auto first = std::find_if(manager.mlAppVersions.cbegin(), manager.mlAppVersions.cend(),
                                        [&version](const AppVersion& entry) { return numberOf(entry) == version; });
        QVERIFY(sameVersion(found, *first));
    }

    void exportWritesOneLinePerEntry()
    {
        QTemporaryDir folder;
        const QString strPath = folder.filePath(QStringLiteral("history.csv"));
        {
            // A longer old file is replaced whole.
            QFile old(strPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(100000, 'x'));
        }
        const AppVersionManager manager;
        QVERIFY(manager.writeToFile(strPath));

        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY(content.endsWith(QLatin1Char('\n')));
        const QStringList lines = content.chopped(1).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), kEntries + 1);
        QCOMPARE(lines.first() + QLatin1Char('\n'), dbTextTable()[2]);
        for (int i = 0; i < kEntries; ++i) {
            const AppVersion& version = manager.mlAppVersions.at(i);
            const QStringList fields = lines.at(i + 1).split(QLatin1Char(','));
            QCOMPARE(fields, QStringList({version.msVersionName, version.msVersionDate, version.msUpdateContent}));
        }
        QVERIFY(!(QFileInfo(strPath).permissions() & QFileDevice::WriteOther));
    }

    void exportFailureIsReported()
    {
        QTemporaryDir folder;
        const QString strBlocker = folder.filePath(QStringLiteral("plain-file"));
        QFile blocker(strBlocker);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const AppVersionManager manager;
        QVERIFY(!manager.writeToFile(strBlocker + QStringLiteral("/history.csv")));
        QVERIFY(!manager.writeToFile(folder.path()));
        QVERIFY(QFileInfo(folder.path()).isDir());
    }
};

QUOREL_TEST_MAIN(TestAppVersionManager)
#include "tst_AppVersionManager.moc"
