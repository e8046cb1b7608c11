// The result files: names, headers and number formats of every writer, from
// fixture samples, compared whole; the result words; the safe forms of the
// shared file helper (whole-file writes, quoting, names, no inf or nan).
#include "tests/common/QuorelTest.h"

#include "DetectorTestFixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_NET/common/VehiTravel.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VELK_SIMU/detectors/VehicleDetectorSimulator.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_SIMU/output/BusLineSimulator.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/SimuResultWriter.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VELK_SIMU/output/VehicleTraceWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace EngineTest;

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestResultWriters : public QObject
{
    Q_OBJECT

private slots:
    void init() { gSimuConfig.inital(); }
    void cleanup() { gSimuConfig.inital(); }

    void words_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("detector prefix") << 70 << u8("/检测器_样本数据_");
        QTest::newRow("detector header") << 71 << u8("仿真时刻(ms),检测器ID,检测车型,检测代码,信号灯组ID,相位编号,路段ID,车道编号\n");
        QTest::newRow("queue lane relation") << 35 << u8("/排队计数器_车道关系");
        QTest::newRow("green") << 18 << u8("绿");
        QTest::newRow("placeholder") << 6 << QString();
        QTest::newRow("outside the table") << 115 << QString();
    }

    void words()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(simuWord(number), text);
        // Every prefix word leads into the folder, every header ends its line.
        for (int n : {2, 5, 35, 42, 43, 56, 70, 72, 73, 90, 91, 94, 95})
            QVERIFY2(simuWord(n).startsWith(QLatin1Char('/')), qPrintable(QString::number(n)));
        for (int n : {3, 4, 36, 44, 45, 71, 74, 75, 92, 93, 96, 97})
            QVERIFY2(simuWord(n).endsWith(QLatin1Char('\n')), qPrintable(QString::number(n)));
    }

    void safeForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("output");
        QTest::newRow("name with separators") << "name" << "../a/b\\c" << 0.0 << ".._a_b_c";
        QTest::newRow("name of dots") << "name" << ".." << 0.0 << "__";
        QTest::newRow("plain field") << "field" << "car" << 0.0 << "car";
        QTest::newRow("field with comma") << "field" << "a,b" << 0.0 << "\"a,b\"";
        QTest::newRow("field with quote") << "field" << "a\"b" << 0.0 << "\"a\"\"b\"";
        QTest::newRow("field with line break") << "field" << "a\nb" << 0.0 << "\"a\nb\"";
        QTest::newRow("infinity") << "fixed" << "" << qInf() << "0.00";
        QTest::newRow("not a number") << "fixed" << "" << qQNaN() << "0.00";
        QTest::newRow("negative zero") << "fixed" << "" << -0.001 << "0.00";
        QTest::newRow("negative value") << "fixed" << "" << -1.256 << "-1.26";
    }

    void safeForms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(double, value);
        QFETCH(QString, output);
        if (kind == QLatin1String("name"))
            QCOMPARE(ResultFile::safeName(input), output);
        else if (kind == QLatin1String("field"))
            QCOMPARE(ResultFile::csvField(input), output);
        else
            QCOMPARE(ResultFile::fixed(value, 2), output);
    }

    void filesStayInTheirFolderAndFailuresAreReported()
    {
        QTemporaryDir dir;
        const QString path = ResultFile::elementPath(dir.path(), simuWord(70), QStringLiteral("../x"), 3);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        ResultFile file(dir.path() + QStringLiteral("/missing/folder/f.csv"));
        file << QStringLiteral("x");
        QVERIFY(!file.commit());
        const QString made = dir.path() + QStringLiteral("/a/b");
        QVERIFY(ResultFile::makeFolder(made));
        QVERIFY(!(QFileInfo(made).permissions() & QFileDevice::WriteOther));
        QVERIFY(!(QFileInfo(dir.path() + QStringLiteral("/a")).permissions() & QFileDevice::WriteOther));
    }

    void vehicleDetectorFile()
    {
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(5, 0, 0, 300, 1);
        Detectors d(net);
        GVehicleDetector* detector = d.addDetector(9, link, 1, 150.0, 2.0, 7, 2);
        PlacedVehicles placed;
        GVehicle* car = placed.onLane(link, 0, 1.0, 5, Network::carType(3, 4.0));
        const QList<QPair<int, int>> steps{{1000, 0}, {1100, 2}, {1200, 1}, {1300, 3}, {1400, 0}};
        for (const auto& step : steps) {
            auto* info = new VehicleDetectInfo;
            info->mTime = step.first;
            info->mState = step.second;
            info->mpVehicle = step.second ? car : nullptr;
            detector->mlDetectInfo.append(info);
        }
        VehicleDetectorSimulator simulator;
        QVERIFY(simulator.writeToFile(detector, dir.path()));
        QCOMPARE(readAll(dir.path() + u8("/检测器_样本数据_det9(ID9).csv")),
                 simuWord(71) + QStringLiteral("1100,9,3,2,7,2,5,1\n1200,9,3,1,7,2,5,1\n1300,9,3,3,7,2,5,1\n"));
        QVERIFY(!simulator.writeToFile(detector, dir.path() + QStringLiteral("/nowhere")));
    }

    void collectorFiles()
    {
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(4, link, 1, 200.0, 300, 601);
        auto sample = [collector](int id, double speed, double acce, qint64 time) {
            auto* s = new VehicleStatus;
            s->mpCollector = collector;
            s->mVehicleId = id;
            s->mVehicleTypeName = QStringLiteral("car");
            s->mVehicleLength = 5.0;
            s->mVehicleSpeedParam = 10.0;
            s->mMeanSpeed = speed;
            s->mAcceleration = acce;
            s->mUpGap = 10.0;
            s->mDownGap = 20.0;
            s->mHeadway = 1.5;
            s->mTime = time;
            s->mTravelledTime = 12.4;
            s->mIntervalId = int((time / 1000 - 1) / 300 + 1);
            s->mbDone = true;
            collector->mhVehicleStatus.insert(id, s);
            collector->mhStatusByInterval.insert(s->mIntervalId, s);
        };
        sample(2, 10.0, -1.5, 20000);
        sample(1, 20.0, 0.0005, 10000);
        QMap<int, QList<VehicleStatus*>> written;
        VehicleDrivInfoCollecterSimulator simulator;
        QVERIFY(simulator.writeToFile(collector, dir.path(), written));
        // Speeds 10 and 20 units/s at scale 1: mean 54 km/h; time occupancy
        // (0.5 + 0.25) / 300 · 100 = 0.25 %.
        QCOMPARE(readAll(dir.path() + u8("/数据采集点_集计数据_col4(ID4).csv")),
                 simuWord(74)
                     + QStringLiteral("1,1,300,54.0000,0.2500,2\n2,301,600,0,0,0\n3,601,601,0,0,0\n"));
        QCOMPARE(readAll(dir.path() + u8("/数据采集点_样本数据_col4(ID4).csv")),
                 simuWord(75)
                     + QStringLiteral("1,1,10,12,car,5.00,36.00,72.00,0.00,15.00,1.50\n"
                                      "1,2,20,12,car,5.00,36.00,36.00,-1.50,15.00,1.50\n"));
        QCOMPARE(written.value(1).size(), 2);
        collector->relaeseVehiStatus();
    }

    void queueCounterFilesAndLaneRelation()
    {
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        SimuResultWriter writer;
        // Without queue counters the lane-relation file holds its header.
        QVERIFY(writer.writeQueueLocation(dir.path()));
        QCOMPARE(readAll(dir.path() + u8("/排队计数器_车道关系.csv")), simuWord(36));

        GVehicleQueueCounter* counter = d.addQueueCounter(3, link, 1, 300.0);
        counter->mpVehicleQueueCounter->name = QStringLiteral("q,3");
        auto record = [counter](int interval, int seconds, double length, int count, int stops) {
            auto* q = new VehiQueue;
            q->mSeconds = seconds;
            q->mLength = length;
            q->mVehicleCount = count;
            q->mStops = stops;
            counter->mhQueueByInterval.insert(interval, q);
        };
        record(1, 0, 50.0, 5, 0);     // second 0 equals the starting previous time: skipped
        record(1, 2, 10.0, 2, 1);
        record(1, 1, 30.0, 4, 3);
        record(1, 2, 99.0, 9, 9);     // a second already written: skipped
        record(3, 700, 0.0, 0, 0);
        QVERIFY(writer.writeQueueLocation(dir.path()));
        QCOMPARE(readAll(dir.path() + u8("/排队计数器_车道关系.csv")),
                 simuWord(36) + QStringLiteral("3,\"q,3\",1,") + simuWord(37) + QStringLiteral(",11\n"));
        VehicleQueueCounterSimulator simulator;
        QVERIFY(simulator.writeToFile(counter, dir.path()));
        const QString base = u8("(ID3).csv");
        QCOMPARE(readAll(dir.path() + u8("/排队计数器_样本数据_q,3") + base),
                 simuWord(93) + QStringLiteral("1,1,300,1,4,30.00\n1,1,300,2,2,10.00\n3,601,900,700,0,0.00\n"));
        QCOMPARE(readAll(dir.path() + u8("/排队计数器_集计数据_q,3") + base),
                 simuWord(92)
                     + QStringLiteral("1,1,300,30.00,10.00,20.00,3.00,0.67\n"
                                      "3,601,900,0.00,0.00,0.00,0.00,0.00\n"));
        // The records are freed after writing.
        QVERIFY(counter->mhQueueByInterval.isEmpty());
    }

    void travelDetectorFiles()
    {
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        auto items = d.addTravel(6, link, 100.0, link, 300.0, 300);
        items.first->mpVehicleTravelDetector->endTime = 700;
        auto observe = [](GVehicleTravelDetector* item, int interval, int id, double time, double odometer,
                          double offset, bool start) {
            auto* t = new VehiTravel;
            t->mIntervalNumber = interval;
            t->mVehicleId = id;
            t->mDesiredSpeed = 10.0;
            if (start) {
                t->mStartTime = time;
                t->mStartOdometer = odometer;
                t->mStartOffset = offset;
            } else {
                t->mEndTime = time;
                t->mEndOdometer = odometer;
                t->mEndOffset = offset;
            }
            item->mhVehiTravel.insert(interval, t);
        };
        observe(items.first, 1, 1, 10000.0, 95.0, 5.0, true);
        observe(items.second, 1, 1, 40000.0, 305.0, 5.0, false);   // 200 m in 30 s: delay 10 s
        observe(items.second, 1, 2, 40000.0, 305.0, 5.0, false);   // never passed the start: no row
        observe(items.first, 1, 3, 10000.0, 95.0, 5.0, true);
        observe(items.second, 1, 3, 25000.0, 305.0, 5.0, false);   // faster than desired: delay 0
        VehicleTravelDetectorSimulator simulator;
        QVERIFY(simulator.writeToFile(items.first, dir.path()));   // start item: nothing
        QVERIFY(!QFileInfo::exists(dir.path() + u8("/行程时间检测器_集计数据_travel6(ID6).csv")));
        QVERIFY(simulator.writeToFile(items.second, dir.path()));
        QCOMPARE(readAll(dir.path() + u8("/行程时间检测器_样本数据_travel6(ID6).csv")),
                 simuWord(97)
                     + QStringLiteral("1,1,301,1,10.00,40.00,30.00,200.00,10.00,36.00\n"
                                      "1,1,301,3,10.00,25.00,15.00,200.00,0.00,36.00\n"));
        QCOMPARE(readAll(dir.path() + u8("/行程时间检测器_集计数据_travel6(ID6).csv")),
                 simuWord(96)
                     + QStringLiteral("1,1,301,22.50,200.00,5.00,2\n2,301,601,0,0,0,0\n3,601,700,0,0,0,0\n"));
        QVERIFY(items.first->mhVehiTravel.isEmpty() && items.second->mhVehiTravel.isEmpty());
    }

    void lampStatusFile_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lines");
        QTest::newRow("colour and countdown, in fixed order")
            << u8("倒计时(s),当前灯色\n") << QStringLiteral("G,2\nR,0\nY,1\n");
        QTest::newRow("time and lamp") << u8("时间(ms),信号灯ID\n") << QStringLiteral("100,1\n200,1\n100,2\n");
        QTest::newRow("a name no column has") << u8("foo\n") << QString();
    }

    void lampStatusFile()
    {
        QFETCH(QString, header);
        QFETCH(QString, lines);
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {{{QStringLiteral("G"), 20}}});
        // Registered in descending id order: the file lists them ascending.
        GSignalLamp* second = d.addLamp(2, link, 1, plan, 1);
        GSignalLamp* first = d.addLamp(1, link, 1, plan, 1);
        auto status = [](GSignalLamp* lamp, double time, const char* colour, int remaining) {
            MemCache::MemNode<LampStatus>* node = gLampStatusMemPool.take();
            node->data = LampStatus();
            node->data.mTime = time;
            node->data.mColor = QString::fromLatin1(colour);
            node->data.mRemaining = remaining;
            lamp->mStatusList.append(node);
        };
        status(first, 100.0, "G", 2500);
        status(first, 200.0, "R", 999);
        status(second, 100.0, "Y", 1000);
        gSimuConfig.mSignalLampStatusDirPath = dir.path();
        gSimuConfig.mSignalLampStatusHeader = header;
        SimuResultWriter writer;
        QVERIFY(writer.writeSignalLampStatusToFile());
        QCOMPARE(readAll(SimuResultWriter::lampStatusFolder() + simuWord(56) + QStringLiteral(".csv")), header + lines);
        QCOMPARE(first->mStatusList.count(), 0);
        QCOMPARE(second->mStatusList.count(), 0);
    }

    void traceFiles_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("line");
        QTest::newRow("vehicle id and x") << u8("车辆ID,X(m)\n") << QStringLiteral("1,12.5000\n");
        QTest::newRow("all fifteen columns") << QString()
                                             << QStringLiteral("300,1,12.5000,-3.0000,0.0000,10.0000,-0.5000,90.0000,"
                                                               "0.0000,40.0000,12.5000,1,")
                                                    + u8("路段") + QStringLiteral(",11,1\n");
    }

    void traceFiles()
    {
        QFETCH(QString, header);
        QFETCH(QString, line);
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Vehicle::generId = 0;
        PlacedVehicles placed;
        GVehicle* car = placed.onLane(link, 0, 12.5, 10.0);
        car->mpVehicle->mColor = QColor(QStringLiteral("#eead0e"));
        car->mrStartSimuTime = 12345.2;
        auto point = [car, link](int step, double time) {
            MemCache::MemNode<VehicleTrace>* node = gVehicleTraceMemPool.take();
            node->data = VehicleTrace();
            VehicleTrace& p = node->data;
            p.miBatchNumber = step;
            p.mrSimuTime = time;
            p.mfXm = 12.5f;
            p.mfYm = -3.0f;
            p.mrSpeed = 10.0;
            p.mrAcce = -0.5;
            p.mrAngle = 90.0;
            p.mrDrivDistance = 40.0;
            p.mrDistInRoad = 12.5;
            p.miRoadId = 1;
            p.mpRoad = link;
            p.msLaneId = QStringLiteral("11");
            p.msLaneNumber = QStringLiteral("1");
            node->mpNext = nullptr;
            node->mpPrev = car->mpTraceTail;
            if (car->mpTraceTail)
                car->mpTraceTail->mpNext = node;
            else
                car->mpTraceHead = node;
            car->mpTraceTail = node;
            ++car->miTraceCount;
        };
        point(3, 300.0);
        point(4, 400.0);   // the current step: kept for a later write
        gSimuConfig.mTraceDirPath = dir.path();
        gSimuConfig.mTraceHeader = header;
        gSimuConfig.setBatchNumber(4);
        VehicleTraceWriter writer;
        QVERIFY(writer.write(false));
        const QString tracePath = writer.traceFolder() + simuWord(43) + QStringLiteral(".csv");
        QCOMPARE(readAll(tracePath), (header.isEmpty() ? simuWord(45) : header) + line);
        QCOMPARE(car->miTraceCount, 1);
        QCOMPARE(car->miTraceWrittenCount, 1);
        QVERIFY(car->mpTraceHead && !car->mpTraceHead->mpPrev);
        const QString basic = readAll(writer.traceFolder() + simuWord(42) + QStringLiteral(".csv"));
        QVERIFY2(basic.startsWith(simuWord(44)), qPrintable(basic));
        const QStringList fields = basic.mid(simuWord(44).size()).trimmed().split(QLatin1Char(','));
        QCOMPARE(fields.size(), 10);
        QCOMPARE(fields.at(4), gSpecialWords.getWord(u8("黄")));
        QCOMPARE(fields.at(9), QStringLiteral("12346"));
        // The final write takes the rest, appended without a second header.
        gSimuConfig.setBatchNumber(5);
        QVERIFY(writer.write(true));
        QCOMPARE(readAll(tracePath).count(QLatin1Char('\n')), 3);
        QCOMPARE(car->miTraceCount, 0);
        QCOMPARE(car->miTraceWrittenCount, 0);
    }

    // A run of 60 s: points after 60000 ms are never written, and a vehicle
    // created after it is in neither file; its points go back all the same.
    void traceRunDuration_data()
    {
        QTest::addColumn<double>("createdMs");
        QTest::addColumn<double>("secondPointMs");
        QTest::addColumn<int>("traceLines");   // header included
        QTest::addColumn<int>("basicLines");
        QTest::addColumn<int>("writtenCount");
        QTest::newRow("both points within the run") << 0.0 << 60000.0 << 3 << 2 << 2;
        QTest::newRow("second point after the run") << 0.0 << 60100.0 << 2 << 2 << 1;
        QTest::newRow("vehicle created after the run") << 60100.0 << 60200.0 << 1 << 1 << 0;
    }

    void traceRunDuration()
    {
        QFETCH(double, createdMs);
        QFETCH(double, secondPointMs);
        QFETCH(int, traceLines);
        QFETCH(int, basicLines);
        QFETCH(int, writtenCount);
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        PlacedVehicles placed;
        GVehicle* car = placed.onLane(link, 0, 12.5, 10.0);
        car->mrSimuTimeOnCreate = createdMs;
        auto point = [car, link](int step, double time) {
            MemCache::MemNode<VehicleTrace>* node = gVehicleTraceMemPool.take();
            node->data = VehicleTrace();
            node->data.miBatchNumber = step;
            node->data.mrSimuTime = time;
            node->data.mpRoad = link;
            node->mpNext = nullptr;
            node->mpPrev = car->mpTraceTail;
            if (car->mpTraceTail)
                car->mpTraceTail->mpNext = node;
            else
                car->mpTraceHead = node;
            car->mpTraceTail = node;
            ++car->miTraceCount;
        };
        point(1, 100.0);
        point(2, secondPointMs);
        gSimuConfig.mTraceDirPath = dir.path();
        gSimuConfig.mTraceHeader.clear();
        gSimuConfig.mSimuTimeInterval = 60;
        gSimuConfig.setBatchNumber(10);
        VehicleTraceWriter writer;
        QVERIFY(writer.write(false));
        QCOMPARE(readAll(writer.traceFolder() + simuWord(43) + QStringLiteral(".csv")).count(QLatin1Char('\n')),
                 traceLines);
        QCOMPARE(readAll(writer.traceFolder() + simuWord(42) + QStringLiteral(".csv")).count(QLatin1Char('\n')),
                 basicLines);
        QCOMPARE(car->miTraceWrittenCount, writtenCount);
        // Points past the run's end wait for the final write, which releases everything.
        QCOMPARE(car->miTraceCount, writtenCount == 0 ? 0 : 2 - writtenCount);
        QVERIFY(writer.write(true));
        QCOMPARE(car->miTraceCount, 0);
        QVERIFY(!car->mpTraceHead && !car->mpTraceTail);
    }

    void traceWriterThreadHandOver()
    {
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        PlacedVehicles placed;
        placed.onLane(link, 0, 12.5, 10.0);
        gSimuConfig.mTraceDirPath = dir.path();
        gSimuConfig.mTraceHeader.clear();
        gSimuConfig.mbRecordTrace = true;
        SimuResultWriter writer;
        writer.runVehicleTraceWriter();
        VehicleTraceWriter* running = writer.traceWriter();
        QVERIFY(running);
        // A second start while one runs creates nothing.
        writer.runVehicleTraceWriter();
        QCOMPARE(writer.traceWriter(), running);
        const QString folder = dir.path() + QStringLiteral("/results");
        QVERIFY(ResultFile::makeFolder(folder));
        QVERIFY(writer.writeToFile(folder));
        QCOMPARE(writer.traceWriter(), static_cast<VehicleTraceWriter*>(nullptr));
        // A run shorter than one period still gets both files, headers included.
        const QString traceFolder = dir.path() + QStringLiteral("//") + SimuResultWriter::runStartText();
        QVERIFY(readAll(traceFolder + simuWord(43) + QStringLiteral(".csv")).startsWith(simuWord(45)));
        QVERIFY(readAll(traceFolder + simuWord(42) + QStringLiteral(".csv")).startsWith(simuWord(44)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gSimuConfig.mTraceDirPath.clear();
    }

    void busLineFiles()
    {
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        auto* record = new BusLine;
        record->busLineID = 8;
        record->name = QStringLiteral("L8");
        GBusLine line(record, &net.scene());
        PlacedVehicles placed;
        GVehicle* bus = placed.onLane(link, 0, 1.0, 5);
        GVehicle* idle = placed.onLane(link, 0, 1.0, 5);
        bus->driver()->mVehiDrivDistance = 500.0;
        idle->driver()->mVehiDrivDistance = 0.5;   // never moved 1 m: in neither file
        line.mlBus << bus << idle;
        auto stretch = [](long station, int passengers, int boarded, int alighted) {
            BusStretch s;
            s.stationId = station;
            s.hasStation = station != 0;
            s.passengers = passengers;
            s.boarded = boarded;
            s.alighted = alighted;
            s.startTime = 0;
            s.leaveTime = 10000;
            s.distance = 100.0;
            s.dwellSeconds = 2.0;
            s.stops = {qMakePair(qint64(1000), qint64(3000))};
            return s;
        };
        QHash<long, QList<BusStretch>> stretches;
        stretches.insert(bus->id(), {stretch(11, 0, 4, 0), stretch(12, 4, 1, 2), stretch(13, 3, 0, 1),
                                     stretch(0, 2, 0, 0)});
        BusLineSimulator simulator;
        QVERIFY(simulator.writeToFile(&line, dir.path(), stretches));
        const QStringList rows = QString::fromUtf8([&] {
                                     QFile f(dir.path() + u8("/公交_样本数据_L8.csv"));
                                     f.open(QIODevice::ReadOnly);
                                     return f.readAll();
                                 }())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 5);
        QStringList labels, stations;
        for (int i = 1; i < rows.size(); ++i) {
            labels << rows.at(i).section(QLatin1Char(','), 3, 3);
            stations << rows.at(i).section(QLatin1Char(','), 11, 11);
        }
        QCOMPARE(labels, (QStringList{"->11", "11->12", "12->13", "13->"}));
        QCOMPARE(stations.last(), QStringLiteral(" "));
        // No passenger on board in the first stretch: its per-passenger mean is 0.00, not inf.
        QCOMPARE(rows.at(1).section(QLatin1Char(','), 18, 18), QStringLiteral("0.00"));
        const QString aggregated = readAll(dir.path() + u8("/公交_集计数据_L8.csv"));
        QCOMPARE(aggregated.count(QLatin1Char('\n')), 2);
        // Without records the files hold their headers only.
        QVERIFY(simulator.writeToFile(&line, dir.path()));
        QCOMPARE(readAll(dir.path() + u8("/公交_样本数据_L8.csv")), simuWord(3));

        // Boarding: waiting passengers move into the bus; a passenger already
        // booked for the station line is not booked twice.
        BusStationLine stationLine;
        stationLine.stationLineID = 5;
        Passenger a, b;
        line.mhWaitingPassenger.insert(5, &a);
        line.mhBoardedPassenger.insert(5, &a);
        QList<Passenger*> boarding{&a, &b};
        bus->mlPassenger.clear();
        simulator.getOn(&line, &stationLine, boarding, bus);
        QVERIFY(line.mhWaitingPassenger.isEmpty());
        QCOMPARE(line.mhBoardedPassenger.values(5).size(), 2);
        QCOMPARE(bus->mlPassenger.size(), 2);
        line.mhBoardedPassenger.clear();
        line.mlBus.clear();
        bus->mlPassenger.clear();
    }
};

QUOREL_TEST_MAIN(TestResultWriters)
#include "tst_ResultWriters.moc"
