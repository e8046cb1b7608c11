#include "VELK_WIN/editors/signal/CreatSignalControlScheme.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/SignalLampBinding.h"
#include "VELK_WIN/editors/signal/SignalPhaseEditor.h"
#include "VELK_WIN/editors/signal/SignalPhaseItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPhaseTableModel.h"
#include "VELK_WIN/editors/signal/SignalPlanItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPlanTableModel.h"
#include "VELK_WIN/editors/signal/TrafficLightItemDelegate.h"
#include "VELK_WIN/editors/signal/TrafficLightTablemodel.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
const QString kSchemeControllerTable = QStringLiteral("TrafficLight");
const QString kSchemePlanTable = QStringLiteral("SignalPlan");
const QString kSchemePhaseTable = QStringLiteral("NweSignalPhase");
constexpr int kSchemePlanStartColumn = 4;
constexpr int kSchemePlanEndColumn = 5;
constexpr int kSchemeDefaultPlanLength = 3600;   // s

QList<SignalController*> schemeSceneControllers()
{
    return gpScene ? gpScene->mlSignalController : QList<SignalController*>();
}

void schemeGiveIdBack(const QString& table, long id)
{
    // A failed give-back only leaves a gap in the ids.
    DBTools::setIDByTableName(gDB, table, id);
}

void schemeCriticalNoId(int textRow)
{
    UiPrompt::critical(nullptr, uiTextTable()[935], uiTextTable()[textRow], QMessageBox::Yes);
}
} // namespace

CreatSignalControlScheme::CreatSignalControlScheme(QWidget* parent) : QWidget(parent)
{
    buildForm();
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_21.gif")));
    setWindowTitle(uiTextTable()[938]);
    mpSignalPhaseEditor = new SignalPhaseEditor(nullptr);
    mpTrafficLightModel = new TrafficLightTablemodel(nullptr, false);
    mpSignalPlanModel = new SignalPlanTableModel(nullptr, false, false);
    mpSignalPhaseModel = new SignalPhaseTableModel(nullptr, false, false, false, false);
    mpTrafficLightDelegate = new TrafficLightItemDelegate(this, false);
    mpSignalPlanDelegate = new SignalPlanItemDelegate(this, false);
    mpSignalPhaseDelegate = new SignalPhaseItemDelegate(this, false, false, false);
    mpSignalPhaseDelegate->mpSignalPhaseEditor = mpSignalPhaseEditor;

    const QList<QPair<QTableView*, QAbstractItemDelegate*>> views = {
        {tableView, mpTrafficLightDelegate}, {tableView_2, mpSignalPlanDelegate}, {tableView_3, mpSignalPhaseDelegate}};
    const QList<QAbstractItemModel*> models = {mpTrafficLightModel, mpSignalPlanModel, mpSignalPhaseModel};
    for (int i = 0; i < views.size(); ++i) {
        QTableView* view = views.at(i).first;
        view->setModel(models.at(i));
        view->setItemDelegate(views.at(i).second);
        view->verticalHeader()->hide();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->horizontalHeader()->setStretchLastSection(true);
    }

    connect(tableView, &QTableView::clicked, this, &CreatSignalControlScheme::signalTrafficLightChanged);
    connect(tableView_2, &QTableView::clicked, this, &CreatSignalControlScheme::signalSignalPlanChanged);
    connect(tableView_3, &QTableView::clicked, this, &CreatSignalControlScheme::signalSignalPhaseChanged);
    connect(pushButton, &QPushButton::clicked, this, &CreatSignalControlScheme::creatTrafficLight);
    connect(pushButton_2, &QPushButton::clicked, this, &CreatSignalControlScheme::delTrafficLight);
    connect(pushButton_3, &QPushButton::clicked, this, &CreatSignalControlScheme::creatSignalPlan);
    connect(pushButton_4, &QPushButton::clicked, this, &CreatSignalControlScheme::delSignalPlan);
    connect(pushButton_5, &QPushButton::clicked, this, &CreatSignalControlScheme::creatsignalphase);
    connect(pushButton_6, &QPushButton::clicked, this, &CreatSignalControlScheme::delsignalphase);
    connect(pushButton_7, &QPushButton::clicked, this, &CreatSignalControlScheme::widget_on);
    connect(mpSignalPhaseEditor, &SignalPhaseEditor::addSignalPhase, this,
            &CreatSignalControlScheme::slotsaddSignalPhase);
    connect(mpSignalPhaseEditor, &SignalPhaseEditor::modifySignalPhase, this,
            &CreatSignalControlScheme::slotEditSignalPhase);
    connect(this, &CreatSignalControlScheme::closed, this, &CreatSignalControlScheme::onClose);
}

