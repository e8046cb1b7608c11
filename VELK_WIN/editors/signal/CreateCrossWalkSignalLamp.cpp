#include "VELK_WIN/editors/signal/CreateCrossWalkSignalLamp.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/SignalLampGeometry.h"
#include "VELK_WIN/editors/signal/signalphaseselect.h"

#include <QtGui/QIcon>
#include <QtGui/QPen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsPathItem>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kCrossWalkLampIdTable = QStringLiteral("SignalLamp");
} // namespace

CreateCrossWalkSignalLamp::CreateCrossWalkSignalLamp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CreateCrossWalkSignalLamp"));
    resize(529, 190);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("人行横道ID"), this));
    mpCrossWalkIdLabel = new QLabel(QStringLiteral("0"), this);
    mpCrossWalkIdLabel->setObjectName(QStringLiteral("crossWalkIdLabel"));
    header->addWidget(mpCrossWalkIdLabel);
    header->addStretch();
    layout->addLayout(header);
    auto* group = new QGroupBox(QStringLiteral("应用方向"), this);
    group->setObjectName(QStringLiteral("groupBox_2"));
    auto* groupLayout = new QVBoxLayout(group);
    mPositive = buildPanel({QStringLiteral("positiveFrame"), QStringLiteral("positiveCheckBox"),
                            QStringLiteral("positiveIdLabel"), QStringLiteral("positiveNameLineEdit"),
                            QStringLiteral("positiveSignalMachineComboBox"),
                            QStringLiteral("selectPositivePhasePushButton")},
                           QStringLiteral("正向"), group);
    mNegative = buildPanel({QStringLiteral("negativeFrame"), QStringLiteral("negativeCheckBox"),
                            QStringLiteral("negativeIdLabel"), QStringLiteral("negativeNameLineEdit"),
                            QStringLiteral("negativeSignalMachineComboBox"),
                            QStringLiteral("selectNegativePhasePushButton")},
                           QStringLiteral("反向"), group);
    groupLayout->addWidget(mPositive.frame);
    groupLayout->addWidget(mNegative.frame);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("okPushButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelPushButton"));
    cancel->setAutoDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    setWindowTitle(uiTextTable()[771]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_21.gif")));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    QMetaObject::connectSlotsByName(this);
    connect(mPositive.check, &QCheckBox::pressed, this, [this] { selectDirection(true); });
    connect(mNegative.check, &QCheckBox::pressed, this, [this] { selectDirection(false); });
    connect(this, &QDialog::finished, this, [this] { mGeometry = saveGeometry(); });
    for (const Panel* panel : {&mPositive, &mNegative}) {
        panel->frame->installEventFilter(this);
        panel->name->installEventFilter(this);
        panel->controllers->installEventFilter(this);
    }
}

CreateCrossWalkSignalLamp::~CreateCrossWalkSignalLamp()
{
    delete mpArrowItem;
}

CreateCrossWalkSignalLamp::Panel CreateCrossWalkSignalLamp::buildPanel(const QStringList& names,
                                                                       const QString& title, QWidget* parent)
{
    Panel panel;
    panel.frame = new QFrame(parent);
    panel.frame->setObjectName(names.at(0));
    panel.frame->setFrameShape(QFrame::Panel);
    panel.frame->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(panel.frame);
    panel.check = new QCheckBox(title, panel.frame);
    panel.check->setObjectName(names.at(1));
    row->addWidget(panel.check);
    row->addWidget(new QLabel(QStringLiteral("ID"), panel.frame));
    panel.id = new QLabel(QStringLiteral("0"), panel.frame);
    panel.id->setObjectName(names.at(2));
    row->addWidget(panel.id);
    row->addWidget(new QLabel(QStringLiteral("名称"), panel.frame));
    panel.name = new QLineEdit(panel.frame);
    panel.name->setObjectName(names.at(3));
    row->addWidget(panel.name);
    row->addWidget(new QLabel(QStringLiteral("所属信号机"), panel.frame));
    panel.controllers = new QComboBox(panel.frame);
    panel.controllers->setObjectName(names.at(4));
    row->addWidget(panel.controllers);
    panel.phaseButton = new QPushButton(QStringLiteral("选择相位"), panel.frame);
    panel.phaseButton->setObjectName(names.at(5));
    row->addWidget(panel.phaseButton);
    return panel;
}

void CreateCrossWalkSignalLamp::openWindow(TGraphicsCrossWalkItem* crossWalk, QPointF point)
{
    if (!crossWalk)
        return;
    mClickPos = point;
    mpCrossWalk = crossWalk;
    loadCrossWalk();
    exec();
}

