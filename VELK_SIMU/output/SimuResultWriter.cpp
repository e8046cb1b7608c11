#include "VELK_SIMU/output/SimuResultWriter.h"

#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/detectors/VehicleDetectorSimulator.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/output/BusLineSimulator.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VELK_SIMU/output/VehicleTraceWriter.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <algorithm>

namespace {

CustomerSimulator* resultWriterHooks()
{
    return gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr;
}

// One lamp-status line for the selected columns, in the fixed column order.
QString resultWriterLampLine(const LampStatus& s, long lampId, const QStringList& selected, bool remainingInMs)
{
    const QList<QPair<QString, QString>> all{
        {simuWord(46), QString::number(static_cast<qint64>(s.mTime))},
        {simuWord(57), QString::number(lampId)},
        {simuWord(58), ResultFile::csvField(s.mColor)},
        {simuWord(59), QString::number(remainingInMs ? s.mRemaining / 1000 : s.mRemaining)},
        {simuWord(60), QString::number(s.mPhaseId)},
        {simuWord(62), QString::number(s.mTrafficLightId)},
        {simuWord(63), ResultFile::fixed(s.mScenePos.x(), 3)},
        {simuWord(64), ResultFile::fixed(s.mScenePos.y(), 3)},
        {simuWord(65), ResultFile::fixed(s.mScenePos.z(), 3)},
        {QStringLiteral("X(m)"), ResultFile::fixed(s.mMetricPos.x(), 3)},
        {QStringLiteral("Y(m)"), ResultFile::fixed(s.mMetricPos.y(), 3)},
        {QStringLiteral("Z(m)"), ResultFile::fixed(s.mMetricPos.z(), 3)},
    };
    QStringList values;
    for (const auto& column : all) {
        if (selected.contains(column.first))
            values.append(column.second);
    }
    return values.isEmpty() ? QString() : values.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace

SimuResultWriter::~SimuResultWriter()
{
    finishVehicleTraceWriter();
}

QString SimuResultWriter::networkFileName()
{
    return QFileInfo(gDB.databaseName()).fileName();
}

QString SimuResultWriter::runStartText()
{
    return QDateTime::fromMSecsSinceEpoch(gSimuConfig.startMSecsSinceEpoch()).toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString SimuResultWriter::pluginWord()
{
    QString word;
    CustomerSimulator* hooks = resultWriterHooks();
    if (!hooks || !hooks->reSetSimuResultDir(word))
        return QString();
    return word;
}

QString SimuResultWriter::resultFolder()
{
    return FileHelper::simuReusltDir(runStartText(), networkFileName(), pluginWord());
}

QString SimuResultWriter::lampStatusFolder()
{
    QString base = gSimuConfig.mSignalLampStatusDirPath;
    if (base.isEmpty())
        base = FileHelper::appDir() + QStringLiteral("SimuResult");
    return base + QLatin1Char('/') + ResultFile::safeName(networkFileName()) + QLatin1Char('/') + runStartText();
}

bool SimuResultWriter::writeToFile(QString folder)
{
    bool ok = true;
    if (gpScene) {
        QMap<int, QList<VehicleStatus*>> written;
        if (gpVehicleDrivInfoCollecterSimulator) {
            for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector))
                ok = gpVehicleDrivInfoCollecterSimulator->writeToFile(collector, folder, written) && ok;
        }
        if (gpVehicleQueueCounterSimulator) {
            for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter))
                ok = gpVehicleQueueCounterSimulator->writeToFile(counter, folder) && ok;
        }
        if (gpVehicleTravelDetectorSimulator) {
            for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector))
                ok = gpVehicleTravelDetectorSimulator->writeToFile(item, folder) && ok;
        }
        if (gpVehicleDetectorSimulator) {
            for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector))
                ok = gpVehicleDetectorSimulator->writeToFile(detector, folder) && ok;
        }
        if (gpBusLineSimulator) {
            for (GBusLine* line : qAsConst(gpScene->mlGBusLine))
                ok = gpBusLineSimulator->writeToFile(line, folder) && ok;
        }
    }
    if (gSimuConfig.mbRecordTrace) {
        if (CustomerSimulator* hooks = resultWriterHooks())
            hooks->exportVehiTrace(folder);
        ok = finishVehicleTraceWriter() && ok;
    }
    if (gSimuConfig.mbRecordSignalLampStatus)
        ok = writeSignalLampStatusToFile() && ok;
    ok = writeQueueLocation(folder) && ok;
    return ok;
}

