// The optimisation result window: the phases of the shown plan with their
// colour bars drawn to the longest phase's scale, the cycle time, refilling
// and emptying, the column widths that follow the table's width, and the
// two buttons (only "应用" hands the plan over).

#include "VELK_WIN/editors/signal/signal_ontrollampcolorUI.h"
#include "VELK_WIN/editors/signal/EventFilter.h"
#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"
#include "VELK_WIN/editors/signal/SignalPhaseItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPhaseTableModel.h"

#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>

using namespace SignalEditorsFixture;

namespace {

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// Column 1 of the row as the table paints it, on white, 204 x 24 px: the bar
// spans x 2..201 and y 1..22, interval lengths written from y 6 down.
QImage barOf(signal_ontrollampcolorUI& window, int row)
{
    QImage image(204, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 204, 24);
    window.delegate()->paint(&painter, option, window.model()->index(row, 1));
    return image;
}

} // namespace

class TestSignalOptimisationResult : public QObject
{
    Q_OBJECT

private slots:
    // One row per phase (name, colour text); each bar is as long as its
    // phase's share of the longest phase, one block per interval.
    void showPlanDrawsPhasesToScale()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("c"));
        SignalPlan* plan = stage.plan(controller, 60);
        SignalPhase* longest = stage.phase(plan, {{"R", 30}, {"G", 25}, {"Y", 5}}, QStringLiteral("east-west"));
        SignalPhase* shorter = stage.phase(plan, {{"G", 20}, {"R", 10}}, QStringLiteral("north-south"));
        QVERIFY(longest && shorter);
        QWidget owner;
        signal_ontrollampcolorUI window(&owner);
        window.showPlan(plan, 60);
        QVERIFY(window.isVisible());
        QCOMPARE(child<QLabel>(&window, "lblCycle")->text(), QStringLiteral("60"));
        SignalPhaseTableModel* model = window.model();
        QCOMPARE(child<QTableView>(&window, "tableView")->model(), static_cast<QAbstractItemModel*>(model));
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("相位名称"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("信号灯色"));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("east-west"));
        QCOMPARE(model->index(0, 1).data().toString(), longest->signalColorInStr());
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("north-south"));

        const QColor red = signalPhaseColor(longest, QStringLiteral("R"));
        const QColor green = signalPhaseColor(longest, QStringLiteral("G"));
        const QColor yellow = signalPhaseColor(longest, QStringLiteral("Y"));
        // 200 px for 60 s: red to x 102, green to 185, yellow to the end.
        const QImage first = barOf(window, 0);
        QCOMPARE(first.pixelColor(5, 2), red);
        QCOMPARE(first.pixelColor(100, 2), red);
        QCOMPARE(first.pixelColor(104, 2), green);
        QCOMPARE(first.pixelColor(183, 2), green);
        QCOMPARE(first.pixelColor(188, 2), yellow);
        QCOMPARE(first.pixelColor(200, 2), yellow);
        // 30 s of 60: half the width, the rest untouched.
        const QImage second = barOf(window, 1);
        QCOMPARE(second.pixelColor(5, 2), green);
        QCOMPARE(second.pixelColor(66, 2), green);
        QCOMPARE(second.pixelColor(71, 2), red);
        QCOMPARE(second.pixelColor(100, 2), red);
        QCOMPARE(second.pixelColor(110, 2), QColor(Qt::white));
        // Durations are written into their blocks.
        bool written = false;
        for (int x = 2; x < 102 && !written; ++x) {
            for (int y = 6; y < 23 && !written; ++y)
                written = first.pixelColor(x, y) != red;
        }
        QVERIFY(written);
    }

    // A new result replaces the old rows; without a plan the table is empty,
    // no bar is drawn, and the cycle time is still shown.
    void showPlanRefillsAndEmpties()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("c"));
        SignalPlan* first = stage.plan(controller, 60);
        stage.phase(first, {{"G", 30}, {"R", 30}}, QStringLiteral("a"));
        stage.phase(first, {{"R", 30}, {"G", 30}}, QStringLiteral("b"));
        SignalPlan* second = stage.plan(controller, 90);
        stage.phase(second, {{"G", 90}}, QStringLiteral("only"));
        QWidget owner;
        signal_ontrollampcolorUI window(&owner);
        window.showPlan(first, 60);
        QCOMPARE(window.model()->rowCount(), 2);
        window.showPlan(second, 90);
        QCOMPARE(window.model()->rowCount(), 1);
        QCOMPARE(window.model()->index(0, 0).data().toString(), QStringLiteral("only"));
        window.close();
        window.showPlan(nullptr, 75);
        QVERIFY(window.isVisible());
        QCOMPARE(window.model()->rowCount(), 0);
        QCOMPARE(child<QLabel>(&window, "lblCycle")->text(), QStringLiteral("75"));
    }

    // Name column a quarter of the width, bar column 2.8 times that, less a
    // visible vertical scroll bar; the table still gets the resize.
    void columnWidthsFollowTable_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<int>("barWidth");
        QTest::newRow("400 px") << 400 << 100 << 280;
        QTest::newRow("250 px, quarter truncated") << 250 << 62 << 173;
        QTest::newRow("403 px") << 403 << 100 << 280;
    }
    void columnWidthsFollowTable()
    {
        QFETCH(int, width);
        QFETCH(int, nameWidth);
        QFETCH(int, barWidth);
        QWidget owner;
        signal_ontrollampcolorUI window(&owner);
        auto* table = child<QTableView>(&window, "tableView");
        QVERIFY(!table->verticalScrollBar()->isVisible());
        QResizeEvent resize(QSize(width, 300), table->size());
        QApplication::sendEvent(table, &resize);
        QCOMPARE(table->columnWidth(0), nameWidth);
        QCOMPARE(table->columnWidth(1), barWidth);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
        QVERIFY(table->verticalHeader()->isHidden());
    }

    void columnWidthsLeaveOutScrollBar()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("c"));
        SignalPlan* plan = stage.plan(controller, 60);
        for (int i = 0; i < 40; ++i)
            stage.phase(plan, {{"G", 30}, {"R", 30}}, QString::number(i));
        QWidget owner;
        signal_ontrollampcolorUI window(&owner);
        window.showPlan(plan, 60);
        auto* table = child<QTableView>(&window, "tableView");
        table->setMinimumWidth(400);
        QApplication::processEvents();
        QTRY_VERIFY(table->verticalScrollBar()->isVisible());
        QResizeEvent resize(QSize(400, table->height()), table->size());
        QApplication::sendEvent(table, &resize);
        const int quarter = (400 - table->verticalScrollBar()->width()) / 4;
        QCOMPARE(table->columnWidth(0), quarter);
        QCOMPARE(table->columnWidth(1), int(quarter * 2.8));
    }

    // "应用" hands the plan over once and closes; "取消" closes and hands nothing.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("applied");
        QTest::newRow("应用") << "pushButton" << 1;
        QTest::newRow("取消") << "pushButton_2" << 0;
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(int, applied);
        QWidget owner;
        signal_ontrollampcolorUI window(&owner);
        QSignalSpy spy(&window, &signal_ontrollampcolorUI::addSignalPian);
        window.showPlan(nullptr, 60);
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(spy.count(), applied);
        QVERIFY(!window.isVisible());
        // Closing does not clear it.
        QCOMPARE(child<QLabel>(&window, "lblCycle")->text(), QStringLiteral("60"));
    }

    // The filter answers what its function answers; without one, as QObject.
    void eventFilterAnswersItsFunction_data()
    {
        QTest::addColumn<bool>("withFunction");
        QTest::addColumn<bool>("answer");
        QTest::newRow("function consuming") << true << true;
        QTest::newRow("function passing on") << true << false;
        QTest::newRow("no function") << false << false;
    }
    void eventFilterAnswersItsFunction()
    {
        QFETCH(bool, withFunction);
        QFETCH(bool, answer);
        QObject watched;
        int calls = 0;
        std::function<bool(QObject*, QEvent*)> fn;
        if (withFunction)
            fn = [&](QObject* object, QEvent*) {
                ++calls;
                return object == &watched && answer;
            };
        EventFilter filter(fn, nullptr);
        QEvent event(QEvent::User);
        QCOMPARE(filter.eventFilter(&watched, &event), answer);
        QCOMPARE(calls, withFunction ? 1 : 0);
    }
};

QUOREL_TEST_MAIN(TestSignalOptimisationResult)
#include "tst_SignalOptimisationResult.moc"