CreatSignalControlScheme::~CreatSignalControlScheme()
{
    for (SignalController* controller : qAsConst(mlNewTrafficLights))
        destroyNewTrafficLight(controller);
    mlNewTrafficLights.clear();
    delete mpSignalPhaseEditor;
    delete mpTrafficLightModel;
    delete mpSignalPlanModel;
    delete mpSignalPhaseModel;
    qDeleteAll(mlRetiredPhases);
    qDeleteAll(mlRetiredPlans);
}

void CreatSignalControlScheme::buildForm()
{
    setObjectName(QStringLiteral("CreatSignalControlSchemeClass"));
    resize(1245, 499);
    auto* layout = new QVBoxLayout(this);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    auto makeGroup = [this](const char* name, const QString& title, const char* viewName, const char* addName,
                            const char* delName, QTableView*& view, QPushButton*& add, QPushButton*& del) {
        auto* group = new QGroupBox(title, splitter);
        group->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(group);
        view = new QTableView(group);
        view->setObjectName(QLatin1String(viewName));
        grid->addWidget(view, 0, 0, 1, 4);
        add = new QPushButton(QStringLiteral("添加"), group);
        add->setObjectName(QLatin1String(addName));
        grid->addWidget(add, 1, 2);
        del = new QPushButton(QStringLiteral("删除"), group);
        del->setObjectName(QLatin1String(delName));
        grid->addWidget(del, 1, 3);
        splitter->addWidget(group);
    };
    makeGroup("groupBox", QStringLiteral("  信号机列表"), "tableView", "pushButton", "pushButton_2", tableView,
              pushButton, pushButton_2);
    makeGroup("groupBox_2", QStringLiteral(" 信控方案列表"), "tableView_2", "pushButton_3", "pushButton_4",
              tableView_2, pushButton_3, pushButton_4);
    makeGroup("groupBox_3", QStringLiteral("相位列表"), "tableView_3", "pushButton_5", "pushButton_6", tableView_3,
              pushButton_5, pushButton_6);
    pushButton_3->setEnabled(false);
    pushButton_5->setEnabled(false);
    layout->addWidget(splitter);
    auto* row = new QHBoxLayout;
    row->addStretch();
    pushButton_7 = new QPushButton(QStringLiteral("确定"), this);
    pushButton_7->setObjectName(QStringLiteral("pushButton_7"));
    row->addWidget(pushButton_7);
    layout->addLayout(row);
}

bool CreatSignalControlScheme::selectedRowId(QTableView* view, int& id, int& row) const
{
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    const QModelIndex current = view->currentIndex();
    if (selected.size() != 1 || !current.isValid())
        return false;
    row = current.row();
    id = view->model()->index(row, 0).data().toString().toInt();
    return true;
}

void CreatSignalControlScheme::clearTable(SignalPlanTableModel* model)
{
    model->removeRows(0, model->rowCount());
}

void CreatSignalControlScheme::clearPhaseTable()
{
    mpSignalPhaseModel->removeRows(0, mpSignalPhaseModel->rowCount());
}

void CreatSignalControlScheme::fillPhaseRows(SignalPlan* pPlan)
{
    clearPhaseTable();
    if (!pPlan)
        return;
    for (SignalPhase* phase : pPlan->getPhases())
        mpSignalPhaseModel->appendPhase(phase);
}

