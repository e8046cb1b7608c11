// Signal control of one network of a multi-network database: controllers
// with their plans, phases and colour steps, the older signal groups, signal
// lamps and cross-walk lamps. Controllers, plans and phases are keyed by
// network and id and read by network, so that networks sharing ids keep
// their own rows; rows are replaced by a delete and an insert, which every
// driver takes.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_signals_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtGui/QVector2D>
#include <QtSql/QSqlQuery>

using namespace V6Store;

namespace {

constexpr int kV6NoPhase = -1;
// A converted signal group runs one plan over the first hour until its row is read.
constexpr int kV6GroupPlanCycle = 60;
constexpr int kV6GroupPlanEnd = 3600;

// Replaces the row of one network's key: delete, then insert.
bool replaceV6Row(QSqlDatabase& db, const QString& table, const Values& key, const Values& values)
{
    QStringList conditions;
    for (const auto& part : key)
        conditions.append(QStringLiteral("%1 = :%1").arg(part.first));
    QSqlQuery remove(db);
    // Table and column names come from the fixed statements below.
    run(remove, QStringLiteral("delete from %1 where %2").arg(table, conditions.join(QStringLiteral(" and "))), key);
    const bool removed = check(remove, Check::Storage);
    return insertRow(db, table, key + values, Check::Storage) && removed;
}

// The colour steps of a phase in position order.
void readV6Colors(QSqlDatabase& db, long netId, SignalPhase* phase)
{
    QSqlQuery query(db);
    run(query,
        QStringLiteral("select * from SignalColor where NetId = :NetId and signalPhaseID = :phaseId "
                       "order by serialNumber"),
        {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("phaseId"), qint64(phase->id())}});
    while (query.next()) {
        phase->colorList.append(Online::ColorInterval(
            gSpecialWords.trEnToZh(query.value(QStringLiteral("color")).toString(), false),
            query.value(QStringLiteral("timeLength")).toInt()));
    }
}

// The phases of a lamp's list text that are loaded, in text order.
QList<SignalPhase*> loadedPhases(const QString& text)
{
    QList<SignalPhase*> phases;
    const QStringList entries = text.split(QLatin1Char(','));
    for (const QString& entry : entries) {
        if (SignalPhase* phase = gNet.getSignalPhaseById(entry.trimmed().toInt()))
            phases.append(phase);
    }
    return phases;
}

} // namespace

bool DBTools_V6::insertTrafficLight(QSqlDatabase& db, long netId, SignalController* controller, bool ownTransaction)
{
    if (!controller)
        return true;
    begin(db, ownTransaction);
    bool ok = replaceV6Row(db, QStringLiteral("TrafficLight"),
                           {{QStringLiteral("netId"), qint64(netId)},
                            {QStringLiteral("TrafficLightId"), qint64(controller->id())}},
                           {{QStringLiteral("name"), SignalStorage::storedName(controller->name())}});
    // Nested: a plan, then each of its phases followed by the phase's colours.
    for (SignalPlan* plan : controller->getPlans()) {
        ok = replaceV6Row(db, QStringLiteral("SignalPlan"),
                          {{QStringLiteral("netId"), qint64(netId)}, {QStringLiteral("SignalPlanId"), qint64(plan->id())}},
                          {{QStringLiteral("name"), SignalStorage::storedName(plan->name())},
                           {QStringLiteral("cycle"), plan->cycleTime()},
                           {QStringLiteral("startTime"), plan->startTime()},
                           {QStringLiteral("endTime"), plan->endTime()},
                           {QStringLiteral("TrafficLightId"), plan->TrafficLightId},
                           {QStringLiteral("phasedifference"), plan->phaseDifference()}})
             && ok;
        for (SignalPhase* phase : plan->getPhases()) {
            ok = replaceV6Row(db, QStringLiteral("NweSignalPhase"),
                              {{QStringLiteral("netId"), qint64(netId)},
                               {QStringLiteral("NweSignalPhaseId"), qint64(phase->id())}},
                              {{QStringLiteral("name"), SignalStorage::storedName(phase->phaseName())},
                               {QStringLiteral("lsignalLampsId"), phase->signalLampIds()},
                               {QStringLiteral("SignalPlanId"), qint64(plan->id())}})
                 && ok;
            // Colour steps have no key: the phase's earlier steps go first.
            QSqlQuery clear(db);
            run(clear, QStringLiteral("delete from SignalColor where NetId = :NetId and signalPhaseID = :phaseId"),
                {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("phaseId"), qint64(phase->id())}});
            ok = check(clear, Check::Storage) && ok;
            int position = 1;
            for (const Online::ColorInterval& step : phase->listColor()) {
                ok = insertRow(db, QStringLiteral("SignalColor"),
                               {{QStringLiteral("NetId"), qint64(netId)},
                                {QStringLiteral("signalPhaseID"), qint64(phase->id())},
                                {QStringLiteral("serialNumber"), position++},
                                {QStringLiteral("color"), gSpecialWords.trZhToEn(step.color, false)},
                                {QStringLiteral("timeLength"), step.interval}},
                               Check::Storage)
                     && ok;
            }
        }
    }
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectTrafficLights(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select TrafficLightId from TrafficLight where NetId = :NetId order by TrafficLightId"),
              net(netId), ids, Check::None);
    return true;
}

