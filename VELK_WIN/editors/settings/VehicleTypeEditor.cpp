#include "VELK_WIN/editors/settings/VehicleTypeEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/settings/SimuRunGuard.h"
#include "VELK_WIN/settings/CustomInputDialog.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kVehicleTypeTitleText = 660;
constexpr int kVehicleTypeCodeHeader = 661;
constexpr int kVehicleTypeNameHeader = 662;
constexpr int kVehicleTypeNewTitle = 663;
constexpr int kVehicleTypeNewLabel = 664;
constexpr int kVehicleTypeBaseHeader = 665;
constexpr int kVehicleTypeWidth = 770;
constexpr int kVehicleTypeHeight = 460;
constexpr int kVehicleTypeWideWidth = 1100;
constexpr int kVehicleTypeWideHeight = 500;
constexpr int kVehicleTypeColumnWidth = 100;
constexpr int kVehicleTypeWideColumnWidth = 150;
// Rows from here on may be removed: the first thirteen are the built-in types.
constexpr int kVehicleTypeFirstRemovableRow = 13;
constexpr int kVehicleTypeBaseCodeCount = 13;
const char* const kVehicleTypeIcon = ":/Resources/images/images/VELK-icons_00.gif";

QString vehicleTypeReal(double value)
{
    return QString::number(value, 'g', 6);
}

QLineEdit* vehicleTypeLineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

VehicleTypeEditor::VehicleTypeEditor(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setWindowTitle(uiTextTable()[kVehicleTypeTitleText]);
    setWindowIcon(QIcon(QString::fromLatin1(kVehicleTypeIcon)));
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(kVehicleTypeWidth / gScreenScaling), int(kVehicleTypeHeight / gScreenScaling));
    createConnection();
    init();
}

VehicleTypeEditor::~VehicleTypeEditor() = default;

