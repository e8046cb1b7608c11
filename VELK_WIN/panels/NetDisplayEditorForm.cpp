#include "VELK_WIN/panels/NetDisplayEditorForm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

template <typename T>
T* ndfMake(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox* ndfCombo(QWidget* parent, const char* name, int items)
{
    auto* box = ndfMake<QComboBox>(parent, name);
    for (int i = 0; i < items; ++i)
        box->addItem(QString());
    return box;
}

QLabel* ndfSwatch(QWidget* parent, const char* name)
{
    auto* label = ndfMake<QLabel>(parent, name);
    label->setEnabled(false);
    label->setMinimumWidth(60);
    return label;
}

// A line switch with its style combo in one grid row.
void ndfLineRow(QGridLayout* grid, int row, QWidget* parent, QCheckBox*& box, const char* boxName,
                QComboBox*& style, const char* styleName)
{
    box = ndfMake<QCheckBox>(parent, boxName);
    style = ndfCombo(parent, styleName, 4);
    grid->addWidget(box, row, 0);
    grid->addWidget(style, row, 1);
}

// A label switch with its font combo, swatch and colour button in one grid row.
void ndfLabelRow(QGridLayout* grid, int row, QWidget* parent, QCheckBox*& box, const char* boxName, QComboBox*& font,
                 const char* fontName, int fontItems, QLabel*& swatch, const char* swatchName, QPushButton*& button,
                 const char* buttonName)
{
    box = ndfMake<QCheckBox>(parent, boxName);
    font = ndfCombo(parent, fontName, fontItems);
    swatch = ndfSwatch(parent, swatchName);
    button = ndfMake<QPushButton>(parent, buttonName);
    auto* fontLabel = new QLabel(parent);
    fontLabel->setObjectName(QStringLiteral("fontSizeLabel"));
    grid->addWidget(box, row, 0);
    grid->addWidget(fontLabel, row, 1);
    grid->addWidget(font, row, 2);
    grid->addWidget(swatch, row, 3);
    grid->addWidget(button, row, 4);
}

// A rule table group: rule combo and interpolation box on top, the table
// below, add and delete buttons in a raised frame at its right.
QGroupBox* ndfTableGroup(QWidget* parent, const char* groupName, QComboBox*& rule, const char* ruleName,
                         QCheckBox*& interpolation, const char* interpolationName, QTableView*& view,
                         const char* viewName, QFrame*& frame, const char* frameName, QPushButton*& add,
                         const char* addName, QPushButton*& remove, const char* removeName)
{
    auto* group = ndfMake<QGroupBox>(parent, groupName);
    auto* grid = new QGridLayout(group);
    rule = ndfMake<QComboBox>(group, ruleName);
    interpolation = ndfMake<QCheckBox>(group, interpolationName);
    view = ndfMake<QTableView>(group, viewName);
    frame = ndfMake<QFrame>(group, frameName);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* buttons = new QVBoxLayout(frame);
    add = ndfMake<QPushButton>(frame, addName);
    remove = ndfMake<QPushButton>(frame, removeName);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    grid->addWidget(rule, 0, 0);
    grid->addWidget(interpolation, 0, 1);
    grid->addWidget(view, 1, 0, 1, 2);
    grid->addWidget(frame, 1, 2);
    return group;
}

} // namespace

