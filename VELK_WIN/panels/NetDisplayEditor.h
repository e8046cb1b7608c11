#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <memory>

class NetDisplayEditorForm;
class NetDisplayEditorTableModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QModelIndex;
class QStyledItemDelegate;
class QTableView;

// How links, connectors and vehicles are drawn: the editor works on a copy of
// gNetDisplayConfig; Apply and OK copy it back and redraw the network, Import
// and Export exchange it with a JSON file. One editor, hidden between uses.
class VELK_WIN_EXPORT NetDisplayEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit NetDisplayEditor(QWidget* parent = nullptr);
    ~NetDisplayEditor() override;

    void openWindow();
    // Repaints the vertices and, outside a run, re-lays every link and
    // connector, then updates the scene and the view.
    static void refreshNetDisplay();

    // The working copy (what Apply would commit once the form is collected).
    NetDisplayConfig& workingConfig() { return mConfig; }

    void onBoxLinkColorRule();
    void onBoxLinkWidthRule();
    void onBoxConnColorRule();
    void onBoxVehicleColorRule();

public slots:
    void btnLinkIdColor_clicked();
    void btnLinkNameColor_clicked();
    void btnConnIdColor_clicked();
    void btnConnNameColor_clicked();
    void btnVehicleIdColor_clicked();
    void btnAddLinkColor_clicked();
    void btnAddConnColor_clicked();
    void btnAddVehicleColor_clicked();
    void btnAddLinkWidth_clicked();
    void btnDeleteLinkColor_clicked();
    void btnDeleteLinkWidth_clicked();
    void btnDeleteConnColor_clicked();
    void btnDeleteVehicleColor_clicked();
    void onBoxLinkSideLine(int state);
    void onBoxLinkMidLine(int state);
    void onBoxLaneLeftLine(int state);
    void onBoxLaneMidLine(int state);
    void onBoxLaneRightLine(int state);
    void onBoxConnMidLine(int state);
    void onBoxConnLeftLine(int state);
    void onBoxConnRightLine(int state);
    void btnImport_clicked();
    void btnExport_clicked();
    void btnApply_clicked();
    void btnSure_clicked();
    void btnCancle_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class MapKind
    {
        TypeColor,
        TypeWidth,
        VehicleTypeColor,
        ThresholdColor,
        ThresholdWidth,
    };

    // One rule of a table: its model, delegate, map and interpolation flag.
    struct Rule
    {
        QString text;
        MapKind kind = MapKind::ThresholdColor;
        int keyHeader = 0;   // threshold colour loads: the header text of the key
        NetDisplayEditorTableModel* model = nullptr;
        QStyledItemDelegate* delegate = nullptr;
        QMap<QString, QString> NetDisplayConfig::*typeColors = nullptr;
        QMap<QString, double> NetDisplayConfig::*typeWidths = nullptr;
        QMap<double, QString> NetDisplayConfig::*thresholdColors = nullptr;
        QMap<double, double> NetDisplayConfig::*thresholdWidths = nullptr;
        bool NetDisplayConfig::*interpolation = nullptr;
    };

    struct Table
    {
        QComboBox* ruleBox = nullptr;
        QCheckBox* interpolationBox = nullptr;
        QFrame* frame = nullptr;
        QTableView* view = nullptr;
        bool vehicle = false;
        QList<Rule> rules;
    };

    void fillUi();
    void fillObj();
    void buildTables();
    void connectForm();
    void switchRule(Table& table);
    Rule* currentRule(Table& table);
    bool isValueRule(const QString& text) const;
    void loadRule(Rule& rule, NetDisplayConfig& config);
    void collectRule(const Rule& rule, NetDisplayConfig& config) const;
    void addThresholdRow(Table& table);
    void deleteThresholdRow(Table& table);
    void pickTableColor(Table& table, const QModelIndex& index, int titleText);
    void pickLabelColor(QLabel* label);

    std::unique_ptr<NetDisplayEditorForm> mpForm;
    NetDisplayConfig mConfig;
    Table mLinkColor;
    Table mLinkWidth;
    Table mConnColor;
    Table mVehicleColor;
    QStringList mValueRules;
    int mOpenCount = 0;
    QByteArray mGeometry;
};
