#include "VELK_WIN/panels/LayerControlListItem.h"
#include "VELK_WIN/panels/LayerManagePage.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <memory>

Q_DECLARE_METATYPE(QList<long>)

namespace {

// A network file as gDB whose "LayerId" sequence hands out ids after 10, a
// scene that collects the undo records and a layer manager with the given
// layers (ids, bottom first), all for the test's lifetime.
class LayerPanelStage
{
public:
    explicit LayerPanelStage(const QList<long>& layerIds)
        : mName(QUuid::createUuid().toString())
        , mOldDb(gDB)
        , mOldDriver(DBTools::mDbDriver)
        , mOldScene(gpScene)
        , mOldLayers(gpLayerManager)
        , scene(new GraphicsScene)
        , layers(new LayerManager)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("create table IDGenerater(TableName VARCHAR(32) not null, ID Bigint not null)"));
        query.exec(QStringLiteral("insert into IDGenerater values('LayerId', 10)"));
        gDB = db;
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        gpScene = scene.get();
        gpLayerManager = layers.get();
        for (long id : layerIds) {
            LayerDbInfo record;
            record.id = id;
            record.name = QStringLiteral("L%1").arg(id);
            record.height = id;
            layers->updateLayerInfo(id, record);
        }
    }
    ~LayerPanelStage()
    {
        scene->releaseItems();
        scene.reset();
        layers.reset();
        gpScene = mOldScene;
        gpLayerManager = mOldLayers;
        gDB = mOldDb;
        DBTools::mDbDriver = mOldDriver;
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }
    void breakIds() { QSqlQuery(QSqlDatabase::database(mName, false)).exec(QStringLiteral("drop table IDGenerater")); }
    QList<long> managerIds() const
    {
        QList<long> ids;
        for (const LayerInfo& layer : layers->getLayersInfo())
            ids << layer.id;
        return ids;
    }
    int undoRecords() const { return scene->mlOneOper.size(); }

private:
    QTemporaryDir mDir;
    QString mName;
    QSqlDatabase mOldDb;
    QString mOldDriver;
    GraphicsScene* mOldScene;
    LayerManager* mOldLayers;

public:
    std::unique_ptr<GraphicsScene> scene;
    std::unique_ptr<LayerManager> layers;
};

QListWidget* layerList(LayerManagePage& page)
{
    return page.findChild<QListWidget*>(QStringLiteral("listWidget"));
}

QStringList rowNames(LayerManagePage& page)
{
    QStringList names;
    for (int i = 0; i < layerList(page)->count(); ++i)
        names << page.rowWidget(i)->findChild<QLabel*>(QStringLiteral("nameLabel"))->text();
    return names;
}

