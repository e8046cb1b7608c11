#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VelkInterfaces/records/_RoutingFLowRatio.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class DecisionPoint;
class GConnector;
class GDecisionPoint;
class GRouting;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QWheelEvent;
class RoutingFLowRatioEditor;
class RoutingItemDelegate;
class RoutingTableModel;

// Edits an existing static-route decision point: its name and, per route,
// the lane connectors the route may use at each connector on its way; opens
// the route flow-ratio editor. Lane-connector edits act at once on the live
// routes; OK keeps them with one undo step, any other close (and opening
// another point) puts back every route's pairs and the flow ratios of the
// opening. Not modal: routes and points may be removed while it is open, so
// it holds guarded pointers and checks that a route still belongs to its point.
class VELK_WIN_EXPORT DecisionPointModify : public QMainWindow
{
    Q_OBJECT
public:
    explicit DecisionPointModify(QWidget* parent = nullptr);
    ~DecisionPointModify() override;

    void openWindow(GDecisionPoint* point);
    // Refills from the current point (the route map tools call it after a
    // route was added or removed); nothing while closed.
    void updateTable();

    GDecisionPoint* currentPoint() const;
    GRouting* currentRoute() const;
    GConnector* currentConnector() const;
    RoutingFLowRatioEditor* flowRatioEditor() const { return mpFlowRatioEditor; }

public slots:
    void onSelectRouting();
    void onSelectConnector();
    void onSelectAllLaneConnector();
    void onRemoveLaneConnector();
    void wheelEvent(QWheelEvent* event) override;
    void openRoutingPartEditor();
    void save();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Lane pairs (from-lane id, to-lane id) by connector id.
    using Choices = QMap<long, QList<QPair<int, int>>>;

    void cancleByTempData();
    bool fillLaneConnectorObj();
    void listLaneConnector(GConnector* connector);
    void loadConnector();
    void updateConnView();
    // The point while it is still in the scene; the route while it still belongs to it.
    GDecisionPoint* livePoint() const;
    GRouting* liveRoute() const;
    void applyEnglishLayout(bool opening);
    void repaint();

    QLabel* lblID = nullptr;
    QLineEdit* leName = nullptr;
    QTableView* tvRoute = nullptr;
    QTableWidget* twConnector = nullptr;
    QTableWidget* twLaneConnector = nullptr;
    QWidget* frame_3 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_4 = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnRoutingPartition = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    QPointer<GDecisionPoint> mpPoint;
    QPointer<GRouting> mpRoute;
    int mRouteRow = 0;
    QPointer<GConnector> mpConnector;
    int mConnRow = 0;
    QList<_RoutingFLowRatio> mlSavedRatios;
    QMap<long, Choices> mSavedChoices;   // route id -> choices at opening
    DecisionPoint* mpRecordCopy = nullptr;
    bool mbRestoreOnClose = false;
    RoutingTableModel* mpRouteModel = nullptr;
    RoutingItemDelegate* mpRouteDelegate = nullptr;
    RoutingFLowRatioEditor* mpFlowRatioEditor = nullptr;
    QByteArray mGeometry;
};