void CreatSignalControlScheme::rebuildCandidateLamps()
{
    mpSignalPhaseDelegate->clearSignalLampIds();
    if (!mpCurrTrafficLight || !gpScene)
        return;
    const long controllerId = mpCurrTrafficLight->id();
    for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
        if (lamp && lamp->mpSignalLamp && lamp->mpSignalLamp->TrafficLightId == controllerId)
            mpSignalPhaseDelegate->addSignalLampId(QString::number(lamp->id()));
    }
    for (TGraphicsTrafficLightItem* light : qAsConst(gpScene->mlCrossWalkTrafficLight)) {
        if (light && light->record() && light->record()->trafficLightId == controllerId)
            mpSignalPhaseDelegate->addSignalLampId(QString::number(light->id()));
    }
}

void CreatSignalControlScheme::highlightPhaseLamps(SignalPhase* pPhase, bool on)
{
    if (!pPhase || !gpScene)
        return;
    for (const QString& part : pPhase->lsignalLampsId.split(QLatin1Char(','))) {
        const long id = part.toLong();
        if (GSignalLamp* lamp = gpScene->findGSignalLampById(id)) {
            lamp->mbInSelectedPhase = on;
            lamp->update();
        } else if (TGraphicsTrafficLightItem* light = gpScene->findGraphicsTrafficLightById(id)) {
            light->highlightYellow(on);
        }
    }
}

void CreatSignalControlScheme::openWindow()
{
    mbConfirmed = false;
    mpTrafficLightModel->removeRows(0, mpTrafficLightModel->rowCount());
    clearTable(mpSignalPlanModel);
    clearPhaseTable();
    mpCurrTrafficLight = nullptr;
    mpCurrSignalPlan = nullptr;
    mpCurrSignalPhase = nullptr;
    const QList<SignalController*> controllers = schemeSceneControllers();
    if (!controllers.isEmpty())
        mpCurrTrafficLight = controllers.first();
    for (SignalController* controller : controllers)
        mpTrafficLightModel->appendTrafficLight(controller);
    if (mpCurrTrafficLight && !mpCurrTrafficLight->getPlans().isEmpty()) {
        mpCurrSignalPlan = mpCurrTrafficLight->getPlans().first();
        for (SignalPlan* plan : mpCurrTrafficLight->getPlans())
            mpSignalPlanModel->appendPlan(plan);
        const QList<SignalPhase*> phases = mpCurrSignalPlan->getPhases();
        for (SignalPhase* phase : phases)
            mpSignalPhaseModel->appendPhase(phase);
        if (!phases.isEmpty())
            mpSignalPhaseDelegate->setSignalPhase(phases.last());
    }
    mpTrafficLightDelegate->setTrafficLight(mpCurrTrafficLight);
    mpSignalPlanDelegate->setSignalPlan(mpCurrSignalPlan);
    mpSignalPhaseDelegate->setSignalPlan(mpCurrSignalPlan);
    if (!controllers.isEmpty())
        rebuildCandidateLamps();
    adjustTableAndWindowSize();
    show();
}

void CreatSignalControlScheme::signalTrafficLightChanged()
{
    int id = 0;
    int row = 0;
    if (selectedRowId(tableView, id, row)) {
        selectTrafficLightByID(id);
        mpTrafficLightDelegate->setTrafficLight(mpCurrTrafficLight);
        return;
    }
    mpCurrTrafficLight = nullptr;
    mpCurrSignalPlan = nullptr;
    mpTrafficLightDelegate->setTrafficLight(nullptr);
}

void CreatSignalControlScheme::selectTrafficLightByID(int id)
{
    SignalController* found = nullptr;
    for (SignalController* controller : schemeSceneControllers()) {
        if (controller && controller->id() == id) {
            found = controller;
            break;
        }
    }
    for (int i = 0; !found && i < mlNewTrafficLights.size(); ++i) {
        if (mlNewTrafficLights.at(i)->id() == id)
            found = mlNewTrafficLights.at(i);
    }
    mpCurrTrafficLight = found;
    clearTable(mpSignalPlanModel);
    clearPhaseTable();
    const QList<SignalPlan*> plans = found ? found->getPlans() : QList<SignalPlan*>();
    if (!plans.isEmpty()) {
        for (SignalPlan* plan : plans)
            mpSignalPlanModel->appendPlan(plan);
        fillPhaseRows(plans.first());
        mpCurrSignalPlan = plans.first();
        pushButton_5->setEnabled(true);
    } else {
        mpCurrSignalPlan = nullptr;
        pushButton_5->setEnabled(false);
    }
    rebuildCandidateLamps();
    mpTrafficLightDelegate->setTrafficLight(mpCurrTrafficLight);
    mpSignalPlanDelegate->setSignalPlan(mpCurrSignalPlan);
    mpSignalPhaseDelegate->setSignalPlan(mpCurrSignalPlan);
    pushButton_3->setEnabled(true);
}

