#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QVector3D>
#include <QtWidgets/QMainWindow>

class GLink;
class Link;
class QComboBox;
class QLineEdit;
class QPushButton;

// The window that completes a link just drawn in the network view, and the
// link factory of the programming interface (createGLink), which needs no
// window or view. A saved link's records go to gNet's indexes, its item to
// the scene; createGLink hands the records to the caller with the item.
class VELK_WIN_EXPORT LinkEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit LinkEditor(QWidget* parent = nullptr);
    ~LinkEditor() override;

    // Fills the form for a new link between two scene points and shows the window.
    void openEditorWindow(QPointF& start, QPointF& end);

    // A link with one lane per width (metres) through the scene points;
    // null on refusal or failure.
    GLink* createGLink(QString name, QList<QVector3D> points, QList<double> laneWidths, bool addToScene,
                       bool buildPoints);
    // A link whose lanes take their "left", "center" and "right" lines from the sets.
    GLink* createGLink(QString name, QList<QVector3D> points, QList<QMap<QString, QList<QVector3D>>> lanePoints,
                       bool addToScene);
    // Into the Qt scene and the link registry, unless already there.
    void addLinkToScene(GLink* link);

public slots:
    void onSelectLinkType(const QString& text);
    void closeLinkEditor();
    void saveLinkData();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    GLink* createdRecently();
    void createConnection();
    void buildForm();
    // Node, then vertex ids of a link being saved; false after the error box.
    bool reserveNodeIds(long linkId, long& startId, long& endId);
    bool reserveVertexIds(long linkId, long& startId, long& endId);

    int mnOpenCount = 0;
    bool mbLinkIdReserved = false;
    QByteArray mGeometry;

public:
    // Form widgets, by their object names.
    QLineEdit* lineEditLinkID = nullptr;
    QLineEdit* lineEditLinkName = nullptr;
    QLineEdit* lineEditLaneNumberUp = nullptr;
    QLineEdit* lineEditLaneWidth = nullptr;
    QLineEdit* lineEditMaxSpeed = nullptr;
    QLineEdit* lineEditMinSpeed = nullptr;
    QLineEdit* leLength = nullptr;
    QComboBox* comboBoxLinkType = nullptr;
    QLineEdit* lineEditStartNodeZ = nullptr;
    QLineEdit* lineEditEndNodeZ = nullptr;
    QLineEdit* lineEditStartNodeX = nullptr;
    QLineEdit* lineEditEndNodeX = nullptr;
    QLineEdit* lineEditStartNodeY = nullptr;
    QLineEdit* lineEditEndNodeY = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

// The one link editor, made by the main window at start-up.
VELK_WIN_EXPORT extern LinkEditor* gpLinkEditor;
