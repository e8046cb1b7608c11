#include "VELK_WIN/settings/CustomTabWidget.h"

#include <QtGui/QResizeEvent>
#include <QtQml/QQmlContext>
#include <QtWidgets/QTabBar>

CustomTabWidget::CustomTabWidget(QWidget* companion, QQmlContext* context, QWidget* parent)
    : QTabWidget(nullptr)
    , mpCompanion(companion)
    , mpContext(context)
{
    if (parent)
        setParent(parent);
    setStyleSheet(QStringLiteral("QTabWidget::pane { border: 1px solid #C0C0C0; }"
                                 "QTabBar::tab { background: lightgray; padding: 5px; }"
                                 "QTabBar::tab:selected { background: #409EFF; color: white; }"));
}

void CustomTabWidget::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int nWidth = width();
    const int nHeight = height() - tabBar()->height();
    for (int i = 0; i < count(); ++i) {
        // A page on its way out of the tabs is already gone from the pages.
        if (QWidget* pPage = widget(i))
            pPage->resize(nWidth, nHeight);
    }
    if (mpCompanion)
        mpCompanion->resize(nWidth, nHeight);
    if (mpContext) {
        mpContext->setContextProperty(QStringLiteral("osmOnlinePageWidth"), nWidth);
        mpContext->setContextProperty(QStringLiteral("osmOnlinePageHeight"), nHeight);
    }
}
