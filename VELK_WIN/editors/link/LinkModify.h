#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <QtWidgets/QMainWindow>

class GLink;
class LaneItemDelegate;
class LaneTableModel;
class Link;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The window that changes one existing link: attributes, length, elevations,
// re-curving and lanes. OK applies everything in one pass and records one
// undo operation holding the copy of the link taken at opening; Cancel
// leaves the link as it was.
class VELK_WIN_EXPORT LinkModify : public QMainWindow
{
    Q_OBJECT

public:
    explicit LinkModify(QWidget* parent = nullptr);
    ~LinkModify() override;

    void openWindow(GLink* link);

    // The copy of the link record taken at opening (owned until OK hands it to the undo record).
    Link* backup() const { return mpBackup; }
    LaneTableModel* laneModel() const { return mpLaneModel; }
    LaneItemDelegate* laneDelegate() const { return mpLaneDelegate; }

private slots:
    void save();
    void closeWindow();
    void forAddLane();
    void addLane();
    void removeLane();
    void onSelectLinkType(const QString& text);
    void doCurveChecked(bool bChecked);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void updateLink();
    // Row i's number becomes the last two digits of i + 101; then sorted.
    void renumberRows();
    GLink* editedLink() const;

    LaneTableModel* mpLaneModel = nullptr;
    LaneItemDelegate* mpLaneDelegate = nullptr;
    QMutex mLaneMutex;
    QByteArray mGeometry;
    Link* mpBackup = nullptr;

public:
    // Form widgets, by their object names.
    QLineEdit* lineEditLinkID = nullptr;
    QLineEdit* lineEditLinkName = nullptr;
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
    QCheckBox* checkBoxCurved = nullptr;
    QLineEdit* lineEditCurvedPointNum = nullptr;
    QTableView* tblViewLane = nullptr;
    QPushButton* btnAddLane = nullptr;
    QPushButton* btnRemoveLane = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnClose = nullptr;
};