void CreateCrossWalkSignalLamp::openWindow(TGraphicsTrafficLightItem* light)
{
    if (!light)
        return;
    mpTrafficLight = light;
    mpCrossWalk = light->getCrossWalk();
    loadCrossWalk();
    Panel& panel = light->isPositiveDirection() ? mPositive : mNegative;
    panel.name->setFocus(Qt::OtherFocusReason);
    selectDirection(light->isPositiveDirection());
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
    exec();
}

bool CreateCrossWalkSignalLamp::prepareNewLamp(Panel& panel)
{
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kCrossWalkLampIdTable, id) || id < 1) {
        UiPrompt::critical(this, uiTextTable()[927], uiTextTable()[926], QMessageBox::Yes);
        return false;
    }
    panel.id->setText(QString::number(id));
    panel.name->setText(QString::number(id));
    if (mLastControllerId != -1)
        panel.controllers->setCurrentIndex(panel.controllers->findData(mLastControllerId, Qt::UserRole));
    return true;
}

void CreateCrossWalkSignalLamp::loadCrossWalk()
{
    mpCrossWalkIdLabel->setText(QString::number(mpCrossWalk ? mpCrossWalk->getId() : 0));
    for (Panel* panel : {&mPositive, &mNegative}) {
        panel->controllers->clear();
        panel->check->setChecked(false);
        panel->id->clear();
        panel->name->clear();
    }
    const QList<SignalController*> controllers = gpScene ? gpScene->mlSignalController : QList<SignalController*>();
    for (SignalController* controller : controllers) {
        for (Panel* panel : {&mPositive, &mNegative})
            panel->controllers->addItem(controller->name(), int(controller->id()));
    }
    if (!controllers.isEmpty()) {
        mPositive.controllers->setCurrentIndex(0);
        mNegative.controllers->setCurrentIndex(0);
    }
    for (TGraphicsTrafficLightItem* light : mpCrossWalk ? mpCrossWalk->getTrafficLightItems()
                                                        : QList<TGraphicsTrafficLightItem*>()) {
        Panel& panel = light->isPositiveDirection() ? mPositive : mNegative;
        panel.check->setChecked(true);
        panel.id->setText(QString::number(light->id()));
        panel.name->setText(light->record() ? light->record()->name : QString());
        if (light->record())
            panel.controllers->setCurrentIndex(panel.controllers->findData(light->record()->trafficLightId, Qt::UserRole));
    }
    if (!mPositive.check->isChecked() && !prepareNewLamp(mPositive))
        return;
    if (!mNegative.check->isChecked())
        prepareNewLamp(mNegative);
}

void CreateCrossWalkSignalLamp::selectDirection(bool positive)
{
    Panel& chosen = positive ? mPositive : mNegative;
    Panel& other = positive ? mNegative : mPositive;
    chosen.frame->setStyleSheet(QStringLiteral("#%1 { border: 2px solid #00aaff; border-radius: 4px; }")
                                    .arg(chosen.frame->objectName()));
    other.frame->setStyleSheet(QString());
    mpHighlightedFrame = chosen.frame;
    drawDirectionArrow(positive);
}

void CreateCrossWalkSignalLamp::drawDirectionArrow(bool forwards)
{
    if (!mpCrossWalk || !gpScene)
        return;
    if (!mpArrowItem) {
        mpArrowItem = new QGraphicsPathItem;
        mpArrowItem->setPen(QPen(QColor(Qt::red), RoadItemTools::m2p(0.5)));
        mpArrowItem->setZValue(mpCrossWalk->zValue() + 1);
        gpScene->addItem(mpArrowItem);
    }
    QLineF line = mpCrossWalk->getSceneLine();
    if (!forwards)
        line = QLineF(line.p2(), line.p1());
    mpArrowItem->setPath(SignalLampGeometry::directionArrowPath(line, RoadItemTools::m2p(1)));
}

void CreateCrossWalkSignalLamp::on_selectPositivePhasePushButton_clicked()
{
    choosePhases(true);
}

void CreateCrossWalkSignalLamp::on_selectNegativePhasePushButton_clicked()
{
    choosePhases(false);
}

