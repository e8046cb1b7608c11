#include "VELK_WIN/editors/link/LinkModify.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LaneItemDelegate.h"
#include "VELK_WIN/editors/link/LaneTableModel.h"
#include "VELK_WIN/editors/link/LinkTypeNames.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QMutexLocker>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kLinkModifyTitle = 287;
constexpr int kLinkModifyNoticeTitle = 46;
constexpr int kLinkModifyErrorTitle = 298;
constexpr int kLinkModifyNoLaneId = 299;
constexpr int kLinkModifyQuestionTitle = 303;
constexpr int kLinkModifyDeleteLink = 304;
constexpr int kLinkModifyFootway = 275;
constexpr int kLinkModifyNonMotor = 268;
constexpr int kLinkModifyBusOnly = 269;
constexpr int kLinkModifyShared = 267;
constexpr int kLinkModifyMaxRows = 99;
constexpr int kLinkModifyChineseWidths[] = {60, 60, 80, 110, 80, 100, 100, 250};
constexpr int kLinkModifyOtherWidths[] = {100, 100, 100, 180, 150, 190, 100, 250};

QString linkModifyLaneNumber(int position)
{
    return QString::number(position + 101).right(2);
}

QLineEdit* linkModifyField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

LinkModify::LinkModify(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setAttribute(Qt::WA_ShowModal, true);
    resize(LinkTypeNames::scaled(800), LinkTypeNames::scaled(600));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setWindowTitle(uiTextTable()[kLinkModifyTitle]);

    mpLaneModel = new LaneTableModel(this);
    mpLaneDelegate = new LaneItemDelegate(this);
    tblViewLane->setModel(mpLaneModel);
    tblViewLane->setItemDelegate(mpLaneDelegate);
    for (int column = 0; column < LaneTableModel::ColumnCount; ++column)
        tblViewLane->setColumnWidth(column, kLinkModifyChineseWidths[column]);
    tblViewLane->setColumnHidden(LaneTableModel::Direction, true);

    for (QObject* watched : std::initializer_list<QObject*>{this, tblViewLane->viewport(), btnAddLane, btnRemoveLane,
                                                           btnUpdate, btnClose, lineEditEndNodeY, lineEditStartNodeY})
        watched->installEventFilter(this);

    connect(btnUpdate, &QPushButton::clicked, this, &LinkModify::save);
    connect(btnClose, &QPushButton::clicked, this, &LinkModify::closeWindow);
    connect(btnAddLane, &QPushButton::clicked, this, &LinkModify::addLane);
    connect(btnRemoveLane, &QPushButton::clicked, this, &LinkModify::removeLane);
    connect(comboBoxLinkType, &QComboBox::currentTextChanged, this, &LinkModify::onSelectLinkType);
    connect(checkBoxCurved, &QCheckBox::clicked, this, &LinkModify::doCurveChecked);
}

LinkModify::~LinkModify()
{
    delete mpBackup;
}

