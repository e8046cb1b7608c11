// Storage of signal control: controllers (TrafficLight) with plans, phases and
// colour steps, vehicle and cross-walk lamps, and coordinated main lines. Also
// the steps every control writer shares (forwarding test, checked statement,
// own-transaction ending).
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_signals_p.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

using SignalStorage::appendLampId;
using SignalStorage::joinPhaseIds;
using SignalStorage::planControllerId;
using SignalStorage::storedName;

namespace {

// An older group becomes a plan of one cycle over the first hour until its row is read.
constexpr int kDefaultPlanCycle = 60;
constexpr int kDefaultPlanEnd = 3600;
constexpr int kNoPhase = -1;

} // namespace

QString SignalStorage::joinPhaseIds(const QList<SignalPhase*>& phases)
{
    QStringList ids;
    for (SignalPhase* phase : phases) {
        if (phase != nullptr)
            ids.append(QString::number(phase->id()));
    }
    return ids.join(QLatin1Char(','));
}

namespace {

// Points and vectors as Qt's data stream writes them: big-endian 64-bit x, then y.
QByteArray pairBlob(double x, double y)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << x << y;
    return blob;
}

// A short or empty blob reads its missing reals as 0.
void readPairBlob(const QByteArray& blob, double& x, double& y)
{
    x = 0.0;
    y = 0.0;
    QDataStream in(blob);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    in >> x;
    if (in.status() != QDataStream::Ok)
        x = 0.0;
    in >> y;
    if (in.status() != QDataStream::Ok)
        y = 0.0;
}

} // namespace

void SignalStorage::appendLampId(SignalPhase* phase, long lampId)
{
    if (!phase->lsignalLampsId.isEmpty())
        phase->lsignalLampsId.append(QLatin1Char(','));
    phase->lsignalLampsId.append(QString::number(lampId));
}

int SignalStorage::planControllerId(SignalPhase* phase)
{
    return phase->mSignalPlan != nullptr ? phase->mSignalPlan->TrafficLightId : 0;
}

QString SignalStorage::storedName(const QString& name)
{
    return name.isNull() ? QStringLiteral("") : name;
}

namespace {

// The phases' colour steps, in position order.
void readColors(QSqlDatabase& db, SignalPhase* phase, const QString& orderColumn)
{
    // The order column is one of the fixed names of the callers.
    NetStorage::ReusedQuery colors(
        db, QStringLiteral("select * from SignalColor where signalPhaseID = ? order by %1").arg(orderColumn));
    colors.exec({qint64(phase->id())});
    QSqlQuery& query = colors.query();
    while (query.next()) {
        phase->colorList.append(Online::ColorInterval(
            gSpecialWords.trEnToZh(query.value(QStringLiteral("color")).toString(), false),
            query.value(QStringLiteral("timeLength")).toInt()));
    }
}

void registerController(SignalController* controller)
{
    gNet.mhTrafficLight.insert(controller->id(), controller);
}

} // namespace

bool DBTools::controlIsMultiNetwork(QSqlDatabase& db)
{
    return NetStorage::isMultiNetwork(db);
}

bool DBTools::controlExecChecked(QSqlQuery& query)
{
    return NetStorage::execChecked(query);
}

bool DBTools::controlAppendIds(QSqlDatabase& db, const QString& sql, QList<long>& ids)
{
    return controlAppendIds(db, sql, ids, QVariantList());
}

bool DBTools::controlAppendIds(QSqlDatabase& db, const QString& sql, QList<long>& ids, const QVariantList& values)
{
    // A failed statement is no empty table: it is recorded and answered with false.
    NetStorage::ReusedQuery read(db, sql);
    read.exec(values);
    QSqlQuery& query = read.query();
    if (!validateQuery(query))
        return false;
    while (query.next())
        ids.append(static_cast<long>(static_cast<qint32>(query.value(0).toLongLong())));
    return true;
}

bool DBTools::controlFinishTransaction(QSqlDatabase& db, bool ownTransaction, bool result)
{
    return NetStorage::endOwnTransaction(db, ownTransaction, result);
}

