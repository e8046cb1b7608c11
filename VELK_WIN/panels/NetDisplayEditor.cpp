#include "VELK_WIN/panels/NetDisplayEditor.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/panels/NetDisplayEditorForm.h"
#include "VELK_WIN/panels/NetDisplayEditorItemDelegate.h"
#include "VELK_WIN/panels/NetDisplayEditorTableModel.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QSaveFile>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

struct NdeCheck
{
    QCheckBox* box;
    bool NetDisplayConfig::*flag;
};

struct NdeStyle
{
    QComboBox* box;
    int NetDisplayConfig::*style;
    QCheckBox* line;
};

struct NdeFont
{
    QComboBox* box;
    int NetDisplayConfig::*size;
};

struct NdeColor
{
    QLabel* label;
    QString NetDisplayConfig::*color;
};

struct NdeRuleText
{
    QComboBox* box;
    QString NetDisplayConfig::*rule;
};

// Every check box of the form with the flag it edits.
QVector<NdeCheck> ndeChecks(const NetDisplayEditorForm& f)
{
    using C = NetDisplayConfig;
    return {
        {f.boxHideLink, &C::mbLink_HideOrNot},           {f.boxShowLinkId, &C::mbLink_Id_DispOrNot},
        {f.boxShowLinkName, &C::mbLink_Name_DispOrNot},  {f.boxLinkStopLine, &C::mbLink_StopLine_DispOrNot},
        {f.boxLinkSideLine, &C::mbLink_SideLine_DispOrNot}, {f.boxLinkMidLine, &C::mbLink_MidLine_DispOrNot},
        {f.boxLaneLeftLine, &C::mbLane_LeftLine_DispOrNot}, {f.boxLaneMidLine, &C::mbLane_MidLine_DispOrNot},
        {f.boxLaneRightLine, &C::mbLane_RightLine_DispOrNot}, {f.boxLinkVirtualLane, &C::mbLane_Virtual_DispOrNot},
        {f.boxLinkLaneArrow, &C::mbLane_Arrow_DispOrNot}, {f.boxHideConn, &C::mbConn_HideOrNot},
        {f.boxHideConnArea, &C::mbConn_Area_HideOrNot},  {f.boxShowConnId, &C::mbConn_Id_DispOrNot},
        {f.boxShowConnName, &C::mbConn_Name_DispOrNot},  {f.boxConnLeftLine, &C::mbConn_LeftLine_DispOrNot},
        {f.boxConnMidLine, &C::mbConn_MidLine_DispOrNot}, {f.boxConnRightLine, &C::mbConn_RightLine_DispOrNot},
        {f.boxHideVehicle, &C::mbVehicle_HideOrNot},     {f.boxShowVehicleId, &C::mbVehicle_Id_DispOrNot},
        {f.boxLinkColor, &C::mbLink_DiyColor_DispOrNot}, {f.boxLinkWidth, &C::mbLink_DiyWidth_DispOrNot},
        {f.boxConnColor, &C::mbConn_DiyColor_DispOrNot}, {f.boxVehicleColor, &C::mbVehicle_DiyColor_DispOrNot}};
}

void ndePaintSwatch(QLabel* label, const QString& color)
{
    label->setText(color);
    label->setStyleSheet(QStringLiteral("background-color: ") + color
                         + QStringLiteral(";border: 1px solid #909399;border-radius: 2px;"));
}

} // namespace

