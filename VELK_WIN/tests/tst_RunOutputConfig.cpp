#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/RunOutputConfig.h"

#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDir>
#include <QtCore/QJsonValue>
#include <QtCore/QTemporaryDir>

class TestRunOutputConfig : public QObject
{
    Q_OBJECT

private slots:
    void traceHeaderCleaning_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");   // "default": the default header
        QTest::newRow("known names keep their order") << "车辆ID,X(m),unknown\n" << "车辆ID,X(m)\n";
        QTest::newRow("time alone") << "时间(ms)\n" << "时间(ms)\n";
        QTest::newRow("only names the window does not offer") << "speed,angle\n" << "default";
        QTest::newRow("neither time nor vehicle id") << "X(m),Y(m)\n" << "default";
        QTest::newRow("no line feed stored") << "时间(ms),角度" << "时间(ms),角度\n";
        QTest::newRow("empty") << "" << "default";
    }

    void traceHeaderCleaning()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const QString strExpected = expected == QLatin1String("default") ? RunOutputConfig::defaultTraceHeader() : expected;
        QCOMPARE(RunOutputConfig::cleanTraceHeader(stored), strExpected);
    }

    void defaultHeaders()
    {
        QCOMPARE(RunOutputConfig::defaultTraceHeader(), uiTextTable()[888]);
        QCOMPARE(RunOutputConfig::traceFields().size(), 15);
        QCOMPARE(RunOutputConfig::defaultLampStatusHeader(),
                 QStringLiteral("时间(ms),信号灯ID,当前灯色,倒计时(s),所属相位ID,所属信号机ID,X(px-像素),Y(px-像素),Z(px-像素),"
                                "X(m),Y(m),Z(m)\n"));
        QCOMPARE(RunOutputConfig::checkLampStatusHeader(QStringLiteral("时间(ms),信号灯ID\n")),
                 QStringLiteral("时间(ms),信号灯ID\n"));
        QCOMPARE(RunOutputConfig::checkLampStatusHeader(QStringLiteral("时间(ms),当前灯色\n")),
                 RunOutputConfig::defaultLampStatusHeader());
    }

    void activeModels_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("models");
        QTest::newRow("blanks and an empty item") << " junctionModel , ,emissionsModel "
                                                  << QStringList{"emissionsModel", "junctionModel"};
        QTest::newRow("nothing") << "" << QStringList();
        QTest::newRow("blank inside a name") << "velk 3DModel" << QStringList{"velk3DModel"};
    }

    void activeModels()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, models);
        QStringList parsed = RunOutputConfig::parseActiveModels(stored).values();
        parsed.sort();
        QCOMPARE(parsed, models);
    }

    void applyingTheFile()
    {
        QTemporaryDir program;
        const QString strTraceDir = program.filePath(QStringLiteral("traces"));
        QDir().mkpath(strTraceDir);
        SimulateConfiguration simu;
        simu.mSignalLampStatusDirPath = QStringLiteral("/kept");
        const QJsonObject file{{"__recordtrace", true},
                               {"__tracedirpath", strTraceDir},
                               {"__traceheader", "车辆ID,X(m),nonsense\n"},
                               {"__recordsignallampstatus", true},
                               {"__signallampstatusdirpath", "/does/not/exist"},
                               {"__models_actived", "pedestrianModel"}};
        RunOutputConfig::apply(file, simu, false, program.path());
        QVERIFY(simu.mbRecordTrace);
        QCOMPARE(simu.mTraceDirPath, strTraceDir);
        QCOMPARE(simu.mTraceHeader, QStringLiteral("车辆ID,X(m)\n"));
        QVERIFY(simu.mbRecordSignalLampStatus);
        QCOMPARE(simu.mSignalLampStatusDirPath, QStringLiteral("/kept"));
        QCOMPARE(simu.mSignalLampStatusHeader, RunOutputConfig::defaultLampStatusHeader());
        QCOMPARE(simu.mActivedModels, QSet<QString>{QStringLiteral("pedestrianModel")});

        // While lamp colours can be chosen in the window, a stored switch reads as off.
        RunOutputConfig::apply(file, simu, true, program.path());
        QVERIFY(!simu.mbRecordSignalLampStatus);

        // Missing folder keys give the program's result folder.
        RunOutputConfig::apply(QJsonObject(), simu, false, program.path());
        QCOMPARE(simu.mTraceDirPath, program.path() + QStringLiteral("/SimuResult"));
        QCOMPARE(simu.mSignalLampStatusDirPath, program.path() + QStringLiteral("/SimuResult"));
        QCOMPARE(simu.mTraceHeader, RunOutputConfig::defaultTraceHeader());
    }
};

QUOREL_TEST_MAIN(TestRunOutputConfig)
#include "tst_RunOutputConfig.moc"
