#include "VELK_WIN/editors/speedarea/ReduceSpeedAreaEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/EditorForm.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"
#include "VELK_WIN/editors/link/LaneSignalLampTableModel.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedIntervalTableModel.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedVehiTypeDelegate.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedVehiTypeTableModel.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kSpeedAreaTable = QStringLiteral("ReduceSpeedArea");
const QString kSpeedIntervalTable = QStringLiteral("ReduceSpeedInterval");
const QString kSpeedVehiTypeTable = QStringLiteral("ReduceSpeedVehiType");

bool drawSpeedAreaId(const QString& table, int& id)
{
    long drawn = 0;
    if (!DBTools::getIDByTableName(gDB, table, drawn) || drawn < 1)
        return false;
    id = int(drawn);
    return true;
}

QString speedAreaCell(const QStandardItemModel* model, int row, int column)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->text() : QString();
}

QGroupBox* speedAreaPanel(const QString& title, QTableView* table, QToolButton* add, QToolButton* remove,
                          QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(table, 1);
    if (add) {
        auto* tools = new QVBoxLayout;
        tools->addWidget(add);
        tools->addWidget(remove);
        tools->addStretch();
        layout->addLayout(tools);
    }
    return box;
}

} // namespace

ReduceSpeedAreaEditor::ReduceSpeedAreaEditor(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormReduceSpeedAreaEditor"));
    auto* heading = new QLabel(uiTextTable()[405], form);
    heading->setAlignment(Qt::AlignCenter);
    lblID = new QLabel(QStringLiteral("ID"), form);
    lblID->setObjectName(QStringLiteral("lblID"));
    auto makeEdit = [form](const char* name) {
        auto* edit = new QLineEdit(form);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(false);
        return edit;
    };
    leName = makeEdit("leName");
    leLength = makeEdit("leLength");
    leLocation = makeEdit("leLocation");
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("编号"), form), 0, 0);
    fields->addWidget(lblID, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("名称"), form), 0, 2);
    fields->addWidget(leName, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("长度(m)"), form), 1, 0);
    fields->addWidget(leLength, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("距起点距离(m)"), form), 1, 2);
    fields->addWidget(leLocation, 1, 3);

    auto makeTool = [form](const char* name, const QString& text) {
        auto* button = new QToolButton(form);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        return button;
    };
    btnAddInterval = makeTool("btnAddInterval", QStringLiteral("添加"));
    btnRemoveInterval = makeTool("btnRemoveInterval", QStringLiteral("删除"));
    btnAddVehiType = makeTool("btnAddVehiType", QStringLiteral("添加"));
    btnRemoveVehiType = makeTool("btnRemoveVehiType", QStringLiteral("删除"));
    tvInterval = new QTableView(form);
    tvInterval->setObjectName(QStringLiteral("tvInterval"));
    tvVehiType = new QTableView(form);
    tvVehiType->setObjectName(QStringLiteral("tvVehiType"));
    tvLane = new QTableView(form);
    tvLane->setObjectName(QStringLiteral("tvLane"));
    gbLane = speedAreaPanel(QStringLiteral("适用车道"), tvLane, nullptr, nullptr, form);
    gbLane->setObjectName(QStringLiteral("gbLane"));
    auto* upper = new QHBoxLayout;
    upper->addWidget(speedAreaPanel(QStringLiteral("限速时间"), tvInterval, btnAddInterval, btnRemoveInterval, form), 2);
    upper->addWidget(gbLane, 1);

    QHBoxLayout* buttons = EditorForm::okCancelRow(form, btnSave, btnCancel);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(upper);
    layout->addWidget(speedAreaPanel(QStringLiteral("限速车型"), tvVehiType, btnAddVehiType, btnRemoveVehiType, form));
    layout->addLayout(buttons);
    setCentralWidget(form);

    setWindowTitle(uiTextTable()[405]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_25.gif")));
    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    resize(int(561 / gScreenScaling), int(500 / gScreenScaling));
    if (ConfigFile::otherLanguage()) {
        resize(int(780 / gScreenScaling), int(500 / gScreenScaling));
        tvInterval->setMinimumWidth(320);
        for (QToolButton* button : {btnAddInterval, btnRemoveInterval, btnAddVehiType, btnRemoveVehiType})
            button->setMinimumWidth(70);
    }

    mpIntervalModel = new ReduceSpeedIntervalTableModel;
    mpIntervalDelegate = new ReduceSpeedIntervalDelegate(this);
    mpVehiTypeModel = new ReduceSpeedVehiTypeTableModel;
    mpVehiTypeDelegate = new ReduceSpeedVehiTypeDelegate(this);
    mpLaneModel = new LaneSignalLampTableModel;
    mpLaneModel->setAllItemsSelectable(true);
    mpLaneDelegate = new LaneSignalLampItemDelegate(this);
    tvInterval->setModel(mpIntervalModel);
    tvInterval->setItemDelegate(mpIntervalDelegate);
    tvVehiType->setModel(mpVehiTypeModel);
    tvVehiType->setItemDelegate(mpVehiTypeDelegate);
    tvLane->setModel(mpLaneModel);
    tvLane->setItemDelegate(mpLaneDelegate);

    connect(btnAddInterval, &QToolButton::clicked, this, &ReduceSpeedAreaEditor::addInterval);
    connect(btnRemoveInterval, &QToolButton::clicked, this, &ReduceSpeedAreaEditor::removeInterval);
    connect(btnAddVehiType, &QToolButton::clicked, this, &ReduceSpeedAreaEditor::addVehiType);
    connect(btnRemoveVehiType, &QToolButton::clicked, this, &ReduceSpeedAreaEditor::removeVehiType);
    connect(btnCancel, &QPushButton::clicked, this, &ReduceSpeedAreaEditor::closeWindow);
    connect(btnSave, &QPushButton::clicked, this, &ReduceSpeedAreaEditor::save);
    connect(tvInterval, &QTableView::clicked, this, &ReduceSpeedAreaEditor::doIntervalSelectionChanged);
    connect(mpIntervalModel, &QStandardItemModel::dataChanged, this, &ReduceSpeedAreaEditor::onIntervalDataChanged);
}