NetDisplayEditor::NetDisplayEditor(QWidget* parent)
    : QMainWindow(parent)
    , mpForm(new NetDisplayEditorForm)
{
    auto* central = new QWidget(this);
    mpForm->setupUi(central);
    setCentralWidget(central);
    setWindowTitle(central->windowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/colorPalette.svg")));
    setWindowModality(Qt::ApplicationModal);
    resize(876, 516);

    mValueRules = QStringList{uiTextTable()[311], uiTextTable()[313], uiTextTable()[318], uiTextTable()[320]};
    buildTables();
    for (QTableView* view : {mpForm->tvLinkColor, mpForm->tvLinkWidth, mpForm->tvConnColor, mpForm->tvVehicleColor})
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connectForm();
}

NetDisplayEditor::~NetDisplayEditor() = default;

void NetDisplayEditor::buildTables()
{
    const QString* text = uiTextTable();
    const auto typeColor = [this](const QString& ruleText, QMap<QString, QString> NetDisplayConfig::*map,
                                  MapKind kind) {
        Rule rule;
        rule.text = ruleText;
        rule.kind = kind;
        rule.typeColors = map;
        rule.model = new NetDisplayEditorTableModel(this);
        rule.delegate = new NetDisplayEditorItemDelegateLinkTypeColor(this);
        return rule;
    };
    const auto thresholdColor = [this](const QString& ruleText, QMap<double, QString> NetDisplayConfig::*map,
                                       int keyHeader, bool NetDisplayConfig::*flag) {
        Rule rule;
        rule.text = ruleText;
        rule.kind = MapKind::ThresholdColor;
        rule.keyHeader = keyHeader;
        rule.thresholdColors = map;
        rule.interpolation = flag;
        rule.model = new NetDisplayEditorTableModel(this);
        rule.delegate = new NetDisplayEditorItemDelegateLinkLimitSpeedColor(this);
        return rule;
    };
    using C = NetDisplayConfig;

    mLinkColor = {mpForm->boxLinkColorRule, mpForm->boxLinkColorInterPolation, mpForm->frameLinkColor,
                  mpForm->tvLinkColor, false, {}};
    mLinkColor.rules = {
        typeColor(text[310], &C::linkTypeColorObj, MapKind::TypeColor),
        thresholdColor(text[311], &C::linkLimitSpeedColorObj, 324, &C::mbLink_DiyColor_LimitSpeed_Interpolation_DispOrNot),
        thresholdColor(text[318], &C::linkAvgSpeedColorObj, 325, &C::mbLink_DiyColor_AvgSpeed_Interpolation_DispOrNot),
        thresholdColor(text[320], &C::linkQueueLengthColorObj, 326,
                       &C::mbLink_DiyColor_QueueLength_Interpolation_DispOrNot)};

    Rule typeWidth;
    typeWidth.text = text[310];
    typeWidth.kind = MapKind::TypeWidth;
    typeWidth.typeWidths = &C::linkTypeWidthObj;
    typeWidth.model = new NetDisplayEditorTableModel(this);
    typeWidth.delegate = new NetDisplayEditorItemDelegateLinkTypeWidth(this);
    Rule limitWidth;
    limitWidth.text = text[311];
    limitWidth.kind = MapKind::ThresholdWidth;
    limitWidth.thresholdWidths = &C::linkLimitSpeedWidthObj;
    limitWidth.interpolation = &C::mbLink_DiyWidth_LimitSpeed_Interpolation_DispOrNot;
    limitWidth.model = new NetDisplayEditorTableModel(this);
    limitWidth.delegate = new NetDisplayEditorItemDelegateLinkLimitSpeedWidth(this);
    mLinkWidth = {mpForm->boxLinkWidthRule, mpForm->boxLinkWidthInterPolation, mpForm->frameLinkWidth,
                  mpForm->tvLinkWidth, false, {typeWidth, limitWidth}};

    mConnColor = {mpForm->boxConnColorRule, mpForm->boxConnColorInterPolation, mpForm->frameConnColor,
                  mpForm->tvConnColor, false, {}};
    mConnColor.rules = {
        typeColor(text[310], &C::connTypeColorObj, MapKind::TypeColor),
        thresholdColor(text[311], &C::connLimitSpeedColorObj, 324, &C::mbConn_DiyColor_LimitSpeed_Interpolation_DispOrNot),
        thresholdColor(text[318], &C::connAvgSpeedColorObj, 325, &C::mbConn_DiyColor_AvgSpeed_Interpolation_DispOrNot),
        thresholdColor(text[320], &C::connQueueLengthColorObj, 326,
                       &C::mbConn_DiyColor_QueueLength_Interpolation_DispOrNot)};

    mVehicleColor = {mpForm->boxVehicleColorRule, mpForm->boxVehicleColorInterPolation, mpForm->frameVehicleColor,
                     mpForm->tvVehicleColor, true, {}};
    mVehicleColor.rules = {
        typeColor(text[312], &C::vehicleTypeColorObj, MapKind::VehicleTypeColor),
        thresholdColor(text[313], &C::vehicleSpeedColorObj, 328, &C::mbVehicle_DiyColor_Speed_Interpolation_DispOrNot)};

    for (Table* table : {&mLinkColor, &mLinkWidth, &mConnColor, &mVehicleColor}) {
        for (const Rule& rule : qAsConst(table->rules))
            table->ruleBox->addItem(rule.text);
    }
    // The route rule has no table.
    mVehicleColor.ruleBox->addItem(text[319]);
}

void NetDisplayEditor::connectForm()
{
    NetDisplayEditorForm& f = *mpForm;
    connect(f.btnLinkIdColor, &QPushButton::clicked, this, &NetDisplayEditor::btnLinkIdColor_clicked);
    connect(f.btnLinkNameColor, &QPushButton::clicked, this, &NetDisplayEditor::btnLinkNameColor_clicked);
    connect(f.btnConnIdColor, &QPushButton::clicked, this, &NetDisplayEditor::btnConnIdColor_clicked);
    connect(f.btnConnNameColor, &QPushButton::clicked, this, &NetDisplayEditor::btnConnNameColor_clicked);
    connect(f.btnVehicleIdColor, &QPushButton::clicked, this, &NetDisplayEditor::btnVehicleIdColor_clicked);
    connect(f.btnAddLinkColor, &QPushButton::clicked, this, &NetDisplayEditor::btnAddLinkColor_clicked);
    connect(f.btnAddConnColor, &QPushButton::clicked, this, &NetDisplayEditor::btnAddConnColor_clicked);
    connect(f.btnAddVehicleColor, &QPushButton::clicked, this, &NetDisplayEditor::btnAddVehicleColor_clicked);
    connect(f.btnAddLinkWidth, &QPushButton::clicked, this, &NetDisplayEditor::btnAddLinkWidth_clicked);
    connect(f.btnDeleteLinkColor, &QPushButton::clicked, this, &NetDisplayEditor::btnDeleteLinkColor_clicked);
    connect(f.btnDeleteLinkWidth, &QPushButton::clicked, this, &NetDisplayEditor::btnDeleteLinkWidth_clicked);
    connect(f.btnDeleteConnColor, &QPushButton::clicked, this, &NetDisplayEditor::btnDeleteConnColor_clicked);
    connect(f.btnDeleteVehicleColor, &QPushButton::clicked, this, &NetDisplayEditor::btnDeleteVehicleColor_clicked);
    connect(f.boxLinkSideLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxLinkSideLine);
    connect(f.boxLinkMidLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxLinkMidLine);
    connect(f.boxLaneLeftLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxLaneLeftLine);
    connect(f.boxLaneMidLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxLaneMidLine);
    connect(f.boxLaneRightLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxLaneRightLine);
    connect(f.boxConnMidLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxConnMidLine);
    connect(f.boxConnLeftLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxConnLeftLine);
    connect(f.boxConnRightLine, &QCheckBox::stateChanged, this, &NetDisplayEditor::onBoxConnRightLine);
    const QList<QPair<QCheckBox*, QGroupBox*>> groups = {{f.boxLinkColor, f.groupBoxLinkColor},
                                                         {f.boxLinkWidth, f.groupBoxLinkWidth},
                                                         {f.boxConnColor, f.groupBoxConnColor},
                                                         {f.boxVehicleColor, f.groupBoxVehicleColor}};
    for (const auto& pair : groups) {
        QGroupBox* group = pair.second;
        connect(pair.first, &QCheckBox::stateChanged, this, [group](int state) { group->setEnabled(state != 0); });
    }
    connect(f.boxLinkColorRule, &QComboBox::currentTextChanged, this, [this] { onBoxLinkColorRule(); });
    connect(f.boxLinkWidthRule, &QComboBox::currentTextChanged, this, [this] { onBoxLinkWidthRule(); });
    connect(f.boxConnColorRule, &QComboBox::currentTextChanged, this, [this] { onBoxConnColorRule(); });
    connect(f.boxVehicleColorRule, &QComboBox::currentTextChanged, this, [this] { onBoxVehicleColorRule(); });
    connect(f.tvLinkColor, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { pickTableColor(mLinkColor, index, 315); });
    connect(f.tvConnColor, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { pickTableColor(mConnColor, index, 315); });
    connect(f.tvVehicleColor, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { pickTableColor(mVehicleColor, index, 314); });
    connect(f.btnImport, &QPushButton::clicked, this, &NetDisplayEditor::btnImport_clicked);
    connect(f.btnExport, &QPushButton::clicked, this, &NetDisplayEditor::btnExport_clicked);
    connect(f.btnApply, &QPushButton::clicked, this, &NetDisplayEditor::btnApply_clicked);
    connect(f.btnSure, &QPushButton::clicked, this, &NetDisplayEditor::btnSure_clicked);
    connect(f.btnCancle, &QPushButton::clicked, this, &NetDisplayEditor::btnCancle_clicked);
}

void NetDisplayEditor::openWindow()
{
    mConfig.copy(gNetDisplayConfig);
    fillUi();
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
    // Centred once the layout has given the window its size; later openings
    // keep where the user put it.
    if (++mOpenCount == 1) {
        if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(pScreen->geometry().center());
            move(frame.topLeft());
        }
    }
}

