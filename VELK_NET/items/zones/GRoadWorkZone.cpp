// GRoadWorkZone: construction, the interface, storage and the message box.

#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/LogoManager.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VELK_NET/items/zones/ZoneStorage.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/ISection.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace {

constexpr int kTextWarning = 82;       // "警告"
constexpr int kTextInformation = 83;   // "提示"
constexpr int kTextCritical = 84;      // "错误"
// Releases from this major number on store the full set of columns.
constexpr int kFirstFullColumnRelease = 4;

} // namespace

const QMap<int, QList<QString>> GRoadWorkZone::mmLogoName = {
    {0,
     {"roadWorkZoneStart", "roadWorkZoneStart_2", "roadWorkZoneStart_3", "roadWorkZoneStart100",
      "roadWorkZoneStart200", "roadWorkZoneStart300", "roadWorkZoneStart400", "roadWorkZoneStart500",
      "roadWorkZoneStart600", "roadWorkZoneStart800", "roadWorkZoneStart900", "roadWorkZoneLength100",
      "roadWorkZoneLength200", "roadWorkZoneLength300", "roadWorkZoneLength400", "roadWorkZoneLength500",
      "roadWorkZoneLength600", "roadWorkZoneLength800", "roadWorkZoneLength900"}},
    {1,
     {"leftConfluence", "rightConfluence", "rightConfluence_2", "rightConfluence_3", "leftConfluence_2",
      "leftConfluence_3", "leftRightConfluence", "leftRightConfluence_2", "leftRightConfluence_3"}},
    {2, {"limitedSpeed40", "limitedSpeed60", "limitedSpeed80", "limitedSpeed90"}},
    {3,
     {"leftDrive", "rightDrive", "rightDrive_2", "rightDrive_3", "leftrightDrive", "LeftDrive_2", "LeftDrive_3",
      "leftrightDrive_2", "leftrightDrive_3"}},
    {4, {"fence", "fence_2", "fence_3"}},
    {5, {"roadWorkZoneEnd", "roadWorkZoneEnd_2", "roadWorkZoneEnd_3"}},
    {6, {"removeLimited40", "removeLimited60", "removeLimited80", "removeLimited90"}},
};

QString GRoadWorkZone::logoPath(const QString& imageName)
{
    return QStringLiteral(":/Resources/images/images/roadWorkZone/%1.svg").arg(imageName);
}

GRoadWorkZone::GRoadWorkZone(RoadWorkZone* zone, bool generateControlArea, QGraphicsItem* parent)
    : CustomerGraphicsObject(parent)
    , mbGenerateControlArea(generateControlArea)
    , mpRoadWorkZone(zone)
{
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsMovable, false);
    mStartTimeMs = zone ? qint64(zone->startTime) * 1000 : 0;
    mbBorrowed = zone && zone->borrowed;
    calcTeminalVertex(false);
    mbEdge = isEdgeRWZ();
    initLogoName();
    if (zone && gpScene) {
        QGraphicsItem* onRoad = nullptr;
        if (zone->roadType == QLatin1String("link"))
            onRoad = gpScene->findGLinkByLinkID(zone->roadID, true);
        else
            onRoad = gpScene->findGConnectorByConnID(zone->roadID);
        setParentItem(onRoad);
    }
    calcTeminalVertex(false);
    if (generateControlArea) {
        generateControlAreaLength();
        adjustControlLength();
    }
    adjust();
    calcControlOutlines();
    // The sign manager lives on this (the GUI) thread: its connections deliver directly.
    mpLogoManager = new LogoManager(this);
    connect(this, &GRoadWorkZone::sigAdjustLogo, mpLogoManager, &LogoManager::adjustImage, Qt::AutoConnection);
    connect(this, &GRoadWorkZone::sigRemoveLogo, mpLogoManager, &LogoManager::removeImage, Qt::AutoConnection);
    connect(this, &GRoadWorkZone::sigShowLogo, mpLogoManager, &LogoManager::displayImage, Qt::AutoConnection);
    emit sigAdjustLogo(mlLogoInfo);
}

GRoadWorkZone::~GRoadWorkZone()
{
    if (gpScene)
        gpScene->forgetCustomerItem(this);
    // The reconstruction that refers to this zone forgets it.
    if (mpReconstruction)
        mpReconstruction->forgetRoadWorkZone(this);
    delete mpLogoManager;
    mpLogoManager = nullptr;
    qDeleteAll(mlLogoInfo);
    mlLogoInfo.clear();
    mlBroachPoint.clear();
    mlBroachZAndPitch.clear();
    ZoneFootprint::releaseHandleRecords(mpStartVertex, mpEndVertex);
    delete mpRoadWorkZone;
    mpRoadWorkZone = nullptr;
}

GRoadWorkZone* GRoadWorkZone::iToGRoadWorkZone(IRoadWorkZone* zone)
{
    return dynamic_cast<GRoadWorkZone*>(zone);
}

