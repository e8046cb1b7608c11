// ConnectorEditor: the window, its openings, the connection table and the
// save, cancel and close sequences.

#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "ui_FormConnectorEditor.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidgetItem>

ConnectorEditor* gpConnectorEditor = nullptr;

namespace ConnectorEditorText {

constexpr int kNewTitle = 67;        // "新建连接段"
constexpr int kNoticeTitle = 68;     // "提示信息"
constexpr int kLinksMissing = 69;    // "起始路段及目标路段不能空"
constexpr int kEditTitle = 70;       // "连接段编辑"
constexpr int kKeepOneRow = 78;      // "至少保留一条车道连接！"
constexpr int kLeftTurn = 80;
constexpr int kRightTurn = 81;
constexpr int kUTurn = 83;
constexpr int kRecommend = 84;       // "推荐:"

constexpr int kWidth = 675;
constexpr int kWidthOtherLanguage = 800;
constexpr int kHeight = 475;
constexpr int kButtonWidthOtherLanguage = 80;
constexpr double kDefaultExt = 0.29;
constexpr int kDefaultSlider = 29;

const char* const kIcon = ":/Resources/images/images/VELK-icons_00.gif";

} // namespace ConnectorEditorText

ConnectorEditor::ConnectorEditor()
    : QMainWindow(nullptr)
    , mpForm(new Ui::FormConnectorEditor)
{
    using namespace ConnectorEditorText;
    auto* central = new QWidget(this);
    mpForm->setupUi(central);
    setCentralWidget(central);
    setAttribute(Qt::WA_ShowModal, true);
    setWindowIcon(QIcon(QString::fromLatin1(kIcon)));
    resize(int(kWidth / gScreenScaling), int(kHeight / gScreenScaling));
    if (ConfigFile::otherLanguage()) {
        resize(int(kWidthOtherLanguage / gScreenScaling), int(kHeight / gScreenScaling));
        mpForm->btnSelect->setMaximumWidth(kButtonWidthOtherLanguage);
        mpForm->btnRemoveSelected->setMaximumWidth(kButtonWidthOtherLanguage);
        mpForm->btnCancelSelected->setMaximumWidth(kButtonWidthOtherLanguage);
    }

    createConnection();
    mpForm->boxCurvature->show();
    miExtSize = 100;
    mrExt1 = 0.293;
    mrExt2 = 0.293;
    mrDesiredSpeed = 0.0;
    mpForm->btnCancelSelected->hide();
    mpForm->tblAlreadySelect->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

ConnectorEditor::~ConnectorEditor()
{
    if (gpConnectorEditor == this)
        gpConnectorEditor = nullptr;
    qDeleteAll(mlBackupLaneConnector);
    // A backup that no undo record took (the window destroyed while open).
    delete mpBackupConnector;
    delete mpForm;
}

void ConnectorEditor::createConnection()
{
    Ui::FormConnectorEditor* form = mpForm;
    connect(form->btnSave, &QPushButton::clicked, this, &ConnectorEditor::save);
    connect(form->btnClose, &QPushButton::clicked, this, &ConnectorEditor::closeEditorWindow);
    connect(form->btnSelect, &QPushButton::clicked, this, &ConnectorEditor::selectOne);
    connect(form->btnCancelSelected, &QPushButton::clicked, this, &ConnectorEditor::cancelSelected);
    connect(form->btnRemoveSelected, &QPushButton::clicked, this, &ConnectorEditor::removeSelected);
    auto sliderChanged = [this](bool head, int value) {
        if (!mpGConnector || !mpGConnector->mpConnector)
            return;
        if (head)
            mpGConnector->mpConnector->ext1 = value / 100.0;
        else
            mpGConnector->mpConnector->ext2 = value / 100.0;
        mpGConnector->mpConnector->extSize = mpForm->boxExtSize->value();
        flashConnector();
    };
    connect(form->sliderExt1, &QSlider::valueChanged, this, [sliderChanged](int value) { sliderChanged(true, value); });
    connect(form->sliderExt2, &QSlider::valueChanged, this, [sliderChanged](int value) { sliderChanged(false, value); });
    connect(form->btnDefault, &QPushButton::clicked, this, [this] {
        using namespace ConnectorEditorText;
        if (mpGConnector && mpGConnector->mpConnector) {
            mpGConnector->mpConnector->ext1 = kDefaultExt;
            mpGConnector->mpConnector->ext2 = kDefaultExt;
        }
        mpForm->sliderExt1->setValue(kDefaultSlider);
        mpForm->sliderExt2->setValue(kDefaultSlider);
        flashConnector();
    });
    connect(form->tblAlreadySelect, &QTableWidget::clicked, this, &ConnectorEditor::doClickTable);
    connect(form->tblAlreadySelect, &QTableWidget::cellClicked, this, [this] { mbCellTouched = true; });
    connect(form->tblAlreadySelect, &QTableWidget::itemChanged, this, [this] {
        if (!mpGConnector || !mbCellTouched)
            return;
        mbCellTouched = false;
        // After the edit has returned: a refused rebuild refills the table,
        // which deletes the very cell whose change is being reported.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Not after the window has closed (a cancelled new connector is gone).
                if (mpGConnector && isVisible())
                    reBuildGConnector(mpGConnector);
            },
            Qt::QueuedConnection);
    });
}

