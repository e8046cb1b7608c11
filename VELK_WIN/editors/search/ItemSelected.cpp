#include "VELK_WIN/editors/search/ItemSelected.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/VELK.h"
#include "VelkInterfaces/GuiInterface.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSet>
#include <QtCore/QStringListModel>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

ItemSelected* gpItemSelected = nullptr;

namespace ItemSelectedLocal {

constexpr double kZoomShare = 0.3;
constexpr double kShownScaleShare = 0.8;

// Road kinds whose editor gets the clicked item (no lookup by id).
bool opensClickedItem(int type)
{
    return type == GVehicleTravelDetector::kType || (type >= 65556 && type <= 65573) || type >= 67537;
}

bool leavesEditedItemEmpty(int type)
{
    return type != GVehicleTravelDetector::kType && opensClickedItem(type);
}

} // namespace ItemSelectedLocal

ItemSelected::ItemSelected(VELK* mainWindow) : QMainWindow(mainWindow), mpMainWindow(mainWindow)
{
    mBusStationName = uiTextTable()[197];
    mBusLineName = uiTextTable()[198];

    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormItemSelected"));
    auto* title = new QLabel(QStringLiteral("选 择 路 网 对 象"), form);
    QFont titleFont(QStringLiteral("黑体"), 12);
    titleFont.setWeight(75);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* search = new QGroupBox(QStringLiteral("搜索"), form);
    boxItemType = new QComboBox(search);
    boxItemType->setObjectName(QStringLiteral("boxItemType"));
    editItemSearch = new QLineEdit(search);
    editItemSearch->setObjectName(QStringLiteral("editItemSearch"));
    auto* searchGrid = new QGridLayout(search);
    searchGrid->addWidget(new QLabel(QStringLiteral("类型"), search), 0, 0);
    searchGrid->addWidget(boxItemType, 0, 1);
    searchGrid->addWidget(new QLabel(QStringLiteral("名称"), search), 1, 0);
    searchGrid->addWidget(editItemSearch, 1, 1);

    tableWidget = new QTableWidget(0, 3, form);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setHorizontalHeaderLabels({uiTextTable()[200], uiTextTable()[201], uiTextTable()[202]});
    const int widths[] = {80, 80, 100};
    for (int column = 0; column < 3; ++column)
        tableWidget->setColumnWidth(column, widths[column]);

    lblExplain = new QLabel(form);
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    auto* btnClose = new QPushButton(QStringLiteral("退出"), form);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblExplain, 1);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(title);
    layout->addWidget(search);
    layout->addWidget(tableWidget, 1);
    layout->addLayout(bottom);
    setCentralWidget(form);

    resize(int(330 / gScreenScaling), int(370 / gScreenScaling));
    setWindowTitle(uiTextTable()[199]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    mpBlinkTimer = new QTimer(this);
    mpCompleter = new QCompleter(this);
    mpCompleter->setModel(new QStringListModel(mpCompleter));
    editItemSearch->setCompleter(mpCompleter);
    if (ConfigFile::otherLanguage()) {
        const int wide[] = {80, 100, 100};
        for (int column = 0; column < 3; ++column)
            tableWidget->setColumnWidth(column, wide[column]);
    }

    connect(editItemSearch, &QLineEdit::editingFinished, this, &ItemSelected::doItemSearchTextChanged);
    connect(boxItemType, &QComboBox::currentTextChanged, this, &ItemSelected::doItemTypeSearchTextChanged);
    connect(tableWidget, &QTableWidget::clicked, this, &ItemSelected::doClickTable);
    connect(tableWidget, &QTableWidget::doubleClicked, this, &ItemSelected::doDoubleClicked);
    connect(btnClose, &QPushButton::clicked, this, &ItemSelected::closeWindow);
    connect(mpCompleter, QOverload<const QString&>::of(&QCompleter::activated), this,
            &ItemSelected::completerActivated);
}

ItemSelected::~ItemSelected()
{
    if (gpItemSelected == this)
        gpItemSelected = nullptr;
}

void ItemSelected::setOpener(int itemType, Opener opener)
{
    if (opener)
        mOpeners.insert(itemType, opener);
    else
        mOpeners.remove(itemType);
}

void ItemSelected::setBlinkIntervals(int tickMs, int stopMs)
{
    mBlinkTickMs = tickMs;
    mBlinkStopMs = stopMs;
}

bool ItemSelected::alive(const ItemEntry& entry)
{
    if (!entry.item)
        return false;
    if (entry.isObject)
        return !entry.guard.isNull();
    // Items that are no QObject: alive while the scene still shows them.
    QGraphicsScene* scene = gpScene ? gpScene->scene() : nullptr;
    return scene && scene->items().contains(entry.item);
}

QGraphicsItem* ItemSelected::blinkingItem() const
{
    return mbHasBlinking && alive(mBlinking) ? mBlinking.item : nullptr;
}

bool ItemSelected::isBlinking() const
{
    return mpBlinkTimer && mpBlinkTimer->isActive();
}

