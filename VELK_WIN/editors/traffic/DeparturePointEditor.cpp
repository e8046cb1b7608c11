#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"

#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/common/EditorForm.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/traffic/DepartureItemDelegate.h"
#include "VELK_WIN/editors/traffic/DepartureTableModel.h"
#include "VelkInterfaces/GuiInterface.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace DeparturePointEditorLocal {

constexpr int kNewIntervalSeconds = 3600;
constexpr int kNewIntervalVehicles = 3600;

int wholeNumber(const QStandardItemModel* model, int row, int column)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->text().toInt() : 0;   // not a whole number reads as 0
}

QString cellText(const QStandardItemModel* model, int row, int column)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->text() : QString();
}

QString firstCompositionName()
{
    const QStringList names = VehicleComposition::vcNameList(ghVehicleComposition);
    return names.isEmpty() ? QString() : names.first();
}

} // namespace DeparturePointEditorLocal

DeparturePointEditor::DeparturePointEditor(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormDeparturePointEditor"));
    auto* heading = new QLabel(QStringLiteral("发车点编辑"), form);
    heading->setStyleSheet(QStringLiteral("font: 75 12pt \"黑体\"\n"));
    heading->setAlignment(Qt::AlignCenter);

    auto* fields = new QGridLayout;
    auto addLabel = [&](const QString& text, int row, int column) {
        fields->addWidget(new QLabel(text, form), row, column);
    };
    addLabel(QStringLiteral("发车点编号:"), 0, 0);
    lblID = new QLabel(QStringLiteral("Number"), form);
    lblID->setObjectName(QStringLiteral("lblID"));
    fields->addWidget(lblID, 0, 1);
    addLabel(QStringLiteral("发车点名称:"), 0, 2);
    leName = new QLineEdit(form);
    leName->setObjectName(QStringLiteral("leName"));
    fields->addWidget(leName, 0, 3);
    addLabel(QStringLiteral("路段编号:"), 1, 0);
    lblLinkId = new QLabel(QStringLiteral("linkId"), form);
    lblLinkId->setObjectName(QStringLiteral("lblLinkId"));
    fields->addWidget(lblLinkId, 1, 1);
    addLabel(QStringLiteral("路段名称:"), 1, 2);
    leLinkName = new QLineEdit(form);
    leLinkName->setObjectName(QStringLiteral("leLinkName"));
    leLinkName->setEnabled(false);
    leLinkName->setReadOnly(true);
    fields->addWidget(leLinkName, 1, 3);

    tvDeparture = new QTableView(form);
    tvDeparture->setObjectName(QStringLiteral("tvDeparture"));
    btnAdd = new QToolButton(form);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(QStringLiteral("添加"));
    btnAdd->setMinimumSize(70, 23);
    btnRemove = new QToolButton(form);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setText(QStringLiteral("删除"));
    btnRemove->setMinimumSize(70, 23);
    auto* tools = new QVBoxLayout;
    tools->addWidget(btnAdd);
    tools->addWidget(btnRemove);
    tools->addStretch();
    auto* table = new QHBoxLayout;
    table->addWidget(tvDeparture, 6);
    table->addLayout(tools, 1);

    QHBoxLayout* buttons = EditorForm::okCancelRow(form, btnSave, btnCancel);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("发车信息"), form));
    layout->addLayout(table);
    layout->addLayout(buttons);
    setCentralWidget(form);

    setAttribute(Qt::WA_ShowModal);
    resize(int(570 / gScreenScaling), int(500 / gScreenScaling));
    setWindowTitle(uiTextTable()[109]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_20.gif")));

    mpModel = new DepartureTableModel;
    mpDelegate = new DepartureItemDelegate(this);
    tvDeparture->setModel(mpModel);
    tvDeparture->setItemDelegate(mpDelegate);
    inital();
    tvDeparture->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    tvDeparture->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    connect(btnAdd, &QToolButton::clicked, this, &DeparturePointEditor::addVehiInterval);
    connect(btnRemove, &QToolButton::clicked, this, &DeparturePointEditor::removeVehiInterval);
    connect(btnSave, &QPushButton::clicked, this, &DeparturePointEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &DeparturePointEditor::closeWindow);
    connect(mpModel, &QStandardItemModel::dataChanged, this, &DeparturePointEditor::refreshTable);
}