void GRoadWorkZone::execMessageBox(QWidget* parent, const QString& text, const QString& kind)
{
    if (!gpView)
        return;
    MessageSeam::Message message;
    if (kind == QLatin1String("warning")) {
        message.title = netTextTable()[kTextWarning];
        message.icon = QMessageBox::Warning;
    } else if (kind == QLatin1String("information")) {
        message.title = netTextTable()[kTextInformation];
        message.icon = QMessageBox::Information;
    } else if (kind == QLatin1String("critical")) {
        message.title = netTextTable()[kTextCritical];
        message.icon = QMessageBox::Critical;
    } else {
        return;
    }
    message.text = text;
    message.buttons = QMessageBox::Ok;
    message.parent = parent;
    MessageSeam::exec(message);
}

// --- CustomerGraphicsObject ------------------------------------------------------

long GRoadWorkZone::identification()
{
    return -1;
}

QString GRoadWorkZone::tableName()
{
    return QStringLiteral("RoadWorkZone");
}

double GRoadWorkZone::distToStartPoint()
{
    return mpRoadWorkZone ? mpRoadWorkZone->location : 0.0;
}

double GRoadWorkZone::length()
{
    return mpRoadWorkZone ? mpRoadWorkZone->zoneLength : 0.0;
}

ISection* GRoadWorkZone::road()
{
    return mpRoad;
}

void GRoadWorkZone::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    CustomerGraphicsObject::mouseReleaseEvent(event);
}

// --- IRoadWorkZone ---------------------------------------------------------------

long GRoadWorkZone::id()
{
    return mpRoadWorkZone ? mpRoadWorkZone->roadWorkZoneId : -1;
}

QString GRoadWorkZone::name()
{
    return mpRoadWorkZone ? mpRoadWorkZone->name : QString();
}

double GRoadWorkZone::location(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->location * withLM(unit) : 0.0;
}

double GRoadWorkZone::zoneLength(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->zoneLength * withLM(unit) : 0.0;
}

double GRoadWorkZone::limitSpeed(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->limitSpeed * ZoneFootprint::kKmhPerMps * withLM(unit) : 0.0;
}

long GRoadWorkZone::sectionId()
{
    return mpRoad ? mpRoad->id() : -1;
}

QString GRoadWorkZone::sectionName()
{
    return mpRoad ? mpRoad->name() : QString();
}

QString GRoadWorkZone::sectionType()
{
    if (!mpRoad)
        return QString();
    return mpRoad->isLink() ? QStringLiteral("link") : QStringLiteral("connector");
}

QList<ILaneObject*> GRoadWorkZone::laneObjects()
{
    return mlLaneObject;
}

QList<long> GRoadWorkZone::laneObjectIds()
{
    return mlLaneObjectId;
}

double GRoadWorkZone::upCautionLength(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->upCautionLength * withLM(unit) : 0.0;
}

double GRoadWorkZone::upTransitionLength(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->upTransitionLength * withLM(unit) : 0.0;
}

double GRoadWorkZone::upBufferLength(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->upBufferLength * withLM(unit) : 0.0;
}

double GRoadWorkZone::downTransitionLength(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->downTransitionLength * withLM(unit) : 0.0;
}

double GRoadWorkZone::downTerminationLength(UnitOfMeasure unit)
{
    return mpRoadWorkZone ? mpRoadWorkZone->downTerminationLength * withLM(unit) : 0.0;
}

QList<int> GRoadWorkZone::logoIndexs()
{
    QList<int> indexes;
    for (int slot = 0; slot < mlLogoName.size(); ++slot)
        indexes.append(std::max(0, mmLogoName.value(slot).indexOf(mlLogoName.at(slot))));
    return indexes;
}

qint64 GRoadWorkZone::createCPUTime()
{
    return mpRoadWorkZone ? mpRoadWorkZone->createCPUTime : 0;
}

long GRoadWorkZone::duration()
{
    return mpRoadWorkZone ? mpRoadWorkZone->duration : 0;
}

bool GRoadWorkZone::isBorrowed()
{
    return mbBorrowed;
}

void GRoadWorkZone::setBorrowed(bool borrowed)
{
    mbBorrowed = borrowed;
}

// --- storage -----------------------------------------------------------------------