void CreatSignalControlScheme::signalSignalPlanChanged()
{
    int id = 0;
    int row = 0;
    if (selectedRowId(tableView_2, id, row)) {
        selectSignalPlanByID(id);
    } else {
        mpCurrSignalPlan = nullptr;
        mpCurrTrafficLight = nullptr;
    }
    mpTrafficLightDelegate->setTrafficLight(mpCurrTrafficLight);
    mpSignalPlanDelegate->setSignalPlan(mpCurrSignalPlan);
    rebuildCandidateLamps();
}

void CreatSignalControlScheme::selectSignalPlanByID(int id)
{
    if (!mpCurrTrafficLight)
        return;
    for (SignalPlan* plan : mpCurrTrafficLight->getPlans()) {
        if (plan && plan->id() == id) {
            mpCurrSignalPlan = plan;
            fillPhaseRows(plan);
            mpSignalPlanDelegate->setSignalPlan(plan);
            mpSignalPhaseDelegate->setSignalPlan(plan);
            pushButton_5->setEnabled(true);
            return;
        }
    }
}

void CreatSignalControlScheme::signalSignalPhaseChanged()
{
    int id = 0;
    int row = 0;
    if (selectedRowId(tableView_3, id, row))
        selectSignalPhaseByID(id);
}

void CreatSignalControlScheme::selectSignalPhaseByID(int id)
{
    if (mpCurrSignalPhase)
        highlightPhaseLamps(mpCurrSignalPhase, false);
    if (!mpCurrSignalPlan)
        return;
    for (SignalPhase* phase : mpCurrSignalPlan->getPhases()) {
        if (phase && phase->id() == id) {
            mpCurrSignalPhase = phase;
            mpSignalPhaseDelegate->setSignalPhase(phase);
            highlightPhaseLamps(phase, true);
            return;
        }
    }
}

void CreatSignalControlScheme::creatTrafficLight()
{
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kSchemeControllerTable, id) || id < 1) {
        schemeCriticalNoId(936);
        return;
    }
    const QString text = QString::number(id);
    mpTrafficLightModel->appendRow({new QStandardItem(text), new QStandardItem(text)});
    auto* controller = new SignalController(nullptr);
    controller->TrafficLightId = int(id);
    controller->setName(text);
    mlNewTrafficLights.append(controller);
    mpCurrTrafficLight = controller;
    tableView->clearSelection();
    selectTrafficLightByID(int(id));
}

void CreatSignalControlScheme::delTrafficLight()
{
    int id = 0;
    int row = 0;
    if (!selectedRowId(tableView, id, row))
        return;
    mpTrafficLightModel->removeRow(row);
    clearTable(mpSignalPlanModel);
    clearPhaseTable();
    if (!mpCurrTrafficLight) {
        GRoadWorkZone::execMessageBox(this, QStringLiteral("Selected traffic light invalid, click and try again."),
                                      QStringLiteral("critical"));
        return;
    }
    SignalController* controller = mpCurrTrafficLight;
    schemeGiveIdBack(kSchemeControllerTable, controller->id());
    if (mpCurrSignalPhase)
        highlightPhaseLamps(mpCurrSignalPhase, false);
    mpCurrTrafficLight = nullptr;
    mpCurrSignalPlan = nullptr;
    mpCurrSignalPhase = nullptr;
    mpTrafficLightDelegate->setTrafficLight(nullptr);
    mpSignalPlanDelegate->setSignalPlan(nullptr);
    mpSignalPhaseDelegate->setSignalPlan(nullptr);
    mpSignalPhaseDelegate->setSignalPhase(nullptr);

    if (mlNewTrafficLights.removeOne(controller)) {
        // Never saved: its plans' and phases' ids are free again too.
        for (SignalPlan* plan : controller->getPlans()) {
            for (SignalPhase* phase : plan->getPhases())
                schemeGiveIdBack(kSchemePhaseTable, phase->id());
            schemeGiveIdBack(kSchemePlanTable, plan->id());
        }
        destroyNewTrafficLight(controller);
        return;
    }
    if (!gpScene)
        return;
    // Its lane lamps leave the scene; the window records no undo operation.
    const QList<GSignalLamp*> lamps = gpScene->mlGSignalLamp;
    for (GSignalLamp* lamp : lamps) {
        if (lamp && lamp->mpSignalLamp && lamp->mpSignalLamp->TrafficLightId == controller->id())
            gpScene->removeGSignalLamp(lamp, nullptr, false);
    }
    // No lamp left in the scene may name its phases (cross-walk lamps keep their place).
    for (SignalPlan* plan : controller->getPlans()) {
        for (SignalPhase* phase : plan ? plan->getPhases() : QList<SignalPhase*>())
            SignalLampBinding::detachPhaseFromLamps(phase, true);
    }
    // Parked lamps may still name its phases: the scene keeps the controller,
    // with its plans and phases, until the network is released.
    gpScene->mlSignalController.removeOne(controller);
    gpScene->mlParkedSignalController.append(controller);
}

