#include "VELK_WIN/editors/bus/BusLineEditor.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/EditorForm.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/bus/BusTables.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

BusLineEditor* gpBusLineEditor = nullptr;

BusLineEditor::BusLineEditor(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormBusLineEditor"));
    lblTitle = new QLabel(QStringLiteral("公交线路编辑"), form);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("font: 11pt \"黑体\";"));

    BusTables::LineFields fields = BusTables::buildLineFields(form, false);
    lblID = fields.lblID;
    leName = fields.leName;
    lblLength = fields.lblLength;
    leInterval = fields.leInterval;
    leStartTime = fields.leStartTime;
    leEndTime = fields.leEndTime;
    leStartPassCount = fields.leStartPassCount;
    leDesirSpeed = fields.leDesirSpeed;
    leSpeedSD = fields.leSpeedSD;

    twBusStation = BusTables::idNameTable(form, QStringLiteral("twBusStation"), QStringLiteral("站点编号"),
                                          QStringLiteral("站点名称"));
    btnListAll = new QToolButton(form);
    btnListAll->setObjectName(QStringLiteral("btnListAll"));
    btnListAll->setText(QStringLiteral("全选"));
    btnListAll->setMinimumSize(75, 23);
    btnRemoneOne = new QToolButton(form);
    btnRemoneOne->setObjectName(QStringLiteral("btnRemoneOne"));
    btnRemoneOne->setText(QStringLiteral("删除"));
    btnRemoneOne->setMinimumSize(75, 23);
    auto* tools = new QVBoxLayout;
    tools->addWidget(btnListAll);
    tools->addWidget(btnRemoneOne);
    tools->addStretch();
    auto* tip = new QLabel(
        QStringLiteral("提示：点击“全选”，将选择公交线路上的所有公交站点，并与该公交线路关联。"), form);
    tip->setObjectName(QStringLiteral("labelTip"));
    tip->setWordWrap(true);
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(new QLabel(QStringLiteral("线路站点序列"), form));
    tableColumn->addWidget(twBusStation);
    tableColumn->addWidget(tip);
    auto* middle = new QHBoxLayout;
    middle->addLayout(tableColumn, 1);
    middle->addLayout(tools);

    QHBoxLayout* buttons = EditorForm::okCancelRow(form, btnSave, btnCancel);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(lblTitle);
    layout->addLayout(fields.grid);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    setCentralWidget(form);

    setAttribute(Qt::WA_ShowModal);
    resize(int(490 / gScreenScaling), int(600 / gScreenScaling));
    setWindowTitle(uiTextTable()[49]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_19.gif")));

    connect(btnListAll, &QToolButton::clicked, this, &BusLineEditor::listAllStation);
    connect(btnRemoneOne, &QToolButton::clicked, this, &BusLineEditor::remoneOneStation);
    connect(btnSave, &QPushButton::clicked, this, &BusLineEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &BusLineEditor::closeWindow);
}

BusLineEditor::~BusLineEditor()
{
    delete mpBackup;
    if (gpBusLineEditor == this)
        gpBusLineEditor = nullptr;
}

GBusLine* BusLineEditor::currentLine() const
{
    return mpLine.data();
}

void BusLineEditor::setLblTitle(QString text)
{
    lblTitle->setText(text);
}

void BusLineEditor::openWindow(GBusLine* line, bool isNew)
{
    if (!line || !line->mpBusLine)
        return;
    mpLine = line;
    mbNew = isNew;
    if (!isNew) {
        if (!mpBackup)
            mpBackup = new BusLine;
        Net::copyBusLine(line->mpBusLine, mpBackup);
    }
    emptyUi();
    fillUi();
    mlListedStation.clear();
    selectAllStationOneLine();

    BusTables::resetIdNameTable(twBusStation, 80, 240);
    for (const BusStationLine* stop : qAsConst(line->mpBusLine->stationLines)) {
        GBusStation* station = stop && gpScene ? gpScene->findGBusStationByID(stop->busStationID) : nullptr;
        if (station)
            appendStationRow(station);
    }
    DetectorEditorTools::showRestoring(this, mGeometry);
}

void BusLineEditor::appendStationRow(GBusStation* station)
{
    station->setSelected(true);
    BusTables::appendIdNameRow(twBusStation, station->id(), station->name());
}

void BusLineEditor::emptyUi()
{
    BusTables::clearLineFields(centralWidget());
    twBusStation->setRowCount(0);
}

void BusLineEditor::fillUi()
{
    GBusLine* line = mpLine.data();
    if (line)
        BusTables::showLine(centralWidget(), line);
}

void BusLineEditor::fillObject()
{
    BusLine* record = mpLine && mpLine->mpBusLine ? mpLine->mpBusLine : nullptr;
    if (!record)
        return;
    record->name = leName->text();
    record->dischargeFreq = qMax(1, leInterval->text().toInt());
    record->dischargeStartTime = leStartTime->text().toInt();
    record->dischargeEndTime = leEndTime->text().toInt();
    record->passCountAtStartTime = leStartPassCount->text().toInt();
    record->desirSpeed = DetectorEditorTools::pixelsPerSecondFromKmh(leDesirSpeed->text());
    record->speedSD = leSpeedSD->text().toDouble();   // km/h, whatever the scale
}