void ItemSelected::openWindow(QList<QGraphicsItem*>& items, int mode)
{
    if (items.isEmpty())
        return;
    mbHasBlinking = false;
    mBlinking = ItemEntry();
    mMode = mode;
    editItemSearch->clear();
    lblExplain->setText(uiTextTable()[mode == 1 ? 204 : 203]);

    mlShownEntry.clear();
    QList<ItemEntry> entries;
    for (QGraphicsItem* item : qAsConst(items)) {
        ItemEntry entry;
        if (entryFor(item, entry))
            entries.append(entry);
    }
    if (entries.isEmpty()) {
        tableWidget->setRowCount(0);
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const ItemEntry& a, const ItemEntry& b) {
        if (a.type != b.type)
            return a.type < b.type;
        if (a.id != b.id)
            return a.id < b.id;
        // A travel detector's start item before its end item.
        return a.name.contains(QStringLiteral("（起点）")) && !b.name.contains(QStringLiteral("（起点）"));
    });
    mlAllEntry = entries;

    if (mpMainWindow)
        mpMainWindow->nullGMapTool(true);
    if (gpScene) {
        for (GDecisionPoint* point : qAsConst(gpScene->mlGDecisionPoint)) {
            for (GRouting* routing : qAsConst(point->mlGRouting)) {
                if (routing)
                    routing->selectGLinkAndGConnector(false);
            }
        }
    }
    markRoads(true);

    QStringList names;
    QSet<QString> typeNames;
    QStringList orderedTypeNames;
    for (const ItemEntry& entry : qAsConst(mlAllEntry)) {
        names.append(entry.name);
        if (!typeNames.contains(entry.typeName)) {
            typeNames.insert(entry.typeName);
            orderedTypeNames.append(entry.typeName);
        }
    }
    static_cast<QStringListModel*>(mpCompleter->model())->setStringList(names);
    boxItemType->clear();
    boxItemType->addItem(uiTextTable()[230]);
    boxItemType->addItems(orderedTypeNames);
    boxItemType->setCurrentIndex(0);

    doItemSearchTextChanged();
    repaintScene();
    show();
    if (ConfigFile::otherLanguage()) {
        const int wide[] = {100, 110, 100};
        for (int column = 0; column < 3; ++column)
            tableWidget->setColumnWidth(column, wide[column]);
    }
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void ItemSelected::showRows()
{
    tableWidget->setRowCount(0);
    for (const ItemEntry& entry : qAsConst(mlShownEntry)) {
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        tableWidget->setItem(row, 0, new QTableWidgetItem(entry.typeName));
        tableWidget->setItem(row, 1, new QTableWidgetItem(QString::number(entry.id)));
        tableWidget->setItem(row, 2, new QTableWidgetItem(entry.name));
    }
}

void ItemSelected::doItemSearchTextChanged()
{
    tableWidget->setRowCount(0);
    const QString text = editItemSearch->text();
    mlShownEntry.clear();
    if (text.isEmpty()) {
        mlShownEntry = mlAllEntry;
    } else {
        for (const ItemEntry& entry : qAsConst(mlAllEntry)) {
            if (entry.name == text) {
                mlShownEntry.append(entry);
                break;
            }
        }
    }
    showRows();
}

void ItemSelected::doItemTypeSearchTextChanged()
{
    tableWidget->setRowCount(0);
    const QString text = boxItemType->currentText();
    if (text.isEmpty())
        return;
    mlShownEntry.clear();
    for (const ItemEntry& entry : qAsConst(mlAllEntry)) {
        if (text == uiTextTable()[230] || entry.typeName == text)
            mlShownEntry.append(entry);
    }
    showRows();
}

void ItemSelected::completerActivated(QString text)
{
    Q_UNUSED(text);
    doItemSearchTextChanged();
}

const ItemEntry* ItemSelected::chosenEntry() const
{
    const QModelIndex current = tableWidget->currentIndex();
    if (tableWidget->selectionModel()->selectedIndexes().size() != 1 || !current.isValid())
        return nullptr;
    const int row = current.row();
    return row >= 0 && row < mlShownEntry.size() ? &mlShownEntry.at(row) : nullptr;
}

void ItemSelected::doClickTable(QModelIndex index)
{
    Q_UNUSED(index);
    doVisbleTimerTimerStop();
    if (gpScene)
        gpScene->clearSelection();
    const ItemEntry* chosen = chosenEntry();
    if (!chosen || !alive(*chosen) || !gpScene) {
        repaintScene();
        return;
    }
    const ItemEntry entry = *chosen;
    mClickedType = entry.type;
    QGraphicsItem* item = entry.item;
    if (entry.type == GLink::kType || entry.type == GConnector::kType) {
        gpScene->removeItem(item);
        gpScene->addItem(item);
    } else if (entry.type == GBusLine::kType) {
        for (GLink* link : qAsConst(gpScene->mlGLink))
            link->withGBusLine();
        for (GConnector* connector : gpScene->mlGConnector)
            connector->withGBusLine();
    } else if (entry.type == GDecisionPoint::kType) {
        auto* chosenPoint = static_cast<GDecisionPoint*>(item);
        for (GDecisionPoint* point : qAsConst(gpScene->mlGDecisionPoint)) {
            for (GRouting* routing : qAsConst(point->mlGRouting)) {
                if (routing)
                    routing->selectGLinkAndGConnector(point == chosenPoint);
            }
        }
    }
    zoomOnto(item);
    item->setSelected(true);
    mBlinking = entry;
    mbHasBlinking = true;

    // A new timer each click: the pending stop goes with the old one.
    delete mpBlinkTimer;
    mpBlinkTimer = new QTimer(this);
    connect(mpBlinkTimer, &QTimer::timeout, this, &ItemSelected::doVisbleTimerTimer);
    mpBlinkTimer->start(mBlinkTickMs);
    QTimer::singleShot(mBlinkStopMs, mpBlinkTimer, [this] { doVisbleTimerTimerStop(); });
    repaintScene();
}

