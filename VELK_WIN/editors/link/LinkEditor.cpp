#include "VELK_WIN/editors/link/LinkEditor.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LinkTypeNames.h"

#include <QtGui/QDoubleValidator>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cfloat>
#include <cmath>

LinkEditor* gpLinkEditor = nullptr;

namespace {

constexpr int kLinkEditorTitle = 265;
constexpr int kLinkEditorErrorTitle = 277;
constexpr int kLinkEditorNoLinkId = 278;
constexpr int kLinkEditorZeroSpeed = 279;
constexpr int kLinkEditorSpeedOrder = 280;
constexpr int kLinkEditorNoNodeId = 281;
constexpr int kLinkEditorNodesNotUnique = 282;
constexpr int kLinkEditorNoVertexId = 283;
constexpr int kLinkEditorVerticesNotUnique = 284;
constexpr int kLinkEditorIdTries = 200;
constexpr int kLinkEditorLinkType = 65538;

void linkEditorError(const QString& text)
{
    UiPrompt::custom(nullptr, uiTextTable()[kLinkEditorErrorTitle], text, QMessageBox::Yes);
}

bool linkEditorIdFree(long linkId, long id)
{
    return !gpScene || gpScene->checkLinkVertex(linkId, id, true);
}

// Two ids of one table that the scene accepts for the new link.
bool linkEditorReservePair(const QString& table, long linkId, long& first, long& second, int failText,
                           int exhaustedText)
{
    for (int attempt = 0; attempt < kLinkEditorIdTries; ++attempt) {
        if (!DBTools::getIDByTableName(gDB, table, first) || !DBTools::getIDByTableName(gDB, table, second)) {
            linkEditorError(uiTextTable()[failText]);
            return false;
        }
        if (linkEditorIdFree(linkId, first) && linkEditorIdFree(linkId, second))
            return true;
    }
    linkEditorError(uiTextTable()[exhaustedText]);
    return false;
}

QLineEdit* linkEditorField(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

LinkEditor::LinkEditor(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setWindowTitle(uiTextTable()[kLinkEditorTitle]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setAttribute(Qt::WA_ShowModal, true);
    resize(LinkTypeNames::scaled(600), LinkTypeNames::scaled(330));
    createConnection();
}

LinkEditor::~LinkEditor()
{
    if (gpLinkEditor == this)
        gpLinkEditor = nullptr;
}

void LinkEditor::buildForm()
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormLinkEditor"));
    auto* column = new QVBoxLayout(form);

    auto* header = new QFrame(form);
    auto* headerRow = new QHBoxLayout(header);
    auto* title = new QLabel(QObject::tr("新 建 路 段"), header);
    title->setFont(QFont(QStringLiteral("黑体"), 16));
    headerRow->addStretch();
    headerRow->addWidget(title);
    headerRow->addStretch();
    column->addWidget(header);

    auto* fields = new QFrame(form);
    auto* grid = new QGridLayout(fields);
    lineEditLinkID = linkEditorField(fields, "lineEditLinkID", QStringLiteral("1"));
    lineEditLinkID->setEnabled(false);
    lineEditLinkID->setReadOnly(true);
    lineEditLinkName = linkEditorField(fields, "lineEditLinkName", QStringLiteral("1"));
    lineEditLaneNumberUp = linkEditorField(fields, "lineEditLaneNumberUp", QStringLiteral("3"));
    lineEditLaneNumberUp->setValidator(new QIntValidator(1, 32767, lineEditLaneNumberUp));
    auto positive = [](QLineEdit* edit) {
        auto* validator = new QDoubleValidator(0.000001, DBL_MAX, 6, edit);
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
    };
    lineEditLaneWidth = linkEditorField(fields, "lineEditLaneWidth", QStringLiteral("3.5"));
    positive(lineEditLaneWidth);
    lineEditMaxSpeed = linkEditorField(fields, "lineEditMaxSpeed", QStringLiteral("100"));
    positive(lineEditMaxSpeed);
    lineEditMinSpeed = linkEditorField(fields, "lineEditMinSpeed", QStringLiteral("20"));
    positive(lineEditMinSpeed);
    leLength = linkEditorField(fields, "leLength", QString());
    comboBoxLinkType = new QComboBox(fields);
    comboBoxLinkType->setObjectName(QStringLiteral("comboBoxLinkType"));
    auto anyReal = [](QLineEdit* edit) {
        auto* validator = new QDoubleValidator(-DBL_MAX, DBL_MAX, 6, edit);
        validator->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(validator);
    };
    lineEditStartNodeZ = linkEditorField(fields, "lineEditStartNodeZ", QStringLiteral("0"));
    anyReal(lineEditStartNodeZ);
    lineEditEndNodeZ = linkEditorField(fields, "lineEditEndNodeZ", QStringLiteral("0"));
    anyReal(lineEditEndNodeZ);
    lineEditStartNodeX = linkEditorField(fields, "lineEditStartNodeX", QStringLiteral("0.00"));
    lineEditEndNodeX = linkEditorField(fields, "lineEditEndNodeX", QStringLiteral("0.00"));
    lineEditStartNodeY = linkEditorField(fields, "lineEditStartNodeY", QStringLiteral("0.00"));
    lineEditEndNodeY = linkEditorField(fields, "lineEditEndNodeY", QStringLiteral("0.00"));
    for (QLineEdit* edit : {lineEditStartNodeX, lineEditEndNodeX, lineEditStartNodeY, lineEditEndNodeY}) {
        edit->setEnabled(false);
        edit->setReadOnly(true);
    }
    auto place = [grid, fields](int row, int col, const QString& label, QWidget* input) {
        grid->addWidget(new QLabel(label, fields), row, col);
        grid->addWidget(input, row, col + 1);
    };
    place(0, 0, QObject::tr("路段ID"), lineEditLinkID);
    place(0, 2, QObject::tr("路段名称"), lineEditLinkName);
    place(1, 0, QObject::tr("车道数"), lineEditLaneNumberUp);
    place(1, 2, QObject::tr("车道宽度(m)"), lineEditLaneWidth);
    place(3, 0, QObject::tr("最大限速(km/h)"), lineEditMaxSpeed);
    place(3, 2, QObject::tr("最小限速(km/h)"), lineEditMinSpeed);
    auto* line = new QFrame(fields);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 4, 0, 1, 4);
    place(5, 0, QObject::tr("路段长度(m)"), leLength);
    place(5, 2, QObject::tr("路段类型"), comboBoxLinkType);
    place(6, 0, QObject::tr("起点高程(m)"), lineEditStartNodeZ);
    place(6, 2, QObject::tr("终点高程(m)"), lineEditEndNodeZ);
    place(9, 0, QObject::tr("起点坐标 X"), lineEditStartNodeX);
    place(9, 2, QObject::tr("终点坐标 X"), lineEditEndNodeX);
    place(10, 0, QStringLiteral("         Y"), lineEditStartNodeY);
    place(10, 2, QStringLiteral("         Y"), lineEditEndNodeY);
    column->addWidget(fields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QObject::tr("确定"), form);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    btnExit = new QPushButton(QObject::tr("取消"), form);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    column->addLayout(buttons);
    setCentralWidget(form);
}

void LinkEditor::createConnection()
{
    connect(btnExit, &QPushButton::clicked, this, &LinkEditor::closeLinkEditor);
    connect(btnSave, &QPushButton::clicked, this, &LinkEditor::saveLinkData);
    connect(comboBoxLinkType, &QComboBox::currentTextChanged, this, &LinkEditor::onSelectLinkType);
}

void LinkEditor::openEditorWindow(QPointF& start, QPointF& end)
{
    if (LinkTypeNames::otherLanguage())
        resize(LinkTypeNames::scaled(700), LinkTypeNames::scaled(350));
    mbLinkIdReserved = true;

    comboBoxLinkType->clear();
    comboBoxLinkType->addItems(LinkTypeNames::offered());

    const double scale = RoadItemTools::netScale();
    lineEditStartNodeX->setText(QString::number(start.x() * scale, 'f', 5));
    lineEditStartNodeY->setText(QString::number(-start.y() * scale, 'f', 5));
    lineEditEndNodeX->setText(QString::number(end.x() * scale, 'f', 5));
    lineEditEndNodeY->setText(QString::number(-end.y() * scale, 'f', 5));

    long linkId = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("Link"), linkId)) {
        // Nothing was reserved: the id field still shows an earlier one,
        // which a later close must not hand back.
        mbLinkIdReserved = false;
        linkEditorError(uiTextTable()[kLinkEditorNoLinkId]);
        return;
    }

    if (GLink* templateLink = createdRecently(); templateLink && templateLink->mpLink) {
        Link* record = templateLink->mpLink;
        const int index = comboBoxLinkType->findText(record->linkType, Qt::MatchExactly | Qt::MatchCaseSensitive);
        comboBoxLinkType->setCurrentIndex(index >= 0 ? index : 0);
        lineEditMaxSpeed->setText(LinkTypeNames::shortNumber(record->limitSpeed));
        lineEditMinSpeed->setText(LinkTypeNames::shortNumber(record->minSpeed));
        lineEditLaneWidth->setText(LinkTypeNames::shortNumber(record->laneWidth));
        lineEditLaneNumberUp->setText(QString::number(templateLink->mlGLane.count()));
        const double startZ = record->mpStartNode && record->mpStartNode->mpVertex ? record->mpStartNode->mpVertex->z : 0.0;
        const double endZ = record->mpEndNode && record->mpEndNode->mpVertex ? record->mpEndNode->mpVertex->z : 0.0;
        lineEditStartNodeZ->setText(QString::number(startZ * scale, 'f', 2));
        lineEditEndNodeZ->setText(QString::number(endZ * scale, 'f', 2));
    } else {
        lineEditLaneNumberUp->setText(QStringLiteral("3"));
        lineEditLaneWidth->setText(QStringLiteral("3.5"));
        lineEditStartNodeZ->setText(QStringLiteral("0"));
        lineEditEndNodeZ->setText(QStringLiteral("0"));
    }

    lineEditLinkID->setText(QString::number(linkId));
    lineEditLinkName->setText(QString::number(linkId));
    lineEditLinkName->setFocus();
    for (QLineEdit* edit : {lineEditLinkID, lineEditStartNodeX, lineEditEndNodeX, lineEditStartNodeY, lineEditEndNodeY})
        edit->setReadOnly(true);
    leLength->setText(QString::number(std::hypot(end.x() - start.x(), end.y() - start.y()) * scale, 'f', 2));

    ++mnOpenCount;
    if (mnOpenCount == 1) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void LinkEditor::onSelectLinkType(const QString& text)
{
    for (const LinkType& type : glLinkType) {
        if (type.typeName == text) {
            lineEditMaxSpeed->setText(LinkTypeNames::shortNumber(type.limitSpeed));
            lineEditMinSpeed->setText(LinkTypeNames::shortNumber(type.minSpeed));
            return;
        }
    }
}

