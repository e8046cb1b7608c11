// The decision point windows: the new point dialog, the route table, the edit
// window with its lane-connection editing and restoring, and the route
// flow-ratio editor.

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"
#include "VELK_WIN/editors/traffic/DecisionPointModify.h"
#include "VELK_WIN/editors/traffic/DecisionPointProperties.h"
#include "VELK_WIN/editors/traffic/RoutingFLowRatioEditor.h"
#include "VELK_WIN/editors/traffic/RoutingItemDelegate.h"
#include "VELK_WIN/editors/traffic/RoutingTableModel.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

using namespace TrafficEditorFixture;
using RoutingFixture::Network;

namespace {

using Pairs = QList<QPair<int, int>>;

template <typename T>
T* child(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

Pairs pairsOf(GRouting* route, long connectorId)
{
    Pairs result;
    for (const LCStruct* pair : route->mhLCStruct.values(connectorId))
        result.append(qMakePair(pair->laneID1, pair->laneID2));
    std::sort(result.begin(), result.end());
    return result;
}

QList<QStringList> tableRows(QTableWidget* table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append({table->item(row, 0)->text(), table->item(row, 1)->text()});
    return rows;
}

// The root interface with the network half that restores flow ratios.
class NetRoot : public VelkInterface
{
public:
    NetRoot() : mPrevious(gpVelkInterface) { gpVelkInterface = this; }
    ~NetRoot() override { gpVelkInterface = mPrevious; }
    NetInterface* netInterface() override { return &net; }
    NetInterfaceBaseImpl net;

private:
    VelkInterface* mPrevious;
};

// Answers the next input dialog with text (or cancels it) and records its texts.
struct InputAnswer {
    explicit InputAnswer(QString answerText, bool accepted = true) : text(std::move(answerText)), accept(accepted) {}
    QString text;
    bool accept;
    QString title;
    QString label;
    QString proposed;
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            label = dialog->labelText();
            proposed = dialog->textValue();
            dialog->setTextValue(text);
            accept ? dialog->accept() : dialog->reject();
        });
    }
};

RoutingFlowByInterval* flowInterval(int endTime, const QList<QPair<int, double>>& weights)
{
    auto* interval = new RoutingFlowByInterval;
    interval->endTime = endTime;
    for (const auto& weight : weights) {
        auto* ratio = new RoutingFLowRatio;
        ratio->RoutingFLowRatioID = 500 + weight.first;
        ratio->routingID = weight.first;
        ratio->endDateTime = endTime;
        ratio->ratio = weight.second;
        interval->ratios.append(ratio);
    }
    return interval;
}

} // namespace

