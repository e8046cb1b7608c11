#include "VELK_WIN/editors/traffic/DecisionPointModify.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/traffic/RouteLaneTools.h"
#include "VELK_WIN/editors/traffic/RoutingFLowRatioEditor.h"
#include "VELK_WIN/editors/traffic/RoutingItemDelegate.h"
#include "VELK_WIN/editors/traffic/RoutingTableModel.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/records/_DecisionPoint.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace DecisionPointModifyLocal {

const char* const kPartitionStyle =
    "QPushButton { background-color: #ffffff; border: 1px solid #0078d7; border-radius: 4px; padding: 5px 15px;"
    " color: #000000; min-width: 75px; min-height: 23px; }"
    "QPushButton:hover { background-color: #e6f2fb; }"
    "QPushButton:pressed { background-color: #cce4f7; border-color: #005499; }"
    "QPushButton:default { background-color: #106ebe; border-color: #106ebe; }"
    "QPushButton:default:pressed { background-color: #005499; border-color: #005499; }"
    "QPushButton:focus { border: 2px solid #0078d7; padding: 4px 14px; }";

QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->setColumnWidth(0, 100);
    table->setColumnWidth(1, 100);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

} // namespace DecisionPointModifyLocal

DecisionPointModify::DecisionPointModify(QWidget* parent) : QMainWindow(parent)
{
    using namespace DecisionPointModifyLocal;
    using namespace RouteLaneTools;
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormDecisionPointModify"));
    auto* heading = new QLabel(QStringLiteral("决策点编辑"), form);
    heading->setObjectName(QStringLiteral("label"));
    heading->setStyleSheet(QStringLiteral("font: 75 12pt \"黑体\";"));
    auto* row0 = new QHBoxLayout;
    row0->addStretch();
    row0->addWidget(heading);
    row0->addStretch();

    label_2 = new QLabel(QStringLiteral("决策点编号"), form);
    label_2->setObjectName(QStringLiteral("label_2"));
    lblID = new QLabel(QStringLiteral("NO"), form);
    lblID->setObjectName(QStringLiteral("lblID"));
    label_4 = new QLabel(QStringLiteral("决策点名称"), form);
    label_4->setObjectName(QStringLiteral("label_4"));
    leName = new QLineEdit(form);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setMaximumWidth(500);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(label_2);
    row1->addWidget(lblID);
    row1->addStretch();
    row1->addWidget(label_4);
    row1->addWidget(leName);

    tvRoute = new QTableView(form);
    tvRoute->setObjectName(QStringLiteral("tvRoute"));
    tvRoute->setSelectionBehavior(QAbstractItemView::SelectRows);
    mpRouteModel = new RoutingTableModel(this);
    mpRouteDelegate = new RoutingItemDelegate(this);
    tvRoute->setModel(mpRouteModel);
    tvRoute->setItemDelegate(mpRouteDelegate);
    tvRoute->setColumnWidth(0, 60);
    tvRoute->setColumnWidth(1, 100);
    twConnector = makeTable(form, "twConnector", {QStringLiteral("连接段编号"), QStringLiteral("连接段名称")});
    twLaneConnector =
        makeTable(form, "twLaneConnector", {QStringLiteral("起始车道序号"), QStringLiteral("目标车道序号")});
    frame_3 = new QFrame(form);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setMaximumWidth(45);
    btnSelectAll = new QPushButton(QStringLiteral("全选"), frame_3);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnRemove = new QPushButton(QStringLiteral("删除"), frame_3);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    auto* frameLayout = new QVBoxLayout(frame_3);
    frameLayout->addWidget(btnSelectAll);
    frameLayout->addWidget(btnRemove);
    frameLayout->addStretch();
    auto pane = [form](const QString& title, const char* name, QWidget* widget) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(title, form);
        label->setObjectName(QLatin1String(name));
        box->addWidget(label);
        box->addWidget(widget);
        return box;
    };
    auto* row2 = new QHBoxLayout;
    row2->addLayout(pane(QStringLiteral("决策路径"), "label_3", tvRoute), 1);
    row2->addLayout(pane(QStringLiteral("连接段"), "label_5", twConnector), 1);
    row2->addLayout(pane(QStringLiteral("车道连接"), "label_6", twLaneConnector), 1);
    row2->addWidget(frame_3, 1);

    btnRoutingPartition = new QPushButton(QStringLiteral("编辑车辆分配"), form);
    btnRoutingPartition->setObjectName(QStringLiteral("btnRoutingPartition"));
    btnRoutingPartition->setStyleSheet(QLatin1String(kPartitionStyle));
    btnSave = new QPushButton(QStringLiteral("确定"), form);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(QStringLiteral("取消"), form);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* row3 = new QHBoxLayout;
    row3->addStretch();
    row3->addWidget(btnRoutingPartition);
    row3->addWidget(btnSave);
    row3->addWidget(btnCancel);

    auto* grid = new QGridLayout(form);
    grid->addLayout(row0, 0, 0);
    grid->addLayout(row1, 1, 0);
    grid->addLayout(row2, 2, 0);
    grid->addLayout(row3, 3, 0);
    setCentralWidget(form);
    setStatusBar(new QStatusBar(this));

    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    resize(int(800 / gScreenScaling), int(490 / gScreenScaling));
    applyEnglishLayout(false);

    connect(tvRoute, &QTableView::clicked, this, &DecisionPointModify::onSelectRouting);
    connect(twConnector, &QTableWidget::clicked, this, &DecisionPointModify::onSelectConnector);
    connect(btnSelectAll, &QPushButton::clicked, this, &DecisionPointModify::onSelectAllLaneConnector);
    connect(btnRemove, &QPushButton::clicked, this, &DecisionPointModify::onRemoveLaneConnector);
    connect(btnRoutingPartition, &QPushButton::clicked, this, &DecisionPointModify::openRoutingPartEditor);
    connect(btnSave, &QPushButton::clicked, this, &DecisionPointModify::save);
    connect(btnCancel, &QPushButton::clicked, this, &DecisionPointModify::closeWindow);
}