// --- openings -------------------------------------------------------------------------

void ConnectorEditor::openEditorWindow(GLink* pFromGLink, GLink* pToGLink)
{
    using namespace ConnectorEditorText;
    const QString* texts = uiTextTable();
    if (!pFromGLink || !pToGLink) {
        UiPrompt::warning(nullptr, texts[kNoticeTitle], texts[kLinksMissing]);
        return;
    }
    setWindowTitle(texts[kNewTitle]);
    mpForm->lblTitle->setText(texts[kNewTitle]);
    mbUnsaved = true;
    mbNewConnector = true;
    mbCellTouched = false;
    mpGConnector = nullptr;
    mpFromGLink = pFromGLink;
    mpToGLink = pToGLink;

    mpForm->leConnName->clear();
    mpForm->listFromLaneID->clear();
    mpForm->listToLaneID->clear();
    clearTable();
    initUi();

    // Built at once, so that the proposed connections show in the scene while the window is open.
    buildGConnector();
    if (mpGConnector)
        showRecommendedSpeed();

    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void ConnectorEditor::openEditorWindow(GConnector* pGConnector)
{
    using namespace ConnectorEditorText;
    if (!pGConnector || !pGConnector->mpConnector)
        return;
    const QString* texts = uiTextTable();
    setWindowTitle(texts[kEditTitle]);
    mpForm->lblTitle->setText(texts[kEditTitle]);
    mbUnsaved = true;
    mbNewConnector = false;
    mbCellTouched = false;
    mpGConnector = pGConnector;
    mpFromGLink = pGConnector->mpFromGLink;
    mpToGLink = pGConnector->mpToGLink;

    qDeleteAll(mlBackupLaneConnector);
    mlBackupLaneConnector.clear();

    Connector* record = pGConnector->mpConnector;
    // Taken before the form is filled: filling the sliders writes into the record.
    mOpeningName = record->connName;
    miOpeningExtSize = record->extSize;
    mrOpeningExt1 = record->ext1;
    mrOpeningExt2 = record->ext2;
    mrOpeningDesiredSpeed = record->desiredSpeed;
    if (record->ext1 > 0.0 || record->ext2 > 0.0) {
        miExtSize = record->extSize;
        mrExt1 = record->ext1;
        mrExt2 = record->ext2;
    }
    if (record->desiredSpeed > 0.0)
        mrDesiredSpeed = record->desiredSpeed;

    for (GLaneConnector* laneConnector : qAsConst(pGConnector->mlGLaneConnector)) {
        if (!laneConnector || !laneConnector->mpFromGLane || !laneConnector->mpToGLane)
            continue;
        mlBackupLaneConnector.append(
            new LaneConnector(record, laneConnector->mpFromGLane->mpLane, laneConnector->mpToGLane->mpLane));
    }

    mpForm->leConnName->clear();
    mpForm->listFromLaneID->clear();
    mpForm->listToLaneID->clear();
    clearTable();
    initUi();
    showRecommendedSpeed();

    if (!mpBackupConnector)
        // The copy makes its own link records (it is given none).
        mpBackupConnector = new Connector(record->connID, nullptr, nullptr);
    Net::copyConnector(record, mpBackupConnector, nullptr);

    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void ConnectorEditor::showRecommendedSpeed()
{
    mpForm->labelRecommend->setText(uiTextTable()[ConnectorEditorText::kRecommend]
                                    + QString::number(calcRecommendedSpeed(), 'f', 0));
}

void ConnectorEditor::initUi()
{
    using namespace ConnectorEditorText;
    if (!mpFromGLink || !mpToGLink || !mpFromGLink->mpLink || !mpToGLink->mpLink)
        return;
    Ui::FormConnectorEditor* form = mpForm;
    form->listFromLaneID->setSelectionMode(QAbstractItemView::SingleSelection);
    form->listToLaneID->setSelectionMode(QAbstractItemView::SingleSelection);
    const long fromId = mpFromGLink->mpLink->linkID;
    const long toId = mpToGLink->mpLink->linkID;
    form->lblFromLinkID->setText(QString::number(fromId));
    form->lblToLinkID->setText(QString::number(toId));

    if (mpGConnector && mpGConnector->mpConnector) {
        form->lblConnId->setText(QString::number(mpGConnector->mpConnector->connID));
        form->leConnName->setText(mpGConnector->mpConnector->connName);
    } else {
        form->lblConnId->clear();
        form->leConnName->setText(QStringLiteral("%0-%1").arg(fromId).arg(toId));
    }

    const int fromCount = mpFromGLink->mpLink->mlLane.size();
    const int toCount = mpToGLink->mpLink->mlLane.size();
    for (int i = 1; i <= fromCount; ++i)
        form->listFromLaneID->addItem(QString::number(i));
    for (int i = 1; i <= toCount; ++i)
        form->listToLaneID->addItem(QString::number(i));

    form->boxExtSize->setValue(miExtSize);
    const double meanLimit = (mpFromGLink->mpLink->limitSpeed + mpToGLink->mpLink->limitSpeed) / 2.0;
    form->boxDesiredSpeed->setValue(mrDesiredSpeed == 0.0 ? meanLimit : mrDesiredSpeed);
    form->sliderExt1->setValue(int(mrExt1 * 100));
    form->sliderExt2->setValue(int(mrExt2 * 100));

    for (GLane* lane : mpFromGLink->mlGLane.toList())
        lane->setShowLaneNumber(false, true);
    for (GLane* lane : mpToGLink->mlGLane.toList())
        lane->setShowLaneNumber(true, false);

    if (mbNewConnector) {
        QList<QPointF> line = mpFromGLink->centerBreakPoints();
        line += mpToGLink->centerBreakPoints();
        const QString direction = calculateLaneDirection(line);
        const QString* texts = uiTextTable();
        if (direction == texts[kLeftTurn] || direction == texts[kUTurn]) {
            appendTableRow(fromCount, toCount);
        } else if (direction == texts[kRightTurn]) {
            appendTableRow(1, 1);
        } else {
            for (int i = 1; i <= qMin(fromCount, toCount); ++i)
                appendTableRow(i, i);
        }
    } else if (mpGConnector && mpGConnector->mpConnector) {
        fillTable(mpGConnector->mpConnector->mlLaneConnector);
    }
}

// --- the table ----------------------------------------------------------------------------

QList<QPair<int, int>> ConnectorEditor::tableRows() const
{
    QList<QPair<int, int>> rows;
    QTableWidget* table = mpForm->tblAlreadySelect;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* from = table->item(row, 0);
        const QTableWidgetItem* to = table->item(row, 1);
        // Text that is no number counts as 0.
        rows.append({from ? from->text().toInt() : 0, to ? to->text().toInt() : 0});
    }
    return rows;
}

void ConnectorEditor::appendTableRow(int nFrom, int nTo)
{
    QTableWidget* table = mpForm->tblAlreadySelect;
    const QSignalBlocker blocker(table);
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(QString::number(nFrom)));
    table->setItem(row, 1, new QTableWidgetItem(QString::number(nTo)));
}

