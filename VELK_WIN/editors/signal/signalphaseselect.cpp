#include "VELK_WIN/editors/signal/signalphaseselect.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/signalphaseselectPhaseDelegate.h"
#include "VELK_WIN/editors/signal/signalphaseselectPhaseModel.h"
#include "VELK_WIN/editors/signal/signalphaseselectPlanDelegate.h"
#include "VELK_WIN/editors/signal/signalphaseselectPlanModel.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

signalphaseselect::signalphaseselect(QWidget* parent) : QWidget(parent)
{
    buildForm();
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_21.gif")));
    setWindowTitle(uiTextTable()[945]);
    setAttribute(Qt::WA_ShowModal, true);
    replaceModels();
    connect(mpPlanView, &QTableView::clicked, this, &signalphaseselect::signalphaseselectsignalSignalPlanChanged);
}

signalphaseselect::~signalphaseselect()
{
    delete mpPlanModel;
    delete mpPhaseModel;
}

void signalphaseselect::buildForm()
{
    setObjectName(QStringLiteral("signalphaseselectClass"));
    resize(1129, 504);
    auto* layout = new QHBoxLayout(this);
    mpSplitter = new QSplitter(Qt::Horizontal, this);
    auto makeTable = [this](const QString& title, const char* name) {
        auto* group = new QGroupBox(title, mpSplitter);
        auto* box = new QVBoxLayout(group);
        auto* view = new QTableView(group);
        view->setObjectName(QLatin1String(name));
        view->verticalHeader()->hide();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->horizontalHeader()->setStretchLastSection(true);
        box->addWidget(view);
        mpSplitter->addWidget(group);
        return view;
    };
    mpPlanView = makeTable(QStringLiteral(" 信控方案列表"), "tableView_2");
    mpPhaseView = makeTable(QStringLiteral("相位列表"), "tableView_3");
    layout->addWidget(mpSplitter, 1);

    auto* side = new QVBoxLayout;
    auto* form = new QFormLayout;
    mpComboBox = new QComboBox(this);
    mpComboBox->setObjectName(QStringLiteral("comboBox"));
    mpComboBox->setStyleSheet(QStringLiteral("background-color: white;"));
    form->addRow(QStringLiteral("信号机ID"), mpComboBox);
    auto readOnly = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        line->setReadOnly(true);
        line->setStyleSheet(QStringLiteral("background-color: rgb(240, 240, 240);"));
        return line;
    };
    mpControllerName = readOnly("lineEdit_2");
    mpLampName = readOnly("lineEdit_3");
    mpDistance = readOnly("lineEdit_4");
    mpLaneId = readOnly("lineEdit_5");
    form->addRow(QStringLiteral("信号机名称"), mpControllerName);
    form->addRow(QStringLiteral("信号灯名称"), mpLampName);
    mpDistanceLabel = new QLabel(QStringLiteral("终点距离(m)"), this);
    mpLaneLabel = new QLabel(QStringLiteral("车道ID"), this);
    form->addRow(mpDistanceLabel, mpDistance);
    form->addRow(mpLaneLabel, mpLaneId);
    side->addLayout(form);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* confirm = new QPushButton(QStringLiteral("确定"), this);
    confirm->setObjectName(QStringLiteral("pushButton_2"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton_3"));
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    layout->addLayout(side);
    connect(confirm, &QPushButton::clicked, this, &signalphaseselect::on_confirmButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void signalphaseselect::replaceModels()
{
    // New models and delegates on the same tables; the old ones go.
    signalphaseselectPlanModel* oldPlanModel = mpPlanModel;
    signalphaseselectPhaseModel* oldPhaseModel = mpPhaseModel;
    signalphaseselectPlanDelegate* oldPlanDelegate = mpPlanDelegate;
    signalphaseselectPhaseDelegate* oldPhaseDelegate = mpPhaseDelegate;
    mpPlanModel = new signalphaseselectPlanModel(nullptr);
    mpPhaseModel = new signalphaseselectPhaseModel(nullptr);
    mpPlanDelegate = new signalphaseselectPlanDelegate(this);
    mpPhaseDelegate = new signalphaseselectPhaseDelegate(this);
    mpPlanDelegate->setTrafficLight(mpTrafficLight);
    mpPlanView->setModel(mpPlanModel);
    mpPlanView->setItemDelegate(mpPlanDelegate);
    mpPhaseView->setModel(mpPhaseModel);
    mpPhaseView->setItemDelegate(mpPhaseDelegate);
    delete oldPlanModel;
    delete oldPhaseModel;
    delete oldPlanDelegate;
    delete oldPhaseDelegate;
}

void signalphaseselect::presetSelection(const QMap<int, int>& selection)
{
    mpPhaseDelegate->selectedPhaseRows = selection;
}

QMap<int, int> signalphaseselect::selection() const
{
    return mpPhaseDelegate->selectedPhaseRows;
}

void signalphaseselect::fillTables()
{
    const QList<SignalPlan*> plans = mpTrafficLight ? mpTrafficLight->getPlans() : QList<SignalPlan*>();
    for (SignalPlan* plan : plans)
        mpPlanModel->appendPlan(plan);
    mpPlanView->resizeColumnsToContents();
    if (!plans.isEmpty()) {
        for (SignalPhase* phase : plans.first()->getPhases())
            mpPhaseModel->appendPhase(phase);
    }
    mpPhaseView->resizeColumnsToContents();
    mpPhaseDelegate->setSignalPlan(plans.isEmpty() ? nullptr : plans.first());
}

void signalphaseselect::fill(const QString& controllerName, const QString& lampName)
{
    mpComboBox->clear();
    const QList<SignalController*> controllers = gpScene ? gpScene->mlSignalController : QList<SignalController*>();
    for (SignalController* controller : controllers)
        mpComboBox->addItem(QString::number(controller->id()));
    mpTrafficLight = nullptr;
    // The last controller with the name wins.
    for (SignalController* controller : controllers) {
        if (controller && controller->name() == controllerName)
            mpTrafficLight = controller;
    }
    mpPlanDelegate->setTrafficLight(mpTrafficLight);
    if (!mpTrafficLight)
        return;
    mpComboBox->setCurrentIndex(mpComboBox->findText(QString::number(mpTrafficLight->id())));
    mpControllerName->setText(controllerName);
    mpLampName->setText(lampName);
    fillTables();
}

void signalphaseselect::showForLaneLamp(QString controllerName, QString lampName, double distance, int laneId)
{
    fill(controllerName, lampName);
    if (mpTrafficLight) {
        mpDistance->setText(QString::number(distance, 'f', 2));
        mpLaneId->setText(QString::number(laneId));
    }
    fitToTables();
    show();
    if (!mbComboConnected) {
        connect(mpComboBox, &QComboBox::currentTextChanged, this, &signalphaseselect::onSignalControllerChanged);
        mbComboConnected = true;
    }
}

void signalphaseselect::showForCrossWalkLamp(QString controllerName, QString lampName, int)
{
    for (QWidget* widget : {static_cast<QWidget*>(mpDistanceLabel), static_cast<QWidget*>(mpDistance),
                            static_cast<QWidget*>(mpLaneLabel), static_cast<QWidget*>(mpLaneId)})
        widget->hide();
    fill(controllerName, lampName);
    fitToTables();
    setWindowModality(Qt::ApplicationModal);
    show();
    if (!mbComboConnected) {
        connect(mpComboBox, &QComboBox::currentTextChanged, this, &signalphaseselect::onSignalControllerChanged);
        mbComboConnected = true;
    }
}

void signalphaseselect::fitToTables()
{
    const auto widthOf = [](QTableView* view) {
        int w = 0;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            w += view->columnWidth(column);
        // The row header is hidden and takes no room.
        return w + (view->verticalHeader()->isHidden() ? 0 : view->verticalHeader()->width())
               + 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 30;
    };
    const int a = widthOf(mpPlanView);
    const int b = widthOf(mpPhaseView);
    mpSplitter->setSizes({a, b});
    resize(qMax(800, a + b + 290), height());
}

void signalphaseselect::signalphaseselectsignalSignalPlanChanged()
{
    if (mpPlanView->selectionModel()->selectedIndexes().size() != 1 || !mpTrafficLight)
        return;
    const int id = mpPlanModel->index(mpPlanView->currentIndex().row(), 0).data().toString().toInt();
    for (SignalPlan* plan : mpTrafficLight->getPlans()) {
        if (plan && plan->id() == id) {
            mpPhaseModel->removeRows(0, mpPhaseModel->rowCount());
            for (SignalPhase* phase : plan->getPhases())
                mpPhaseModel->appendPhase(phase);
            mpPhaseView->resizeColumnsToContents();
            mpPhaseDelegate->setSignalPlan(plan);
            return;
        }
    }
}

void signalphaseselect::onSignalControllerChanged(QString idStr)
{
    const long id = idStr.toLong();
    for (SignalController* controller : gpScene ? gpScene->mlSignalController : QList<SignalController*>()) {
        if (controller && controller->id() == id) {
            mpTrafficLight = controller;
            break;
        }
    }
    if (!mpTrafficLight)
        return;
    mpControllerName->setText(mpTrafficLight->name());
    // The choice is kept until a phase of the new controller is chosen.
    const QMap<int, int> kept = mpPhaseDelegate->selectedPhaseRows;
    replaceModels();
    fillTables();
    if (!kept.isEmpty()) {
        mpPhaseDelegate->selectedPhaseRows = kept;
        mpPhaseView->viewport()->update();
    }
}

void signalphaseselect::on_confirmButton_clicked()
{
    QMap<int, int> chosen;
    for (auto it = mpPhaseDelegate->selectedPhaseRows.cbegin(); it != mpPhaseDelegate->selectedPhaseRows.cend(); ++it) {
        if (it.value() >= 0)
            chosen.insert(it.key(), it.value());
    }
    if (chosen.isEmpty()) {
        UiPrompt::information(this, uiTextTable()[1000], uiTextTable()[1001], QMessageBox::Ok);
        return;
    }
    emit phaseIdsSelected(chosen);
    emit signalNameSelected(mpLampName->text());
    emit voidsignalDistSelected(mpDistance->text().toDouble());
    close();
}
