#include "VELK_WIN/editors/accident/AccidentZoneEditor.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/accident/AccidentZoneIntervalTableModel.h"
#include "VELK_WIN/editors/accident/AccidentZoneTableModel.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace AccidentZoneEditorLocal {

constexpr double kKmhPerMetrePerSecond = 3.6;
constexpr int kFirstPeriodEnd = 3600;

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// The warning box every check of the editor shows.
void warn(QWidget* parent, int text)
{
    GRoadWorkZone::execMessageBox(parent, uiTextTable()[text], QStringLiteral("warning"));
}

long reserveId(const QString& table)
{
    long id = 0;
    return DBTools::getIDByTableName(gDB, table, id) && id > 0 ? id : 0;
}

} // namespace AccidentZoneEditorLocal

AccidentZoneEditor::AccidentZoneEditor(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormAccidentZoneEditor"));
    const QString white = QStringLiteral("background-color: rgb(255, 255, 255);");
    auto lineEdit = [&](const char* name, bool editable) {
        auto* edit = new QLineEdit(form);
        edit->setObjectName(QString::fromLatin1(name));
        if (editable)
            edit->setStyleSheet(white);
        else
            edit->setEnabled(false);
        return edit;
    };
    leID = lineEdit("leID", false);
    leName = lineEdit("leName", true);
    leZoneLength = lineEdit("leZoneLength", true);
    leLocation = lineEdit("leLocation", true);
    leControlLength = lineEdit("leControlLength", true);
    leLimitedSpeed = lineEdit("leLimitedSpeed", true);

    auto* grid = new QGridLayout;
    auto addPair = [&](int row, int column, const QString& text, QLineEdit* edit) {
        auto* label = new QLabel(text, form);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        return label;
    };
    addPair(0, 0, QStringLiteral("事故区ID"), leID);
    addPair(0, 2, QStringLiteral("名称"), leName);
    addPair(1, 0, QStringLiteral("长度(m)"), leZoneLength);
    addPair(1, 2, QStringLiteral("距起点距离(m)"), leLocation);
    QLabel* controlLabel = addPair(2, 0, QStringLiteral("车辆开始强制变道位置(m)"), leControlLength);
    const QString controlHelp = QStringLiteral("<html><head/><body><p>距事故区起点距离</p></body></html>");
    controlLabel->setToolTip(controlHelp);
    controlLabel->setWhatsThis(controlHelp);
    addPair(2, 2, QStringLiteral("相邻车道期望速度(km/h)"), leLimitedSpeed);

    tvInterval = new QTableView(form);
    tvInterval->setObjectName(QStringLiteral("tvInterval"));
    tvInterval->setSelectionMode(QAbstractItemView::SingleSelection);
    tvInterval->setSelectionBehavior(QAbstractItemView::SelectItems);
    btnAddInterval = new QPushButton(QStringLiteral("添加"), form);
    btnAddInterval->setObjectName(QStringLiteral("btnAddInterval"));
    btnDeleteInterval = new QPushButton(QStringLiteral("删除"), form);
    btnDeleteInterval->setObjectName(QStringLiteral("btnDeleteInterval"));
    auto* periodButtons = new QVBoxLayout;
    periodButtons->addWidget(btnAddInterval);
    periodButtons->addWidget(btnDeleteInterval);
    periodButtons->addStretch();
    auto* periods = new QHBoxLayout;
    periods->addWidget(tvInterval);
    periods->addLayout(periodButtons);

    tvLane = new QTableView(form);
    tvLane->setObjectName(QStringLiteral("tvLane"));

    btnSave = new QPushButton(QStringLiteral("确认"), form);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(QStringLiteral("取消"), form);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* spacer = new QLabel(form);
    spacer->setObjectName(QStringLiteral("label_9"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSave);
    buttons->addWidget(spacer, 1);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(form);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("事故时段"), form));
    layout->addLayout(periods);
    layout->addWidget(new QLabel(QStringLiteral("适用车道"), form));
    layout->addWidget(tvLane);
    layout->addLayout(buttons);
    setCentralWidget(form);

    setWindowTitle(uiTextTable()[10]);
    resize(int(606 / gScreenScaling), int(520 / gScreenScaling));
    setAttribute(Qt::WA_ShowModal);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/editAccidentZone.gif")));

    mpLaneModel = new AccidentZoneTableModel;
    mpIntervalModel = new AccidentZoneIntervalTableModel;
    mpIntervalDelegate = new AccidentZoneIntervalDelegate(this);
    tvLane->setModel(mpLaneModel);
    tvInterval->setModel(mpIntervalModel);
    tvInterval->setItemDelegate(mpIntervalDelegate);
    createConnection();
}