DecisionPointModify::~DecisionPointModify()
{
    delete mpRecordCopy;
}

GDecisionPoint* DecisionPointModify::currentPoint() const
{
    return mpPoint.data();
}

GRouting* DecisionPointModify::currentRoute() const
{
    return liveRoute();
}

GConnector* DecisionPointModify::currentConnector() const
{
    return mpConnector.data();
}

GDecisionPoint* DecisionPointModify::livePoint() const
{
    GDecisionPoint* point = mpPoint.data();
    if (!point || !point->mpDecisionPoint || !gpScene || !gpScene->mlGDecisionPoint.contains(point))
        return nullptr;
    return point;
}

GRouting* DecisionPointModify::liveRoute() const
{
    GDecisionPoint* point = livePoint();
    GRouting* route = mpRoute.data();
    return point && route && point->mlGRouting.contains(route) ? route : nullptr;
}

void DecisionPointModify::repaint()
{
    if (gpScene)
        gpScene->update();
}

void DecisionPointModify::applyEnglishLayout(bool opening)
{
    if (!ConfigFile::otherLanguage())
        return;
    resize(int((opening ? 1000 : 900) / gScreenScaling), int(490 / gScreenScaling));
    if (opening)
        setMinimumWidth(900);
    label_2->setMinimumWidth(120);
    label_2->move(10, 10);
    lblID->move(label_2->x() + label_2->width() + 5, lblID->y());
    label_4->setMinimumWidth(150);
    label_4->move(width() / 2, label_4->y());
    leName->move(label_4->x() + label_4->width() + 5, leName->y());
    tvRoute->setColumnWidth(0, opening ? 100 : 60);
    tvRoute->setColumnWidth(1, opening ? 120 : 150);
    twConnector->setColumnWidth(1, 120);
    frame_3->setMinimumWidth(opening ? 80 : 120);
    for (QPushButton* button : {btnSelectAll, btnRemove}) {
        if (opening)
            button->setMinimumSize(75, 25);
        else
            button->setMinimumWidth(100);
    }
    if (opening) {
        twLaneConnector->setColumnWidth(0, 140);
        twLaneConnector->setColumnWidth(1, 140);
    }
}