void CreatSignalControlScheme::destroyNewTrafficLight(SignalController* pController)
{
    if (!pController)
        return;
    const QList<SignalPlan*> plans = pController->getPlans();
    for (SignalPlan* plan : plans) {
        if (!plan)
            continue;
        const QList<SignalPhase*> phases = plan->getPhases();
        for (SignalPhase* phase : phases) {
            SignalLampBinding::detachPhaseFromLamps(phase, true);
            if (!mlRetiredPhases.contains(phase))
                delete phase;
        }
        if (!mlRetiredPlans.contains(plan))
            delete plan;
    }
    delete pController;
}

void CreatSignalControlScheme::CalculateSignalPlanstartandendtimes(int& start, int& end)
{
    start = 0;
    end = kSchemeDefaultPlanLength;
    const int rows = mpSignalPlanModel->rowCount();
    if (rows > 0) {
        const QVariant last = mpSignalPlanModel->index(rows - 1, mpSignalPlanModel->columnCount() - 1).data();
        if (last.isValid() && !last.isNull()) {
            start = last.toString().toInt();
            end = start + kSchemeDefaultPlanLength;
        }
    }
    if (start >= end)
        end = start + kSchemeDefaultPlanLength;
}

void CreatSignalControlScheme::creatSignalPlan()
{
    if (!mpCurrTrafficLight)
        return;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kSchemePlanTable, id) || id < 1) {
        schemeCriticalNoId(937);
        return;
    }
    int start = 0;
    int end = 0;
    CalculateSignalPlanstartandendtimes(start, end);
    if (start >= end)
        end = start + kSchemeDefaultPlanLength;
    const QString text = QString::number(id);
    mpSignalPlanModel->appendRow({new QStandardItem(text), new QStandardItem(text), new QStandardItem(QStringLiteral("60")),
                                  new QStandardItem(QStringLiteral("0")), new QStandardItem(QString::number(start)),
                                  new QStandardItem(QString::number(end))});
    auto* plan = new SignalPlan(int(id), text, 60, 0, start, end);
    plan->TrafficLightId = int(mpCurrTrafficLight->id());
    plan->controller = mpCurrTrafficLight;
    mpCurrTrafficLight->addPlan(plan);
    mpCurrSignalPlan = plan;
    tableView_2->clearSelection();
    selectSignalPlanByID(int(id));
}

