#include "VELK_WIN/editors/traffic/RoutingFLowRatioEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/EditorForm.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace RoutingFLowRatioLocal {

constexpr int kOpenEnd = 9999999;
constexpr int kProposedLength = 300;

QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->setColumnWidth(0, 80);
    table->setColumnWidth(1, 80);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

QString withPlaceholder(const QString& text, int value)
{
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text;
}

} // namespace RoutingFLowRatioLocal

RoutingFLowRatioEditor::RoutingFLowRatioEditor(QWidget* parent, DecisionPoint* record)
    : QMainWindow(parent), mpRecord(record)
{
    using namespace RoutingFLowRatioLocal;
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormRoutingFlowRatioEditor"));
    auto* heading = new QLabel(QStringLiteral("路 径 流 量 分 配"), form);
    heading->setObjectName(QStringLiteral("label"));
    heading->setStyleSheet(QStringLiteral("font: 12pt \"微软雅黑\";"));
    heading->setAlignment(Qt::AlignCenter);

    twInterval = makeTable(form, "twInterval", {QStringLiteral("起始时间"), QStringLiteral("结束时间")});
    twInterval->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twPartition = makeTable(form, "twPartition", {QStringLiteral("路径编号"), QStringLiteral("分配比重")});
    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMinimumWidth(30);
    btnAdd = new QPushButton(QStringLiteral("添加"), widget_2);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("删除"), widget_2);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    auto* buttonsOfIntervals = new QHBoxLayout(widget_2);
    buttonsOfIntervals->addWidget(btnAdd);
    buttonsOfIntervals->addWidget(btnRemove);
    auto* intervals = new QVBoxLayout;
    auto* intervalsLabel = new QLabel(QStringLiteral("时间段"), form);
    intervalsLabel->setObjectName(QStringLiteral("label_2"));
    intervals->addWidget(intervalsLabel);
    intervals->addWidget(twInterval);
    intervals->addWidget(widget_2);
    lblFlowRatio = new QLabel(QStringLiteral("流量分配"), form);
    lblFlowRatio->setObjectName(QStringLiteral("lblFlowRatio"));
    auto* ratios = new QVBoxLayout;
    ratios->addWidget(lblFlowRatio);
    ratios->addWidget(twPartition);
    auto* tables = new QHBoxLayout;
    tables->addLayout(intervals);
    tables->addLayout(ratios);

    auto* randomLabel = new QLabel(QStringLiteral("决策点随机分配比例(%)"), form);
    randomLabel->setObjectName(QStringLiteral("label_3"));
    doubleSpinBox = new QDoubleSpinBox(form);
    doubleSpinBox->setObjectName(QStringLiteral("doubleSpinBox"));
    doubleSpinBox->setRange(0.0, 100.0);
    doubleSpinBox->setDecimals(1);
    doubleSpinBox->setSingleStep(10.0);
    doubleSpinBox->setValue(50.0);
    doubleSpinBox->setMinimumWidth(80);
    textEdit = new QTextEdit(form);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setMaximumHeight(80);
    textEdit->setStyleSheet(QStringLiteral("background-color: #f0f0f0;"));
    textEdit->setHtml(QStringLiteral(
        "<p style=\"font-family:'SimSun'; font-size:9pt;\">100%时，完全随机，按路径比例重新分配车道行驶，通过决策点交织严重；"
        "0%时，考虑当前车道位置，按路径比例分配行驶，通过决策点几乎无交织。</p>"));
    auto* random = new QVBoxLayout;
    auto* randomRow = new QHBoxLayout;
    randomRow->addWidget(randomLabel);
    randomRow->addWidget(doubleSpinBox);
    randomRow->addStretch();
    random->addLayout(randomRow);
    random->addWidget(textEdit);

    QHBoxLayout* buttons = EditorForm::okCancelRow(form, btnSave, btnCancle, "btnCancle");

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(heading, 8);
    layout->addLayout(tables, 84);
    layout->addLayout(random, 0);
    layout->addLayout(buttons, 8);
    setCentralWidget(form);

    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setAttribute(Qt::WA_ShowModal);
    resize(int(450 / gScreenScaling), int(490 / gScreenScaling));
    if (ConfigFile::otherLanguage()) {
        resize(int(600 / gScreenScaling), int(400 / gScreenScaling));
        widget_2->setMinimumWidth(70);
        btnAdd->setMinimumWidth(40);
        btnRemove->setMinimumWidth(60);
        twPartition->setColumnWidth(1, 120);
    }

    connect(twPartition, &QTableWidget::itemClicked, this, &RoutingFLowRatioEditor::doSelectRouting);
    connect(twPartition, &QTableWidget::currentItemChanged, this, &RoutingFLowRatioEditor::onCurrentItemChanged);
    connect(twInterval, &QTableWidget::clicked, this, &RoutingFLowRatioEditor::intervalSelectionChanged);
    connect(twInterval, &QTableWidget::itemDoubleClicked, this, &RoutingFLowRatioEditor::doEditInterval);
    connect(btnAdd, &QPushButton::clicked, this, &RoutingFLowRatioEditor::addInterval);
    connect(btnRemove, &QPushButton::clicked, this, &RoutingFLowRatioEditor::removeInterval);
    connect(btnSave, &QPushButton::clicked, this, &RoutingFLowRatioEditor::save);
    connect(btnCancle, &QPushButton::clicked, this, &RoutingFLowRatioEditor::cancle);
}

