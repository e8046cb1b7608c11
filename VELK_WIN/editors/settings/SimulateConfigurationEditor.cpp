#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/CallDbResult.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kSimuConfigTitleText = 460;
constexpr int kSimuConfigNoticeText = 480;   // "提示"
constexpr int kSimuConfigErrorText = 149;    // "错误信息"
constexpr int kSimuConfigWidth = 400;
constexpr int kSimuConfigHeight = 503;
const char* const kSimuConfigIcon = ":/Resources/images/images/VELK-icons_00.gif";

QRadioButton* simuConfigRadio(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A group holding a "是"/"否" pair; the pair is exclusive within the group.
QGroupBox* simuConfigYesNoGroup(const QString& title, QRadioButton* yes, QRadioButton* no, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    yes->setParent(group);
    no->setParent(group);
    layout->addWidget(yes);
    layout->addWidget(no);
    return group;
}

} // namespace

SimulateConfigurationEditor::SimulateConfigurationEditor(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setWindowTitle(uiTextTable()[kSimuConfigTitleText]);
    setWindowIcon(QIcon(QString::fromLatin1(kSimuConfigIcon)));
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(kSimuConfigWidth / gScreenScaling), int(kSimuConfigHeight / gScreenScaling));
    // A positive whole number without a leading zero.
    mpLeAcceMutiplesMax->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9]\\d*$")), mpLeAcceMutiplesMax));

    connect(mpBtnSave, &QPushButton::clicked, this, &SimulateConfigurationEditor::save);
    connect(mpBtnCancel, &QPushButton::clicked, this, &SimulateConfigurationEditor::closeWindows);
    connect(mpCkbNotLimit, &QCheckBox::clicked, this, &SimulateConfigurationEditor::limitInterval);
    connect(mpLeSimuInterval, &QLineEdit::textChanged, this, &SimulateConfigurationEditor::intervalChanged);
}

SimulateConfigurationEditor::~SimulateConfigurationEditor() = default;