void CreatSignalControlScheme::delSignalPlan()
{
    int id = 0;
    int row = 0;
    if (!selectedRowId(tableView_2, id, row))
        return;
    clearPhaseTable();
    if (!mpCurrSignalPlan) {
        GRoadWorkZone::execMessageBox(this, QStringLiteral("Selected signal plan invalid, click and try again."),
                                      QStringLiteral("critical"));
        return;
    }
    SignalPlan* plan = mpCurrSignalPlan;
    schemeGiveIdBack(kSchemePlanTable, plan->id());
    for (SignalPhase* phase : plan->getPhases())
        delsignalphasenoumenon(int(phase->id()));
    if (row + 1 < mpSignalPlanModel->rowCount()) {
        const int start = mpSignalPlanModel->index(row, kSchemePlanStartColumn).data().toString().toInt();
        int end = mpSignalPlanModel->index(row + 1, kSchemePlanEndColumn).data().toString().toInt();
        const bool raised = start >= end;
        if (raised) {
            end = start + kSchemeDefaultPlanLength;
            mpSignalPlanModel->setData(mpSignalPlanModel->index(row + 1, kSchemePlanEndColumn), QString::number(end));
        }
        mpSignalPlanModel->setData(mpSignalPlanModel->index(row + 1, kSchemePlanStartColumn),
                                   mpSignalPlanModel->index(row, kSchemePlanStartColumn).data());
        const int nextId = mpSignalPlanModel->index(row + 1, 0).data().toString().toInt();
        SignalPlan* next = nullptr;
        for (SignalController* controller : schemeSceneControllers()) {
            for (SignalPlan* candidate : controller->getPlans()) {
                if (!next && candidate && candidate->id() == nextId)
                    next = candidate;
            }
        }
        for (SignalPlan* candidate : mpCurrTrafficLight ? mpCurrTrafficLight->getPlans() : QList<SignalPlan*>()) {
            if (!next && candidate && candidate->id() == nextId)
                next = candidate;
        }
        if (next) {
            next->mStartTime = start;
            if (raised)
                next->mEndTime = end;
        }
    }
    if (mpCurrTrafficLight)
        mpCurrTrafficLight->removePlan(plan);
    // Phases that lamps kept for undo may name stay alive with it.
    if (!mlRetiredPlans.contains(plan))
        mlRetiredPlans.append(plan);
    mpCurrSignalPlan = nullptr;
    mpSignalPlanDelegate->setSignalPlan(nullptr);
    mpSignalPhaseDelegate->setSignalPlan(nullptr);
    mpSignalPlanModel->removeRow(row);
}

void CreatSignalControlScheme::creatsignalphase()
{
    if (mpCurrSignalPlan)
        mpSignalPhaseEditor->openWindow(mpCurrSignalPlan);
}

void CreatSignalControlScheme::slotsaddSignalPhase(SignalPhase* pSignalPhase)
{
    addSignalPhase_(pSignalPhase);
}

void CreatSignalControlScheme::slotEditSignalPhase(SignalPhase* pSignalPhase)
{
    editSignalPhase_(pSignalPhase);
}

void CreatSignalControlScheme::addSignalPhase_(SignalPhase* pSignalPhase)
{
    if (!pSignalPhase || !mpCurrSignalPlan) {
        // Nobody would own it.
        delete pSignalPhase;
        return;
    }
    mpSignalPhaseModel->appendRow({new QStandardItem(QString::number(pSignalPhase->id())),
                                   new QStandardItem(pSignalPhase->phaseName()),
                                   new QStandardItem(pSignalPhase->signalColorInStr()), new QStandardItem()});
    pSignalPhase->serialNumber = mpCurrSignalPlan->getPhases().size() + 1;
    mpCurrSignalPlan->addPhase(pSignalPhase);
    mpCurrSignalPhase = pSignalPhase;
    mpSignalPhaseDelegate->setSignalPlan(mpCurrSignalPlan);
    mpSignalPhaseDelegate->setSignalPhase(pSignalPhase);
}

void CreatSignalControlScheme::editSignalPhase_(SignalPhase* pSignalPhase)
{
    if (!pSignalPhase)
        return;
    for (int row = 0; row < mpSignalPhaseModel->rowCount(); ++row) {
        if (mpSignalPhaseModel->index(row, 0).data().toString().toInt() == pSignalPhase->id())
            mpSignalPhaseModel->setData(mpSignalPhaseModel->index(row, 1), pSignalPhase->phaseName());
    }
}

void CreatSignalControlScheme::delsignalphase()
{
    int id = 0;
    int row = 0;
    if (!mpCurrSignalPlan || !selectedRowId(tableView_3, id, row))
        return;
    delsignalphasenoumenon(id);
    mpSignalPhaseModel->removeRow(row);
}

