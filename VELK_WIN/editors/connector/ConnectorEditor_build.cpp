// ConnectorEditor: building a connector from the table (or from lists of the
// programming interface), rebuilding its lane connectors, cleaning the routes
// through it, taking a cancelled new connector out again, and redrawing.

#include "VELK_WIN/editors/connector/ConnectorEditor.h"

#include "ui_FormConnectorEditor.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace ConnectorEditorBuild {

constexpr int kNoticeTitle = 68;            // "提示信息"
constexpr int kEditTitle = 70;              // "连接段编辑"
constexpr int kBadFromLane = 71;            // "起始车道的序号为%1无效"
constexpr int kBadToLane = 72;              // "目标车道的序号为%1无效"
constexpr int kErrorTitle = 73;             // "错误信息"
constexpr int kNoConnectorId = 74;          // "在获取连接段ID时发生错误！"
constexpr int kConnectorIdsTaken = 75;      // "连接段与路段的关系不具有唯一性！"
constexpr int kBuildRefused = 76;           // "连接段或车道连接不具有唯一性！"
constexpr int kRebuildRefused = 77;         // "连接段不具有唯一性！"
constexpr int kPairRepeated = 79;           // "车道连接不具有唯一性！"
constexpr int kNewConnector = 67;           // "新建连接段"
constexpr int kIdAttempts = 10;

const QString& text(int row)
{
    return uiTextTable()[row];
}

void errorBox(int titleRow, int textRow)
{
    UiPrompt::custom(nullptr, text(titleRow), text(textRow), QMessageBox::Yes);
}

// Both numbers of every pair within the links' lane counts; the first bad
// number is warned about and answers false.
bool pairsInRange(const QList<QPair<int, int>>& pairs, int fromLaneCount, int toLaneCount)
{
    for (const auto& pair : pairs) {
        if (pair.first < 1 || pair.first > fromLaneCount) {
            UiPrompt::warning(nullptr, text(kNoticeTitle), text(kBadFromLane).arg(pair.first));
            return false;
        }
        if (pair.second < 1 || pair.second > toLaneCount) {
            UiPrompt::warning(nullptr, text(kNoticeTitle), text(kBadToLane).arg(pair.second));
            return false;
        }
    }
    return true;
}

// A connector id no connector of the scene has, in up to ten draws. A draw
// that fails, or answers an id that is no id (0 or less), ends the search:
// nothing may be built on it.
bool drawConnectorId(long fromLinkId, long toLinkId, long& id)
{
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("Connector"), id) || id <= 0) {
            errorBox(kErrorTitle, kNoConnectorId);
            return false;
        }
        if (gpScene->checkConnector(id, fromLinkId, toLinkId, true))
            return true;
    }
    errorBox(kErrorTitle, kConnectorIdsTaken);
    return false;
}

Lane* laneRecord(Link* link, int serial)
{
    return link->mlLane.at(serial - 1);
}

} // namespace ConnectorEditorBuild

GConnector* ConnectorEditor::registerGConnector(Connector* pRecord, GLink* pFromGLink, GLink* pToGLink)
{
    auto* connector = new GConnector(pRecord, pFromGLink, pToGLink);
    if (pFromGLink->mlGVertex.size() >= 2)
        connector->setZValue(pFromGLink->mlGVertex.last()->zValue());
    else
        connector->setZValue(pFromGLink->zValue());
    connector->buildGLaneConnectors();

    if (!gpScene->checkLaneConnector(pRecord)) {
        // Refused: nothing stays registered, the item waits with the removed ones.
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
            gpScene->mlGLaneConnector.remove(laneConnector);
            if (!gpScene->mlParkedGLaneConnector.contains(laneConnector))
                gpScene->mlParkedGLaneConnector.append(laneConnector);
        }
        gpScene->mlParkedGConnector.append(connector);
        ConnectorEditorBuild::errorBox(ConnectorEditorBuild::kErrorTitle, ConnectorEditorBuild::kBuildRefused);
        return nullptr;
    }
    gpScene->mlGConnector.append(connector);
    pFromGLink->mlToGConnector.append(connector);
    pToGLink->mlFromGConnector.append(connector);
    // The network's records are found by id as every loaded one is.
    gNet.insertConnector(pRecord);
    gpScene->addItem(connector);
    connector->adjust();
    pFromGLink->adjustToConnectorArea(false);
    pToGLink->adjustFromConnectorArea(true);
    return connector;
}

