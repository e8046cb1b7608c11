#include "VELK_WIN/editors/signal/SignalPhaseEditor.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/SignalPhaseItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPhaseTableModel.h"

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kPhaseEditorWidth = 310;
constexpr int kPhaseEditorHeight = 343;
constexpr const char* kPhaseEditorIcon = ":/Resources/images/images/VELK-icons_21.gif";
const QString kPhaseIdTable = QStringLiteral("NweSignalPhase");
} // namespace

SignalPhaseEditor::SignalPhaseEditor(QWidget* parent) : QMainWindow(parent)
{
    buildForm();
    setAttribute(Qt::WA_ShowModal, true);
    setWindowIcon(QIcon(QString::fromLatin1(kPhaseEditorIcon)));
    resize(int(kPhaseEditorWidth / gScreenScaling), int(kPhaseEditorHeight / gScreenScaling));
    setWindowTitle(QStringLiteral("相位编辑"));
}

SignalPhaseEditor::~SignalPhaseEditor()
{
    dropUnsavedPhase();
    delete mpLampColorModel;
}

void SignalPhaseEditor::buildForm()
{
    mpCentralWidget = new QWidget(this);
    mpCentralWidget->setObjectName(QStringLiteral("FormSignalPhaseEditor"));
    setCentralWidget(mpCentralWidget);
    auto* layout = new QVBoxLayout(mpCentralWidget);

    auto* labels = new QFrame(mpCentralWidget);
    auto* grid = new QGridLayout(labels);
    auto addLabel = [&](const char* name, const QString& text, int row, int column) {
        auto* label = new QLabel(text, labels);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, column);
        return label;
    };
    addLabel("label", QStringLiteral("信号机ID"), 0, 0);
    mpLblSignalGroupID = addLabel("lblSignalGroupID", QStringLiteral("TextLabel"), 0, 1);
    addLabel("label_3", QStringLiteral("周期(s)"), 0, 2);
    mpLblTimeLength = addLabel("lblTimeLength", QStringLiteral("TextLabel"), 0, 3);
    addLabel("label_2", QStringLiteral("相位ID"), 1, 0);
    mpLblSignalPhaseID = addLabel("lblSignalPhaseID", QStringLiteral("TextLabel"), 1, 1);
    addLabel("label_4", QStringLiteral("相位名称"), 1, 2);
    mpLeSignalPhaseName = new QLineEdit(labels);
    mpLeSignalPhaseName->setObjectName(QStringLiteral("leSignalPhaseName"));
    grid->addWidget(mpLeSignalPhaseName, 1, 3);
    layout->addWidget(labels);

    auto* middle = new QFrame(mpCentralWidget);
    auto* middleLayout = new QHBoxLayout(middle);
    mpTvLampColor = new QTableView(middle);
    mpTvLampColor->setObjectName(QStringLiteral("tvLampColor"));
    middleLayout->addWidget(mpTvLampColor);
    auto* tools = new QVBoxLayout;
    auto addTool = [&](const char* name, const QString& text) {
        auto* button = new QToolButton(middle);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setMinimumWidth(70);
        tools->addWidget(button);
        return button;
    };
    QToolButton* add = addTool("btnAdd", QStringLiteral("添加"));
    QToolButton* remove = addTool("btnDelete", QStringLiteral("删除"));
    tools->addStretch();
    middleLayout->addLayout(tools);
    layout->addWidget(middle);

    auto* bottom = new QFrame(mpCentralWidget);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    auto* save = new QPushButton(QStringLiteral("确定"), bottom);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), bottom);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    bottomLayout->addWidget(save);
    bottomLayout->addWidget(cancel);
    layout->addWidget(bottom);

    mpLampColorModel = new SignalPhaseTableModel(nullptr, true, false, false, false);
    mpLampColorDelegate = new SignalPhaseItemDelegate(this, true, false, false);
    mpTvLampColor->setModel(mpLampColorModel);
    mpTvLampColor->setItemDelegate(mpLampColorDelegate);
    mpTvLampColor->setColumnWidth(0, 80);
    mpTvLampColor->setColumnWidth(1, 80);

    connect(add, &QToolButton::clicked, this, &SignalPhaseEditor::addLampColor);
    connect(remove, &QToolButton::clicked, this, &SignalPhaseEditor::deleteLampColor);
    connect(save, &QPushButton::clicked, this, &SignalPhaseEditor::saveData);
    connect(cancel, &QPushButton::clicked, this, &SignalPhaseEditor::closeWindow);
    connect(mpLampColorModel, &QStandardItemModel::itemChanged, this, &SignalPhaseEditor::calcLampTimeInterval);
}

void SignalPhaseEditor::dropUnsavedPhase()
{
    if (!mbOwnsPhase)
        return;
    mbOwnsPhase = false;
    mpLampColorDelegate->setSignalPhase(nullptr);
    delete mpSignalPhase;
    mpSignalPhase = nullptr;
}

void SignalPhaseEditor::fillLabels(long phaseId)
{
    mpLblSignalGroupID->setText(QString::number(mpSignalPlan ? mpSignalPlan->id() : 0));
    mpLblTimeLength->setText(QString::number(mpSignalPlan ? mpSignalPlan->cycleTime() : 0));
    mpLblSignalPhaseID->setText(QString::number(phaseId));
}

