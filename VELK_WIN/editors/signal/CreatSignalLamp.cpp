#include "VELK_WIN/editors/signal/CreatSignalLamp.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/SignalLampBinding.h"
#include "VELK_WIN/editors/signal/SignalLampGeometry.h"
#include "VELK_WIN/editors/signal/signalphaseselect.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILink.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QDoubleValidator>
#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {
const QString kLampIdTable = QStringLiteral("SignalLamp");
constexpr double kLampRaise = 0.02;   // drawn just above its section

void lampDialogNoIdBox()
{
    UiPrompt::critical(nullptr, uiTextTable()[927], uiTextTable()[926], QMessageBox::Yes);
}
} // namespace

CreatSignalLamp::CreatSignalLamp(QWidget* parent) : QMainWindow(parent)
{
    buildForm();
    setAttribute(Qt::WA_ShowModal, true);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_21.gif")));
    setWindowTitle(uiTextTable()[939]);
    resize(470, 429);
    fillControllerBox(QString());
}

CreatSignalLamp::~CreatSignalLamp()
{
    delete mpLaneModel;
}

void CreatSignalLamp::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CreatSignalLampClass"));
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* fields = new QGroupBox(central);
    fields->setObjectName(QStringLiteral("groupBox_2"));
    auto* fieldGrid = new QGridLayout(fields);
    auto line = [fields](const char* name, bool editable) {
        auto* edit = new QLineEdit(fields);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(editable);
        edit->setReadOnly(!editable);
        return edit;
    };
    mpId = line("lineEdit", false);
    mpName = line("lineEdit_3", true);
    mpSection = line("lineEdit_2", false);
    mpLane = line("lineEdit_4", false);
    mpDist = line("lineEdit_5", true);
    mpControllers = new QComboBox(fields);
    mpControllers->setObjectName(QStringLiteral("comboBox"));
    auto* phaseButton = new QPushButton(QStringLiteral("相位信息"), fields);
    phaseButton->setObjectName(QStringLiteral("pushButton_4"));
    fieldGrid->addWidget(new QLabel(QStringLiteral("ID"), fields), 0, 0);
    fieldGrid->addWidget(mpId, 0, 1);
    fieldGrid->addWidget(new QLabel(QStringLiteral("名称"), fields), 0, 2);
    fieldGrid->addWidget(mpName, 0, 3);
    fieldGrid->addWidget(new QLabel(QStringLiteral("路段/连接段ID"), fields), 1, 0);
    fieldGrid->addWidget(mpSection, 1, 1);
    fieldGrid->addWidget(new QLabel(QStringLiteral("车道"), fields), 1, 2);
    fieldGrid->addWidget(mpLane, 1, 3);
    fieldGrid->addWidget(new QLabel(QStringLiteral("所属信号机"), fields), 2, 0);
    fieldGrid->addWidget(mpControllers, 2, 1);
    fieldGrid->addWidget(new QLabel(QStringLiteral("距终点距离(m)"), fields), 2, 2);
    fieldGrid->addWidget(mpDist, 2, 3);
    fieldGrid->addWidget(new QLabel(QStringLiteral("绑定相位"), fields), 3, 0);
    fieldGrid->addWidget(phaseButton, 3, 1);
    grid->addWidget(fields, 0, 0);

    auto* batch = new QGroupBox(QStringLiteral("批量复制到其他车道"), central);
    batch->setObjectName(QStringLiteral("groupBox"));
    auto* batchRow = new QHBoxLayout(batch);
    mpTable = new QTableView(batch);
    mpTable->setObjectName(QStringLiteral("tableView"));
    mpLaneModel = new QStandardItemModel(nullptr);
    mpTable->setModel(mpLaneModel);
    batchRow->addWidget(mpTable);
    mpSelectAll = new QPushButton(QStringLiteral("全选"), batch);
    mpSelectAll->setObjectName(QStringLiteral("pushButton_3"));
    batchRow->addWidget(mpSelectAll);
    grid->addWidget(batch, 1, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), central);
    ok->setObjectName(QStringLiteral("pushButton"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), central);
    cancel->setObjectName(QStringLiteral("pushButton_2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0);

    mpDistValidator = new QDoubleValidator(0.001, 1e9, 6, this);
    mpDistValidator->setNotation(QDoubleValidator::StandardNotation);
    mpDist->setValidator(mpDistValidator);
    connect(ok, &QPushButton::clicked, this, &CreatSignalLamp::saveData);
    connect(cancel, &QPushButton::clicked, this, &CreatSignalLamp::closeWindow);
    connect(mpSelectAll, &QPushButton::clicked, this, &CreatSignalLamp::signalLaneSelectionChanged);
    connect(phaseButton, &QPushButton::clicked, this, &CreatSignalLamp::signalphaseselectedit);
    connect(mpDist, &QLineEdit::textEdited, this, &CreatSignalLamp::doDistEdited_);
}

double CreatSignalLamp::metresToScene(double metres) const
{
    return metres / SignalLampGeometry::netScale();
}

double CreatSignalLamp::sceneToMetres(double units) const
{
    return units * SignalLampGeometry::netScale();
}

void CreatSignalLamp::fillControllerBox(const QString& keep)
{
    mpControllers->clear();
    int index = 0;
    for (SignalController* controller : gpScene ? gpScene->mlSignalController : QList<SignalController*>()) {
        mpControllers->addItem(controller->name());
        if (!keep.isEmpty() && controller->name() == keep)
            index = mpControllers->count() - 1;
    }
    if (mpControllers->count() > 0)
        mpControllers->setCurrentIndex(index);
}

void CreatSignalLamp::loadLaneRows(GLink* link, long checkedLaneId, bool enabled)
{
    mpLaneModel->clear();
    if (!link)
        return;
    for (GLane* lane : link->mlGLane) {
        auto* number = new QStandardItem(QString::number(lane->mpLane ? lane->mpLane->serialNumber : 0));
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(lane->id() == checkedLaneId ? Qt::Checked : Qt::Unchecked);
        for (QStandardItem* item : {number, check}) {
            item->setEditable(false);
            item->setEnabled(enabled);
        }
        mpLaneModel->appendRow({number, check});
    }
}

void CreatSignalLamp::signalLaneSelectionChanged()
{
    for (int row = 0; row < mpLaneModel->rowCount(); ++row)
        mpLaneModel->item(row, 1)->setCheckState(Qt::Checked);
}

void CreatSignalLamp::openWindow(ILaneObject* laneObject, QPointF point, int segmentIndex)
{
    mbOnLaneConnector = false;
    mbEditing = false;
    mpGSignalLamp = nullptr;
    mpLaneObject = laneObject;
    mSegmIndex = segmentIndex;
    mpGLink = nullptr;
    const QList<QPointF> line = SignalLampGeometry::centreLine(laneObject);
    QPointF onLine = point;
    const double toEnd = line.isEmpty() ? 0.0 : gGeometryTools.distToLastPoint(onLine, &line);
    auto* lane = dynamic_cast<GLane*>(laneObject);
    auto* laneConnector = dynamic_cast<GLaneConnector*>(laneObject);
    if (!lane && !laneConnector)
        return;
    const double segment = lane ? lane->segmLength(segmentIndex) : laneConnector->segmLength(segmentIndex);
    const QPointF first = segmentIndex >= 0 && segmentIndex < line.size() ? line.at(segmentIndex) : point;
    mSegmRatio = segment > 0.0 ? QLineF(first, point).length() / segment : 0.0;
    if (lane) {
        mpLane->setText(QString::number(lane->id()));
        mpSection->setText(QString::number(lane->mpGLink ? lane->mpGLink->id() : 0));
    } else {
        mToLaneId = qint32(laneConnector->toLane() ? laneConnector->toLane()->id() : 0);
        mFromLaneId = qint32(laneConnector->fromLane() ? laneConnector->fromLane()->id() : 0);
        // Serial numbers within the links (from 1); number() counts from 0.
        const auto serial = [](ILane* end) { return end ? end->number() + 1 : 0; };
        mpLane->setText(QStringLiteral("%1-%2").arg(serial(laneConnector->fromLane())).arg(serial(laneConnector->toLane())));
        mpSection->setText(QString::number(laneConnector->connector() ? laneConnector->connector()->id() : 0));
        mbOnLaneConnector = true;
    }
    mpDist->setText(QString::number(sceneToMetres(toEnd), 'f', 2));
    mTargetPos = point;
    mOriginalPos = point;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kLampIdTable, id) || id < 1) {
        lampDialogNoIdBox();
        return;
    }
    mbIdReserved = true;
    mpId->setText(QString::number(id));
    mpName->setText(QString::number(id));
    mpLaneModel->clear();
    if (lane) {
        mpGLink = lane->mpGLink;
        loadLaneRows(mpGLink, lane->id(), true);
        mpSelectAll->setEnabled(true);
    }
    fillControllerBox(mpControllers->currentText());
    show();
}

