#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QMainWindow>

class QTableWidget;

namespace Ui {
class FormNetSelector;
}

// Lists the networks of a multi-network server database so that the user
// picks the one to open. Created once, without parent, by the main window,
// which connects forOpenPostgreSql to the slot that opens the chosen network;
// every showNetList rebuilds the table from gDB.
class VELK_WIN_EXPORT DB6NetSelectorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DB6NetSelectorWindow(QWidget* parent = nullptr);
    ~DB6NetSelectorWindow() override;

    // Fills the table from the open database and shows the window at the main
    // window's top-left corner; nothing is chosen afterwards.
    void showNetList();

    // The id of the chosen network, -1 while none is chosen.
    long selectedNetId() const { return mlSelectedNetId; }
    QTableWidget* tableWidget() const;

public slots:
    void doClickTable(QModelIndex index);
    void doDoubleClicked(QModelIndex index);
    void sureWindow();
    void closeWindow();

signals:
    void forOpenPostgreSql(long& netId);

private:
    // Takes the current row's id when exactly one cell is selected and the
    // current index is valid; false leaves the choice as it was.
    bool takeCurrentRow();

    Ui::FormNetSelector* mpForm = nullptr;
    long mlSelectedNetId = -1;
};

// The main window's one selector (null until the main window made it).
extern VELK_WIN_EXPORT DB6NetSelectorWindow* gpDB6NetSelectorWindow;