void ConnectorEditor::fillTable(const QList<LaneConnector*>& lRecords)
{
    clearTable();
    for (const LaneConnector* record : lRecords) {
        if (record && record->mpFromLane && record->mpToLane)
            appendTableRow(record->mpFromLane->serialNumber, record->mpToLane->serialNumber);
    }
}

void ConnectorEditor::clearTable()
{
    const QSignalBlocker blocker(mpForm->tblAlreadySelect);
    mpForm->tblAlreadySelect->setRowCount(0);
}

void ConnectorEditor::selectOne()
{
    mbCellTouched = false;
    QListWidgetItem* from = mpForm->listFromLaneID->currentItem();
    QListWidgetItem* to = mpForm->listToLaneID->currentItem();
    if (!from || !to || !from->isSelected() || !to->isSelected())
        return;
    QTableWidget* table = mpForm->tblAlreadySelect;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* cellFrom = table->item(row, 0);
        const QTableWidgetItem* cellTo = table->item(row, 1);
        if (cellFrom && cellTo && cellFrom->text() == from->text() && cellTo->text() == to->text())
            return;
    }
    appendTableRow(from->text().toInt(), to->text().toInt());
    reBuildGConnector(mpGConnector);
}

void ConnectorEditor::removeSelected()
{
    using namespace ConnectorEditorText;
    mbCellTouched = false;
    QTableWidget* table = mpForm->tblAlreadySelect;
    if (table->rowCount() == 1) {
        const QString* texts = uiTextTable();
        UiPrompt::warning(nullptr, texts[kNoticeTitle], texts[kKeepOneRow]);
        return;
    }
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    const int row = selected.isEmpty() ? table->rowCount() - 1 : selected.first()->row();
    {
        const QSignalBlocker blocker(table);
        table->removeRow(row);
    }
    reBuildGConnector(mpGConnector);
}

