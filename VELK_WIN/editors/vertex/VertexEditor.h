#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QModelIndex>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QVector3D>
#include <QtWidgets/QMainWindow>

#include "VelkInterfaces/constants/UnitOfMeasure.h"

class GLink;
class GVertex;
class ILink;
class Link;
class VelkLineChart;
class VertexEditorItemDelegate;
class VertexEditorTableModel;

namespace Ui {
class FormVertexEditor;
}

// Edits the elevations of one link's vertices: a table of the vertices and
// the link's elevation profile (distance from the first vertex, elevation)
// as a chart with draggable points. With custom elevation on, the profile
// can be smoothed or straightened and saving rebuilds the link's interior
// vertices from it; with it off, saving writes the table's elevations into
// the existing vertices. Every save leaves one undo record; Cancel changes
// nothing. The main window keeps one instance (gpVertexEditor). Owns its
// model, delegate, chart and the undo copy until the undo record takes it;
// never owns the link or its vertices.
class VELK_WIN_EXPORT VertexEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit VertexEditor(QWidget* parent = nullptr);
    ~VertexEditor() override;

    // Opens the dialog on the link of this vertex.
    void openWindow(GVertex* vertex);
    // The chart of the elevation profile (owned by the dialog).
    VelkLineChart* chart() const { return mpChart; }

    // Distance along the link's vertex polyline from its first vertex to this
    // one (scene units); 0 for the first vertex and for a vertex of no link.
    static double distanceFromStart(GVertex* vertex);
    // Writes the elevations into one break-point object under "data"/i/"z";
    // false when the object is empty (it is then emptied) or its point count
    // differs (after a warning).
    bool writeBreakPointZ(QJsonObject& json, QList<double> values);
    // Rebuilds the link's interior vertices from 3D points and re-derives the
    // link, its lanes and its connectors; nothing for fewer than 2 points.
    void rebuildLinkFromPoints(ILink* link, QList<QVector3D> points, UnitOfMeasure unit);

public slots:
    void doUpdateGraphData(QMap<QString, QVector<qreal>> data);
    void doPointsSelected(QList<QPointF> points);
    void onCellDataChanged();
    void onBtnSmoothCurve();
    void onBtnStraightenCurve();
    void save();
    void closeWindow();
    void doClickTable(QModelIndex index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TestVertexEditor;

    void loadLink();
    void applyEnabling(bool custom);
    // Writes the dialog's result into the link (VertexEditor_save.cpp).
    void applyChanges();
    GLink* currentLink() const;
    void connectTable();
    void disconnectTable();
    // Reloads the chart's current profile after an in-place change.
    void reloadChangedProfile();

    Ui::FormVertexEditor* mpForm = nullptr;
    QWidget* mpCentralWidget = nullptr;
    GVertex* mpCurrentVertex = nullptr;              // not owned
    VertexEditorTableModel* mpModel = nullptr;       // owned
    VertexEditorItemDelegate* mpDelegate = nullptr;  // owned
    VelkLineChart* mpChart = nullptr;                // owned
    QList<QPointF> mlSelectedPoints;
    Link* mpUndoLink = nullptr;                      // owned until the undo record takes it
    QByteArray mGeometry;
};

// The main window's vertex editor; null until the main window made it.
extern VELK_WIN_EXPORT VertexEditor* gpVertexEditor;