void LinkModify::buildForm()
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormLinkModify"));
    auto* column = new QVBoxLayout(form);
    auto* title = new QLabel(QObject::tr("路 段 编 辑"), form);
    QFont font(QStringLiteral("黑体"), 14);
    font.setWeight(75);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    lineEditLinkID = linkModifyField(form, "lineEditLinkID");
    lineEditLinkID->setEnabled(false);
    lineEditLinkName = linkModifyField(form, "lineEditLinkName");
    lineEditMaxSpeed = linkModifyField(form, "lineEditMaxSpeed");
    lineEditMinSpeed = linkModifyField(form, "lineEditMinSpeed");
    leLength = linkModifyField(form, "leLength");
    comboBoxLinkType = new QComboBox(form);
    comboBoxLinkType->setObjectName(QStringLiteral("comboBoxLinkType"));
    lineEditStartNodeZ = linkModifyField(form, "lineEditStartNodeZ");
    lineEditEndNodeZ = linkModifyField(form, "lineEditEndNodeZ");
    lineEditStartNodeX = linkModifyField(form, "lineEditStartNodeX");
    lineEditEndNodeX = linkModifyField(form, "lineEditEndNodeX");
    lineEditStartNodeY = linkModifyField(form, "lineEditStartNodeY");
    lineEditEndNodeY = linkModifyField(form, "lineEditEndNodeY");
    for (QLineEdit* edit : {lineEditStartNodeX, lineEditEndNodeX, lineEditStartNodeY, lineEditEndNodeY})
        edit->setEnabled(false);
    checkBoxCurved = new QCheckBox(form);
    checkBoxCurved->setObjectName(QStringLiteral("checkBoxCurved"));
    lineEditCurvedPointNum = linkModifyField(form, "lineEditCurvedPointNum");
    lineEditCurvedPointNum->setEnabled(false);
    auto place = [grid, form](int row, int col, const QString& label, QWidget* input) {
        grid->addWidget(new QLabel(label, form), row, col);
        grid->addWidget(input, row, col + 1);
    };
    place(0, 0, QObject::tr("路段ID"), lineEditLinkID);
    place(0, 2, QObject::tr("路段名称"), lineEditLinkName);
    place(1, 0, QObject::tr("最大限速(km/h)"), lineEditMaxSpeed);
    place(1, 2, QObject::tr("最小限速(km/h)"), lineEditMinSpeed);
    place(2, 0, QObject::tr("路段长度(m)"), leLength);
    place(2, 2, QObject::tr("路段类型"), comboBoxLinkType);
    place(3, 0, QObject::tr("起点高程(m)"), lineEditStartNodeZ);
    place(3, 2, QObject::tr("终点高程(m)"), lineEditEndNodeZ);
    place(4, 0, QObject::tr("起点坐标 X"), lineEditStartNodeX);
    place(4, 2, QObject::tr("终点坐标 X"), lineEditEndNodeX);
    place(5, 0, QStringLiteral("         Y"), lineEditStartNodeY);
    place(5, 2, QStringLiteral("         Y"), lineEditEndNodeY);
    place(6, 0, QObject::tr("是否曲化"), checkBoxCurved);
    place(6, 2, QObject::tr("曲化点数"), lineEditCurvedPointNum);
    column->addLayout(grid);

    auto* lanes = new QGroupBox(QObject::tr("车道"), form);
    auto* lanesColumn = new QVBoxLayout(lanes);
    auto* laneButtons = new QHBoxLayout;
    btnAddLane = new QPushButton(QObject::tr("添加"), lanes);
    btnAddLane->setObjectName(QStringLiteral("btnAddLane"));
    btnRemoveLane = new QPushButton(QObject::tr("删除"), lanes);
    btnRemoveLane->setObjectName(QStringLiteral("btnRemoveLane"));
    laneButtons->addWidget(btnAddLane);
    laneButtons->addWidget(btnRemoveLane);
    laneButtons->addStretch();
    lanesColumn->addLayout(laneButtons);
    tblViewLane = new QTableView(lanes);
    tblViewLane->setObjectName(QStringLiteral("tblViewLane"));
    lanesColumn->addWidget(tblViewLane);
    column->addWidget(lanes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnUpdate = new QPushButton(QObject::tr("确定"), form);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnClose = new QPushButton(QObject::tr("取消"), form);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* button : {btnAddLane, btnRemoveLane, btnUpdate, btnClose})
        button->setAutoDefault(false);
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    setCentralWidget(form);
}

GLink* LinkModify::editedLink() const
{
    return gpScene ? gpScene->findGLinkByLinkID(lineEditLinkID->text().toLong(), true) : nullptr;
}