void VehicleTypeEditor::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormVehicleTypeEditor"));
    auto* layout = new QVBoxLayout(central);
    auto* banner = new QLabel(tr("车 辆 类 型 编 辑"), central);
    banner->setAlignment(Qt::AlignCenter);
    layout->addWidget(banner);

    auto* body = new QHBoxLayout;
    auto* listGroup = new QGroupBox(tr("车型列表"), central);
    auto* listLayout = new QVBoxLayout(listGroup);
    twVehicleTypeList = new QTableWidget(0, 3, listGroup);
    twVehicleTypeList->setObjectName(QStringLiteral("twVehicleTypeList"));
    listLayout->addWidget(twVehicleTypeList);
    auto* listButtons = new QHBoxLayout;
    btnAdd = new QToolButton(listGroup);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(tr("增加"));
    btnDelete = new QToolButton(listGroup);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setText(tr("删除"));
    listButtons->addStretch();
    listButtons->addWidget(btnAdd);
    listButtons->addWidget(btnDelete);
    listLayout->addLayout(listButtons);
    body->addWidget(listGroup);

    auto* attrGroup = new QGroupBox(tr("车型属性"), central);
    auto* grid = new QGridLayout(attrGroup);
    leCode = vehicleTypeLineEdit("leCode", attrGroup);
    leCode->setReadOnly(true);
    leCode->setEnabled(false);
    leName = vehicleTypeLineEdit("leName", attrGroup);
    leName->setReadOnly(true);
    leName->setEnabled(false);
    leLength = vehicleTypeLineEdit("leLength", attrGroup);
    leLengthSD = vehicleTypeLineEdit("leLengthSD", attrGroup);
    leWidth = vehicleTypeLineEdit("leWidth", attrGroup);
    leWidthSD = vehicleTypeLineEdit("leWidthSD", attrGroup);
    leAvgSpeed = vehicleTypeLineEdit("leAvgSpeed", attrGroup);
    leSpeedSD = vehicleTypeLineEdit("leSpeedSD", attrGroup);
    leAcce = vehicleTypeLineEdit("leAcce", attrGroup);
    leAcceSD = vehicleTypeLineEdit("leAcceSD", attrGroup);
    leDece = vehicleTypeLineEdit("leDece", attrGroup);
    leDeceSD = vehicleTypeLineEdit("leDeceSD", attrGroup);
    leMaxAcce = vehicleTypeLineEdit("leMaxAcce", attrGroup);
    leMaxDece = vehicleTypeLineEdit("leMaxDece", attrGroup);
    leMaxSpeed = vehicleTypeLineEdit("leMaxSpeed", attrGroup);
    checkBoxCommercialVehicle = new QCheckBox(tr("营运车辆"), attrGroup);
    checkBoxCommercialVehicle->setObjectName(QStringLiteral("checkBoxCommercialVehicle"));
    labelMaxPassengerCapacity = new QLabel(tr("核载人数(人)"), attrGroup);
    labelMaxPassengerCapacity->setObjectName(QStringLiteral("labelMaxPassengerCapacity"));
    sbMaxPassengerCapacity = new QSpinBox(attrGroup);
    sbMaxPassengerCapacity->setObjectName(QStringLiteral("sbMaxPassengerCapacity"));
    sbMaxPassengerCapacity->setRange(1, 5000);
    labelInitialPassengerCount = new QLabel(tr("初始载客人数"), attrGroup);
    labelInitialPassengerCount->setObjectName(QStringLiteral("labelInitialPassengerCount"));
    spinBoxInitialPassengerCount = new QSpinBox(attrGroup);
    spinBoxInitialPassengerCount->setObjectName(QStringLiteral("spinBoxInitialPassengerCount"));
    spinBoxInitialPassengerCount->setRange(1, 1);

    // Each value beside its standard deviation.
    const struct
    {
        QString label;
        QWidget* widget;
    } cells[] = {
        {tr("车型编码"), leCode},
        {tr("车型名称"), leName},
        {tr("长度(m)"), leLength},
        {tr("长度标准差(m)"), leLengthSD},
        {tr("宽度(m)"), leWidth},
        {tr("宽度标准差(m)"), leWidthSD},
        {tr("期望速度(km/h)"), leAvgSpeed},
        {tr("期望速度标准差(km/h)"), leSpeedSD},
        {tr("期望加速度(m/s²)"), leAcce},
        {tr("期望加速度标准差(m/s²)"), leAcceSD},
        {tr("期望减速度(m/s²)"), leDece},
        {tr("期望减速度标准差(m/s²)"), leDeceSD},
        {tr("最大加速度(m/s²)"), leMaxAcce},
        {tr("最大减速度(m/s²)"), leMaxDece},
        {tr("最大速度(km/h)"), leMaxSpeed},
    };
    int cell = 0;
    for (const auto& entry : cells) {
        const int row = cell / 2;
        const int column = (cell % 2) * 2;
        grid->addWidget(new QLabel(entry.label, attrGroup), row, column);
        grid->addWidget(entry.widget, row, column + 1);
        ++cell;
    }
    const int passengerRow = (cell + 1) / 2;
    grid->addWidget(checkBoxCommercialVehicle, passengerRow, 0, 1, 2);
    grid->addWidget(labelMaxPassengerCapacity, passengerRow, 2);
    grid->addWidget(sbMaxPassengerCapacity, passengerRow, 3);
    grid->addWidget(labelInitialPassengerCount, passengerRow + 1, 0);
    grid->addWidget(spinBoxInitialPassengerCount, passengerRow + 1, 1);
    body->addWidget(attrGroup);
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

void VehicleTypeEditor::createConnection()
{
    connect(btnAdd, &QToolButton::clicked, this, &VehicleTypeEditor::addOne);
    connect(btnDelete, &QToolButton::clicked, this, &VehicleTypeEditor::deleteOne);
    connect(twVehicleTypeList, &QTableWidget::itemSelectionChanged, this,
            &VehicleTypeEditor::twVehicleTypeListSelectionChanged);
    connect(twVehicleTypeList, &QTableWidget::itemSelectionChanged, this, &VehicleTypeEditor::onTableSelectionChanged);
    connect(btnSave, &QPushButton::clicked, this, &VehicleTypeEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &VehicleTypeEditor::closeWindow);
    connect(sbMaxPassengerCapacity, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &VehicleTypeEditor::capacityChanged);
}