AccidentZoneEditor::~AccidentZoneEditor()
{
    // A new zone still pending is in no registry: it goes with the editor.
    if (mbNew && mpZone && gpScene && !gpScene->mlCustomerItem.contains(mpZone.data())) {
        gpScene->removeItem(mpZone.data());
        delete mpZone.data();
    }
    delete mpBackup;
    tvLane->setModel(nullptr);
    tvInterval->setModel(nullptr);
    delete mpLaneModel;
    delete mpIntervalModel;
}

GAccidentZone* AccidentZoneEditor::currentZone() const
{
    return mpZone.data();
}

void AccidentZoneEditor::createConnection()
{
    connect(btnSave, &QPushButton::clicked, this, &AccidentZoneEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &AccidentZoneEditor::closeWindow);
    connect(btnAddInterval, &QPushButton::clicked, this, &AccidentZoneEditor::addInterval);
    connect(btnDeleteInterval, &QPushButton::clicked, this, &AccidentZoneEditor::removeInterval);
    connect(tvInterval, &QTableView::clicked, this, &AccidentZoneEditor::doIntervalSelectionChanged);
}

bool AccidentZoneEditor::onLink() const
{
    return mpZone && mpZone->mpAccidentZone && mpZone->mpAccidentZone->roadType == QLatin1String("link");
}

bool AccidentZoneEditor::openWindow(GAccidentZone* zone, bool isNew)
{
    using namespace AccidentZoneEditorLocal;
    if (!zone || !zone->mpAccidentZone)
        return false;
    AccidentZone* record = zone->mpAccidentZone;
    // The editor works on periods: a stored zone without any gets one from
    // its own values, or the window does not open.
    if (record->intervals.isEmpty()) {
        const long id = reserveId(QStringLiteral("AccidentZoneInterval"));
        if (id < 1)
            return false;
        auto* period = new AccidentZoneInterval;
        period->intervalID = int(id);
        period->accidentZoneID = record->accidentZoneId;
        period->mStartTime = qMax(0, record->startTime);
        const int end = period->mStartTime + int(record->mDuration);
        period->mEndTime = end > period->mStartTime ? end : period->mStartTime + kFirstPeriodEnd;
        record->insertInterval(period, true);
    }
    mpZone = zone;
    mbNew = isNew;

    if (isNew) {
        if (GAccidentZone* templ = createdRecently()) {
            if (templ != zone && templ->mpAccidentZone)
                takeTemplatePeriods(record, templ->mpAccidentZone);
        }
    }
    showZone();
    mCurrentRow = 0;
    mpCurrentInterval = record->intervals.value(0);
    selectRow(0);

    if (!isNew) {
        if (!mpBackup)
            mpBackup = new AccidentZone;
        Net::copyAccidentZone(record, mpBackup);
    }
    QList<int> lanes;
    for (const AccidentZoneWithLane* lane : qAsConst(record->lanes)) {
        if (lane)
            lanes.append(lane->laneNumber);
    }
    fillLanes(lanes);
    setWindowTitle(uiTextTable()[10]);
    DetectorEditorTools::showRestoring(this, mGeometry);
    return true;
}

