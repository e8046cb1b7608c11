#include "tst_LinkEditor_fixture.h"

#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_WIN/editors/link/LaneTableModel.h"
#include "VELK_WIN/editors/link/LinkModify.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include "VELK_WIN/editors/link/LaneItemDelegate.h"
#include "platform/velksupport/JsonConfig.h"

using LinkEditorFixture::Network;
using LinkEditorFixture::uiText;

namespace {

QStringList laneNumbers(LaneTableModel* model)
{
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers.append(model->index(row, LaneTableModel::Number).data().toString());
    return numbers;
}

QList<QPointF> vertexPoints(GLink* link)
{
    QList<QPointF> points;
    for (Vertex* vertex : link->mpLink->mlVertex)
        points.append(QPointF(vertex->x, vertex->y));
    return points;
}

bool samePoints(const QList<QPointF>& a, const QList<QPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a.at(i).x() - b.at(i).x()) > 1e-6 || std::abs(a.at(i).y() - b.at(i).y()) > 1e-6)
            return false;
    }
    return true;
}

} // namespace

class TestLinkModify : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        glLinkType.clear();
        mNet.reset(new Network);
        gNet.config()->scale = 1.0;
        mWindow.reset(new LinkModify);
        mLink = mNet->network->addLink3D({QVector3D(0, 0, 0), QVector3D(10, 0, 0), QVector3D(20, 0, 0),
                                          QVector3D(30, 0, 0)},
                                         {3.0, 3.5, 3.75}, QStringLiteral("river road"));
        QVERIFY(mLink);
    }
    void cleanup()
    {
        mWindow.reset();
        mNet.reset();
        glLinkType.clear();
    }

    void opensWithLanesAndBackup()
    {
        mWindow->openWindow(mLink);
        QVERIFY(mWindow->isVisible());
        QCOMPARE(mWindow->windowTitle(), uiText(287));
        QVERIFY(mWindow->findChild<QWidget*>(QStringLiteral("FormLinkModify")));
        QCOMPARE(laneNumbers(mWindow->laneModel()), QStringList({"01", "02", "03"}));
        QVERIFY(mWindow->tblViewLane->isColumnHidden(LaneTableModel::Direction));
        QCOMPARE(mWindow->laneModel()->index(1, LaneTableModel::Id).data().toString(),
                 QString::number(mLink->mpLink->mlLane.at(1)->laneID));
        QCOMPARE(mWindow->lineEditLinkName->text(), QStringLiteral("river road"));
        QCOMPARE(mWindow->leLength->text(), QStringLiteral("30.00"));
        QCOMPARE(mWindow->lineEditCurvedPointNum->text(), QStringLiteral("4"));
        QVERIFY(!mWindow->lineEditCurvedPointNum->isEnabled());
        Link* backup = mWindow->backup();
        QVERIFY(backup && backup != mLink->mpLink);
        QCOMPARE(backup->linkName, mLink->mpLink->linkName);
        QCOMPARE(backup->mlLane.size(), 3);
        QCOMPARE(backup->mlVertex.size(), 4);
    }

    void addsAndRemovesRows()
    {
        mWindow->openWindow(mLink);
        mWindow->btnAddLane->click();
        QCOMPARE(laneNumbers(mWindow->laneModel()).last(), QStringLiteral("04"));
        QCOMPARE(mWindow->laneModel()->index(3, LaneTableModel::Behaviour).data().toString(), QStringLiteral("机动车道"));
        while (mWindow->laneModel()->rowCount() < 99)
            mWindow->btnAddLane->click();
        QCOMPARE(laneNumbers(mWindow->laneModel()).last(), QStringLiteral("99"));
        mWindow->btnAddLane->click();
        QCOMPARE(mWindow->laneModel()->rowCount(), 99);

        mWindow->laneModel()->removeRows(3, 96);
        mWindow->tblViewLane->setCurrentIndex(mWindow->laneModel()->index(1, LaneTableModel::Id));
        mWindow->btnRemoveLane->click();
        QCOMPARE(laneNumbers(mWindow->laneModel()), QStringList({"01", "02"}));
        QCOMPARE(mWindow->laneModel()->index(1, LaneTableModel::Id).data().toString(),
                 QString::number(mLink->mpLink->mlLane.at(2)->laneID));
        // The lock of the add step is free again.
        mWindow->btnAddLane->click();
        QCOMPARE(mWindow->laneModel()->rowCount(), 3);
    }

    void addLaneReportsMissingId()
    {
        mWindow->openWindow(mLink);
        QVERIFY(mNet->file.failSequence(QStringLiteral("Lane")));
        mWindow->btnAddLane->click();
        QCOMPARE(mWindow->laneModel()->rowCount(), 3);
        QCOMPARE(mNet->boxes.asked.size(), 1);
        QCOMPARE(mNet->boxes.asked.first().title, uiText(298));
        QCOMPARE(mNet->boxes.asked.first().text, uiText(299));
    }

    void linkTypeSetsBehaviour_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("footway") << "人行道" << "非机动车道";
        QTest::newRow("non-motor road") << "非机动车道" << "非机动车道";
        QTest::newRow("bus-only road") << "公交专用道" << "机非共享车道";
        QTest::newRow("shared road") << "机非共享车道" << "机非共享车道";
        QTest::newRow("motorway") << "高速路" << "机动车道";
    }
    void linkTypeSetsBehaviour()
    {
        QFETCH(QString, type);
        QFETCH(QString, behaviour);
        mWindow->openWindow(mLink);
        mWindow->lineEditMaxSpeed->setText(QStringLiteral("77"));
        mWindow->comboBoxLinkType->setCurrentText(type);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(mWindow->laneModel()->index(row, LaneTableModel::Behaviour).data().toString(), behaviour);
        // Not in the network's type table: the speeds stay.
        QCOMPARE(mWindow->lineEditMaxSpeed->text(), QStringLiteral("77"));
    }

    void emptyTableAsksBeforeRemoving_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no keeps the link") << int(QMessageBox::No);
        QTest::newRow("yes removes it") << int(QMessageBox::Yes);
    }
    void emptyTableAsksBeforeRemoving()
    {
        QFETCH(int, answer);
        mWindow->openWindow(mLink);
        const long id = mLink->id();
        mWindow->laneModel()->removeRows(0, 3);
        mNet->boxes.answer = answer;
        mWindow->btnUpdate->click();
        QCOMPARE(mNet->boxes.asked.size(), 1);
        QCOMPARE(mNet->boxes.asked.first().title, uiText(303));
        QCOMPARE(mNet->boxes.asked.first().text, uiText(304));
        QCOMPARE(mNet->boxes.asked.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
        const bool removed = answer == QMessageBox::Yes;
        QCOMPARE(mWindow->isVisible(), !removed);
        QCOMPARE(gpScene->mlGLink.value(id) == nullptr, removed);
        QCOMPARE(mLink->mpLink->mlLane.size(), 3);
    }

    void cancelLeavesLinkAsBackedUp()
    {
        mWindow->openWindow(mLink);
        mWindow->lineEditLinkName->setText(QStringLiteral("changed"));
        mWindow->leLength->setText(QStringLiteral("12"));
        mWindow->laneModel()->removeRow(0);
        mWindow->btnAddLane->click();
        const QList<QPointF> before = vertexPoints(mLink);
        mWindow->btnClose->click();
        QVERIFY(!mWindow->isVisible());
        QCOMPARE(mWindow->backup(), nullptr);
        QCOMPARE(mLink->mpLink->linkName, QStringLiteral("river road"));
        QCOMPARE(mLink->mlGLane.count(), 3);
        QVERIFY(samePoints(vertexPoints(mLink), before));
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void okUpdatesAndRecordsBackup()
    {
        mWindow->openWindow(mLink);
        Link* backup = mWindow->backup();
        mLink->mpLink->linkSaturationFlow = 900;
        mWindow->lineEditLinkName->setText(QStringLiteral("changed"));
        mWindow->lineEditMaxSpeed->setText(QStringLiteral("40"));
        mWindow->lineEditMinSpeed->setText(QStringLiteral("50"));   // not compared
        mWindow->lineEditStartNodeZ->setText(QStringLiteral("2"));
        QTest::keyClick(mWindow->lineEditLinkName, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(mWindow->isVisible());
        QTest::keyClick(mWindow->lineEditLinkName, Qt::Key_Return);
        QVERIFY(!mWindow->isVisible());
        Link* record = mLink->mpLink;
        QCOMPARE(record->linkName, QStringLiteral("changed"));
        QCOMPARE(record->limitSpeed, 40.0);
        QCOMPARE(record->minSpeed, 50.0);
        QCOMPARE(record->linkSaturationFlow, 1600.0);
        QCOMPARE(record->desiredSpeed, 60.0);
        QCOMPARE(record->mlVertex.first()->z, 2.0);
        QCOMPARE(backup->linkName, QStringLiteral("river road"));
        QCOMPARE(gpScene->mlOneOper.size(), 1);
        OneOper* oper = gpScene->mlOneOper.first();
        QCOMPARE(oper->mOperName, uiText(287));
        QCOMPARE(oper->mlModifiedItem.first()->mpData, static_cast<void*>(backup));
        QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65538);
        QCOMPARE(oper->mlModifiedItem.first()->mId, mLink->id());
        QCOMPARE(oper->mlModifiedItem.first()->mOperType, int(ModifiedItem::kDataChanged));
        QCOMPARE(mWindow->backup(), nullptr);
    }

    // The middle lane leaves; the others are renumbered and so are zone entries on them.
    void removingMiddleLaneRenumbers()
    {
        auto* zoneRecord = new AccidentZone;
        zoneRecord->accidentZoneId = 5;
        zoneRecord->roadId = int(mLink->id());
        zoneRecord->location = 5.0f;
        zoneRecord->zoneLength = 5.0f;
        auto* entry = new AccidentZoneWithLane;
        entry->laneNumber = 2;
        entry->toLaneNumber = -1;
        entry->accidentZoneId = 5;
        zoneRecord->lanes.append(entry);
        auto* zone = new GAccidentZone(zoneRecord);
        gpScene->addCustomerItem(zone);

        const long firstId = mLink->mpLink->mlLane.at(0)->laneID;
        const long thirdId = mLink->mpLink->mlLane.at(2)->laneID;
        mWindow->openWindow(mLink);
        mWindow->laneModel()->removeRow(1);
        mWindow->btnUpdate->click();
        QCOMPARE(mLink->mlGLane.count(), 2);
        QCOMPARE(mLink->mpLink->laneNumber, 2.0);
        QCOMPARE(mLink->mpLink->mlLane.size(), 2);
        QCOMPARE(mLink->mpLink->mlLane.at(0)->laneID, firstId);
        QCOMPARE(mLink->mpLink->mlLane.at(0)->serialNumber, 1);
        QCOMPARE(mLink->mpLink->mlLane.at(1)->laneID, thirdId);
        QCOMPARE(mLink->mpLink->mlLane.at(1)->serialNumber, 2);
        QVERIFY(gpScene->mlCustomerItem.contains(zone));
        QCOMPARE(entry->laneNumber, 1);
    }

    void newLaneRowBecomesLane()
    {
        mWindow->openWindow(mLink);
        mWindow->btnAddLane->click();
        const long newId = mWindow->laneModel()->index(3, LaneTableModel::Id).data().toString().toLong();
        mWindow->btnUpdate->click();
        QCOMPARE(mLink->mlGLane.count(), 4);
        QCOMPARE(mLink->mpLink->mlLane.last()->laneID, newId);
        QCOMPARE(mLink->mpLink->mlLane.last()->serialNumber, 4);
        QCOMPARE(gNet.getLaneById(newId), mLink->mpLink->mlLane.last());
    }

    void fitsTypedLength_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::newRow("0.005 longer: unchanged")
            << "30.005" << QList<QPointF>{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
        QTest::newRow("0.02 longer: last segment stretched")
            << "30.02" << QList<QPointF>{{0, 0}, {10, 0}, {20, 0}, {30.02, 0}};
        QTest::newRow("shortened into the second segment")
            << "15" << QList<QPointF>{{0, 0}, {10, 0}, {15, 0}};
        QTest::newRow("shortened into the first segment") << "4" << QList<QPointF>{{0, 0}, {4, 0}};
    }
    void fitsTypedLength()
    {
        QFETCH(QString, length);
        QFETCH(QList<QPointF>, points);
        mWindow->openWindow(mLink);
        mWindow->leLength->setText(length);
        mWindow->btnUpdate->click();
        QVERIFY(!mWindow->isVisible());
        QVERIFY2(samePoints(vertexPoints(mLink), points), "vertices after the length fit");
        QCOMPARE(mLink->mlGVertex.size(), points.size());
        QVERIFY(mNet->boxes.asked.isEmpty());
    }

    void refusesLengthThatCollapses_data()
    {
        QTest::addColumn<QString>("length");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("not a number") << "abc";
    }
    void refusesLengthThatCollapses()
    {
        QFETCH(QString, length);
        mWindow->openWindow(mLink);
        mWindow->lineEditLinkName->setText(QStringLiteral("changed"));
        mWindow->leLength->setText(length);
        mWindow->btnUpdate->click();
        QVERIFY(mWindow->isVisible());
        QCOMPARE(mNet->boxes.asked.size(), 1);
        QCOMPARE(mNet->boxes.asked.first().kind, UiPrompt::Kind::Warning);
        QCOMPARE(mNet->boxes.asked.first().title, uiText(46));
        QCOMPARE(mNet->boxes.asked.first().text, QStringLiteral("路段长度必须大于0！"));
        QCOMPARE(mLink->mpLink->linkName, QStringLiteral("river road"));
        QCOMPARE(mLink->mpLink->mlVertex.size(), 4);
        QVERIFY(gpScene->mlOneOper.isEmpty());
    }

    void curvesCenterLine_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<bool>("warned");
        QTest::newRow("two points: only the ends") << "2" << 2 << false;
        QTest::newRow("as many as now: unchanged") << "4" << 4 << false;
        QTest::newRow("six points") << "6" << 6 << false;
        QTest::newRow("one point: refused") << "1" << 4 << true;
    }
    void curvesCenterLine()
    {
        QFETCH(QString, count);
        QFETCH(int, vertices);
        QFETCH(bool, warned);
        mWindow->openWindow(mLink);
        mWindow->checkBoxCurved->click();
        QVERIFY(mWindow->lineEditCurvedPointNum->isEnabled());
        mWindow->lineEditCurvedPointNum->setText(count);
        mWindow->btnUpdate->click();
        QCOMPARE(mLink->mpLink->mlVertex.size(), vertices);
        QCOMPARE(mLink->mlGVertex.size(), vertices);
        QCOMPARE(mLink->mpLink->mlVertex.first()->x, 0.0);
        QCOMPARE(mLink->mpLink->mlVertex.last()->x, 30.0);
        QCOMPARE(mNet->boxes.asked.size(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(mNet->boxes.asked.first().text, uiText(302));
        // The undo record is made even after a refusal met during the update.
        QCOMPARE(gpScene->mlOneOper.size(), 1);
    }

    void connectorOnRemovedLaneGoes()
    {
        GLink* next = mNet->network->addLink3D({QVector3D(40, 0, 0), QVector3D(70, 0, 0)}, {3.5, 3.5});
        GConnector* kept = mNet->network->connect(mLink, next, {1}, {1});
        GLink* side = mNet->network->addLink3D({QVector3D(40, 20, 0), QVector3D(70, 20, 0)}, {3.5});
        GConnector* gone = mNet->network->connect(mLink, side, {3}, {1});
        QVERIFY(kept && gone);
        mWindow->openWindow(mLink);
        mWindow->laneModel()->removeRow(2);
        mWindow->btnUpdate->click();
        QVERIFY(gpScene->mlGConnector.containsItem(kept));
        QVERIFY(!gpScene->mlGConnector.containsItem(gone));
        QCOMPARE(kept->mlGLaneConnector.size(), 1);
    }

    // An open speed-limit editor is written back by OK, though the cell was never left.
    void okCommitsOpenSpeedLimitEditor()
    {
        ghVehicleType.clear();
        VehicleType car;
        car.vehicleTypeCode = 1;
        car.vehicleTypeName = QStringLiteral("小汽车");
        car.maxSpeed = 120;
        ghVehicleType.insert(1, car);
        mWindow->openWindow(mLink);
        const QModelIndex cell = mWindow->laneModel()->index(0, LaneTableModel::SpeedLimits);
        mWindow->tblViewLane->setCurrentIndex(cell);
        mWindow->tblViewLane->edit(cell);
        QTableWidget* editor = mWindow->laneDelegate()->mpSpeedLimitEditor;
        QVERIFY(editor);
        editor->item(0, 0)->setCheckState(Qt::Checked);
        editor->item(0, 1)->setText(QStringLiteral("70"));
        mWindow->btnUpdate->click();
        ghVehicleType.clear();
        QVERIFY(!mWindow->isVisible());
        const QList<LaneLimitSpeed> limits = mLink->mpLink->mlLane.first()->mlLimitSpeed;
        QCOMPARE(limits.size(), 1);
        QCOMPARE(limits.first().vehicleTypeCode, 1);
        QCOMPARE(limits.first().maxSpeed, 70.0);
    }

    void otherLanguageLayout()
    {
        const QJsonObject old = gJsonConfig;
        gJsonConfig.insert(QStringLiteral("__language"), QStringLiteral("en_US"));
        mWindow->openWindow(mLink);
        gJsonConfig = old;
        QCOMPARE(mWindow->width(), 1000);
        QHeaderView* header = mWindow->tblViewLane->horizontalHeader();
        QCOMPARE(header->sectionResizeMode(LaneTableModel::Behaviour), QHeaderView::Interactive);
        QCOMPARE(header->sectionResizeMode(LaneTableModel::Width), QHeaderView::ResizeToContents);
    }

    // A left press that hits no lane cell clears the table's selection.
    void pressBesideCellsClearsSelection()
    {
        mWindow->openWindow(mLink);
        mWindow->tblViewLane->selectRow(1);
        QVERIFY(mWindow->tblViewLane->selectionModel()->hasSelection());
        QWidget* viewport = mWindow->tblViewLane->viewport();
        viewport->resize(1200, 400);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 390));
        QVERIFY(!mWindow->tblViewLane->selectionModel()->hasSelection());
    }

private:
    QScopedPointer<Network> mNet;
    QScopedPointer<LinkModify> mWindow;
    GLink* mLink = nullptr;
};

QTEST_MAIN(TestLinkModify)
#include "tst_LinkModify.moc"