DeparturePointEditor::~DeparturePointEditor()
{
    // A point still pending (the editor dies while open) is the scene's no more than before.
    if (mpCurrent && gpScene && !gpScene->mlGDeparturePoint.contains(mpCurrent.data()))
        delete mpCurrent.data();
    delete mpBackup;
    delete mpModel;
}

GDeparturePoint* DeparturePointEditor::currentPoint() const
{
    return mpCurrent.data();
}

void DeparturePointEditor::inital()
{
    lblID->clear();
    leName->clear();
    leLinkName->clear();
    mpModel->removeRows(0, mpModel->rowCount());
}

void DeparturePointEditor::openWindow(GLink* link)
{
    using namespace DeparturePointEditorLocal;
    inital();
    if (!link || !link->mpLink)
        return;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("DeparturePoint"), id) || id < 1) {
        UiPrompt::custom(nullptr, uiTextTable()[110], uiTextTable()[111], QMessageBox::Yes);
        return;
    }
    lblID->setText(QString::number(id));
    leName->setText(QString::number(id));
    lblLinkId->setText(QString::number(link->mpLink->linkID));
    leLinkName->setText(link->mpLink->linkName);

    // Shown on the link at once; it enters the scene's list only when saved.
    mpCurrent = new GDeparturePoint(link, new DeparturePoint);

    if (GDeparturePoint* model = createdRecently()) {
        if (model->mpDeparturePoint)
            mpModel->fillIntervals(model->mpDeparturePoint->intervals);
    } else if (!ghVehicleComposition.isEmpty()) {
        const int duration = gSimuConfig.mSimuTimeInterval;
        mpModel->appendIntervalRow(duration, 1, duration, kNewIntervalVehicles, firstCompositionName());
    }
    setWindowTitle(uiTextTable()[112]);
    placeAndShow();
}

void DeparturePointEditor::openWindow(GDeparturePoint* point)
{
    inital();
    if (!point || !point->mpDeparturePoint)
        return;
    DeparturePoint* record = point->mpDeparturePoint;
    lblID->setText(QString::number(record->departurePointID));
    leName->setText(record->name);
    if (record->link) {
        lblLinkId->setText(QString::number(record->link->linkID));
        leLinkName->setText(record->link->linkName);
    }
    mpCurrent = point;
    delete mpBackup;
    mpBackup = new DeparturePoint(*record);
    mpModel->fillIntervals(record->intervals);
    // The source text has no placeholder; a translation may show the id.
    const QString title = uiTextTable()[113];
    setWindowTitle(title.contains(QLatin1String("%1")) ? title.arg(record->departurePointID) : title);
    placeAndShow();
}

