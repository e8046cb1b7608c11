#include "tst_LinkEditor_fixture.h"

#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_WIN/editors/link/LinkEditor.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using LinkEditorFixture::Network;
using LinkEditorFixture::uiText;

namespace {

QStringList comboTexts(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

class TestLinkEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        glLinkType.clear();
        mNet.reset(new Network);
        gNet.config()->scale = 1.0;
        mEditor.reset(new LinkEditor);
    }
    void cleanup()
    {
        mEditor.reset();
        mNet.reset();
        glLinkType.clear();
    }

    void opensEmptyNetworkWithDefaults()
    {
        gNet.config()->scale = 2.0;
        LinkType arterial;
        arterial.typeName = QStringLiteral("城市主干道");
        arterial.limitSpeed = 70;
        arterial.minSpeed = 15;
        LinkType motorway;
        motorway.typeName = QStringLiteral("高速路");
        motorway.limitSpeed = 120;
        motorway.minSpeed = 60;
        glLinkType = {arterial, motorway};

        QPointF start(10, 20);
        QPointF end(40, 60);
        mEditor->openEditorWindow(start, end);
        QVERIFY(mEditor->isVisible());
        QCOMPARE(mEditor->windowTitle(), uiText(265));
        QVERIFY(mEditor->findChild<QWidget*>(QStringLiteral("FormLinkEditor")));
        QCOMPARE(comboTexts(mEditor->comboBoxLinkType), QStringList({"城市主干道", "高速路"}));
        QCOMPARE(mEditor->lineEditMaxSpeed->text(), QStringLiteral("70"));
        QCOMPARE(mEditor->lineEditMinSpeed->text(), QStringLiteral("15"));
        QCOMPARE(mEditor->lineEditLaneNumberUp->text(), QStringLiteral("3"));
        QCOMPARE(mEditor->lineEditLaneWidth->text(), QStringLiteral("3.5"));
        QCOMPARE(mEditor->lineEditStartNodeZ->text(), QStringLiteral("0"));
        QCOMPARE(mEditor->lineEditStartNodeX->text(), QStringLiteral("20.00000"));
        QCOMPARE(mEditor->lineEditStartNodeY->text(), QStringLiteral("-40.00000"));
        QCOMPARE(mEditor->lineEditEndNodeY->text(), QStringLiteral("-120.00000"));
        QCOMPARE(mEditor->leLength->text(), QStringLiteral("100.00"));
        QCOMPARE(mEditor->lineEditLinkID->text(), mEditor->lineEditLinkName->text());
        QVERIFY(mEditor->lineEditLinkID->isReadOnly());
        QVERIFY(mNet->boxes.asked.isEmpty());
    }

    void offersBuiltInTypesWithoutTable()
    {
        QPointF start(0, 0);
        QPointF end(30, 0);
        mEditor->openEditorWindow(start, end);
        QCOMPARE(comboTexts(mEditor->comboBoxLinkType),
                 QStringList({"城市主干道", "城市次干道", "城市支路", "高速路", "城市快速路", "匝道", "公交专用道",
                              "非机动车道", "机非共享车道", "人行道"}));
    }