bool DBTools::insertTrafficLight(QSqlDatabase& db, long netId, SignalController* controller,
                                 bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertTrafficLight(db, netId, controller, ownTransaction);
    if (controller == nullptr)
        return true;
    if (ownTransaction)
        db.transaction();

    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO TrafficLight(TrafficLightId, name) VALUES (:TrafficLightId, :name)"));
    query.bindValue(QStringLiteral(":TrafficLightId"), qlonglong(controller->id()));
    query.bindValue(QStringLiteral(":name"), storedName(controller->name()));
    // Every statement counts: a failed plan or phase row is no success.
    bool result = controlExecChecked(query);

    for (SignalPlan* plan : controller->getPlans()) {
        query.prepare(QStringLiteral(
            "INSERT INTO SignalPlan(SignalPlanId, name, cycle, startTime, endTime, TrafficLightId, phasedifference) "
            "VALUES (:SignalPlanId, :name, :cycle, :startTime, :endTime, :TrafficLightId,:phasedifference)"));
        query.bindValue(QStringLiteral(":SignalPlanId"), qlonglong(plan->id()));
        query.bindValue(QStringLiteral(":name"), storedName(plan->name()));
        query.bindValue(QStringLiteral(":cycle"), plan->cycleTime());
        query.bindValue(QStringLiteral(":startTime"), plan->startTime());
        query.bindValue(QStringLiteral(":endTime"), plan->endTime());
        query.bindValue(QStringLiteral(":TrafficLightId"), plan->TrafficLightId);
        query.bindValue(QStringLiteral(":phasedifference"), plan->phaseDifference());
        result = controlExecChecked(query) && result;

        for (SignalPhase* phase : plan->getPhases()) {
            query.prepare(QStringLiteral(
                "INSERT INTO NweSignalPhase(NweSignalPhaseId, name,lsignalLampsId, SignalPlanId) "
                "VALUES (:NweSignalPhaseId, :name,:lsignalLampsId, :SignalPlanId)"));
            query.bindValue(QStringLiteral(":NweSignalPhaseId"), qlonglong(phase->id()));
            query.bindValue(QStringLiteral(":name"), storedName(phase->phaseName()));
            query.bindValue(QStringLiteral(":lsignalLampsId"), phase->signalLampIds());
            query.bindValue(QStringLiteral(":SignalPlanId"), qlonglong(plan->id()));
            result = controlExecChecked(query) && result;

            int position = 1;
            for (const Online::ColorInterval& step : phase->listColor()) {
                query.prepare(QStringLiteral(
                    "insert into SignalColor(signalPhaseID, serialNumber, color, timeLength) "
                    "values(:signalPhaseID, :serialNumber, :color, :timeLength)"));
                query.bindValue(QStringLiteral(":signalPhaseID"), qlonglong(phase->id()));
                query.bindValue(QStringLiteral(":serialNumber"), position++);
                query.bindValue(QStringLiteral(":color"), gSpecialWords.trZhToEn(step.color, false));
                query.bindValue(QStringLiteral(":timeLength"), step.interval);
                result = controlExecChecked(query) && result;
            }
        }
    }
    return controlFinishTransaction(db, ownTransaction, result);
}

bool DBTools::insertSignalLamp(QSqlDatabase& db, long netId, SignalLamp* lamp, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertSignalLamp(db, netId, lamp, ownTransaction);
    if (lamp == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into SignalLamp(signalLampID, signalPhaseID, laneID, toLaneID, name, x, y, z, TrafficLightId,signalPhaseIDs) "
        "values(:signalLampID, :signalPhaseID, :laneID, :toLaneID, :name, :x, :y, :z, :TrafficLightId, :signalPhaseIDs)"));
    query.bindValue(QStringLiteral(":signalLampID"), qlonglong(lamp->signalLampID));
    query.bindValue(QStringLiteral(":signalPhaseID"),
                    lamp->phase != nullptr ? qlonglong(lamp->phase->id()) : qlonglong(kNoPhase));
    query.bindValue(QStringLiteral(":laneID"), qlonglong(lamp->laneID));
    query.bindValue(QStringLiteral(":toLaneID"), qlonglong(lamp->toLaneID));
    query.bindValue(QStringLiteral(":name"), storedName(lamp->name));
    query.bindValue(QStringLiteral(":x"), lamp->x);
    query.bindValue(QStringLiteral(":y"), lamp->y);
    query.bindValue(QStringLiteral(":z"), lamp->z);
    query.bindValue(QStringLiteral(":TrafficLightId"), lamp->TrafficLightId);
    query.bindValue(QStringLiteral(":signalPhaseIDs"), joinPhaseIds(lamp->phases));
    return controlFinishTransaction(db, ownTransaction, controlExecChecked(query));
}

