#include "VELK_WIN/panels/HelpAboutWindow.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

const char* const HelpAboutWindow::kOwnerName = "QUOREL";
const char* const HelpAboutWindow::kWebSite = "https://quorel.example";
const char* const HelpAboutWindow::kMobile = "无";
const char* const HelpAboutWindow::kTelephone = "无";
const char* const HelpAboutWindow::kEmail = "support@quorel.example";
const char* const HelpAboutWindow::kQtSource = "https://download.qt.io/archive/qt/5.15/";

namespace {

QString helpAboutTr(const char* text)
{
    return QCoreApplication::translate("FormHelpAbout", text);
}

QString helpAboutLink(const QString& target, const QString& text)
{
    return QStringLiteral("<a href=\"%1\"><span style=\"text-decoration: underline;\">%2</span></a>")
        .arg(target.toHtmlEscaped(), text.toHtmlEscaped());
}

QLabel* helpAboutLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

HelpAboutWindow::HelpAboutWindow(QWidget* parent)
    : QMainWindow(parent)
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("FormHelpAbout"));
    central->setWindowTitle(helpAboutTr("关于软件"));
    central->resize(550, 662);
    auto* layout = new QVBoxLayout(central);
    const QString strBoxStyle = QStringLiteral("font: 25 10pt \"微软雅黑 Light\";");

    auto* groupBox_2 = new QGroupBox(helpAboutTr("所有权人"), central);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setStyleSheet(strBoxStyle);
    auto* ownerRow = new QHBoxLayout(groupBox_2);
    ownerRow->addWidget(helpAboutLabel(groupBox_2, "label_2", helpAboutTr("版权所有：")));
    lblOwner = helpAboutLabel(groupBox_2, "lblOwner", QString());
    QFont ownerFont(QStringLiteral("微软雅黑"), 10);
    ownerFont.setBold(true);
    lblOwner->setFont(ownerFont);
    ownerRow->addWidget(lblOwner);
    ownerRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(groupBox_2);

    auto* groupBox = new QGroupBox(helpAboutTr("联系方式"), central);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setStyleSheet(strBoxStyle);
    auto* form = new QFormLayout(groupBox);
    lblWWW = helpAboutLabel(groupBox, "lblWWW", QString());
    form->addRow(helpAboutLabel(groupBox, "label_6", helpAboutTr("官网")), lblWWW);
    form->addRow(helpAboutLabel(groupBox, "label_12", helpAboutTr("手机/微信  ")),
                 helpAboutLabel(groupBox, "label_13", QString::fromUtf8(kMobile)));
    form->addRow(helpAboutLabel(groupBox, "label_8", helpAboutTr("电话")),
                 helpAboutLabel(groupBox, "label_11", QString::fromUtf8(kTelephone)));
    form->addRow(helpAboutLabel(groupBox, "label_14", helpAboutTr("邮箱")),
                 helpAboutLabel(groupBox, "label_15", QString::fromUtf8(kEmail)));
    layout->addWidget(groupBox);

    auto* label_16 = helpAboutLabel(central, "label_16",
                                    helpAboutTr("本软件基于 Qt 框架开发（GNU LGPL 第 3 版），Qt 源代码地址：")
                                        + QString::fromUtf8(kQtSource));
    label_16->setWordWrap(true);
    layout->addWidget(label_16);

    auto* buttonRow = new QWidget(central);
    buttonRow->setObjectName(QStringLiteral("widget"));
    buttonRow->setMaximumHeight(42);
    auto* buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->addItem(new QSpacerItem(353, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnClose = new QPushButton(helpAboutTr("关闭"), buttonRow);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttonLayout->addWidget(btnClose);
    layout->addWidget(buttonRow);
    setCentralWidget(central);

    setWindowTitle(uiTextTable()[185]);
    resize(static_cast<int>(500 / gScreenScaling), static_cast<int>(650 / gScreenScaling));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setWindowModality(Qt::ApplicationModal);

    const QString strSite = QString::fromUtf8(kWebSite);
    lblOwner->setText(helpAboutLink(strSite, QString::fromUtf8(kOwnerName)));
    lblWWW->setText(helpAboutLink(strSite, strSite));

    connect(lblOwner, &QLabel::linkActivated, this, &HelpAboutWindow::openUrl);
    connect(lblWWW, &QLabel::linkActivated, this, &HelpAboutWindow::openUrl);
    connect(btnClose, &QPushButton::clicked, this, &HelpAboutWindow::closeWindow);
}

void HelpAboutWindow::openWindow()
{
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void HelpAboutWindow::openUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void HelpAboutWindow::closeWindow()
{
    close();
}

void HelpAboutWindow::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
