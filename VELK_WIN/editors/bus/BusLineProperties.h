#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class GBusLine;
class QTableWidget;
class QTabWidget;

// Shows one bus line read-only: its attributes, the stations it serves and
// the links it runs on; a click on a row selects that object in the scene and
// centres the view on it. Changes nothing. Rows are looked up by id at each
// click, so objects removed meanwhile are simply not found.
class VELK_WIN_EXPORT BusLineProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit BusLineProperties(QWidget* parent = nullptr);

    void display(GBusLine* line);
    GBusLine* currentLine() const;

private slots:
    void doSelectBusStation(const QModelIndex& index);
    void doSelectLink(const QModelIndex& index);
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillUi();
    void emptyUi();
    // Clears the scene's selection; with one cell chosen selects the object
    // of the row's id (station or link) and centres the view on it.
    void locateRow(QTableWidget* table, bool station);

    QTabWidget* tbwLine = nullptr;
    QTableWidget* twBusStation = nullptr;
    QTableWidget* twLink = nullptr;
    QPointer<GBusLine> mpLine;
    QByteArray mGeometry;
};