bool DBTools::insertCrossWalkTrafficLight(QSqlDatabase& db, long netId, CrossWalkSignalLamp* lamp,
                                          bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertCrossWalkTrafficLight(db, netId, lamp, ownTransaction);
    if (lamp == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into CrossWalkTrafficLight(crossWalkTrafficLightId, name, signalPhaseId, crossWalkId, pos, direction, "
        "trafficLightId, signalPhaseIDs) values(:crossWalkTrafficLightId, :name, :signalPhaseId, :crossWalkId, :pos, "
        ":direction, :trafficLightId, :signalPhaseIDs)"));
    query.bindValue(QStringLiteral(":crossWalkTrafficLightId"), qlonglong(lamp->crossWalkTrafficLightId));
    query.bindValue(QStringLiteral(":name"), storedName(lamp->name));
    query.bindValue(QStringLiteral(":signalPhaseId"),
                    lamp->phase != nullptr ? qlonglong(lamp->phase->id()) : qlonglong(kNoPhase));
    query.bindValue(QStringLiteral(":crossWalkId"), qlonglong(lamp->crossWalkId));
    query.bindValue(QStringLiteral(":pos"), pairBlob(lamp->pos.x(), lamp->pos.y()));
    query.bindValue(QStringLiteral(":direction"),
                    pairBlob(double(lamp->direction.x()), double(lamp->direction.y())));
    query.bindValue(QStringLiteral(":trafficLightId"), lamp->trafficLightId);
    query.bindValue(QStringLiteral(":signalPhaseIDs"), joinPhaseIds(lamp->phases));
    return controlFinishTransaction(db, ownTransaction, controlExecChecked(query));
}

bool DBTools::insertTrafficLightMainline(QSqlDatabase& db, long netId, TrafficLightMainline* mainline,
                                         bool ownTransaction)
{
    Q_UNUSED(netId)
    // Main lines have no multi-network form: always SignalMainLine.
    selectDbVersion(db);
    if (mainline == nullptr)
        return true;
    if (ownTransaction)
        db.transaction();
    QJsonArray entries;
    for (const Mainline& entry : mainline->mainlines()) {
        QJsonObject object;
        object.insert(QStringLiteral("SignalPlanId"), entry.SignalPlanId);
        object.insert(QStringLiteral("TrafficLightId"), entry.TrafficLightId);
        object.insert(QStringLiteral("SignalPhaseId"), entry.SignalPhaseId);
        object.insert(QStringLiteral("SignalPhaseId_2"), entry.SignalPhaseId_2);
        object.insert(QStringLiteral("distance"), entry.distance);
        object.insert(QStringLiteral("distance_2"), entry.distance_2);
        entries.append(object);
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into SignalMainLine(SignalMainLineId, name, Mainlines) "
                                 "values(:SignalMainLineId, :name, :Mainlines)"));
    query.bindValue(QStringLiteral(":SignalMainLineId"), qlonglong(mainline->id()));
    query.bindValue(QStringLiteral(":name"), mainline->name());
    query.bindValue(QStringLiteral(":Mainlines"),
                    QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)));
    return controlFinishTransaction(db, ownTransaction, controlExecChecked(query));
}

bool DBTools::selectTrafficLights(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectTrafficLights(db, netId, ids);
    return controlAppendIds(db, QStringLiteral("select TrafficLightId from TrafficLight order by TrafficLightId"), ids);
}

