#include "bench/BenchGrid.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/loading/OpenFileWatcherWindow.h"
#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/views/IDecisionPoint.h"
#include "VelkInterfaces/views/IDispatchPoint.h"
#include "VelkInterfaces/views/ISignalPhase.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QVector3D>
#include <QtSql/QSqlDatabase>

#include <cmath>

namespace {

constexpr const char* kBenchGridTemplate = ":/Resources/EmptyNet/EmptyNet/EmptyNet_V2.1.1";
constexpr double kBenchGridSpacing = 200.0;    // m between junction centres
constexpr double kBenchGridSetback = 15.0;     // m from a junction centre to a link end
constexpr double kBenchGridLaneWidth = 3.5;    // m
constexpr double kBenchGridLimitKmh = 50.0;
constexpr double kBenchGridDecisionAt = 40.0;  // m from the link start
constexpr double kBenchGridLampBeforeEnd = 1.0; // m before the lane end
constexpr int kBenchGridCarType = 1;

enum class BenchTurn { Left, Straight, Right };

// Share of the routings at a decision point; the engine normalises over the
// turns that exist.
double benchTurnShare(BenchTurn turn)
{
    return turn == BenchTurn::Straight ? 50.0 : 25.0;
}

struct BenchDir
{
    int dx = 0;
    int dy = 0;
};

// Turn from an arriving direction into a leaving one; false for a U-turn.
bool benchTurnOf(BenchDir in, BenchDir out, BenchTurn& turn)
{
    if (in.dx == out.dx && in.dy == out.dy) {
        turn = BenchTurn::Straight;
        return true;
    }
    if (in.dx == -out.dx && in.dy == -out.dy)
        return false;
    // The scene's y axis points down: right of (dx, dy) is (-dy, dx).
    turn = (out.dx == -in.dy && out.dy == in.dx) ? BenchTurn::Right : BenchTurn::Left;
    return true;
}

struct BenchLink
{
    int fromI = 0;
    int fromJ = 0;
    int toI = 0;
    int toJ = 0;
    BenchDir dir;
    GLink* item = nullptr;
};

} // namespace

BenchGridCounts BenchGridCounts::ofScene()
{
    BenchGridCounts counts;
    if (!gpScene)
        return counts;
    counts.links = gpScene->mlGLink.count();
    counts.connectors = gpScene->mlGConnector.count();
    counts.connectorAreas = gpScene->mlGConnectorArea.size();
    counts.decisionPoints = gpScene->mlGDecisionPoint.count();
    counts.routings = gpScene->mlGRouting.count();
    counts.departurePoints = gpScene->mlGDeparturePoint.size();
    counts.lamps = gpScene->mlGSignalLamp.size();
    counts.signalControllers = gpScene->mlSignalController.size();
    return counts;
}

bool BenchGridCounts::sameScene(const BenchGridCounts& other) const
{
    return links == other.links && connectors == other.connectors && connectorAreas == other.connectorAreas
           && decisionPoints == other.decisionPoints && routings == other.routings
           && departurePoints == other.departurePoints && lamps == other.lamps
           && signalControllers == other.signalControllers;
}

QString BenchGridCounts::text() const
{
    return QStringLiteral("%1 links, %2 connectors, %3 connector areas, %4 decision points, %5 routings, "
                          "%6 departure points, %7 lamps, %8 signal controllers")
        .arg(links)
        .arg(connectors)
        .arg(connectorAreas)
        .arg(decisionPoints)
        .arg(routings)
        .arg(departurePoints)
        .arg(lamps)
        .arg(signalControllers);
}

BenchGrid::BenchGrid()
{
    mOldScale = gNet.config()->scale;
}

BenchGrid::~BenchGrid()
{
    releaseScene();
    closeFile();
}

