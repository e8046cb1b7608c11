#include "VELK_WIN/editors/settings/VehicleConsEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/settings/SimuRunGuard.h"
#include "VELK_WIN/editors/settings/VehicleConsDetailItemDelegate.h"
#include "VELK_WIN/editors/settings/VehicleConsDetailTableModel.h"
#include "VELK_WIN/settings/CustomInputDialog.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kConsTitleText = 557;
constexpr int kConsCodeHeader = 558;
constexpr int kConsNameHeader = 559;
constexpr int kConsNewTitle = 560;
constexpr int kConsNewLabel = 561;
constexpr int kConsRepeatedTypeText = 563;
constexpr int kConsNoticeTitle = 564;
constexpr int kConsSameNameText = 565;
constexpr int kConsWidth = 800;
constexpr int kConsHeight = 560;
constexpr int kConsWideWidth = 1000;
constexpr int kConsWideHeight = 500;
const char* const kConsIcon = ":/Resources/images/images/VELK-icons_00.gif";
const char* const kConsListColour = "#787878";

void consNotice(QWidget* parent, const QString& text)
{
    UiPrompt::Message box;
    box.kind = UiPrompt::Kind::Custom;
    box.parent = parent;
    box.title = uiTextTable()[kConsNoticeTitle];
    box.text = text;
    box.buttons = QMessageBox::Yes;
    box.optional = false;
    UiPrompt::message(box);
}

QTableWidgetItem* consListItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setForeground(QColor(QLatin1String(kConsListColour)));
    return item;
}

} // namespace

VehicleConsEditor::VehicleConsEditor(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setWindowTitle(uiTextTable()[kConsTitleText]);
    setWindowIcon(QIcon(QString::fromLatin1(kConsIcon)));
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(kConsWidth / gScreenScaling), int(kConsHeight / gScreenScaling));
    mpDetailModel = new VehicleConsDetailTableModel(this);
    mpDetailDelegate = new VehicleConsDetailItemDelegate(this);
    tvVcdList->setModel(mpDetailModel);
    tvVcdList->setItemDelegate(mpDetailDelegate);
    createConnection();
    init();
    if (ConfigFile::otherLanguage()) {
        resize(int(kConsWideWidth / gScreenScaling), int(kConsWideHeight / gScreenScaling));
        twVcList->setColumnWidth(0, 150);
        twVcList->setColumnWidth(1, 180);
        tvVcdList->setColumnWidth(0, 200);
        tvVcdList->setColumnWidth(1, 150);
    } else {
        tvVcdList->setColumnWidth(0, 110);
        tvVcdList->setColumnWidth(1, 90);
    }
}

VehicleConsEditor::~VehicleConsEditor() = default;