SignalController* DBTools::selectTrafficLightByID(QSqlDatabase& db, long netId, long id)
{
    NetStorage::ReadScope scope(db);
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectTrafficLightByID(db, netId, id);
    NetStorage::ReusedQuery read(db, QStringLiteral("select * from TrafficLight where TrafficLightId = ?"));
    read.exec({qint64(id)});
    QSqlQuery& query = read.query();
    if (!query.next())
        return nullptr;
    const NetStorage::ColumnRow row = read.row();
    auto* controller = new SignalController(nullptr);
    controller->TrafficLightId = row.value(QStringLiteral("TrafficLightId")).toInt();
    controller->setName(row.value(QStringLiteral("name")).toString());

    // Neither plans nor phases have an index on their owner's id.
    NetStorage::KeyedRows planRows(
        db, QStringLiteral("SignalPlan"), QStringLiteral("TrafficLightId"), controller->id(),
        QStringLiteral("select * from SignalPlan where rowid between ? and ? and TrafficLightId = ? order by rowid"),
        QStringLiteral("select * from SignalPlan where TrafficLightId = ?"));
    while (planRows.next()) {
        const NetStorage::ColumnRow plans = planRows.columns();
        auto* plan = new SignalPlan(plans.value(QStringLiteral("SignalPlanId")).toInt(),
                                    plans.value(QStringLiteral("name")).toString(),
                                    plans.value(QStringLiteral("cycle")).toInt(),
                                    plans.value(QStringLiteral("phasedifference")).toInt(),
                                    plans.value(QStringLiteral("startTime")).toInt(),
                                    plans.value(QStringLiteral("endTime")).toInt());
        plan->TrafficLightId = plans.value(QStringLiteral("TrafficLightId")).toInt();
        plan->controller = controller;

        NetStorage::KeyedRows phaseRows(
            db, QStringLiteral("NweSignalPhase"), QStringLiteral("SignalPlanId"), plan->id(),
            QStringLiteral("select * from NweSignalPhase where rowid between ? and ? and SignalPlanId = ? "
                           "order by rowid"),
            QStringLiteral("select * from NweSignalPhase where SignalPlanId = ?"));
        while (phaseRows.next()) {
            const NetStorage::ColumnRow phases = phaseRows.columns();
            auto* phase = new SignalPhase(nullptr);
            phase->mId = phases.value(QStringLiteral("NweSignalPhaseId")).toInt();
            phase->name = phases.value(QStringLiteral("name")).toString();
            phase->lsignalLampsId = phases.value(QStringLiteral("lsignalLampsId")).toString();
            phase->mSignalPlan = plan;
            readColors(db, phase, QStringLiteral("serialNumber"));
            plan->addPhase(phase);
        }
        controller->addPlan(plan);
    }
    registerController(controller);
    return controller;
}

bool DBTools::selectSignalGroupIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectSignalGroupIDs(db, netId, ids);
    return controlAppendIds(db, QStringLiteral("select signalGroupID from SignalGroup order by signalGroupID"), ids);
}

