#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class GConnector;

namespace Ui {
class FormConnectorPorperties;
}

// Read-only view of a connector: its id, z-value, end links and lane
// connections as pairs of lane serial numbers. The main window makes one and
// shows it for a connector; it keeps no pointer to the connector it shows.
class VELK_WIN_EXPORT ConnectorProperties : public QMainWindow
{
    Q_OBJECT

public:
    ConnectorProperties();
    ~ConnectorProperties() override;

    // Fills the form from the connector and shows the window.
    void display(GConnector* pGConnector);

public slots:
    // Empties the form, then closes the window.
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void clearForm();

    Ui::FormConnectorPorperties* mpForm = nullptr;
    QByteArray mGeometry;
};
