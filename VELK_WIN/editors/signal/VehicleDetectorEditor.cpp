#include "VELK_WIN/editors/signal/VehicleDetectorEditor.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/VehicleDetectorTableModel.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

double detectorEditorScale()
{
    // Metres per scene unit; a missing or empty scale leaves values as they are.
    const Configuration* config = gNet.config();
    return config && config->scale > 0.0 ? config->scale : 1.0;
}

QString detectorEditorMetres(double sceneUnits)
{
    return QString::number(sceneUnits * detectorEditorScale(), 'g', 6);
}

} // namespace

VehicleDetectorEditor::VehicleDetectorEditor(QWidget* parent) : QMainWindow(parent)
{
    buildForm();
    setWindowTitle(uiTextTable()[569]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    resize(409, 526);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    mpVehiTypeModel = new VehicleDetectorTableModel(nullptr);
    mpTableView->setModel(mpVehiTypeModel);
    connect(mpCmbSignalGroupName, &QComboBox::currentTextChanged, this, &VehicleDetectorEditor::doSignalGroupChanged);
}

VehicleDetectorEditor::~VehicleDetectorEditor()
{
    delete mpVehiTypeModel;
}

void VehicleDetectorEditor::buildForm()
{
    mpCentralWidget = new QWidget(this);
    mpCentralWidget->setObjectName(QStringLiteral("FormVehicleDetectorEditor"));
    setCentralWidget(mpCentralWidget);
    auto* layout = new QVBoxLayout(mpCentralWidget);

    auto* titleFrame = new QFrame(mpCentralWidget);
    titleFrame->setFrameShadow(QFrame::Raised);
    auto* titleRow = new QHBoxLayout(titleFrame);
    auto* title = new QLabel(QStringLiteral("检测器编辑"), titleFrame);
    title->setFont(QFont(QStringLiteral("黑体"), 11));
    titleRow->addStretch();
    titleRow->addWidget(title);
    titleRow->addStretch();
    layout->addWidget(titleFrame);

    auto* gridFrame = new QFrame(mpCentralWidget);
    gridFrame->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(gridFrame);
    auto label = [&](const char* name, const QString& text, int row, int column) {
        auto* widget = new QLabel(text, gridFrame);
        widget->setObjectName(QLatin1String(name));
        grid->addWidget(widget, row, column);
    };
    auto line = [&](const char* name, int row, int column, bool readOnly) {
        auto* edit = new QLineEdit(gridFrame);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        grid->addWidget(edit, row, column);
        return edit;
    };
    auto combo = [&](const char* name, int row, int column) {
        auto* box = new QComboBox(gridFrame);
        box->setObjectName(QLatin1String(name));
        box->setEditable(false);
        grid->addWidget(box, row, column);
        return box;
    };
    label("label_8", QStringLiteral("路段ID"), 0, 0);
    mpLeRoadId = line("leRoadId", 0, 1, true);
    label("label_9", QStringLiteral("车道序号"), 0, 2);
    mpLeLaneNumber = line("leLaneNumber", 0, 3, true);
    label("label_2", QStringLiteral("检测器ID"), 1, 0);
    mpLeId = line("leId", 1, 1, true);
    label("label_3", QStringLiteral("检测器名称"), 1, 2);
    mpLeName = line("leName", 1, 3, false);
    label("label_4", QStringLiteral("信号灯组名"), 2, 0);
    mpCmbSignalGroupName = combo("cmbSignalGroupName", 2, 1);
    label("label_5", QStringLiteral("相位序号"), 2, 2);
    mpCmbPhaseNumber = combo("cmbPhaseNumber", 2, 3);
    label("label_6", QStringLiteral("长度(m)"), 3, 0);
    mpLeLength = line("leLength", 3, 1, false);
    label("label_7", QStringLiteral("距离终点(m)"), 3, 2);
    mpLeDist = line("leDist", 3, 3, false);
    label("label_12", QStringLiteral("最大绿时(s)"), 4, 0);
    mpLeMaxGTime = line("leMaxGTime", 4, 1, false);
    label("label_10", QStringLiteral("检测器类型"), 6, 0);
    auto* typeFrame = new QFrame(gridFrame);
    auto* typeRow = new QHBoxLayout(typeFrame);
    const QString typeTexts[] = {QStringLiteral("标准检测器"), QStringLiteral("脉冲检测器"), QStringLiteral("占有检测器")};
    const QString typeNames[] = {QStringLiteral("radioButton1"), QStringLiteral("radioButton2"),
                                 QStringLiteral("radioButton3")};
    for (int i = 0; i < 3; ++i) {
        mpRadio[i] = new QRadioButton(typeTexts[i], typeFrame);
        mpRadio[i]->setObjectName(typeNames[i]);
        typeRow->addWidget(mpRadio[i]);
    }
    mpRadio[0]->setChecked(true);
    grid->addWidget(typeFrame, 6, 1, 1, 3);
    layout->addWidget(gridFrame);

    auto* typesFrame = new QFrame(mpCentralWidget);
    auto* typesLayout = new QVBoxLayout(typesFrame);
    auto* typesLabel = new QLabel(QStringLiteral("检测车辆类型"), typesFrame);
    typesLabel->setObjectName(QStringLiteral("label_11"));
    typesLayout->addWidget(typesLabel);
    mpTableView = new QTableView(typesFrame);
    mpTableView->setObjectName(QStringLiteral("tableView"));
    typesLayout->addWidget(mpTableView);
    layout->addWidget(typesFrame);

    auto* buttonFrame = new QFrame(mpCentralWidget);
    auto* buttons = new QHBoxLayout(buttonFrame);
    buttons->addStretch();
    auto* saveButton = new QPushButton(QStringLiteral("确定"), buttonFrame);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto* cancelButton = new QPushButton(QStringLiteral("取消"), buttonFrame);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addWidget(buttonFrame);
    connect(saveButton, &QPushButton::clicked, this, &VehicleDetectorEditor::save);
    connect(cancelButton, &QPushButton::clicked, this, &VehicleDetectorEditor::closeWindow);
}

void VehicleDetectorEditor::openWindow(GVehicleDetector* detector, bool bNew)
{
    mbNewDetector = bNew;
    mpGVehicleDetector = detector;
    emptyUi();
    fillUi();
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void VehicleDetectorEditor::fillPhaseNumbers(const QString& planName)
{
    SignalPlan* plan = gpScene ? gpScene->findSignalPlanByName(planName) : nullptr;
    if (!plan)
        return;
    mpCmbPhaseNumber->clear();
    mpCmbPhaseNumber->clearEditText();
    // A phase's number is its position in the plan, from 1 (as the run reads it).
    for (int i = 0; i < plan->getPhases().size(); ++i)
        mpCmbPhaseNumber->addItem(QString::number(i + 1));
}

void VehicleDetectorEditor::emptyUi()
{
    mpCmbSignalGroupName->clear();
    for (SignalController* controller : gpScene ? gpScene->mlSignalController : QList<SignalController*>()) {
        for (SignalPlan* plan : controller ? controller->getPlans() : QList<SignalPlan*>())
            mpCmbSignalGroupName->addItem(plan->name());
    }
    mpLeId->clear();
    mpLeName->clear();
    mpLeDist->setText(QStringLiteral("0"));
    mpLeLength->setText(QStringLiteral("1"));
    mpLeRoadId->clear();
    mpLeLaneNumber->clear();
    mpRadio[0]->setChecked(true);
    // Until the detector's plan is known, the numbers of the plan shown.
    mpCmbPhaseNumber->clear();
    fillPhaseNumbers(mpCmbSignalGroupName->currentText());

    QList<DetectorVehiTypeRow> rows;
    for (auto it = ghVehicleType.cbegin(); it != ghVehicleType.cend(); ++it)
        rows.append({qint32(it.key()), it.value().vehicleTypeName, false});
    std::sort(rows.begin(), rows.end(),
              [](const DetectorVehiTypeRow& a, const DetectorVehiTypeRow& b) { return a.code < b.code; });
    mpVehiTypeModel->setVehicleTypes(rows);
}

void VehicleDetectorEditor::fillUi()
{
    VehicleDetector* record = mpGVehicleDetector ? mpGVehicleDetector->mpVehicleDetector : nullptr;
    if (!record)
        return;
    if (SignalPlan* plan = gpScene ? gpScene->findSignalPlanById(record->signalGroupID) : nullptr) {
        mpCmbSignalGroupName->setCurrentText(plan->name());
        mpCmbPhaseNumber->clear();
        for (int i = 0; i < plan->getPhases().size(); ++i)
            mpCmbPhaseNumber->addItem(QString::number(i + 1));
        const int index = mpCmbPhaseNumber->findText(QString::number(record->phaseNumber));
        if (index >= 0)
            mpCmbPhaseNumber->setCurrentIndex(index);
    }
    mpLeId->setText(QString::number(record->vehicleDetectorId));
    mpLeName->setText(record->name);
    mpLeDist->setText(detectorEditorMetres(record->distToTerminal));
    mpLeLength->setText(detectorEditorMetres(record->length));
    mpLeMaxGTime->setText(QString::number(record->maxGreen));
    mpLeRoadId->setText(QString::number(record->roadId));
    mpLeLaneNumber->setText(QString::number(record->laneNumber));
    if (record->type == uiTextTable()[570])
        mpRadio[0]->setChecked(true);
    else if (record->type == uiTextTable()[571])
        mpRadio[1]->setChecked(true);
    else
        mpRadio[2]->setChecked(true);
    QList<DetectorVehiTypeRow> rows = mpVehiTypeModel->vehicleTypes();
    for (const VehicleType& type : qAsConst(record->vehiTypes)) {
        for (DetectorVehiTypeRow& row : rows) {
            if (row.code == type.vehicleTypeCode) {
                row.checked = true;
                break;
            }
        }
    }
    mpVehiTypeModel->setVehicleTypes(rows);
}

void VehicleDetectorEditor::doSignalGroupChanged(QString name)
{
    fillPhaseNumbers(name);
}

void VehicleDetectorEditor::fillObject()
{
    VehicleDetector* record = mpGVehicleDetector ? mpGVehicleDetector->mpVehicleDetector : nullptr;
    if (!record)
        return;
    if (SignalPlan* plan = gpScene ? gpScene->findSignalPlanByName(mpCmbSignalGroupName->currentText()) : nullptr) {
        record->signalGroupID = int(plan->id());
        record->phaseNumber = mpCmbPhaseNumber->currentText().toInt();
    }
    const double scale = detectorEditorScale();
    record->name = mpLeName->text();
    record->length = mpLeLength->text().toDouble() / scale;
    record->distToTerminal = mpLeDist->text().toDouble() / scale;
    record->maxGreen = mpLeMaxGTime->text().toInt();
    for (QRadioButton* radio : mpRadio) {
        if (radio->isChecked())
            record->type = radio->text();
    }
    record->vehiTypes.clear();
    for (const DetectorVehiTypeRow& row : mpVehiTypeModel->vehicleTypes()) {
        if (row.checked)
            record->vehiTypes.append(VehicleType::findVeicleType(ghVehicleType, row.code));
    }
    mpGVehicleDetector->adjust();
}

void VehicleDetectorEditor::save()
{
    fillObject();
    if (mpGVehicleDetector && mbNewDetector && gpScene) {
        gpScene->mlGVehicleDetector.append(mpGVehicleDetector);
        gpScene->addItem(mpGVehicleDetector);
    }
    // Kept: closing no longer takes it out.
    mbNewDetector = false;
    close();
}

void VehicleDetectorEditor::closeWindow()
{
    close();
}

void VehicleDetectorEditor::closeEvent(QCloseEvent* event)
{
    // A new detector not saved goes, however the window is closed (it stands
    // on its link from its making). The window records no undo operation.
    if (mpGVehicleDetector && mbNewDetector && gpScene)
        gpScene->removeGVehicleDetector(mpGVehicleDetector, nullptr, false);
    mpGVehicleDetector = nullptr;
    mbNewDetector = false;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
