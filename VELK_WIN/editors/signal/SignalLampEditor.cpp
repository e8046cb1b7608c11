#include "VELK_WIN/editors/signal/SignalLampEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LaneSignalLampTableModel.h"
#include "VELK_WIN/editors/signal/CrossWalkSignalLampTableModel.h"
#include "VELK_WIN/editors/signal/SignalLampGeometry.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPen>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGraphicsPathItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kLampEditorLaneType = 65539;   // gtype() of a lane; anything else is a lane connector
const QString kLampEditorLaneTable = QStringLiteral("SignalLamp");
const QString kLampEditorCrossWalkTable = QStringLiteral("CrossWalkSignalLamp");
const QString kLampEditorValueText = QStringLiteral("TextLabel");

QString lampEditorNumber(double value)
{
    return QString::number(value, 'g', 6);
}

void lampEditorColumns(QTableWidget* table, const QList<int>& texts, const QList<int>& widths)
{
    QStringList headers;
    for (int text : texts)
        headers << uiTextTable()[text];
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
}

QWidget* lampEditorMainWindow()
{
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    return gui ? gui->mainWindow() : nullptr;
}
} // namespace

SignalLampEditor::SignalLampEditor() : QMainWindow(nullptr)
{
    buildForm();
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(730 / gScreenScaling), int(650 / gScreenScaling));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_21.gif")));
    mpLaneDelegate = new LaneSignalLampItemDelegate(this);
    tvLane->setItemDelegate(mpLaneDelegate);
    mpLaneModel = new LaneSignalLampTableModel;
    putModel(mpLaneModel);
    createConnector();
}

SignalLampEditor::~SignalLampEditor()
{
    removeArrow();
    tvLane->setModel(nullptr);
    delete mpLaneModel;
    delete mpCrossWalkModel;
}

void SignalLampEditor::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormSignalLampEditor"));
    setCentralWidget(central);
    auto* rows = new QVBoxLayout(central);

    auto* titleStrip = new QHBoxLayout;
    lblTitle = new QLabel(QStringLiteral("信 号 灯 编 辑"), central);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("color: rgb(0, 0, 127);"));
    QFont titleFont(QStringLiteral("黑体"));
    titleFont.setPointSize(12);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    titleStrip->addWidget(lblTitle);
    rows->addLayout(titleStrip, 10);

    auto* middle = new QHBoxLayout;
    auto* groupBox = new QGroupBox(QStringLiteral("信号灯组"), central);
    auto* groupLayout = new QVBoxLayout(groupBox);
    twSignalGroup = new QTableWidget(groupBox);
    twSignalGroup->setObjectName(QStringLiteral("twSignalGroup"));
    groupLayout->addWidget(twSignalGroup);
    middle->addWidget(groupBox, 30);

    auto* phaseBox = new QGroupBox(QStringLiteral("信号相位"), central);
    auto* phaseLayout = new QVBoxLayout(phaseBox);
    twSignalPhase = new QTableWidget(phaseBox);
    twSignalPhase->setObjectName(QStringLiteral("twSignalPhase"));
    phaseLayout->addWidget(twSignalPhase);
    middle->addWidget(phaseBox, 40);

    auto* lampBox = new QGroupBox(QStringLiteral("信号灯"), central);
    auto* lampLayout = new QVBoxLayout(lampBox);
    auto* form = new QFormLayout;
    const auto value = [lampBox](const char* name) {
        auto* label = new QLabel(kLampEditorValueText, lampBox);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    const auto edit = [lampBox](const char* name) {
        auto* line = new QLineEdit(lampBox);
        line->setObjectName(QLatin1String(name));
        line->setMaximumWidth(100);
        return line;
    };
    lblGroupID = value("lblGroupID");
    lblGroupName = value("lblGroupName");
    lblSignalLampID = value("lblSignalLampID");
    leName = edit("leName");
    leDistance = edit("leDistance");
    lblSignalPhaseID = value("lblSignalPhaseID");
    lblSignalPhaseNumber = value("lblSignalPhaseNumber");
    lblPhaseName = value("lblPhaseName");
    lblLaneID = value("lblLaneID");
    lblToLaneID = value("lblToLaneID");
    lblX = value("lblX");
    lblY = value("lblY");
    lblZ = value("lblZ");
    const auto row = [this, form, lampBox](const QString& caption, QWidget* field, bool laneRow) {
        auto* label = new QLabel(caption, lampBox);
        form->addRow(label, field);
        if (laneRow)
            mlLaneRowWidgets << label << field;
    };
    row(QStringLiteral("信号灯组ID"), lblGroupID, false);
    row(QStringLiteral("信号灯组名称"), lblGroupName, false);
    row(QStringLiteral("信号灯ID"), lblSignalLampID, false);
    row(QStringLiteral("信号灯名称"), leName, false);
    row(QStringLiteral("距离终点(m)"), leDistance, true);
    row(QStringLiteral("相位ID"), lblSignalPhaseID, false);
    row(QStringLiteral("相位编号"), lblSignalPhaseNumber, false);
    row(QStringLiteral("相位名称"), lblPhaseName, false);
    row(QStringLiteral("车道ID"), lblLaneID, true);
    row(QStringLiteral("目标车道ID"), lblToLaneID, true);
    row(QStringLiteral("X"), lblX, true);
    row(QStringLiteral("Y"), lblY, true);
    row(QStringLiteral("Z"), lblZ, true);
    lampLayout->addLayout(form);
    mpLaneGroup = new QGroupBox(QStringLiteral("运用相同相位的车道"), lampBox);
    mpLaneGroup->setObjectName(QStringLiteral("gbLane"));
    auto* laneLayout = new QVBoxLayout(mpLaneGroup);
    tvLane = new QTableView(mpLaneGroup);
    tvLane->setObjectName(QStringLiteral("tvLane"));
    laneLayout->addWidget(tvLane);
    lampLayout->addWidget(mpLaneGroup);
    middle->addWidget(lampBox, 25);
    rows->addLayout(middle, 82);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("确定"), central);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), central);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    rows->addLayout(buttons, 8);
}

