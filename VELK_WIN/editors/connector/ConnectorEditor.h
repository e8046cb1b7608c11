#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

class Connector;
class GConnector;
class GLink;
class LaneConnector;

namespace Ui {
class FormConnectorEditor;
}

// Creates a connector between two links or edits an existing one: its lane
// connections (a table of lane serial numbers), name, curve coefficients and
// desired speed. Every change of the table rebuilds the connector in the scene
// at once; closing without saving takes the changes back (a new connector is
// removed again, an existing one gets its opening state). The main window
// makes one instance (gpConnectorEditor); the add-connector tool makes its
// own. Never owns the links or the connector item (the scene does); owns the
// backup records it makes when an existing connector is opened.
class VELK_WIN_EXPORT ConnectorEditor : public QMainWindow
{
    Q_OBJECT

public:
    ConnectorEditor();
    ~ConnectorEditor() override;

    // A new connector between the two links, built at once with the proposed
    // lane connections; a warning and nothing else when a link is missing.
    void openEditorWindow(GLink* pFromGLink, GLink* pToGLink);
    // An existing connector.
    void openEditorWindow(GConnector* pGConnector);
    // Builds and registers a connector joining the given lane serial numbers
    // (counted from 1) without touching the editor; null when the lists are
    // empty or of different length, a number is out of range, no id is had
    // or the scene refuses the lane connections. The last argument has no effect.
    GConnector* buildGConnector(GLink* pFromGLink, GLink* pToGLink, QList<int> lFromLaneNumber,
                                QList<int> lToLaneNumber, bool);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void save();
    void closeEditorWindow();
    void selectOne();
    void cancelSelected();
    void removeSelected();
    void selectColor();
    void doClickTable(QModelIndex index);

private:
    friend class TestConnectorGeometry;
    friend class TestConnectorEditor;

    bool buildGConnector();
    bool reBuildGConnector(GConnector* pGConnector);
    void initUi();
    void createConnection();
    void flashConnector();

    // Geometry measures (ConnectorEditor_geometry.cpp).
    double calcRecommendedSpeed();
    double calcMinCurveRadius(const QList<QPointF>& lPoint, int nDegree, int nSamples);
    double calcSafeSpeed(double dRadius, double dMaxSpeed, double dFriction, double dSuperelevation);
    static QString calculateLaneDirection(const QList<QPointF>& lPoint);

    // Table rows as lane serial numbers; text that is no number reads 0.
    QList<QPair<int, int>> tableRows() const;
    // Refills the table with the lane serial numbers of the records.
    void fillTable(const QList<LaneConnector*>& lRecords);
    void appendTableRow(int nFrom, int nTo);
    void showRecommendedSpeed();
    // Close without saving: a new connector leaves the scene again (its id
    // and its undo record go back); an existing one gets its opening state.
    void discardNewConnector();
    void restoreOpeningState();
    // Registers a connector item built from the record; null when the scene
    // refuses its lane connections (the item is then parked, nothing registered).
    static GConnector* registerGConnector(Connector* pRecord, GLink* pFromGLink, GLink* pToGLink);
    // Removes from the routes through the connector the lane pairs that no
    // lane connector of it joins any more.
    static void cleanRoutings(GConnector* pGConnector);
    // Empties the table without counting the change as an edit.
    void clearTable();

    Ui::FormConnectorEditor* mpForm = nullptr;
    GLink* mpFromGLink = nullptr;                    // not owned
    GLink* mpToGLink = nullptr;                      // not owned
    GConnector* mpGConnector = nullptr;              // not owned (the scene owns it)
    Connector* mpBackupConnector = nullptr;          // owned until an undo record takes it
    QList<LaneConnector*> mlBackupLaneConnector;     // owned
    int miExtSize = 100;
    double mrExt1 = 0.293;
    double mrExt2 = 0.293;
    double mrDesiredSpeed = 0.0;
    bool mbUnsaved = false;
    bool mbNewConnector = false;
    bool mbCellTouched = false;
    QByteArray mGeometry;
    // The opened connector's own values, put back when it is closed unsaved.
    QString mOpeningName;
    int miOpeningExtSize = 0;
    double mrOpeningExt1 = 0.0;
    double mrOpeningExt2 = 0.0;
    double mrOpeningDesiredSpeed = 0.0;
};

// The main window's editor; null until the main window made it.
extern VELK_WIN_EXPORT ConnectorEditor* gpConnectorEditor;