void SignalPhaseEditor::openWindow(SignalPhase* pSignalPhase)
{
    if (!pSignalPhase)
        return;
    dropUnsavedPhase();
    mpLampColorModel->removeRows(0, mpLampColorModel->rowCount());
    mbNewPhase = false;
    setWindowTitle(uiTextTable()[949]);
    mpSignalPhase = pSignalPhase;
    mpSignalPlan = pSignalPhase->mSignalPlan;
    mpLampColorDelegate->setSignalPlan(mpSignalPlan);
    mpLampColorDelegate->setSignalPhase(mpSignalPhase);
    fillLabels(pSignalPhase->id());
    mpLeSignalPhaseName->setText(pSignalPhase->phaseName());
    {
        // Filling is not an edit: the rest-of-cycle rule must not run.
        const QSignalBlocker blocker(mpLampColorModel);
        for (const Online::ColorInterval& interval : qAsConst(pSignalPhase->colorList))
            mpLampColorModel->appendRow(
                {new QStandardItem(interval.color), new QStandardItem(QString::number(interval.interval))});
    }
    mpTvLampColor->reset();
    show();
}

void SignalPhaseEditor::openWindow(SignalPlan* pSignalPlan)
{
    if (!pSignalPlan)
        return;
    dropUnsavedPhase();
    mpLampColorModel->removeRows(0, mpLampColorModel->rowCount());
    mbNewPhase = true;
    setWindowTitle(uiTextTable()[946]);
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, kPhaseIdTable, id) || id < 1) {
        UiPrompt::critical(nullptr, uiTextTable()[948], uiTextTable()[947], QMessageBox::Yes);
        mpSignalPhase = nullptr;
        mpLampColorDelegate->setSignalPhase(nullptr);
        return;
    }
    mpSignalPlan = pSignalPlan;
    mpLampColorDelegate->setSignalPlan(pSignalPlan);
    fillLabels(id);
    mpLeSignalPhaseName->setText(QString::number(id));
    auto* phase = new SignalPhase(nullptr);
    phase->mId = int(id);
    phase->mSignalPlan = pSignalPlan;
    phase->name = QString::number(id);
    mpSignalPhase = phase;
    mbOwnsPhase = true;
    mpLampColorDelegate->setSignalPhase(phase);
    // A new phase starts green for the whole cycle.
    addLampColor();
    show();
}

int SignalPhaseEditor::sumOfLengths(int rowCount) const
{
    int sum = 0;
    for (int row = 0; row < rowCount; ++row)
        sum += mpLampColorModel->index(row, 1).data().toString().toInt();
    return sum;
}

void SignalPhaseEditor::addLampColor()
{
    const int cycle = mpSignalPlan ? mpSignalPlan->cycleTime() : 0;
    const int length = qMax(0, cycle - sumOfLengths(mpLampColorModel->rowCount()));
    const QString green = gSpecialWords.getWord(uiTextTable()[942]);
    {
        const QSignalBlocker blocker(mpLampColorModel);
        mpLampColorModel->appendRow({new QStandardItem(green), new QStandardItem(QString::number(length))});
    }
    mpTvLampColor->reset();
    if (mpSignalPhase)
        mpSignalPhase->colorList.append(Online::ColorInterval(green, length));
}

void SignalPhaseEditor::deleteLampColor()
{
    const QModelIndexList selected = mpTvLampColor->selectionModel()->selectedIndexes();
    const QModelIndex current = mpTvLampColor->currentIndex();
    if (selected.size() != 1 || !current.isValid())
        return;
    const int row = current.row();
    if (mpSignalPhase && row >= 0 && row < mpSignalPhase->colorList.size())
        mpSignalPhase->colorList.removeAt(row);
    mpLampColorModel->removeRow(row);
}

void SignalPhaseEditor::calcLampTimeInterval(QStandardItem* item)
{
    const int rows = mpLampColorModel->rowCount();
    if (rows == 0 || !item || item->row() == rows - 1)
        return;
    const int cycle = mpSignalPlan ? mpSignalPlan->cycleTime() : 0;
    const int rest = qMax(0, cycle - sumOfLengths(rows - 1));
    // Reaches this slot again, for the last row, and stops there.
    mpLampColorModel->item(rows - 1, 1)->setText(QString::number(rest));
    if (mpSignalPhase && !mpSignalPhase->colorList.isEmpty()) {
        const QString colour = mpSignalPhase->colorList.last().color;
        mpSignalPhase->colorList.last() = Online::ColorInterval(colour, rest);
    }
}

void SignalPhaseEditor::saveData()
{
    if (!mpSignalPhase) {
        close();
        return;
    }
    const int total = sumOfLengths(mpLampColorModel->rowCount());
    const int cycle = mpSignalPlan ? mpSignalPlan->cycleTime() : 0;
    if (total != cycle) {
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Question;
        box.title = uiTextTable()[952];
        box.text = uiTextTable()[951];
        box.buttons = QMessageBox::Yes | QMessageBox::No;
        if (UiPrompt::message(box) == QMessageBox::No)
            return;
    }
    mpSignalPhase->setPhaseName(mpLeSignalPhaseName->text());
    if (mbNewPhase) {
        // The receiver owns the phase from here on.
        mbOwnsPhase = false;
        emit addSignalPhase(mpSignalPhase);
    } else {
        emit modifySignalPhase(mpSignalPhase);
    }
    close();
}

void SignalPhaseEditor::closeWindow()
{
    if (mbNewPhase && mpSignalPhase && mbOwnsPhase) {
        DBTools::setIDByTableName(gDB, kPhaseIdTable, mpSignalPhase->id());
        dropUnsavedPhase();
    }
    close();
}

void SignalPhaseEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        saveData();
    else if (event->key() == Qt::Key_Escape)
        closeWindow();
}