ReduceSpeedAreaEditor::~ReduceSpeedAreaEditor()
{
    delete mpBackupArea;
    delete mpIntervalModel;
    delete mpVehiTypeModel;
    delete mpLaneModel;
}

ReduceSpeedArea* ReduceSpeedAreaEditor::record() const
{
    return mpArea ? mpArea->mpReduceSpeedArea : nullptr;
}

void ReduceSpeedAreaEditor::critical(const QString& text)
{
    GRoadWorkZone::execMessageBox(this, text, QStringLiteral("critical"));
}

void ReduceSpeedAreaEditor::openWindow(GReduceSpeedArea* area, bool bNew)
{
    mbNew = bNew;
    mpArea = area;
    ReduceSpeedArea* area_ = record();
    mpCurrInterval = area_ && !area_->intervals.isEmpty() ? area_->intervals.first() : nullptr;
    mnCurrRow = 0;
    emptyUi();
    if (!area_)
        return;
    fillUi();
    gbLane->setEnabled(bNew);
    if (bNew) {
        if (GReduceSpeedArea* model = createdRecently()) {
            // The new area's own intervals give way to copies of the template's.
            area_->releaseSpeedInterval();
            mpCurrInterval = nullptr;
            const bool copied = copyIntervals(model->mpReduceSpeedArea, area_);
            mpIntervalModel->removeRows(0, mpIntervalModel->rowCount());
            mpIntervalModel->load(area_);
            if (!area_->intervals.isEmpty()) {
                mpCurrInterval = area_->intervals.first();
                mpVehiTypeModel->load(mpCurrInterval);
            }
            if (!copied) {
                UiPrompt::custom(nullptr, uiTextTable()[409], uiTextTable()[412], QMessageBox::Yes);
                return;
            }
        } else {
            mpIntervalModel->removeRows(0, mpIntervalModel->rowCount());
            mpIntervalModel->appendInterval(1, 3600);
            mpVehiTypeModel->load(nullptr);
            QList<long> codes = ghVehicleType.keys();
            std::sort(codes.begin(), codes.end());
            for (long code : qAsConst(codes)) {
                const VehicleType& type = ghVehicleType[code];
                mpVehiTypeModel->appendVehiType(type.vehicleTypeName,
                                                QString::number(int(std::ceil(0.5 * type.avgSpeed))),
                                                QString::number(int(std::ceil(type.avgSpeed / 6))));
            }
            // Current, and in the area's list from the next store of the rows.
            auto* interval = new ReduceSpeedInterval;
            interval->reduceSpeedAreaID = area_->reduceSpeedAreaID;
            interval->startTime = 1;
            interval->endTime = 3600;
            mpCurrInterval = interval;
            if (!drawSpeedAreaId(kSpeedIntervalTable, interval->intervalID) || !appendEntriesFromRows(interval)) {
                if (interval->intervalID == 0)
                    critical(uiTextTable()[412]);
                return;
            }
        }
    }
    if (GLane* lane = dynamic_cast<GLane*>(mpArea->mpLaneObject)) {
        QList<LaneSignalLamp> rows;
        if (lane->mpGLink) {
            for (GLane* other : lane->mpGLink->mlGLane) {
                LaneSignalLamp row;
                row.laneNumber = DetectorPlacement::serialOf(other);
                row.checked = other == lane;
                rows.append(row);
            }
        }
        mpLaneModel->load(rows);
    }
    if (!bNew) {
        if (!mpBackupArea)
            mpBackupArea = new ReduceSpeedArea;
        Net::copyReduceSpeedArea(area_, mpBackupArea);
    }
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

GReduceSpeedArea* ReduceSpeedAreaEditor::createdRecently()
{
    if (gpView) {
        QGraphicsItem* copied = gpView->copiedItem();
        if (copied && copied->type() == GReduceSpeedArea::kType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GReduceSpeedArea*>(copied);
        }
    }
    if (!gpScene || gpScene->mlGReduceSpeedArea.count() < 2)
        return nullptr;
    // The area created before the new one: the second-highest id.
    QList<GReduceSpeedArea*> areas = gpScene->mlGReduceSpeedArea;
    std::sort(areas.begin(), areas.end(), [](GReduceSpeedArea* a, GReduceSpeedArea* b) {
        return a->mpReduceSpeedArea->reduceSpeedAreaID > b->mpReduceSpeedArea->reduceSpeedAreaID;
    });
    return areas.at(1);
}

void ReduceSpeedAreaEditor::emptyUi()
{
    leName->clear();
    leLength->clear();
    leLocation->clear();
    mpIntervalModel->setRowCount(0);
    mpVehiTypeModel->setRowCount(0);
    QList<LaneSignalLamp> none;
    mpLaneModel->load(none);
}

void ReduceSpeedAreaEditor::fillUi()
{
    ReduceSpeedArea* area = record();
    const double scale = RoadItemTools::netScale();
    lblID->setText(QString::number(area->reduceSpeedAreaID));
    leName->setText(area->name);
    leLength->setText(QString::number(area->areaLength * scale, 'g', 6));
    leLocation->setText(QString::number(area->location * scale, 'g', 6));
    mpIntervalModel->load(area);
    if (mpCurrInterval)
        mpVehiTypeModel->load(mpCurrInterval);
}

bool ReduceSpeedAreaEditor::appendEntriesFromRows(ReduceSpeedInterval* interval)
{
    const int areaId = record() ? record()->reduceSpeedAreaID : 0;
    for (int row = 0; row < mpVehiTypeModel->rowCount(); ++row) {
        int id = 0;
        if (!drawSpeedAreaId(kSpeedVehiTypeTable, id)) {
            critical(uiTextTable()[412]);
            return false;
        }
        auto* entry = new ReduceSpeedVehiType;
        entry->reduceSpeedVehiTypeId = id;
        entry->vehicleTypeCode =
            int(VehicleType::findVeicleType(ghVehicleType, speedAreaCell(mpVehiTypeModel, row, 0)).vehicleTypeCode);
        entry->reduceSpeedAreaID = areaId;
        entry->avgSpeed = speedAreaCell(mpVehiTypeModel, row, 1).toDouble();   // not a number: 0
        entry->speedSD = speedAreaCell(mpVehiTypeModel, row, 2).toDouble();
        entry->reduceSpeedIntervalId = interval->intervalID;
        interval->vehiTypes.append(entry);
    }
    return true;
}

bool ReduceSpeedAreaEditor::fillObjVehiTypeSpeed()
{
    ReduceSpeedArea* area = record();
    if (!mpCurrInterval || !area)
        return true;
    mpCurrInterval->releaseVehiType();
    const bool complete = appendEntriesFromRows(mpCurrInterval);
    if (!area->intervals.contains(mpCurrInterval))
        area->intervals.append(mpCurrInterval);
    return complete;
}

ReduceSpeedInterval* ReduceSpeedAreaEditor::findInterval(long endTime)
{
    ReduceSpeedArea* area = record();
    if (!area)
        return nullptr;
    for (ReduceSpeedInterval* interval : qAsConst(area->intervals)) {
        if (interval->endTime == endTime)
            return interval;
    }
    return nullptr;
}

bool ReduceSpeedAreaEditor::copyIntervals(const ReduceSpeedArea* from, ReduceSpeedArea* to)
{
    if (!from)
        return true;
    for (const ReduceSpeedInterval* source : from->intervals) {
        auto* interval = new ReduceSpeedInterval;
        if (!drawSpeedAreaId(kSpeedIntervalTable, interval->intervalID)) {
            delete interval;
            return false;
        }
        interval->reduceSpeedAreaID = to->reduceSpeedAreaID;
        interval->startTime = source->startTime;
        interval->endTime = source->endTime;
        to->intervals.append(interval);
        for (const ReduceSpeedVehiType* sourceEntry : source->vehiTypes) {
            auto* entry = new ReduceSpeedVehiType;
            if (!drawSpeedAreaId(kSpeedVehiTypeTable, entry->reduceSpeedVehiTypeId)) {
                delete entry;
                return false;
            }
            entry->reduceSpeedAreaID = to->reduceSpeedAreaID;
            entry->reduceSpeedIntervalId = interval->intervalID;
            entry->vehicleTypeCode = sourceEntry->vehicleTypeCode;
            entry->avgSpeed = sourceEntry->avgSpeed;
            entry->speedSD = sourceEntry->speedSD;
            interval->vehiTypes.append(entry);
        }
    }
    return true;
}

void ReduceSpeedAreaEditor::doIntervalSelectionChanged(const QModelIndex& index)
{
    if (index.row() == mnCurrRow)
        return;
    fillObjVehiTypeSpeed();
    if (!index.isValid())
        return;
    mpCurrInterval = findInterval(speedAreaCell(mpIntervalModel, index.row(), 1).toLong());
    if (mpCurrInterval)
        mpVehiTypeModel->load(mpCurrInterval);
    else
        mpVehiTypeModel->setRowCount(0);
    mnCurrRow = index.row();
}

void ReduceSpeedAreaEditor::onIntervalDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                  const QVector<int>& roles)
{
    Q_UNUSED(roles);
    if (!mpCurrInterval || topLeft != bottomRight || !topLeft.isValid())
        return;
    // The value goes to the current interval, whichever row was edited.
    const int value = topLeft.data().toString().toInt();
    if (topLeft.column() == 0)
        mpCurrInterval->startTime = value;
    else if (topLeft.column() == 1)
        mpCurrInterval->endTime = value;
}