void CreatSignalControlScheme::delsignalphasenoumenon(int id)
{
    if (!mpCurrSignalPlan)
        return;
    SignalPhase* phase = nullptr;
    for (SignalPhase* candidate : mpCurrSignalPlan->getPhases()) {
        if (candidate && candidate->id() == id) {
            phase = candidate;
            break;
        }
    }
    if (!phase)
        return;
    schemeGiveIdBack(kSchemePhaseTable, phase->id());
    if (phase == mpCurrSignalPhase) {
        highlightPhaseLamps(phase, false);
        mpCurrSignalPhase = nullptr;
        mpSignalPhaseDelegate->setSignalPhase(nullptr);
    }
    // No lamp in the scene, lane or cross-walk, keeps naming the phase.
    SignalLampBinding::detachPhaseFromLamps(phase, true);
    mpCurrSignalPlan->removePhase(phase);
    if (!mlRetiredPhases.contains(phase))
        mlRetiredPhases.append(phase);
}

void CreatSignalControlScheme::widget_on()
{
    mbConfirmed = true;
    if (gpScene) {
        gpScene->mlSignalController.append(mlNewTrafficLights);
        mlNewTrafficLights.clear();
    }
    emit closed();
    close();
}

void CreatSignalControlScheme::onClose()
{
    if (!mbConfirmed && !mlNewTrafficLights.isEmpty()) {
        QList<long> controllers;
        QList<long> plans;
        QList<long> phases;
        for (SignalController* controller : qAsConst(mlNewTrafficLights)) {
            controllers.append(controller->id());
            for (SignalPlan* plan : controller->getPlans()) {
                plans.append(plan->id());
                for (SignalPhase* phase : plan->getPhases())
                    phases.append(phase->id());
            }
        }
        const auto giveBack = [](QList<long> ids, const QString& table) {
            std::sort(ids.begin(), ids.end(), std::greater<long>());
            for (long id : qAsConst(ids))
                schemeGiveIdBack(table, id);
        };
        giveBack(controllers, kSchemeControllerTable);
        giveBack(plans, kSchemePlanTable);
        giveBack(phases, kSchemePhaseTable);
    }
    if (gpScene) {
        for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
            if (!lamp)
                continue;
            lamp->mbInSelectedPhase = false;
            lamp->mbHighlightGreen = false;
            lamp->update();
        }
        for (TGraphicsTrafficLightItem* light : qAsConst(gpScene->mlCrossWalkTrafficLight)) {
            if (!light)
                continue;
            light->highlightYellow(false);
            light->highlightGreen(false);
        }
    }
    const QList<SignalController*> dropped = mlNewTrafficLights;
    mlNewTrafficLights.clear();
    if (!dropped.isEmpty()) {
        // A dropped controller is no longer shown nor current.
        if (dropped.contains(mpCurrTrafficLight)) {
            mpCurrTrafficLight = nullptr;
            mpCurrSignalPlan = nullptr;
            mpCurrSignalPhase = nullptr;
            mpTrafficLightDelegate->setTrafficLight(nullptr);
            mpSignalPlanDelegate->setSignalPlan(nullptr);
            mpSignalPhaseDelegate->setSignalPlan(nullptr);
            mpSignalPhaseDelegate->setSignalPhase(nullptr);
        }
        for (SignalController* controller : dropped)
            destroyNewTrafficLight(controller);
    }
}

void CreatSignalControlScheme::closeEvent(QCloseEvent* event)
{
    emit closed();
    event->accept();
}

void CreatSignalControlScheme::adjustTableAndWindowSize()
{
    const QList<QTableView*> views = {tableView, tableView_2, tableView_3};
    const QList<int> minimum = {200, 300, 300};
    QList<int> widths;
    for (int i = 0; i < views.size(); ++i) {
        QTableView* view = views.at(i);
        view->resizeColumnsToContents();
        int w = 0;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            w += view->columnWidth(column);
        // The vertical header is hidden and takes no room.
        w += (view->verticalHeader()->isHidden() ? 0 : view->verticalHeader()->width()) + 2 * view->frameWidth()
            + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 30;
        widths.append(qMax(w, minimum.at(i)));
    }
    splitter->setSizes(widths);
    resize(qMax(1000, widths.at(0) + widths.at(1) + widths.at(2) + 60), height());
}