void DecisionPointModify::openWindow(GDecisionPoint* point)
{
    if (!point || !point->mpDecisionPoint)
        return;
    // 1. A point being edited is put back first.
    if (mpPoint)
        cancleByTempData();
    // 2.-4. The state to put back.
    mbRestoreOnClose = true;
    mlSavedRatios.clear();
    mSavedChoices.clear();
    for (GRouting* route : qAsConst(point->mlGRouting)) {
        QReadLocker locker(&route->mLCStructLock);
        Choices& choices = mSavedChoices[route->id()];
        for (auto it = route->mhLCStruct.cbegin(); it != route->mhLCStruct.cend(); ++it)
            choices[it.key()].append(qMakePair(it.value()->laneID1, it.value()->laneID2));
    }
    for (RoutingFlowByInterval* interval : qAsConst(point->mpDecisionPoint->flowRatioIntervals)) {
        for (RoutingFLowRatio* ratio : qAsConst(interval->ratios)) {
            _RoutingFLowRatio saved;
            saved.RoutingFLowRatioID = ratio->RoutingFLowRatioID;
            saved.routingID = ratio->routingID;
            saved.startDateTime = ratio->startDateTime;
            // The interval's end: a ratio's own end is only refreshed when its weights are written back.
            saved.endDateTime = interval->endTime;
            saved.ratio = ratio->ratio;
            mlSavedRatios.append(saved);
        }
    }
    // 5.
    twConnector->setRowCount(0);
    twLaneConnector->setRowCount(0);
    mpPoint = point;
    updateTable();
    // 6. The source text has no placeholder; a translation may show the id.
    const QString title = uiTextTable()[104];
    setWindowTitle(title.contains(QLatin1String("%1")) ? title.arg(point->id()) : title);
    // 7.
    applyEnglishLayout(true);
    show();
    // 8.
    if (!mpRecordCopy)
        mpRecordCopy = new DecisionPoint;
    *mpRecordCopy = *point->mpDecisionPoint;
    // 9.
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void DecisionPointModify::updateTable()
{
    GDecisionPoint* point = livePoint();
    if (!point)
        return;
    lblID->setText(QString::number(point->id()));
    leName->setText(point->mpDecisionPoint->deciPointName);
    mpRouteModel->clearTable();
    mpRouteModel->load(point);
    if (!point->mlGRouting.isEmpty()) {
        mpRoute = point->mlGRouting.first();
        mRouteRow = 0;
        mpConnector = nullptr;
        tvRoute->selectRow(0);
        loadConnector();
    } else if (!liveRoute()) {
        // The last route went away: nothing of it stays listed.
        mpRoute = nullptr;
        mpConnector = nullptr;
        twConnector->setRowCount(0);
        twLaneConnector->setRowCount(0);
    }
    if (mpFlowRatioEditor)
        mpFlowRatioEditor->setRecord(point->mpDecisionPoint);
    else
        mpFlowRatioEditor = new RoutingFLowRatioEditor(this, point->mpDecisionPoint);
}

void DecisionPointModify::loadConnector()
{
    using namespace DecisionPointModifyLocal;
    using namespace RouteLaneTools;
    twConnector->setRowCount(0);
    GRouting* route = liveRoute();
    if (!route || route->mlOneRouting.isEmpty())
        return;
    const QList<GLink*>& links = route->mlOneRouting.first().mlGLink;
    for (int i = 0; i + 1 < links.size(); ++i) {
        GConnector* found = nullptr;
        for (GConnector* connector : links.at(i)->mlToGConnector) {
            if (connector->mpToGLink == links.at(i + 1)) {
                found = connector;
                break;
            }
        }
        if (!found)
            continue;
        const int row = twConnector->rowCount();
        insertRow(twConnector, row, QString::number(found->id()), found->name());
        if (row == 0) {
            mpConnector = found;
            mConnRow = 0;
            listLaneConnector(found);
            clearAllConnectorMarks();
            repaint();
        }
    }
    if (twConnector->rowCount() > 0)
        twConnector->selectRow(0);
}

void DecisionPointModify::listLaneConnector(GConnector* connector)
{
    GRouting* route = liveRoute();
    if (!connector || !route)
        return;
    if (!RouteLaneTools::listPairs(route, connector, twLaneConnector))
        onSelectAllLaneConnector();
}

bool DecisionPointModify::fillLaneConnectorObj()
{
    using namespace DecisionPointModifyLocal;
    using namespace RouteLaneTools;
    GConnector* connector = mpConnector.data();
    GRouting* route = liveRoute();
    if (!connector || !route)
        return true;
    QList<QPair<int, int>> rows;
    for (int row = 0; row < twLaneConnector->rowCount(); ++row) {
        const int from = twLaneConnector->item(row, 0) ? twLaneConnector->item(row, 0)->text().toInt() : 0;
        const int to = twLaneConnector->item(row, 1) ? twLaneConnector->item(row, 1)->text().toInt() : 0;
        const bool known = std::any_of(connector->mlGLaneConnector.cbegin(), connector->mlGLaneConnector.cend(),
                                       [from, to](GLaneConnector* lane) {
                                           return serialOf(lane->mpFromGLane) == from
                                                  && serialOf(lane->mpToGLane) == to;
                                       });
        if (!known) {
            UiPrompt::warning(this, uiTextTable()[105], uiTextTable()[107], QMessageBox::Ok);
            return false;
        }
        rows.append(qMakePair(from, to));
    }
    const long connectorId = connector->id();
    QList<LCStruct*> old;
    {
        QWriteLocker locker(&route->mLCStructLock);
        old = route->mhLCStruct.values(connectorId);
        route->mhLCStruct.remove(connectorId);
    }
    qDeleteAll(old);
    QList<QPair<int, int>> handled;
    for (const auto& row : qAsConst(rows)) {
        if (handled.contains(row))
            continue;   // a duplicate row adds one pair
        handled.append(row);
        for (GLaneConnector* lane : qAsConst(connector->mlGLaneConnector)) {
            if (serialOf(lane->mpFromGLane) != row.first || serialOf(lane->mpToGLane) != row.second)
                continue;
            QWriteLocker locker(&route->mLCStructLock);
            route->mhLCStruct.insert(connectorId,
                                     new LCStruct(int(lane->mpFromGLane->id()), int(lane->mpToGLane->id())));
        }
    }
    route->markChanged();
    route->selectGLinkAndGConnector(true);
    repaint();
    return true;
}

void DecisionPointModify::onSelectRouting()
{
    updateConnView();
    if (twLaneConnector->rowCount() > 0 && !fillLaneConnectorObj()) {
        tvRoute->selectRow(mRouteRow);
        listLaneConnector(mpConnector.data());
        return;
    }
    GDecisionPoint* point = livePoint();
    if (!point)
        return;
    gpScene->clearSelection();
    if (gpView)
        gpView->setCurrentItem(point);
    for (GRouting* route : qAsConst(point->mlGRouting))
        route->selectGLinkAndGConnector(false);
    const QModelIndex index = tvRoute->currentIndex();
    if (index.isValid()) {
        const long id = mpRouteModel->item(index.row(), 0)->text().toLong();
        GRouting* route = gpScene->findGRoutingByID(id);
        if (route)
            route->selectGLinkAndGConnector(true);
        mpRoute = route;
        mRouteRow = index.row();
    }
    loadConnector();
    repaint();
}

void DecisionPointModify::onSelectConnector()
{
    using namespace DecisionPointModifyLocal;
    using namespace RouteLaneTools;
    if (twLaneConnector->rowCount() > 0 && !fillLaneConnectorObj()) {
        twConnector->selectRow(mConnRow);
        listLaneConnector(mpConnector.data());
        return;
    }
    const QList<QTableWidgetItem*> selected = twConnector->selectedItems();
    if (selected.isEmpty() || !gpScene)
        return;
    const int row = selected.first()->row();
    const long id = twConnector->item(row, 0)->text().toLong();
    GConnector* connector = gpScene->findGConnectorByConnID(id);
    mpConnector = connector;
    listLaneConnector(connector);
    updateConnView();
    markConnector(connector);
    mConnRow = row;
    repaint();
}

void DecisionPointModify::onSelectAllLaneConnector()
{
    GConnector* connector = mpConnector.data();
    GRouting* route = liveRoute();
    if (!connector || !route || !gpScene || !gpScene->findGConnectorByConnID(connector->id()))
        return;
    RouteLaneTools::takeAllLaneConnectors(route, connector, twLaneConnector);
}

void DecisionPointModify::onRemoveLaneConnector()
{
    const QList<QTableWidgetItem*> selected = twLaneConnector->selectedItems();
    if (!mpConnector || selected.isEmpty())
        return;
    if (twLaneConnector->rowCount() == 1) {
        UiPrompt::warning(this, uiTextTable()[105], uiTextTable()[106], QMessageBox::Ok);
        return;
    }
    const int row = selected.first()->row();
    twLaneConnector->removeRow(row);
    twLaneConnector->selectRow(std::min(row, twLaneConnector->rowCount() - 1));
    fillLaneConnectorObj();
}

void DecisionPointModify::updateConnView()
{
    using namespace DecisionPointModifyLocal;
    using namespace RouteLaneTools;
    if (!gpScene)
        return;
    for (int row = 0; row < twConnector->rowCount(); ++row) {
        if (QTableWidgetItem* item = twConnector->item(row, 0))
            clearConnectorMarks(gpScene->findGConnectorByConnID(item->text().toLong()));
    }
}

void DecisionPointModify::wheelEvent(QWheelEvent*) {}

void DecisionPointModify::openRoutingPartEditor()
{
    GDecisionPoint* point = livePoint();
    GRouting* route = liveRoute();
    if (!point || !route || !mpFlowRatioEditor)
        return;
    mpFlowRatioEditor->openWindow(point->mpDecisionPoint, int(route->id()));
}

void DecisionPointModify::save()
{
    if (twLaneConnector->rowCount() > 0 && !fillLaneConnectorObj()) {
        listLaneConnector(mpConnector.data());
        return;
    }
    GDecisionPoint* point = livePoint();
    if (!point) {
        close();
        return;
    }
    mbRestoreOnClose = false;
    for (GRouting* route : qAsConst(point->mlGRouting))
        gpScene->removeItem(route);
    if (!leName->text().isEmpty())
        point->mpDecisionPoint->deciPointName = leName->text();
    for (int row = 0; row < mpRouteModel->rowCount(); ++row) {
        const long id = mpRouteModel->item(row, 0)->text().toLong();
        for (GRouting* route : qAsConst(point->mlGRouting)) {
            if (route->id() != id)
                continue;
            route->mProportion = 1.0;
            if (Routing* record = route->getRouting())
                record->proportion = 1.0;
            break;
        }
    }
    gpScene->appendOper(new OneOper(uiTextTable()[104], new ModifiedItem{mpRecordCopy, GDecisionPoint::kType,
                                                                         point->id(), QPointF(),
                                                                         ModifiedItem::kDataChanged}));
    mpRecordCopy = nullptr;
    close();
}

void DecisionPointModify::closeWindow()
{
    updateConnView();
    mbRestoreOnClose = true;
    close();
}

void DecisionPointModify::cancleByTempData()
{
    GDecisionPoint* point = livePoint();
    if (point) {
        // 1. The flow ratios of the opening (left as they are when there were none).
        NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
        if (net) {
            _DecisionPoint values;
            values.deciPointID = point->mpDecisionPoint->deciPointID;
            values.deciPointName = point->mpDecisionPoint->deciPointName;
            values.X = point->mpDecisionPoint->X;
            values.Y = point->mpDecisionPoint->Y;
            values.Z = point->mpDecisionPoint->Z;
            net->updateDecipointPoint(values, mlSavedRatios);
        }
        // 2. Every route still on the point gets its pairs of the opening back.
        for (auto routeIt = mSavedChoices.cbegin(); routeIt != mSavedChoices.cend(); ++routeIt) {
            GRouting* route = nullptr;
            for (GRouting* candidate : qAsConst(point->mlGRouting)) {
                if (candidate->id() == routeIt.key()) {
                    route = candidate;
                    break;
                }
            }
            if (!route)
                continue;
            // Connectors the route held no pair for at opening (all lane
            // connectors allowed) get no pair again: an edit there is undone too.
            QList<LCStruct*> added;
            {
                QWriteLocker locker(&route->mLCStructLock);
                for (const long connectorId : route->mhLCStruct.uniqueKeys()) {
                    if (routeIt.value().contains(connectorId))
                        continue;
                    added.append(route->mhLCStruct.values(connectorId));
                    route->mhLCStruct.remove(connectorId);
                }
            }
            qDeleteAll(added);
            for (auto connIt = routeIt.value().cbegin(); connIt != routeIt.value().cend(); ++connIt) {
                const long connectorId = connIt.key();
                const QList<QPair<int, int>>& saved = connIt.value();
                const QList<LCStruct*> present = RouteLaneTools::pairsAt(route, connectorId);
                QList<QPair<int, int>> kept;
                for (LCStruct* pair : present) {
                    const QPair<int, int> value(pair->laneID1, pair->laneID2);
                    if (saved.contains(value)) {
                        kept.append(value);
                        continue;
                    }
                    {
                        QWriteLocker locker(&route->mLCStructLock);
                        route->mhLCStruct.remove(connectorId, pair);
                    }
                    delete pair;
                }
                for (const auto& value : saved) {
                    if (kept.contains(value))
                        continue;
                    kept.append(value);
                    QWriteLocker locker(&route->mLCStructLock);
                    route->mhLCStruct.insert(connectorId, new LCStruct(value.first, value.second));
                }
            }
            route->markChanged();
        }
    }
    // 3.-5.
    if (GRouting* route = liveRoute())
        route->selectGLinkAndGConnector(true);
    mpPoint = nullptr;
    repaint();
    delete mpRecordCopy;
    mpRecordCopy = nullptr;
    mbRestoreOnClose = false;
    close();
}

void DecisionPointModify::closeEvent(QCloseEvent* event)
{
    if (mbRestoreOnClose && mpPoint)
        cancleByTempData();
    RouteLaneTools::clearAllConnectorMarks();
    if (GRouting* route = mpRoute.data()) {
        // The route may have left its point meanwhile: only a live one is highlighted.
        if (gpScene && gpScene->mlGRouting.contains(route))
            route->selectGLinkAndGConnector(true);
    }
    mpPoint = nullptr;
    repaint();
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