void AccidentZoneEditor::takeTemplatePeriods(AccidentZone* record, AccidentZone* templ)
{
    using namespace AccidentZoneEditorLocal;
    if (templ->intervals.isEmpty())
        return;
    // All ids first: a failed reservation leaves the zone's own period alone.
    QList<long> ids;
    for (int i = 0; i < templ->intervals.size(); ++i) {
        const long id = reserveId(QStringLiteral("AccidentZoneInterval"));
        if (id < 1)
            return;
        ids.append(id);
    }
    record->limitedSpeed = templ->limitedSpeed;
    QList<AccidentZoneInterval*> periods;
    for (int i = 0; i < templ->intervals.size(); ++i) {
        const AccidentZoneInterval* source = templ->intervals.at(i);
        auto* period = new AccidentZoneInterval;
        period->intervalID = int(ids.at(i));
        period->accidentZoneID = record->accidentZoneId;
        period->mStartTime = source ? source->mStartTime : 0;
        period->mEndTime = source ? source->mEndTime : 0;
        // The new zone's own place and lanes; the template's times and speed.
        period->setVariableAZParam(record);
        periods.append(period);
    }
    qDeleteAll(record->intervals);
    record->intervals = periods;
}

void AccidentZoneEditor::showZone()
{
    using namespace AccidentZoneEditorLocal;
    mpIntervalModel->clearIntervals();
    GAccidentZone* zone = mpZone.data();
    if (!zone || !zone->mpAccidentZone)
        return;
    const AccidentZone* record = zone->mpAccidentZone;
    const double scale = RoadItemTools::netScale();
    leID->setText(QString::number(record->accidentZoneId));
    leName->setText(record->name);
    leZoneLength->setText(twoDecimals(record->zoneLength * scale));
    leLocation->setText(twoDecimals(record->location * scale));
    leLimitedSpeed->setText(twoDecimals(record->limitedSpeed * kKmhPerMetrePerSecond * scale));
    leControlLength->setText(twoDecimals(record->controlLength * scale));
    mpIntervalModel->fillIntervals(zone->mpAccidentZone);
}

void AccidentZoneEditor::showInterval()
{
    using namespace AccidentZoneEditorLocal;
    if (!mpCurrentInterval)
        return;
    if (!mpCurrentInterval->param)
        mpCurrentInterval->param = new AccidentZoneVariableParam;
    const AccidentZoneVariableParam& param = *mpCurrentInterval->param;
    const double scale = RoadItemTools::netScale();
    leZoneLength->setText(twoDecimals(param.zoneLength * scale));
    leLocation->setText(twoDecimals(param.location * scale));
    leLimitedSpeed->setText(twoDecimals(param.limitedSpeed * kKmhPerMetrePerSecond * scale));
    leControlLength->setText(twoDecimals(param.controlLength * scale));
    fillLanes(param.laneNumbers);
}

void AccidentZoneEditor::fillLanes(const QList<int>& checkedIndexes)
{
    QList<AccidentZoneTableModel::Lane> rows;
    GLink* link = nullptr;
    if (onLink() && gpScene)
        link = gpScene->findGLinkByLinkID(mpZone->mpAccidentZone->roadId, true);
    if (link) {
        const int count = link->laneCount();
        for (int number = 1; number <= count; ++number)
            rows.append({number, checkedIndexes.contains(number - 1)});
    }
    mpLaneModel->setLanes(rows);
}

void AccidentZoneEditor::selectRow(int row)
{
    if (row < 0 || row >= mpIntervalModel->rowCount())
        return;
    const QModelIndex cell = mpIntervalModel->index(row, 0);
    tvInterval->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
}

GAccidentZone* AccidentZoneEditor::createdRecently()
{
    if (gpView) {
        QGraphicsItem* copied = gpView->copiedItem();
        if (copied && copied->type() == GAccidentZone::kType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GAccidentZone*>(copied);
        }
    }
    if (!gpScene)
        return nullptr;
    // The registered zones, as the network interface lists them.
    GAccidentZone* newest = nullptr;
    for (CustomerGraphicsObject* item : qAsConst(gpScene->mlCustomerItem)) {
        if (!item || item->type() != GAccidentZone::kType)
            continue;
        auto* zone = static_cast<GAccidentZone*>(item);
        if (zone->mpAccidentZone
            && (!newest || zone->mpAccidentZone->accidentZoneId > newest->mpAccidentZone->accidentZoneId))
            newest = zone;
    }
    return newest;
}