SignalController* DBTools_V6::selectTrafficLightByID(QSqlDatabase& db, long netId, long id)
{
    QSqlQuery query(db);
    if (!runFirst(query, QStringLiteral("select * from TrafficLight where NetId = :NetId and TrafficLightId = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(id)}}))
        return nullptr;
    auto* controller = new SignalController(nullptr);
    controller->TrafficLightId = int32(query.value(QStringLiteral("TrafficLightId")));
    controller->setName(query.value(QStringLiteral("name")).toString());

    QSqlQuery plans(db);
    run(plans, QStringLiteral("select * from SignalPlan where NetId = :NetId and TrafficLightId = :id"),
        {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(controller->id())}});
    while (plans.next()) {
        const RowReader row{plans};
        auto* plan = new SignalPlan(row.i("SignalPlanId"), row.s("name"), row.i("cycle"), row.i("phasedifference"),
                                    row.i("startTime"), row.i("endTime"));
        plan->TrafficLightId = row.i("TrafficLightId");
        plan->controller = controller;
        controller->addPlan(plan);
    }
    for (SignalPlan* plan : controller->getPlans()) {
        QSqlQuery phases(db);
        run(phases, QStringLiteral("select * from NweSignalPhase where NetId = :NetId and SignalPlanId = :id"),
            {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(plan->id())}});
        while (phases.next()) {
            auto* phase = new SignalPhase(nullptr);
            phase->mId = int32(phases.value(QStringLiteral("NweSignalPhaseId")));
            phase->name = phases.value(QStringLiteral("name")).toString();
            phase->lsignalLampsId = phases.value(QStringLiteral("lsignalLampsId")).toString();
            phase->mSignalPlan = plan;
            const int before = plan->getPhases().size();
            plan->addPhase(phase);
            // A plan refuses a phase id it holds already.
            if (plan->getPhases().size() == before) {
                delete phase;
                continue;
            }
            readV6Colors(db, netId, phase);
        }
    }
    gNet.mhTrafficLight.insert(controller->id(), controller);
    return controller;
}

bool DBTools_V6::selectSignalGroupIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select signalGroupID from SignalGroup where NetId = :NetId order by signalGroupID"),
              net(netId), ids, Check::None);
    return true;
}

SignalController* DBTools_V6::selectSignalGroupByID(QSqlDatabase& db, long netId, long groupId)
{
    long controllerId = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("TrafficLight"), controllerId) || controllerId <= 0)
        return nullptr;
    auto* controller = new SignalController(nullptr);
    controller->TrafficLightId = int(controllerId);
    controller->setName(QString::number(controllerId));
    QSqlQuery group(db);
    if (!runFirst(group, QStringLiteral("select * from SignalGroup where NetId = :NetId and signalGroupID = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(groupId)}}))
        return controller;
    long planId = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("SignalPlan"), planId) || planId <= 0) {
        delete controller;
        return nullptr;
    }
    const RowReader row{group};
    auto* plan = new SignalPlan(int(planId), QString::number(planId), kV6GroupPlanCycle, 0, 0, kV6GroupPlanEnd);
    plan->setCycle(row.i("timeLength"));
    // A column the table lacks ("phasedifference") reads as 0.
    plan->phasedifference = row.i("phasedifference");
    // Set directly: the setters refuse a start past the default end.
    plan->mStartTime = row.i("startTime");
    plan->mEndTime = row.i("endTime");
    plan->TrafficLightId = controller->TrafficLightId;
    plan->controller = controller;
    controller->addPlan(plan);

    QSqlQuery phases(db);
    run(phases, QStringLiteral("select * from SignalPhase where NetId = :NetId and signalGroupID = :id"),
        {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(row.i("signalGroupID"))}});
    while (phases.next()) {
        auto* phase = new SignalPhase(nullptr);
        phase->mId = int32(phases.value(QStringLiteral("signalPhaseID")));
        phase->name = phases.value(QStringLiteral("name")).toString();
        phase->mSignalPlan = plan;
        phase->serialNumber = plan->getPhases().size() + 1;
        const int before = plan->getPhases().size();
        plan->addPhase(phase);
        if (plan->getPhases().size() == before) {
            delete phase;
            continue;
        }
        readV6Colors(db, netId, phase);
    }
    return controller;
}

