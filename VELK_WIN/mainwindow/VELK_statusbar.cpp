#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/panels/LayerManagePage.h"

#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QAction>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace VELKStatusBar {

constexpr int kRowHeight = 20;
constexpr int kLabelMargin = 3;
constexpr int kStatusBarHeight = 55;
constexpr int kSimSunFamily = 462;
constexpr int kZoomLabel = 463;
constexpr int kZoomLabelTip = 464;
constexpr int kZoomField = 465;
constexpr int kMousePosLabel = 466;
constexpr int kMousePosWhatsThis = 467;
constexpr int kRunProgress = 468;
constexpr int kRunInfoWhatsThis = 469;
constexpr int kRunInfoTip = 470;
constexpr int kLayerPageTitle = 548;

QLabel* rowLabel(const QString& strObjectName, Qt::Alignment alignment, const QFont& font)
{
    auto* pLabel = new QLabel;
    pLabel->setObjectName(strObjectName);
    pLabel->setMaximumHeight(kRowHeight);
    pLabel->setMargin(kLabelMargin);
    pLabel->setAlignment(alignment);
    pLabel->setFrameShape(QFrame::NoFrame);
    pLabel->setFont(font);
    return pLabel;
}

QLineEdit* rowField(const QString& strObjectName, Qt::Alignment alignment, const QFont& font)
{
    auto* pEdit = new QLineEdit;
    pEdit->setObjectName(strObjectName);
    pEdit->setReadOnly(true);
    pEdit->setMaximumHeight(kRowHeight);
    pEdit->setContentsMargins(0, 0, 0, 0);
    pEdit->setAlignment(alignment);
    pEdit->setFont(font);
    return pEdit;
}

QHBoxLayout* rowLayout(QWidget* pRow)
{
    auto* pLayout = new QHBoxLayout(pRow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(2);
    return pLayout;
}

} // namespace VELKStatusBar

using namespace VELKStatusBar;

void VELK::createStatusBar()
{
    const QString* pTexts = uiTextTable();
    const QFont arial(QStringLiteral("Arial"), 9);
    const QFont simSun(pTexts[kSimSunFamily], 9);
    ui.statusBar->setFont(arial);

    auto* pContainer = new QWidget;
    auto* pColumn = new QVBoxLayout(pContainer);
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->setSpacing(2);

    auto* pFirstRow = new QWidget;
    QHBoxLayout* pFirst = rowLayout(pFirstRow);
    mpStatusMessageLabel = rowLabel(QStringLiteral("mpStatusMessageLabel"), Qt::AlignLeft, arial);
    mpStatusMessageLabel->setMinimumWidth(100);
    mpStatusMessageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pFirst->addWidget(mpStatusMessageLabel, 1);

    mpZoomLabel = rowLabel(QStringLiteral("mpZoomLabel"), Qt::AlignCenter, arial);
    mpZoomLabel->setText(pTexts[kZoomLabel]);
    mpZoomLabel->setToolTip(pTexts[kZoomLabelTip]);
    mpZoomLabel->adjustSize();
    pFirst->addWidget(mpZoomLabel, 0);

    mpZoomEdit = rowField(QStringLiteral("mpZoomEdit"), Qt::AlignCenter, arial);
    mpZoomEdit->setFixedWidth(60);
    mpZoomEdit->setWhatsThis(pTexts[kZoomField]);
    mpZoomEdit->setToolTip(pTexts[kZoomField]);
    pFirst->addWidget(mpZoomEdit, 0);

    mpMousePosLabel = rowLabel(QStringLiteral("mpMousePosLabel"), Qt::AlignCenter, arial);
    mpMousePosLabel->setText(pTexts[kMousePosLabel]);
    mpMousePosLabel->adjustSize();
    pFirst->addWidget(mpMousePosLabel, 0);

    mpMousePosEdit = rowField(QStringLiteral("mpMousePosEdit"), Qt::AlignCenter, arial);
    mpMousePosEdit->setFixedWidth(120);
    mpMousePosEdit->setWhatsThis(pTexts[kMousePosWhatsThis]);
    pFirst->addWidget(mpMousePosEdit, 0);

    mpStatusProgressBar = new QProgressBar;
    mpStatusProgressBar->setObjectName(QStringLiteral("mpStatusProgressBar"));
    mpStatusProgressBar->setFixedWidth(150);
    mpStatusProgressBar->setMaximumHeight(kRowHeight);
    mpStatusProgressBar->setAlignment(Qt::AlignLeft);
    mpStatusProgressBar->setFont(arial);
    mpStatusProgressBar->hide();
    pFirst->addWidget(mpStatusProgressBar, 0);

    auto* pSecondRow = new QWidget;
    QHBoxLayout* pSecond = rowLayout(pSecondRow);
    mpRunProgressLabel = rowLabel(QStringLiteral("mpRunProgressLabel"), Qt::AlignLeft, arial);
    mpRunProgressLabel->setText(pTexts[kRunProgress]);
    mpRunProgressLabel->setToolTip(pTexts[kRunProgress]);
    mpRunProgressLabel->adjustSize();
    pSecond->addWidget(mpRunProgressLabel, 0);

    mpRunInfoEdit = rowField(QStringLiteral("mpRunInfoEdit"), Qt::AlignLeft, simSun);
    mpRunInfoEdit->setWhatsThis(pTexts[kRunInfoWhatsThis]);
    mpRunInfoEdit->setToolTip(pTexts[kRunInfoTip]);
    pSecond->addWidget(mpRunInfoEdit, 1);

    pColumn->addWidget(pFirstRow, 0);
    pColumn->addWidget(pSecondRow, 0);
    ui.statusBar->setMinimumHeight(static_cast<int>(kStatusBarHeight / gScreenScaling));
    ui.statusBar->addPermanentWidget(pContainer, 1);
}

