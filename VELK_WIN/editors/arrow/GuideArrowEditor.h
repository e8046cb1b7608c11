#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

class GGuideArrow;
class GLane;
class GuideArrow;
class LaneGuideArrowItemDelegate;
class LaneGuideArrowTableModel;
class QButtonGroup;

namespace Ui {
class GuideArrowEditForm;
}

// Creates guide arrows on a lane (and on other lanes of its link ticked in
// the lane table) or edits an existing arrow: type, length and distance from
// the lane's end. Nothing in the network changes before OK; OK leaves one undo
// record per arrow changed or made, Cancel makes nothing. The main window
// keeps one instance (gpGuideArrowEditor); the guide-arrow map tool opens it
// for new arrows. Owns its model, delegate and the pre-edit copy until an
// undo record takes it; never owns lanes or arrows (the scene does).
class VELK_WIN_EXPORT GuideArrowEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit GuideArrowEditor(QWidget* parent = nullptr);
    ~GuideArrowEditor() override;

    // Edit an existing arrow.
    void openWindow(GGuideArrow* arrow);
    // Place new arrows on `lane` at the point of its centre line nearest to `point`.
    void openWindow(QPointF point, GLane* lane);

    // Creates one arrow on `lane` from the dialog's values; a message and no
    // arrow when no id is had.
    void createArrowOnLane(GLane* lane);
    // Empties the values, the picture buttons and the lane table.
    void clearWindow();

public slots:
    void save();
    void closeWindow();
    void selectArrowType();
    void onBoxTypeChanged(QString text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TestGuideArrowEditor;

    void setType(int number);
    void loadLaneTable(GLane* lane);
    int currentType() const;

    QWidget* mpCentralWidget = nullptr;
    Ui::GuideArrowEditForm* mpForm = nullptr;
    LaneGuideArrowTableModel* mpModel = nullptr;       // owned
    LaneGuideArrowItemDelegate* mpDelegate = nullptr;  // owned
    GGuideArrow* mpGuideArrow = nullptr;               // not owned
    GLane* mpTargetLane = nullptr;                     // not owned
    GuideArrow* mpPreEditArrow = nullptr;              // owned until an undo record takes it
    QMap<int, QString> mTextByNumber;
    QMap<QString, int> mNumberByText;
    QMap<QString, QString> mTextByKey;
    QButtonGroup* mpButtons = nullptr;
    QByteArray mGeometry;
};

// The main window's guide arrow editor; null until the main window made it.
extern VELK_WIN_EXPORT GuideArrowEditor* gpGuideArrowEditor;