bool BenchGrid::openFile(QString& errorText)
{
    if (!mDir.isValid()) {
        errorText = QStringLiteral("cannot create a temporary folder");
        return false;
    }
    if (mFilePath.isEmpty()) {
        mFilePath = mDir.filePath(QStringLiteral("grid.velk"));
        if (!QFile::copy(QString::fromLatin1(kBenchGridTemplate), mFilePath)) {
            errorText = QStringLiteral("cannot write the network file %1").arg(mFilePath);
            return false;
        }
        QFile::setPermissions(mFilePath, QFile::ReadOwner | QFile::WriteOwner);
    }
    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    if (!DBTools::openDatabase(gDB, mFilePath, false)) {
        errorText = QStringLiteral("cannot open the network file %1").arg(mFilePath);
        return false;
    }
    mbOpened = true;
    return true;
}

bool BenchGrid::build(const BenchGridOptions& options, QString& errorText)
{
    const int n = options.size;
    if (n < 2) {
        errorText = QStringLiteral("the grid needs at least 2 junctions per side");
        return false;
    }
    if (!openFile(errorText))
        return false;
    newScene();

    // Links: a pair of one-way links between neighbouring junctions, each
    // offset to its right (where its outer lane, number 1, lies) so the two
    // directions lie side by side.
    QList<BenchLink> links;
    auto key = [n](int i, int j) { return qint64(j) * n + i; };
    const QList<double> widths{kBenchGridLaneWidth, kBenchGridLaneWidth};
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const BenchDir dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const BenchDir& d : dirs) {
                const int ti = i + d.dx;
                const int tj = j + d.dy;
                if (ti < 0 || tj < 0 || ti >= n || tj >= n)
                    continue;
                const double ox = -d.dy * kBenchGridLaneWidth;
                const double oy = d.dx * kBenchGridLaneWidth;
                const QVector3D start(float(i * kBenchGridSpacing + d.dx * kBenchGridSetback + ox),
                                      float(j * kBenchGridSpacing + d.dy * kBenchGridSetback + oy), 0.0f);
                const QVector3D end(float(ti * kBenchGridSpacing - d.dx * kBenchGridSetback + ox),
                                    float(tj * kBenchGridSpacing - d.dy * kBenchGridSetback + oy), 0.0f);
                Link* record = gNetBuilder.createLink(gDB, QString(), {start, end}, widths, errorText);
                if (!record)
                    return false;
                record->limitSpeed = kBenchGridLimitKmh;
                mLinkRecords.append(record);
                gNet.insertLink(record);
                for (Lane* lane : record->mlLane)
                    gNet.insertLane(lane);
                BenchLink link;
                link.fromI = i;
                link.fromJ = j;
                link.toI = ti;
                link.toJ = tj;
                link.dir = d;
                link.item = gNetBuilder.wrapLink(record, true);
                if (!link.item) {
                    errorText = QStringLiteral("cannot place link %1 in the scene").arg(record->linkID);
                    return false;
                }
                links.append(link);
            }
        }
    }
    mCounts.links = links.size();

    // Leaving links by their start junction.
    QHash<qint64, QList<int>> leaving;
    for (int k = 0; k < links.size(); ++k)
        leaving[key(links.at(k).fromI, links.at(k).fromJ)].append(k);

    // Connectors for every turn but the U-turn; lane 1 is the outer lane.
    struct Turn
    {
        int to = 0;
        BenchTurn kind = BenchTurn::Straight;
    };
    QVector<QList<Turn>> turns(links.size());
    for (int k = 0; k < links.size(); ++k) {
        const BenchLink& in = links.at(k);
        for (int o : leaving.value(key(in.toI, in.toJ))) {
            const BenchLink& out = links.at(o);
            BenchTurn kind;
            if (!benchTurnOf(in.dir, out.dir, kind))
                continue;
            QList<int> lanes;
            if (kind == BenchTurn::Straight)
                lanes = {1, 2};
            else if (kind == BenchTurn::Right)
                lanes = {1};
            else
                lanes = {2};
            Connector* record = gNetBuilder.createConnector(gDB, QString(), in.item->id(), out.item->id(), lanes,
                                                            lanes, errorText);
            if (!record)
                return false;
            mConnectorRecords.append(record);
            gNet.insertConnector(record);
            if (!gNetBuilder.wrapConnector(record, true)) {
                errorText = QStringLiteral("cannot place connector %1 in the scene").arg(record->connID);
                return false;
            }
            turns[k].append({o, kind});
            ++mCounts.connectors;
        }
    }

    // Fixed-time two-phase plans with amber where three or four arms meet:
    // links along x in the first phase, along y in the second.
    const QList<Online::ColorInterval> firstPhase{Online::ColorInterval(QStringLiteral("G"), 27),
                                                  Online::ColorInterval(QStringLiteral("Y"), 3),
                                                  Online::ColorInterval(QStringLiteral("R"), 30)};
    const QList<Online::ColorInterval> secondPhase{Online::ColorInterval(QStringLiteral("R"), 30),
                                                   Online::ColorInterval(QStringLiteral("G"), 27),
                                                   Online::ColorInterval(QStringLiteral("Y"), 3)};
    QHash<qint64, QList<int>> arrivingLinks;
    for (int k = 0; k < links.size(); ++k)
        arrivingLinks[key(links.at(k).toI, links.at(k).toJ)].append(k);
    for (auto it = arrivingLinks.cbegin(); it != arrivingLinks.cend(); ++it) {
        if (it.value().size() < 3)
            continue;
        // Named, as the network file requires of plans.
        ISignalController* controller = mpNet->createSignalController(QStringLiteral("junction %1").arg(it.key()));
        ISignalPlan* plan =
            controller ? mpNet->createSignalPlan(controller, QStringLiteral("fixed time"), 60, 0, 0, 86400) : nullptr;
        ISignalPhase* phases[2] = {
            plan ? mpNet->createSignalPlanSignalPhase(plan, QStringLiteral("along x"), firstPhase) : nullptr,
            plan ? mpNet->createSignalPlanSignalPhase(plan, QStringLiteral("along y"), secondPhase) : nullptr};
        if (!phases[0] || !phases[1]) {
            errorText = QStringLiteral("cannot create the signal plan of a junction");
            return false;
        }
        for (int k : it.value()) {
            ISignalPhase* phase = phases[links.at(k).dir.dx != 0 ? 0 : 1];
            for (GLane* lane : links.at(k).item->mlGLane) {
                if (!mpNet->createSignalLamp(phase, QStringLiteral("lamp %1").arg(lane->id()), lane->id(), 0,
                                             lane->length() - kBenchGridLampBeforeEnd)) {
                    errorText = QStringLiteral("cannot place a lamp on lane %1").arg(lane->id());
                    return false;
                }
            }
        }
        ++mCounts.signalisedJunctions;
    }

    // One car type and a composition of it.
    if (!ghVehicleType.contains(kBenchGridCarType)) {
        VehicleType car;
        car.vehicleTypeCode = kBenchGridCarType;
        car.vehicleTypeName = QStringLiteral("car");
        car.Length = 4.5;
        car.width = 2.0;
        car.avgSpeed = kBenchGridLimitKmh;
        car.speedSD = 0.0;
        car.maxSpeed = 120.0;
        car.avgAcce = 2.0;
        car.maxAcce = 2.5;
        car.avgDece = 3.0;
        car.maxDece = 6.0;
        ghVehicleType.insert(car.vehicleTypeCode, car);
    }
    Online::VehiComposition share;
    share.vehiTypeCode = kBenchGridCarType;
    share.proportion = 1.0;
    const long composition =
        mpNet->createVehicleComposition(QStringLiteral("bench %1").arg(quintptr(this)), {share});
    if (composition < 1) {
        errorText = QStringLiteral("cannot create the vehicle composition");
        return false;
    }

    // Departure points on every link that starts on the border.
    // Hourly intervals of Q vehicles each, as many as the run needs.
    const int hours = std::max(1, (options.seconds + 3599) / 3600);
    const int count = int(std::lround(options.flowPerHour));
    for (const BenchLink& link : qAsConst(links)) {
        if (link.fromI != 0 && link.fromJ != 0 && link.fromI != n - 1 && link.fromJ != n - 1)
            continue;
        IDispatchPoint* point =
            mpNet->createDispatchPoint(link.item, QStringLiteral("entry %1").arg(link.item->id()), true);
        bool added = point != nullptr;
        for (int h = 0; added && h < hours; ++h)
            added = point->addDispatchInterval(composition, 3600, count) > 0;
        if (!added) {
            errorText = QStringLiteral("cannot create the departure point of link %1").arg(link.item->id());
            return false;
        }
        ++mCounts.departurePoints;
    }

    // A decision point before every junction with a routing per turn.
    for (int k = 0; k < links.size(); ++k) {
        if (turns.at(k).isEmpty())
            continue;
        GLink* in = links.at(k).item;
        IDecisionPoint* point =
            mpNet->createDecisionPoint(in, kBenchGridDecisionAt, QStringLiteral("turns %1").arg(in->id()));
        auto* item = dynamic_cast<GDecisionPoint*>(point);
        if (!item || !item->mpDecisionPoint) {
            errorText = QStringLiteral("cannot create the decision point of link %1").arg(in->id());
            return false;
        }
        ++mCounts.decisionPoints;
        for (const Turn& turn : turns.at(k)) {
            if (!mpNet->createDeciRouting(point, {in, links.at(turn.to).item})
                || item->mpDecisionPoint->routings.isEmpty()) {
                errorText = QStringLiteral("cannot create a routing from link %1").arg(in->id());
                return false;
            }
            item->mpDecisionPoint->routings.last()->proportion = benchTurnShare(turn.kind);
            ++mCounts.routings;
        }
    }
    // Areas, lamps and controllers as the scene holds them, for the check
    // after reopening.
    const int junctions = mCounts.signalisedJunctions;
    mCounts = BenchGridCounts::ofScene();
    mCounts.signalisedJunctions = junctions;
    return true;
}