void NetDisplayEditorForm::setupUi(QWidget* host)
{
    host->setObjectName(QStringLiteral("NetDisplayEditorClass"));
    host->resize(876, 516);
    auto* layout = new QVBoxLayout(host);
    tabWidget = ndfMake<QTabWidget>(host, "tabWidget");
    layout->addWidget(tabWidget);

    // Links.
    tabLink = ndfMake<QWidget>(nullptr, "tabLink");
    auto* linkLayout = new QVBoxLayout(tabLink);
    boxHideLink = ndfMake<QCheckBox>(tabLink, "boxHideLink");
    linkLayout->addWidget(boxHideLink);
    groupBox = ndfMake<QGroupBox>(tabLink, "groupBox");
    auto* linkGrid = new QGridLayout(groupBox);
    boxLinkStopLine = ndfMake<QCheckBox>(groupBox, "boxLinkStopLine");
    linkGrid->addWidget(boxLinkStopLine, 0, 0);
    ndfLineRow(linkGrid, 1, groupBox, boxLinkSideLine, "boxLinkSideLine", boxLinkSideLineStyle, "boxLinkSideLineStyle");
    ndfLineRow(linkGrid, 2, groupBox, boxLinkMidLine, "boxLinkMidLine", boxLinkMidLineStyle, "boxLinkMidLineStyle");
    ndfLineRow(linkGrid, 3, groupBox, boxLaneLeftLine, "boxLaneLeftLine", boxLaneLeftLineStyle, "boxLaneLeftLineStyle");
    ndfLineRow(linkGrid, 4, groupBox, boxLaneMidLine, "boxLaneMidLine", boxLaneMidLineStyle, "boxLaneMidLineStyle");
    ndfLineRow(linkGrid, 5, groupBox, boxLaneRightLine, "boxLaneRightLine", boxLaneRightLineStyle,
               "boxLaneRightLineStyle");
    boxLinkLaneArrow = ndfMake<QCheckBox>(groupBox, "boxLinkLaneArrow");
    boxLinkVirtualLane = ndfMake<QCheckBox>(groupBox, "boxLinkVirtualLane");
    linkGrid->addWidget(boxLinkLaneArrow, 6, 0);
    linkGrid->addWidget(boxLinkVirtualLane, 6, 1);
    ndfLabelRow(linkGrid, 7, groupBox, boxShowLinkId, "boxShowLinkId", boxLinkIdFont, "boxLinkIdFont", 16,
                labelLinkIdColor, "labelLinkIdColor", btnLinkIdColor, "btnLinkIdColor");
    ndfLabelRow(linkGrid, 8, groupBox, boxShowLinkName, "boxShowLinkName", boxLinkNameFont, "boxLinkNameFont", 16,
                labelLinkNameColor, "labelLinkNameColor", btnLinkNameColor, "btnLinkNameColor");
    linkLayout->addWidget(groupBox);
    auto* linkTables = new QGridLayout;
    boxLinkColor = ndfMake<QCheckBox>(tabLink, "boxLinkColor");
    groupBoxLinkColor = ndfTableGroup(tabLink, "groupBoxLinkColor", boxLinkColorRule, "boxLinkColorRule",
                                      boxLinkColorInterPolation, "boxLinkColorInterPolation", tvLinkColor,
                                      "tvLinkColor", frameLinkColor, "frameLinkColor", btnAddLinkColor,
                                      "btnAddLinkColor", btnDeleteLinkColor, "btnDeleteLinkColor");
    boxLinkWidth = ndfMake<QCheckBox>(tabLink, "boxLinkWidth");
    groupBoxLinkWidth = ndfTableGroup(tabLink, "groupBoxLinkWidth", boxLinkWidthRule, "boxLinkWidthRule",
                                      boxLinkWidthInterPolation, "boxLinkWidthInterPolation", tvLinkWidth,
                                      "tvLinkWidth", frameLinkWidth, "frameLinkWidth", btnAddLinkWidth,
                                      "btnAddLinkWidth", btnDeleteLinkWidth, "btnDeleteLinkWidth");
    linkTables->addWidget(boxLinkColor, 0, 0);
    linkTables->addWidget(groupBoxLinkColor, 1, 0);
    linkTables->addWidget(boxLinkWidth, 0, 1);
    linkTables->addWidget(groupBoxLinkWidth, 1, 1);
    linkLayout->addLayout(linkTables);
    tabWidget->addTab(tabLink, QString());

    // Connectors.
    tabConnector = ndfMake<QWidget>(nullptr, "tabConnector");
    auto* connLayout = new QVBoxLayout(tabConnector);
    boxHideConn = ndfMake<QCheckBox>(tabConnector, "boxHideConn");
    connLayout->addWidget(boxHideConn);
    groupBox_3 = ndfMake<QGroupBox>(tabConnector, "groupBox_3");
    auto* connGrid = new QGridLayout(groupBox_3);
    boxHideConnArea = ndfMake<QCheckBox>(groupBox_3, "boxHideConnArea");
    connGrid->addWidget(boxHideConnArea, 0, 0);
    ndfLineRow(connGrid, 1, groupBox_3, boxConnMidLine, "boxConnMidLine", boxConnMidLineStyle, "boxConnMidLineStyle");
    boxConnMidLine->setChecked(true);
    ndfLineRow(connGrid, 2, groupBox_3, boxConnLeftLine, "boxConnLeftLine", boxConnLeftLineStyle,
               "boxConnLeftLineStyle");
    ndfLineRow(connGrid, 3, groupBox_3, boxConnRightLine, "boxConnRightLine", boxConnRightLineStyle,
               "boxConnRightLineStyle");
    ndfLabelRow(connGrid, 4, groupBox_3, boxShowConnId, "boxShowConnId", boxConnIdFont, "boxConnIdFont", 16,
                labelConnIdColor, "labelConnIdColor", btnConnIdColor, "btnConnIdColor");
    ndfLabelRow(connGrid, 5, groupBox_3, boxShowConnName, "boxShowConnName", boxConnNameFont, "boxConnNameFont", 16,
                labelConnNameColor, "labelConnNameColor", btnConnNameColor, "btnConnNameColor");
    connLayout->addWidget(groupBox_3);
    boxConnColor = ndfMake<QCheckBox>(tabConnector, "boxConnColor");
    groupBoxConnColor = ndfTableGroup(tabConnector, "groupBoxConnColor", boxConnColorRule, "boxConnColorRule",
                                      boxConnColorInterPolation, "boxConnColorInterPolation", tvConnColor,
                                      "tvConnColor", frameConnColor, "frameConnColor", btnAddConnColor,
                                      "btnAddConnColor", btnDeleteConnColor, "btnDeleteConnColor");
    connLayout->addWidget(boxConnColor);
    connLayout->addWidget(groupBoxConnColor);
    tabWidget->addTab(tabConnector, QString());

    // Vehicles.
    tabVehicle = ndfMake<QWidget>(nullptr, "tabVehicle");
    auto* vehicleLayout = new QVBoxLayout(tabVehicle);
    boxHideVehicle = ndfMake<QCheckBox>(tabVehicle, "boxHideVehicle");
    vehicleLayout->addWidget(boxHideVehicle);
    groupBox_2 = ndfMake<QGroupBox>(tabVehicle, "groupBox_2");
    auto* vehicleGrid = new QGridLayout(groupBox_2);
    ndfLabelRow(vehicleGrid, 0, groupBox_2, boxShowVehicleId, "boxShowVehicleId", boxVehicleIdFont, "boxVehicleIdFont",
                10, labelVehicleIdColor, "labelVehicleIdColor", btnVehicleIdColor, "btnVehicleIdColor");
    vehicleLayout->addWidget(groupBox_2);
    boxVehicleColor = ndfMake<QCheckBox>(tabVehicle, "boxVehicleColor");
    groupBoxVehicleColor = ndfTableGroup(tabVehicle, "groupBoxVehicleColor", boxVehicleColorRule,
                                         "boxVehicleColorRule", boxVehicleColorInterPolation,
                                         "boxVehicleColorInterPolation", tvVehicleColor, "tvVehicleColor",
                                         frameVehicleColor, "frameVehicleColor", btnAddVehicleColor,
                                         "btnAddVehicleColor", btnDeleteVehicleColor, "btnDeleteVehicleColor");
    vehicleLayout->addWidget(boxVehicleColor);
    vehicleLayout->addWidget(groupBoxVehicleColor);
    tabWidget->addTab(tabVehicle, QString());

    auto* buttons = new QHBoxLayout;
    btnImport = ndfMake<QPushButton>(host, "btnImport");
    btnExport = ndfMake<QPushButton>(host, "btnExport");
    btnApply = ndfMake<QPushButton>(host, "btnApply");
    btnSure = ndfMake<QPushButton>(host, "btnSure");
    btnCancle = ndfMake<QPushButton>(host, "btnCancle");
    buttons->addWidget(btnImport);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnApply);
    buttons->addStretch();
    buttons->addWidget(btnSure);
    buttons->addWidget(btnCancle);
    layout->addLayout(buttons);

    retranslateUi(host);
    tabWidget->setCurrentIndex(0);
}