void SimulateConfigurationEditor::buildForm()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* title = new QLabel(tr("仿真参数配置"), central);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* durationRow = new QHBoxLayout;
    mpLblSimuInterval = new QLabel(tr("仿真时间(s)"), central);
    mpLeSimuInterval = new QLineEdit(central);
    mpLeSimuInterval->setObjectName(QStringLiteral("leSimuInterval"));
    mpCkbNotLimit = new QCheckBox(tr("不限时长"), central);
    mpCkbNotLimit->setObjectName(QStringLiteral("ckbNotLimit"));
    durationRow->addWidget(mpLblSimuInterval);
    durationRow->addWidget(mpLeSimuInterval);
    durationRow->addWidget(mpCkbNotLimit);
    layout->addLayout(durationRow);

    mpRbtnRecordTraceYes = simuConfigRadio("rbtnRecordTraceYes", tr("是"), central);
    mpRbtnRecordTraceNo = simuConfigRadio("rbtnRecordTraceNo", tr("否"), central);
    mpGbRecordTrace = simuConfigYesNoGroup(tr("是否输出车辆轨迹"), mpRbtnRecordTraceYes, mpRbtnRecordTraceNo, central);
    mpRbtnRecordTraceNo->setChecked(true);
    layout->addWidget(mpGbRecordTrace);

    mpRbtnRecordPedestrianTraceYes = simuConfigRadio("rbtnRecordPedestrianTraceYes", tr("是"), central);
    mpRbtnRecordPedestrianTraceNo = simuConfigRadio("rbtnRecordPedestrianTraceNo", tr("否"), central);
    mpGbRecordPedestrianTrace = simuConfigYesNoGroup(tr("是否输出行人轨迹"), mpRbtnRecordPedestrianTraceYes,
                                                     mpRbtnRecordPedestrianTraceNo, central);
    layout->addWidget(mpGbRecordPedestrianTrace);

    mpGbAcce = new QGroupBox(tr("加速设置"), central);
    auto* acceLayout = new QHBoxLayout(mpGbAcce);
    mpChbAutoAcce = new QCheckBox(tr("自动加速"), mpGbAcce);
    mpChbAutoAcce->setObjectName(QStringLiteral("chbAutoAcce"));
    mpChbAutoAcce->setEnabled(false);
    mpLeAcceMutiplesMax = new QLineEdit(mpGbAcce);
    mpLeAcceMutiplesMax->setObjectName(QStringLiteral("leAcceMutiplesMax"));
    acceLayout->addWidget(mpChbAutoAcce);
    acceLayout->addWidget(new QLabel(tr("最大加速倍数"), mpGbAcce));
    acceLayout->addWidget(mpLeAcceMutiplesMax);
    layout->addWidget(mpGbAcce);

    mpGbAccuracy = new QGroupBox(tr("仿真精度设置"), central);
    auto* accuracyLayout = new QHBoxLayout(mpGbAccuracy);
    mpSpbAccuracy = new QSpinBox(mpGbAccuracy);
    mpSpbAccuracy->setObjectName(QStringLiteral("spbAccuracy"));
    mpSpbAccuracy->setRange(2, 50);
    mpSpbAccuracy->setValue(20);
    mpSpbAccuracy->setToolTip(tr("可设置2-50，建议大于5次"));
    accuracyLayout->addWidget(new QLabel(tr("每仿真秒计算次数"), mpGbAccuracy));
    accuracyLayout->addWidget(mpSpbAccuracy);
    layout->addWidget(mpGbAccuracy);

    mpGbRandSeed = new QGroupBox(tr("随机数种子"), central);
    auto* seedLayout = new QHBoxLayout(mpGbRandSeed);
    mpLeRandSeed = new QLineEdit(mpGbRandSeed);
    mpLeRandSeed->setObjectName(QStringLiteral("leRandSeed"));
    mpLeRandSeed->setInputMask(QStringLiteral("9999"));
    mpLeRandSeed->setMaxLength(4);
    mpLeRandSeed->setText(QStringLiteral("0"));
    seedLayout->addWidget(new QLabel(tr("种子"), mpGbRandSeed));
    seedLayout->addWidget(mpLeRandSeed);
    layout->addWidget(mpGbRandSeed);

    mpGbThreadCount = new QGroupBox(tr("线程数设置"), central);
    auto* threadLayout = new QHBoxLayout(mpGbThreadCount);
    mpCbxThreadCount = new QComboBox(mpGbThreadCount);
    mpCbxThreadCount->setObjectName(QStringLiteral("cbxThreadCount"));
    mpCbxThreadCount->addItem(QStringLiteral("1"));
    threadLayout->addWidget(new QLabel(tr("线程数"), mpGbThreadCount));
    threadLayout->addWidget(mpCbxThreadCount);
    layout->addWidget(mpGbThreadCount);

    auto* buttons = new QHBoxLayout;
    mpBtnSave = new QPushButton(tr("确定"), central);
    mpBtnSave->setObjectName(QStringLiteral("btnSave"));
    mpBtnCancel = new QPushButton(tr("取消"), central);
    mpBtnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(mpBtnSave);
    buttons->addWidget(mpBtnCancel);
    layout->addLayout(buttons);

    setCentralWidget(central);
}

int SimulateConfigurationEditor::offeredThreadCount(int idealThreads)
{
    return idealThreads > 1 ? idealThreads - 1 : 1;
}