void VehicleConsEditor::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormVehicleConsEditor"));
    auto* layout = new QVBoxLayout(central);
    auto* banner = new QLabel(tr("车 型 组 成 编 辑"), central);
    banner->setAlignment(Qt::AlignCenter);
    layout->addWidget(banner);

    auto* body = new QHBoxLayout;
    auto* listGroup = new QGroupBox(tr("车型组成列表"), central);
    auto* listLayout = new QVBoxLayout(listGroup);
    twVcList = new QTableWidget(0, 2, listGroup);
    twVcList->setObjectName(QStringLiteral("twVcList"));
    listLayout->addWidget(twVcList);
    auto* listButtons = new QHBoxLayout;
    btnAddVC = new QPushButton(tr("添加"), listGroup);
    btnAddVC->setObjectName(QStringLiteral("btnAddVC"));
    btnDeleteVC = new QPushButton(tr("删除"), listGroup);
    btnDeleteVC->setObjectName(QStringLiteral("btnDeleteVC"));
    listButtons->addStretch();
    listButtons->addWidget(btnAddVC);
    listButtons->addWidget(btnDeleteVC);
    listLayout->addLayout(listButtons);
    body->addWidget(listGroup);

    auto* detailGroup = new QGroupBox(tr("车型组成"), central);
    auto* detailLayout = new QVBoxLayout(detailGroup);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(tr("编号"), detailGroup));
    lblID = new QLabel(QStringLiteral("NO"), detailGroup);
    lblID->setObjectName(QStringLiteral("lblID"));
    header->addWidget(lblID);
    header->addWidget(new QLabel(tr("名称"), detailGroup));
    leName = new QLineEdit(detailGroup);
    leName->setObjectName(QStringLiteral("leName"));
    header->addWidget(leName);
    detailLayout->addLayout(header);
    tvVcdList = new QTableView(detailGroup);
    tvVcdList->setObjectName(QStringLiteral("tvVcdList"));
    detailLayout->addWidget(tvVcdList);
    auto* detailButtons = new QHBoxLayout;
    btnAddVT = new QPushButton(tr("添加"), detailGroup);
    btnAddVT->setObjectName(QStringLiteral("btnAddVT"));
    btnDeleteVT = new QPushButton(tr("删除"), detailGroup);
    btnDeleteVT->setObjectName(QStringLiteral("btnDeleteVT"));
    detailButtons->addStretch();
    detailButtons->addWidget(btnAddVT);
    detailButtons->addWidget(btnDeleteVT);
    detailLayout->addLayout(detailButtons);
    body->addWidget(detailGroup);
    layout->addLayout(body);

    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(tr("确定"), central);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(tr("取消"), central);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    setCentralWidget(central);
}

void VehicleConsEditor::createConnection()
{
    connect(btnAddVC, &QPushButton::clicked, this, &VehicleConsEditor::addVc);
    connect(btnDeleteVC, &QPushButton::clicked, this, &VehicleConsEditor::deleteVc);
    connect(btnAddVT, &QPushButton::clicked, this, &VehicleConsEditor::addVcd);
    connect(btnDeleteVT, &QPushButton::clicked, this, &VehicleConsEditor::deleteVcd);
    connect(btnSave, &QPushButton::clicked, this, &VehicleConsEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &VehicleConsEditor::closeWindow);
    connect(twVcList, &QTableWidget::clicked, this, &VehicleConsEditor::twVcListClicked);
    connect(leName, &QLineEdit::textEdited, this, &VehicleConsEditor::onNameEdited);
}

void VehicleConsEditor::init()
{
    twVcList->setHorizontalHeaderLabels({uiTextTable()[kConsCodeHeader], uiTextTable()[kConsNameHeader]});
    twVcList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twVcList->setSelectionBehavior(QAbstractItemView::SelectRows);
    twVcList->setSelectionMode(QAbstractItemView::SingleSelection);
    twVcList->verticalHeader()->hide();
    twVcList->setColumnWidth(0, 100);
    twVcList->setColumnWidth(1, 100);
    for (int column = 0; column < 3; ++column)
        tvVcdList->setColumnWidth(column, 80);
}