class TestDecisionPointEditor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RoadFixture::setScale(1.0);
        mFile.reset(new TempNetworkFile);
        mNet.reset(new Network);
        // Three links of two lanes: A -> B -> C, and a second way A -> D.
        mA = mNet->addStraight(1, 0, 0, 100, 2);
        mB = mNet->addStraight(2, 110, 0, 100, 2);
        mC = mNet->addStraight(3, 220, 0, 100, 2);
        mD = mNet->addStraight(4, 110, 40, 100, 2);
        mAB = mNet->connect(mA, mB, {{0, 0}, {1, 1}});
        mBC = mNet->connect(mB, mC, {{0, 0}, {1, 1}, {1, 0}});
        mAD = mNet->connect(mA, mD, {{1, 1}});
        for (GConnector* connector : {mAB, mBC, mAD}) {
            mNet->scene().mlGConnector.append(connector);
            for (GLaneConnector* lane : connector->mlGLaneConnector)
                mNet->scene().mlGLaneConnector.append(lane);
        }
    }
    void cleanup()
    {
        releaseUndo(mNet->scene());
        mNet.reset();
        mFile.reset();
        RoadFixture::setScale(1.0);
    }

    // ---- new decision point dialog ----

    void newPointSaved()
    {
        DecisionPointEditor editor;
        editor.openWindow(Proof(QPointF(50, 0), mA->mlGVertex.at(0), mA->mlGVertex.at(1)), mA);
        QPointer<GDecisionPoint> point = editor.pendingPoint();
        QVERIFY(point);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.windowTitle(), QStringLiteral("新建静态路径决策点"));
        const QString id = QString::number(point->id());
        QCOMPARE(child<QLabel>(editor, "lblID")->text(), id);
        QCOMPARE(child<QLineEdit>(editor, "leName")->text(), id);
        child<QLineEdit>(editor, "leName")->clear();
        QTest::keyRelease(&editor, Qt::Key_Enter, Qt::KeypadModifier);   // keypad Enter does not save
        QVERIFY(editor.isVisible());
        QTest::keyRelease(&editor, Qt::Key_Return);
        mNet->keep(point.data());

        QVERIFY(!editor.isVisible());
        QVERIFY(point);
        QCOMPARE(point->mpDecisionPoint->deciPointName, id);
        QVERIFY(point->isSelected());
        QVERIFY(point->flags() & QGraphicsItem::ItemIsMovable);
        QCOMPARE(mA->withGDeciPoint(), point.data());
        QCOMPARE(mNet->scene().mlOneOper.size(), 1);
        const OneOper* oper = mNet->scene().mlOneOper.first();
        QCOMPARE(oper->mOperName, QStringLiteral("新建静态路径决策点"));
        const ModifiedItem* entry = oper->mlModifiedItem.first();
        QCOMPARE(entry->mItemType, 65542);
        QCOMPARE(entry->mId, point->id());
        QCOMPARE(entry->mOperType, int(ModifiedItem::kCreated));
        // Closing again does nothing.
        editor.close();
        QVERIFY(point);
    }

    void newPointDiscarded_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("cancel");
        QTest::newRow("escape key") << QStringLiteral("escape");
        QTest::newRow("title bar close") << QStringLiteral("close");
    }
    void newPointDiscarded()
    {
        QFETCH(QString, how);
        DecisionPointEditor editor;
        editor.openWindow(Proof(QPointF(50, 0), mA->mlGVertex.at(0), mA->mlGVertex.at(1)), mA);
        QPointer<GDecisionPoint> point = editor.pendingPoint();
        const long id = point->id();
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(child<QPushButton>(editor, "btnCancel"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyRelease(&editor, Qt::Key_Escape);
        else
            editor.close();
        QVERIFY(!point);
        QVERIFY(!editor.pendingPoint());
        QCOMPARE(mA->withGDeciPoint(), nullptr);
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("DecisionPoint")), id);
    }

    void newPointWithoutId()
    {
        mFile.reset();
        mFile.reset(new TempNetworkFile(false));
        DecisionPointEditor editor;
        editor.openWindow(Proof(QPointF(50, 0), mA->mlGVertex.at(0), mA->mlGVertex.at(1)), mA);
        QVERIFY(!editor.isVisible());
        QCOMPARE(editor.pendingPoint(), nullptr);
        for (QGraphicsItem* item : mA->childItems())
            QVERIFY(item->type() != GDecisionPoint::kType);
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
    }

    // ---- route table ----

    void routeTable_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("routes");
        QTest::addColumn<QStringList>("lengths");
        QTest::newRow("no route: headers only") << 1.0 << 0 << QStringList();
        // The route runs 50 scene units on A from the point, 10 on the connector, then B.
        QTest::newRow("scale 1") << 1.0 << 1 << QStringList{"123.457"};
        QTest::newRow("scale 0.5") << 0.5 << 2 << QStringList{"500", "500"};
    }
    void routeTable()
    {
        QFETCH(double, scale);
        QFETCH(int, routes);
        QFETCH(QStringList, lengths);
        RoadFixture::setScale(scale);
        GDecisionPoint* point = decisionPointOnA();
        mNet->setLength(mB, scale == 1.0 ? 63.4567 : 940.0);
        for (int i = 0; i < routes; ++i)
            addRoute(point, 70 + i, {mA, mB});
        RoutingTableModel model;
        model.clearTable();
        model.load(point);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("路径编号"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("路径长度(m)"));
        QCOMPARE(model.rowCount(), routes);
        for (int row = 0; row < routes; ++row) {
            QCOMPARE(model.item(row, 0)->text(), QString::number(70 + row));
            QCOMPARE(model.item(row, 1)->text(), lengths.at(row));
        }
        model.load(point);   // without clearing, the rows come twice
        QCOMPARE(model.rowCount(), 2 * routes);
        // The delegate's editor is an empty read-only field that writes nothing.
        if (routes > 0) {
            RoutingItemDelegate delegate;
            QWidget parent;
            QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
            auto* line = qobject_cast<QLineEdit*>(editor);
            QVERIFY(line);
            QVERIFY(line->isReadOnly());
            delegate.setEditorData(line, model.index(0, 0));
            QVERIFY(line->text().isEmpty());
            line->setText(QStringLiteral("9"));
            delegate.setModelData(line, &model, model.index(0, 0));
            QCOMPARE(model.item(0, 0)->text(), QStringLiteral("70"));
        }
    }

    // ---- decision point edit window ----

    void connectorWithoutPairsTakesAll()
    {
        GDecisionPoint* point = decisionPointOnA();
        GRouting* route = addRoute(point, 70, {mA, mB, mC});
        DecisionPointModify window;
        window.openWindow(point);
        QCOMPARE(window.currentRoute(), route);
        QCOMPARE(tableRows(child<QTableWidget>(window, "twConnector")),
                 (QList<QStringList>{{QString::number(mAB->id()), mAB->name()},
                                     {QString::number(mBC->id()), mBC->name()}}));
        QCOMPARE(window.currentConnector(), mAB);
        QCOMPARE(tableRows(child<QTableWidget>(window, "twLaneConnector")),
                 (QList<QStringList>{{"1", "1"}, {"2", "2"}}));
        QCOMPARE(pairsOf(route, mAB->id()), (Pairs{{11, 21}, {12, 22}}));
        window.close();
    }

    void removingLaneConnections()
    {
        GDecisionPoint* point = decisionPointOnA();
        GRouting* route = addRoute(point, 70, {mA, mB, mC});
        SeamRecorder seam;
        DecisionPointModify window;
        window.openWindow(point);
        selectConnectorRow(window, 1);   // B -> C, three lane connectors
        auto* lanes = child<QTableWidget>(window, "twLaneConnector");
        QCOMPARE(lanes->rowCount(), 3);
        // Removing the last row selects the row above it.
        lanes->selectRow(2);
        window.onRemoveLaneConnector();
        QCOMPARE(lanes->rowCount(), 2);
        QCOMPARE(lanes->currentRow(), 1);
        QCOMPARE(pairsOf(route, mBC->id()).size(), 2);
        lanes->selectRow(0);
        window.onRemoveLaneConnector();
        QCOMPARE(lanes->rowCount(), 1);
        QCOMPARE(pairsOf(route, mBC->id()).size(), 1);
        QVERIFY(seam.messages.isEmpty());
        // The last one stays, with a warning.
        lanes->selectRow(0);
        window.onRemoveLaneConnector();
        QCOMPARE(lanes->rowCount(), 1);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("提示信息"));
        QCOMPARE(seam.messages.first().text, QStringLiteral("至少要保留一条车道连接"));
        QCOMPARE(seam.messages.first().icon, QMessageBox::Warning);
        window.close();
    }

    void invalidLaneConnectionIsRefused()
    {
        GDecisionPoint* point = decisionPointOnA();
        GRouting* route = addRoute(point, 70, {mA, mB, mC});
        route->mhLCStruct.insert(mAB->id(), new LCStruct(12, 22));
        SeamRecorder seam;
        DecisionPointModify window;
        window.openWindow(point);
        auto* lanes = child<QTableWidget>(window, "twLaneConnector");
        QCOMPARE(tableRows(lanes), (QList<QStringList>{{"2", "2"}}));
        lanes->item(0, 1)->setText(QStringLiteral("1"));   // lane 2 -> 1 does not exist at A -> B
        QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("提示信息"));
        QCOMPARE(seam.messages.first().text, QStringLiteral("无效的车道连接"));
        QCOMPARE(pairsOf(route, mAB->id()), (Pairs{{12, 22}}));
        QCOMPARE(tableRows(lanes), (QList<QStringList>{{"2", "2"}}));
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        window.close();
    }

    void closingRestores_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("cancel");
        QTest::newRow("title bar close") << QStringLiteral("close");
        QTest::newRow("opening another point") << QStringLiteral("other");
        QTest::newRow("opening the same point again") << QStringLiteral("same");
    }
    void closingRestores()
    {
        QFETCH(QString, how);
        NetRoot root;
        GDecisionPoint* point = decisionPointOnA();
        GRouting* first = addRoute(point, 70, {mA, mB, mC});
        GRouting* second = addRoute(point, 71, {mA, mB});
        first->mhLCStruct.insert(mAB->id(), new LCStruct(11, 21));
        first->mhLCStruct.insert(mBC->id(), new LCStruct(22, 31));
        first->mhLCStruct.insert(mBC->id(), new LCStruct(22, 32));
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(3600, {{70, 0.25}, {71, 0.75}}));
        const Pairs firstAB = pairsOf(first, mAB->id());
        const Pairs firstBC = pairsOf(first, mBC->id());

        DecisionPointModify window;
        window.openWindow(point);
        // Edits on both routes and on the flow ratios.
        selectConnectorRow(window, 1);
        window.onSelectAllLaneConnector();
        QCOMPARE(pairsOf(first, mBC->id()).size(), 3);
        selectRouteRow(window, 1);
        QCOMPARE(window.currentRoute(), second);
        QCOMPARE(pairsOf(second, mAB->id()).size(), 2);   // listed: all taken
        auto* lanes = child<QTableWidget>(window, "twLaneConnector");
        lanes->selectRow(0);
        window.onRemoveLaneConnector();
        point->mpDecisionPoint->flowRatioIntervals.first()->ratios.first()->ratio = 9.0;
        child<QLineEdit>(window, "leName")->setText(QStringLiteral("renamed"));

        GDecisionPoint* other = nullptr;
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        } else if (how == QLatin1String("close")) {
            window.close();
        } else if (how == QLatin1String("other")) {
            other = decisionPointOn(mC, QPointF(260, 0));
            window.openWindow(other);
            QCOMPARE(window.currentPoint(), other);
            QVERIFY(window.isVisible());
        } else {
            window.openWindow(point);
            QCOMPARE(window.currentPoint(), point);
        }
        QCOMPARE(pairsOf(first, mAB->id()), firstAB);
        QCOMPARE(pairsOf(first, mBC->id()), firstBC);
        // The second route had no pair at A -> B (all allowed) and has none again.
        QCOMPARE(pairsOf(second, mAB->id()), Pairs());
        const RoutingFlowByInterval* interval = point->mpDecisionPoint->flowRatioIntervals.first();
        QCOMPARE(interval->endTime, 3600);
        QCOMPARE(interval->ratios.size(), 2);
        QCOMPARE(interval->ratios.at(0)->routingID, 70);
        QCOMPARE(interval->ratios.at(0)->ratio, 0.25);
        QCOMPARE(interval->ratios.at(1)->ratio, 0.75);
        QCOMPARE(point->mpDecisionPoint->deciPointName, QStringLiteral("DP"));
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        window.close();
    }

    void okKeepsEdits()
    {
        GDecisionPoint* point = decisionPointOnA();
        GRouting* route = addRoute(point, 70, {mA, mB, mC});
        GRouting* other = addRoute(point, 71, {mA, mD});
        route->mProportion = 0.3;
        route->getRouting()->proportion = 0.3;
        other->mProportion = 0.7;
        route->mhLCStruct.insert(mAB->id(), new LCStruct(11, 21));
        route->mhLCStruct.insert(mAB->id(), new LCStruct(12, 22));
        DecisionPointModify window;
        window.openWindow(point);
        auto* lanes = child<QTableWidget>(window, "twLaneConnector");
        lanes->selectRow(0);
        window.onRemoveLaneConnector();
        const Pairs edited = pairsOf(route, mAB->id());
        QCOMPARE(edited.size(), 1);
        child<QLineEdit>(window, "leName")->clear();   // an empty name keeps the old one
        QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);

        QVERIFY(!window.isVisible());
        QCOMPARE(pairsOf(route, mAB->id()), edited);
        QCOMPARE(point->mpDecisionPoint->deciPointName, QStringLiteral("DP"));
        QCOMPARE(route->mProportion, 1.0);
        QCOMPARE(route->getRouting()->proportion, 1.0);
        QCOMPARE(other->mProportion, 1.0);
        QCOMPARE(mNet->scene().mlOneOper.size(), 1);
        const OneOper* oper = mNet->scene().mlOneOper.first();
        QCOMPARE(oper->mOperName, QStringLiteral("编辑静态路径决策点"));
        const ModifiedItem* entry = oper->mlModifiedItem.first();
        QCOMPARE(entry->mItemType, 65542);
        QCOMPARE(entry->mOperType, int(ModifiedItem::kDataChanged));
        const auto* copy = static_cast<const DecisionPoint*>(entry->mpData);
        QVERIFY(copy && copy != point->mpDecisionPoint);
        QCOMPARE(copy->deciPointName, QStringLiteral("DP"));
    }

    void removedRoutesAreNotTouched()
    {
        NetRoot root;
        GDecisionPoint* point = decisionPointOnA();
        GRouting* first = addRoute(point, 70, {mA, mB, mC});
        QPointer<GRouting> second = addRoute(point, 71, {mA, mD});
        second->mhLCStruct.insert(mAD->id(), new LCStruct(12, 42));
        DecisionPointModify window;
        window.openWindow(point);
        selectRouteRow(window, 1);
        QCOMPARE(window.currentRoute(), second.data());
        // The route map tool takes the current route away and the window follows.
        point->removeGRouting(second);
        mNet->scene().mlGRouting.remove(second.data());
        mNet->routings.removeAll(second.data());
        delete second.data();
        window.updateTable();
        QVERIFY(!second);
        QCOMPARE(window.currentRoute(), first);
        QCOMPARE(child<QTableView>(window, "tvRoute")->model()->rowCount(), 1);
        // The last route goes too: nothing of it is used any more.
        point->removeGRouting(first);
        mNet->scene().mlGRouting.remove(first);
        window.updateTable();
        QCOMPARE(window.currentRoute(), nullptr);
        window.onSelectAllLaneConnector();
        window.onSelectConnector();
        QTest::mouseClick(child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void removedPointIsNotTouched()
    {
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB, mC});
        DecisionPointModify window;
        window.openWindow(point);
        mNet->scene().mlGDecisionPoint.clear();   // removed (parked) while the window is open
        window.updateTable();
        window.onSelectRouting();
        QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
    }

    // ---- route flow-ratio editor ----

    void addingIntervals_data()
    {
        QTest::addColumn<QList<int>>("ends");
        QTest::addColumn<QString>("proposedStart");
        QTest::addColumn<QString>("proposedEnd");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("first interval") << QList<int>() << "1" << "9999999" << "1800"
                                        << QList<QStringList>{{"1", "1800"}};
        QTest::newRow("after 3600 and 7200") << QList<int>{3600, 7200} << "7201" << "7500" << "7500"
                                             << QList<QStringList>{{"1", "3600"}, {"3601", "7200"}, {"7201", "7500"}};
        QTest::newRow("an earlier end is listed in its place")
            << QList<int>{3600, 7200} << "7201" << "7500" << "1000"
            << QList<QStringList>{{"1", "1000"}, {"1001", "3600"}, {"3601", "7200"}};
    }
    void addingIntervals()
    {
        QFETCH(QList<int>, ends);
        QFETCH(QString, proposedStart);
        QFETCH(QString, proposedEnd);
        QFETCH(QString, entered);
        QFETCH(QList<QStringList>, rows);
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 71, {mA, mD});
        addRoute(point, 70, {mA, mB});
        for (int end : ends)
            point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(end, {{70, 2.0}, {71, 3.0}}));
        RoutingFLowRatioEditor editor(nullptr, point->mpDecisionPoint);
        editor.openWindow(point->mpDecisionPoint, 70);
        QCOMPARE(editor.windowTitle(), QStringLiteral("路径车辆分配编辑(决策点编号:%1)").arg(point->id()));
        InputAnswer answer{entered};
        answer.arm();
        editor.addInterval();
        QCOMPARE(answer.title, QStringLiteral("输入对话框"));
        QCOMPARE(answer.label, QStringLiteral("请输入时间段结束时间："));
        QCOMPARE(answer.proposed, proposedEnd);
        Q_UNUSED(proposedStart);
        QCOMPARE(tableRows(child<QTableWidget>(editor, "twInterval")), rows);
        // Every route gets the weight 1 in the new interval.
        const RoutingFlowByInterval* added = nullptr;
        for (const RoutingFlowByInterval* interval : point->mpDecisionPoint->flowRatioIntervals) {
            if (interval->endTime == entered.toInt())
                added = interval;
        }
        QVERIFY(added);
        QCOMPARE(added->ratios.size(), 2);
        for (const RoutingFLowRatio* ratio : added->ratios) {
            QCOMPARE(ratio->ratio, 1.0);
            QCOMPARE(ratio->startDateTime, proposedStart.toInt());
            QVERIFY(ratio->RoutingFLowRatioID > 0);
        }
        editor.close();
    }

    void addingIntervalFailures_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("withIds");
        QTest::addColumn<int>("intervals");
        QTest::addColumn<int>("messages");
        QTest::newRow("input dialog cancelled") << false << true << 0 << 0;
        QTest::newRow("no id for the ratios") << true << false << 1 << 1;
    }
    void addingIntervalFailures()
    {
        QFETCH(bool, accept);
        QFETCH(bool, withIds);
        QFETCH(int, intervals);
        QFETCH(int, messages);
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB});
        addRoute(point, 71, {mA, mD});
        if (!withIds)
            QVERIFY(QSqlQuery(gDB).exec(QStringLiteral("drop table IDGenerater")));
        SeamRecorder seam(QMessageBox::Yes);
        RoutingFLowRatioEditor editor(nullptr, point->mpDecisionPoint);
        editor.openWindow(point->mpDecisionPoint, 70);
        InputAnswer answer{QStringLiteral("600"), accept};
        answer.arm();
        editor.addInterval();
        QCOMPARE(point->mpDecisionPoint->flowRatioIntervals.size(), intervals);
        QCOMPARE(seam.messages.size(), messages);
        if (messages > 0) {
            QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
            QCOMPARE(seam.messages.first().text, QStringLiteral("在获取路径流量ID时发生错误！"));
            // The interval is kept with the ratios made so far: none.
            QVERIFY(point->mpDecisionPoint->flowRatioIntervals.first()->ratios.isEmpty());
        }
        editor.close();
    }

    void editingAndRemovingIntervals()
    {
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB});
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(3600, {{70, 1.0}}));
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(7200, {{70, 1.0}}));
        SeamRecorder seam(QMessageBox::Yes);
        RoutingFLowRatioEditor editor(nullptr, point->mpDecisionPoint);
        editor.openWindow(point->mpDecisionPoint, 70);
        auto* intervals = child<QTableWidget>(editor, "twInterval");
        // A new end of the first interval moves the later one with it.
        InputAnswer shorter{QStringLiteral("1800")};
        shorter.arm();
        editor.doEditInterval(intervals->item(0, 1));
        QCOMPARE(tableRows(intervals), (QList<QStringList>{{"1", "1800"}, {"1801", "5400"}}));
        // An end not after the start is refused.
        InputAnswer tooEarly{QStringLiteral("1801")};
        tooEarly.arm();
        editor.doEditInterval(intervals->item(1, 1));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
        QCOMPARE(seam.messages.first().text,
                 QStringLiteral("结束时间不能小于开始时间，如需改动，请优先编辑靠前的时段！"));
        QCOMPARE(tableRows(intervals), (QList<QStringList>{{"1", "1800"}, {"1801", "5400"}}));
        // Removing both empties both tables.
        intervals->setCurrentCell(0, 0);
        editor.removeInterval();
        QCOMPARE(tableRows(intervals), (QList<QStringList>{{"1", "5400"}}));
        intervals->setCurrentCell(0, 0);
        editor.removeInterval();
        QCOMPARE(intervals->rowCount(), 0);
        QCOMPARE(child<QTableWidget>(editor, "twPartition")->rowCount(), 0);
        QVERIFY(point->mpDecisionPoint->flowRatioIntervals.isEmpty());
        editor.close();
    }

    void weightsAndRandomShare_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("randomRatio");
        QTest::newRow("cancel drops the typed weight") << QStringLiteral("cancel") << 0.5 << 0.5;
        QTest::newRow("OK stores it") << QStringLiteral("ok") << 4.0 << 0.3;
        QTest::newRow("showing another interval stores it") << QStringLiteral("other") << 4.0 << 0.5;
    }
    void weightsAndRandomShare()
    {
        QFETCH(QString, how);
        QFETCH(double, weight);
        QFETCH(double, randomRatio);
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB});
        point->mpDecisionPoint->randomRatio = 0.5;
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(3600, {{70, 0.5}}));
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(7200, {{70, 0.5}}));
        RoutingFLowRatioEditor editor(nullptr, point->mpDecisionPoint);
        editor.openWindow(point->mpDecisionPoint, 70);
        auto* spin = child<QDoubleSpinBox>(editor, "doubleSpinBox");
        QCOMPARE(spin->value(), 50.0);
        QCOMPARE(child<QLabel>(editor, "lblFlowRatio")->text(), QStringLiteral("流量分配(时间段：-3600)"));
        child<QTableWidget>(editor, "twPartition")->item(0, 1)->setText(QStringLiteral("4"));
        spin->setValue(30.0);
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(child<QPushButton>(editor, "btnCancle"), Qt::LeftButton);
        } else if (how == QLatin1String("ok")) {
            QTest::mouseClick(child<QPushButton>(editor, "btnSave"), Qt::LeftButton);
        } else {
            auto* intervals = child<QTableWidget>(editor, "twInterval");
            editor.intervalSelectionChanged(intervals->model()->index(1, 0));
            QCOMPARE(child<QLabel>(editor, "lblFlowRatio")->text(), QStringLiteral("流量分配(时间段：-7200)"));
            editor.cancle();
        }
        QCOMPARE(point->mpDecisionPoint->flowRatioIntervals.first()->ratios.first()->ratio, weight);
        QCOMPARE(point->mpDecisionPoint->randomRatio, randomRatio);
    }

    void shiftedIntervalsSurviveALaterCancel()
    {
        NetRoot root;
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB, mC});
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(3600, {{70, 0.5}}));
        point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(7200, {{70, 0.5}}));
        DecisionPointModify window;
        window.openWindow(point);
        window.openRoutingPartEditor();
        RoutingFLowRatioEditor* editor = window.flowRatioEditor();
        InputAnswer shorter{QStringLiteral("1800")};
        shorter.arm();
        editor->doEditInterval(child<QTableWidget>(*editor, "twInterval")->item(0, 1));
        editor->save();
        QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
        // A later edit that is cancelled puts back these intervals, not the older ends.
        window.openWindow(point);
        QTest::mouseClick(child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        QList<int> ends;
        for (const RoutingFlowByInterval* interval : point->mpDecisionPoint->flowRatioIntervals)
            ends.append(interval->endTime);
        QCOMPARE(ends, (QList<int>{1800, 5400}));
    }

    void flowRatiosRestoredWithTheWindow_data()
    {
        QTest::addColumn<bool>("hadRatios");
        QTest::newRow("ratios at opening are put back") << true;
        QTest::newRow("without ratios at opening, added ones stay") << false;
    }
    void flowRatiosRestoredWithTheWindow()
    {
        QFETCH(bool, hadRatios);
        NetRoot root;
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB, mC});
        if (hadRatios)
            point->mpDecisionPoint->flowRatioIntervals.append(flowInterval(3600, {{70, 0.5}}));
        DecisionPointModify window;
        window.openWindow(point);
        QVERIFY(window.flowRatioEditor());
        InputAnswer answer{QStringLiteral("9000")};
        answer.arm();
        window.openRoutingPartEditor();
        QVERIFY(window.flowRatioEditor()->isVisible());
        window.flowRatioEditor()->addInterval();
        window.flowRatioEditor()->save();
        QCOMPARE(point->mpDecisionPoint->flowRatioIntervals.size(), hadRatios ? 2 : 1);
        QTest::mouseClick(child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
        const QList<RoutingFlowByInterval*>& intervals = point->mpDecisionPoint->flowRatioIntervals;
        QCOMPARE(intervals.size(), 1);
        QCOMPARE(intervals.first()->endTime, hadRatios ? 3600 : 9000);
    }

    // ---- decision point properties window ----

    void propertiesWithoutRoutes()
    {
        GDecisionPoint* point = decisionPointOnA();
        DecisionPointProperties window;
        window.display(point);
        QVERIFY(window.isVisible());
        QCOMPARE(child<QLabel>(window, "lblID")->text(), QString::number(point->id()));
        QCOMPARE(child<QLineEdit>(window, "leName")->text(), QStringLiteral("DP"));
        for (const char* name : {"twRoute", "twLink", "twConnector", "twLaneConnector"})
            QCOMPARE(child<QTableWidget>(window, name)->rowCount(), 0);
        QCOMPARE(window.currentRoute(), nullptr);
        window.close();
    }

    void propertiesListRoute()
    {
        GDecisionPoint* point = decisionPointOnA();
        // Two segments sharing B; C -> D has no connector.
        GRouting* route = addRoute(point, 70, {mA, mB});
        QList<GLink*> secondSegment{mB, mC, mD};
        route->mlOneRouting.append(OneRouting(secondSegment));
        GRouting* other = addRoute(point, 71, {mA, mD});
        DecisionPointProperties window;
        window.display(point);
        auto* routes = child<QTableWidget>(window, "twRoute");
        QCOMPARE(routes->rowCount(), 2);
        QCOMPARE(routes->item(0, 0)->text(), QStringLiteral("70"));
        QCOMPARE(window.currentRoute(), route);
        QCOMPARE(tableRows(child<QTableWidget>(window, "twLink")),
                 (QList<QStringList>{{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}}));
        auto* connectors = child<QTableWidget>(window, "twConnector");
        QCOMPARE(connectors->rowCount(), 2);
        QCOMPARE(connectors->item(0, 0)->text(), QString::number(mAB->id()));
        QCOMPARE(connectors->item(1, 0)->text(), QString::number(mBC->id()));
        // The first connector had no pair: it lists and stores them all.
        QCOMPARE(pairsOf(route, mAB->id()), (Pairs{{11, 21}, {12, 22}}));
        connectors->selectRow(1);
        window.doSelectConnector(connectors->model()->index(1, 0));
        QCOMPARE(window.currentConnector(), mBC);
        QCOMPARE(pairsOf(route, mBC->id()).size(), 3);
        QCOMPARE(child<QTableWidget>(window, "twLaneConnector")->rowCount(), 3);
        QVERIFY(mBC->mbRoutingShowLabel);
        // Picking the other route, then closing: it stays highlighted, labels are off.
        routes->selectRow(1);
        window.doSelectRouting(routes->model()->index(1, 0));
        QCOMPARE(window.currentRoute(), other);
        window.close();
        QVERIFY(other->mbSelected);
        QVERIFY(!route->mbSelected);
        QVERIFY(!mBC->mbRoutingShowLabel);
        QVERIFY(!mAD->mbRoutingShowLabel);
    }

    void propertiesIgnoreRemovedRoute()
    {
        GDecisionPoint* point = decisionPointOnA();
        addRoute(point, 70, {mA, mB});
        GRouting* removed = addRoute(point, 71, {mA, mD});
        DecisionPointProperties window;
        window.display(point);
        point->removeGRouting(removed);
        mNet->scene().mlGRouting.remove(removed);
        auto* routes = child<QTableWidget>(window, "twRoute");
        routes->selectRow(1);
        window.doSelectRouting(routes->model()->index(1, 0));
        QCOMPARE(window.currentRoute(), nullptr);
        QVERIFY(!removed->mbSelected);
        window.close();
        QVERIFY(!removed->mbSelected);
    }

    void propertiesWidth_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("width");
        QTest::newRow("no language") << QJsonObject() << 900;
        QTest::newRow("zh_CN") << QJsonObject{{"__language", "zh_CN"}} << 900;
        QTest::newRow("null language") << QJsonObject{{"__language", QJsonValue()}} << 900;
        QTest::newRow("empty language") << QJsonObject{{"__language", ""}} << 900;
        QTest::newRow("another language") << QJsonObject{{"__language", "en_US"}} << 1200;
    }
    void propertiesWidth()
    {
        QFETCH(QJsonObject, config);
        QFETCH(int, width);
        gJsonConfig = config;
        GDecisionPoint* point = decisionPointOnA();
        DecisionPointProperties window;
        window.display(point);
        QCOMPARE(window.width(), int(width / gScreenScaling));
        QCOMPARE(window.minimumWidth() >= 1200, width == 1200);
        window.close();
        gJsonConfig = QJsonObject();
    }

