#include "VELK_WIN/editors/settings/SimulateBaseInfo.h"

#include "VELK_SIMU/engine/RunInfo.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QDateTime>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kBaseInfoTitleText = 458;
constexpr int kBaseInfoDurationText = 459;
constexpr int kBaseInfoWidth = 360;
constexpr int kBaseInfoHeight = 420;
const char* const kBaseInfoIcon = ":/Resources/images/images/VELK-icons_00.gif";

QLabel* baseInfoValue(const char* name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("TextLabel"), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

SimulateBaseInfo::SimulateBaseInfo(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setWindowIcon(QIcon(QString::fromLatin1(kBaseInfoIcon)));
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(kBaseInfoWidth / gScreenScaling), int(kBaseInfoHeight / gScreenScaling));
    connect(mpBtnClose, &QToolButton::clicked, this, &SimulateBaseInfo::closeWindow);
}

SimulateBaseInfo::~SimulateBaseInfo() = default;

void SimulateBaseInfo::buildForm()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormSimulateBaseInfo"));
    setWindowTitle(tr("仿真运算基本信息"));
    auto* layout = new QVBoxLayout(central);
    auto* grid = new QGridLayout;
    mpLblStartDateTime = baseInfoValue("lblStartDateTime", central);
    mpLblPauseTimeLength = baseInfoValue("lblPauseTimeLength", central);
    mpLblSimulateTimeLength = baseInfoValue("lblSimulateTimeLength", central);
    mpLblVehiCount = baseInfoValue("lblVehiCount", central);
    mpLblVehiCountRunning = baseInfoValue("lblVehiCountRunning", central);
    mpLblThreadCount = baseInfoValue("lblThreadCount", central);
    const struct
    {
        QString caption;
        QLabel* value;
    } cells[] = {
        {tr("起始时间"), mpLblStartDateTime}, {tr("暂停时长"), mpLblPauseTimeLength},
        {tr("仿真时长"), mpLblSimulateTimeLength}, {tr("总车数"), mpLblVehiCount},
        {tr("运行车数"), mpLblVehiCountRunning}, {tr("仿真线程数"), mpLblThreadCount},
    };
    int cell = 0;
    for (const auto& entry : cells) {
        grid->addWidget(new QLabel(entry.caption, central), cell / 3, (cell % 3) * 2);
        grid->addWidget(entry.value, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
    }
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("其它信息"), central));
    mpTeInfo = new QTextEdit(central);
    mpTeInfo->setObjectName(QStringLiteral("teInfo"));
    mpTeInfo->setReadOnly(true);
    layout->addWidget(mpTeInfo);
    auto* frame = new QFrame(central);
    auto* buttons = new QHBoxLayout(frame);
    mpBtnClose = new QToolButton(frame);
    mpBtnClose->setObjectName(QStringLiteral("btnClose"));
    mpBtnClose->setText(tr("关闭"));
    buttons->addStretch();
    buttons->addWidget(mpBtnClose);
    layout->addWidget(frame);
    setCentralWidget(central);
}

QString SimulateBaseInfo::minutesAndSeconds(qint64 msecs)
{
    return uiTextTable()[kBaseInfoDurationText].arg(msecs / 60000).arg((msecs / 1000) % 60);
}

void SimulateBaseInfo::openWindow(RunInfo info)
{
    setWindowTitle(uiTextTable()[kBaseInfoTitleText]);
    for (QLabel* label : {mpLblStartDateTime, mpLblPauseTimeLength, mpLblSimulateTimeLength, mpLblVehiCount,
                          mpLblVehiCountRunning, mpLblThreadCount})
        label->clear();
    mpTeInfo->clear();
    mpLblVehiCount->setText(QString::number(info.mTotalVehiCount));
    mpLblVehiCountRunning->setText(QString::number(info.mRunningVehiCount));
    // The run's start, when there was one, as local date and time.
    if (info.mStartMSecs > 0.0)
        mpLblStartDateTime->setText(QDateTime::fromMSecsSinceEpoch(qint64(info.mStartMSecs))
                                        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    if (info.mPauseMSecs > 0)
        mpLblPauseTimeLength->setText(minutesAndSeconds(info.mPauseMSecs));
    if (info.mSimuMSecs > 0)
        mpLblSimulateTimeLength->setText(minutesAndSeconds(info.mSimuMSecs));
    mpLblThreadCount->setText(QString::number(info.mRunInfoValue));
    mpTeInfo->setPlainText(info.msRunInfoText);
    show();
}

void SimulateBaseInfo::closeWindow()
{
    close();
}