void ItemSelected::zoomOnto(QGraphicsItem* item)
{
    GraphicsView* view = gpView;
    if (!view)
        return;
    view->resetTransform();
    view->setScaleValue(1.0);
    view->setFocus(Qt::OtherFocusReason);
    view->centerOn(item);
    const QRectF bounds = item->boundingRect();
    if (bounds.width() <= 0.0 || bounds.height() <= 0.0)
        return;   // a point-like item: no zoom to compute
    const double r = std::min(view->width() / bounds.width(), view->height() / bounds.height());
    view->scaleBy(r * ItemSelectedLocal::kZoomShare);
    if (mpMainWindow)
        mpMainWindow->showViewScale(QString::number(r * ItemSelectedLocal::kShownScaleShare, 'g', 6));
}

void ItemSelected::doDoubleClicked(QModelIndex index)
{
    doClickTable(index);
    const ItemEntry* chosen = chosenEntry();
    if (!chosen || !alive(*chosen) || !gpScene)
        return;
    const ItemEntry entry = *chosen;
    entry.item->setSelected(true);
    if (gpView)
        gpView->setCurrentItem(nullptr);
    const long id = tableWidget->item(tableWidget->currentIndex().row(), 1)->text().toLong();
    QGraphicsItem* target = nullptr;
    if (ItemSelectedLocal::opensClickedItem(mClickedType))
        target = entry.item;
    else if (mClickedType == GSignalLamp::kType)
        target = gpScene->findGSignalLampById(id);
    else
        target = gpScene->findGraphicsItemByIdAndType(id, mClickedType);
    if (!target || target->type() != mClickedType)
        return;
    // Pedestrian, cross-walk lamp, toll and parking editors leave the view's edited item empty.
    if (gpView && !ItemSelectedLocal::leavesEditedItemEmpty(mClickedType))
        gpView->setCurrentItem(target);
    if (const Opener opener = mOpeners.value(mClickedType))
        opener(target);
}

void ItemSelected::repaintBusLineConnectors(QGraphicsItem* lineItem, bool all)
{
    if (!gpScene)
        return;
    auto* line = static_cast<GBusLine*>(lineItem);
    QSet<long> linkIds;
    if (line->mpBusLine) {
        for (const Link* link : qAsConst(line->mpBusLine->links)) {
            if (link)
                linkIds.insert(link->linkID);
        }
    }
    for (GConnector* connector : gpScene->mlGConnector) {
        if (!connector)
            continue;
        const bool onLine = connector->mpFromGLink && connector->mpToGLink && connector->mpFromGLink->mpLink
            && connector->mpToGLink->mpLink && linkIds.contains(connector->mpFromGLink->mpLink->linkID)
            && linkIds.contains(connector->mpToGLink->mpLink->linkID);
        if (!all && !onLine)
            continue;
        connector->update();
        if (!all) {
            for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
                if (laneConnector)
                    laneConnector->update();
            }
        }
    }
}

void ItemSelected::doVisbleTimerTimer()
{
    QGraphicsItem* item = blinkingItem();
    if (!item)
        return;
    item->setSelected(!item->isSelected());
    if (item->type() == GBusLine::kType)
        repaintBusLineConnectors(item, false);
}

void ItemSelected::doVisbleTimerTimerStop()
{
    if (mpBlinkTimer)
        mpBlinkTimer->stop();
    QGraphicsItem* item = blinkingItem();
    if (!item)
        return;
    item->setSelected(true);
    if (item->type() == GBusLine::kType)
        repaintBusLineConnectors(item, true);
}

void ItemSelected::markRoads(bool marked)
{
    if (!gpScene)
        return;
    for (GLink* link : qAsConst(gpScene->mlGLink)) {
        if (link)
            link->mbSelectionListMark = marked;
    }
    for (GConnector* connector : gpScene->mlGConnector) {
        if (connector)
            connector->mbSelectionListMark = marked;
    }
}

void ItemSelected::repaintScene()
{
    if (gpScene && gpScene->scene() && gpView)
        gpScene->scene()->update(gpView->sceneRect());
}

void ItemSelected::closeWindow()
{
    if (gpView && gpView->app())
        gpView->app()->setActionTriggered(nullptr);
    close();
}

void ItemSelected::closeEvent(QCloseEvent* event)
{
    markRoads(false);
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