void NetDisplayEditor::fillUi()
{
    NetDisplayEditorForm& f = *mpForm;
    using C = NetDisplayConfig;
    for (const NdeCheck& check : ndeChecks(f))
        check.box->setChecked(mConfig.*check.flag);
    const NdeStyle styles[] = {{f.boxLinkSideLineStyle, &C::mLink_SideLine_Style, f.boxLinkSideLine},
                               {f.boxLinkMidLineStyle, &C::mLink_MidLine_Style, f.boxLinkMidLine},
                               {f.boxLaneLeftLineStyle, &C::mLane_LeftLine_Style, f.boxLaneLeftLine},
                               {f.boxLaneMidLineStyle, &C::mLane_MidLine_Style, f.boxLaneMidLine},
                               {f.boxLaneRightLineStyle, &C::mLane_RightLine_Style, f.boxLaneRightLine},
                               {f.boxConnLeftLineStyle, &C::mConn_LeftLine_Style, f.boxConnLeftLine},
                               {f.boxConnMidLineStyle, &C::mConn_MidLine_Style, f.boxConnMidLine},
                               {f.boxConnRightLineStyle, &C::mConn_RightLine_Style, f.boxConnRightLine}};
    for (const NdeStyle& style : styles) {
        style.box->setCurrentIndex(mConfig.*style.style);
        style.box->setEnabled(style.line->isChecked());
    }
    const NdeFont fonts[] = {{f.boxLinkIdFont, &C::mLink_Id_FontSize},
                             {f.boxLinkNameFont, &C::mLink_Name_FontSize},
                             {f.boxConnIdFont, &C::mConn_Id_FontSize},
                             {f.boxConnNameFont, &C::mConn_Name_FontSize},
                             {f.boxVehicleIdFont, &C::mVehicle_Id_FontSize}};
    for (const NdeFont& font : fonts) {
        const int index = font.box->findText(QString::number(mConfig.*font.size));
        if (index >= 0)
            font.box->setCurrentIndex(index);
    }
    const NdeColor colors[] = {{f.labelLinkIdColor, &C::mLink_Id_Color},
                               {f.labelLinkNameColor, &C::mLink_Name_Color},
                               {f.labelConnIdColor, &C::mConn_Id_Color},
                               {f.labelConnNameColor, &C::mConn_Name_Color},
                               {f.labelVehicleIdColor, &C::mVehicle_Id_Color}};
    for (const NdeColor& color : colors)
        ndePaintSwatch(color.label, mConfig.*color.color);

    const QList<QPair<Table*, QString C::*>> tables = {{&mLinkColor, &C::mLink_DiyColor_CurrRule},
                                                        {&mLinkWidth, &C::mLink_DiyWidth_CurrRule},
                                                        {&mConnColor, &C::mConn_DiyColor_CurrRule},
                                                        {&mVehicleColor, &C::mVehicle_DiyColor_CurrRule}};
    f.groupBoxLinkColor->setEnabled(f.boxLinkColor->isChecked());
    f.groupBoxLinkWidth->setEnabled(f.boxLinkWidth->isChecked());
    f.groupBoxConnColor->setEnabled(f.boxConnColor->isChecked());
    f.groupBoxVehicleColor->setEnabled(f.boxVehicleColor->isChecked());
    for (const auto& pair : tables) {
        Table& table = *pair.first;
        const int index = table.ruleBox->findText(mConfig.*pair.second);
        if (index >= 0) {
            const QSignalBlocker blocker(table.ruleBox);
            table.ruleBox->setCurrentIndex(index);
        }
        for (Rule& rule : table.rules) {
            rule.model->setRowCount(0);
            loadRule(rule, mConfig);
        }
        switchRule(table);
    }
    if (gNetDisplayConfig.mbSimuRunning)
        f.boxHideConnArea->setEnabled(false);
}

