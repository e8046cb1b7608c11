#pragma once

#include <QtCore/QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// The widgets of the network display editor, built on a host widget by
// setupUi and named by retranslateUi. The form connects nothing; the editor
// does. Every pointer is owned by the host's widget tree.
class NetDisplayEditorForm
{
public:
    void setupUi(QWidget* host);
    void retranslateUi(QWidget* host);

    QTabWidget* tabWidget = nullptr;
    QWidget* tabLink = nullptr;
    QWidget* tabConnector = nullptr;
    QWidget* tabVehicle = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnSure = nullptr;
    QPushButton* btnCancle = nullptr;

    // Links.
    QCheckBox* boxHideLink = nullptr;
    QGroupBox* groupBox = nullptr;
    QCheckBox* boxLinkStopLine = nullptr;
    QCheckBox* boxLinkSideLine = nullptr;
    QComboBox* boxLinkSideLineStyle = nullptr;
    QCheckBox* boxLinkMidLine = nullptr;
    QComboBox* boxLinkMidLineStyle = nullptr;
    QCheckBox* boxLaneLeftLine = nullptr;
    QComboBox* boxLaneLeftLineStyle = nullptr;
    QCheckBox* boxLaneMidLine = nullptr;
    QComboBox* boxLaneMidLineStyle = nullptr;
    QCheckBox* boxLaneRightLine = nullptr;
    QComboBox* boxLaneRightLineStyle = nullptr;
    QCheckBox* boxLinkLaneArrow = nullptr;
    QCheckBox* boxLinkVirtualLane = nullptr;
    QCheckBox* boxShowLinkId = nullptr;
    QComboBox* boxLinkIdFont = nullptr;
    QLabel* labelLinkIdColor = nullptr;
    QPushButton* btnLinkIdColor = nullptr;
    QCheckBox* boxShowLinkName = nullptr;
    QComboBox* boxLinkNameFont = nullptr;
    QLabel* labelLinkNameColor = nullptr;
    QPushButton* btnLinkNameColor = nullptr;
    QCheckBox* boxLinkColor = nullptr;
    QGroupBox* groupBoxLinkColor = nullptr;
    QComboBox* boxLinkColorRule = nullptr;
    QCheckBox* boxLinkColorInterPolation = nullptr;
    QTableView* tvLinkColor = nullptr;
    QFrame* frameLinkColor = nullptr;
    QPushButton* btnAddLinkColor = nullptr;
    QPushButton* btnDeleteLinkColor = nullptr;
    QCheckBox* boxLinkWidth = nullptr;
    QGroupBox* groupBoxLinkWidth = nullptr;
    QComboBox* boxLinkWidthRule = nullptr;
    QCheckBox* boxLinkWidthInterPolation = nullptr;
    QTableView* tvLinkWidth = nullptr;
    QFrame* frameLinkWidth = nullptr;
    QPushButton* btnAddLinkWidth = nullptr;
    QPushButton* btnDeleteLinkWidth = nullptr;

    // Connectors.
    QCheckBox* boxHideConn = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QCheckBox* boxHideConnArea = nullptr;
    QCheckBox* boxConnMidLine = nullptr;
    QComboBox* boxConnMidLineStyle = nullptr;
    QCheckBox* boxConnLeftLine = nullptr;
    QComboBox* boxConnLeftLineStyle = nullptr;
    QCheckBox* boxConnRightLine = nullptr;
    QComboBox* boxConnRightLineStyle = nullptr;
    QCheckBox* boxShowConnId = nullptr;
    QComboBox* boxConnIdFont = nullptr;
    QLabel* labelConnIdColor = nullptr;
    QPushButton* btnConnIdColor = nullptr;
    QCheckBox* boxShowConnName = nullptr;
    QComboBox* boxConnNameFont = nullptr;
    QLabel* labelConnNameColor = nullptr;
    QPushButton* btnConnNameColor = nullptr;
    QCheckBox* boxConnColor = nullptr;
    QGroupBox* groupBoxConnColor = nullptr;
    QComboBox* boxConnColorRule = nullptr;
    QCheckBox* boxConnColorInterPolation = nullptr;
    QTableView* tvConnColor = nullptr;
    QFrame* frameConnColor = nullptr;
    QPushButton* btnAddConnColor = nullptr;
    QPushButton* btnDeleteConnColor = nullptr;

    // Vehicles.
    QCheckBox* boxHideVehicle = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QCheckBox* boxShowVehicleId = nullptr;
    QComboBox* boxVehicleIdFont = nullptr;
    QLabel* labelVehicleIdColor = nullptr;
    QPushButton* btnVehicleIdColor = nullptr;
    QCheckBox* boxVehicleColor = nullptr;
    QGroupBox* groupBoxVehicleColor = nullptr;
    QComboBox* boxVehicleColorRule = nullptr;
    QCheckBox* boxVehicleColorInterPolation = nullptr;
    QTableView* tvVehicleColor = nullptr;
    QFrame* frameVehicleColor = nullptr;
    QPushButton* btnAddVehicleColor = nullptr;
    QPushButton* btnDeleteVehicleColor = nullptr;
};
