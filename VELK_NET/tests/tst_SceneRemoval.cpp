// Removal of links, connectors and lanes from the scene: when the question
// is put, which undo records arise and in what entry order, and that undo
// brings back the very same objects linked in again.

#include "tst_scene_fixture.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include "tests/common/QuorelTest.h"

#include <QtTest/QtTest>

#include <memory>

using namespace SceneFixture;

namespace {

QStringList recordNames(const GraphicsScene* scene)
{
    QStringList names;
    for (const OneOper* oper : scene->mlOneOper)
        names.append(oper->mOperName);
    return names;
}

// Undo: the entries of a record from the last to the first.
void undo(GraphicsScene* scene, const OneOper* oper)
{
    for (int i = oper->mlModifiedItem.size() - 1; i >= 0; --i) {
        const ModifiedItem* entry = oper->mlModifiedItem.at(i);
        if (entry->mItemType == GLink::kType)
            QVERIFY(scene->restoreGLink(entry->mItemId));
        else if (entry->mItemType == GConnector::kType)
            QVERIFY(scene->restoreGConnector(entry->mItemId));
    }
}

// Two links joined by one connector of two lane connectors.
struct Junction {
    explicit Junction(SceneNet& net)
    {
        from = net.link(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}, {3.5, 3.5});
        to = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
        connector = net.connect(3, from, to, {{1, 1}, {2, 2}});
    }
    GLink* from = nullptr;
    GLink* to = nullptr;
    GConnector* connector = nullptr;
};

} // namespace

class TestSceneRemoval : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DBTools::setImporting(true); }
    void cleanup()
    {
        gpView = nullptr;
        // A restore files the test's records into the global network's
        // indexes; the test frees them, so the next test must not find them.
        gNet.mhLink.clear();
        gNet.mhLane.clear();
        gNet.mhConnector.clear();
    }

    void linkRemovalQuestionAndRecords_data();
    void linkRemovalQuestionAndRecords();
    void connectorQuestion();
    void linkUndoBringsTheJunctionBack();
    void connectorWaitsForItsRemovedLink_data();
    void connectorWaitsForItsRemovedLink();
    void lastLaneOfAConnectorTakesItAlong();
};

void TestSceneRemoval::linkRemovalQuestionAndRecords_data()
{
    QTest::addColumn<bool>("newOper");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("popups");
    QTest::addColumn<bool>("withView");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("questions");

    const QString link = QStringLiteral("移除路段");
    const QString connector = QStringLiteral("移除连接段");
    // A caller asking for a record and a question gets the record only.
    QTest::newRow("record, never asked") << true << true << true << true << int(QMessageBox::No) << true
                                         << QStringList{link} << 0;
    QTest::newRow("asked, yes") << false << true << true << true << int(QMessageBox::Yes) << true
                                << QStringList{connector} << 1;
    QTest::newRow("asked, no") << false << true << true << true << int(QMessageBox::No) << false << QStringList()
                               << 1;
    QTest::newRow("asked without a view") << false << true << true << false << int(QMessageBox::Yes) << false
                                          << QStringList() << 0;
    QTest::newRow("pop-ups off") << false << true << false << true << int(QMessageBox::No) << true
                                 << QStringList{connector} << 0;
    // Without a record of the link, its connector starts one of its own.
    QTest::newRow("neither") << false << false << true << false << int(QMessageBox::No) << true
                             << QStringList{connector} << 0;
}