void NetDisplayEditor::fillObj()
{
    NetDisplayEditorForm& f = *mpForm;
    using C = NetDisplayConfig;
    for (const NdeCheck& check : ndeChecks(f))
        mConfig.*check.flag = check.box->isChecked();
    mConfig.mLink_SideLine_Style = f.boxLinkSideLineStyle->currentIndex();
    mConfig.mLink_MidLine_Style = f.boxLinkMidLineStyle->currentIndex();
    mConfig.mLane_LeftLine_Style = f.boxLaneLeftLineStyle->currentIndex();
    mConfig.mLane_MidLine_Style = f.boxLaneMidLineStyle->currentIndex();
    mConfig.mLane_RightLine_Style = f.boxLaneRightLineStyle->currentIndex();
    mConfig.mConn_LeftLine_Style = f.boxConnLeftLineStyle->currentIndex();
    mConfig.mConn_MidLine_Style = f.boxConnMidLineStyle->currentIndex();
    mConfig.mConn_RightLine_Style = f.boxConnRightLineStyle->currentIndex();
    mConfig.mLink_Id_FontSize = f.boxLinkIdFont->currentText().toInt();
    mConfig.mLink_Name_FontSize = f.boxLinkNameFont->currentText().toInt();
    mConfig.mConn_Id_FontSize = f.boxConnIdFont->currentText().toInt();
    mConfig.mConn_Name_FontSize = f.boxConnNameFont->currentText().toInt();
    mConfig.mVehicle_Id_FontSize = f.boxVehicleIdFont->currentText().toInt();
    mConfig.mLink_Id_Color = f.labelLinkIdColor->text();
    mConfig.mLink_Name_Color = f.labelLinkNameColor->text();
    mConfig.mConn_Id_Color = f.labelConnIdColor->text();
    mConfig.mConn_Name_Color = f.labelConnNameColor->text();
    mConfig.mVehicle_Id_Color = f.labelVehicleIdColor->text();
    mConfig.mLink_DiyColor_CurrRule = f.boxLinkColorRule->currentText();
    mConfig.mLink_DiyWidth_CurrRule = f.boxLinkWidthRule->currentText();
    mConfig.mConn_DiyColor_CurrRule = f.boxConnColorRule->currentText();
    mConfig.mVehicle_DiyColor_CurrRule = f.boxVehicleColorRule->currentText();

    for (Table* table : {&mLinkColor, &mLinkWidth, &mConnColor, &mVehicleColor}) {
        const bool bInterpolate = table->interpolationBox->isChecked();
        for (const Rule& rule : qAsConst(table->rules)) {
            collectRule(rule, mConfig);
            if (rule.interpolation)
                mConfig.*rule.interpolation = bInterpolate;
        }
    }
}