void BenchGrid::newScene()
{
    // Scene units are metres.
    gNet.config()->scale = 1.0;
    mpView = std::make_unique<GraphicsView>();
    gpScene = new GraphicsScene;
    gpScene->attachView(mpView.get());
    mpNet = std::make_unique<NetInterfaceBaseImpl>();
}

bool BenchGrid::save(QString& errorText)
{
    // The main window's whole-network write, without its window shown.
    SaveDataWatcherWindow saver(nullptr);
    if (!saver.writeNet(gDB, gNet.netId, true)) {
        errorText = QStringLiteral("cannot store the grid in %1").arg(mFilePath);
        return false;
    }
    return true;
}

bool BenchGrid::reopen(QString& errorText)
{
    releaseScene();
    closeFile();
    mCounts = BenchGridCounts();
    newScene();
    // The loader enters the records in gNet and the scene; nothing is kept here.
    OpenFileWatcherWindow loader(nullptr);
    if (!loader.openFileByPath(gDB, mFilePath, -1)) {
        errorText = QStringLiteral("cannot open %1: %2").arg(mFilePath, loader.lastErrorText());
        return false;
    }
    mbOpened = true;
    mCounts = BenchGridCounts::ofScene();
    return true;
}

void BenchGrid::closeFile()
{
    if (mbOpened) {
        gDB.close();
        gDB = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        mbOpened = false;
    }
}

void BenchGrid::releaseScene()
{
    if (gpScene) {
        // Routing records of decision points belong to no item, except those
        // a routing item made for its point: they go with the item.
        QSet<Routing*> routings;
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* point : points) {
            if (point->mpDecisionPoint) {
                for (Routing* routing : point->mpDecisionPoint->routings)
                    routings.insert(routing);
            }
        }
        for (GRouting* routing : gpScene->mlGRouting)
            routings.remove(routing->mpOwnedRecord);
        for (GRouting* routing : gpScene->mlParkedGRouting)
            routings.remove(routing->mpOwnedRecord);
        gpScene->removeRelations();
        gpScene->releaseItems();
        delete gpScene;
        gpScene = nullptr;
        qDeleteAll(routings);
    }
    mpNet.reset();
    mpView.reset();
    // Every link, lane and connector record is in gNet, whether built here or
    // read by the loader: gNet hands them over and they are freed with the
    // signal controllers the closing scene handed to it.
    gNet.removeNet();
    mConnectorRecords.clear();
    mLinkRecords.clear();
    Net::releaseNet();
    gNet.config()->scale = mOldScale;
}