void ReduceSpeedAreaEditor::addInterval()
{
    ReduceSpeedArea* area = record();
    if (!area)
        return;
    if (tvInterval->selectionModel()->selectedIndexes().count() == 1
        && tvInterval->isPersistentEditorOpen(tvInterval->currentIndex()))
        setFocus();
    fillObjVehiTypeSpeed();
    const int rows = mpIntervalModel->rowCount();
    if (rows > 0) {
        const int end = speedAreaCell(mpIntervalModel, rows - 1, 1).toInt();
        mpIntervalModel->appendInterval(end + 1, end + 100);
    } else {
        mpIntervalModel->appendInterval(1, 3600);
    }
    const int row = mpIntervalModel->rowCount() - 1;
    tvInterval->setCurrentIndex(mpIntervalModel->index(row, 0));
    tvInterval->selectRow(row);
    auto* interval = new ReduceSpeedInterval;
    if (!drawSpeedAreaId(kSpeedIntervalTable, interval->intervalID)) {
        delete interval;
        critical(uiTextTable()[412]);
        return;
    }
    interval->reduceSpeedAreaID = area->reduceSpeedAreaID;
    interval->startTime = speedAreaCell(mpIntervalModel, row, 0).toInt();
    interval->endTime = speedAreaCell(mpIntervalModel, row, 1).toInt();
    const bool complete = appendEntriesFromRows(interval);
    area->intervals.append(interval);
    mpCurrInterval = interval;
    mnCurrRow = row;
    Q_UNUSED(complete);   // reported; the entries made so far stay
}