void ConnectorEditor::cancelSelected()
{
    mbCellTouched = false;
    clearTable();
}

void ConnectorEditor::selectColor()
{
    // Kept as designed: the choice is not used, and no control opens it.
    // A run that switched boxes off is not stopped by it either.
    if (!UiPrompt::popupsAllowed())
        return;
    QColorDialog dialog(this);
    dialog.setModal(true);
    dialog.exec();
}

void ConnectorEditor::doClickTable(QModelIndex)
{
    if (gpScene)
        gpScene->clearSelection();
    QTableWidget* table = mpForm->tblAlreadySelect;
    if (table->selectedItems().size() == 1 && mpGConnector) {
        const int row = table->currentRow();
        const QTableWidgetItem* fromCell = table->item(row, 0);
        const QTableWidgetItem* toCell = table->item(row, 1);
        const int from = fromCell ? fromCell->text().toInt() : 0;
        const int to = toCell ? toCell->text().toInt() : 0;
        for (GLaneConnector* laneConnector : qAsConst(mpGConnector->mlGLaneConnector)) {
            if (!laneConnector || !laneConnector->mpFromGLane || !laneConnector->mpToGLane)
                continue;
            if (laneConnector->mpFromGLane->number() + 1 == from && laneConnector->mpToGLane->number() + 1 == to) {
                laneConnector->setFlag(QGraphicsItem::ItemIsSelectable, true);
                if (gpView) {
                    gpView->setFocus();
                    gpView->setCurrentItem(laneConnector);
                }
                laneConnector->setSelected(true);
            }
        }
    }
    if (gpScene && gpView)
        gpScene->update(gpView->sceneRect());
}

// --- save, cancel, close ----------------------------------------------------------------

void ConnectorEditor::save()
{
    mbUnsaved = false;
    GConnector* existing = nullptr;
    if (gpScene) {
        const ListHash<GConnector*> connectors = gpScene->mlGConnector;
        for (GConnector* connector : connectors) {
            if (connector && connector->mpFromGLink == mpFromGLink && connector->mpToGLink == mpToGLink) {
                existing = connector;
                break;
            }
        }
    }
    const bool built = existing ? reBuildGConnector(existing) : buildGConnector();
    if (!built)
        return;
    if (mpGConnector && mpGConnector->mpConnector) {
        Connector* record = mpGConnector->mpConnector;
        record->extSize = mpForm->boxExtSize->value();
        record->ext1 = mpForm->sliderExt1->value() / 100.0;
        record->ext2 = mpForm->sliderExt2->value() / 100.0;
        record->desiredSpeed = mpForm->boxDesiredSpeed->value();
    }
    flashConnector();
    close();
}

void ConnectorEditor::closeEditorWindow()
{
    delete mpBackupConnector;
    mpBackupConnector = nullptr;
    mbUnsaved = true;
    close();
}

void ConnectorEditor::keyReleaseEvent(QKeyEvent* event)
{
    // Return saves; the keypad's Enter does not.
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        closeEditorWindow();
}

void ConnectorEditor::closeEvent(QCloseEvent* event)
{
    mbCellTouched = false;
    for (GLink* link : {mpFromGLink, mpToGLink}) {
        if (!link)
            continue;
        for (GLane* lane : link->mlGLane.toList())
            lane->setShowLaneNumber(false, false);
    }

    if (mpGConnector) {
        if (gpView)
            gpView->setFocus();
        for (GLaneConnector* laneConnector : qAsConst(mpGConnector->mlGLaneConnector)) {
            laneConnector->setFlag(QGraphicsItem::ItemIsSelectable, false);
            laneConnector->setSelected(false);
        }
        mpGConnector->setSelected(true);
        if (gpView)
            gpView->setCurrentItem(mpGConnector);

        if (mbUnsaved && mbNewConnector)
            discardNewConnector();
        else if (mbUnsaved)
            restoreOpeningState();
    }

    mGeometry = saveGeometry();
    // A backup still held here belongs to a save that failed.
    delete mpBackupConnector;
    mpBackupConnector = nullptr;
    QMainWindow::closeEvent(event);
}

void ConnectorEditor::restoreOpeningState()
{
    fillTable(mlBackupLaneConnector);
    // The connector's own opening values, not the remembered ones (which are
    // another connector's when this one had none), and its opening name (the
    // rebuild takes the name from the form).
    mpForm->leConnName->setText(mOpeningName);
    if (Connector* record = mpGConnector->mpConnector) {
        record->extSize = miOpeningExtSize;
        record->ext1 = mrOpeningExt1;
        record->ext2 = mrOpeningExt2;
        record->desiredSpeed = mrOpeningDesiredSpeed;
    }
    reBuildGConnector(mpGConnector);
    flashConnector();
}