void SignalLampEditor::createConnector()
{
    connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
            &SignalLampEditor::saveData);
    connect(findChild<QPushButton*>(QStringLiteral("btnCancel")), &QPushButton::clicked, this,
            &SignalLampEditor::closeWindow);
    connect(twSignalGroup, &QTableWidget::clicked, this, &SignalLampEditor::signalGroupSelectionChanged);
    connect(twSignalPhase, &QTableWidget::clicked, this, &SignalLampEditor::signalPhaseSelectionChanged);
    connect(leDistance, &QLineEdit::textEdited, this, &SignalLampEditor::doDistEdited);
}

void SignalLampEditor::putModel(QAbstractItemModel* pModel)
{
    tvLane->setModel(pModel);
    tvLane->setColumnWidth(0, ConfigFile::otherLanguage() ? 100 : 80);
    tvLane->setColumnWidth(1, ConfigFile::otherLanguage() ? 80 : 40);
}

void SignalLampEditor::init()
{
    if (ConfigFile::otherLanguage()) {
        resize(int(1000 / gScreenScaling), int(650 / gScreenScaling));
        lampEditorColumns(twSignalGroup, {917, 918, 919}, {120, 80, 120});
        lampEditorColumns(twSignalPhase, {920, 921, 918, 922}, {80, 80, 80, 150});
        tvLane->setColumnWidth(0, 100);
        tvLane->setColumnWidth(1, 80);
        return;
    }
    lampEditorColumns(twSignalGroup, {917, 918, 919}, {60, 60, 60});
    lampEditorColumns(twSignalPhase, {920, 921, 918, 922}, {60, 40, 60, 120});
    tvLane->setColumnWidth(0, 80);
    tvLane->setColumnWidth(1, 40);
}

void SignalLampEditor::empty()
{
    mpSignalPhase = nullptr;
    mpGSignalLamp = nullptr;
    for (QTableWidget* table : {twSignalGroup, twSignalPhase}) {
        table->clearContents();
        table->setRowCount(0);
    }
    for (QLabel* label : {lblGroupID, lblGroupName, lblSignalLampID, lblSignalPhaseID, lblSignalPhaseNumber,
                          lblPhaseName, lblLaneID, lblToLaneID, lblX, lblY, lblZ})
        label->clear();
    leName->clear();
}

void SignalLampEditor::setLaneRowsVisible(bool visible)
{
    for (QWidget* widget : qAsConst(mlLaneRowWidgets))
        widget->setVisible(visible);
}

void SignalLampEditor::initForNormalSignallamp()
{
    mbCrossWalkMode = false;
    mpCrossWalk = nullptr;
    QObject::disconnect(mCurrentConnection);
    tvLane->setModel(nullptr);
    delete mpCrossWalkModel;
    mpCrossWalkModel = nullptr;
    delete mpLaneModel;
    mpLaneModel = new LaneSignalLampTableModel;
    putModel(mpLaneModel);
    setLaneRowsVisible(true);
    mpLaneGroup->setTitle(uiTextTable()[932]);
}