void CreatSignalLamp::openWindow(GSignalLamp* lamp)
{
    if (!lamp || !lamp->mpSignalLamp)
        return;
    mbOnLaneConnector = false;
    mbEditing = true;
    mbIdReserved = false;
    mpGSignalLamp = lamp;
    mpLaneObject = lamp->laneObject();
    mpGLink = nullptr;
    SignalLamp* record = lamp->mpSignalLamp;
    mpId->setText(QString::number(lamp->id()));
    mpName->setText(record->name);
    const QList<QPointF> line = SignalLampGeometry::centreLine(mpLaneObject);
    QPointF at(record->x, record->y);
    const double toEnd = line.isEmpty() ? 0.0 : gGeometryTools.distToLastPoint(at, &line);
    auto* lane = dynamic_cast<GLane*>(mpLaneObject);
    if (lane) {
        mpLane->setText(QString::number(lane->id()));
        mpSection->setText(QString::number(lane->mpGLink ? lane->mpGLink->id() : 0));
    } else if (auto* laneConnector = dynamic_cast<GLaneConnector*>(mpLaneObject)) {
        mpLane->setText(QStringLiteral("%1-%2").arg(record->fromLaneNumber).arg(record->toLaneNumber));
        mpSection->setText(QString::number(laneConnector->connector() ? laneConnector->connector()->id() : 0));
    }
    mpDist->setText(QString::number(sceneToMetres(toEnd), 'f', 2));
    mpControllers->clear();
    SignalController* controller = gpScene ? gpScene->findTrafficLightById(record->TrafficLightId) : nullptr;
    if (controller) {
        fillControllerBox(QString());
        mpControllers->setCurrentIndex(
            mpControllers->findData(controller->name(), Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    mpLaneModel->clear();
    if (lane) {
        mpGLink = lane->mpGLink;
        loadLaneRows(mpGLink, lane->id(), false);
        mpSelectAll->setEnabled(false);
    }
    show();
}

void CreatSignalLamp::doDistEdited_(const QString& text)
{
    const double d = metresToScene(text.toDouble());
    auto* lane = dynamic_cast<GLane*>(mpLaneObject);
    const double length = lane ? (lane->mpLane ? lane->mpLane->length() : 0.0)
                               : (mpLaneObject ? mpLaneObject->length() : 0.0);
    const QList<QPointF> line = SignalLampGeometry::centreLine(mpLaneObject);
    if (line.isEmpty())
        return;
    mTargetPos = d >= length ? line.first() : SignalLampGeometry::pointAt(line, length - d, mOriginalPos);
}

void CreatSignalLamp::signalphaseselectedit()
{
    QMap<int, int> preset = mLastPhaseChoice;
    if (preset.isEmpty() && mbEditing && mpGSignalLamp) {
        for (ISignalPhase* bound : mpGSignalLamp->lsignalPhases()) {
            auto* phase = dynamic_cast<SignalPhase*>(bound);
            if (phase && phase->mSignalPlan)
                preset.insert(int(phase->mSignalPlan->id()), phase->mSignalPlan->getPhases().indexOf(phase));
        }
    }
    auto* selector = new signalphaseselect(nullptr);
    // The selector lives for one use.
    selector->setAttribute(Qt::WA_DeleteOnClose);
    if (!preset.isEmpty())
        selector->presetSelection(preset);
    connect(selector, &signalphaseselect::phaseIdsSelected, this, &CreatSignalLamp::obtainphaseinformation);
    selector->openForLaneLamp(mpControllers->currentText(), mpName->text(), mpDist->text().toDouble(),
                              mpLane->text().toInt());
}

void CreatSignalLamp::obtainphaseinformation(const QMap<int, int>& phaseId)
{
    mPhaseChoice = phaseId;
    if (!phaseId.isEmpty()) {
        SignalPlan* plan = gpScene ? gpScene->findSignalPlanById(phaseId.firstKey()) : nullptr;
        if (plan && plan->controller) {
            const int index = mpControllers->findData(plan->controller->name(), Qt::DisplayRole,
                                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                mpControllers->setCurrentIndex(index);
        }
    }
    mLastPhaseChoice = phaseId;
}

void CreatSignalLamp::bindChosenPhases(GSignalLamp* lamp)
{
    if (mPhaseChoice.isEmpty() || !gpScene)
        return;
    SignalPlan* firstPlan = gpScene->findSignalPlanById(mPhaseChoice.firstKey());
    if (firstPlan) {
        lamp->mTrafficLightId = firstPlan->TrafficLightId;
        lamp->mpSignalLamp->TrafficLightId = firstPlan->TrafficLightId;
    }
    for (auto it = mPhaseChoice.cbegin(); it != mPhaseChoice.cend(); ++it) {
        SignalPlan* plan = gpScene->findSignalPlanById(it.key());
        const QList<SignalPhase*> phases = plan ? plan->getPhases() : QList<SignalPhase*>();
        if (it.value() >= 0 && it.value() < phases.size())
            SignalLampBinding::bindPhaseToLampId(phases.at(it.value()), int(lamp->id()));
    }
}

void CreatSignalLamp::changeController(GSignalLamp* lamp, bool newLamp)
{
    SignalLamp* record = lamp->mpSignalLamp;
    SignalController* current = gpScene ? gpScene->findTrafficLightById(record->TrafficLightId) : nullptr;
    SignalController* chosen = gpScene ? gpScene->findTrafficLightByName(mpControllers->currentText()) : nullptr;
    if (!current) {
        if (chosen) {
            lamp->mTrafficLightId = int(chosen->id());
            record->TrafficLightId = int(chosen->id());
        }
        return;
    }
    if (chosen && chosen->id() != current->id()) {
        const QString lampId = QString::number(lamp->id());
        for (SignalPlan* plan : current->getPlans()) {
            for (SignalPhase* phase : plan->getPhases()) {
                SignalLampBinding::unbindPhaseFromLampId(phase, int(lamp->id()));
                QStringList parts = phase->lsignalLampsId.split(QLatin1Char(','));
                parts.removeAll(lampId);
                phase->lsignalLampsId = parts.join(QLatin1Char(','));
            }
        }
        record->phases.clear();
        record->phase = nullptr;
        record->TrafficLightId = int(chosen->id());
        lamp->mTrafficLightId = int(chosen->id());
    }
    if (newLamp)
        record->name = mpName->text();
}

void CreatSignalLamp::registerNewLamp(GSignalLamp* lamp)
{
    gpScene->appendOper(new OneOper(uiTextTable()[928],
                                    new ModifiedItem{nullptr, GSignalLamp::kType, lamp->id(), QPointF(),
                                                     ModifiedItem::kCreated}));
    gpScene->putGSignalLampToMap(lamp);
    gpScene->mlGSignalLamp.append(lamp);
    gpScene->addItem(lamp);
    lamp->setFlag(QGraphicsItem::ItemIsMovable);
    bindChosenPhases(lamp);
    changeController(lamp, true);
}

void CreatSignalLamp::saveData()
{
    if (mpControllers->currentIndex() < 0) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Question;
        box.title = uiTextTable()[930];
        box.text = uiTextTable()[907];
        box.buttons = QMessageBox::No;
        UiPrompt::message(box);
        return;
    }
    if (!gpScene)
        return;
    // The displayed id is used by the first lamp made.
    mbIdReserved = false;
    const double d = metresToScene(mpDist->text().toDouble());
    if (mpGSignalLamp) {
        SignalLamp* record = mpGSignalLamp->mpSignalLamp;
        // Each undo record owns its own copy of the lamp as it was.
        gpScene->appendOper(new OneOper(uiTextTable()[924],
                                        new ModifiedItem{new SignalLamp(*record), GSignalLamp::kType,
                                                         mpGSignalLamp->id(), QPointF(), ModifiedItem::kDataChanged}));
        mOriginalPos = mpGSignalLamp->pos();
        ILaneObject* laneObject = mpGSignalLamp->laneObject();
        const double length = laneObject ? laneObject->length() : 0.0;
        const QList<QPointF> line = laneObject ? laneObject->centerBreakPoints() : QList<QPointF>();
        const QPointF position = SignalLampGeometry::pointAt(line, d >= length ? 0.0 : length - d, mOriginalPos);
        record->x = position.x();
        record->y = position.y();
        mpGSignalLamp->setPos(position);
        record->name = mpName->text();
        mpGSignalLamp->mDistToEnd = d;
        if (!mPhaseChoice.isEmpty()) {
            for (ISignalPhase* bound : mpGSignalLamp->lsignalPhases()) {
                if (auto* phase = dynamic_cast<SignalPhase*>(bound))
                    SignalLampBinding::unbindPhaseFromLampId(phase, int(mpGSignalLamp->id()));
            }
            bindChosenPhases(mpGSignalLamp);
        }
        changeController(mpGSignalLamp, false);
    } else if (mbOnLaneConnector) {
        auto* record = new SignalLamp;
        record->signalLampID = mpId->text().toInt();
        record->name = mpName->text();
        const QStringList numbers = mpLane->text().split(QLatin1Char('-'));
        record->fromLaneNumber = numbers.first().toInt();
        record->toLaneNumber = numbers.last().toInt();
        record->laneID = mFromLaneId;
        record->toLaneID = mToLaneId;
        record->x = mTargetPos.x();
        record->y = mTargetPos.y();
        record->z = SignalLampGeometry::sectionZ(mpLaneObject) + kLampRaise;
        auto* lamp = new GSignalLamp(mpLaneObject, record, nullptr);
        lamp->setPos(mTargetPos);
        lamp->setZValue(record->z);
        lamp->mSegmRatio = mSegmRatio;
        lamp->mSegmIndex = mSegmIndex;
        if (SignalController* named = gpScene->findTrafficLightByName(mpControllers->currentText())) {
            lamp->mTrafficLightId = int(named->id());
            record->TrafficLightId = int(named->id());
        }
        registerNewLamp(lamp);
    }

    if ((!mbEditing || (mpGSignalLamp && dynamic_cast<GLane*>(mpGSignalLamp->laneObject()))) && mpGLink) {
        QList<GLane*> lanes;
        for (int row = 0; row < mpLaneModel->rowCount(); ++row) {
            if (mpLaneModel->item(row, 1)->checkState() != Qt::Checked)
                continue;
            const int number = mpLaneModel->item(row, 0)->text().toInt();
            for (GLane* lane : mpGLink->mlGLane) {
                if (lane->mpLane && lane->mpLane->serialNumber == number) {
                    lanes.append(lane);
                    break;
                }
            }
        }
        for (int i = 0; i < lanes.size(); ++i) {
            GLane* lane = lanes.at(i);
            if (mbEditing) {
                bool taken = false;
                for (GSignalLamp* other : qAsConst(gpScene->mlGSignalLamp))
                    taken = taken || (other && other->laneObject() == lane);
                if (taken)
                    continue;
            }
            const QList<QPointF> line = lane->centerPoints() ? *lane->centerPoints() : QList<QPointF>();
            const double length = lane->mpLane ? lane->mpLane->length() : 0.0;
            // Farther from the end than the lane is long: at the lane's start.
            const QPointF position = SignalLampGeometry::pointAt(line, qMax(0.0, length - d), mOriginalPos);
            long id = mpId->text().toLong();
            if (i > 0 && (!DBTools::getIDByTableName(gDB, kLampIdTable, id) || id < 1)) {
                lampDialogNoIdBox();
                return;
            }
            auto* record = new SignalLamp;
            record->signalLampID = int(id);
            record->name = mpName->text();
            record->laneID = int(lane->id());
            record->x = position.x();
            record->y = position.y();
            record->z = mpGLink->z() + kLampRaise;
            auto* lamp = new GSignalLamp(lane, record, nullptr);
            lamp->setPos(position);
            lamp->setZValue(SignalLampGeometry::sectionZ(mpLaneObject) + kLampRaise);
            lamp->mSegmRatio = mSegmRatio;
            lamp->mSegmIndex = mSegmIndex;
            registerNewLamp(lamp);
        }
    }
    if (gpScene->scene() && gpView)
        gpScene->scene()->update(gpView->sceneRect());
    mpGSignalLamp = nullptr;
    mpGLink = nullptr;
    close();
}

void CreatSignalLamp::closeWindow()
{
    mpGLink = nullptr;
    close();
}

void CreatSignalLamp::closeEvent(QCloseEvent* event)
{
    if (mbIdReserved) {
        mbIdReserved = false;
        DBTools::setIDByTableName(gDB, kLampIdTable, mpId->text().toLong());
    }
    mPhaseChoice.clear();
    mLastPhaseChoice.clear();
    mpGSignalLamp = nullptr;
    mpGLink = nullptr;
    QMainWindow::closeEvent(event);
}