    // The copied link is the template once; then the link with the greatest id.
    void copiesTemplateLink()
    {
        GraphicsView view;
        gpView = &view;
        GLink* copied = mNet->network->addLink3D({QVector3D(0, 0, 1), QVector3D(50, 0, 2)}, {3.0, 3.0}, "a");
        GLink* newest = mNet->network->addLink3D({QVector3D(0, 20, 0), QVector3D(50, 20, 0)}, {3.0}, "b");
        QVERIFY(copied && newest && newest->id() > copied->id());
        copied->mpLink->linkType = QStringLiteral("高速路");
        copied->mpLink->limitSpeed = 110;
        copied->mpLink->minSpeed = 40;
        copied->mpLink->laneWidth = 3.25;
        newest->mpLink->linkType = QStringLiteral("匝道");
        view.setCopiedItem(copied);

        QPointF start(0, 40);
        QPointF end(60, 40);
        mEditor->openEditorWindow(start, end);
        QCOMPARE(mEditor->comboBoxLinkType->currentText(), QStringLiteral("高速路"));
        QCOMPARE(mEditor->lineEditMaxSpeed->text(), QStringLiteral("110"));
        QCOMPARE(mEditor->lineEditMinSpeed->text(), QStringLiteral("40"));
        QCOMPARE(mEditor->lineEditLaneWidth->text(), QStringLiteral("3.25"));
        QCOMPARE(mEditor->lineEditLaneNumberUp->text(), QStringLiteral("2"));
        QCOMPARE(mEditor->lineEditStartNodeZ->text(), QStringLiteral("1.00"));
        QCOMPARE(mEditor->lineEditEndNodeZ->text(), QStringLiteral("2.00"));
        QCOMPARE(view.copiedItem(), nullptr);
        mEditor->closeLinkEditor();

        mEditor->openEditorWindow(start, end);
        QCOMPARE(mEditor->comboBoxLinkType->currentText(), QStringLiteral("匝道"));
        QCOMPARE(mEditor->lineEditLaneNumberUp->text(), QStringLiteral("1"));
        mEditor->closeLinkEditor();
        gpView = nullptr;
    }

    void refusesInvalidForm_data()
    {
        QTest::addColumn<QString>("laneCount");
        QTest::addColumn<QString>("maxSpeed");
        QTest::addColumn<QString>("minSpeed");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("maximum speed 0") << "3" << "0" << "80" << "100" << uiText(279);
        QTest::newRow("minimum speed empty") << "3" << "60" << "" << "100" << uiText(279);
        QTest::newRow("minimum above maximum") << "3" << "50" << "60" << "100" << uiText(280);
        QTest::newRow("length 0 collapses the link") << "3" << "60" << "20" << "0" << "路段长度必须大于0！";
        QTest::newRow("negative length") << "3" << "60" << "20" << "-5" << "路段长度必须大于0！";
        QTest::newRow("empty lane count is ignored silently") << "" << "60" << "20" << "100" << "";
    }
    void refusesInvalidForm()
    {
        QFETCH(QString, laneCount);
        QFETCH(QString, maxSpeed);
        QFETCH(QString, minSpeed);
        QFETCH(QString, length);
        QFETCH(QString, message);
        QPointF start(0, 0);
        QPointF end(100, 0);
        mEditor->openEditorWindow(start, end);
        const long nodeIds = mNet->storedId(QStringLiteral("Node"));
        mEditor->lineEditLaneNumberUp->setText(laneCount);
        mEditor->lineEditMaxSpeed->setText(maxSpeed);
        mEditor->lineEditMinSpeed->setText(minSpeed);
        mEditor->leLength->setText(length);
        QTest::mouseClick(mEditor->btnSave, Qt::LeftButton);

        QVERIFY(mEditor->isVisible());
        QCOMPARE(gpScene->mlGLink.count(), 0);
        QCOMPARE(mNet->storedId(QStringLiteral("Node")), nodeIds);
        if (message.isEmpty()) {
            QVERIFY(mNet->boxes.asked.isEmpty());
        } else {
            QCOMPARE(mNet->boxes.asked.size(), 1);
            QCOMPARE(mNet->boxes.asked.first().kind, UiPrompt::Kind::Custom);
            QCOMPARE(mNet->boxes.asked.first().title, uiText(277));
            QCOMPARE(mNet->boxes.asked.first().text, message);
            QCOMPARE(mNet->boxes.asked.first().buttons, int(QMessageBox::Yes));
        }
        mEditor->closeLinkEditor();
    }