void ReduceSpeedAreaEditor::removeInterval()
{
    ReduceSpeedArea* area = record();
    QItemSelectionModel* selection = tvInterval->selectionModel();
    if (!area || mpIntervalModel->rowCount() == 1 || selection->selectedIndexes().count() != 1
        || !tvInterval->currentIndex().isValid())
        return;
    int row = tvInterval->currentIndex().row();
    if (!mpIntervalModel->removeRow(row))
        return;
    if (mpCurrInterval) {
        area->intervals.removeAll(mpCurrInterval);
        delete mpCurrInterval;   // deletes its entries with it
        mpCurrInterval = nullptr;
    }
    row = std::min(row, mpIntervalModel->rowCount() - 1);
    mpCurrInterval = findInterval(speedAreaCell(mpIntervalModel, row, 1).toLong());
    if (mpCurrInterval)
        mpVehiTypeModel->load(mpCurrInterval);
    tvInterval->setCurrentIndex(mpIntervalModel->index(row, 0));
    mnCurrRow = row;
}

void ReduceSpeedAreaEditor::addVehiType()
{
    if (VehicleType::nameList(ghVehicleType).isEmpty()) {
        critical(uiTextTable()[407]);
        return;
    }
    const VehicleType type = VehicleType::findVeicleType(ghVehicleType, uiTextTable()[408]);
    mpVehiTypeModel->appendVehiType(type.vehicleTypeName, QString::number(type.avgSpeed, 'g', 6),
                                    QString::number(type.speedSD, 'g', 6));
}

