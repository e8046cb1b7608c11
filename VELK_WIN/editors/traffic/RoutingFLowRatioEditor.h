#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class DecisionPoint;
class QDoubleSpinBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTextEdit;
class RoutingFlowByInterval;

// Edits the consecutive flow-ratio intervals of a decision point (each given
// by its end time, the first starting at 1) with one weight per route, and
// the point's random allocation percentage. Works directly on the record;
// the decision point edit window that owns it puts the ratios back when its
// own edit is cancelled.
class VELK_WIN_EXPORT RoutingFLowRatioEditor : public QMainWindow
{
    Q_OBJECT
public:
    RoutingFLowRatioEditor(QWidget* parent, DecisionPoint* record);

    void openWindow(DecisionPoint* record, int routeId);
    // Rebinds the editor while it is hidden.
    void setRecord(DecisionPoint* record) { mpRecord = record; }
    DecisionPoint* record() const { return mpRecord; }
    RoutingFlowByInterval* currentInterval() const { return mpCurrInterval; }

public slots:
    void save();
    void cancle();
    void doSelectRouting(QTableWidgetItem* item);
    void onCurrentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void addInterval();
    void removeInterval();
    void fillObjByTwPartition();
    void intervalSelectionChanged(const QModelIndex& index);
    void doEditInterval(QTableWidgetItem* pItem);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void listIntervals();
    void listRatios(RoutingFlowByInterval* interval);
    void highlightRoute(long routeId);
    // The shared input dialog: the end time of an interval starting at start.
    bool askEndTime(int start, int proposedEnd, QString* answer);
    RoutingFlowByInterval* intervalEndingAt(int endTime) const;

    QTableWidget* twInterval = nullptr;
    QTableWidget* twPartition = nullptr;
    QLabel* lblFlowRatio = nullptr;
    QDoubleSpinBox* doubleSpinBox = nullptr;
    QTextEdit* textEdit = nullptr;
    QWidget* widget_2 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancle = nullptr;

    DecisionPoint* mpRecord = nullptr;
    RoutingFlowByInterval* mpCurrInterval = nullptr;
    int mRouteId = 0;
    QByteArray mGeometry;
};
