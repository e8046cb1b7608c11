#pragma once

// Shared set-up of the network-interface tests: a root interface with a GUI
// half that records its message boxes and a simulation half whose run state a
// test sets, a capture of Qt's message log, a network file made from the empty
// template and opened as gDB, and a live scene whose links and connectors are
// built with the network builder (the records stay with the fixture).

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QVector3D>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QMainWindow>

#include <functional>

namespace ApiFixture {

// One message box asked of the GUI half.
struct AskedBox
{
    QString title;
    QString text;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class RecordingGui : public GuiInterface
{
public:
    QMainWindow* mainWindow() override { return window; }
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                             QWidget*) override
    {
        boxes.append({title, text, int(buttons), QMessageBox::NoIcon});
        return answer;
    }
    QList<AskedBox> boxes;
    int answer = QMessageBox::Yes;
    QMainWindow* window = nullptr;
};

class SteerableSimu : public SimuInterface
{
public:
    bool isRunning() override { return running; }
    long simuTimeIntervalWithAcceMutiples() override { return timeMs; }
    bool running = false;
    long timeMs = 0;
};

// The root interface of a test; netInterface() answers what the test sets.
// The message seam's handler records every box, its icon included, in the
// GUI half's list and answers as the GUI half would.
class TestRoot : public VelkInterface
{
public:
    TestRoot()
    {
        gpVelkInterface = this;
        mPreviousHandler = MessageSeam::setHandler([this](const MessageSeam::Message& message) {
            if (!withGui)
                return 0;
            gui.boxes.append({message.title, message.text, int(message.buttons), message.icon});
            return gui.answer;
        });
    }
    ~TestRoot() override
    {
        MessageSeam::setHandler(mPreviousHandler);
        if (gpVelkInterface == this)
            gpVelkInterface = nullptr;
    }
    QJsonObject config() override { return configuration; }
    GuiInterface* guiInterface() override { return withGui ? &gui : nullptr; }
    SimuInterface* simuInterface() override { return &simu; }
    NetInterface* netInterface() override { return net; }

    QJsonObject configuration;
    RecordingGui gui;
    SteerableSimu simu;
    NetInterface* net = nullptr;
    bool withGui = true;

private:
    MessageSeam::Handler mPreviousHandler;
};

// Qt's message log of the test's lifetime, by level.
class LogCapture
{
public:
    LogCapture()
    {
        current() = this;
        mPrevious = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(mPrevious);
        current() = nullptr;
    }
    QStringList criticals;
    QStringList warnings;

private:
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (LogCapture* capture = current()) {
            if (type == QtCriticalMsg)
                capture->criticals.append(message);
            else if (type == QtWarningMsg)
                capture->warnings.append(message);
        }
    }
    QtMessageHandler mPrevious = nullptr;
};

constexpr const char* kTemplate = ":/Resources/EmptyNet/EmptyNet/EmptyNet_V2.1.1";