void ReduceSpeedAreaEditor::removeVehiType()
{
    QItemSelectionModel* selection = tvVehiType->selectionModel();
    if (selection->selectedIndexes().count() == 1 && tvVehiType->currentIndex().isValid())
        mpVehiTypeModel->removeRow(tvVehiType->currentIndex().row());
}

void ReduceSpeedAreaEditor::save()
{
    ReduceSpeedArea* area = record();
    if (!area || !gpScene)
        return;
    QList<long> codes;
    for (int row = 0; row < mpVehiTypeModel->rowCount(); ++row) {
        const long code = VehicleType::findVeicleType(ghVehicleType, speedAreaCell(mpVehiTypeModel, row, 0)).vehicleTypeCode;
        if (codes.contains(code)) {
            UiPrompt::custom(this, uiTextTable()[409], uiTextTable()[410], QMessageBox::Yes);
            return;
        }
        codes.append(code);
    }
    // The current interval is checked too, even before it joins the list.
    QList<ReduceSpeedInterval*> intervals = area->intervals;
    if (mpCurrInterval && !intervals.contains(mpCurrInterval))
        intervals.append(mpCurrInterval);
    for (const ReduceSpeedInterval* interval : qAsConst(intervals)) {
        if (interval->startTime < 1) {
            critical(uiTextTable()[413]);
            return;
        }
        if (interval->startTime >= interval->endTime) {
            critical(uiTextTable()[414]);
            return;
        }
    }
    area->name = leName->text();
    fillObjVehiTypeSpeed();
    if (GLane* lane = dynamic_cast<GLane*>(mpArea->mpLaneObject)) {
        const int own = DetectorPlacement::serialOf(lane);
        for (const LaneSignalLamp& row : qAsConst(mpLaneModel->mlRows)) {
            if (row.laneNumber == own || !row.checked || !lane->mpGLink)
                continue;
            for (GLane* other : lane->mpGLink->mlGLane) {
                if (DetectorPlacement::serialOf(other) == row.laneNumber)
                    createOne(row.laneNumber, 0);
            }
        }
    }
    const QString name = uiTextTable()[405];
    if (mbNew) {
        gpScene->appendOper(new OneOper(name, new ModifiedItem{nullptr, GReduceSpeedArea::kType,
                                                               area->reduceSpeedAreaID, QPointF(),
                                                               ModifiedItem::kCreated}));
    } else {
        gpScene->appendOper(new OneOper(name, new ModifiedItem{mpBackupArea, GReduceSpeedArea::kType,
                                                               area->reduceSpeedAreaID, QPointF(),
                                                               ModifiedItem::kDataChanged}));
        mpBackupArea = nullptr;
    }
    mbNew = false;
    close();
}