void DeparturePointEditor::placeAndShow()
{
    ++mOpenCount;
    if (mOpenCount == 1 && gpView && gpView->app()) {
        GuiInterface* app = gpView->app();
        move(int(app->winWidth() - width() - 10), int(app->winY() + 10));
    }
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

GDeparturePoint* DeparturePointEditor::createdRecently()
{
    if (gpView) {
        QGraphicsItem* copied = gpView->copiedItem();
        if (copied && copied->type() == GDeparturePoint::kType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GDeparturePoint*>(copied);
        }
    }
    if (!gpScene)
        return nullptr;
    GDeparturePoint* newest = nullptr;
    for (GDeparturePoint* point : qAsConst(gpScene->mlGDeparturePoint)) {
        if (!newest || point->id() > newest->id())
            newest = point;
    }
    return newest;
}

void DeparturePointEditor::addVehiInterval()
{
    using namespace DeparturePointEditorLocal;
    const int rows = mpModel->rowCount();
    if (rows == 0) {
        mpModel->appendIntervalRow(kNewIntervalSeconds, 1, kNewIntervalSeconds, kNewIntervalVehicles,
                                   firstCompositionName());
        return;
    }
    const int last = rows - 1;
    const int length = wholeNumber(mpModel, last, DepartureTableModel::kLength);
    const int end = wholeNumber(mpModel, last, DepartureTableModel::kEnd);
    mpModel->appendIntervalRow(length, end + 1, end + length,
                               wholeNumber(mpModel, last, DepartureTableModel::kVehicles),
                               cellText(mpModel, last, DepartureTableModel::kComposition));
}

void DeparturePointEditor::removeVehiInterval()
{
    QItemSelectionModel* selection = tvDeparture->selectionModel();
    if (!selection || !selection->hasSelection() || !selection->currentIndex().isValid())
        return;
    mpModel->removeRow(selection->currentIndex().row());
}

void DeparturePointEditor::refreshTable()
{
    using namespace DeparturePointEditorLocal;
    if (mbRefreshing)
        return;
    mbRefreshing = true;
    QList<DepartureInterval> intervals;
    for (int row = 0; row < mpModel->rowCount(); ++row) {
        DepartureInterval interval;
        interval.interval = wholeNumber(mpModel, row, DepartureTableModel::kLength);
        interval.vehiCount = wholeNumber(mpModel, row, DepartureTableModel::kVehicles);
        interval.vehiCons = VehicleComposition::findVcByName(
            ghVehicleComposition, cellText(mpModel, row, DepartureTableModel::kComposition));
        if (interval.vehiCons.vehicleConsCode != 0)
            intervals.append(interval);
    }
    mpModel->removeRows(0, mpModel->rowCount());
    mpModel->fillIntervals(intervals);
    mbRefreshing = false;
}

void DeparturePointEditor::save()
{
    using namespace DeparturePointEditorLocal;
    GDeparturePoint* point = mpCurrent.data();
    if (!point || !point->mpDeparturePoint || !gpScene)
        return;
    DeparturePoint* record = point->mpDeparturePoint;
    record->departurePointID = lblID->text().toInt();
    record->name = leName->text().isEmpty() ? lblID->text() : leName->text();
    record->intervals.clear();
    for (int row = 0; row < mpModel->rowCount(); ++row) {
        long id = 0;
        if (!DBTools::getIDByTableName(gDB, QStringLiteral("DepartureInterval"), id) || id < 1) {
            UiPrompt::custom(nullptr, uiTextTable()[110], uiTextTable()[114], QMessageBox::Yes);
            break;
        }
        DepartureInterval interval;
        interval.departureIntervalD = int(id);
        interval.interval = wholeNumber(mpModel, row, DepartureTableModel::kLength);
        interval.vehiCount = wholeNumber(mpModel, row, DepartureTableModel::kVehicles);
        interval.vehiCons = VehicleComposition::findVcByName(
            ghVehicleComposition, cellText(mpModel, row, DepartureTableModel::kComposition));
        if (interval.vehiCons.vehicleConsCode != 0)
            record->intervals.append(interval);
    }
    const QString operName = uiTextTable()[109];
    if (gpScene->mlGDeparturePoint.contains(point)) {
        gpScene->appendOper(new OneOper(operName, new ModifiedItem{mpBackup, GDeparturePoint::kType, point->id(),
                                                                   QPointF(), ModifiedItem::kDataChanged}));
        mpBackup = nullptr;
    } else {
        gpScene->mlGDeparturePoint.append(point);
        for (QGraphicsItem* item : gpScene->items()) {
            if (item->type() == GDeparturePoint::kType)
                item->setSelected(false);
        }
        point->setSelected(true);
        gpScene->addItem(point);
        gpScene->appendOper(new OneOper(operName, new ModifiedItem{nullptr, GDeparturePoint::kType, point->id(),
                                                                   QPointF(), ModifiedItem::kCreated}));
    }
    close();
}

void DeparturePointEditor::closeWindow()
{
    close();
}

void DeparturePointEditor::closeEvent(QCloseEvent* event)
{
    if (mpCurrent && (!gpScene || !gpScene->mlGDeparturePoint.contains(mpCurrent.data()))) {
        DBTools::setIDByTableName(gDB, QStringLiteral("DeparturePoint"), lblID->text().toLong());
        delete mpCurrent.data();
    }
    mpCurrent = nullptr;
    delete mpBackup;
    mpBackup = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void DeparturePointEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        close();
}