void CreateCrossWalkSignalLamp::choosePhases(bool positive)
{
    Panel& panel = positive ? mPositive : mNegative;
    QMap<int, int> preset;
    ICrosswalkSignalLamp* lamp = !mpCrossWalk ? nullptr
                                 : positive   ? mpCrossWalk->getPositiveDirectionSignalLamp()
                                              : mpCrossWalk->getNegativeDirectionSignalLamp();
    for (ISignalPhase* bound : lamp ? lamp->lsignalPhases() : QList<ISignalPhase*>()) {
        auto* phase = dynamic_cast<SignalPhase*>(bound);
        if (phase && phase->mSignalPlan)
            preset.insert(int(phase->mSignalPlan->id()), phase->mSignalPlan->getPhases().indexOf(phase));
    }
    mbChoosingPositive = positive;
    auto* selector = new signalphaseselect(nullptr);
    selector->setAttribute(Qt::WA_DeleteOnClose);
    if (!preset.isEmpty())
        selector->presetSelection(preset);
    selector->openForCrossWalkLamp(panel.controllers->currentText(), panel.name->text(), positive ? 1 : 0);
    connect(selector, &signalphaseselect::phaseIdsSelected, this, &CreateCrossWalkSignalLamp::obtainphaseinformation);
}

void CreateCrossWalkSignalLamp::selectControllerOfPlan(Panel& panel, int planId)
{
    SignalPlan* plan = gpScene ? gpScene->findSignalPlanById(planId) : nullptr;
    if (!plan || !plan->controller)
        return;
    const int index = panel.controllers->findText(plan->controller->name(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        panel.controllers->setCurrentIndex(index);
}

void CreateCrossWalkSignalLamp::obtainphaseinformation(const QMap<int, int>& phaseId)
{
    if (phaseId.isEmpty())
        return;
    if (mbChoosingPositive)
        mPositivePhaseChoice = phaseId;
    else
        mNegativePhaseChoice = phaseId;
    selectControllerOfPlan(mbChoosingPositive ? mPositive : mNegative, phaseId.firstKey());
}

void CreateCrossWalkSignalLamp::on_okPushButton_clicked()
{
    QList<CrossWalkSignalLamp*> records;
    for (Panel* panel : {&mPositive, &mNegative}) {
        if (!panel->check->isChecked())
            continue;
        if (panel->controllers->currentIndex() < 0) {
            UiPrompt::Message box;
            box.kind = UiPrompt::Kind::Question;
            box.parent = this;
            box.title = uiTextTable()[930];
            box.text = uiTextTable()[907];
            box.buttons = QMessageBox::No;
            UiPrompt::message(box);
            // Nothing is handed over.
            qDeleteAll(records);
            return;
        }
        auto* record = new CrossWalkSignalLamp;
        record->crossWalkTrafficLightId = panel->id->text().toInt();
        record->name = panel->name->text();
        record->trafficLightId = panel->controllers->currentData(Qt::UserRole).toInt();
        record->crossWalkId = int(mpCrossWalk ? mpCrossWalk->getId() : 0);
        const QVector2D direction = mpCrossWalk ? mpCrossWalk->getLocalUnitDirectionFromStartToEnd() : QVector2D();
        record->direction = panel == &mPositive ? direction : -direction;
        records.append(record);
        mLastControllerId = record->trafficLightId;
    }
    if (mpCrossWalk)
        mpCrossWalk->addTrafficLight(records, mPositivePhaseChoice, mNegativePhaseChoice, mClickPos);
    else
        qDeleteAll(records);
    accept();
}

void CreateCrossWalkSignalLamp::on_cancelPushButton_clicked()
{
    reject();
}

void CreateCrossWalkSignalLamp::done(int r)
{
    if (mpArrowItem) {
        if (gpScene)
            gpScene->removeItem(mpArrowItem);
        delete mpArrowItem;
        mpArrowItem = nullptr;
    }
    if (mpTrafficLight) {
        if (mpTrafficLight->record())
            mLastControllerId = mpTrafficLight->record()->trafficLightId;
        mpTrafficLight = nullptr;
    }
    if (mpHighlightedFrame) {
        mpHighlightedFrame->setStyleSheet(QString());
        mpHighlightedFrame = nullptr;
    }
    mPositivePhaseChoice.clear();
    mNegativePhaseChoice.clear();
    QDialog::done(r);
}

bool CreateCrossWalkSignalLamp::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    for (Panel* panel : {&mPositive, &mNegative}) {
        const bool onPanel = watched == panel->frame || watched == panel->name || watched == panel->controllers;
        if ((press && onPanel) || (event->type() == QEvent::FocusIn && watched == panel->name))
            selectDirection(panel == &mPositive);
    }
    return QDialog::eventFilter(watched, event);
}