// A network file copied from the empty template and opened as gDB, with ids
// drawn one at a time so that a test can predict them. Closed at the end.
class NetFile
{
public:
    NetFile() { DBTools::setCachedId(false); }
    ~NetFile()
    {
        gDB.close();
        gDB = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        DBTools::setCachedId(true);
        DBTools::mhId.clear();
        DBTools::mhNetMaxId.clear();
    }
    bool open(const QString& name = QStringLiteral("net.velk"))
    {
        mPath = mDir.filePath(name);
        QFile::remove(mPath);
        if (!QFile::copy(QString::fromLatin1(kTemplate), mPath))
            return false;
        QFile::setPermissions(mPath, QFile::ReadOwner | QFile::WriteOwner);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        return DBTools::openDatabase(gDB, mPath, false);
    }
    // Runs SQL on the open file (set-up only); false on the first failure.
    bool exec(const QStringList& statements);
    // Makes every draw from the named id sequence fail from now on.
    bool failSequence(const QString& table)
    {
        return exec({QStringLiteral("CREATE TRIGGER no_%1_ins BEFORE INSERT ON IDGenerater WHEN NEW.TableName = '%1'"
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(table),
                     QStringLiteral("CREATE TRIGGER no_%1_upd BEFORE UPDATE ON IDGenerater WHEN NEW.TableName = '%1'"
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(table)});
    }
    QString path() const { return mPath; }
    QString dir() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    QString mPath;
};

// The live scene gpScene (with a Qt scene) and the network built in it with
// gNetBuilder. Records are entered in gNet's indexes as the editors do, and
// freed after the scene has released its items.
class ApiNetwork
{
public:
    ApiNetwork()
    {
        mOldScale = gNet.config()->scale;
        gpScene = new GraphicsScene;
        // A view gives the scene its Qt scene; it is not the network view gpView.
        gpScene->attachView(&mView);
    }
    ~ApiNetwork()
    {
        // Records that no item owns: bus stations and the routing records of
        // decision points (the network record holds them in a full program).
        QSet<BusStation*> stations;
        for (GBusStation* station : gpScene->mlGBusStation + gpScene->mlParkedGBusStation)
            stations.insert(station->mpBusStation);
        QSet<ReduceSpeedArea*> areas;
        for (GReduceSpeedArea* area : gpScene->mlGReduceSpeedArea + gpScene->mlParkedGReduceSpeedArea)
            areas.insert(area->mpReduceSpeedArea);
        QSet<Routing*> routings;
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* point : points) {
            if (point->mpDecisionPoint) {
                for (Routing* routing : point->mpDecisionPoint->routings)
                    routings.insert(routing);
            }
        }
        // Those a routing item made for its point go with the item.
        for (GRouting* routing : gpScene->mlGRouting)
            routings.remove(routing->mpOwnedRecord);
        for (GRouting* routing : gpScene->mlParkedGRouting)
            routings.remove(routing->mpOwnedRecord);
        gpScene->removeRelations();
        gpScene->releaseItems();
        delete gpScene;
        gpScene = nullptr;
        qDeleteAll(stations);
        qDeleteAll(areas);
        qDeleteAll(routings);
        gNet.mhConnector.clear();
        gNet.mhLane.clear();
        gNet.mhLink.clear();
        qDeleteAll(connectorRecords);
        qDeleteAll(linkRecords);
        // The signal controllers the scene held, with their plans and phases,
        // as the program frees them when a network closes.
        Net::releaseNet();
        gNet.config()->scale = mOldScale;
    }

    // A link built and wrapped into the scene; null (with the reason) on failure.
    GLink* addLink(const QList<QPointF>& points, const QList<double>& laneWidths, const QString& name = QString())
    {
        QList<QVector3D> points3d;
        for (const QPointF& point : points)
            points3d.append(QVector3D(float(point.x()), float(point.y()), 0.0f));
        return addLink3D(points3d, laneWidths, name);
    }
    GLink* addLink3D(const QList<QVector3D>& points3d, const QList<double>& laneWidths,
                     const QString& name = QString())
    {
        Link* record = gNetBuilder.createLink(gDB, name, points3d, laneWidths, error);
        if (!record)
            return nullptr;
        linkRecords.append(record);
        gNet.insertLink(record);
        for (Lane* lane : record->mlLane)
            gNet.insertLane(lane);
        return gNetBuilder.wrapLink(record, true);
    }

    // A connector (lane numbers from 1) wrapped into the scene; null on failure.
    // With addToScene false it joins the registries but no connector area.
    GConnector* connect(GLink* from, GLink* to, const QList<int>& fromLanes, const QList<int>& toLanes,
                        const QString& name = QString(), bool addToScene = true)
    {
        return connectIds(from->id(), to->id(), fromLanes, toLanes, name, addToScene);
    }
    GConnector* connectIds(long fromId, long toId, const QList<int>& fromLanes, const QList<int>& toLanes,
                           const QString& name = QString(), bool addToScene = true)
    {
        Connector* record = gNetBuilder.createConnector(gDB, name, fromId, toId, fromLanes, toLanes, error);
        if (!record)
            return nullptr;
        connectorRecords.append(record);
        gNet.insertConnector(record);
        return gNetBuilder.wrapConnector(record, addToScene);
    }

    QList<Link*> linkRecords;
    QList<Connector*> connectorRecords;
    QString error;

private:
    GraphicsView mView;
    double mOldScale = 1.0;
};

// The network interface as the user interface derives it: the core creation
// operations build with the network builder (lane numbers of the interface
// count from 0); every call's arguments are kept.
class BuildingNet : public NetInterfaceBaseImpl
{
public:
    explicit BuildingNet(ApiNetwork* network = nullptr)
        : mNetwork(network)
    {
    }
    ILink* createLink3DWithLaneWidth(QList<QVector3D> points, QList<double> laneWidths, QString name, bool,
                                     UnitOfMeasure unit) override
    {
        pointCalls.append(points);
        widthCalls.append(laneWidths);
        unitCalls.append(int(unit));
        return mNetwork ? mNetwork->addLink3D(points, laneWidths, name) : nullptr;
    }
    ILink* createLink3DWithLanesWidth(QList<QVector3D> points, QList<double> laneWidths, QString name, bool add,
                                      UnitOfMeasure unit) override
    {
        return createLink3DWithLaneWidth(points, laneWidths, name, add, unit);
    }
    // One lane of 3.5 per map, whose lines the maps then give.
    ILink* createLink3DWithLanePoints(QList<QVector3D> centerPoints,
                                      QList<QMap<QString, QList<QVector3D>>> lanesWithPoints, QString name, bool,
                                      UnitOfMeasure) override
    {
        pointCalls.append(centerPoints);
        lanePointCalls.append(lanesWithPoints);
        GLink* link = mNetwork ? mNetwork->addLink3D(centerPoints, QList<double>(QVector<double>(
                                                                        lanesWithPoints.size(), 3.5).toList()),
                                                     name)
                               : nullptr;
        if (link)
            link->reBuildGLanes(lanesWithPoints);
        return link;
    }
    IConnector* createConnector(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers,
                                QList<int> toLaneNumbers, QString name, bool) override
    {
        QList<int> from;
        QList<int> to;
        for (int number : fromLaneNumbers)
            from.append(number + 1);
        for (int number : toLaneNumbers)
            to.append(number + 1);
        return mNetwork ? mNetwork->connectIds(fromLinkId, toLinkId, from, to, name) : nullptr;
    }
    QList<QList<QVector3D>> pointCalls;
    QList<QList<double>> widthCalls;
    QList<int> unitCalls;
    QList<QList<QMap<QString, QList<QVector3D>>>> lanePointCalls;

private:
    ApiNetwork* mNetwork;
};

inline bool NetFile::exec(const QStringList& statements)
{
    for (const QString& statement : statements) {
        QSqlQuery query(gDB);
        if (!query.exec(statement))
            return false;
    }
    return true;
}

} // namespace ApiFixture