SignalController* DBTools::selectSignalGroupByID(QSqlDatabase& db, long netId, long groupId)
{
    Q_UNUSED(netId)
    // Ids of the converted controller and plan come from the open network's generator.
    long controllerId = 0;
    if (!getIDByTableName(gDB, QStringLiteral("TrafficLight"), controllerId) || controllerId <= 0)
        return nullptr;
    long planId = 0;
    if (!getIDByTableName(gDB, QStringLiteral("SignalPlan"), planId) || planId <= 0)
        return nullptr;

    auto* controller = new SignalController(nullptr);
    controller->TrafficLightId = static_cast<int>(controllerId);
    controller->setName(QString::number(controllerId));
    auto* plan = new SignalPlan(static_cast<int>(planId), QString::number(planId), kDefaultPlanCycle, 0, 0,
                                kDefaultPlanEnd);
    plan->TrafficLightId = controller->TrafficLightId;
    plan->controller = controller;
    controller->addPlan(plan);

    auto discard = [&]() {
        delete plan;
        delete controller;
        return nullptr;
    };
    if (controlIsMultiNetwork(db))
        return discard();

    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from SignalGroup where signalGroupID = ?"),
                          {qint64(groupId)});
    if (!query.next())
        return controller;
    plan->setCycle(query.value(QStringLiteral("timeLength")).toInt());
    // Set directly: the setters refuse a start past the default end.
    plan->mStartTime = query.value(QStringLiteral("startTime")).toInt();
    plan->mEndTime = query.value(QStringLiteral("endTime")).toInt();
    plan->setName(query.value(QStringLiteral("name")).toString());
    plan->originGroupId = static_cast<int>(groupId);

    const QString orderColumn = tableHasField(db, QStringLiteral("SignalColor"), QStringLiteral("serialNnumber"))
                                    ? QStringLiteral("serialNnumber")
                                    : QStringLiteral("serialNumber");
    QSqlQuery phases(db);
    NetStorage::execBound(phases, QStringLiteral("select * from SignalPhase where signalGroupID = ?"),
                          {qint64(groupId)});
    while (phases.next()) {
        auto* phase = new SignalPhase(nullptr);
        phase->mId = phases.value(QStringLiteral("signalPhaseID")).toInt();
        phase->name = phases.value(QStringLiteral("name")).toString();
        phase->mSignalPlan = plan;
        phase->serialNumber = plan->getPhases().size() + 1;
        readColors(db, phase, orderColumn);
        plan->addPhase(phase);
    }
    registerController(controller);
    return controller;
}

bool DBTools::selectSignalLampIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectSignalLampIDs(db, netId, ids);
    return controlAppendIds(db, QStringLiteral("select signalLampID from SignalLamp order by signalLampID"), ids);
}

SignalLamp* DBTools::selectSignalLampByID(QSqlDatabase& db, long netId, long id)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectSignalLampByID(db, netId, id);
    NetStorage::ReusedQuery read(
        db, QStringLiteral("select * from SignalLamp where laneID in (select LaneID from Lane) and signalLampID = ?"));
    read.exec({qint64(id)});
    QSqlQuery& query = read.query();
    if (!query.next())
        return nullptr;
    SignalPhase* phase = gNet.getSignalPhaseById(query.value(QStringLiteral("signalPhaseID")).toInt());
    const int controllerId = query.value(QStringLiteral("TrafficLightId")).toInt();
    // An older lamp is converted through its phase's plan; without the phase it cannot be.
    if (controllerId == 0 && phase == nullptr)
        return nullptr;

    auto* lamp = new SignalLamp;
    lamp->signalLampID = query.value(QStringLiteral("signalLampID")).toInt();
    lamp->name = query.value(QStringLiteral("name")).toString();
    lamp->laneID = query.value(QStringLiteral("laneID")).toInt();
    lamp->toLaneID = query.value(QStringLiteral("toLaneID")).toInt();
    lamp->x = query.value(QStringLiteral("x")).toDouble();
    lamp->y = query.value(QStringLiteral("y")).toDouble();
    lamp->z = query.value(QStringLiteral("z")).toDouble();
    lamp->phase = phase;
    if (controllerId != 0) {
        lamp->TrafficLightId = controllerId;
    } else {
        lamp->TrafficLightId = planControllerId(phase);
        appendLampId(phase, lamp->signalLampID);
    }
    return lamp;
}

bool DBTools::selectCrossWalkTrafficLightIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectCrossWalkTrafficLightIds(db, netId, ids);
    if (!hasTable(db, QStringLiteral("CrossWalkTrafficLight")))
        return true;
    return controlAppendIds(
        db, QStringLiteral("select crossWalkTrafficLightId from CrossWalkTrafficLight order by crossWalkTrafficLightId"),
        ids);
}

