#include "VELK_WIN/panels/HelpAboutWindow.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Receives the addresses handed to the desktop.
class HelpAboutUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

class TestHelpAboutPanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &mCatcher, "open");
        mCatcher.urls.clear();
    }

    void cleanup()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void linksOpenTheSiteOnTheDesktop_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("owner") << QStringLiteral("lblOwner") << QString::fromUtf8(HelpAboutWindow::kOwnerName);
        QTest::newRow("web site") << QStringLiteral("lblWWW") << QString::fromUtf8(HelpAboutWindow::kWebSite);
    }

    void linksOpenTheSiteOnTheDesktop()
    {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        HelpAboutWindow window;
        auto* link = window.findChild<QLabel*>(label);
        QVERIFY(link);
        QVERIFY(link->text().contains(QStringLiteral("href=\"%1\"").arg(HelpAboutWindow::kWebSite)));
        QVERIFY(link->text().contains(QStringLiteral("underline")));
        QVERIFY(link->text().contains(QStringLiteral(">%1<").arg(shown)));

        emit link->linkActivated(QString::fromUtf8(HelpAboutWindow::kWebSite));
        QCOMPARE(mCatcher.urls, QList<QUrl>{QUrl(QString::fromUtf8(HelpAboutWindow::kWebSite))});
        QVERIFY(!window.isVisible());
    }

    void showsTheContactValues()
    {
        HelpAboutWindow window;
        QCOMPARE(window.windowTitle(), uiTextTable()[185]);
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_13"))->text(),
                 QString::fromUtf8(HelpAboutWindow::kMobile));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_11"))->text(),
                 QString::fromUtf8(HelpAboutWindow::kTelephone));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_15"))->text(),
                 QString::fromUtf8(HelpAboutWindow::kEmail));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("label_16"))->text().contains(HelpAboutWindow::kQtSource));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("label_16"))->text().contains(QStringLiteral("LGPL")));
    }

    void reopensWhereItWasClosed()
    {
        HelpAboutWindow window;
        window.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect placed(QPoint(120, 90), QSize(420, 520));
        window.setGeometry(placed);
        window.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        QVERIFY(!window.isVisible());
        window.resize(300, 300);
        window.openWindow();
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), placed.size());
    }

private:
    HelpAboutUrlCatcher mCatcher;
};

QUOREL_TEST_MAIN(TestHelpAboutPanel)
#include "tst_HelpAboutPanel.moc"