bool AccidentZoneEditor::applyInterval()
{
    using namespace AccidentZoneEditorLocal;
    GAccidentZone* zone = mpZone.data();
    if (!zone || !zone->mpAccidentZone || !mpCurrentInterval)
        return false;
    AccidentZone* record = zone->mpAccidentZone;
    if (!mpCurrentInterval->param)
        mpCurrentInterval->param = new AccidentZoneVariableParam;
    AccidentZoneVariableParam& param = *mpCurrentInterval->param;

    const int start = mpIntervalModel->cellNumber(mCurrentRow, AccidentZoneIntervalTableModel::kStart);
    const int end = mpIntervalModel->cellNumber(mCurrentRow, AccidentZoneIntervalTableModel::kEnd);
    const double length = DetectorEditorTools::pixelsFromMetres(leZoneLength->text());
    const double location = DetectorEditorTools::pixelsFromMetres(leLocation->text());
    // Empty speed and lane-change fields keep what the period holds.
    const double speed = leLimitedSpeed->text().isEmpty()
        ? param.limitedSpeed
        : DetectorEditorTools::pixelsPerSecondFromKmh(leLimitedSpeed->text());
    const double control = leControlLength->text().isEmpty()
        ? param.controlLength
        : DetectorEditorTools::pixelsFromMetres(leControlLength->text());

    const int at = record->intervals.indexOf(mpCurrentInterval);
    const AccidentZoneInterval* previous = at > 0 ? record->intervals.at(at - 1) : nullptr;
    const AccidentZoneInterval* next = at >= 0 && at + 1 < record->intervals.size() ? record->intervals.at(at + 1)
                                                                                   : nullptr;
    int failure = -1;
    if (end - start <= 0)
        failure = 2;
    else if (start < 0 || end < 0)
        failure = 3;
    else if (length <= 0.0 || location < 0.0 || speed < 0.0 || control <= 0.0)
        failure = 4;
    else if (previous && start < previous->mEndTime)
        failure = 5;
    else if (next && next->mStartTime < end)
        failure = 6;
    if (failure >= 0) {
        warn(this, failure);
        return false;
    }

    mpCurrentInterval->mStartTime = start;
    mpCurrentInterval->mEndTime = end;
    param.zoneLength = float(length);
    param.location = float(location);
    param.limitedSpeed = speed;
    param.controlLength = control;
    // Lanes are chosen on links only: a connector zone keeps its lanes.
    if (onLink()) {
        param.laneNumbers.clear();
        for (const AccidentZoneTableModel::Lane& lane : mpLaneModel->lanes()) {
            if (lane.second)
                param.laneNumbers.append(lane.first - 1);
        }
    }
    if (at < 0)
        record->intervals.append(mpCurrentInterval);
    return true;
}

void AccidentZoneEditor::doIntervalSelectionChanged(QModelIndex index)
{
    if (!index.isValid() || !mpZone || !mpZone->mpAccidentZone)
        return;
    const int row = index.row();
    if (row == mCurrentRow)
        return;
    if (!applyInterval()) {
        selectRow(mCurrentRow);
        return;
    }
    AccidentZoneInterval* period = mpZone->mpAccidentZone->intervals.value(row);
    if (!period)
        return;
    mCurrentRow = row;
    mpCurrentInterval = period;
    showInterval();
}

void AccidentZoneEditor::addInterval()
{
    using namespace AccidentZoneEditorLocal;
    GAccidentZone* zone = mpZone.data();
    if (!zone || !zone->mpAccidentZone)
        return;
    // An open cell editor commits its text when the window takes the focus.
    const QModelIndexList cells = tvInterval->selectionModel()->selectedIndexes();
    QWidget* focused = QApplication::focusWidget();
    const bool editing = focused && tvInterval->viewport()->isAncestorOf(focused);
    if (cells.size() == 1 && (tvInterval->isPersistentEditorOpen(cells.first()) || editing))
        setFocus();
    if (!applyInterval())
        return;
    const long id = reserveId(QStringLiteral("AccidentZoneInterval"));
    if (id < 1)
        return;
    int start = 0;
    int end = kFirstPeriodEnd;
    const int rows = mpIntervalModel->rowCount();
    if (rows > 0) {
        const int last = mpIntervalModel->cellNumber(rows - 1, AccidentZoneIntervalTableModel::kEnd);
        start = last + 1;
        end = 2 * last;
    }
    AccidentZone* record = zone->mpAccidentZone;
    auto* period = new AccidentZoneInterval;
    period->intervalID = int(id);
    period->accidentZoneID = record->accidentZoneId;
    period->mStartTime = start;
    period->mEndTime = end;
    period->setVariableAZParam(record);
    record->intervals.append(period);
    mpIntervalModel->appendInterval(start, end);
    mCurrentRow = rows;
    mpCurrentInterval = period;
    selectRow(rows);
}