void TestSceneRemoval::linkRemovalQuestionAndRecords()
{
    QFETCH(bool, newOper);
    QFETCH(bool, ask);
    QFETCH(bool, popups);
    QFETCH(bool, withView);
    QFETCH(int, answer);
    QFETCH(bool, removed);
    QFETCH(QStringList, records);
    QFETCH(int, questions);

    Root root;
    root.gui.answer = answer;
    if (!popups)
        root.configuration.insert(QStringLiteral("__allowspopup"), false);
    std::unique_ptr<GraphicsView> view(withView ? new GraphicsView() : nullptr);
    gpView = view.get();
    {
        SceneNet net(view.get());
        Junction j(net);
        net.scene->removeGLink(j.from, nullptr, newOper, ask);

        QCOMPARE(net.scene->mlGLink.contains(j.from), !removed);
        QCOMPARE(net.scene->mlParkedGLink.contains(j.from), removed);
        QCOMPARE(net.scene->mlGConnector.contains(j.connector), !removed);
        QCOMPARE(net.scene->mlParkedGConnector.contains(j.connector), removed);
        QCOMPARE(j.to->mlFromGConnector.containsItem(j.connector), !removed);
        QCOMPARE(recordNames(net.scene), records);
        QCOMPARE(root.gui.texts.size(), questions);
        if (questions) {
            QCOMPARE(root.gui.titles.first(), QStringLiteral("提示信息"));
            QCOMPARE(root.gui.texts.first(), QStringLiteral("删除所选路段吗？"));
        }
        if (withView && removed)
            QCOMPARE(j.from->scene(), nullptr);
        // The lanes stay registered; they left the Qt scene with their link.
        for (GLane* lane : j.from->mlGLane)
            QVERIFY(net.scene->mlGLane.contains(lane));
    }
}

void TestSceneRemoval::connectorQuestion()
{
    Root root;
    root.gui.answer = QMessageBox::No;
    GraphicsView view;
    gpView = &view;
    SceneNet net(&view);
    Junction j(net);

    net.scene->removeGConnector(j.connector, nullptr, false, true);
    QCOMPARE(root.gui.texts, QStringList{QStringLiteral("删除所选连接段吗？")});
    QVERIFY(net.scene->mlGConnector.contains(j.connector));

    root.gui.answer = QMessageBox::Yes;
    net.scene->removeGConnector(j.connector, nullptr, false, true);
    QVERIFY(!net.scene->mlGConnector.contains(j.connector));
    QVERIFY(!j.from->mlToGConnector.containsItem(j.connector));
    // The lane connectors are parked but stay with their connector.
    QCOMPARE(j.connector->mlGLaneConnector.size(), 2);
    for (GLaneConnector* laneConnector : j.connector->mlGLaneConnector) {
        QVERIFY(!net.scene->mlGLaneConnector.contains(laneConnector));
        QVERIFY(net.scene->mlParkedGLaneConnector.contains(laneConnector));
    }
    QVERIFY(net.scene->mlOneOper.isEmpty());
}

void TestSceneRemoval::linkUndoBringsTheJunctionBack()
{
    Root root;
    SceneNet net;
    Junction j(net);
    const QList<GLaneConnector*> laneConnectors = j.connector->mlGLaneConnector;

    auto* oper = new OneOper(QStringLiteral("移除路段"));
    net.scene->appendOper(oper);
    net.scene->removeGLink(j.from, oper, false, false);

    // The connector comes first, the link last: undo restores the link first.
    QCOMPARE(oper->mlModifiedItem.size(), 2);
    QCOMPARE(oper->mlModifiedItem.at(0)->mItemType, int(GConnector::kType));
    QCOMPARE(oper->mlModifiedItem.at(0)->mItemId, 3L);
    QCOMPARE(oper->mlModifiedItem.at(1)->mItemType, int(GLink::kType));
    QCOMPARE(oper->mlModifiedItem.at(1)->mItemId, 1L);
    for (const ModifiedItem* entry : oper->mlModifiedItem) {
        QCOMPARE(entry->mpBackup, nullptr);
        QCOMPARE(entry->mModifyType, int(ModifiedItem::kRemoved));
    }
    QCOMPARE(net.scene->findGLinkByLinkID(1), nullptr);

    undo(net.scene, oper);
    QCOMPARE(net.scene->findGLinkByLinkID(1), j.from);
    QCOMPARE(net.scene->findGConnectorByConnID(3), j.connector);
    QCOMPARE(net.scene->findGConnectorByLinkIds(1, 2), j.connector);
    QVERIFY(net.scene->mlParkedGLink.isEmpty());
    QVERIFY(net.scene->mlParkedGConnector.isEmpty());
    QVERIFY(j.from->mlToGConnector.containsItem(j.connector));
    QVERIFY(j.to->mlFromGConnector.containsItem(j.connector));
    for (GLaneConnector* laneConnector : laneConnectors) {
        QVERIFY(net.scene->mlGLaneConnector.contains(laneConnector));
        QVERIFY(!net.scene->mlParkedGLaneConnector.contains(laneConnector));
    }
    QVERIFY(j.from->isVisible());
}