void VehicleTypeEditor::init()
{
    twVehicleTypeList->setHorizontalHeaderLabels({uiTextTable()[kVehicleTypeCodeHeader],
                                                  uiTextTable()[kVehicleTypeNameHeader],
                                                  uiTextTable()[kVehicleTypeBaseHeader]});
    twVehicleTypeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twVehicleTypeList->setSelectionBehavior(QAbstractItemView::SelectRows);
    twVehicleTypeList->setSelectionMode(QAbstractItemView::SingleSelection);
    twVehicleTypeList->verticalHeader()->hide();
    int columnWidth = kVehicleTypeColumnWidth;
    if (ConfigFile::otherLanguage()) {
        resize(int(kVehicleTypeWideWidth / gScreenScaling), int(kVehicleTypeWideHeight / gScreenScaling));
        twVehicleTypeList->setMinimumWidth(500);
        columnWidth = kVehicleTypeWideColumnWidth;
    }
    for (int column = 0; column < 3; ++column)
        twVehicleTypeList->setColumnWidth(column, columnWidth);
    btnDelete->setEnabled(false);

    msPassengerFreeNames.clear();
    msPassengerFreeNames << QStringLiteral("货车") << QStringLiteral("行人") << QStringLiteral("工程车")
                         << QStringLiteral("消防车") << QStringLiteral("救护车") << QStringLiteral("重型货车")
                         << QStringLiteral("Truck") << QStringLiteral("Pedestrian")
                         << QStringLiteral("EngineeringVehicle") << QStringLiteral("FireEngine")
                         << QStringLiteral("Ambulance") << QStringLiteral("BigTruck");
}

