#include "VELK_WIN/settings/CustomTabWidget.h"

#include "tests/common/QuorelTest.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtWidgets/QTabBar>

class TestCustomTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndCompanionTakeTheRoomBelowTheTabs()
    {
        QQmlEngine engine;
        QQmlContext context(&engine);
        QWidget companion;
        CustomTabWidget tabs(&companion, &context);
        auto* pFirst = new QWidget;
        auto* pSecond = new QWidget;
        tabs.addTab(pFirst, QStringLiteral("在线地图"));
        tabs.addTab(pSecond, QStringLiteral("建模界面"));
        tabs.show();
        tabs.resize(1000, 700);
        QTRY_COMPARE(tabs.size(), QSize(1000, 700));
        const int nPageHeight = 700 - tabs.tabBar()->height();
        QCOMPARE(pFirst->size(), QSize(1000, nPageHeight));
        QCOMPARE(pSecond->size(), QSize(1000, nPageHeight));
        QCOMPARE(companion.size(), QSize(1000, nPageHeight));
        QCOMPARE(context.contextProperty(QStringLiteral("osmOnlinePageWidth")).toInt(), 1000);
        QCOMPARE(context.contextProperty(QStringLiteral("osmOnlinePageHeight")).toInt(), nPageHeight);
    }

    void companionAndPagesMayGoFirst()
    {
        auto* pCompanion = new QWidget;
        CustomTabWidget tabs(pCompanion, nullptr);
        auto* pPage = new QWidget;
        tabs.addTab(new QWidget, QStringLiteral("a"));
        tabs.addTab(pPage, QStringLiteral("b"));
        tabs.setCurrentIndex(1);
        tabs.show();
        delete pCompanion;
        tabs.removeTab(1);
        delete pPage;
        tabs.resize(600, 400);
        QTRY_COMPARE(tabs.size(), QSize(600, 400));
        QCOMPARE(tabs.count(), 1);
    }
};

QUOREL_TEST_MAIN(TestCustomTabWidget)
#include "tst_CustomTabWidget.moc"