void RoutingFLowRatioEditor::openWindow(DecisionPoint* record, int routeId)
{
    if (!record)
        return;
    mpRecord = record;
    mRouteId = routeId;
    setWindowTitle(RoutingFLowRatioLocal::withPlaceholder(uiTextTable()[422], record->deciPointID));
    twInterval->setRowCount(0);
    twPartition->setRowCount(0);
    refresh();
    if (QWidget* owner = parentWidget())
        move(owner->pos().x() + 160, owner->pos().y());
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void RoutingFLowRatioEditor::refresh()
{
    listIntervals();
    mpCurrInterval = nullptr;
    if (twInterval->rowCount() > 0 && !mpRecord->flowRatioIntervals.isEmpty()) {
        mpCurrInterval = mpRecord->flowRatioIntervals.first();
        listRatios(mpCurrInterval);
    }
    doubleSpinBox->setValue(mpRecord->randomRatio * 100.0);
}

void RoutingFLowRatioEditor::listIntervals()
{
    twInterval->setRowCount(0);
    QList<RoutingFlowByInterval*>& intervals = mpRecord->flowRatioIntervals;
    std::stable_sort(intervals.begin(), intervals.end(),
                     [](const RoutingFlowByInterval* a, const RoutingFlowByInterval* b) { return a->endTime < b->endTime; });
    int previousEnd = 0;
    for (const RoutingFlowByInterval* interval : qAsConst(intervals)) {
        const int row = twInterval->rowCount();
        twInterval->insertRow(row);
        twInterval->setItem(row, 0, new QTableWidgetItem(QString::number(previousEnd + 1)));
        twInterval->setItem(row, 1, new QTableWidgetItem(QString::number(interval->endTime)));
        previousEnd = interval->endTime;
    }
}

void RoutingFLowRatioEditor::listRatios(RoutingFlowByInterval* interval)
{
    std::stable_sort(interval->ratios.begin(), interval->ratios.end(),
                     [](const RoutingFLowRatio* a, const RoutingFLowRatio* b) { return a->routingID < b->routingID; });
    lblFlowRatio->setText(RoutingFLowRatioLocal::withPlaceholder(uiTextTable()[423], interval->endTime));
    const QSignalBlocker blocker(twPartition);
    twPartition->setRowCount(0);
    for (const RoutingFLowRatio* ratio : qAsConst(interval->ratios)) {
        const int row = twPartition->rowCount();
        twPartition->insertRow(row);
        auto* id = new QTableWidgetItem(QString::number(ratio->routingID));
        id->setFlags(id->flags() & ~Qt::ItemIsEditable);
        id->setForeground(QColor(100, 100, 100));
        twPartition->setItem(row, 0, id);
        twPartition->setItem(row, 1, new QTableWidgetItem(QString::number(ratio->ratio, 'g', 6)));
    }
}

RoutingFlowByInterval* RoutingFLowRatioEditor::intervalEndingAt(int endTime) const
{
    for (RoutingFlowByInterval* interval : qAsConst(mpRecord->flowRatioIntervals)) {
        if (interval->endTime == endTime)
            return interval;
    }
    return nullptr;
}

void RoutingFLowRatioEditor::fillObjByTwPartition()
{
    if (!mpCurrInterval)
        return;
    for (int row = 0; row < twPartition->rowCount(); ++row) {
        const int routeId = twPartition->item(row, 0) ? twPartition->item(row, 0)->text().toInt() : 0;
        const double weight = twPartition->item(row, 1) ? twPartition->item(row, 1)->text().toDouble() : 0.0;
        for (RoutingFLowRatio* ratio : qAsConst(mpCurrInterval->ratios)) {
            if (ratio->routingID == routeId) {
                ratio->ratio = weight;
                ratio->endDateTime = mpCurrInterval->endTime;
                break;
            }
        }
    }
}

bool RoutingFLowRatioEditor::askEndTime(int start, int proposedEnd, QString* answer)
{
    QInputDialog dialog(this, Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(uiTextTable()[425]);
    dialog.setLabelText(RoutingFLowRatioLocal::withPlaceholder(uiTextTable()[426], start));
    dialog.setTextValue(QString::number(proposedEnd));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *answer = dialog.textValue();
    return true;
}

void RoutingFLowRatioEditor::addInterval()
{
    using namespace RoutingFLowRatioLocal;
    fillObjByTwPartition();
    int start = 1;
    int end = kOpenEnd;
    if (!mpRecord->flowRatioIntervals.isEmpty()) {
        const int lastEnd = mpRecord->flowRatioIntervals.last()->endTime;
        start = lastEnd + 1;
        end = lastEnd + kProposedLength;
    }
    QString answer;
    if (!askEndTime(start, end, &answer))
        return;
    auto* interval = new RoutingFlowByInterval;
    interval->endTime = answer.toInt();
    mpCurrInterval = interval;
    for (const Routing* route : qAsConst(mpRecord->routings)) {
        long id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("RoutingFLowRatio"), id) || id < 1) {
            UiPrompt::custom(this, uiTextTable()[427], uiTextTable()[428], QMessageBox::Yes);
            break;
        }
        auto* ratio = new RoutingFLowRatio;
        ratio->RoutingFLowRatioID = int(id);
        ratio->routingID = route->routingID;
        ratio->startDateTime = start;
        ratio->endDateTime = interval->endTime;
        ratio->ratio = 1.0;
        interval->ratios.append(ratio);
    }
    mpRecord->flowRatioIntervals.append(interval);
    refresh();
}

