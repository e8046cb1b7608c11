#include "VELK_WIN/panels/DisplayConfigurationEditor.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString displayOptionsTr(const char* text)
{
    return QCoreApplication::translate("FormDisplayConfiguration", text);
}

struct DisplayOptionRow
{
    const char* group;
    const char* groupTitle;
    const char* box;
    const char* text;
    bool NetDisplayConfig::*flag;
};

// In the order of the form; a null flag is the atomic interaction flag.
const DisplayOptionRow kDisplayOptionRows[] = {
    {"groupBox_8", "冲突区车辆状态显示选项", "cbxVehicle_InteractionStatus_DispOrNot", "冲突区不同加减速状态车辆以不同颜色显示", nullptr},
    {"groupBox_4", "检测器显示参数", "cbxDC_Simu_DispOrNot", "仿真显示数据采集器", &NetDisplayConfig::mbDC_Simu_DispOrNot},
    {"groupBox_4", nullptr, "cbxQC_Simu_DispOrNot", "仿真显示排队计数器", &NetDisplayConfig::mbQC_Simu_DispOrNot},
    {"groupBox_4", nullptr, "cbxTC_Simu_DispOrNot", "仿真显示行程时间检测器", &NetDisplayConfig::mbTC_Simu_DispOrNot},
    {"groupBox_5", "信号灯显示参数", "boxSL_Id_DispOrNot", "显示信号灯Id", &NetDisplayConfig::mbSL_Id_DispOrNot},
    {"groupBox_5", nullptr, "cbxSL_Simu_DispOrNot", "仿真显示信号灯", &NetDisplayConfig::mbSL_Simu_DispOrNot},
    {"groupBox_6", "限速区显示参数", "cbxRS_Simu_DispOrNot", "仿真显示限速区", &NetDisplayConfig::mbRS_Simu_DispOrNot},
    {"groupBox_7", "公交站点显示参数", "cbxBusS_Simu_DispOrNot", "仿真显示公交站点", &NetDisplayConfig::mbBusS_Simu_DispOrNot},
    {"groupBox_9", "收费站显示参数", "cbxTollLane_Simu_DispOrNot", "仿真显示收费车道", &NetDisplayConfig::mbTollLane_Simu_DispOrNot},
    {"groupBox_9", nullptr, "cbxTollLaneLab_Simu_DispOrNot", "仿真显示收费车道标签(MTC/ETC)", &NetDisplayConfig::mbTollLaneLab_Simu_DispOrNot},
    {"groupBox_9", nullptr, "cbxTollPoint_Simu_DispOrNot", "仿真显示收费区域", &NetDisplayConfig::mbTollPoint_Simu_DispOrNot},
    {"groupBox_10", "施工区显示参数", "cbxRoadWorkZoneLogo_DispOrNot", "显示管控区域标志", &NetDisplayConfig::mbRoadWorkZoneLogo_DispOrNot},
};

} // namespace

DisplayConfigurationEditor::DisplayConfigurationEditor(QWidget* parent)
    : QMainWindow(parent)
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormDisplayConfiguration"));
    central->resize(554, 633);
    auto* layout = new QVBoxLayout(central);

    auto* frame = new QFrame(central);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* titleRow = new QHBoxLayout(frame);
    auto* label = new QLabel(displayOptionsTr("显示对象设置"), frame);
    label->setObjectName(QStringLiteral("label"));
    QFont titleFont(QStringLiteral("黑体"), 12);
    titleFont.setWeight(75);
    label->setFont(titleFont);
    titleRow->addWidget(label);
    layout->addWidget(frame);

    auto* frame_2 = new QFrame(central);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    auto* groups = new QVBoxLayout(frame_2);
    QGroupBox* group = nullptr;
    QGridLayout* grid = nullptr;
    int column = 0;
    for (const DisplayOptionRow& row : kDisplayOptionRows) {
        if (row.groupTitle) {
            group = new QGroupBox(displayOptionsTr(row.groupTitle), frame_2);
            group->setObjectName(QLatin1String(row.group));
            grid = new QGridLayout(group);
            groups->addWidget(group);
            column = 0;
        }
        auto* box = new QCheckBox(displayOptionsTr(row.text), group);
        box->setObjectName(QLatin1String(row.box));
        // Boxes of one group stand side by side.
        grid->addWidget(box, 0, column++);
        mOptions.append({box, row.flag});
        if (!row.flag)
            cbxVehicle_InteractionStatus_DispOrNot = box;
    }
    layout->addWidget(frame_2);

    auto* frame_3 = new QFrame(central);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setFrameShape(QFrame::Panel);
    frame_3->setFrameShadow(QFrame::Raised);
    auto* buttons = new QHBoxLayout(frame_3);
    auto* btnSave = new QPushButton(displayOptionsTr("保存"), frame_3);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto* btnClose = new QPushButton(displayOptionsTr("关闭"), frame_3);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    layout->addWidget(frame_3);
    setCentralWidget(central);

    setWindowTitle(uiTextTable()[118]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    resize(static_cast<int>(478 / gScreenScaling), static_cast<int>(675 / gScreenScaling));
    setWindowModality(Qt::ApplicationModal);
    const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
    if (!language.isUndefined() && language.toString() != QLatin1String("zh_CN")) {
        for (const char* name : {"cbxSL_Simu_DispOrNot", "cbxRS_Simu_DispOrNot"})
            central->findChild<QCheckBox*>(QLatin1String(name))->setMinimumWidth(250);
    }

    connect(btnSave, &QPushButton::clicked, this, &DisplayConfigurationEditor::save);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void DisplayConfigurationEditor::openWindow()
{
    fillUi(gNetDisplayConfig);
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void DisplayConfigurationEditor::fillUi(NetDisplayConfig& config)
{
    for (const Option& option : qAsConst(mOptions)) {
        option.box->setChecked(option.flag ? config.*option.flag
                                           : config.mbVehicle_Simu_Interaction_DispOrNot.load());
    }
}

void DisplayConfigurationEditor::fillObj()
{
    for (const Option& option : qAsConst(mOptions)) {
        if (option.flag)
            gNetDisplayConfig.*option.flag = option.box->isChecked();
        else
            gNetDisplayConfig.mbVehicle_Simu_Interaction_DispOrNot.store(option.box->isChecked());
    }
    if (gpScene) {
        for (TGraphicsTrafficLightItem* light : qAsConst(gpScene->mlCrossWalkTrafficLight))
            light->resetPath();
    }
}

void DisplayConfigurationEditor::init()
{
    NetDisplayConfig defaults;
    defaults.init();
    fillUi(defaults);
}

void DisplayConfigurationEditor::save()
{
    fillObj();
    close();
}

void DisplayConfigurationEditor::closeWindow()
{
    close();
}

void DisplayConfigurationEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        close();
}

void DisplayConfigurationEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