void VELK::createSidePanel()
{
    // Made once: the first show and an embedding host both hook the models up.
    if (mpSidePanelDock)
        return;
    mpSidePanelDock = new QDockWidget;
    mpSidePanelDock->setObjectName(QStringLiteral("mpSidePanelDock"));
    mpSidePanelDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    mpSidePanelDock->setFeatures(QDockWidget::DockWidgetMovable);
    mpSidePanelDock->hide();
    mpSidePanelDock->setTitleBarWidget(new QWidget(mpSidePanelDock));
    auto* pTabs = new QTabWidget(mpSidePanelDock);
    pTabs->setTabsClosable(false);
    // Built here, after the layer manager it shows.
    mpLayerManagePage = new LayerManagePage(pTabs);
    pTabs->addTab(mpLayerManagePage, uiTextTable()[VELKStatusBar::kLayerPageTitle]);
    mpSidePanelDock->setWidget(pTabs);
    QMainWindow::addDockWidget(Qt::LeftDockWidgetArea, mpSidePanelDock);
    connect(this, &VELK::forStartSimu, this, [this] {
        if (mpSidePanelDock && mpSidePanelDock->isVisible()) {
            mpSidePanelDock->hide();
            ui.actionLayer->setChecked(mpSidePanelDock->isVisible());
        }
    });
}

void VELK::showStatusMessage(QString text, int timeout)
{
    if (!mpStatusMessageLabel)
        return;
    mpStatusMessageLabel->setText(text);
    if (timeout > 0)
        QTimer::singleShot(timeout, this, [this] {
            if (mpStatusMessageLabel)
                mpStatusMessageLabel->clear();
        });
}

void VELK::showMouseXY(QString text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2 || !mpMousePosLabel || !mpMousePosEdit)
        return;
    mpMousePosLabel->setText(parts.at(0));
    mpMousePosEdit->setText(parts.at(1));
}

void VELK::showViewScale(QString text)
{
    if (mpZoomEdit)
        mpZoomEdit->setText(text);
}

void VELK::doShowViewScale(qreal scale)
{
    showViewScale(QString::number(scale, 'g', 6));
}

void VELK::setPrevIsFinishFlag(bool bFinished)
{
    mbPrevIsFinish = bFinished;
}