void RoutingFLowRatioEditor::removeInterval()
{
    const QList<QTableWidgetItem*> selected = twInterval->selectedItems();
    if (selected.isEmpty())
        return;
    const QTableWidgetItem* endItem = twInterval->item(selected.first()->row(), 1);
    RoutingFlowByInterval* interval = endItem ? intervalEndingAt(endItem->text().toInt()) : nullptr;
    if (interval) {
        mpRecord->flowRatioIntervals.removeOne(interval);
        delete interval;
    }
    mpCurrInterval = nullptr;
    refresh();
    if (twInterval->rowCount() == 0)
        twPartition->setRowCount(0);
}

void RoutingFLowRatioEditor::doEditInterval(QTableWidgetItem* pItem)
{
    if (!pItem)
        return;
    const int row = pItem->row();
    const int start = twInterval->item(row, 0)->text().toInt();
    const int end = twInterval->item(row, 1)->text().toInt();
    QString answer;
    if (!askEndTime(start, end, &answer))
        return;
    const int newEnd = answer.toInt();
    if (newEnd > start) {
        // Later intervals move with the edited end and keep their lengths.
        // Their ratios' ends follow, so no ratio names an end its interval no longer has.
        for (RoutingFlowByInterval* interval : qAsConst(mpRecord->flowRatioIntervals)) {
            if (interval->endTime == end)
                interval->endTime = newEnd;
            else if (interval->endTime > end)
                interval->endTime += newEnd - end;
            else
                continue;
            for (RoutingFLowRatio* ratio : qAsConst(interval->ratios))
                ratio->endDateTime = interval->endTime;
        }
    } else {
        UiPrompt::custom(this, uiTextTable()[429], uiTextTable()[430], QMessageBox::Yes);
    }
    refresh();
    if (twInterval->rowCount() == 0)
        twPartition->setRowCount(0);
}

void RoutingFLowRatioEditor::intervalSelectionChanged(const QModelIndex& index)
{
    fillObjByTwPartition();
    if (!index.isValid())
        return;
    const QTableWidgetItem* endItem = twInterval->item(index.row(), 1);
    mpCurrInterval = endItem ? intervalEndingAt(endItem->text().toInt()) : nullptr;
    if (mpCurrInterval)
        listRatios(mpCurrInterval);
    else
        twPartition->setRowCount(0);
}

void RoutingFLowRatioEditor::highlightRoute(long routeId)
{
    GRouting* route = gpScene ? gpScene->findGRoutingByID(routeId) : nullptr;
    if (!route)
        return;
    gpScene->clearSelection();
    if (route->mpGDecisionPoint) {
        for (GRouting* other : qAsConst(route->mpGDecisionPoint->mlGRouting))
            other->selectGLinkAndGConnector(false);
    }
    route->selectGLinkAndGConnector(true);
    gpScene->update();
}

void RoutingFLowRatioEditor::doSelectRouting(QTableWidgetItem* item)
{
    if (item && twPartition->item(item->row(), 0))
        highlightRoute(twPartition->item(item->row(), 0)->text().toLong());
}

void RoutingFLowRatioEditor::onCurrentItemChanged(QTableWidgetItem* current, QTableWidgetItem*)
{
    if (current)
        doSelectRouting(current);
}

void RoutingFLowRatioEditor::save()
{
    fillObjByTwPartition();
    mpCurrInterval = nullptr;
    highlightRoute(mRouteId);
    mpRecord->randomRatio = doubleSpinBox->value() / 100.0;
    close();
}

void RoutingFLowRatioEditor::cancle()
{
    mpCurrInterval = nullptr;
    close();
}

void RoutingFLowRatioEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
}

void RoutingFLowRatioEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
