#include "VELK_WIN/loading/DB6NetSelectorWindow.h"

#include "ui_DB6NetSelectorWindow.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtWidgets/QTableWidgetItem>

DB6NetSelectorWindow* gpDB6NetSelectorWindow = nullptr;

namespace DB6NetSelectorText {

constexpr int kTitle = 102;
constexpr int kWindowWidth = 454;
constexpr int kWindowHeight = 584;
constexpr int kIdColumnWidth = 60;
constexpr int kNameColumnWidth = 120;
constexpr int kOtherColumnWidth = 200;
constexpr int kColumnCount = 3;

} // namespace DB6NetSelectorText

DB6NetSelectorWindow::DB6NetSelectorWindow(QWidget* parent)
    : QMainWindow(parent)
    , mpForm(new Ui::FormNetSelector)
{
    QWidget* central = new QWidget(this);
    mpForm->setupUi(central);
    setCentralWidget(central);
    setWindowTitle(uiTextTable()[DB6NetSelectorText::kTitle]);
    setAttribute(Qt::WA_ShowModal, true);
    resize(DB6NetSelectorText::kWindowWidth, DB6NetSelectorText::kWindowHeight);

    connect(mpForm->tableWidget, &QTableWidget::clicked, this, &DB6NetSelectorWindow::doClickTable);
    connect(mpForm->tableWidget, &QTableWidget::doubleClicked, this, &DB6NetSelectorWindow::doDoubleClicked);
    connect(mpForm->btnSure, &QPushButton::clicked, this, &DB6NetSelectorWindow::sureWindow);
    connect(mpForm->btnCancel, &QPushButton::clicked, this, &DB6NetSelectorWindow::closeWindow);
}

DB6NetSelectorWindow::~DB6NetSelectorWindow()
{
    if (gpDB6NetSelectorWindow == this)
        gpDB6NetSelectorWindow = nullptr;
    delete mpForm;
}

QTableWidget* DB6NetSelectorWindow::tableWidget() const
{
    return mpForm->tableWidget;
}

void DB6NetSelectorWindow::showNetList()
{
    QTableWidget* table = mpForm->tableWidget;
    table->setColumnCount(DB6NetSelectorText::kColumnCount);
    table->setColumnWidth(0, DB6NetSelectorText::kIdColumnWidth);
    table->setColumnWidth(1, DB6NetSelectorText::kNameColumnWidth);
    table->setColumnWidth(2, DB6NetSelectorText::kOtherColumnWidth);
    mlSelectedNetId = -1;

    const QList<Net> nets = DBTools::selectNets(gDB);
    table->setRowCount(0);
    for (int row = 0; row < nets.size(); ++row) {
        const Net& net = nets.at(row);
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(QString::number(net.netId)));
        table->setItem(row, 1, new QTableWidgetItem(net.name));
        table->setItem(row, 2, new QTableWidgetItem(net.otherAttrsJson));
    }

    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (QMainWindow* mainWindow = gui ? gui->mainWindow() : nullptr)
        move(mainWindow->geometry().topLeft());
    show();
}

bool DB6NetSelectorWindow::takeCurrentRow()
{
    QTableWidget* table = mpForm->tableWidget;
    const QModelIndexList selected = table->selectionModel()->selectedIndexes();
    const QModelIndex current = table->currentIndex();
    if (selected.size() != 1 || !current.isValid())
        return false;
    const QTableWidgetItem* idItem = table->item(current.row(), 0);
    mlSelectedNetId = idItem ? idItem->text().toLong(nullptr, 10) : 0;
    return true;
}

void DB6NetSelectorWindow::doClickTable(QModelIndex)
{
    takeCurrentRow();
}

void DB6NetSelectorWindow::doDoubleClicked(QModelIndex)
{
    if (!takeCurrentRow())
        return;
    close();
    long netId = mlSelectedNetId;
    emit forOpenPostgreSql(netId);
}

void DB6NetSelectorWindow::sureWindow()
{
    close();
    long netId = mlSelectedNetId;
    emit forOpenPostgreSql(netId);
}

void DB6NetSelectorWindow::closeWindow()
{
    mlSelectedNetId = -1;
    close();
    // The open command set the busy cursor.
    if (gpView)
        gpView->setCursor(Qt::ArrowCursor);
}