CrossWalkSignalLamp* DBTools::selectCrossWalkTrafficLight(QSqlDatabase& db, long netId, long id)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectCrossWalkTrafficLight(db, netId, id);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select * from CrossWalkTrafficLight where crossWalkTrafficLightId = :id"));
    query.bindValue(QStringLiteral(":id"), qlonglong(id));
    if (!query.exec() || !query.next())
        return nullptr;
    SignalPhase* phase = gNet.getSignalPhaseById(query.value(QStringLiteral("signalPhaseId")).toInt());
    if (phase == nullptr)
        return nullptr;

    auto* lamp = new CrossWalkSignalLamp(nullptr);
    lamp->crossWalkTrafficLightId = query.value(QStringLiteral("crossWalkTrafficLightId")).toInt();
    lamp->name = query.value(QStringLiteral("name")).toString();
    lamp->phase = phase;
    lamp->crossWalkId = query.value(QStringLiteral("crossWalkId")).toInt();
    double x = 0.0;
    double y = 0.0;
    readPairBlob(query.value(QStringLiteral("pos")).toByteArray(), x, y);
    lamp->pos = QPointF(x, y);
    readPairBlob(query.value(QStringLiteral("direction")).toByteArray(), x, y);
    lamp->direction = QVector2D(static_cast<float>(x), static_cast<float>(y));

    const int controllerId = query.value(QStringLiteral("trafficLightId")).toInt();
    if (controllerId != 0) {
        lamp->trafficLightId = controllerId;
        const QStringList pieces = query.value(QStringLiteral("signalPhaseIDs")).toString().split(QLatin1Char(','));
        for (const QString& piece : pieces) {
            bool isNumber = false;
            const int phaseId = piece.trimmed().toInt(&isNumber);
            SignalPhase* driving = isNumber ? gNet.getSignalPhaseById(phaseId) : nullptr;
            if (driving != nullptr)
                lamp->phases.append(driving);
        }
        return lamp;
    }
    // An older row: the lamp takes a new id and joins its phase's lamp list.
    long newId = 0;
    if (getIDByTableName(gDB, QStringLiteral("SignalLamp"), newId) && newId > 0) {
        lamp->crossWalkTrafficLightId = static_cast<int>(newId);
        lamp->trafficLightId = planControllerId(phase);
        lamp->phases.append(phase);
        appendLampId(phase, newId);
    }
    return lamp;
}

bool DBTools::selectMainlineIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    Q_UNUSED(netId)
    selectDbVersion(db);
    return controlAppendIds(db, QStringLiteral("select SignalMainLineId from SignalMainLine order by SignalMainLineId"), ids);
}

TrafficLightMainline* DBTools::selectTrafficLightMainlineByID(QSqlDatabase& db, long netId, long id)
{
    Q_UNUSED(netId)
    selectDbVersion(db);
    auto* mainline = new TrafficLightMainline;
    QSqlQuery query(db);
    NetStorage::execBound(
        query, QStringLiteral("select * from SignalMainLine where SignalMainLineId = ? order by SignalMainLineId"),
        {qint64(id)});
    if (!query.next())
        return mainline;
    mainline->SignalMainLineId = query.value(QStringLiteral("SignalMainLineId")).toInt();
    mainline->setName(query.value(QStringLiteral("name")).toString());
    const QJsonDocument document =
        QJsonDocument::fromJson(query.value(QStringLiteral("Mainlines")).toString().toUtf8());
    if (!document.isArray())
        return mainline;
    mainline->removeAllMainlines();
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        Mainline entry;
        entry.SignalPlanId = object.value(QStringLiteral("SignalPlanId")).toInt();
        entry.TrafficLightId = object.value(QStringLiteral("TrafficLightId")).toInt();
        entry.SignalPhaseId = object.value(QStringLiteral("SignalPhaseId")).toInt();
        entry.SignalPhaseId_2 = object.value(QStringLiteral("SignalPhaseId_2")).toInt();
        entry.distance = static_cast<int>(object.value(QStringLiteral("distance")).toDouble());
        entry.distance_2 = static_cast<int>(object.value(QStringLiteral("distance_2")).toDouble());
        mainline->addMainlines(entry);
    }
    return mainline;
}