GLink* LinkEditor::createdRecently()
{
    if (gpView) {
        if (QGraphicsItem* copied = gpView->copiedItem(); copied && copied->type() == kLinkEditorLinkType) {
            gpView->setCopiedItem(nullptr);
            return static_cast<GLink*>(copied);
        }
    }
    if (!gpScene)
        return nullptr;
    GLink* newest = nullptr;
    for (GLink* link : gpScene->mlGLink.toList()) {
        if (link && (!newest || link->id() > newest->id()))
            newest = link;
    }
    return newest;
}

bool LinkEditor::reserveNodeIds(long linkId, long& startId, long& endId)
{
    return linkEditorReservePair(QStringLiteral("Node"), linkId, startId, endId, kLinkEditorNoNodeId,
                                 kLinkEditorNodesNotUnique);
}

bool LinkEditor::reserveVertexIds(long linkId, long& startId, long& endId)
{
    return linkEditorReservePair(QStringLiteral("Vertex"), linkId, startId, endId, kLinkEditorNoVertexId,
                                 kLinkEditorVerticesNotUnique);
}

void LinkEditor::saveLinkData()
{
    if (lineEditLaneNumberUp->text().isEmpty() || lineEditLaneWidth->text().isEmpty()
        || lineEditStartNodeZ->text().isEmpty() || lineEditEndNodeZ->text().isEmpty())
        return;
    const double maxSpeed = lineEditMaxSpeed->text().toDouble();
    const double minSpeed = lineEditMinSpeed->text().toDouble();
    if (maxSpeed == 0.0 || minSpeed == 0.0) {
        linkEditorError(uiTextTable()[kLinkEditorZeroSpeed]);
        return;
    }
    if (minSpeed > maxSpeed) {
        linkEditorError(uiTextTable()[kLinkEditorSpeedOrder]);
        return;
    }
    const double scale = RoadItemTools::netScale();
    // A length of 0 or less would put the end point on the start point (or
    // behind it): the link would collapse, so it is refused before any id is used.
    const double length = leLength->text().toDouble() / scale;
    if (!(length > 0.0)) {
        linkEditorError(LinkTypeNames::nonPositiveLengthText());
        return;
    }

    const long linkId = lineEditLinkID->text().toLong();
    long startNodeId = 0;
    long endNodeId = 0;
    if (!reserveNodeIds(linkId, startNodeId, endNodeId))
        return;
    long startVertexId = 0;
    long endVertexId = 0;
    if (!reserveVertexIds(linkId, startVertexId, endVertexId))
        return;
    mbLinkIdReserved = false;

    auto* startVertex = new Vertex(startVertexId, lineEditStartNodeX->text().toDouble() / scale,
                                   -lineEditStartNodeY->text().toDouble() / scale);
    startVertex->z = lineEditStartNodeZ->text().toDouble() / scale;
    auto* endVertex = new Vertex(endVertexId, lineEditEndNodeX->text().toDouble() / scale,
                                 -lineEditEndNodeY->text().toDouble() / scale);
    endVertex->z = lineEditEndNodeZ->text().toDouble() / scale;

    auto* link = new Link;
    link->mlVertex = {startVertex, endVertex};
    link->mpStartNode->nodeID = startNodeId;
    link->mpStartNode->mpVertex = startVertex;
    link->mpEndNode->nodeID = endNodeId;
    link->mpEndNode->mpVertex = endVertex;
    link->linkID = linkId;
    link->linkName = lineEditLinkName->text();
    link->laneNumber = lineEditLaneNumberUp->text().toDouble();
    link->laneWidth = lineEditLaneWidth->text().toDouble();
    link->linkType = comboBoxLinkType->currentText();
    link->linkSaturationFlow = 1600;
    link->desiredSpeed = 60;
    link->limitSpeed = maxSpeed;
    link->minSpeed = minSpeed;
    link->addValue = 0;
    link->calcuLength();
    link->createLanes();

    // The end point moves along the drawn direction to the typed length; the start stays.
    const double drawn = std::hypot(endVertex->x - startVertex->x, endVertex->y - startVertex->y);
    if (drawn > 0.0) {
        endVertex->x = startVertex->x + (endVertex->x - startVertex->x) * length / drawn;
        endVertex->y = startVertex->y + (endVertex->y - startVertex->y) * length / drawn;
    }

    gNetBuilder.settleLaneIds(gDB, link);

    if (!gNet.getLinkById(link->linkID))
        gNet.insertLink(link);
    for (Lane* lane : link->mlLane)
        gNet.insertLane(lane);

    auto* item = new GLink(link, true);
    if (gpScene) {
        gpScene->mlGLink.append(item);
        gpScene->addItem(item);
        gpScene->appendOper(new OneOper(uiTextTable()[kLinkEditorTitle],
                                        new ModifiedItem{nullptr, kLinkEditorLinkType, link->linkID, QPointF(),
                                                         ModifiedItem::kCreated}));
    }
    close();
}

void LinkEditor::closeLinkEditor()
{
    close();
}

void LinkEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        saveLinkData();
    else if (event->key() == Qt::Key_Escape)
        close();
}

void LinkEditor::closeEvent(QCloseEvent* event)
{
    if (mbLinkIdReserved) {
        DBTools::setIDByTableName(gDB, QStringLiteral("Link"), lineEditLinkID->text().toLong());
        mbLinkIdReserved = false;
    }
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
