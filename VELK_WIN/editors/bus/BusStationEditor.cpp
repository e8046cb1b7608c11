#include "VELK_WIN/editors/bus/BusStationEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/EditorForm.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/bus/BusStationPassCountModel.h"
#include "VELK_WIN/editors/bus/BusTables.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtCore/QJsonObject>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

BusStationEditor* gpBusStationEditor = nullptr;

namespace BusStationEditorLocal {

constexpr int kFirstArrivalStart = 1;
constexpr int kFirstArrivalEnd = 3600;
constexpr int kFirstArrivalCount = 60;

QString general6(double value)
{
    return QString::number(value, 'g', 6);
}

// One id of the general sequence per row, all before anything changes; on a
// failure the user is told and nothing is reserved for use.
bool reserveArrivalIds(int rows, QList<long>& ids)
{
    ids.clear();
    for (int row = 0; row < rows; ++row) {
        long id = 0;
        if (!DBTools::getID(gDB, id) || id < 1) {
            ids.clear();
            UiPrompt::custom(nullptr, uiTextTable()[50], QStringLiteral("在获取乘客到站信息ID时发生错误！"),
                             QMessageBox::Yes);
            return false;
        }
        ids.append(id);
    }
    return true;
}

} // namespace BusStationEditorLocal

BusStationEditor::BusStationEditor(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormBusStationEditor"));
    lblTitle = new QLabel(QStringLiteral("公交站点编辑"), form);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("font: 11pt \"黑体\";"));

    auto lineEdit = [&](const char* name) {
        auto* edit = new QLineEdit(form);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    lblID = new QLabel(QStringLiteral("StationID"), form);
    lblID->setObjectName(QStringLiteral("lblID"));
    leLength = lineEdit("leLength");
    leName = lineEdit("leName");
    cbxType = new QComboBox(form);
    cbxType->setObjectName(QStringLiteral("cbxType"));
    auto* top = new QHBoxLayout;
    const QList<QPair<QString, QWidget*>> topPairs{{QStringLiteral("站点编号"), lblID},
                                                   {QStringLiteral("长度(m)"), leLength},
                                                   {QStringLiteral("站点名称"), leName},
                                                   {QStringLiteral("站点类型"), cbxType}};
    const int stretches[] = {8, 8, 8, 12, 10, 15, 8, 15};
    int at = 0;
    for (const auto& pair : topPairs) {
        top->addWidget(new QLabel(pair.first, form), stretches[at++]);
        top->addWidget(pair.second, stretches[at++]);
    }

    twBusLine = BusTables::idNameTable(form, QStringLiteral("twBusLine"), QStringLiteral("线路编号"),
                                       QStringLiteral("线路名称"));
    auto* lineColumn = new QVBoxLayout;
    lineColumn->addWidget(new QLabel(QStringLiteral("相关线路"), form));
    lineColumn->addWidget(twBusLine);

    tvPassCount = new QTableView(form);
    tvPassCount->setObjectName(QStringLiteral("tvPassCount"));
    btnAddPassCount = new QToolButton(form);
    btnAddPassCount->setObjectName(QStringLiteral("btnAddPassCount"));
    btnAddPassCount->setText(QStringLiteral("增加"));
    btnAddPassCount->setMinimumSize(50, 25);
    btnRemovePassCount = new QToolButton(form);
    btnRemovePassCount->setObjectName(QStringLiteral("btnRemovePassCount"));
    btnRemovePassCount->setText(QStringLiteral("删除"));
    btnRemovePassCount->setMinimumSize(50, 25);
    auto* passTools = new QVBoxLayout;
    passTools->addWidget(btnAddPassCount);
    passTools->addWidget(btnRemovePassCount);
    passTools->addStretch();
    auto* passTable = new QHBoxLayout;
    passTable->addWidget(tvPassCount, 9);
    passTable->addLayout(passTools, 1);

    auto* stopBox = new QWidget(form);
    stopBox->setStyleSheet(QStringLiteral("border-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                          "stop:0 rgba(0, 0, 0, 255), stop:1 rgba(255, 255, 255, 255));"));
    leStoppedTime = lineEdit("leStoppedTime");
    leLeavingPercent = lineEdit("leLeavingPercent");
    leGetOnTimePerson = lineEdit("leGetOnTimePerson");
    leGetOutTimePerson = lineEdit("leGetOutTimePerson");
    for (QLineEdit* edit : {leStoppedTime, leLeavingPercent, leGetOnTimePerson, leGetOutTimePerson})
        edit->setParent(stopBox);
    auto* stopGrid = new QGridLayout(stopBox);
    stopGrid->addWidget(new QLabel(QStringLiteral("基本停靠时间(s)"), stopBox), 0, 0);
    stopGrid->addWidget(leStoppedTime, 0, 1);
    stopGrid->addWidget(new QLabel(QStringLiteral("下客百分比(%)"), stopBox), 0, 2);
    stopGrid->addWidget(leLeavingPercent, 0, 3);
    stopGrid->addWidget(new QLabel(QStringLiteral("上车时间(s/p)"), stopBox), 1, 0);
    stopGrid->addWidget(leGetOnTimePerson, 1, 1);
    stopGrid->addWidget(new QLabel(QStringLiteral("下车时间(s/p)"), stopBox), 1, 2);
    stopGrid->addWidget(leGetOutTimePerson, 1, 3);
    lblPassengerUpOff = new QLabel(QStringLiteral("公交车辆上下客信息"), form);
    lblPassengerUpOff->setObjectName(QStringLiteral("lblPassengerUpOff"));

    auto* passColumn = new QVBoxLayout;
    passColumn->addWidget(new QLabel(QStringLiteral("乘客到站信息"), form));
    passColumn->addLayout(passTable);
    passColumn->addWidget(lblPassengerUpOff);
    passColumn->addWidget(stopBox);
    auto* middle = new QHBoxLayout;
    middle->addLayout(lineColumn, 5);
    middle->addLayout(passColumn, 10);

    QHBoxLayout* buttons = EditorForm::okCancelRow(form, btnSave, btnCancel);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(lblTitle, 10);
    layout->addLayout(top, 10);
    layout->addLayout(middle, 80);
    layout->addLayout(buttons, 10);
    setCentralWidget(form);

    setAttribute(Qt::WA_ShowModal);
    resize(int(700 / gScreenScaling), int(480 / gScreenScaling));
    setWindowTitle(uiTextTable()[53]);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_18.gif")));

    mpModel = new BusStationPassCountModel;
    mpDelegate = new BusStationPassCountDelegate(this);
    tvPassCount->setModel(mpModel);
    tvPassCount->setItemDelegate(mpDelegate);

    connect(twBusLine, &QTableWidget::clicked, this, &BusStationEditor::onSelectBusLine);
    connect(btnAddPassCount, &QToolButton::clicked, this, &BusStationEditor::addPassCount);
    connect(btnRemovePassCount, &QToolButton::clicked, this, &BusStationEditor::removePassCount);
    connect(btnSave, &QPushButton::clicked, this, &BusStationEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &BusStationEditor::closeWindow);
    init();
}

BusStationEditor::~BusStationEditor()
{
    delete mpBackup;
    tvPassCount->setModel(nullptr);
    delete mpModel;
    if (gpBusStationEditor == this)
        gpBusStationEditor = nullptr;
}

GBusStation* BusStationEditor::currentStation() const
{
    return mpStation.data();
}

GBusLine* BusStationEditor::currentLine() const
{
    return mpCurrentLine.data();
}

void BusStationEditor::setLblTitleText(QString text)
{
    lblTitle->setText(text);
}

void BusStationEditor::setLblPassengerUpOffText(QString text)
{
    lblPassengerUpOff->setText(text);
}

void BusStationEditor::init()
{
    emptyUi();
    twBusLine->setColumnWidth(0, 80);
    twBusLine->setColumnWidth(1, 120);
    QList<int> widths{80, 100, 100, 80};
    if (ConfigFile::otherLanguage())
        widths = {150, 150, 150, 220};
    for (int column = 0; column < widths.size(); ++column)
        tvPassCount->setColumnWidth(column, widths.at(column));
}

void BusStationEditor::emptyUi()
{
    cbxType->clear();
    cbxType->addItems({gSpecialWords.getWord(QStringLiteral("路侧式")), gSpecialWords.getWord(QStringLiteral("港湾式"))});
    cbxType->setCurrentIndex(0);
    for (QLineEdit* edit : {leName, leLength, leStoppedTime, leLeavingPercent, leGetOnTimePerson, leGetOutTimePerson})
        edit->clear();
    lblID->clear();
    twBusLine->setRowCount(0);
    mpModel->removeRows(0, mpModel->rowCount());
}

void BusStationEditor::fillUi()
{
    emptyUi();
    GBusStation* station = mpStation.data();
    if (!station || !station->mpBusStation)
        return;
    const BusStation* record = station->mpBusStation;
    lblID->setText(QString::number(record->busStationID));
    leName->setText(record->name);
    leLength->setText(DetectorEditorTools::metres(record->length));
    // A stored type matching neither entry shows none and is kept at saving.
    cbxType->setCurrentIndex(cbxType->findText(record->type, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void BusStationEditor::openWindow(GBusStation* station, bool isNew)
{
    if (!station || !station->mpBusStation)
        return;
    mpCurrentLine = nullptr;
    mpStation = station;
    mbNew = isNew;
    mbCancelled = false;
    if (!isNew) {
        if (!mpBackup)
            mpBackup = new BusStation;
        *mpBackup = *station->mpBusStation;
    }
    fillUi();
    twBusLine->setRowCount(0);
    if (gpScene) {
        for (GBusLine* line : qAsConst(gpScene->mlGBusLine)) {
            if (line && line->mpBusLine && stationLineOf(line))
                BusTables::appendIdNameRow(twBusLine, line->mpBusLine->busLineID, line->mpBusLine->name);
        }
    }
    enabledStationLine(false);
    DetectorEditorTools::showRestoring(this, mGeometry);
}

BusStationLine* BusStationEditor::stationLineOf(GBusLine* line) const
{
    const GBusStation* station = mpStation.data();
    if (!line || !line->mpBusLine || !station || !station->mpBusStation)
        return nullptr;
    const int stationId = station->mpBusStation->busStationID;
    for (BusStationLine* stop : qAsConst(line->mpBusLine->stationLines)) {
        if (stop && stop->busStationID == stationId && stop->busLineID == line->mpBusLine->busLineID)
            return stop;
    }
    return nullptr;
}

void BusStationEditor::enabledStationLine(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{btnAddPassCount, btnRemovePassCount, leStoppedTime,
                                                           leLeavingPercent, leGetOnTimePerson, leGetOutTimePerson})
        widget->setEnabled(enabled);
}

bool BusStationEditor::commitLine(GBusLine* line)
{
    using namespace BusStationEditorLocal;
    BusStationLine* record = stationLineOf(line);
    if (!record)
        return true;
    QList<long> ids;
    if (!reserveArrivalIds(mpModel->rowCount(), ids))
        return false;
    fillStationLine(record);
    fillPassCount(record, ids);
    return true;
}

void BusStationEditor::onSelectBusLine()
{
    using namespace BusStationEditorLocal;
    const QModelIndex current = twBusLine->currentIndex();
    if (!current.isValid()) {
        enabledStationLine(false);
        return;
    }
    GBusLine* line = gpScene ? gpScene->findGBusLineByID(BusTables::idOfRow(twBusLine, current.row())) : nullptr;
    GBusLine* previous = mpCurrentLine.data();
    if (previous && previous != line && !commitLine(previous)) {
        // The previous line's data could not be kept: it stays current.
        for (int row = 0; row < twBusLine->rowCount(); ++row) {
            if (previous->mpBusLine && BusTables::idOfRow(twBusLine, row) == previous->mpBusLine->busLineID)
                twBusLine->setCurrentCell(row, 0);
        }
        return;
    }
    mpCurrentLine = line;
    if (line) {
        if (const BusStationLine* record = stationLineOf(line)) {
            leStoppedTime->setText(QString::number(record->parkingTime));
            leLeavingPercent->setText(general6(record->leavingPercent));
            leGetOnTimePerson->setText(general6(record->getOnTimePerson));
            leGetOutTimePerson->setText(general6(record->getOutTimePerson));
            mpModel->removeRows(0, mpModel->rowCount());
            for (const PassengerArriving* arriving : qAsConst(record->passengerArrivings)) {
                if (arriving)
                    mpModel->appendPassCount(line->mpBusLine->busLineID, arriving->startTime, arriving->endTime,
                                             arriving->passengerCount);
            }
        } else {
            mpModel->removeRows(0, mpModel->rowCount());
            leStoppedTime->setText(QStringLiteral("5"));
            leLeavingPercent->setText(QStringLiteral("10"));
            leGetOnTimePerson->setText(QStringLiteral("2"));
            leGetOutTimePerson->setText(QStringLiteral("1"));
        }
    }
    enabledStationLine(true);
}

void BusStationEditor::addPassCount()
{
    using namespace BusStationEditorLocal;
    GBusLine* line = mpCurrentLine.data();
    if (!line || !line->mpBusLine)
        return;
    const long lineId = line->mpBusLine->busLineID;
    const int rows = mpModel->rowCount();
    if (rows == 0) {
        mpModel->appendPassCount(lineId, kFirstArrivalStart, kFirstArrivalEnd, kFirstArrivalCount);
        return;
    }
    // One second after the last one, as long as it, with its count.
    const int start = mpModel->cellNumber(rows - 1, BusStationPassCountModel::kStart);
    const int end = mpModel->cellNumber(rows - 1, BusStationPassCountModel::kEnd);
    const int count = mpModel->cellNumber(rows - 1, BusStationPassCountModel::kCount);
    mpModel->appendPassCount(lineId, end + 1, 2 * end - start + 1, count);
}

void BusStationEditor::removePassCount()
{
    const QModelIndex current = tvPassCount->currentIndex();
    if (current.isValid())
        mpModel->removeRow(current.row());
}

void BusStationEditor::fillStationLine(BusStationLine* record)
{
    // Stored as typed: no units to convert and no range enforced.
    record->parkingTime = leStoppedTime->text().toInt();
    record->leavingPercent = leLeavingPercent->text().toDouble();
    record->getOnTimePerson = leGetOnTimePerson->text().toDouble();
    record->getOutTimePerson = leGetOutTimePerson->text().toDouble();
}

void BusStationEditor::fillPassCount(BusStationLine* record, const QList<long>& ids)
{
    record->releasePassengerArriving();
    for (int row = 0; row < mpModel->rowCount() && row < ids.size(); ++row) {
        record->passengerArrivings.append(new PassengerArriving(
            ids.at(row), mpModel->cellNumber(row, BusStationPassCountModel::kStart),
            mpModel->cellNumber(row, BusStationPassCountModel::kEnd),
            mpModel->cellNumber(row, BusStationPassCountModel::kCount)));
    }
}

void BusStationEditor::fillObject()
{
    BusStation* record = mpStation && mpStation->mpBusStation ? mpStation->mpBusStation : nullptr;
    if (!record)
        return;
    record->name = leName->text();
    record->length = DetectorEditorTools::pixelsFromMetres(leLength->text());
    if (cbxType->currentIndex() >= 0)
        record->type = cbxType->currentText();
}

void BusStationEditor::save()
{
    using namespace BusStationEditorLocal;
    GBusStation* station = mpStation.data();
    if (!station || !station->mpBusStation || !gpScene)
        return;
    mbCancelled = false;
    // Every arrival id first: without them nothing changes.
    GBusLine* line = mpCurrentLine.data();
    BusStationLine* stop = stationLineOf(line);
    QList<long> ids;
    if (stop && !reserveArrivalIds(mpModel->rowCount(), ids))
        return;

    const long stationId = station->mpBusStation->busStationID;
    if (mbNew) {
        if (!gpScene->mlGBusStation.contains(station))
            gpScene->mlGBusStation.append(station);
        DetectorEditorTools::recordUndo(uiTextTable()[53], GBusStation::kType, stationId, nullptr,
                                        ModifiedItem::kCreated);
    } else {
        BusStation* backup = mpBackup;
        mpBackup = nullptr;
        DetectorEditorTools::recordUndo(uiTextTable()[53], GBusStation::kType, stationId, backup,
                                        ModifiedItem::kDataChanged);
    }
    fillObject();
    if (stop) {
        fillStationLine(stop);
        fillPassCount(stop, ids);
    }
    mbNew = false;
    station->calcTeminalVertex();
    if (station->mpStartVertex)
        station->mpStartVertex->update();
    if (station->mpEndVertex)
        station->mpEndVertex->update();
    close();
}

void BusStationEditor::closeWindow()
{
    mbCancelled = true;
    close();
}

void BusStationEditor::closeEvent(QCloseEvent* event)
{
    if (mbCancelled && mpBackup) {
        delete mpBackup;
        mpBackup = nullptr;
    }
    if (mbNew && mpStation) {
        // A new station lives only through OK: it goes with its record.
        GBusStation* station = mpStation.data();
        BusStation* record = station->mpBusStation;
        if (record && record->busStationID > 0)
            DBTools::setIDByTableName(gDB, QStringLiteral("BusStation"), record->busStationID);
        DetectorEditorTools::forgetInView(station);
        if (gpScene) {
            gpScene->removeItem(station);
            gpScene->mlGBusStation.removeAll(station);
        }
        delete station;
        delete record;
    }
    mbNew = false;
    mpStation = nullptr;
    mpCurrentLine = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void BusStationEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}