private:
    GDecisionPoint* decisionPointOn(GLink* link, const QPointF& p)
    {
        auto* point = mNet->keep(new GDecisionPoint(Proof(p, link->mlGVertex.at(0), link->mlGVertex.at(1)), link));
        point->mpDecisionPoint->deciPointName = QStringLiteral("DP");
        mNet->scene().mlGDecisionPoint.append(point);
        return point;
    }
    GDecisionPoint* decisionPointOnA() { return decisionPointOn(mA, QPointF(50, 0)); }

    GRouting* addRoute(GDecisionPoint* point, long id, QList<GLink*> links)
    {
        GRouting* route = mNet->routing(links, point);
        route->mId = id;
        point->mlGRouting.append(route);
        Routing* record = route->createRouting();
        route->mpOwnedRecord = record;
        point->mpDecisionPoint->routings.append(record);
        mNet->scene().addItemToList(route);
        return route;
    }

    void selectRouteRow(DecisionPointModify& window, int row)
    {
        auto* table = child<QTableView>(window, "tvRoute");
        table->setCurrentIndex(table->model()->index(row, 0));
        window.onSelectRouting();
    }
    void selectConnectorRow(DecisionPointModify& window, int row)
    {
        child<QTableWidget>(window, "twConnector")->selectRow(row);
        window.onSelectConnector();
    }

    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<Network> mNet;
    GLink* mA = nullptr;
    GLink* mB = nullptr;
    GLink* mC = nullptr;
    GLink* mD = nullptr;
    GConnector* mAB = nullptr;
    GConnector* mBC = nullptr;
    GConnector* mAD = nullptr;
};

QUOREL_TEST_MAIN(TestDecisionPointEditor)
#include "tst_DecisionPointEditor.moc"
