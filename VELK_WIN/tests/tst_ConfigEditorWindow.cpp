// The network's basic-parameter window: opening and filling, leaving it with
// the picture it opened with, and saving the form into the configuration with
// the rescaling of the drawing when (and only when) the scale changed.
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiPrompt.h"

#include "tst_NetFiles_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace ShellTest;
using namespace NetFilesTest;

namespace {

QPixmap picture(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::darkGreen);
    return pixmap;
}

template <typename Widget>
Widget* field(VELK& window, const char* name)
{
    QMainWindow* editor = window.configEditorWindow();
    return editor ? editor->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

void setPicture(const QPixmap& pixmap)
{
    GBackgroundMap* map = gpScene->backgroundMap();
    QWriteLocker locker(&map->imageLock());
    map->setPixmap(pixmap);
}

QSize pictureSize()
{
    GBackgroundMap* map = gpScene->backgroundMap();
    QReadLocker locker(&map->imageLock());
    return map->pixmap().size();
}

} // namespace

class TestConfigEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    // A small font, so the form fits into either window size whatever fonts the machine has.
    void initTestCase()
    {
        QFont font = QApplication::font();
        font.setPixelSize(8);
        QApplication::setFont(font);
    }
    void cleanup() { UiPrompt::setMessageAnswerer({}); }

    void opensSizedByLanguage_data()
    {
        QTest::addColumn<QJsonValue>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no language") << QJsonValue(QJsonValue::Undefined) << QSize(320, 340);
        QTest::newRow("zh_CN") << QJsonValue("zh_CN") << QSize(320, 340);
        QTest::newRow("en_US") << QJsonValue("en_US") << QSize(280, 300);
    }

    void opensSizedByLanguage()
    {
        QFETCH(QJsonValue, language);
        QFETCH(QSize, size);
        Session session;
        if (!language.isUndefined())
            gJsonConfig.insert(QStringLiteral("__language"), language);
        session.window->editConfig();
        QMainWindow* editor = session.window->configEditorWindow();
        QVERIFY(editor);
        QCOMPARE(editor->size(), size);
        QCOMPARE(editor->windowTitle(), QStringLiteral("参数配置"));
        QVERIFY(editor->isVisible());
        QVERIFY(editor->isModal());
        session.window->closeConfigEditor();
        QVERIFY(!session.window->configEditorWindow());
    }

    // The fields show the configuration with six significant digits.
    void fillsFromConfiguration()
    {
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("fill.velk"), 5));
        Configuration* config = gNet.config();
        config->sceneWidth = 1234.5678;
        config->sceneHeight = 800;
        config->scale = 123.456789;
        config->showBackgroundMap = true;
        config->showGrid = false;
        gpScene->backgroundMap()->setScaleFactor(2.5);
        session.window->editConfig();
        VELK& window = *session.window;
        QCOMPARE(field<QLineEdit>(window, "lineEditSceneWidth")->text(), QStringLiteral("1234.57"));
        QCOMPARE(field<QLineEdit>(window, "lineEditSceneHeight")->text(), QStringLiteral("800"));
        QCOMPARE(field<QLineEdit>(window, "lineEditScale")->text(), QStringLiteral("123.457"));
        QVERIFY(!field<QLineEdit>(window, "lineEditScale")->isEnabled());
        QCOMPARE(field<QLineEdit>(window, "leEditBackGroundPixmapScale")->text(), QStringLiteral("2.5"));
        QVERIFY(field<QRadioButton>(window, "rbtnShowBackTrue")->isChecked());
        QVERIFY(field<QRadioButton>(window, "rbtnShowGridFalse")->isChecked());
        window.closeConfigEditor();
    }

    // A picture chosen while the window was open is dropped by the exit
    // button: the opening picture is shown and stored again.
    void exitPutsOpeningPictureBack()
    {
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("exit.velk"), 5));
        setPicture(picture(40, 30));
        session.window->editConfig();
        setPicture(picture(90, 10));
        field<QPushButton>(*session.window, "btnExit")->click();
        QVERIFY(!session.window->configEditorWindow());
        QCOMPARE(pictureSize(), QSize(40, 30));
        QImage stored;
        QVERIFY(stored.loadFromData(gNet.config()->backgroundMap, "JPEG"));
        QCOMPARE(stored.size(), QSize(40, 30));
        QVERIFY(!gNet.mbBackgroundUpdating);
    }

    void saveAppliesScale_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("endX");
        // Links end at x = 100 scene units; a factor f puts that end at 100 / f.
        QTest::newRow("left as shown keeps an unshowable scale") << 123.456789 << QString() << 123.456789 << 100.0;
        QTest::newRow("within 1e-5 of the stored scale") << 2.0 << "2.000005" << 2.0 << 100.0;
        QTest::newRow("doubled") << 1.0 << "2" << 2.0 << 50.0;
        QTest::newRow("halved") << 2.0 << "1" << 1.0 << 200.0;
        QTest::newRow("not a number keeps the scale") << 1.0 << "abc" << 1.0 << 100.0;
        QTest::newRow("zero keeps the scale") << 1.0 << "0" << 1.0 << 100.0;
    }

    // Links, a connector between them, the area holding it twice and a
    // pedestrian point follow the scale once.
    void saveAppliesScale()
    {
        QFETCH(double, stored);
        QFETCH(QString, typed);
        QFETCH(double, scale);
        QFETCH(double, endX);
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("scale.velk"), 5));
        gNet.config()->scale = stored;
        GLink* a = session.addLink(QStringLiteral("a"), 0);
        GLink* b = session.addLink(QStringLiteral("b"), 50);
        QVERIFY(a && b);
        QString error;
        Connector* record = gNetBuilder.createConnector(gDB, QString(), a->id(), b->id(), {1}, {1}, error);
        QVERIFY2(record, qPrintable(error));
        gNet.insertConnector(record);
        GConnector* connector = gNetBuilder.wrapConnector(record, true);
        QVERIFY(connector);
        GConnectorArea area;
        area.mlGConnector << connector << connector;
        area.mPolygon = QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)});
        gpScene->mlGConnectorArea.append(&area);
        TGraphicsPedestrianPathEndPoint point(nullptr, nullptr);
        point.setPath([] {
            QPainterPath path;
            path.addRect(0, 0, 10, 10);
            return path;
        }());
        gpScene->mlPathEndPoint.append(&point);

        session.window->editConfig();
        if (!typed.isEmpty())
            field<QLineEdit>(*session.window, "lineEditScale")->setText(typed);
        session.window->saveConfig();
        gpScene->mlGConnectorArea.removeAll(&area);
        gpScene->mlPathEndPoint.removeAll(&point);

        QVERIFY(!session.window->configEditorWindow());
        QCOMPARE(gNet.config()->scale, scale);
        QCOMPARE(a->mpLink->mlVertex.last()->x, endX);
        const double factor = 100.0 / endX;
        QCOMPARE(area.mPolygon.at(1), QPointF(100.0 / factor, 0));
        QCOMPARE(point.path().boundingRect().width(), 10.0 / factor);
        QVERIFY(!gpView->isBatchOperation());
        QVERIFY(!gNet.mbBackgroundUpdating);
    }

    // Size, display switches, picture factor and picture bytes from the form.
    void saveAppliesForm()
    {
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("form.velk"), 5));
        Configuration* config = gNet.config();
        config->showGrid = true;
        config->showBackgroundMap = false;
        setPicture(picture(20, 20));
        gpScene->backgroundMap()->setScaleFactor(3.0);
        const QDateTime before = QDateTime::currentDateTime();
        VELK& window = *session.window;
        window.editConfig();
        field<QLineEdit>(window, "lineEditSceneWidth")->setText(QStringLiteral("3000"));
        field<QLineEdit>(window, "lineEditSceneHeight")->setText(QStringLiteral("wide"));
        field<QLineEdit>(window, "leEditBackGroundPixmapScale")->setText(QStringLiteral("-1"));
        field<QRadioButton>(window, "rbtnShowGridFalse")->setChecked(true);
        field<QRadioButton>(window, "rbtnShowBackTrue")->setChecked(true);
        field<QPushButton>(window, "btnSave")->click();

        QCOMPARE(config->sceneWidth, 3000.0);
        QCOMPARE(config->sceneHeight, 0.0);
        // A factor that is not positive is ignored.
        QCOMPARE(config->scaleFactor, 3.0);
        QVERIFY(!config->showGrid);
        QVERIFY(config->showBackgroundMap);
        QVERIFY(config->saveDate >= before.addSecs(-1));
        QImage stored;
        QVERIFY(stored.loadFromData(config->backgroundMap, "JPEG"));
        QCOMPARE(stored.size(), QSize(20, 20));
        QVERIFY(gpScene->backgroundMap()->isVisible());
        QVERIFY(!gpScene->gridGroup() || !gpScene->gridGroup()->isVisible());
    }

    // A window closed by its frame is gone: a later save changes nothing.
    void saveAfterFrameCloseDoesNothing()
    {
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("frame.velk"), 5));
        gNet.config()->sceneWidth = 100;
        session.window->editConfig();
        field<QLineEdit>(*session.window, "lineEditSceneWidth")->setText(QStringLiteral("999"));
        session.window->configEditorWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!session.window->configEditorWindow());
        session.window->saveConfig();
        QCOMPARE(gNet.config()->sceneWidth, 100.0);
        // The next opening builds a new window.
        session.window->editConfig();
        QCOMPARE(field<QLineEdit>(*session.window, "lineEditSceneWidth")->text(), QStringLiteral("100"));
        session.window->closeConfigEditor();
    }

    // After the picture was removed the save stores no picture bytes.
    void saveAfterRemoveStoresNoPicture()
    {
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("remove.velk"), 5));
        setPicture(picture(20, 20));
        gNet.config()->backgroundMap = QByteArray("old");
        session.window->editConfig();
        field<QPushButton>(*session.window, "btnRemoveBackgroup")->click();
        QVERIFY(gNet.config()->backgroundMap.isEmpty());
        QVERIFY(pictureSize().isEmpty());
        field<QPushButton>(*session.window, "btnSave")->click();
        QVERIFY(gNet.config()->backgroundMap.isEmpty());
    }

    void saveRefusedWhenFileCannotOpen_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("file missing") << QByteArray();
        QTest::newRow("not a network file") << QByteArray(4096, 'x');
    }

    // Message 507, nothing applied, the window stays open, the file untouched.
    void saveRefusedWhenFileCannotOpen()
    {
        QFETCH(QByteArray, content);
        Session session;
        QTemporaryDir dir;
        QVERIFY(session.open(dir.filePath("ok.velk"), 5));
        const QString broken = dir.filePath("broken.velk");
        if (!content.isEmpty())
            writeFile(broken, content);
        gNet.config()->sceneWidth = 100;
        session.window->editConfig();
        field<QLineEdit>(*session.window, "lineEditSceneWidth")->setText(QStringLiteral("999"));
        gsDbPath = broken;
        QList<UiPrompt::Message> boxes;
        UiPrompt::setMessageAnswerer([&](const UiPrompt::Message& box) {
            boxes << box;
            return int(QMessageBox::Ok);
        });
        session.window->saveConfig();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("提示信息"));
        QCOMPARE(boxes.first().text, QStringLiteral("保存配置信息时发生错误"));
        QCOMPARE(boxes.first().kind, UiPrompt::Kind::Critical);
        QCOMPARE(gNet.config()->sceneWidth, 100.0);
        QVERIFY(session.window->configEditorWindow());
        QVERIFY(!gNet.mbBackgroundUpdating);
        if (!content.isEmpty())
            QCOMPARE(readFile(broken), content);
        session.window->closeConfigEditor();
    }
};

QUOREL_TEST_MAIN(TestConfigEditorWindow)
#include "tst_ConfigEditorWindow.moc"