void TestSceneRemoval::connectorWaitsForItsRemovedLink_data()
{
    QTest::addColumn<bool>("fromLink");
    QTest::newRow("its from-link removed") << true;
    QTest::newRow("its to-link removed") << false;
}

// A connector removed on its own cannot come back while one of its links is
// removed: it would join a link that is not in the network. It stays parked
// and comes back once the link is back.
void TestSceneRemoval::connectorWaitsForItsRemovedLink()
{
    QFETCH(bool, fromLink);
    Root root;
    SceneNet net;
    Junction j(net);
    GLink* link = fromLink ? j.from : j.to;
    net.scene->removeGConnector(j.connector, nullptr, false, false);
    net.scene->removeGLink(link, nullptr, false, false);

    QCOMPARE(net.scene->restoreGConnector(3), nullptr);
    QVERIFY(net.scene->mlParkedGConnector.contains(j.connector));
    QVERIFY(!net.scene->mlGConnector.contains(j.connector));
    QVERIFY(!link->mlToGConnector.containsItem(j.connector) && !link->mlFromGConnector.containsItem(j.connector));

    QCOMPARE(net.scene->restoreGLink(link->id()), link);
    QCOMPARE(net.scene->restoreGConnector(3), j.connector);
    QCOMPARE(net.scene->findGConnectorByLinkIds(1, 2), j.connector);
    QVERIFY(j.from->mlToGConnector.containsItem(j.connector));
    QVERIFY(j.to->mlFromGConnector.containsItem(j.connector));
}

void TestSceneRemoval::lastLaneOfAConnectorTakesItAlong()
{
    Root root;
    SceneNet net;
    GLink* from = net.link(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}, {3.5, 3.5});
    GLink* to = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
    GConnector* onFirst = net.connect(3, from, to, {{1, 1}});
    GLane* first = from->mlGLane.toList().first();
    GLane* second = from->mlGLane.toList().last();

    Lane* secondRecord = second->mpLane;
    net.scene->removeGLane(second);
    QVERIFY(net.scene->mlGConnector.contains(onFirst));
    QVERIFY(net.scene->mlParkedGLane.contains(second));
    QVERIFY(!net.scene->mlGLane.contains(second));
    QVERIFY(!from->mlGLane.contains(second));
    // Off the link's lanes, but still the link record's to free (no undo keeps it).
    QVERIFY(!from->mpLink->mlLane.contains(secondRecord));
    QVERIFY(from->mpLink->ownsLane(secondRecord));
    QCOMPARE(second->mpLane, secondRecord);

    net.scene->removeGLane(first);
    QVERIFY(!net.scene->mlGConnector.contains(onFirst));
    QVERIFY(net.scene->mlParkedGConnector.contains(onFirst));
    QVERIFY(onFirst->mlGLaneConnector.isEmpty());
    QVERIFY(!from->mlToGConnector.containsItem(onFirst));
    QVERIFY(net.scene->mlOneOper.isEmpty());
}

QUOREL_TEST_MAIN(TestSceneRemoval)
#include "tst_SceneRemoval.moc"