void NetDisplayEditor::btnApply_clicked()
{
    fillObj();
    gNetDisplayConfig.copy(mConfig);
    refreshNetDisplay();
}

void NetDisplayEditor::btnSure_clicked()
{
    btnApply_clicked();
    close();
}

void NetDisplayEditor::btnCancle_clicked()
{
    close();
}

void NetDisplayEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void NetDisplayEditor::btnImport_clicked()
{
    const QString strFile =
        UiPrompt::openFileName(this, uiTextTable()[308], FileHelper::appDir(), uiTextTable()[317]);
    if (strFile.isEmpty())
        return;
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A file that is no JSON object changes nothing.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    mConfig.parseJsonObj(document.object());
    fillUi();
}

void NetDisplayEditor::btnExport_clicked()
{
    QString strDefault = FileHelper::appDir() + QStringLiteral("netdisplayconfig.json");
    if (gDB.isOpen()) {
        strDefault = QStringLiteral("%1/%2.json")
                         .arg(QDir(FileHelper::appDir()).absolutePath(),
                              QFileInfo(gDB.databaseName()).fileName().section(QLatin1Char('.'), 0, 0));
    }
    const QString strFile =
        UiPrompt::saveFileName(this, uiTextTable()[309], strDefault, QStringLiteral("QUOREL Files (*.json)"));
    if (strFile.isEmpty())
        return;
    // Written whole: a failed write leaves an earlier file as it was.
    QSaveFile file(strFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(mConfig.exportJsonObj()).toJson(QJsonDocument::Indented));
    file.commit();
}

void NetDisplayEditor::refreshNetDisplay()
{
    if (!gpScene)
        return;
    for (QGraphicsItem* item : gpScene->items()) {
        if (item->type() == GVertex::kType)
            item->update();
    }
    // During a run the simulation threads read link and connector geometry.
    if (!gNetDisplayConfig.mbSimuRunning) {
        for (GLink* link : gpScene->mlGLink)
            link->adjust(true);
        for (GConnector* connector : gpScene->mlGConnector)
            connector->adjust();
    }
    gpScene->update();
    if (gpView) {
        gpScene->update(gpView->sceneRect());
        gpView->viewport()->update();
    }
}