void SimulateConfigurationEditor::openWindow()
{
    if (gSimuConfig.mSimuTimeInterval != 0) {
        mpCkbNotLimit->setChecked(false);
        mpLeSimuInterval->setText(QString::number(gSimuConfig.mSimuTimeInterval));
    } else {
        mpCkbNotLimit->setChecked(true);
    }
    (gSimuConfig.mbRecordTrace ? mpRbtnRecordTraceYes : mpRbtnRecordTraceNo)->setChecked(true);
    (gSimuConfig.mbRecordPedestrianTrace ? mpRbtnRecordPedestrianTraceYes : mpRbtnRecordPedestrianTraceNo)
        ->setChecked(true);
    mpChbAutoAcce->setChecked(gSimuConfig.mbAutoAcce);
    mpLeAcceMutiplesMax->setText(QString::number(gSimuConfig.mAcceMultiples.load(), 'g', 6));
    mpSpbAccuracy->setValue(gSimuConfig.mSimuAccuracy);
    mpLeRandSeed->setText(QString::number(quint32(gSimuConfig.mRandSeed)));

    const int offered = offeredThreadCount(QThread::idealThreadCount());
    mpCbxThreadCount->clear();
    for (int count = 1; count <= offered; ++count)
        mpCbxThreadCount->addItem(QString::number(count));
    // A stored count the machine does not offer (for example from the
    // configuration file) would save 0 threads; the run needs at least one,
    // so the nearest offered count is shown instead.
    const int threads = qBound(1, gSimuConfig.mThreadCount, offered);
    mpCbxThreadCount->setCurrentIndex(mpCbxThreadCount->findText(QString::number(threads)));

    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void SimulateConfigurationEditor::setSimuRunning(bool running)
{
    const bool enabled = !running;
    mpLblSimuInterval->setEnabled(enabled);
    mpLeSimuInterval->setEnabled(enabled);
    mpCkbNotLimit->setEnabled(enabled);
    mpGbRecordTrace->setEnabled(enabled);
    mpGbAccuracy->setEnabled(enabled);
    mpGbRandSeed->setEnabled(enabled);
    mpGbThreadCount->setEnabled(enabled);
}

void SimulateConfigurationEditor::setCbxThreadCountEnabled(bool enabled)
{
    mpCbxThreadCount->setEnabled(enabled);
}

void SimulateConfigurationEditor::setSpbAcuracyEnabled(bool enabled)
{
    mpSpbAccuracy->setEnabled(enabled);
}

void SimulateConfigurationEditor::limitInterval()
{
    if (mpCkbNotLimit->isChecked())
        mpLeSimuInterval->setText(QStringLiteral("0"));
}

void SimulateConfigurationEditor::intervalChanged()
{
    mpCkbNotLimit->setChecked(mpLeSimuInterval->text().toInt() == 0);
}

void SimulateConfigurationEditor::save()
{
    // The main window divides by the factor when it times its refresh, so
    // an empty (unfinished) or zero factor is refused before anything changes.
    const int acceMultiples = mpLeAcceMutiplesMax->text().toInt();
    if (acceMultiples < 1) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Warning;
        box.parent = this;
        box.title = uiTextTable()[kSimuConfigNoticeText];
        box.text = tr("最大加速倍数须为正整数");
        box.optional = false;
        UiPrompt::message(box);
        mpLeAcceMutiplesMax->setFocus();
        return;
    }

    gSimuConfig.mSimuTimeInterval = mpCkbNotLimit->isChecked() ? 0 : mpLeSimuInterval->text().toInt();
    gSimuConfig.mbRecordTrace = mpRbtnRecordTraceYes->isChecked();
    gSimuConfig.mbRecordPedestrianTrace = mpRbtnRecordPedestrianTraceYes->isChecked();
    gSimuConfig.mbAutoAcce = mpChbAutoAcce->isChecked();
    // The run reads the factor while it goes on: through the record's own
    // serialised setter, which stores into its atomic.
    gSimuConfig.setAcceMultiples(acceMultiples);
    gSimuConfig.mSimuAccuracy = mpSpbAccuracy->value();
    gSimuConfig.mThreadCount = std::max(1, mpCbxThreadCount->currentText().toInt());
    gSimuConfig.mRandSeed = int(mpLeRandSeed->text().toUInt());

    const int failuresBefore = DBTools::mlCallDbResult.size();
    if (!DBTools::saveSimuConfiguration(gDB, gNet.id(), gSimuConfig, true)) {
        // The settings are in force for this session; the user learns that
        // the network file does not hold them.
        QString detail;
        if (DBTools::mlCallDbResult.size() > failuresBefore)
            detail = DBTools::mlCallDbResult.last().errorText;
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Critical;
        box.parent = this;
        box.title = uiTextTable()[kSimuConfigErrorText];
        box.text = tr("仿真参数未能写入路网文件。") + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail);
        box.optional = false;
        UiPrompt::message(box);
    }
    close();
    emit simulateConfigChanged();
}

void SimulateConfigurationEditor::closeWindows()
{
    close();
}

void SimulateConfigurationEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        event->ignore();
}

void SimulateConfigurationEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    event->accept();
}