void SignalLampEditor::initForCrossWalkTrafficLight()
{
    mbCrossWalkMode = true;
    mpGLink = nullptr;
    mpGSignalLamp = nullptr;
    setLaneRowsVisible(false);
    mpLaneGroup->setTitle(uiTextTable()[931]);
    QObject::disconnect(mCurrentConnection);
    tvLane->setModel(nullptr);
    delete mpLaneModel;
    mpLaneModel = nullptr;
    delete mpCrossWalkModel;
    mpCrossWalkModel = new CrossWalkSignalLampTableModel;
    putModel(mpCrossWalkModel);
    mCurrentConnection = connect(tvLane->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                 &SignalLampEditor::onDirectionTableChangeCurrent);
    connect(mpCrossWalkModel, &CrossWalkSignalLampTableModel::rowCheckStateChanged, this, [this](int row) {
        if ((row == 0 || row == 1) && mpCrossWalkModel)
            tvLane->setCurrentIndex(mpCrossWalkModel->index(row, 1));
    });
}

GSignalLamp* SignalLampEditor::createdRecently()
{
    if (gpView) {
        QGraphicsItem* copied = gpView->copiedItem();
        if (copied && copied->type() == GSignalLamp::kType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GSignalLamp*>(copied);
        }
    }
    if (!gpScene || gpScene->mlGSignalLamp.size() < 2)
        return nullptr;
    GSignalLamp* newest = nullptr;
    for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
        if (lamp && (!newest || lamp->id() > newest->id()))
            newest = lamp;
    }
    return newest;
}

void SignalLampEditor::placeAndShow()
{
    setWindowTitle(uiTextTable()[928]);
    createdRecently();
    ++miOpenCount;
    if (miOpenCount == 1) {
        if (QWidget* main = lampEditorMainWindow())
            move(main->x() + main->width() - width() - 5, main->y() + 10);
    }
}

void SignalLampEditor::openWindow(ILaneObject* pLaneObject, QPointF point, int segmIndex)
{
    if (!pLaneObject)
        return;
    empty();
    init();
    lblTitle->setText(uiTextTable()[925]);
    initForNormalSignallamp();
    mPoint = point;
    mSegmIndex = segmIndex;
    mpLaneObject = pLaneObject;
    mpGLink = nullptr;
    twSignalGroup->setRowCount(0);

    const QList<QPointF> line = SignalLampGeometry::centreLine(pLaneObject);
    const QPointF segmentStart = segmIndex >= 0 && segmIndex < line.size() ? line.at(segmIndex) : point;
    GLane* lane = pLaneObject->gtype() == kLampEditorLaneType ? dynamic_cast<GLane*>(pLaneObject) : nullptr;
    auto* laneConnector = lane ? nullptr : dynamic_cast<GLaneConnector*>(pLaneObject);
    const double segment = lane            ? lane->segmLength(segmIndex)
                           : laneConnector ? laneConnector->segmLength(segmIndex)
                                           : 0.0;
    // A degenerate segment leaves the point at its start.
    mSegmRatio = segment > 0.0 ? QLineF(segmentStart, point).length() / segment : 0.0;
    if (lane) {
        lblLaneID->setText(QString::number(lane->id()));
    } else if (laneConnector) {
        lblLaneID->setText(QString::number(laneConnector->fromLane() ? laneConnector->fromLane()->id() : 0));
        lblToLaneID->setText(QString::number(laneConnector->toLane() ? laneConnector->toLane()->id() : 0));
    }
    QPointF onLine = point;
    const double toEnd = line.isEmpty() ? 0.0 : gGeometryTools.distToLastPoint(onLine, &line);
    leDistance->setText(lampEditorNumber(toEnd * SignalLampGeometry::netScale()));

    long id = 0;
    // An id below 1 is no id: the window does not open on it.
    if (!DBTools::getIDByTableName(gDB, kLampEditorLaneTable, id) || id < 1) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Custom;
        box.title = uiTextTable()[927];
        box.text = uiTextTable()[926];
        box.buttons = QMessageBox::Yes;
        box.optional = false;
        UiPrompt::message(box);
        return;
    }
    lblSignalLampID->setText(QString::number(id));
    leName->setText(QString::number(id));
    lblX->setText(lampEditorNumber(point.x()));
    lblY->setText(lampEditorNumber(point.y()));
    lblZ->setText(lampEditorNumber(SignalLampGeometry::sectionZ(pLaneObject)));
    QList<LaneSignalLamp> rows;
    mpLaneModel->load(rows);
    if (lane && lane->mpGLink) {
        for (GLane* sibling : lane->mpGLink->mlGLane) {
            LaneSignalLamp row;
            row.laneNumber = sibling->mpLane ? sibling->mpLane->serialNumber : 0;
            row.checked = sibling == lane;
            rows.append(row);
        }
        mpLaneModel->load(rows);
        mpGLink = lane->mpGLink;
    }
    placeAndShow();
    show();
}

