#pragma once

// A small runnable network for tests that drive the main window's run:
// one two-lane link with a departure point in a fresh network file, quick
// run settings, and a wait that serves events.

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/views/IDispatchPoint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QVector3D>
#include <QtSql/QSqlDatabase>

namespace RunFixture {

constexpr int kRunCarType = 1;

// Serves events until the condition holds; false after a generous guard.
template <typename Condition>
bool serveUntil(Condition condition, int guardMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > guardMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}


// A network file opened as gDB with one two-lane link and a departure point
// on it, built into the window's scene. Built after the window and freed
// after it, so the scene's items go before their records.
class RunNetwork
{
public:
    ~RunNetwork()
    {
        // The window has freed the records, indexed in gNet.
        gDB.close();
        gDB = QSqlDatabase();
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
        gNet.config()->scale = mOldScale;
    }

    // The file is named after stem, numbered per network; without demand no
    // vehicle ever enters.
    bool build(QString& error, const QString& stem = QStringLiteral("runnet"), bool withDemand = true)
    {
        mOldScale = gNet.config()->scale;
        // One name per network: result folders are kept by network name.
        static int sNetworks = 0;
        mPath = mDir.filePath(QStringLiteral("%1%2.velk").arg(stem).arg(++sNetworks));
        if (!QFile::copy(QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V2.1.1"), mPath)) {
            error = QStringLiteral("cannot write %1").arg(mPath);
            return false;
        }
        QFile::setPermissions(mPath, QFile::ReadOwner | QFile::WriteOwner);
        if (!DBTools::openDatabase(gDB, mPath, false)) {
            error = QStringLiteral("cannot open %1").arg(mPath);
            return false;
        }
        gNet.config()->scale = 1.0;
        Link* record = gNetBuilder.createLink(gDB, QString(), {QVector3D(0, 0, 0), QVector3D(400, 0, 0)}, {3.5, 3.5},
                                              error);
        if (!record)
            return false;
        gNet.insertLink(record);
        for (Lane* lane : record->mlLane)
            gNet.insertLane(lane);
        GLink* link = gNetBuilder.wrapLink(record, true);
        if (!link) {
            error = QStringLiteral("cannot place the link");
            return false;
        }
        VehicleType car;
        car.vehicleTypeCode = kRunCarType;
        car.vehicleTypeName = QStringLiteral("car");
        car.Length = 4.5;
        car.width = 2.0;
        car.avgSpeed = 50.0;
        car.maxSpeed = 120.0;
        car.avgAcce = 2.0;
        car.maxAcce = 2.5;
        car.avgDece = 3.0;
        car.maxDece = 6.0;
        ghVehicleType.insert(car.vehicleTypeCode, car);
        if (!withDemand)
            return true;
        Online::VehiComposition share;
        share.vehiTypeCode = kRunCarType;
        share.proportion = 1.0;
        const long composition = mApi.createVehicleComposition(QStringLiteral("run"), {share});
        IDispatchPoint* point = mApi.createDispatchPoint(link, QString(), true);
        if (composition < 1 || !point || point->addDispatchInterval(composition, 600, 1200) <= 0) {
            error = QStringLiteral("cannot create the demand");
            return false;
        }
        return true;
    }

    QString fileName() const { return QFileInfo(mPath).fileName(); }
    const QString& path() const { return mPath; }

private:
    QTemporaryDir mDir;
    QString mPath;
    NetInterfaceBaseImpl mApi;
    double mOldScale = 1.0;
};

// Run settings for quick runs: no pacing to the wall clock.
inline void fastSettings(int seconds)
{
    gSimuConfig.inital();
    gSimuConfig.mSimuTimeInterval = seconds;
    gSimuConfig.mThreadCount = 2;
    gSimuConfig.mRandSeed = 7;
    gSimuConfig.mSimuAccuracy = 10;
    gSimuConfig.setAcceMultiples(1000000);
}

} // namespace RunFixture