void VehicleTypeEditor::openWindow()
{
    empty();
    load();
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void VehicleTypeEditor::empty()
{
    for (QLineEdit* edit : {leCode, leName, leLength, leLengthSD, leWidth, leWidthSD, leAvgSpeed, leSpeedSD, leAcce,
                            leAcceSD, leDece, leDeceSD, leMaxAcce, leMaxDece, leMaxSpeed})
        edit->clear();
    checkBoxCommercialVehicle->setChecked(false);
    sbMaxPassengerCapacity->setValue(1);
    spinBoxInitialPassengerCount->setValue(1);
}

void VehicleTypeEditor::load()
{
    // The list is rebuilt without showing each row's type on the way.
    QSignalBlocker blocker(twVehicleTypeList);
    twVehicleTypeList->clearSelection();
    twVehicleTypeList->setRowCount(0);
    QList<VehicleType> types;
    {
        QReadLocker locker(&VehicleType::mlock);
        types = ghVehicleType.values();
        mhVehicleType = ghVehicleType;
    }
    mhRemovedVehicleType.clear();
    if (!types.isEmpty()) {
        // The first in hash order, as the shared table lists them.
        VehicleType first = mhVehicleType.begin().value();
        fillUi(first);
    }
    std::sort(types.begin(), types.end(),
              [](const VehicleType& a, const VehicleType& b) { return a.vehicleTypeCode < b.vehicleTypeCode; });
    for (const VehicleType& type : qAsConst(types))
        appendRow(type);
}

void VehicleTypeEditor::appendRow(const VehicleType& type)
{
    const int row = twVehicleTypeList->rowCount();
    twVehicleTypeList->insertRow(row);
    twVehicleTypeList->setItem(row, 0, new QTableWidgetItem(QString::number(type.vehicleTypeCode)));
    twVehicleTypeList->setItem(row, 1, new QTableWidgetItem(type.vehicleTypeName));
    twVehicleTypeList->setItem(row, 2, new QTableWidgetItem(QString::number(type.vehicleTypeCodeBase)));
}

int VehicleTypeEditor::rowOfCode(long code) const
{
    const QString text = QString::number(code);
    for (int row = 0; row < twVehicleTypeList->rowCount(); ++row) {
        if (twVehicleTypeList->item(row, 0) && twVehicleTypeList->item(row, 0)->text() == text)
            return row;
    }
    return -1;
}

void VehicleTypeEditor::fillUi(VehicleType& type)
{
    leCode->setText(QString::number(type.vehicleTypeCode));
    leName->setText(type.vehicleTypeName);
    leLength->setText(vehicleTypeReal(type.Length));
    leLengthSD->setText(vehicleTypeReal(type.lengthSD));
    leWidth->setText(vehicleTypeReal(type.width));
    leWidthSD->setText(vehicleTypeReal(type.widthSD));
    leAvgSpeed->setText(vehicleTypeReal(type.avgSpeed));
    leSpeedSD->setText(vehicleTypeReal(type.speedSD));
    leAcce->setText(vehicleTypeReal(type.avgAcce));
    leAcceSD->setText(vehicleTypeReal(type.acceSD));
    leDece->setText(vehicleTypeReal(type.avgDece));
    leDeceSD->setText(vehicleTypeReal(type.deceSD));
    leMaxAcce->setText(vehicleTypeReal(type.maxAcce));
    leMaxDece->setText(vehicleTypeReal(type.maxDece));
    leMaxSpeed->setText(vehicleTypeReal(type.maxSpeed));
    const bool carriesPassengers = !msPassengerFreeNames.contains(type.vehicleTypeName);
    for (QWidget* widget : std::initializer_list<QWidget*>{checkBoxCommercialVehicle, sbMaxPassengerCapacity,
                                                           labelMaxPassengerCapacity, labelInitialPassengerCount,
                                                           spinBoxInitialPassengerCount})
        widget->setEnabled(carriesPassengers);
    if (carriesPassengers) {
        checkBoxCommercialVehicle->setChecked(type.commercialVehicle);
        // The capacity first, so an initial count above it shows as the capacity.
        sbMaxPassengerCapacity->setValue(type.maxPassengerCapacity);
        spinBoxInitialPassengerCount->setMaximum(type.maxPassengerCapacity);
        spinBoxInitialPassengerCount->setValue(type.initialPassengerCount);
    } else {
        checkBoxCommercialVehicle->setChecked(false);
        sbMaxPassengerCapacity->setValue(1);
        spinBoxInitialPassengerCount->setValue(1);
    }
}

void VehicleTypeEditor::fillVt(VehicleType& type)
{
    type.vehicleTypeCode = int(leCode->text().toLong());
    type.vehicleTypeName = leName->text();
    type.Length = leLength->text().toDouble();
    type.lengthSD = leLengthSD->text().toDouble();
    type.width = leWidth->text().toDouble();
    type.widthSD = leWidthSD->text().toDouble();
    type.avgSpeed = leAvgSpeed->text().toDouble();
    type.speedSD = leSpeedSD->text().toDouble();
    type.avgAcce = leAcce->text().toDouble();
    type.acceSD = leAcceSD->text().toDouble();
    type.avgDece = leDece->text().toDouble();
    type.deceSD = leDeceSD->text().toDouble();
    type.maxAcce = leMaxAcce->text().toDouble();
    type.maxDece = leMaxDece->text().toDouble();
    type.maxSpeed = leMaxSpeed->text().toDouble();
    if (!msPassengerFreeNames.contains(type.vehicleTypeName)) {
        type.commercialVehicle = checkBoxCommercialVehicle->isChecked();
        type.maxPassengerCapacity = sbMaxPassengerCapacity->value();
        type.initialPassengerCount = spinBoxInitialPassengerCount->value();
    } else {
        type.commercialVehicle = false;
        type.maxPassengerCapacity = 1;
    }
}

long VehicleTypeEditor::takeOverShown(bool renameRow)
{
    const long code = leCode->text().toLong();
    if (code == 0)
        return 0;
    VehicleType type;
    fillVt(type);
    type.vehicleTypeCodeBase = mhVehicleType.value(code).vehicleTypeCodeBase;
    mhVehicleType.insert(code, type);
    if (renameRow) {
        const int row = rowOfCode(code);
        if (row >= 0)
            twVehicleTypeList->item(row, 1)->setText(leName->text());
    }
    return code;
}

void VehicleTypeEditor::capacityChanged(int capacity)
{
    if (spinBoxInitialPassengerCount->value() > capacity)
        spinBoxInitialPassengerCount->setValue(capacity);
    spinBoxInitialPassengerCount->setMaximum(capacity);
}

void VehicleTypeEditor::twVehicleTypeListSelectionChanged()
{
    const QList<QTableWidgetItem*> selected = twVehicleTypeList->selectedItems();
    if (selected.isEmpty())
        return;
    const long code = twVehicleTypeList->item(selected.first()->row(), 0)->text().toLong();
    if (code == leCode->text().toLong())
        return;
    takeOverShown(true);
    if (mhVehicleType.contains(code)) {
        VehicleType type = mhVehicleType.value(code);
        fillUi(type);
    }
}

void VehicleTypeEditor::onTableSelectionChanged()
{
    const QList<QTableWidgetItem*> selected = twVehicleTypeList->selectedItems();
    if (selected.isEmpty())
        return;
    btnDelete->setEnabled(selected.first()->row() >= kVehicleTypeFirstRemovableRow);
}

void VehicleTypeEditor::addOne()
{
    const long shownCode = takeOverShown(true);
    const long newCode = mhVehicleType.isEmpty() ? 1 : VehicleType::maxVehicleTypeCode(mhVehicleType) + 1;
    const QString proposed = leName->text().isEmpty() ? QString::number(newCode) : leName->text() + QStringLiteral("_");
    QList<int> baseCodes;
    for (int base = 1; base <= kVehicleTypeBaseCodeCount; ++base)
        baseCodes.append(base);

    CustomInputDialog* dialog = CustomInputDialog::instanceWithChoice(this);
    dialog->setWindowTitle(uiTextTable()[kVehicleTypeNewTitle]);
    dialog->setTextAndChoices(uiTextTable()[kVehicleTypeNewLabel], proposed, uiTextTable()[kVehicleTypeBaseHeader],
                              baseCodes, int(shownCode));
    if (dialog->ask() != QDialog::Accepted)
        return;

    VehicleType type;
    if (!leCode->text().isEmpty())
        fillVt(type);
    type.vehicleTypeCode = int(newCode);
    type.vehicleTypeCodeBase = dialog->choiceText().toInt();
    type.vehicleTypeName = dialog->text();

    {
        QSignalBlocker blocker(twVehicleTypeList);
        twVehicleTypeList->clearSelection();
        appendRow(type);
    }
    fillUi(type);
    mhVehicleType.insert(newCode, type);
}

void VehicleTypeEditor::deleteOne()
{
    const QList<QTableWidgetItem*> selected = twVehicleTypeList->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    const long code = twVehicleTypeList->item(row, 0)->text().toLong();
    {
        // Removing the row must not write the removed type back; with no row
        // left selected, the next click shows its type.
        QSignalBlocker blocker(twVehicleTypeList);
        twVehicleTypeList->removeRow(row);
        twVehicleTypeList->clearSelection();
    }
    btnDelete->setEnabled(false);
    if (code == leCode->text().toLong())
        empty();
    if (mhVehicleType.contains(code))
        mhRemovedVehicleType.insert(code, mhVehicleType.take(code));
}

void VehicleTypeEditor::save()
{
    if (SimuRunGuard::refuseWhileRunning(this))
        return;
    takeOverShown(false);
    {
        QWriteLocker locker(&VehicleType::mlock);
        ghVehicleType = mhVehicleType;
    }
    for (auto it = ghVehicleComposition.begin(); it != ghVehicleComposition.end(); ++it) {
        QList<VehicleConsDetail>& details = it.value().details;
        details.erase(std::remove_if(details.begin(), details.end(),
                                     [this](const VehicleConsDetail& detail) {
                                         return mhRemovedVehicleType.contains(detail.vehicleTypeCode);
                                     }),
                      details.end());
    }
    close();
}

void VehicleTypeEditor::closeWindow()
{
    close();
}

void VehicleTypeEditor::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
        save();
        break;
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Tab: {
        const int rows = twVehicleTypeList->rowCount();
        if (rows == 0)
            break;
        // After the last selected row, round to the first; without a
        // selection the first row.
        int last = -1;
        for (QTableWidgetItem* item : twVehicleTypeList->selectedItems())
            last = std::max(last, item->row());
        twVehicleTypeList->selectRow((last + 1) % rows);
        break;
    }
    default:
        event->ignore();
    }
}

void VehicleTypeEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    event->accept();
}
