// "QUOREL -c --single <network>" end to end: a network file with a signal,
// detectors and demand is written through the storage layer, run by the
// program as a child process, and the result folder it prints is read back.
#include "tests/common/QuorelTest.h"

#include "launcher/tests/tst_launcher_fixture.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/tests/tst_RoadFixtures.h"
#include "VelkInterfaces/NetInterface.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>

#include <memory>

namespace {

const QString kConsoleTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");
constexpr double kConsoleLinkLength = 700.0;

void consoleCloseStorage()
{
    gDB.close();
    gDB = QSqlDatabase();
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
}

// One straight two-lane link with an entrance of 900 veh/h, a fixed-time
// signal at its end, a data collector, a queue counter and a travel-time
// detector; the run lasts `seconds` with seed 7 at 10 steps a second.
bool writeConsoleNetwork(const QString& path, int seconds, QString& failure)
{
    if (!QFile::copy(kConsoleTemplate, path)) {
        failure = QStringLiteral("cannot copy the template");
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    if (!DBTools::openDatabase(gDB, path, false)) {
        failure = QStringLiteral("cannot open the copy");
        return false;
    }
    if (!DBTools::selectNetIdByName(gDB, QString())) {
        DBTools::insertNet(gDB, true);
        DBTools::selectNetById(gDB, 0);
    }
    const long netId = gNet.netId;
    QHash<long, VehicleComposition> compositions;
    DBTools::selectVehicleConstitutent(gDB, netId, compositions);
    if (compositions.isEmpty()) {
        failure = QStringLiteral("the template holds no vehicle composition");
        consoleCloseStorage();
        return false;
    }

    std::unique_ptr<Link> link(
        RoadTest::makeLink(1, {QPointF(0, 0), QPointF(kConsoleLinkLength, 0)}, {3.5, 3.5}, 11));
    link->linkType = QStringLiteral("城市主干道");
    link->laneColor = QStringLiteral("ffffff");
    link->desiredSpeed = 50;
    link->limitSpeed = 60;
    for (Lane* lane : qAsConst(link->mlLane)) {
        lane->actionType = QStringLiteral("机动车道");
        lane->expectTravelDirection = QStringLiteral("右侧");
    }

    DeparturePoint departure;
    departure.departurePointID = 10;
    departure.name = QStringLiteral("入口");
    departure.link = link.get();
    DepartureInterval interval;
    interval.departureIntervalD = 1;
    interval.startTime = 0;
    interval.interval = seconds;
    interval.vehiCount = seconds / 4;
    interval.vehiCons = compositions.value(compositions.keys().first());
    departure.intervals.append(interval);

    SignalController controller;
    controller.TrafficLightId = 5;
    SignalPlan plan(5, QStringLiteral("plan"), 53, 0, 0, 100000);
    SignalPhase phase;
    phase.mId = 51;
    phase.serialNumber = 1;
    phase.colorList = {{QStringLiteral("G"), 20}, {QStringLiteral("Y"), 3}, {QStringLiteral("R"), 30}};
    phase.mSignalPlan = &plan;
    plan.addPhase(&phase);
    plan.controller = &controller;
    controller.planList.append(&plan);
    SignalLamp lamps[2];
    for (int i = 0; i < 2; ++i) {
        lamps[i].signalLampID = 60 + i;
        lamps[i].name = QStringLiteral("灯");
        lamps[i].phases = {&phase};
        lamps[i].phase = &phase;
        lamps[i].TrafficLightId = 5;
        lamps[i].laneID = int(link->mlLane.at(i)->laneID);
        lamps[i].x = kConsoleLinkLength - 5.0;
        lamps[i].y = 0.0;
    }

    VehicleDrivInfoCollector collector;
    collector.collecterID = 33;
    collector.name = QStringLiteral("采集器");
    collector.roadID = 1;
    collector.laneNumber = 1;
    collector.distance = 300.0;
    VehicleQueueCounter queue;
    queue.queueCounterID = 31;
    queue.name = QStringLiteral("排队计数器");
    queue.roadID = 1;
    queue.laneNumber = 1;
    queue.distance = kConsoleLinkLength - 10.0;
    VehicleTravelDetector travel;
    travel.detectorId = 32;
    travel.name = QStringLiteral("行程时间检测器");
    travel.startRoadId = 1;
    travel.startDist = 100.0;
    travel.teminalRoadId = 1;
    travel.teminalDist = 500.0;

    SimulateConfiguration settings;
    settings.inital();
    settings.mSimuTimeInterval = seconds;
    settings.mSimuAccuracy = 10;
    settings.mRandSeed = 7;
    settings.mThreadCount = 1;

    bool ok = gDB.transaction();
    ok = ok && DBTools::insertLink(gDB, netId, link.get(), false);
    ok = ok && DBTools::insertDeparturePoint(gDB, netId, departure, false);
    ok = ok && DBTools::insertTrafficLight(gDB, netId, &controller, false);
    for (SignalLamp& lamp : lamps)
        ok = ok && DBTools::insertSignalLamp(gDB, netId, &lamp, false);
    ok = ok && DBTools::insertDrivInfoCollector(gDB, netId, collector, false);
    ok = ok && DBTools::insertVehicleQueueCounter(gDB, netId, &queue, false);
    ok = ok && DBTools::insertVehicleTravelDetector(gDB, netId, &travel, false);
    ok = ok && DBTools::saveSimuConfiguration(gDB, netId, settings, false);
    ok = ok && gDB.commit();
    if (!ok) {
        gDB.rollback();
        failure = QStringLiteral("cannot store the network");
    }
    plan.controller = nullptr;
    controller.planList.clear();
    consoleCloseStorage();
    return ok;
}

// A program folder holding the program, the console runner and a configuration.
class ConsoleFolder : public LauncherTest::ProgramFolder
{
public:
    ConsoleFolder()
        : ProgramFolder(QStringLiteral(QUOREL_PROGRAM))
    {
        placeLibrary(QStringLiteral(QUOREL_CONSOLE_LIBRARY), QStringLiteral("QUOREL_CONSOLE.dll"));
        writeConfig(R"({"__allowspopup": false})");
    }
};

QString resultFolderOf(const QString& out)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^results: (.+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(out);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QStringList csvFilesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestConsoleRun : public QObject
{
    Q_OBJECT

private slots:
    void singlePassWritesEveryResultFile()
    {
        ConsoleFolder folder;
        QString failure;
        const QString net = folder.file(QStringLiteral("corridor.velk"));
        QVERIFY2(writeConsoleNetwork(net, 300, failure), qPrintable(failure));

        const LauncherTest::Run run = folder.run({QStringLiteral("-c"), QStringLiteral("--single"), net});

        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(QStringLiteral("simulating 300 s at 10 steps a second, seed 7")), qPrintable(run.out));
        const QString results = resultFolderOf(run.out);
        QVERIFY2(!results.isEmpty() && QFileInfo(results).isDir(), qPrintable(run.out));
        const QStringList files = csvFilesIn(results);
        QVERIFY2(!files.isEmpty(), qPrintable(results));
        for (const QString& file : files) {
            const QStringList lines = linesOf(file);
            QVERIFY2(!lines.isEmpty(), qPrintable(file + QStringLiteral(" has no header")));
            QVERIFY2(lines.first().contains(QLatin1Char(',')), qPrintable(file));
            QVERIFY2(!lines.join(QLatin1Char('\n')).contains(QLatin1String("nan")), qPrintable(file));
        }
        // Every detector wrote its rows: vehicles entered (75 planned over
        // the run), passed the collector on lane 1 and crossed the travel
        // detector on either lane.
        auto rowsOf = [&files](const QString& id, const QString& kind) {
            for (const QString& file : files) {
                const QString name = QFileInfo(file).fileName();
                if (name.contains(id) && name.contains(kind))
                    return int(linesOf(file).size()) - 1;
            }
            return -1;
        };
        const QString sample = QStringLiteral("样本数据");
        const QString aggregated = QStringLiteral("集计数据");
        QVERIFY(rowsOf(QStringLiteral("(ID33)"), sample) > 0);
        QVERIFY(rowsOf(QStringLiteral("(ID33)"), aggregated) > 0);
        QVERIFY(rowsOf(QStringLiteral("(ID31)"), sample) > 0);
        const int travelled = rowsOf(QStringLiteral("(ID32)"), sample);
        QVERIFY2(travelled > 0 && travelled <= 75, qPrintable(QString::number(travelled)));
        QVERIFY(rowsOf(QStringLiteral("(ID33)"), sample) <= travelled);
    }

    void refusalsEndWithACodeAndAMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << "missing" << 2 << "network file not found";
        QTest::newRow("not a network") << "garbage" << 2 << "cannot open the network file";
        QTest::newRow("no duration") << "zero" << 3 << "the network has no simulation duration";
        QTest::newRow("no argument") << "none" << 2 << "no network file given";
    }

    void refusalsEndWithACodeAndAMessage()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        ConsoleFolder folder;
        const QString net = folder.file(QStringLiteral("net.velk"));
        QString failure;
        if (kind == QLatin1String("garbage")) {
            QFile file(net);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("zero")) {
            QVERIFY2(writeConsoleNetwork(net, 0, failure), qPrintable(failure));
        }
        QStringList arguments{QStringLiteral("-c"), QStringLiteral("--single")};
        if (kind != QLatin1String("none"))
            arguments.append(net);

        const LauncherTest::Run run = folder.run(arguments);

        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(resultFolderOf(run.out).isEmpty());
    }

    void terminationKeepsWhatWasSimulated()
    {
        ConsoleFolder folder;
        QString failure;
        const QString net = folder.file(QStringLiteral("long.velk"));
        QVERIFY2(writeConsoleNetwork(net, 24 * 3600, failure), qPrintable(failure));

        // Terminated a few seconds into a day-long run.
        const LauncherTest::Run run =
            folder.run({QStringLiteral("-c"), QStringLiteral("--single"), net}, QProcessEnvironment(), QString(), 4000);

        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        const QString results = resultFolderOf(run.out);
        QVERIFY2(!results.isEmpty() && !csvFilesIn(results).isEmpty(), qPrintable(run.out + run.err));
    }
};

QUOREL_TEST_MAIN(TestConsoleRun)
#include "tst_ConsoleRun.moc"