    void savesLinkFittedToTypedLength()
    {
        gNet.config()->scale = 2.0;
        QPointF start(10, -5);
        QPointF end(110, -5);   // 200 m drawn
        mEditor->openEditorWindow(start, end);
        const long linkId = mEditor->lineEditLinkID->text().toLong();
        mEditor->lineEditLinkName->setText(QStringLiteral("main street"));
        mEditor->lineEditLaneNumberUp->setText(QStringLiteral("2"));
        mEditor->lineEditMaxSpeed->setText(QStringLiteral("50"));
        mEditor->lineEditMinSpeed->setText(QStringLiteral("50"));   // equal speeds are accepted
        mEditor->lineEditStartNodeZ->setText(QStringLiteral("4"));
        mEditor->leLength->setText(QStringLiteral("250"));
        const int undoBefore = gpScene->mlOneOper.size();
        QTest::mouseClick(mEditor->btnSave, Qt::LeftButton);

        QVERIFY(mNet->boxes.asked.isEmpty());
        QVERIFY(!mEditor->isVisible());
        GLink* link = gpScene->findGLinkByLinkID(linkId);
        QVERIFY(link);
        QVERIFY(link->scene() == gpScene->scene());
        Link* record = link->mpLink;
        QCOMPARE(gNet.getLinkById(linkId), record);
        QCOMPARE(record->linkName, QStringLiteral("main street"));
        QCOMPARE(record->linkSaturationFlow, 1600.0);
        QCOMPARE(record->desiredSpeed, 60.0);
        QCOMPARE(record->limitSpeed, 50.0);
        QCOMPARE(record->mlLane.size(), 2);
        for (Lane* lane : record->mlLane)
            QCOMPARE(gNet.getLaneById(lane->laneID), lane);
        QCOMPARE(record->mlVertex.first()->x, 10.0);
        QCOMPARE(record->mlVertex.first()->y, -5.0);
        QCOMPARE(record->mlVertex.first()->z, 2.0);
        QCOMPARE(record->mlVertex.last()->x, 135.0);
        QCOMPARE(record->mlVertex.last()->y, -5.0);
        QCOMPARE(record->length, 125.0);

        QCOMPARE(gpScene->mlOneOper.size(), undoBefore + 1);
        OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mOperName, uiText(265));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        QCOMPARE(oper->mlModifiedItem.first()->mpData, nullptr);
        QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65538);
        QCOMPARE(oper->mlModifiedItem.first()->mId, linkId);
        QCOMPARE(oper->mlModifiedItem.first()->mOperType, int(ModifiedItem::kCreated));
    }

    // Cancel hands the shown id back to the generator; a save hands nothing back.
    void handsLinkIdBackOnlyWhenNotSaved_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("cancel") << false;
        QTest::newRow("save") << true;
    }
    void handsLinkIdBackOnlyWhenNotSaved()
    {
        QFETCH(bool, save);
        DBTools::setCachedId(true);
        QPointF start(0, 0);
        QPointF end(20, 0);
        mEditor->openEditorWindow(start, end);
        const long shown = mEditor->lineEditLinkID->text().toLong();
        QTest::mouseClick(save ? mEditor->btnSave : mEditor->btnExit, Qt::LeftButton);
        QVERIFY(!mEditor->isVisible());
        long next = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), next));
        QCOMPARE(next == shown, !save);
    }

    void returnSavesKeypadEnterDoesNot()
    {
        QPointF start(0, 0);
        QPointF end(20, 0);
        mEditor->openEditorWindow(start, end);
        QTest::keyClick(mEditor->lineEditLinkName, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(mEditor->isVisible());
        QCOMPARE(gpScene->mlGLink.count(), 0);
        QTest::keyClick(mEditor->lineEditLinkName, Qt::Key_Return);
        QVERIFY(!mEditor->isVisible());
        QCOMPARE(gpScene->mlGLink.count(), 1);

        mEditor->openEditorWindow(start, end);
        QTest::keyClick(mEditor->lineEditLinkName, Qt::Key_Escape);
        QVERIFY(!mEditor->isVisible());
        QCOMPARE(gpScene->mlGLink.count(), 1);
    }

    // A shown id that a scene link already has: every node pair is rejected.
    void takenLinkIdExhaustsNodeIds()
    {
        QPointF start(0, 0);
        QPointF end(20, 0);
        mEditor->openEditorWindow(start, end);
        GLink* other = mNet->network->addLink3D({QVector3D(0, 10, 0), QVector3D(20, 10, 0)}, {3.5});
        QVERIFY(other);
        mEditor->lineEditLinkID->setText(QString::number(other->id()));
        const long nodeIds = mNet->storedId(QStringLiteral("Node"));
        mEditor->saveLinkData();
        QCOMPARE(mNet->storedId(QStringLiteral("Node")), nodeIds + 400);
        QCOMPARE(mNet->boxes.asked.size(), 1);
        QCOMPARE(mNet->boxes.asked.first().text, uiText(282));
        QVERIFY(mEditor->isVisible());
        mEditor->closeLinkEditor();
    }

    void failedReservationsShowTheirBox_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("shown");
        QTest::newRow("link id at opening") << "Link" << uiText(278) << false;
        QTest::newRow("node id at saving") << "Node" << uiText(281) << true;
        QTest::newRow("vertex id at saving") << "Vertex" << uiText(283) << true;
    }
    void failedReservationsShowTheirBox()
    {
        QFETCH(QString, sequence);
        QFETCH(QString, message);
        QFETCH(bool, shown);
        QVERIFY(mNet->file.failSequence(sequence));
        QPointF start(0, 0);
        QPointF end(20, 0);
        mEditor->openEditorWindow(start, end);
        if (shown)
            mEditor->saveLinkData();
        QCOMPARE(mEditor->isVisible(), shown);
        QCOMPARE(gpScene->mlGLink.count(), 0);
        QCOMPARE(mNet->boxes.asked.size(), 1);
        QCOMPARE(mNet->boxes.asked.first().title, uiText(277));
        QCOMPARE(mNet->boxes.asked.first().text, message);
        mEditor->closeLinkEditor();
    }

    // After a failed opening the id field still shows the saved link's id: closing must not free it.
    void failedOpeningHandsNothingBack()
    {
        DBTools::setCachedId(true);
        QPointF start(0, 0);
        QPointF end(20, 0);
        mEditor->openEditorWindow(start, end);
        mEditor->saveLinkData();
        const long saved = mEditor->lineEditLinkID->text().toLong();
        QVERIFY(gpScene->findGLinkByLinkID(saved));
        QVERIFY(mNet->file.failSequence(QStringLiteral("Link")));
        DBTools::mhId.clear();
        mEditor->openEditorWindow(start, end);
        QCOMPARE(mNet->boxes.asked.size(), 1);
        mEditor->closeLinkEditor();
        QVERIFY(mNet->file.exec({QStringLiteral("DROP TRIGGER no_Link_ins"), QStringLiteral("DROP TRIGGER no_Link_upd")}));
        long next = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), next));
        QVERIFY(next != saved);
    }

    void createsLinkFromWidths()
    {
        const long linkIds = mNet->storedId(QStringLiteral("Link"));
        GLink* link = mEditor->createGLink(QStringLiteral("api"), {QVector3D(0, 0, 0), QVector3D(30, 0, 0), QVector3D(60, 10, 0)},
                                           {3.0, 3.5, 3.75}, false, true);
        QVERIFY(link);
        mNet->network->linkRecords.append(link->mpLink);
        QCOMPARE(mNet->storedId(QStringLiteral("Link")), linkIds + 1);
        QCOMPARE(link->mpLink->linkName, QStringLiteral("api"));
        QCOMPARE(link->mpLink->linkType, uiText(286));
        QCOMPARE(link->mpLink->laneNumber, 3.0);
        QCOMPARE(link->mpLink->laneWidth, 3.42);
        QCOMPARE(link->mpLink->mlVertex.size(), 3);
        QCOMPARE(link->mlGLane.count(), 3);
        QCOMPARE(link->mpLink->mlLane.at(2)->width, 3.75);
        QVERIFY(!link->mpLink->centerLinePointsJson.isEmpty());
        QVERIFY(!gNet.getLinkById(link->id()));
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QVERIFY(link->scene() == nullptr);
        QCOMPARE(gpScene->mlGLink.count(), 0);

        mEditor->addLinkToScene(link);
        QVERIFY(link->scene() == gpScene->scene());
        QCOMPARE(gpScene->mlGLink.count(), 1);
        mEditor->addLinkToScene(link);
        QCOMPARE(gpScene->mlGLink.count(), 1);
        QVERIFY(mNet->boxes.asked.isEmpty());
    }

    void createsLinkFromLanePointSets()
    {
        QMap<QString, QList<QVector3D>> first;
        first[QStringLiteral("left")] = {QVector3D(0, -4, 0), QVector3D(40, -4, 0)};
        first[QStringLiteral("center")] = {QVector3D(0, -2, 0), QVector3D(40, -2, 0)};
        first[QStringLiteral("right")] = {QVector3D(0, 0, 0), QVector3D(40, 0, 0)};
        QMap<QString, QList<QVector3D>> second;
        second[QStringLiteral("left")] = {QVector3D(0, 0, 0), QVector3D(40, 0, 0)};
        second[QStringLiteral("center")] = {QVector3D(0, 2, 0), QVector3D(40, 2, 0)};
        second[QStringLiteral("right")] = {QVector3D(0, 4, 0), QVector3D(40, 4, 0)};
        GLink* link = mEditor->createGLink(QStringLiteral("sets"), {QVector3D(0, 0, 0), QVector3D(40, 0, 0)},
                                           {first, second}, true);
        QVERIFY(link);
        mNet->network->linkRecords.append(link->mpLink);
        QCOMPARE(link->mlGLane.count(), 2);
        QCOMPARE(link->mpLink->laneWidth, 3.5);
        QCOMPARE(link->mpLink->laneNumber, 2.0);
        QVERIFY(!link->mpLink->mlLane.first()->centerLinePointsJson.isEmpty());
        QCOMPARE(gpScene->findGLinkByLinkID(link->id()), link);
    }

    void refusesTooFewPointsSilently_data()
    {
        QTest::addColumn<QList<QVector3D>>("points");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<bool>("pointSets");
        const QList<QVector3D> one = {QVector3D(0, 0, 0)};
        const QList<QVector3D> two = {QVector3D(0, 0, 0), QVector3D(10, 0, 0)};
        const QList<QVector3D> close = {QVector3D(0, 0, 0), QVector3D(0.000005f, 0, 0)};
        QTest::newRow("widths: one point") << one << 1 << false;
        QTest::newRow("widths: no lane") << two << 0 << false;
        QTest::newRow("sets: one point") << one << 1 << true;
        QTest::newRow("sets: no lane") << two << 0 << true;
        QTest::newRow("sets: two points 0.000005 apart") << close << 1 << true;
    }
    void refusesTooFewPointsSilently()
    {
        QFETCH(QList<QVector3D>, points);
        QFETCH(int, lanes);
        QFETCH(bool, pointSets);
        const long linkIds = mNet->storedId(QStringLiteral("Link"));
        GLink* link = nullptr;
        if (pointSets) {
            QList<QMap<QString, QList<QVector3D>>> sets;
            for (int i = 0; i < lanes; ++i)
                sets.append(QMap<QString, QList<QVector3D>>());
            link = mEditor->createGLink(QString(), points, sets, true);
        } else {
            link = mEditor->createGLink(QString(), points, QList<double>(QVector<double>(lanes, 3.5).toList()), true,
                                        false);
        }
        QCOMPARE(link, nullptr);
        QCOMPARE(mNet->storedId(QStringLiteral("Link")), linkIds);
        QVERIFY(mNet->boxes.asked.isEmpty());
    }

    void createReportsNodeFailure()
    {
        QVERIFY(mNet->file.failSequence(QStringLiteral("Node")));
        GLink* link = mEditor->createGLink(QString(), {QVector3D(0, 0, 0), QVector3D(10, 0, 0)}, {3.5}, true, false);
        QCOMPARE(link, nullptr);
        QCOMPARE(mNet->boxes.asked.size(), 1);
        QCOMPARE(mNet->boxes.asked.first().title, uiText(277));
        QCOMPARE(mNet->boxes.asked.first().text, uiText(281));
    }

private:
    QScopedPointer<Network> mNet;
    QScopedPointer<LinkEditor> mEditor;
};

QTEST_MAIN(TestLinkEditor)
#include "tst_LinkEditor.moc"