bool ConnectorEditor::buildGConnector()
{
    using namespace ConnectorEditorBuild;
    const QList<QPair<int, int>> rows = tableRows();
    if (!mpFromGLink || !mpToGLink || rows.isEmpty())
        return true;
    if (!gpScene || !mpFromGLink->mpLink || !mpToGLink->mpLink)
        return false;
    Link* fromLink = mpFromGLink->mpLink;
    Link* toLink = mpToGLink->mpLink;
    if (!pairsInRange(rows, fromLink->mlLane.size(), toLink->mlLane.size()))
        return false;
    long id = 0;
    if (!drawConnectorId(fromLink->linkID, toLink->linkID, id))
        return false;

    auto* record = new Connector(id, fromLink, toLink);
    record->connName = mpForm->leConnName->text();
    record->desiredSpeed = 0.0;
    record->limitSpeed = 0.0;
    for (const auto& row : rows)
        record->mlLaneConnector.append(
            new LaneConnector(record, laneRecord(fromLink, row.first), laneRecord(toLink, row.second)));

    GConnector* connector = registerGConnector(record, mpFromGLink, mpToGLink);
    if (!connector)
        return false;
    auto* entry = new ModifiedItem;
    entry->mpData = nullptr;
    entry->mItemType = GConnector::kType;
    entry->mId = id;
    entry->mOperType = ModifiedItem::kCreated;
    gpScene->appendOper(new OneOper(text(kNewConnector), entry));
    mpGConnector = connector;
    return true;
}

GConnector* ConnectorEditor::buildGConnector(GLink* pFromGLink, GLink* pToGLink, QList<int> lFromLaneNumber,
                                             QList<int> lToLaneNumber, bool)
{
    using namespace ConnectorEditorBuild;
    if (!pFromGLink || !pToGLink || !gpScene || !pFromGLink->mpLink || !pToGLink->mpLink)
        return nullptr;
    if (lFromLaneNumber.size() != lToLaneNumber.size() || lFromLaneNumber.isEmpty())
        return nullptr;
    Link* fromLink = pFromGLink->mpLink;
    Link* toLink = pToGLink->mpLink;
    QList<QPair<int, int>> pairs;
    for (int i = 0; i < lFromLaneNumber.size(); ++i)
        pairs.append({lFromLaneNumber.at(i), lToLaneNumber.at(i)});
    if (!pairsInRange(pairs, fromLink->mlLane.size(), toLink->mlLane.size()))
        return nullptr;
    long id = 0;
    if (!drawConnectorId(fromLink->linkID, toLink->linkID, id))
        return nullptr;

    auto* record = new Connector(id, fromLink, toLink);
    record->connName = QStringLiteral("%1-%2").arg(fromLink->linkID).arg(toLink->linkID);
    record->desiredSpeed = 0.0;
    record->limitSpeed = 0.0;
    for (const auto& pair : qAsConst(pairs)) {
        long laneConnectorId = 0;
        // A pair whose id cannot be drawn is left out, without a message.
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("LaneConnector"), laneConnectorId))
            continue;
        auto* laneConnector =
            new LaneConnector(record, laneRecord(fromLink, pair.first), laneRecord(toLink, pair.second));
        laneConnector->laneConnId = laneConnectorId;
        record->mlLaneConnector.append(laneConnector);
    }
    return registerGConnector(record, pFromGLink, pToGLink);
}

bool ConnectorEditor::reBuildGConnector(GConnector* pGConnector)
{
    using namespace ConnectorEditorBuild;
    mbCellTouched = false;
    if (!pGConnector || !pGConnector->mpConnector || !gpScene)
        return false;
    Connector* record = pGConnector->mpConnector;
    const int fromLaneCount = record->mpFromLink ? record->mpFromLink->mlLane.size() : 0;
    const int toLaneCount = record->mpToLink ? record->mpToLink->mlLane.size() : 0;

    const QList<QPair<int, int>> rows = tableRows();
    QSet<QString> keys;
    for (const auto& row : rows) {
        bool bad = false;
        // Numbers, not texts: "02" and "2" are the same lane.
        const QString key = QStringLiteral("%1_%2").arg(row.first).arg(row.second);
        if (keys.contains(key)) {
            UiPrompt::custom(nullptr, text(kNoticeTitle), text(kPairRepeated), QMessageBox::Yes);
            bad = true;
        }
        keys.insert(key);
        if (row.first < 1 || row.first > fromLaneCount) {
            UiPrompt::custom(nullptr, text(kNoticeTitle), text(kBadFromLane).arg(row.first), QMessageBox::Yes);
            bad = true;
        }
        if (row.second < 1 || row.second > toLaneCount) {
            UiPrompt::warning(nullptr, text(kNoticeTitle), text(kBadToLane).arg(row.second));
            bad = true;
        }
        if (bad) {
            fillTable(record->mlLaneConnector);
            return false;
        }
    }

    if (rows.isEmpty()) {
        gpScene->removeGConnector(pGConnector, nullptr, false, true);
        return true;
    }

    record->connName = mpForm->leConnName->text();
    // The old records stay with the connector: the parked lane connector
    // items still refer to them. Building parks the old items.
    QList<LaneConnector*> records;
    for (const auto& row : rows)
        records.append(new LaneConnector(record, laneRecord(record->mpFromLink, row.first),
                                         laneRecord(record->mpToLink, row.second)));
    record->replaceLaneConnectors(records);
    pGConnector->buildGLaneConnectors();

    if (!gpScene->checkLaneConnector(record)) {
        errorBox(kErrorTitle, kRebuildRefused);
        return false;
    }
    pGConnector->adjust();
    GLink* from = pGConnector->mpFromGLink;
    GLink* to = pGConnector->mpToGLink;
    if (from) {
        from->adjustToConnectorArea(false);
        if (!from->mlToGConnector.contains(pGConnector))
            from->mlToGConnector.append(pGConnector);
    }
    if (to) {
        to->adjustFromConnectorArea(true);
        if (!to->mlFromGConnector.contains(pGConnector))
            to->mlFromGConnector.append(pGConnector);
    }
    cleanRoutings(pGConnector);
    if (mpBackupConnector) {
        auto* entry = new ModifiedItem;
        entry->mpData = mpBackupConnector;
        entry->mItemType = GConnector::kType;
        entry->mId = pGConnector->id();
        entry->mOperType = ModifiedItem::kDataChanged;
        gpScene->appendOper(new OneOper(text(kEditTitle), entry));
        mpBackupConnector = nullptr;
    }
    return true;
}