void SignalLampEditor::openWindow(TGraphicsCrossWalkItem* pCrossWalk, QPointF point)
{
    if (!pCrossWalk)
        return;
    empty();
    init();
    lblTitle->setText(uiTextTable()[925]);
    mpCrossWalk = pCrossWalk;
    mPoint = point;
    twSignalGroup->setRowCount(0);
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kLampEditorCrossWalkTable, id) || id < 1) {
        UiPrompt::critical(nullptr, uiTextTable()[927], uiTextTable()[926], QMessageBox::Yes);
        return;
    }
    lblSignalLampID->setText(QString::number(id));
    leName->setText(QString::number(id));
    placeAndShow();
    initForCrossWalkTrafficLight();
    mpCrossWalkModel->mbCheckable = true;
    show();
}

void SignalLampEditor::openWindow(GSignalLamp* pLamp)
{
    Q_UNUSED(pLamp)
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void SignalLampEditor::openWindow(TGraphicsTrafficLightItem* pLight)
{
    Q_UNUSED(pLight)
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void SignalLampEditor::doDistEdited(QString text)
{
    const double scale = SignalLampGeometry::netScale();
    double d = text.toDouble() / scale;
    if (d <= 0.0) {
        leDistance->setText(QStringLiteral("0.001"));
        d = 0.001;
    }
    double length = 0.0;
    if (auto* lane = mpLaneObject && mpLaneObject->gtype() == kLampEditorLaneType ? dynamic_cast<GLane*>(mpLaneObject)
                                                                                  : nullptr) {
        length = lane->mpLane ? lane->mpLane->length() : 0.0;
    } else if (auto* laneConnector = dynamic_cast<GLaneConnector*>(mpLaneObject)) {
        length = laneConnector->mpLaneConnector ? laneConnector->mpLaneConnector->mLength : 0.0;
    } else {
        return;
    }
    const QList<QPointF> line = SignalLampGeometry::centreLine(mpLaneObject);
    QPointF position = mPoint;
    if (d >= length && !line.isEmpty())
        position = line.first();
    else if (d < length)
        position = SignalLampGeometry::pointAt(line, length - d, mPoint);
    lblX->setText(lampEditorNumber(position.x()));
    lblY->setText(lampEditorNumber(position.y()));
}

void SignalLampEditor::drawDirectionArrow(bool positive)
{
    if (!mpCrossWalk || !gpScene)
        return;
    if (!mpArrowItem) {
        mpArrowItem = new QGraphicsPathItem;
        mpArrowItem->setPen(QPen(QColor(Qt::red), RoadItemTools::m2p(0.5)));
        mpArrowItem->setBrush(Qt::NoBrush);
        gpScene->addItem(mpArrowItem);
        // A scene that goes first deletes the arrow with its items.
        if (QGraphicsScene* scene = mpArrowItem->scene()) {
            QGraphicsPathItem* arrow = mpArrowItem;
            connect(scene, &QObject::destroyed, this, [this, arrow] {
                if (mpArrowItem == arrow)
                    mpArrowItem = nullptr;
            });
        }
    }
    QLineF line = mpCrossWalk->getSceneLine();
    if (!positive)
        line = QLineF(line.p2(), line.p1());
    mpArrowItem->setPath(SignalLampGeometry::directionArrowPath(line, RoadItemTools::m2p(1)));
}

void SignalLampEditor::removeArrow()
{
    if (!mpArrowItem)
        return;
    if (mpArrowItem->scene())
        mpArrowItem->scene()->removeItem(mpArrowItem);
    delete mpArrowItem;
    mpArrowItem = nullptr;
}

void SignalLampEditor::onDirectionTableChangeCurrent(const QModelIndex& current, const QModelIndex& previous)
{
    Q_UNUSED(previous)
    if (current.isValid() && mpCrossWalk)
        drawDirectionArrow(current.row() == 0);
    else
        removeArrow();
}

void SignalLampEditor::signalGroupSelectionChanged() {}

void SignalLampEditor::signalPhaseSelectionChanged() {}

void SignalLampEditor::saveData()
{
    if (lblSignalLampID->text().isEmpty()) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Question;
        box.title = uiTextTable()[930];
        box.text = uiTextTable()[929];
        box.buttons = QMessageBox::No;
        UiPrompt::message(box);
        return;
    }
    // No phase is ever held here, so no lamp is made.
    if (mpSignalPhase || mbCrossWalkMode)
        return;
    if (gpScene && gpView)
        gpScene->update(gpView->sceneRect());
    close();
}

void SignalLampEditor::closeWindow()
{
    empty();
    close();
}

void SignalLampEditor::closeEvent(QCloseEvent* event)
{
    QObject::disconnect(mCurrentConnection);
    removeArrow();
    mGeometry = saveGeometry();
    event->accept();
}

void SignalLampEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return && !(event->modifiers() & Qt::KeypadModifier))
        saveData();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
    else
        event->ignore();
}
