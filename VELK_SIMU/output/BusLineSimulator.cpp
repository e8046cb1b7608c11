#include "VELK_SIMU/output/BusLineSimulator.h"

#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Parking.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>

BusLineSimulator::BusLineSimulator()
    : msAggregatedPrefix(simuWord(2))
    , msSamplePrefix(simuWord(5))
{
}

void BusLineSimulator::getOn(GBusLine* line, BusStationLine* stationLine, QList<Passenger*>& passengers, GVehicle* bus)
{
    if (!line || !stationLine)
        return;
    const long k = stationLine->id();
    {
        QWriteLocker locker(&line->mWaitingLock);
        line->mhWaitingPassenger.remove(k);
    }
    for (Passenger* passenger : qAsConst(passengers)) {
        {
            QWriteLocker locker(&line->mBoardedLock);
            if (!line->mhBoardedPassenger.contains(k, passenger))
                line->mhBoardedPassenger.insert(k, passenger);
        }
        if (bus)
            bus->mlPassenger.append(passenger);
    }
}

QList<BusStretch> BusLineSimulator::stretchesOf(GVehicle* bus)
{
    QList<BusStretch> list;
    VehicleDriving* driver = bus ? bus->driver() : nullptr;
    if (!driver)
        return list;
    for (const EnteringBusStation* leg : qAsConst(driver->mlEnteringBusStation)) {
        BusStretch stretch;
        stretch.hasStation = leg->mpBusStation != nullptr;
        stretch.stationId = stretch.hasStation ? leg->mpBusStation->id() : 0;
        for (const Parking* stop : leg->mlItem)
            stretch.stops.append(qMakePair(qint64(stop->mrStartTime), qint64(stop->mrLastTime)));
        stretch.startTime = qint64(leg->mrLegStartTime);
        stretch.leaveTime = qint64(leg->mrDepartureTime);
        stretch.passengers = leg->miPassCount;
        stretch.boarded = leg->miGetOnCount;
        stretch.alighted = leg->miGetOutCount;
        stretch.distance = leg->mrDrivDistance;
        stretch.avgWaitMs = leg->mrAvgWaitTime;
        stretch.totalWaitMs = leg->mrSumWaitTime;
        stretch.dwellSeconds = leg->mrParkingTime;
        list.append(stretch);
    }
    return list;
}

bool BusLineSimulator::writeToFile(GBusLine* line, QString folder)
{
    // Runs after the run's threads stopped: the drivers' records are still.
    QHash<long, QList<BusStretch>> stretches;
    if (line) {
        for (IVehicle* item : qAsConst(line->mlBus)) {
            if (GVehicle* bus = GVehicle::iToGVehicle(item))
                stretches.insert(bus->id(), stretchesOf(bus));
        }
    }
    return writeToFile(line, folder, stretches);
}

bool BusLineSimulator::writeToFile(GBusLine* line, QString folder, const QHash<long, QList<BusStretch>>& stretches)
{
    if (!line || !line->mpBusLine)
        return false;
    const BusLine& record = *line->mpBusLine;
    ResultFile aggregated(ResultFile::namedPath(folder, msAggregatedPrefix, record.name));
    ResultFile samples(ResultFile::namedPath(folder, msSamplePrefix, record.name));
    aggregated << simuWord(4);
    samples << simuWord(3);
    const double scale = EngineUnits::scale();
    const QString lineName = ResultFile::csvField(record.name);
    auto f2 = [](double value) { return ResultFile::fixed(value, 2); };
    for (IVehicle* item : qAsConst(line->mlBus)) {
        auto* bus = GVehicle::iToGVehicle(item);
        if (!bus || !bus->driver())
            continue;
        // A bus that never moved 1 m is in neither file.
        if (bus->driver()->getVehiDrivDistance(UnitOfMeasure::Default) < EngineUnits::m(1.0))
            continue;
        const QList<BusStretch> list = stretches.value(bus->id());
        const int n = list.size();
        double G = n > 0 ? list.first().passengers : 0;
        double sumDistance = 0, sumTime = 0, sumB = 0, sumW = 0, sumWB = 0, sumA = 0, sumStation = 0, T = 0;
        int sumStops = 0;
        for (int i = 0; i < n; ++i) {
            const BusStretch& R = list.at(i);
            double B = 0, A = 0;
            for (const auto& stop : R.stops) {
                B += stop.second - stop.first;
                A += R.passengers * double(stop.second - stop.first);
            }
            const double Q = R.passengers;
            const double W = R.dwellSeconds;
            const QString station = R.hasStation ? QString::number(R.stationId) : QString();
            QString label;
            if (i == 0)
                label = QStringLiteral("->") + station;
            else if (i < n - 1)
                label = QString::number(list.at(i - 1).stationId) + QStringLiteral("->") + station;
            else
                label = QString::number(list.at(i - 1).stationId) + QStringLiteral("->");
            const double travel = (R.leaveTime - R.startTime) / 1000.0;
            samples << ResultFile::row({QString::number(record.busLineID), lineName, QString::number(bus->id()), label,
                                        QString::number(R.passengers), f2(R.distance * scale), f2(travel),
                                        QString::number(R.stops.size()), f2(B / 1000.0 + W), f2(B / 1000.0), f2(W),
                                        R.hasStation ? station : QStringLiteral(" "), QString::number(R.boarded),
                                        QString::number(R.alighted), f2(R.avgWaitMs / 1000.0),
                                        f2(R.totalWaitMs / 1000.0), f2((Q - R.alighted) * W + A / 1000.0),
                                        f2(A / 1000.0), f2(ResultFile::ratio(A / 1000.0, Q)),
                                        f2((Q - R.alighted) * W), f2(W)});
            G += R.boarded;
            T += R.totalWaitMs;
            sumDistance += R.distance;
            sumTime += travel;
            sumStops += R.stops.size();
            sumWB += W + B / 1000.0;
            sumB += B / 1000.0;
            sumW += W;
            sumA += A / 1000.0;
            sumStation += (Q - R.alighted) * W;
        }
        const double firstQ = n > 0 ? list.first().passengers : 0;
        const double avgWait = G > firstQ ? T / (G - firstQ) / 1000.0 : 0.0;
        aggregated << ResultFile::row({QString::number(record.busLineID), lineName, QString::number(bus->id()),
                                       QString::number(G), f2(sumDistance * scale), f2(sumTime),
                                       QString::number(sumStops), f2(sumWB), f2(sumB), f2(sumW), f2(T / 1000.0),
                                       f2(avgWait), f2(sumA + sumStation), f2(sumA), f2(sumStation)});
    }
    const bool aggregatedOk = aggregated.commit();
    const bool samplesOk = samples.commit();
    return aggregatedOk && samplesOk;
}