void ConnectorEditor::cleanRoutings(GConnector* pGConnector)
{
    GLink* from = pGConnector->mpFromGLink;
    GLink* to = pGConnector->mpToGLink;
    if (!from || !to)
        return;
    QSet<QPair<long, long>> joined;
    for (GLaneConnector* laneConnector : qAsConst(pGConnector->mlGLaneConnector)) {
        if (laneConnector && laneConnector->mpFromGLane && laneConnector->mpToGLane)
            joined.insert({laneConnector->mpFromGLane->id(), laneConnector->mpToGLane->id()});
    }
    const long connectorId = pGConnector->id();
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (!point)
            continue;
        for (GRouting* routing : qAsConst(point->mlGRouting)) {
            if (!routing)
                continue;
            for (const OneRouting& piece : qAsConst(routing->mlOneRouting)) {
                bool passes = false;
                // Only the first place where the from link is followed by the to link.
                for (int i = 0; i + 1 < piece.mlGLink.size(); ++i) {
                    if (piece.mlGLink.at(i) == from && piece.mlGLink.at(i + 1) == to) {
                        passes = true;
                        break;
                    }
                }
                if (!passes)
                    continue;
                QList<LCStruct*> stale;
                {
                    QReadLocker lock(&routing->mLCStructLock);
                    for (LCStruct* pair : routing->mhLCStruct.values(connectorId)) {
                        if (pair && !joined.contains({long(pair->laneID1), long(pair->laneID2)}))
                            stale.append(pair);
                    }
                }
                if (stale.isEmpty())
                    continue;
                QWriteLocker lock(&routing->mLCStructLock);
                for (LCStruct* pair : qAsConst(stale)) {
                    // The route owns its lane pairs.
                    if (routing->mhLCStruct.remove(connectorId, pair) > 0)
                        delete pair;
                }
                routing->markChanged();
            }
        }
    }
}

void ConnectorEditor::discardNewConnector()
{
    using namespace ConnectorEditorBuild;
    GConnector* connector = mpGConnector;
    const long id = connector->id();
    DBTools::setIDByTableName(gDB, QStringLiteral("Connector"), id);
    // The id goes back to the generator, so the record that announced the
    // connector goes too: undoing it would bring back a connector whose id
    // the next new one gets.
    for (int i = gpScene->mlOneOper.size() - 1; i >= 0; --i) {
        OneOper* oper = gpScene->mlOneOper.at(i);
        if (oper && oper->mlModifiedItem.size() == 1 && oper->mlModifiedItem.first()->mItemType == GConnector::kType
            && oper->mlModifiedItem.first()->mId == id
            && oper->mlModifiedItem.first()->mOperType == ModifiedItem::kCreated) {
            gpScene->mlOneOper.removeAt(i);
            delete oper->mlModifiedItem.first();
            delete oper;
            break;
        }
    }

    if (GLink* from = connector->mpFromGLink)
        from->mlToGConnector.remove(connector);
    if (GLink* to = connector->mpToGLink)
        to->mlFromGConnector.remove(connector);
    for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea)) {
        if (area && area->mlGConnector.contains(connector)) {
            area->mlGConnector.removeAll(connector);
            area->unitGConnectors();
        }
    }
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        laneConnector->setSelected(false);
        gpScene->removeItem(laneConnector);
        gpScene->mlGLaneConnector.remove(laneConnector);
        if (!gpScene->mlParkedGLaneConnector.contains(laneConnector))
            gpScene->mlParkedGLaneConnector.append(laneConnector);
    }
    connector->setSelected(false);
    gpScene->removeItem(connector);
    gpScene->mlGConnector.remove(connector);
    gpScene->mlParkedGConnector.append(connector);
}

void ConnectorEditor::flashConnector()
{
    if (!mpGConnector || !gpScene)
        return;
    GConnector* connector = mpGConnector;
    gpScene->removeItemsByGLaneConnector(nullptr, connector);
    if (connector->mpFromGLink)
        connector->setZValue(connector->mpFromGLink->zValue());
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        laneConnector->adjust();
        laneConnector->update();
    }
    connector->calcPolygon();
    connector->adjust();
    connector->update();
    for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea)) {
        if (area && area->mlGConnector.contains(connector)) {
            area->unitGConnectors();
            area->adjust();
            area->update();
        }
    }
    gpScene->update();
    if (gpView) {
        gpView->update();
        gpView->viewport()->update();
    }
}