void SimuResultWriter::runVehicleTraceWriter()
{
    if (mpTraceWriter)
        return;
    mpTraceWriter = new VehicleTraceWriter;
    mpTraceThread = new QThread;
    mpTraceWriter->moveToThread(mpTraceThread);
    VehicleTraceWriter* writer = mpTraceWriter;
    QThread* thread = mpTraceThread;
    QObject::connect(thread, &QThread::started, writer, [writer]() { writer->start(); });
    QObject::connect(thread, &QThread::finished, writer, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(
        thread, &QThread::finished, thread,
        [this, thread]() {
            if (mpTraceThread == thread) {
                mpTraceThread = nullptr;
                mpTraceWriter = nullptr;
            }
        },
        Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
}

bool SimuResultWriter::finishVehicleTraceWriter()
{
    if (!mpTraceWriter || !mpTraceThread)
        return true;
    VehicleTraceWriter* writer = mpTraceWriter;
    QThread* thread = mpTraceThread;
    // The timer is stopped in the writer's thread, after any write in
    // progress; no periodic write starts afterwards.
    if (thread->isRunning())
        QMetaObject::invokeMethod(writer, [writer]() { writer->stop(); }, Qt::BlockingQueuedConnection);
    while (writer->isBusy())
        QThread::msleep(50);
    const bool ok = writer->write(true);
    thread->quit();
    thread->wait();
    // The thread's finished signal deletes the writer and the thread later.
    mpTraceWriter = nullptr;
    mpTraceThread = nullptr;
    return ok;
}

bool SimuResultWriter::writeQueueLocation(QString folder)
{
    ResultFile file(folder + simuWord(35) + QStringLiteral(".csv"));
    file << simuWord(36);
    if (gpScene) {
        for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
            const VehicleQueueCounter* record = counter ? counter->mpVehicleQueueCounter : nullptr;
            if (!record)
                continue;
            QStringList fields{QString::number(record->queueCounterID), ResultFile::csvField(record->name),
                               QString::number(record->roadID)};
            if (record->isOnLink()) {
                fields << simuWord(37) << QString::number(counter->mpGLane ? counter->mpGLane->id() : 0);
            } else {
                GLaneConnector* lc = counter->mpGLaneConnector;
                fields << simuWord(38) << QString::number(lc && lc->mpFromGLane ? lc->mpFromGLane->id() : 0)
                       << QString::number(lc && lc->mpToGLane ? lc->mpToGLane->id() : 0);
            }
            file << fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
    }
    return file.commit();
}

bool SimuResultWriter::writeSignalLampStatusToFile()
{
    const QString folder = lampStatusFolder();
    const bool folderOk = ResultFile::makeFolder(folder);
    ResultFile file(folder + simuWord(56) + QStringLiteral(".csv"));
    const QString header = gSimuConfig.mSignalLampStatusHeader;
    file << header;
    QStringList selected = header.split(QLatin1Char(','));
    if (!selected.isEmpty())
        selected.last().remove(QLatin1Char('\n'));
    if (gpScene) {
        QList<GSignalLamp*> lamps = gpScene->mlGSignalLamp;
        std::sort(lamps.begin(), lamps.end(), [](GSignalLamp* a, GSignalLamp* b) { return a->id() < b->id(); });
        for (GSignalLamp* lamp : qAsConst(lamps)) {
            const long id = lamp->mpSignalLamp ? lamp->mpSignalLamp->signalLampID : lamp->id();
            for (const LampStatus& status : lamp->mStatusList.values<QList<LampStatus>>())
                file << resultWriterLampLine(status, id, selected, true);
            lamp->mStatusList.drain(gLampStatusMemPool);
        }
        QList<TGraphicsTrafficLightItem*> lights = gpScene->mlCrossWalkTrafficLight;
        std::sort(lights.begin(), lights.end(),
                  [](TGraphicsTrafficLightItem* a, TGraphicsTrafficLightItem* b) { return a->id() < b->id(); });
        for (TGraphicsTrafficLightItem* light : qAsConst(lights)) {
            for (const LampStatus& status : light->statusList().values<QList<LampStatus>>())
                file << resultWriterLampLine(status, light->id(), selected, false);
            // The light offers its list read-only; draining it is this writer's task.
            const_cast<LockedNodeList<LampStatus>&>(light->statusList()).drain(gLampStatusMemPool_);
        }
    }
    return file.commit() && folderOk;
}
