// GuideArrowEditor: the arrow types, the two openings, saving and cancelling.

#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"

#include "ui_GuideArrowEditForm.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LaneGuideArrowTableModel.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QToolButton>

GuideArrowEditor* gpGuideArrowEditor = nullptr;

namespace GuideArrowEditorText {

constexpr int kTitle = 166;      // "导向箭头编辑"
constexpr int kIdTitle = 177;    // "提示信息"
constexpr int kIdFailed = 178;   // "获取导向箭头ID时发生错误"
constexpr int kWidth = 900;
constexpr int kHeight = 500;
const char* const kIcon = ":/Resources/images/images/VELK-icons_35.gif";
const char* const kIconDir = ":/Resources/images/images/guideArrows/";
const char* const kDefaultLength = "6";

struct ArrowType
{
    int number;
    const char* key;
    int text;
    const char* icon;
};

// Numbers 5 and 6 go with texts 173 and 172.
constexpr ArrowType kArrowTypes[] = {
    {0, "Straight", 167, "straight.png"},
    {1, "Left", 168, "left.png"},
    {2, "Right", 169, "right.png"},
    {3, "StraightLeft", 170, "straightLeft.png"},
    {4, "StraightRight", 171, "straightRight.png"},
    {5, "StraightLeftRight", 173, "leftStraightRight.png"},
    {6, "LeftRight", 172, "leftRight.png"},
    {7, "Uturn", 174, "uturn.png"},
    {8, "StraightUturn", 175, "straightUturn.png"},
    {9, "LeftUturn", 176, "leftUturn.png"},
    {10, "StraightLeftUturn", 179, "straightLeftUturn.jpg"},
    {11, "RightUturn", 180, "rightUturn.jpg"},
    {12, "LeftRightUturn", 181, "leftRightUturn.jpg"},
    {13, "StraightRightUturn", 182, "straightRightUturn.jpg"},
    {14, "StraightLeftRightUturn", 183, "straightLeftRightUturn.jpg"},
};

// The combo box lists the texts in the order of their numbers in the table.
constexpr int kComboTexts[] = {167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 179, 180, 181, 182, 183};

} // namespace GuideArrowEditorText

GuideArrowEditor::GuideArrowEditor(QWidget* parent)
    : QMainWindow(parent)
    , mpForm(new Ui::GuideArrowEditForm)
{
    using namespace GuideArrowEditorText;
    Q_INIT_RESOURCE(guideArrows);
    mpCentralWidget = new QWidget(this);
    mpForm->setupUi(mpCentralWidget);
    setCentralWidget(mpCentralWidget);
    const QString* texts = uiTextTable();
    setWindowTitle(texts[kTitle]);
    setAttribute(Qt::WA_ShowModal, true);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setWindowIcon(QIcon(QString::fromLatin1(kIcon)));
    resize(int(kWidth / gScreenScaling), int(kHeight / gScreenScaling));

    for (const ArrowType& type : kArrowTypes) {
        mTextByNumber.insert(type.number, texts[type.text]);
        mNumberByText.insert(texts[type.text], type.number);
        mTextByKey.insert(QString::fromLatin1(type.key), texts[type.text]);
    }
    for (int text : kComboTexts)
        mpForm->boxType->addItem(QIcon(), texts[text]);

    mpButtons = new QButtonGroup(this);
    mpButtons->setExclusive(true);
    for (const ArrowType& type : kArrowTypes) {
        auto* button = mpForm->widget->findChild<QToolButton*>(QStringLiteral("btn") + QLatin1String(type.key));
        if (!button)
            continue;
        button->setIcon(QIcon(QString::fromLatin1(kIconDir) + QLatin1String(type.icon)));
        mpButtons->addButton(button, type.number);
        connect(button, &QToolButton::clicked, this, &GuideArrowEditor::selectArrowType);
    }

    mpModel = new LaneGuideArrowTableModel;
    mpDelegate = new LaneGuideArrowItemDelegate;
    mpForm->tvLane->setModel(mpModel);
    mpForm->tvLane->setItemDelegate(mpDelegate);

    connect(mpForm->boxType, &QComboBox::currentTextChanged, this, &GuideArrowEditor::onBoxTypeChanged);
    connect(mpForm->btnSave, &QPushButton::clicked, this, &GuideArrowEditor::save);
    connect(mpForm->btnCancel, &QPushButton::clicked, this, &GuideArrowEditor::closeWindow);
}