void VehicleConsEditor::openWindow()
{
    empty();
    load();
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void VehicleConsEditor::empty()
{
    mpDetailModel->removeRows(0, mpDetailModel->rowCount());
    lblID->clear();
    leName->clear();
    twVcList->setRowCount(0);
    mhVehicleComposition.clear();
}

void VehicleConsEditor::load()
{
    mhVehicleComposition = ghVehicleComposition;
    QList<VehicleComposition> compositions = mhVehicleComposition.values();
    std::sort(compositions.begin(), compositions.end(), [](const VehicleComposition& a, const VehicleComposition& b) {
        return a.vehicleConsCode < b.vehicleConsCode;
    });
    for (const VehicleComposition& composition : qAsConst(compositions))
        appendListRow(composition);
    if (!compositions.isEmpty())
        fillUi(compositions.first());
}

void VehicleConsEditor::appendListRow(const VehicleComposition& composition)
{
    const int row = twVcList->rowCount();
    twVcList->insertRow(row);
    twVcList->setItem(row, 0, consListItem(QString::number(composition.vehicleConsCode)));
    twVcList->setItem(row, 1, consListItem(composition.name));
}

int VehicleConsEditor::listRowOfCode(const QString& code) const
{
    for (int row = 0; row < twVcList->rowCount(); ++row) {
        if (twVcList->item(row, 0) && twVcList->item(row, 0)->text() == code)
            return row;
    }
    return -1;
}

void VehicleConsEditor::fillUi(VehicleComposition& composition)
{
    lblID->setText(QString::number(composition.vehicleConsCode));
    leName->setText(composition.name);
    mpDetailModel->removeRows(0, mpDetailModel->rowCount());
    for (const VehicleConsDetail& detail : qAsConst(composition.details)) {
        auto* code = new QStandardItem(lblID->text());
        code->setEnabled(false);
        const QString typeName = VehicleType::findVeicleType(ghVehicleType, long(detail.vehicleTypeCode)).vehicleTypeName;
        mpDetailModel->appendRow(
            {code, new QStandardItem(typeName), new QStandardItem(QString::number(detail.proportion, 'g', 6))});
    }
}

void VehicleConsEditor::fillVc(VehicleComposition& composition)
{
    composition.vehicleConsCode = int(lblID->text().toLong());
    composition.name = leName->text();
    nameChanged(composition.name);
    composition.details.clear();
    for (int row = 0; row < mpDetailModel->rowCount(); ++row) {
        VehicleConsDetail detail;
        detail.vehicleConsCode = mpDetailModel->item(row, 0)->text().toInt();
        detail.vehicleTypeCode =
            VehicleType::findVeicleType(ghVehicleType, mpDetailModel->item(row, 1)->text()).vehicleTypeCode;
        detail.proportion = mpDetailModel->item(row, 2)->data(Qt::EditRole).toDouble();
        // A type listed twice keeps its first row.
        if (composition.exits(detail.vehicleConsCode, detail.vehicleTypeCode))
            continue;
        composition.details.append(detail);
    }
}

void VehicleConsEditor::nameChanged(const QString& name)
{
    const int row = listRowOfCode(lblID->text());
    if (row >= 0)
        twVcList->setItem(row, 1, consListItem(name));
}

void VehicleConsEditor::takeOverShown()
{
    if (lblID->text().isEmpty())
        return;
    VehicleComposition composition;
    fillVc(composition);
    auto it = mhVehicleComposition.find(composition.vehicleConsCode);
    if (it == mhVehicleComposition.end())
        return;
    composition.IsDefault = it->IsDefault;
    *it = composition;
}

void VehicleConsEditor::twVcListClicked(const QModelIndex& index)
{
    if (!index.isValid() || !twVcList->item(index.row(), 0))
        return;
    const QString code = twVcList->item(index.row(), 0)->text();
    if (code == lblID->text())
        return;
    takeOverShown();
    VehicleComposition composition = mhVehicleComposition.value(code.toLong());
    fillUi(composition);
}

void VehicleConsEditor::onNameEdited(const QString& text)
{
    const int row = listRowOfCode(lblID->text());
    if (row < 0)
        return;
    twVcList->item(row, 1)->setText(text);
    auto it = mhVehicleComposition.find(lblID->text().toLong());
    if (it != mhVehicleComposition.end())
        it->name = text;
}

void VehicleConsEditor::addVc()
{
    takeOverShown();
    long newCode = 1;
    if (!mhVehicleComposition.isEmpty()) {
        const QList<long> codes = mhVehicleComposition.keys();
        newCode = *std::max_element(codes.cbegin(), codes.cend()) + 1;
    }
    CustomInputDialog* dialog = CustomInputDialog::instance(this);
    dialog->setWindowTitle(uiTextTable()[kConsNewTitle]);
    dialog->setLabelAndText(uiTextTable()[kConsNewLabel], QString::number(newCode));
    if (dialog->ask() != QDialog::Accepted)
        return;
    const QString name = dialog->text();
    if (VehicleComposition::vcNameList(mhVehicleComposition).contains(name, Qt::CaseSensitive)) {
        consNotice(this, uiTextTable()[kConsSameNameText]);
        return;
    }
    VehicleComposition composition;
    composition.vehicleConsCode = int(newCode);
    composition.name = name;
    composition.IsDefault = false;
    mhVehicleComposition.insert(newCode, composition);
    appendListRow(composition);
    lblID->setText(QString::number(newCode));
    leName->setText(name);
    mpDetailModel->removeRows(0, mpDetailModel->rowCount());
    twVcList->selectRow(twVcList->rowCount() - 1);
}

void VehicleConsEditor::deleteVc()
{
    const QModelIndex current = twVcList->currentIndex();
    if (!current.isValid() || !twVcList->item(current.row(), 0))
        return;
    const QString code = twVcList->item(current.row(), 0)->text();
    if (code == lblID->text()) {
        lblID->clear();
        leName->clear();
        mpDetailModel->removeRows(0, mpDetailModel->rowCount());
    }
    twVcList->removeRow(current.row());
    mhVehicleComposition.remove(code.toLong());
    twVcListClicked(twVcList->currentIndex());
}

void VehicleConsEditor::addVcd()
{
    if (lblID->text().isEmpty() || ghVehicleType.isEmpty())
        return;
    const VehicleType type =
        VehicleType::findVeicleType(ghVehicleType, gSpecialWords.getWord(QStringLiteral("小客车")));
    auto* code = new QStandardItem(lblID->text());
    code->setEnabled(false);
    mpDetailModel->appendRow({code, new QStandardItem(type.vehicleTypeName), new QStandardItem(QStringLiteral("1"))});
}

void VehicleConsEditor::deleteVcd()
{
    const QModelIndex current = tvVcdList->currentIndex();
    if (tvVcdList->selectionModel()->selectedIndexes().size() != 1 || !current.isValid())
        return;
    mpDetailModel->removeRow(current.row());
}

void VehicleConsEditor::save()
{
    if (SimuRunGuard::refuseWhileRunning(this))
        return;
    takeOverShown();
    for (auto it = mhVehicleComposition.cbegin(); it != mhVehicleComposition.cend(); ++it) {
        QSet<int> seen;
        for (const VehicleConsDetail& detail : it->details) {
            if (seen.contains(detail.vehicleTypeCode)) {
                consNotice(this, uiTextTable()[kConsRepeatedTypeText].arg(it->vehicleConsCode));
                return;
            }
            seen.insert(detail.vehicleTypeCode);
        }
    }
    ghVehicleComposition = mhVehicleComposition;
    refreshDepartureIntervals();
    close();
}

void VehicleConsEditor::refreshDepartureIntervals()
{
    if (!gpScene)
        return;
    for (GDeparturePoint* point : qAsConst(gpScene->mlGDeparturePoint)) {
        if (!point->mpDeparturePoint || point->mpDeparturePoint->intervals.isEmpty())
            continue;
        QList<DepartureInterval> refreshed;
        for (const DepartureInterval& old : qAsConst(point->mpDeparturePoint->intervals)) {
            const auto composition = ghVehicleComposition.constFind(old.vehiCons.vehicleConsCode);
            if (composition == ghVehicleComposition.cend())
                continue;
            DepartureInterval interval;
            interval.departureIntervalD = old.departureIntervalD;
            // Not stored; kept so the periods keep their start times.
            interval.startTime = old.startTime;
            interval.interval = old.interval;
            interval.vehiCount = old.vehiCount;
            interval.vehiCons = *composition;
            refreshed.append(interval);
        }
        point->mpDeparturePoint->intervals = refreshed;
    }
}

void VehicleConsEditor::closeWindow()
{
    close();
}

void VehicleConsEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        event->ignore();
}

void VehicleConsEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    event->accept();
}