void LinkModify::openWindow(GLink* link)
{
    if (!link || !link->mpLink)
        return;
    if (LinkTypeNames::otherLanguage()) {
        resize(LinkTypeNames::scaled(1000), LinkTypeNames::scaled(600));
        btnAddLane->setMinimumSize(70, 20);
        btnRemoveLane->setMinimumSize(70, 20);
        for (int column = 0; column < LaneTableModel::ColumnCount; ++column) {
            tblViewLane->setColumnWidth(column, kLinkModifyOtherWidths[column]);
            tblViewLane->horizontalHeader()->setSectionResizeMode(
                column, column == LaneTableModel::Behaviour ? QHeaderView::Interactive : QHeaderView::ResizeToContents);
        }
    }

    Link* record = link->mpLink;
    comboBoxLinkType->clear();
    comboBoxLinkType->addItems(LinkTypeNames::offered());
    const int typeIndex = comboBoxLinkType->findText(record->linkType, Qt::MatchFixedString);
    comboBoxLinkType->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);

    const double scale = RoadItemTools::netScale();
    const Vertex* start = record->mpStartNode ? record->mpStartNode->mpVertex : nullptr;
    const Vertex* end = record->mpEndNode ? record->mpEndNode->mpVertex : nullptr;
    if (!start && !record->mlVertex.isEmpty())
        start = record->mlVertex.first();
    if (!end && !record->mlVertex.isEmpty())
        end = record->mlVertex.last();
    lineEditLinkID->setText(QString::number(record->linkID));
    lineEditLinkName->setText(record->linkName);
    lineEditMaxSpeed->setText(LinkTypeNames::shortNumber(record->limitSpeed));
    lineEditMinSpeed->setText(LinkTypeNames::shortNumber(record->minSpeed));
    leLength->setText(QString::number(record->length * scale, 'f', 2));
    lineEditStartNodeZ->setText(QString::number((start ? start->z : 0.0) * scale, 'f', 2));
    lineEditEndNodeZ->setText(QString::number((end ? end->z : 0.0) * scale, 'f', 2));
    lineEditStartNodeX->setText(QString::number((start ? start->x : 0.0) * scale, 'f', 5));
    lineEditEndNodeX->setText(QString::number((end ? end->x : 0.0) * scale, 'f', 5));
    lineEditStartNodeY->setText(QString::number(-(start ? start->y : 0.0) * scale, 'f', 5));
    lineEditEndNodeY->setText(QString::number(-(end ? end->y : 0.0) * scale, 'f', 5));
    for (QLineEdit* edit : {lineEditLinkID, lineEditStartNodeX, lineEditEndNodeX, lineEditStartNodeY, lineEditEndNodeY})
        edit->setReadOnly(true);
    lineEditLinkName->setFocus();
    checkBoxCurved->setChecked(false);
    lineEditCurvedPointNum->setEnabled(false);
    lineEditCurvedPointNum->setText(QString::number(link->mlGVertex.size()));

    mpLaneModel->removeRows(0, mpLaneModel->rowCount());
    mpLaneModel->loadLanes(link);
    renumberRows();

    setWindowTitle(uiTextTable()[kLinkModifyTitle]);
    // A window of its own, not inside the main window.
    setParent(QApplication::desktop(), windowFlags());

    if (!mpBackup)
        mpBackup = new Link;
    Net::copyLink(record, mpBackup, nullptr);

    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void LinkModify::renumberRows()
{
    for (int row = 0; row < mpLaneModel->rowCount(); ++row) {
        if (QStandardItem* item = mpLaneModel->item(row, LaneTableModel::Number))
            item->setText(linkModifyLaneNumber(row));
    }
    mpLaneModel->sort(LaneTableModel::Number, Qt::AscendingOrder);
}

void LinkModify::forAddLane() {}

void LinkModify::addLane()
{
    QMutexLocker locker(&mLaneMutex);
    const int rows = mpLaneModel->rowCount();
    if (rows >= kLinkModifyMaxRows)
        return;
    const QString number = linkModifyLaneNumber(rows);
    long laneId = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("Lane"), laneId)) {
        UiPrompt::custom(nullptr, uiTextTable()[kLinkModifyErrorTitle], uiTextTable()[kLinkModifyNoLaneId],
                         QMessageBox::Yes);
        return;
    }
    GLink* link = editedLink();
    const double width = link && link->mpLink ? link->mpLink->laneWidth : 0.0;
    auto* numberItem = new QStandardItem(number);
    numberItem->setEnabled(false);
    mpLaneModel->appendRow({numberItem, new QStandardItem(QString::number(laneId)),
                            new QStandardItem(QString::number(width)),
                            new QStandardItem(gSpecialWords.getWord(QStringLiteral("自由行驶"))),
                            new QStandardItem(gSpecialWords.getWord(QStringLiteral("机动车道"))), new QStandardItem,
                            new QStandardItem, new QStandardItem});
    mpLaneModel->sort(LaneTableModel::Number, Qt::AscendingOrder);
}