GuideArrowEditor::~GuideArrowEditor()
{
    if (gpGuideArrowEditor == this)
        gpGuideArrowEditor = nullptr;
    mpForm->tvLane->setModel(nullptr);
    mpForm->tvLane->setItemDelegate(nullptr);
    delete mpModel;
    delete mpDelegate;
    delete mpPreEditArrow;
    delete mpForm;
}

// --- the type -----------------------------------------------------------------------------------

void GuideArrowEditor::selectArrowType()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    button->setChecked(true);
    // The object name without "btn" is the key.
    const QString key = button->objectName().mid(3);
    if (mTextByKey.contains(key))
        mpForm->boxType->setCurrentText(mTextByKey.value(key));
}

void GuideArrowEditor::onBoxTypeChanged(QString text)
{
    if (!mNumberByText.contains(text) || !mpButtons)
        return;
    if (QAbstractButton* button = mpButtons->button(mNumberByText.value(text)))
        button->setChecked(true);
}

void GuideArrowEditor::setType(int number)
{
    mpForm->boxType->setCurrentText(mTextByNumber.value(number));
    if (QAbstractButton* button = mpButtons->button(number))
        button->setChecked(true);
}

int GuideArrowEditor::currentType() const
{
    // Always through the text: the combo box's positions 5 and 6 are types 6 and 5.
    return mNumberByText.value(mpForm->boxType->currentText(), 0);
}

// --- openings -------------------------------------------------------------------------------------

void GuideArrowEditor::loadLaneTable(GLane* lane)
{
    QList<LaneGuideArrow> rows;
    GLink* link = lane ? lane->mpGLink : nullptr;
    if (link) {
        const ListHash<GLane*> lanes = link->mlGLane;
        for (GLane* other : lanes) {
            if (other && other->mpLane)
                rows.append({qint32(other->mpLane->serialNumber), other == lane});
        }
    }
    mpModel->load(rows);
}

void GuideArrowEditor::openWindow(GGuideArrow* arrow)
{
    if (!arrow || !arrow->mpGuideArrow || !arrow->mpGLane)
        return;
    mpGuideArrow = arrow;
    mpTargetLane = arrow->mpGLane;
    const GuideArrow* record = arrow->mpGuideArrow;
    mpForm->leDistToTerminal->setText(QString::number(record->distToTerminal, 'g', 6));
    mpForm->leLength->setText(QString::number(record->length, 'g', 6));
    setType(record->arrowType);
    loadLaneTable(mpTargetLane);
    // A copy still held from an opening that was not saved is released.
    delete mpPreEditArrow;
    mpPreEditArrow = new GuideArrow(*record);
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void GuideArrowEditor::openWindow(QPointF point, GLane* lane)
{
    using namespace GuideArrowEditorText;
    if (!lane)
        return;
    mpGuideArrow = nullptr;
    mpTargetLane = lane;

    const QList<QPointF>* centrePoints = lane->centerPoints();
    const QList<QPointF> centre = centrePoints ? *centrePoints : QList<QPointF>();
    QPointF foot;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, &centre, foot, index, 0);
    const double distance = gGeometryTools.distToLastPoint(foot, &centre);
    mpForm->leDistToTerminal->setText(QString::number(distance * RoadItemTools::netScale(), 'g', 6));
    mpForm->leLength->setText(QString::fromLatin1(kDefaultLength));

    if (gpView && gpView->copiedItem() && gpView->copiedItem()->type() == GLink::kType)
        gpView->setCopiedItem(nullptr);

    // The newest arrow of the network gives the type.
    const GGuideArrow* newest = nullptr;
    if (gpScene) {
        for (const GGuideArrow* arrow : qAsConst(gpScene->mlGGuideArrow)) {
            if (arrow && arrow->mpGuideArrow
                && (!newest || arrow->mpGuideArrow->guideArrowID > newest->mpGuideArrow->guideArrowID))
                newest = arrow;
        }
    }
    setType(newest ? newest->mpGuideArrow->arrowType : 0);
    loadLaneTable(lane);
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

// --- saving ------------------------------------------------------------------------------------------

void GuideArrowEditor::createArrowOnLane(GLane* lane)
{
    using namespace GuideArrowEditorText;
    if (!lane || !lane->mpLane || !gpScene)
        return;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("GuideArrow"), id) || id <= 0) {
        const QString* texts = uiTextTable();
        UiPrompt::critical(nullptr, texts[kIdTitle], texts[kIdFailed]);
        return;
    }
    auto* record = new GuideArrow;
    record->guideArrowID = id;
    record->laneID = lane->mpLane->laneID;
    // Text that is no number is stored as 0.
    record->length = mpForm->leLength->text().toDouble();
    record->distToTerminal = mpForm->leDistToTerminal->text().toDouble();
    record->arrowType = currentType();
    lane->mpLane->mlGuideArrow.append(record);
    auto* arrow = new GGuideArrow(record, lane);
    arrow->setFlag(QGraphicsItem::ItemIsMovable, true);
    gpScene->addItemToList(arrow);
    gpScene->addItemToScene(arrow);

    auto* entry = new ModifiedItem;
    entry->mpData = nullptr;
    entry->mItemType = GGuideArrow::kType;
    entry->mId = id;
    entry->mOffset = QPointF();
    entry->mOperType = ModifiedItem::kCreated;
    gpScene->appendOper(new OneOper(uiTextTable()[kTitle], entry));
}

