// Help of the main window: which handbook file a name finds, opening it (or
// the warnings when it is missing or cannot be opened), the web pages by
// language, the web links staying silent offline, and what the desktop is
// ever handed (web pages, files inside the documentation folder).
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"

#include "tst_VELK_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QAction>

using namespace ShellTest;

// Receives what is handed to the desktop.
class HelpLinksCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {

const char* const kSchemes[] = {"http", "https", "file"};

QString docPath(const QString& name)
{
    return QDir(FileHelper::docDir()).filePath(name);
}

} // namespace

class TestHelpLinks : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetProcess();
        QDir(FileHelper::docDir()).removeRecursively();
        FileHelper::docDir();
        mCatcher.urls.clear();
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &mCatcher, "open");
    }
    void cleanup()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        UiPrompt::setMessageAnswerer({});
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        resetProcess();
    }

    void docFilePath_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("found");
        const QString name = QStringLiteral("C++ API使用说明书");
        QTest::newRow("two matches: the last by name")
            << QStringList{"b_" + name + ".pdf", "a_" + name + ".pdf"} << QStringList() << "b_" + name + ".pdf";
        QTest::newRow("name sorted ignoring case")
            << QStringList{"B_" + name + ".pdf", "a_" + name + ".pdf"} << QStringList() << "B_" + name + ".pdf";
        QTest::newRow("pdf at the start never matches") << QStringList{"pdf_" + name + ".pdf"} << QStringList()
                                                         << QString();
        QTest::newRow("pdf from the third character") << QStringList{"abPDF" + name} << QStringList() << "abPDF" + name;
        QTest::newRow("without the handbook name") << QStringList{"handbook.pdf"} << QStringList() << QString();
        QTest::newRow("letter case differs") << QStringList{"x_c++ api使用说明书.pdf"} << QStringList() << QString();
        QTest::newRow("a folder is never chosen") << QStringList() << QStringList{"x_" + name + ".pdf"} << QString();
        QTest::newRow("hidden files are not listed") << QStringList{".x_" + name + ".pdf"} << QStringList() << QString();
    }

    void docFilePath()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QString, found);
        for (const QString& file : files)
            writeFile(docPath(file), "%PDF");
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(docPath(folder)));
        auto window = makeWindow();
        const QString path = window->docFilePath(QStringLiteral("C++ API使用说明书"));
        QCOMPARE(path.isEmpty() ? QString() : QFileInfo(path).fileName(), found);
    }

    void openHandbook_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("warning");
        QTest::newRow("user handbook opened") << "actionUserHandbook" << "QUOREL用户使用说明书.pdf" << true << QString();
        QTest::newRow("C++ handbook opened") << "actionApiHandbook" << "QUOREL C++ API使用说明书.pdf" << true
                                             << QString();
        QTest::newRow("Python handbook opened") << "actionPyApiHandBook" << "QUOREL Python API使用说明书.pdf" << true
                                                << QString();
        QTest::newRow("handbook missing") << "actionApiHandbook" << "other.pdf" << true
                                          << QStringLiteral("C++ API使用说明书不存在！");
        QTest::newRow("no program for PDF files") << "actionPyApiHandBook" << "QUOREL Python API使用说明书.pdf" << false
                                                  << QStringLiteral("系统未安装PDF阅读器!");
    }

    // From the menu action: the file handed over, or the warning.
    void openHandbook()
    {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(bool, reader);
        QFETCH(QString, warning);
        writeFile(docPath(file), "%PDF");
        if (!reader)
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        auto window = makeWindow();
        QList<UiPrompt::Message> boxes;
        UiPrompt::setMessageAnswerer([&](const UiPrompt::Message& box) {
            boxes << box;
            return int(QMessageBox::Ok);
        });
        QAction* trigger = window->findChild<QAction*>(action);
        QVERIFY(trigger);
        trigger->trigger();
        if (warning.isEmpty()) {
            QCOMPARE(boxes.size(), 0);
            QCOMPARE(mCatcher.urls, QList<QUrl>{QUrl::fromLocalFile(docPath(file))});
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().title, QStringLiteral("提示信息"));
            QCOMPARE(boxes.first().text, warning);
            QCOMPARE(boxes.first().kind, UiPrompt::Kind::Warning);
            QVERIFY(mCatcher.urls.isEmpty());
        }
        QCOMPARE(gpView->cursor().shape(), Qt::ArrowCursor);
    }

    void openLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http page") << "http://quorel.example/a" << true;
        QTest::newRow("https page") << "https://quorel.example/b?c=d" << true;
        QTest::newRow("ftp") << "ftp://quorel.example/x" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("web scheme without host") << "https:///path" << false;
        QTest::newRow("file in the documentation folder") << "doc:book.pdf" << true;
        QTest::newRow("file outside it") << "outside:book.pdf" << false;
        QTest::newRow("climbing out of it") << "doc:../outside.pdf" << false;
        QTest::newRow("link in it to a file outside") << "doc:link.pdf" << false;
        QTest::newRow("missing file in it") << "doc:none.pdf" << false;
    }

    void openLink()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QTemporaryDir outside;
        writeFile(docPath("book.pdf"), "%PDF");
        writeFile(outside.filePath("book.pdf"), "%PDF");
        writeFile(QDir(FileHelper::docDir()).filePath("../outside.pdf"), "%PDF");
        QVERIFY(QFile::link(outside.filePath("book.pdf"), docPath("link.pdf")));
        QUrl target(url);
        if (url.startsWith(QLatin1String("doc:")))
            target = QUrl::fromLocalFile(FileHelper::docDir() + QLatin1Char('/') + url.mid(4));
        else if (url.startsWith(QLatin1String("outside:")))
            target = QUrl::fromLocalFile(outside.filePath(url.mid(8)));
        QCOMPARE(VELK::openLink(target), opened);
        QCOMPARE(mCatcher.urls, opened ? QList<QUrl>{target} : QList<QUrl>());
    }

    void webLinkUrl_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QString>("website");
        const QString home = QStringLiteral("https://quorel.example/");
        const QString english = QStringLiteral("https://quorel.example/en/simulation.html");
        QTest::newRow("no language") << QJsonObject() << home;
        QTest::newRow("null language") << QJsonObject{{"__language", QJsonValue()}} << home;
        QTest::newRow("zh_CN") << QJsonObject{{"__language", "zh_CN"}} << home;
        QTest::newRow("en_US") << QJsonObject{{"__language", "en_US"}} << english;
    }

    // The web site follows the language; the other two pages do not.
    void webLinkUrl()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QString, website);
        QCOMPARE(VELK::webLinkUrl(VELK::WebLink::OfficialWebsite, config).toString(), website);
        QCOMPARE(VELK::webLinkUrl(VELK::WebLink::SecondDevOnlineDoc, config),
                 QUrl(QStringLiteral("https://quorel.example/docs/python-api/")));
        QCOMPARE(VELK::webLinkUrl(VELK::WebLink::Platform, config),
                 QUrl(QStringLiteral("https://quorel.example/platform/login")));
    }

    // Offline (the probe's only way out is a closed local port) the three
    // links open nothing and say nothing.
    void webLinksSilentOffline()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
        auto window = makeWindow();
        int boxes = 0;
        UiPrompt::setMessageAnswerer([&](const UiPrompt::Message&) {
            ++boxes;
            return int(QMessageBox::Ok);
        });
        for (const char* action : {"actionOfficialWebsite", "actionSecondDevOnlineDoc", "action_QUOREL_Platform"}) {
            QAction* trigger = window->findChild<QAction*>(QLatin1String(action));
            QVERIFY(trigger);
            trigger->trigger();
        }
        QVERIFY(mCatcher.urls.isEmpty());
        QCOMPARE(boxes, 0);
    }

private:
    HelpLinksCatcher mCatcher;
};

QUOREL_TEST_MAIN(TestHelpLinks)
#include "tst_HelpLinks.moc"