bool GRoadWorkZone::insertRecord(QSqlDatabase& db)
{
    if (!mpRoadWorkZone || mpRoadWorkZone->roadWorkZoneId <= 0)
        return false;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    const bool full = AppVersionManager().currVersion().msMajorVersion.toInt() >= kFirstFullColumnRelease;
    const bool multi = ZoneStorage::isMultiNetwork(db);
    const QString shortColumns =
        QStringLiteral("roadWorkZoneId,name,location,zoneLength,limitSpeed,roadID,roadName,roadType");
    const QString fullColumns =
        shortColumns
        + QStringLiteral(",borrowed,upCautionLength,upTransitionLength,upBufferLength,downTransitionLength,"
                         "downTerminationLength,dispUpCautionLogo,dispUpTransitionLogo,dispBufferLogo,"
                         "dispDownTransitionLogo,dispTerminationLogo,duration,startTime,roadWorkZoneStartName,"
                         "confluenceName,limitedSpeedName,driveName,fenceName,roadWorkZoneEndName,"
                         "removeLimitedSpeedName,createCPUTime,workZoneSceneType");
    const QString columns = full ? fullColumns : shortColumns;
    QString values = QStringLiteral(":") + columns;
    values.replace(QLatin1Char(','), QStringLiteral(",:"));
    QSqlQuery query(db);
    ZoneStorage::prepare(
        query, multi, QStringLiteral("insert into RoadWorkZone(%1) values(%2)").arg(columns, values),
        QStringLiteral("insert into RoadWorkZone(NetId,%1) values(:NetId,%2)").arg(columns, values));
    query.bindValue(QStringLiteral(":roadWorkZoneId"), qint64(zone.roadWorkZoneId));
    query.bindValue(QStringLiteral(":name"), zone.name.isEmpty() ? QString::number(zone.roadWorkZoneId) : zone.name);
    query.bindValue(QStringLiteral(":location"), zone.location);
    query.bindValue(QStringLiteral(":zoneLength"), zone.zoneLength);
    query.bindValue(QStringLiteral(":limitSpeed"), zone.limitSpeed);
    query.bindValue(QStringLiteral(":roadID"), qint64(zone.roadID));
    query.bindValue(QStringLiteral(":roadName"), QString::number(zone.roadID));
    query.bindValue(QStringLiteral(":roadType"), zone.roadType);
    if (full) {
        query.bindValue(QStringLiteral(":borrowed"), zone.borrowed);
        query.bindValue(QStringLiteral(":upCautionLength"), zone.upCautionLength);
        query.bindValue(QStringLiteral(":upTransitionLength"), zone.upTransitionLength);
        query.bindValue(QStringLiteral(":upBufferLength"), zone.upBufferLength);
        query.bindValue(QStringLiteral(":downTransitionLength"), zone.downTransitionLength);
        query.bindValue(QStringLiteral(":downTerminationLength"), zone.downTerminationLength);
        query.bindValue(QStringLiteral(":dispUpCautionLogo"), zone.dispUpCautionLogo);
        query.bindValue(QStringLiteral(":dispUpTransitionLogo"), zone.dispUpTransitionLogo);
        query.bindValue(QStringLiteral(":dispBufferLogo"), zone.dispBufferLogo);
        query.bindValue(QStringLiteral(":dispDownTransitionLogo"), zone.dispDownTransitionLogo);
        query.bindValue(QStringLiteral(":dispTerminationLogo"), zone.dispTerminationLogo);
        query.bindValue(QStringLiteral(":duration"), qint64(zone.duration));
        query.bindValue(QStringLiteral(":startTime"), qint64(zone.startTime));
        query.bindValue(QStringLiteral(":roadWorkZoneStartName"), zone.roadWorkZoneStartName);
        query.bindValue(QStringLiteral(":confluenceName"), zone.confluenceName);
        query.bindValue(QStringLiteral(":limitedSpeedName"), zone.limitedSpeedName);
        query.bindValue(QStringLiteral(":driveName"), zone.driveName);
        query.bindValue(QStringLiteral(":fenceName"), zone.fenceName);
        query.bindValue(QStringLiteral(":roadWorkZoneEndName"), zone.roadWorkZoneEndName);
        query.bindValue(QStringLiteral(":removeLimitedSpeedName"), zone.removeLimitedSpeedName);
        query.bindValue(QStringLiteral(":createCPUTime"), zone.createCPUTime);
        query.bindValue(QStringLiteral(":workZoneSceneType"), zone.workZoneSceneType);
    }
    if (!ZoneStorage::exec(query))
        return false;
    // Lane rows are written as they come; any failed row makes the result false.
    bool ok = true;
    for (const RoadWorkZoneWithLane* lane : zone.lanes) {
        if (!lane)
            continue;
        ZoneStorage::prepare(query, multi,
                             QStringLiteral("insert into RoadWorkZoneWithLane(roadWorkZoneId, laneNumber, toLaneNumber)"
                                            " values(:roadWorkZoneId,:laneNumber,:toLaneNumber)"),
                             QStringLiteral("insert into RoadWorkZoneWithLane(NetId,roadWorkZoneId, laneNumber, "
                                            "toLaneNumber) values(:NetId,:roadWorkZoneId,:laneNumber,:toLaneNumber)"));
        query.bindValue(QStringLiteral(":roadWorkZoneId"), qint64(zone.roadWorkZoneId));
        query.bindValue(QStringLiteral(":laneNumber"), lane->laneNumber);
        query.bindValue(QStringLiteral(":toLaneNumber"), lane->toLaneNumber);
        ok = ZoneStorage::exec(query) && ok;
    }
    return ok;
}