void BusLineEditor::selectAllStationOneLine()
{
    mlStationOnLine.clear();
    GBusLine* line = mpLine.data();
    if (!line || !line->mpBusLine || !gpScene)
        return;
    QList<long> linkIds;
    for (const Link* link : qAsConst(line->mpBusLine->links)) {
        if (link)
            linkIds.append(link->linkID);
    }
    for (GBusStation* station : qAsConst(gpScene->mlGBusStation)) {
        if (station && station->mpGLink && station->mpGLink->mpLink
            && linkIds.contains(station->mpGLink->mpLink->linkID) && !mlStationOnLine.contains(station))
            mlStationOnLine.append(station);
    }
}

void BusLineEditor::listAllStation()
{
    GBusLine* line = mpLine.data();
    if (!line)
        return;
    mlListedStation.clear();
    line->setSelected(true);
    mlListedStation = mlStationOnLine;
    twBusStation->setRowCount(0);
    for (GBusStation* station : qAsConst(mlListedStation))
        appendStationRow(station);
}

void BusLineEditor::remoneOneStation()
{
    if (twBusStation->selectionModel()->selection().size() != 1 || !twBusStation->currentIndex().isValid())
        return;
    const int row = twBusStation->currentIndex().row();
    const long id = BusTables::idOfRow(twBusStation, row);
    GBusStation* station = gpScene ? gpScene->findGBusStationByID(id) : nullptr;
    if (!station)
        return;
    station->setSelected(false);
    twBusStation->removeRow(row);
}

void BusLineEditor::save()
{
    GBusLine* line = mpLine.data();
    if (!line || !line->mpBusLine || !gpScene)
        return;
    BusLine* record = line->mpBusLine;
    const long lineId = record->busLineID;

    // The rows' stations and their records; every id a new record needs is
    // had before anything changes, so a failure leaves the line as it was.
    struct Row
    {
        GBusStation* station;
        BusStationLine* stop;
    };
    QList<Row> rows;
    int needed = 0;
    for (int row = 0; row < twBusStation->rowCount(); ++row) {
        GBusStation* station = gpScene->findGBusStationByID(BusTables::idOfRow(twBusStation, row));
        if (!station || !station->mpBusStation)
            continue;
        BusStationLine* found = nullptr;
        for (BusStationLine* stop : qAsConst(record->stationLines)) {
            if (stop && stop->busLineID == lineId && stop->busStationID == station->mpBusStation->busStationID) {
                found = stop;
                break;
            }
        }
        rows.append({station, found});
        needed += found ? 0 : 1;
    }
    QList<long> ids;
    for (int i = 0; i < needed; ++i) {
        long id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("BusStationLine"), id) || id < 1) {
            for (auto it = ids.crbegin(); it != ids.crend(); ++it)
                DBTools::setIDByTableName(gDB, QStringLiteral("BusStationLine"), *it);
            UiPrompt::custom(nullptr, uiTextTable()[50], uiTextTable()[51], QMessageBox::Yes);
            return;
        }
        ids.append(id);
    }

    fillObject();
    QList<BusStationLine*> old = record->stationLines;
    record->stationLines.clear();
    for (Row& row : rows) {
        if (!row.stop) {
            row.stop = new BusStationLine;
            row.stop->stationLineID = int(ids.takeFirst());
            row.stop->busLineID = int(lineId);
            row.stop->busStationID = row.station->mpBusStation->busStationID;
            row.stop->linkID =
                row.station->mpGLink && row.station->mpGLink->mpLink ? int(row.station->mpGLink->mpLink->linkID) : 0;
        }
        // A station listed twice keeps one record.
        if (!record->stationLines.contains(row.stop))
            record->stationLines.append(row.stop);
    }
    // Records the save drops: the undo step holds copies of its own.
    for (BusStationLine* stop : qAsConst(old)) {
        if (!record->stationLines.contains(stop))
            delete stop;
    }
    if (record->stationLines.size() > 1)
        line->sortGBusStation();
    line->listGBusStation();
    mlStationOnLine.clear();
    mlListedStation.clear();

    if (mbNew) {
        DetectorEditorTools::recordUndo(uiTextTable()[49], GBusLine::kType, lineId, nullptr, ModifiedItem::kCreated);
    } else {
        BusLine* backup = mpBackup;
        mpBackup = nullptr;
        DetectorEditorTools::recordUndo(uiTextTable()[49], GBusLine::kType, lineId, backup,
                                        ModifiedItem::kDataChanged);
    }
    mbNew = false;
    close();
}

void BusLineEditor::closeWindow()
{
    if (mbNew && mpLine && gpScene) {
        GBusLine* line = mpLine.data();
        gpScene->removeItem(line);
        gpScene->mlGBusLine.removeOne(line);
        // Roads remember the lines that run on them: refreshed without this one.
        for (GLink* link : gpScene->mlGLink)
            link->withGBusLine();
        for (GConnector* connector : gpScene->mlGConnector)
            connector->withGBusLine();
        DetectorEditorTools::forgetInView(line);
        if (line->mpBusLine && line->mpBusLine->busLineID > 0)
            DBTools::setIDByTableName(gDB, QStringLiteral("BusLine"), line->mpBusLine->busLineID);
        delete line;
    }
    mbNew = false;
    delete mpBackup;
    mpBackup = nullptr;
    close();
}

void BusLineEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void BusLineEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}

void BusLineEditor::doIntervalChanged(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        leInterval->setText(QStringLiteral("1"));
}