bool ReduceSpeedAreaEditor::createOne(int laneNumber, int toLaneNumber)
{
    ReduceSpeedArea* area = record();
    int id = 0;
    if (!drawSpeedAreaId(kSpeedAreaTable, id)) {
        UiPrompt::custom(this, uiTextTable()[409], uiTextTable()[411], QMessageBox::Yes);
        return false;
    }
    auto* copy = new ReduceSpeedArea;
    copy->reduceSpeedAreaID = id;
    copy->name = QString::number(id);
    copy->roadID = area->roadID;
    copy->location = area->location;
    copy->areaLength = area->areaLength;
    copy->laneNumber = laneNumber;
    copy->toLaneNumber = toLaneNumber;
    if (!copyIntervals(area, copy)) {
        UiPrompt::custom(this, uiTextTable()[409], uiTextTable()[412], QMessageBox::Yes);
        delete copy;
        return false;
    }
    auto* item = new GReduceSpeedArea(copy, nullptr);
    gpScene->mlGReduceSpeedArea.append(item);
    gpScene->addItem(item);
    gpScene->appendOper(new OneOper(uiTextTable()[405], new ModifiedItem{nullptr, GReduceSpeedArea::kType, id,
                                                                         QPointF(), ModifiedItem::kCreated}));
    return true;
}

void ReduceSpeedAreaEditor::closeWindow()
{
    delete mpBackupArea;
    mpBackupArea = nullptr;
    close();
}

void ReduceSpeedAreaEditor::closeEvent(QCloseEvent* event)
{
    ReduceSpeedArea* area = record();
    if (mbNew && mpArea && area) {
        // Never saved: the area goes and its id returns to the generator. No
        // removal step is recorded, as its undo would revive an id that the
        // next area is given.
        DBTools::setIDByTableName(gDB, kSpeedAreaTable, area->reduceSpeedAreaID);
        if (mpCurrInterval && !area->intervals.contains(mpCurrInterval))
            delete mpCurrInterval;
        mpCurrInterval = nullptr;
        if (gpScene) {
            gpScene->removeGReduceSpeedArea(mpArea, nullptr, false);
            gpScene->mlParkedGReduceSpeedArea.removeAll(mpArea);
        }
        DetectorEditorTools::forgetInView(mpArea);
        delete mpArea;
        delete area;
        mpArea = nullptr;
    }
    mbNew = false;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void ReduceSpeedAreaEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}
