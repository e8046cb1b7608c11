#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class GConnector;
class GDecisionPoint;
class GRouting;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableWidget;

// Shows one decision point's routes and, for the route picked, its links, the
// connectors between them and the lane connections it uses at a connector,
// highlighting them in the view (the route stays highlighted after closing).
// Not modal: it keeps guarded pointers and uses a route only while it is in
// the scene.
class VELK_WIN_EXPORT DecisionPointProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit DecisionPointProperties(QWidget* parent = nullptr);

    void display(GDecisionPoint* point);

    GRouting* currentRoute() const;
    GConnector* currentConnector() const;

    void listLink();
    void listConnector();
    void listLaneConnector(GConnector* connector);
    void selectAllLaneConnector();

public slots:
    void doSelectRouting(const QModelIndex& index);
    void doSelectLink(const QModelIndex& index);
    void doSelectConnector(const QModelIndex& index);
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    GDecisionPoint* livePoint() const;

    QLabel* label_2 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QTableWidget* twRoute = nullptr;
    QTableWidget* twLink = nullptr;
    QTableWidget* twConnector = nullptr;
    QTableWidget* twLaneConnector = nullptr;
    QPushButton* btnClose = nullptr;

    QPointer<GDecisionPoint> mpPoint;
    QPointer<GRouting> mpRoute;
    QPointer<GConnector> mpConnector;
    QByteArray mGeometry;
};
