// The selector of networks in a multi-network database: the table it fills
// from the open database, and which id a sequence of clicks, double clicks,
// OK and Cancel hands on.
#include "VELK_WIN/loading/DB6NetSelectorWindow.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "tests/common/PgTestServer.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QPointF>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

const QString kMultiTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V6.0.0");

struct StoredNet
{
    long id;
    const char* name;
    const char* other;
};
// Inserted out of order: the table lists them by ascending id.
const StoredNet kNets[] = {
    {7, "东区", "{\"area\":\"east\"}"},
    {2, "西区", ""},
    {5, "Ring road", "{}"},
};
const long kListedIds[] = {2, 5, 7};

// A root interface whose GUI half answers one main window.
class MainWindowGui : public GuiInterface
{
public:
    explicit MainWindowGui(QMainWindow* window)
        : mpWindow(window)
    {
    }
    QMainWindow* mainWindow() override { return mpWindow; }

private:
    QMainWindow* mpWindow;
};

class RootWithGui : public VelkInterface
{
public:
    explicit RootWithGui(GuiInterface* gui)
        : mpGui(gui)
    {
    }
    GuiInterface* guiInterface() override { return mpGui; }

private:
    GuiInterface* mpGui;
};

} // namespace

class TestNetSelector : public QObject
{
    Q_OBJECT

private:
    // A fresh multi-network file as gDB, with the networks of kNets or none.
    bool openFile(bool withNetworks)
    {
        const QString path = mDir->filePath(QStringLiteral("nets%1.velk").arg(++mCount));
        if (!QFile::copy(kMultiTemplate, path))
            return false;
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        if (!DBTools::openDatabase(gDB, path, false) || DBTools::dbVer() < 6)
            return false;
        // The template's own network goes, so the file holds exactly the fixture's.
        if (!QSqlQuery(gDB).exec(QStringLiteral("delete from Net")))
            return false;
        if (!withNetworks)
            return DBTools::selectNets(gDB).isEmpty();
        for (const StoredNet& net : kNets) {
            if (!DBTools_V6::insertNet(gDB, net.id, QString::fromUtf8(net.name), QPointF(), QStringLiteral("file"),
                                       QString(), QString::fromUtf8(net.other), true, true))
                return false;
        }
        return DBTools::selectNets(gDB).size() == int(std::size(kNets));
    }

    QPoint rowCentre(QTableWidget* table, int row)
    {
        return table->visualItemRect(table->item(row, 0)).center();
    }

    std::unique_ptr<QTemporaryDir> mDir;
    int mCount = 0;

private slots:
    void init() { mDir = std::make_unique<QTemporaryDir>(); }

    void cleanup()
    {
        gDB.close();
        gDB = QSqlDatabase();
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    void formAndTable()
    {
        QVERIFY(openFile(true));
        DB6NetSelectorWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("选择路网"));
        QVERIFY(window.testAttribute(Qt::WA_ShowModal));
        QCOMPARE(window.size(), QSize(454, 584));
        QCOMPARE(window.selectedNetId(), -1L);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("路网列表"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnSure"))->text(), QStringLiteral("确定"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("取消"));

        window.showNetList();
        QVERIFY(window.isVisible());
        QTableWidget* table = window.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 3);
        const QStringList headers{QStringLiteral("路网ID"), QStringLiteral("路网名"), QStringLiteral("其它信息")};
        const int widths[] = {60, 120, 200};
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(table->horizontalHeaderItem(column)->text(), headers.at(column));
            QCOMPARE(table->columnWidth(column), widths[column]);
        }
        QCOMPARE(table->rowCount(), int(std::size(kListedIds)));
        for (int row = 0; row < table->rowCount(); ++row) {
            const long id = kListedIds[row];
            const auto stored = std::find_if(std::begin(kNets), std::end(kNets),
                                             [id](const StoredNet& net) { return net.id == id; });
            QCOMPARE(table->item(row, 0)->text(), QString::number(id));
            QCOMPARE(table->item(row, 1)->text(), QString::fromUtf8(stored->name));
            QCOMPARE(table->item(row, 2)->text(), QString::fromUtf8(stored->other));
        }