bool DBTools_V6::insertSignalLamp(QSqlDatabase& db, long netId, SignalLamp* lamp, bool ownTransaction)
{
    if (!lamp)
        return false;
    begin(db, ownTransaction);
    const bool ok = insertRow(db, QStringLiteral("SignalLamp"),
                              {{QStringLiteral("netId"), qint64(netId)},
                               {QStringLiteral("signalLampID"), qint64(lamp->signalLampID)},
                               {QStringLiteral("signalPhaseID"), qint64(lamp->phase ? lamp->phase->id() : kV6NoPhase)},
                               {QStringLiteral("laneID"), qint64(lamp->laneID)},
                               {QStringLiteral("toLaneID"), qint64(lamp->toLaneID)},
                               {QStringLiteral("name"), SignalStorage::storedName(lamp->name)},
                               {QStringLiteral("x"), lamp->x},
                               {QStringLiteral("y"), lamp->y},
                               {QStringLiteral("z"), lamp->z},
                               {QStringLiteral("TrafficLightId"), lamp->TrafficLightId},
                               {QStringLiteral("signalPhaseIDs"), SignalStorage::joinPhaseIds(lamp->phases)}},
                              Check::Multi);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectSignalLampIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select signalLampID from SignalLamp where NetId = :NetId order by signalLampID"),
              net(netId), ids, Check::None);
    return true;
}

SignalLamp* DBTools_V6::selectSignalLampByID(QSqlDatabase& db, long netId, long id)
{
    QSqlQuery query(db);
    if (!runFirst(query,
                  QStringLiteral("select * from SignalLamp where laneID in (select LaneID from Lane where NetId = :NetId) "
                                 "and NetId = :NetId and signalLampID = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(id)}}))
        return nullptr;
    const RowReader row{query};
    SignalPhase* phase = gNet.getSignalPhaseById(row.i("signalPhaseID"));
    auto* lamp = new SignalLamp;
    lamp->signalLampID = row.i("signalLampID");
    lamp->name = row.s("name");
    lamp->laneID = row.i("laneID");
    lamp->toLaneID = row.i("toLaneID");
    lamp->x = row.d("x");
    lamp->y = row.d("y");
    lamp->z = row.d("z");
    lamp->phase = phase;
    const int controllerId = row.i("TrafficLightId");
    if (controllerId != 0) {
        lamp->TrafficLightId = controllerId;
        if (phase)
            lamp->phases = loadedPhases(row.s("signalPhaseIDs"));
    } else if (phase) {
        // A lamp written before lamps carried a controller joins its phase.
        lamp->TrafficLightId = SignalStorage::planControllerId(phase);
        lamp->phases.append(phase);
        SignalStorage::appendLampId(phase, lamp->signalLampID);
    }
    // Without a controller and without a loaded phase the lamp keeps
    // controller 0 and an empty phase list.
    return lamp;
}

bool DBTools_V6::insertCrossWalkTrafficLight(QSqlDatabase& db, long netId, CrossWalkSignalLamp* lamp,
                                             bool ownTransaction)
{
    if (!lamp)
        return false;
    begin(db, ownTransaction);
    const bool ok = insertRow(db, QStringLiteral("CrossWalkTrafficLight"),
                              {{QStringLiteral("netId"), qint64(netId)},
                               {QStringLiteral("crossWalkTrafficLightId"), qint64(lamp->crossWalkTrafficLightId)},
                               {QStringLiteral("name"), SignalStorage::storedName(lamp->name)},
                               {QStringLiteral("signalPhaseId"), qint64(lamp->phase ? lamp->phase->id() : kV6NoPhase)},
                               {QStringLiteral("crossWalkId"), qint64(lamp->crossWalkId)},
                               {QStringLiteral("pos"), pointBlob(lamp->pos)},
                               {QStringLiteral("direction"), pointBlob(lamp->direction.toPointF())},
                               {QStringLiteral("trafficLightId"), lamp->trafficLightId},
                               {QStringLiteral("signalPhaseIDs"), SignalStorage::joinPhaseIds(lamp->phases)}},
                              Check::Multi);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectCrossWalkTrafficLightIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (!tableExists(db, QStringLiteral("CrossWalkTrafficLight")))
        return true;
    return appendIds(db,
                     QStringLiteral("select crossWalkTrafficLightId from CrossWalkTrafficLight where netId = :NetId "
                                    "order by crossWalkTrafficLightId"),
                     net(netId), ids, Check::Multi);
}

CrossWalkSignalLamp* DBTools_V6::selectCrossWalkTrafficLight(QSqlDatabase& db, long netId, long id)
{
    QSqlQuery query(db);
    if (!runFirst(query,
                  QStringLiteral("select * from CrossWalkTrafficLight where netId = :NetId and "
                                 "crossWalkTrafficLightId = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(id)}}))
        return nullptr;
    const RowReader row{query};
    // A lamp whose phase is not loaded (or that has none yet) is still read,
    // without a phase: answering null would drop the lamp at the next save.
    SignalPhase* phase = gNet.getSignalPhaseById(row.i("signalPhaseId"));
    auto* lamp = new CrossWalkSignalLamp(nullptr);
    lamp->crossWalkTrafficLightId = row.i("crossWalkTrafficLightId");
    lamp->name = row.s("name");
    lamp->phase = phase;
    lamp->crossWalkId = row.i("crossWalkId");
    lamp->pos = blobPoint(row.blob("pos"));
    lamp->direction = QVector2D(blobPoint(row.blob("direction")));
    // The controller and the phase list are read back too, so that a lamp
    // saved and loaded again still switches with its controller.
    lamp->trafficLightId = row.i("trafficLightId");
    lamp->phases = loadedPhases(row.s("signalPhaseIDs"));
    return lamp;
}