void NetDisplayEditorForm::retranslateUi(QWidget* host)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("NetDisplayEditorClass", text); };
    host->setWindowTitle(tr("可视化工具集"));
    tabWidget->setTabText(0, tr("路段"));
    tabWidget->setTabText(1, tr("连接段"));
    tabWidget->setTabText(2, tr("车辆"));
    btnImport->setText(tr("导入"));
    btnExport->setText(tr("导出"));
    btnApply->setText(tr("应用"));
    btnSure->setText(tr("确定"));
    btnCancle->setText(tr("取消"));

    const char* const kStyles[] = {"白实线", "白虚线", "黄实线", "黄虚线"};
    for (QComboBox* box : {boxLinkSideLineStyle, boxLinkMidLineStyle, boxLaneLeftLineStyle, boxLaneMidLineStyle,
                           boxLaneRightLineStyle, boxConnMidLineStyle, boxConnLeftLineStyle, boxConnRightLineStyle}) {
        for (int i = 0; i < 4; ++i)
            box->setItemText(i, tr(kStyles[i]));
    }
    for (QComboBox* box : {boxLinkIdFont, boxLinkNameFont, boxConnIdFont, boxConnNameFont, boxVehicleIdFont}) {
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, QString::number(i + 1));
    }
    for (QComboBox* box : {boxLinkIdFont, boxLinkNameFont, boxConnIdFont, boxConnNameFont})
        box->setCurrentText(QStringLiteral("1"));
    for (QLabel* label : host->findChildren<QLabel*>(QStringLiteral("fontSizeLabel")))
        label->setText(tr("字号"));
    for (QPushButton* button : {btnLinkIdColor, btnLinkNameColor, btnConnIdColor, btnConnNameColor, btnVehicleIdColor})
        button->setText(tr("更改颜色"));
    for (QPushButton* button : {btnAddLinkColor, btnAddLinkWidth, btnAddConnColor, btnAddVehicleColor})
        button->setText(tr("添加"));
    for (QPushButton* button : {btnDeleteLinkColor, btnDeleteLinkWidth, btnDeleteConnColor, btnDeleteVehicleColor})
        button->setText(tr("删除"));
    for (QCheckBox* box : {boxLinkColorInterPolation, boxLinkWidthInterPolation, boxConnColorInterPolation,
                           boxVehicleColorInterPolation})
        box->setText(tr("插值"));
    for (QGroupBox* group : {groupBox, groupBox_3, groupBox_2})
        group->setTitle(tr("显示"));

    boxHideLink->setText(tr("隐藏所有路段"));
    boxLinkStopLine->setText(tr("停止线"));
    boxLinkSideLine->setText(tr("道路边线"));
    boxLinkMidLine->setText(tr("路段中心线"));
    boxLaneLeftLine->setText(tr("车道左边线"));
    boxLaneMidLine->setText(tr("车道中心线"));
    boxLaneRightLine->setText(tr("车道右边线"));
    boxLinkLaneArrow->setText(tr("车道箭头"));
    boxLinkVirtualLane->setText(tr("虚拟车道"));
    boxShowLinkId->setText(tr("编号"));
    boxShowLinkName->setText(tr("名称"));
    boxLinkColor->setText(tr("颜色"));
    boxLinkWidth->setText(tr("宽度"));
    boxHideConn->setText(tr("隐藏所有连接段"));
    boxHideConnArea->setText(tr("隐藏车道连接面域"));
    boxConnMidLine->setText(tr("车道连接中心线"));
    boxConnLeftLine->setText(tr("车道连接左边线"));
    boxConnRightLine->setText(tr("车道连接右边线"));
    boxShowConnId->setText(tr("编号"));
    boxShowConnName->setText(tr("名称"));
    boxConnColor->setText(tr("颜色"));
    boxHideVehicle->setText(tr("隐藏所有车辆"));
    boxShowVehicleId->setText(tr("编号"));
    boxVehicleColor->setText(tr("颜色"));
}