void AccidentZoneEditor::removeInterval()
{
    using namespace AccidentZoneEditorLocal;
    GAccidentZone* zone = mpZone.data();
    if (!zone || !zone->mpAccidentZone)
        return;
    if (tvInterval->selectionModel()->selectedIndexes().size() != 1)
        return;
    if (mpIntervalModel->rowCount() <= 1) {
        warn(this, 9);
        return;
    }
    AccidentZone* record = zone->mpAccidentZone;
    mpIntervalModel->removeRow(mCurrentRow);
    if (record->intervals.removeOne(mpCurrentInterval))
        delete mpCurrentInterval;
    mCurrentRow = mpIntervalModel->rowCount() - 1;
    mpCurrentInterval = record->intervals.value(mCurrentRow);
    selectRow(mCurrentRow);
    showInterval();
}

void AccidentZoneEditor::save()
{
    using namespace AccidentZoneEditorLocal;
    GAccidentZone* zone = mpZone.data();
    if (!zone || !zone->mpAccidentZone || !gpScene)
        return;
    if (!applyInterval())
        return;
    AccidentZone* record = zone->mpAccidentZone;
    if (onLink()) {
        for (const AccidentZoneInterval* period : qAsConst(record->intervals)) {
            QList<int> lanes = period && period->param ? period->param->laneNumbers : QList<int>();
            if (lanes.isEmpty()) {
                warn(this, 7);
                return;
            }
            std::sort(lanes.begin(), lanes.end());
            if (lanes.size() != lanes.last() - lanes.first() + 1) {
                warn(this, 8);
                return;
            }
        }
        record->setVariableParamByInterval(record->intervals.first());
    }
    zone->calcTeminalVertex(false);
    zone->adjust();

    if (mbNew) {
        gpScene->removeItem(zone);
        gpScene->addCustomerItem(zone);
        SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
        zone->mStartTimeMs = simu ? simu->simuTimeIntervalWithAcceMutiples() : 0;
        DetectorEditorTools::recordUndo(uiTextTable()[0], GAccidentZone::kType, record->accidentZoneId, nullptr,
                                        ModifiedItem::kCreated);
    } else {
        // The backup taken at opening now belongs to the undo step.
        AccidentZone* backup = mpBackup;
        mpBackup = nullptr;
        DetectorEditorTools::recordUndo(uiTextTable()[1], GAccidentZone::kType, record->accidentZoneId, backup,
                                        ModifiedItem::kDataChanged);
    }
    record->startTime = record->intervals.first()->mStartTime;
    record->mDuration = record->intervals.last()->mEndTime - record->startTime;
    if (!leName->text().isEmpty())
        record->name = leName->text();
    mbNew = false;
    if (record->startTime > 0) {
        zone->mStartTimeMs = qint64(record->startTime) * 1000;
        zone->setOpacity(0.5);
    } else {
        zone->setOpacity(1.0);
    }
    close();
}

void AccidentZoneEditor::closeWindow()
{
    close();
}

void AccidentZoneEditor::closeEvent(QCloseEvent* event)
{
    if (mbNew && mpZone) {
        GAccidentZone* zone = mpZone.data();
        if (zone->mpAccidentZone && zone->mpAccidentZone->accidentZoneId > 0)
            DBTools::setIDByTableName(gDB, QStringLiteral("AccidentZone"), zone->mpAccidentZone->accidentZoneId);
        DetectorEditorTools::forgetInView(zone);
        if (gpScene)
            gpScene->removeItem(zone);
        delete zone;
    }
    mbNew = false;
    mpZone = nullptr;
    delete mpBackup;
    mpBackup = nullptr;
    mpCurrentInterval = nullptr;
    mCurrentRow = 0;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
