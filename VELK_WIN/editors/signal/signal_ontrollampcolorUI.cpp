#include "VELK_WIN/editors/signal/signal_ontrollampcolorUI.h"

#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/editors/signal/EventFilter.h"
#include "VELK_WIN/editors/signal/SignalPhaseItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPhaseTableModel.h"

#include <QtGui/QIcon>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

signal_ontrollampcolorUI::signal_ontrollampcolorUI(QWidget* parent) : QMainWindow(parent)
{
    buildForm();
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_21.gif")));
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(340 / gScreenScaling), int(580 / gScreenScaling));
    // Name column and colour bar only; the bar is drawn, never edited.
    mpModel = new SignalPhaseTableModel(this, false, false, true, false);
    mpDelegate = new SignalPhaseItemDelegate(this, false, false, true);
    tableView->setModel(mpModel);
    tableView->setItemDelegate(mpDelegate);
    QTableView* view = tableView;
    // The bar column takes 2.8 times the name column's width; the event goes on to the view.
    tableView->installEventFilter(new EventFilter(
        [view](QObject*, QEvent* event) {
            if (event->type() != QEvent::Resize)
                return false;
            int width = static_cast<QResizeEvent*>(event)->size().width();
            if (view->verticalScrollBar()->isVisible())
                width -= view->verticalScrollBar()->width();
            QHeaderView* header = view->horizontalHeader();
            header->setSectionResizeMode(0, QHeaderView::Interactive);
            header->setSectionResizeMode(1, QHeaderView::Interactive);
            view->setColumnWidth(0, width / 4);
            view->setColumnWidth(1, int((width / 4) * 2.8));
            return false;
        },
        tableView));
    tableView->verticalHeader()->hide();
    connect(findChild<QPushButton*>(QStringLiteral("pushButton")), &QPushButton::clicked, this,
            &signal_ontrollampcolorUI::saveData);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_2")), &QPushButton::clicked, this,
            &signal_ontrollampcolorUI::closeWidgets);
}

void signal_ontrollampcolorUI::buildForm()
{
    setObjectName(QStringLiteral("signal_ontrollampcolorUIClass"));
    resize(406, 556);
    setWindowTitle(QStringLiteral("单点信控优化"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);

    auto* heading = new QHBoxLayout;
    heading->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* title = new QLabel(QStringLiteral("计算结果"), central);
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    title->setFont(titleFont);
    heading->addWidget(title);
    heading->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(heading, 0, 0);

    auto* cycle = new QHBoxLayout;
    cycle->addWidget(new QLabel(QStringLiteral("周期时长(s):"), central));
    lblCycle = new QLabel(QStringLiteral("lblCycle"), central);
    lblCycle->setObjectName(QStringLiteral("lblCycle"));
    lblCycle->setStyleSheet(QStringLiteral("background-color: #f0f0f0; border: 1px solid #c0c0c0; "
                                           "padding: 2px 4px; border-radius: 2px;"));
    cycle->addWidget(lblCycle);
    grid->addLayout(cycle, 1, 0);

    tableView = new QTableView(central);
    tableView->setObjectName(QStringLiteral("tableView"));
    grid->addWidget(tableView, 2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* apply = new QPushButton(QStringLiteral("应用"), central);
    apply->setObjectName(QStringLiteral("pushButton"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), central);
    cancel->setObjectName(QStringLiteral("pushButton_2"));
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0);

    setMenuBar(new QMenuBar(this));
    addToolBar(Qt::TopToolBarArea, new QToolBar(this));
    setStatusBar(new QStatusBar(this));
}

void signal_ontrollampcolorUI::showPlan(SignalPlan* plan, int cycleTime)
{
    for (int row = mpModel->rowCount() - 1; row >= 0; --row)
        mpModel->removeRow(row);
    if (plan) {
        for (SignalPhase* phase : plan->getPhases())
            mpModel->appendPhase(phase);
    }
    mpDelegate->setSignalPlan(plan);
    lblCycle->setText(QString::number(cycleTime));
    show();
}

void signal_ontrollampcolorUI::saveData()
{
    emit addSignalPian();
    close();
}

void signal_ontrollampcolorUI::closeWidgets()
{
    close();
}
