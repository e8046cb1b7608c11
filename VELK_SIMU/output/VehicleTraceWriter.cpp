#include "VELK_SIMU/output/VehicleTraceWriter.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/SimuResultWriter.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VelkInterfaces/views/ILink.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtCore/QReadLocker>
#include <QtCore/QTimer>
#include <QtCore/QWriteLocker>

#include <algorithm>
#include <cmath>

VehicleTraceWriter::VehicleTraceWriter(QObject* parent)
    : QObject(parent)
    , mpTimer(new QTimer(this))
{
    mpTimer->setTimerType(Qt::PreciseTimer);
    mpTimer->setInterval(kPeriodMs);
    connect(mpTimer, &QTimer::timeout, this, [this]() { write(false); });
}

void VehicleTraceWriter::start()
{
    mpTimer->start(kPeriodMs);
}

void VehicleTraceWriter::stop()
{
    mpTimer->stop();
}

QString VehicleTraceWriter::basicLine(GVehicle* vehicle)
{
    const double scale = EngineUnits::scale();
    Vehicle* record = vehicle->vehicle();
    VehicleDriving* driver = vehicle->driver();
    const QString colourName = record ? record->mColor.name() : QString();
    const char* colour = colourName == QLatin1String("#ffffff")   ? "白"
                         : colourName == QLatin1String("#eead0e") ? "黄"
                                                                  : "灰";
    ILink* link = vehicle->startLink();
    const QStringList fields{
        QString::number(vehicle->id()),
        ResultFile::csvField(vehicle->vehicleTypeName()),
        QString::number(vehicle->length(UnitOfMeasure::Default) * scale, 'g', 6),
        QString::number((record ? record->mrWidth : 0.0) * scale, 'g', 6),
        gSpecialWords.getWord(QString::fromUtf8(colour)),
        QString::number((record ? record->mrDesirSpeed : 0.0) * scale, 'g', 6),
        QString::number((driver ? driver->stoppingDistance() : 0.0) * scale, 'g', 6),
        QString::number(driver ? driver->safeTimeInterval() : 0.0, 'g', 6),
        QString::number(link ? link->id() : 0),
        QString::number(std::ceil(static_cast<double>(vehicle->mrStartSimuTime)), 'g', 6),
    };
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString VehicleTraceWriter::traceLine(const VehicleTrace& p, long vehicleId, const QStringList& columns)
{
    const double scale = EngineUnits::scale();
    auto f4 = [](double value) { return ResultFile::fixed(value, 4); };
    const bool isLink = p.mpRoad && p.mpRoad->gtype() == GLink::kType;
    // Fixed column order; a header selects which of them are written.
    const QList<QPair<QString, QString>> all{
        {simuWord(46), QString::number(static_cast<qint64>(p.mrSimuTime))},
        {simuWord(47), QString::number(vehicleId)},
        {QStringLiteral("X(m)"), f4(p.mfXm)},
        {QStringLiteral("Y(m)"), f4(p.mfYm)},
        {QStringLiteral("Z(m)"), f4(p.mfZm)},
        {simuWord(48), f4(p.mrSpeed * scale)},
        {simuWord(49), f4(p.mrAcce * scale)},
        {simuWord(51), f4(p.mrAngle)},
        {simuWord(68), f4(p.mrAngleToRoad)},
        {simuWord(50), f4(p.mrDrivDistance * scale)},
        {simuWord(66), f4(p.mrDistInRoad * scale)},
        {simuWord(52), QString::number(p.miRoadId)},
        {simuWord(53), isLink ? simuWord(54) : simuWord(55)},
        {simuWord(67), ResultFile::csvField(p.msLaneId)},
        {simuWord(69), ResultFile::csvField(p.msLaneNumber)},
    };
    QStringList values;
    for (const auto& column : all) {
        if (columns.isEmpty() || columns.contains(column.first))
            values.append(column.second);
    }
    if (values.isEmpty())
        return QString();
    return values.join(QLatin1Char(',')) + QLatin1Char('\n');
}

bool VehicleTraceWriter::write(bool final)
{
    mbBusy = true;
    const int N = static_cast<int>(gSimuConfig.batchNumber());
    const qint64 D = gSimuConfig.mSimuTimeInterval;
    if (mbFirstWrite) {
        const QString configured = gSimuConfig.mTraceDirPath;
        if (!configured.isEmpty()) {
            msTraceFolder = configured + QLatin1Char('/') + ResultFile::safeName(SimuResultWriter::networkFileName())
                            + QLatin1Char('/') + SimuResultWriter::runStartText();
            ResultFile::makeFolder(msTraceFolder);
        } else {
            msTraceFolder = SimuResultWriter::resultFolder();
        }
    }
    const QString basicPath = msTraceFolder + simuWord(42) + QStringLiteral(".csv");
    const QString tracePath = msTraceFolder + simuWord(43) + QStringLiteral(".csv");
    QString basicText;
    QString traceText;
    const QString header = gSimuConfig.mTraceHeader;
    QStringList columns;
    if (!header.isEmpty()) {
        columns = header.split(QLatin1Char(','));
        columns.last().remove(QLatin1Char('\n'));
    }
    if (mbFirstWrite) {
        basicText += simuWord(44);
        traceText += header.isEmpty() ? simuWord(45) : header;
    }

    QList<GVehicle*> vehicles;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (final || !vehicle->isLeftNet())
            vehicles.append(vehicle);
    }
    std::sort(vehicles.begin(), vehicles.end(), [](GVehicle* a, GVehicle* b) { return a->id() < b->id(); });

    for (GVehicle* vehicle : qAsConst(vehicles)) {
        if (D > 0 && vehicle->simuTimeOnCreate() > D * 1000.0) {
            vehicle->releaseTrace();
            continue;
        }
        const quint32 id = static_cast<quint32>(vehicle->id());
        if (!mhWritten.contains(id)) {
            basicText += basicLine(vehicle);
            mhWritten.insert(id);
        }
        MemCache::MemNode<VehicleTrace>* stop = nullptr;
        {
            QReadLocker lock(&vehicle->mTraceLock);
            MemCache::MemNode<VehicleTrace>* node = vehicle->mpTraceHead;
            for (; node; node = node->mpNext) {
                const VehicleTrace& point = node->data;
                if (!(point.miBatchNumber < N && (D == 0 || point.mrSimuTime <= D * 1000.0)))
                    break;
                // A point without road is consumed without a line.
                if (point.mpRoad)
                    traceText += traceLine(point, vehicle->id(), columns);
            }
            stop = node;
        }
        if (final) {
            vehicle->releaseTrace();
        } else {
            QWriteLocker lock(&vehicle->mTraceLock);
            while (vehicle->mpTraceHead && vehicle->mpTraceHead != stop) {
                MemCache::MemNode<VehicleTrace>* node = vehicle->mpTraceHead;
                vehicle->mpTraceHead = node->mpNext;
                gVehicleTraceMemPool.give(node);
                --vehicle->miTraceCount;
                ++vehicle->miTraceWrittenCount;
            }
            if (vehicle->mpTraceHead)
                vehicle->mpTraceHead->mpPrev = nullptr;
            else
                vehicle->mpTraceTail = nullptr;
        }
    }
    const bool basicOk = ResultFile::append(basicPath, basicText);
    const bool traceOk = ResultFile::append(tracePath, traceText);
    mbFirstWrite = false;
    mbBusy = false;
    return basicOk && traceOk;
}