        // Every showing rebuilds the table: a network removed meanwhile is gone.
        QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("delete from Net where NetId = 5")));
        window.showNetList();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("7"));
    }

    // Steps, separated by blanks: "cN" clicks row N, "dN" double-clicks it,
    // "ok" and "cancel" press the buttons, "show" fills and shows again.
    void choosing_data()
    {
        QTest::addColumn<bool>("withNetworks");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("emitted");
        QTest::addColumn<long>("finalChoice");
        QTest::addColumn<bool>("visibleAfter");

        QTest::newRow("no networks: OK emits -1") << false << "ok" << "-1" << -1L << false;
        QTest::newRow("OK without a click emits -1") << true << "ok" << "-1" << -1L << false;
        QTest::newRow("click then OK emits that row's id") << true << "c1 ok" << "5" << 5L << false;
        QTest::newRow("two clicks keep the last") << true << "c0 c2 ok" << "7" << 7L << false;
        QTest::newRow("a click alone emits nothing") << true << "c2" << "" << 7L << true;
        QTest::newRow("cancel after a click emits nothing and forgets") << true << "c0 cancel" << "" << -1L << false;
        QTest::newRow("double click emits at once") << true << "d2" << "7" << 7L << false;
        QTest::newRow("double click after another click") << true << "c0 d1" << "5" << 5L << false;
        QTest::newRow("showing again forgets the choice") << true << "c1 show ok" << "-1" << -1L << false;
    }

    void choosing()
    {
        QFETCH(bool, withNetworks);
        QFETCH(QString, steps);
        QFETCH(QString, emitted);
        QFETCH(long, finalChoice);
        QFETCH(bool, visibleAfter);

        QVERIFY(openFile(withNetworks));
        DB6NetSelectorWindow window;
        QStringList ids;
        connect(&window, &DB6NetSelectorWindow::forOpenPostgreSql, this,
                [&ids](long& netId) { ids << QString::number(netId); });
        window.showNetList();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* table = window.tableWidget();

        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("ok")) {
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnSure")), Qt::LeftButton);
            } else if (step == QLatin1String("cancel")) {
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
            } else if (step == QLatin1String("show")) {
                window.showNetList();
            } else {
                const int row = step.mid(1).toInt();
                QVERIFY2(row < table->rowCount(), qPrintable(step));
                const QPoint at = rowCentre(table, row);
                // A double click is a press and release followed by the double-click event.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
                if (step.startsWith(QLatin1Char('d')))
                    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            }
        }
        QCOMPARE(ids.join(QLatin1Char(',')), emitted);
        QCOMPARE(window.selectedNetId(), finalChoice);
        QCOMPARE(window.isVisible(), visibleAfter);
    }

    // The selector's real home: a server database holding several networks.
    void serverDatabase()
    {
        PgTestServer server;
        QUOREL_START_PG(server);
        QVERIFY2(server.createDatabase(QStringLiteral("nets")), qPrintable(server.errorString()));
        gDB = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"));
        gDB.setHostName(server.host());
        gDB.setPort(server.port());
        gDB.setUserName(server.user());
        gDB.setDatabaseName(QStringLiteral("nets"));
        QVERIFY(gDB.open());
        QSqlQuery query(gDB);
        QVERIFY(query.exec(QStringLiteral("create table Net (NetId Bigint not null primary key, "
                                          "name Varchar(128) not null, otherAttrsJson Text)")));
        for (const StoredNet& net : kNets) {
            query.prepare(QStringLiteral("insert into Net (NetId, name, otherAttrsJson) values (?, ?, ?)"));
            query.addBindValue(qlonglong(net.id));
            query.addBindValue(QString::fromUtf8(net.name));
            query.addBindValue(QString::fromUtf8(net.other));
            QVERIFY(query.exec());
        }

        DB6NetSelectorWindow window;
        QStringList ids;
        connect(&window, &DB6NetSelectorWindow::forOpenPostgreSql, this,
                [&ids](long& netId) { ids << QString::number(netId); });
        window.showNetList();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* table = window.tableWidget();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("西区"));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre(table, 2));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rowCentre(table, 2));
        QCOMPARE(ids, QStringList{QStringLiteral("7")});
        gDB.close();
    }

    // Shown at the main window's top-left corner; Cancel takes back the busy
    // cursor the open command set on the network view.
    void placementAndCursor()
    {
        QVERIFY(openFile(true));
        QMainWindow mainWindow;
        mainWindow.setGeometry(120, 80, 800, 600);
        MainWindowGui gui(&mainWindow);
        RootWithGui root(&gui);
        VelkInterface* previousRoot = gpVelkInterface;
        gpVelkInterface = &root;
        GraphicsView view;
        gpView = &view;
        view.setCursor(Qt::BusyCursor);

        DB6NetSelectorWindow window;
        window.showNetList();
        gpVelkInterface = previousRoot;
        QCOMPARE(window.pos(), mainWindow.geometry().topLeft());

        window.closeWindow();
        QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
        gpView = nullptr;
    }

    // A click that leaves more than one cell selected keeps the earlier choice.
    void multiCellSelectionKeepsChoice()
    {
        QVERIFY(openFile(true));
        DB6NetSelectorWindow window;
        window.showNetList();
        QTableWidget* table = window.tableWidget();
        table->setCurrentCell(1, 0);
        window.doClickTable(table->currentIndex());
        QCOMPARE(window.selectedNetId(), 5L);
        table->setSelectionMode(QAbstractItemView::MultiSelection);
        table->item(2, 0)->setSelected(true);
        table->setCurrentCell(2, 0, QItemSelectionModel::NoUpdate);
        window.doClickTable(table->currentIndex());
        QCOMPARE(window.selectedNetId(), 5L);
    }
};

QUOREL_TEST_MAIN(TestNetSelector)
#include "tst_NetSelector.moc"