void GuideArrowEditor::save()
{
    using namespace GuideArrowEditorText;
    GLane* target = mpTargetLane;
    if (mpGuideArrow && mpGuideArrow->mpGuideArrow) {
        GuideArrow* record = mpGuideArrow->mpGuideArrow;
        record->arrowType = currentType();
        record->length = mpForm->leLength->text().toDouble();
        record->distToTerminal = mpForm->leDistToTerminal->text().toDouble();
        mpGuideArrow->init();
        if (gpScene) {
            auto* entry = new ModifiedItem;
            entry->mpData = mpPreEditArrow;
            entry->mItemType = GGuideArrow::kType;
            entry->mId = record->guideArrowID;
            entry->mOffset = QPointF();
            entry->mOperType = ModifiedItem::kDataChanged;
            gpScene->appendOper(new OneOper(uiTextTable()[kTitle], entry));
            // The undo record owns the copy from now on.
            mpPreEditArrow = nullptr;
        }
    } else if (target) {
        createArrowOnLane(target);
    }

    // The other ticked lanes of the link get an arrow as well.
    if (target && target->mpLane && target->mpGLink) {
        const int own = target->mpLane->serialNumber;
        const ListHash<GLane*> lanes = target->mpGLink->mlGLane;
        for (const LaneGuideArrow& row : mpModel->mlRows) {
            if (!row.checked || row.laneNumber == own)
                continue;
            for (GLane* lane : lanes) {
                if (lane && lane->mpLane && lane->mpLane->serialNumber == row.laneNumber)
                    createArrowOnLane(lane);
            }
        }
    }
    clearWindow();
    close();
}

void GuideArrowEditor::clearWindow()
{
    mpForm->leDistToTerminal->clear();
    mpForm->leLength->clear();
    // An exclusive group keeps one button checked: lift it to clear them all.
    mpButtons->setExclusive(false);
    for (QAbstractButton* button : mpButtons->buttons())
        button->setChecked(false);
    mpButtons->setExclusive(true);
    QList<LaneGuideArrow> none;
    mpModel->load(none);
}

void GuideArrowEditor::closeWindow()
{
    clearWindow();
    close();
}

void GuideArrowEditor::closeEvent(QCloseEvent* event)
{
    mpTargetLane = nullptr;
    mpGuideArrow = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