void LinkModify::removeLane()
{
    QItemSelectionModel* selection = tblViewLane->selectionModel();
    if (!selection || !selection->hasSelection() || !selection->currentIndex().isValid())
        return;
    mpLaneModel->removeRow(selection->currentIndex().row());
    renumberRows();
}

void LinkModify::onSelectLinkType(const QString& text)
{
    for (const LinkType& type : glLinkType) {
        if (type.typeName == text) {
            lineEditMaxSpeed->setText(LinkTypeNames::shortNumber(type.limitSpeed));
            lineEditMinSpeed->setText(LinkTypeNames::shortNumber(type.minSpeed));
            break;
        }
    }
    const QString* texts = uiTextTable();
    QString word = QStringLiteral("机动车道");
    if (text == texts[kLinkModifyFootway] || text == texts[kLinkModifyNonMotor])
        word = QStringLiteral("非机动车道");
    else if (text == texts[kLinkModifyBusOnly] || text == texts[kLinkModifyShared])
        word = QStringLiteral("机非共享车道");
    const QString stored = gSpecialWords.getWord(word);
    for (int row = 0; row < mpLaneModel->rowCount(); ++row)
        mpLaneModel->setData(mpLaneModel->index(row, LaneTableModel::Behaviour), stored, Qt::EditRole);
}

void LinkModify::doCurveChecked(bool bChecked)
{
    lineEditCurvedPointNum->setEnabled(bChecked);
}

void LinkModify::save()
{
    GLink* link = editedLink();
    if (!link)
        return;
    if (mpLaneDelegate->mpSpeedLimitEditor) {
        if (mpLaneModel->rowCount() > 0)
            tblViewLane->clearSelection();
        emit mpLaneDelegate->commitData(reinterpret_cast<QWidget*>(mpLaneDelegate->mpSpeedLimitEditor));
    }
    // A length of 0 or less would collapse the link: refused before anything changes.
    if (mpLaneModel->rowCount() > 0 && !(leLength->text().toDouble() > 0.0)) {
        UiPrompt::warning(this, uiTextTable()[kLinkModifyNoticeTitle], LinkTypeNames::nonPositiveLengthText());
        return;
    }
    if (mpLaneModel->rowCount() == 0) {
        UiPrompt::Message question;
        question.kind = UiPrompt::Kind::Custom;
        question.title = uiTextTable()[kLinkModifyQuestionTitle];
        question.text = uiTextTable()[kLinkModifyDeleteLink];
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        // A question nobody sees must not remove the link.
        question.defaultButton = QMessageBox::No;
        if (UiPrompt::message(question) != QMessageBox::Yes)
            return;
        gpScene->removeGLink(link, nullptr, true, false);
        closeWindow();
        return;
    }
    updateLink();
    if (gpView)
        gpView->setCurrentItem(nullptr);
    if (mpBackup && gpScene) {
        gpScene->appendOper(new OneOper(uiTextTable()[kLinkModifyTitle],
                                        new ModifiedItem{mpBackup, GLink::kType, link->id(), QPointF(),
                                                         ModifiedItem::kDataChanged}));
        mpBackup = nullptr;
    }
    close();
}

void LinkModify::closeWindow()
{
    if (mpLaneModel->rowCount() > 0)
        tblViewLane->clearSelection();
    delete mpBackup;
    mpBackup = nullptr;
    close();
}

void LinkModify::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

bool LinkModify::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !tblViewLane->indexAt(mouse->pos()).isValid()
            && mpLaneModel->rowCount() > 0) {
            tblViewLane->clearSelection();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void LinkModify::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}