template <typename T>
T* rowChild(LayerManagePage& page, int row, const char* name)
{
    return page.rowWidget(row)->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestLayerManagePanel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { UiPrompt::setMessageAnswerer({}); }

    void showsTopmostFirstAndSelectsIt()
    {
        LayerPanelStage stage({1, 2, 3});
        LayerManagePage page;
        QCOMPARE(rowNames(page), (QStringList{"3:L3", "2:L2", "1:L1"}));
        QCOMPARE(layerList(page)->currentRow(), 0);
        QCOMPARE(stage.layers->getCurrentLayerId(), 3L);
        QCOMPARE(rowChild<QLabel>(page, 0, "heightLabel")->text(), QStringLiteral("3.00"));

        layerList(page)->setCurrentRow(2);
        QCOMPARE(stage.layers->getCurrentLayerId(), 1L);
        QCOMPARE(stage.undoRecords(), 0);
    }

    void refreshInPlaceKeepsTheCurrentRow()
    {
        LayerPanelStage stage({1, 2});
        LayerManagePage page;
        layerList(page)->setCurrentRow(1);
        stage.layers->updateLayerInfo(2, QStringLiteral("renamed"), 4.5, false, true);
        emit stage.layers->sigRefreshLayerInfo(false);
        QCOMPARE(layerList(page)->currentRow(), 1);
        QCOMPARE(rowNames(page), (QStringList{"2:renamed", "1:L1"}));
        QCOMPARE(rowChild<QLabel>(page, 0, "heightLabel")->text(), QStringLiteral("4.50"));

        emit stage.layers->sigRefreshLayerInfo(true);
        QCOMPARE(layerList(page)->currentRow(), 0);
    }

    void addInsertsAboveTheCurrentLayer_data()
    {
        QTest::addColumn<QList<long>>("before");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<int>("newRow");
        QTest::addColumn<QList<long>>("after");
        QTest::newRow("no layers: row 0") << QList<long>() << -1 << 0 << QList<long>{11};
        QTest::newRow("topmost current") << QList<long>{1, 2, 3} << 0 << 0 << QList<long>{1, 2, 3, 11};
        QTest::newRow("row 2 current") << QList<long>{1, 2, 3} << 2 << 2 << QList<long>{1, 11, 2, 3};
    }

    void addInsertsAboveTheCurrentLayer()
    {
        QFETCH(QList<long>, before);
        QFETCH(int, currentRow);
        QFETCH(int, newRow);
        QFETCH(QList<long>, after);
        LayerPanelStage stage(before);
        LayerManagePage page;
        if (currentRow >= 0)
            layerList(page)->setCurrentRow(currentRow);
        page.findChild<QPushButton*>(QStringLiteral("addLayerButton"))->click();
        QCOMPARE(layerList(page)->currentRow(), newRow);
        QCOMPARE(page.rowWidget(newRow)->layerInfo().id, 11L);
        QCOMPARE(page.rowWidget(newRow)->layerInfo().name, LayerDbInfo().name + QStringLiteral("11"));
        QCOMPARE(stage.layers->getCurrentLayerId(), 11L);
        QCOMPARE(stage.managerIds(), after);
        QCOMPARE(stage.undoRecords(), 1);
    }

    void addWithoutAnIdAddsNothing()
    {
        LayerPanelStage stage({1});
        LayerManagePage page;
        stage.breakIds();
        page.findChild<QPushButton*>(QStringLiteral("addLayerButton"))->click();
        QCOMPARE(layerList(page)->count(), 1);
        QCOMPARE(stage.managerIds(), QList<long>{1});
        QCOMPARE(stage.undoRecords(), 0);
    }

    void flagButtonsFlipAndCommit()
    {
        LayerPanelStage stage({1, 2});
        LayerManagePage page;
        rowChild<QPushButton>(page, 1, "visiblePushButton")->click();
        QCOMPARE(stage.layers->getLayersInfo()[0].visible, false);
        QCOMPARE(stage.undoRecords(), 1);
        rowChild<QPushButton>(page, 0, "lockPushButton")->click();
        QCOMPARE(stage.layers->getLayersInfo()[1].locked, true);
        QCOMPARE(stage.undoRecords(), 2);
        QCOMPARE(stage.managerIds(), (QList<long>{1, 2}));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QList<long>>("before");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<long>>("after");
        QTest::addColumn<int>("records");
        QTest::newRow("no keeps the layer") << QList<long>{1, 2} << int(QMessageBox::No) << QList<long>{1, 2} << 0;
        QTest::newRow("box closed keeps the layer")
            << QList<long>{1, 2} << int(QMessageBox::Escape) << QList<long>{1, 2} << 0;
        QTest::newRow("yes removes the topmost") << QList<long>{1, 2} << int(QMessageBox::Yes) << QList<long>{1} << 1;
        QTest::newRow("the only layer") << QList<long>{1} << int(QMessageBox::Yes) << QList<long>() << 1;
    }

    void deleteAsksFirst()
    {
        QFETCH(QList<long>, before);
        QFETCH(int, answer);
        QFETCH(QList<long>, after);
        QFETCH(int, records);
        LayerPanelStage stage(before);
        LayerManagePage page;
        UiPrompt::Message asked;
        UiPrompt::setMessageAnswerer([&](const UiPrompt::Message& box) {
            asked = box;
            return answer;
        });
        rowChild<QPushButton>(page, 0, "deletePushButton")->click();
        QCOMPARE(asked.title, QStringLiteral("确认"));
        QCOMPARE(asked.text, QStringLiteral("删除该层以及所有该层面域？"));
        QCOMPARE(asked.kind, UiPrompt::Kind::Warning);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.defaultButton, QMessageBox::No);
        QCOMPARE(layerList(page)->count(), after.size());
        QCOMPARE(stage.managerIds(), after);
        QCOMPARE(stage.undoRecords(), records);
        // The row widget goes after its own slot has ended.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void editsInPlace_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new name") << QStringLiteral("nameLabel") << QStringLiteral("roof") << QStringLiteral("1:roof");
        QTest::newRow("empty name taken as typed") << QStringLiteral("nameLabel") << QString() << QStringLiteral("1:");
        QTest::newRow("new height") << QStringLiteral("heightLabel") << QStringLiteral("12.5")
                                    << QStringLiteral("12.50");
        QTest::newRow("height clamped to the range") << QStringLiteral("heightLabel") << QStringLiteral("250")
                                                     << QStringLiteral("99.99");
    }

    void editsInPlace()
    {
        QFETCH(QString, label);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        LayerPanelStage stage({1});
        LayerManagePage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* pLabel = page.rowWidget(0)->findChild<QLabel*>(label);
        QTest::mouseClick(pLabel, Qt::LeftButton);
        QVERIFY(pLabel->isHidden());
        if (label == QLatin1String("nameLabel")) {
            auto* edit = rowChild<QLineEdit>(page, 0, "nameLineEdit");
            QVERIFY(edit->isVisible());
            QCOMPARE(edit->text(), QStringLiteral("L1"));
            edit->setText(typed);
            emit edit->editingFinished();
            QCOMPARE(stage.layers->getLayersInfo()[0].name, typed);
        } else {
            auto* spin = rowChild<QDoubleSpinBox>(page, 0, "heightDoubleSpinBox");
            QVERIFY(spin->isVisible());
            QCOMPARE(spin->value(), 1.0);
            spin->setValue(typed.toDouble());
            emit spin->editingFinished();
            QCOMPARE(stage.layers->getLayersInfo()[0].height, shown.toDouble());
        }
        QVERIFY(pLabel->isVisible());
        QCOMPARE(pLabel->text(), shown);
        QCOMPARE(stage.undoRecords(), 1);
    }

    void heightAboveTheRangeShownInFullUntilEdited()
    {
        LayerPanelStage stage({1});
        stage.layers->updateLayerInfo(1, QStringLiteral("L1"), 150.0, true, false);
        LayerManagePage page;
        QCOMPARE(rowChild<QLabel>(page, 0, "heightLabel")->text(), QStringLiteral("150.00"));
        page.rowWidget(0)->startEditing(rowChild<QLabel>(page, 0, "heightLabel"));
        auto* spin = rowChild<QDoubleSpinBox>(page, 0, "heightDoubleSpinBox");
        QCOMPARE(spin->value(), 99.99);
        emit spin->editingFinished();
        QCOMPARE(stage.layers->getLayersInfo()[0].height, 99.99);
    }

    void draggedRowsBecomeTheNewOrder()
    {
        LayerPanelStage stage({1, 2, 3});
        LayerManagePage page;
        // Topmost layer 3 moved to the bottom row.
        QVERIFY(layerList(page)->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
        QCOMPARE(rowNames(page), (QStringList{"2:L2", "1:L1", "3:L3"}));
        QCOMPARE(stage.managerIds(), (QList<long>{3, 1, 2}));
        QCOMPARE(stage.undoRecords(), 1);
    }
};

QUOREL_TEST_MAIN(TestLayerManagePanel)
#include "tst_LayerManagePanel.moc"
