// The phase selector the lamp dialogs open: one phase per plan chosen with
// the check column, the choice kept per controller, the confirmation and its
// box, the cross-walk form, and the colour bar drawn by the shared painter.

#include "VELK_WIN/editors/signal/signalphaseselect.h"
#include "VELK_WIN/editors/signal/signalphaseselectPhaseDelegate.h"

#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>

#include <memory>

using namespace SignalEditorsFixture;

namespace {

// Two plans of one controller with two phases each, and a second controller.
struct Plans
{
    explicit Plans(SignalStage& stage)
    {
        controller = stage.controller(QStringLiteral("north"));
        other = stage.controller(QStringLiteral("south"));
        a = stage.plan(controller, 90, 0, 3600);
        b = stage.plan(controller, 90, 3600, 7200);
        otherPlan = stage.plan(other, 60);
        stage.phase(a, {{"G", 30}, {"R", 60}});
        stage.phase(a, {{"R", 30}, {"G", 60}});
        stage.phase(b, {{"G", 45}, {"R", 45}});
        stage.phase(b, {{"R", 45}, {"G", 45}});
        stage.phase(otherPlan, {{"G", 60}});
    }
    SignalController* controller = nullptr;
    SignalController* other = nullptr;
    SignalPlan* a = nullptr;
    SignalPlan* b = nullptr;
    SignalPlan* otherPlan = nullptr;
};

QTableView* table(signalphaseselect& window, const char* name)
{
    return window.findChild<QTableView*>(QLatin1String(name));
}

// A left click in the check column of the phase row, dx from the cell's centre.
void clickCheck(signalphaseselect& window, int row, int dx = 20)
{
    QTableView* phases = table(window, "tableView_3");
    const QRect cell = phases->visualRect(phases->model()->index(row, 3));
    QTest::mouseClick(phases->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.left() + cell.width() / 2 + dx, cell.center().y()));
}

void focusPlan(signalphaseselect& window, int row)
{
    QTableView* plans = table(window, "tableView_2");
    const QRect cell = plans->visualRect(plans->model()->index(row, 0));
    QTest::mouseClick(plans->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

} // namespace

class TestSignalPhaseSelect : public QObject
{
    Q_OBJECT

private slots:
    void onePhasePerPlanIsConfirmed()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        Plans plans(stage);
        signalphaseselect window;
        QList<QMap<int, int>> emitted;
        connect(&window, &signalphaseselect::phaseIdsSelected, this,
                [&emitted](const QMap<int, int>& map) { emitted.append(map); });
        window.openForLaneLamp(QStringLiteral("north"), QStringLiteral("lamp 7"), 12.345, 42);
        QVERIFY(window.isVisible());
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("comboBox"))->currentText(),
                 QString::number(plans.controller->id()));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("lineEdit_4"))->text(), QStringLiteral("12.35"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("lineEdit_5"))->text(), QStringLiteral("42"));
        QCOMPARE(table(window, "tableView_2")->model()->rowCount(), 2);

        // Left of the centre minus 9 px: no choice.
        clickCheck(window, 1, -15);
        QVERIFY(window.selection().isEmpty());
        clickCheck(window, 1);
        focusPlan(window, 1);
        clickCheck(window, 0);
        const QMap<int, int> expected{{int(plans.a->id()), 1}, {int(plans.b->id()), 0}};
        QCOMPARE(window.selection(), expected);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        QCOMPARE(emitted.size(), 1);
        QCOMPARE(emitted.first(), expected);
        QVERIFY(!window.isVisible());
        QVERIFY(stage.boxes().isEmpty());
    }

    void clickingTheChoiceAgainRemovesIt()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        Plans plans(stage);
        signalphaseselect window;
        int emitted = 0;
        connect(&window, &signalphaseselect::phaseIdsSelected, this, [&emitted] { ++emitted; });
        window.showForLaneLamp(QStringLiteral("north"), QString(), 0.0, 1);
        clickCheck(window, 0);
        clickCheck(window, 1);
        QCOMPARE(window.selection(), (QMap<int, int>{{int(plans.a->id()), 1}}));
        clickCheck(window, 1);
        QVERIFY(window.selection().isEmpty());
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        QCOMPARE(emitted, 0);
        QVERIFY(window.isVisible());
        QCOMPARE(stage.boxes().size(), 1);
        QCOMPARE(stage.boxes().first().title, QStringLiteral("提示"));
        QCOMPARE(stage.boxes().first().text, QStringLiteral("请至少选择一个相位"));
    }

    // A preset of another controller survives switching controllers and is
    // cleared by the first choice made for a plan of the shown controller.
    void presetOfAnotherControllerIsReplaced()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        Plans plans(stage);
        signalphaseselect window;
        const QMap<int, int> preset{{int(plans.otherPlan->id()), 0}};
        window.presetSelection(preset);
        window.showForLaneLamp(QStringLiteral("north"), QString(), 0.0, 1);
        auto* combo = window.findChild<QComboBox*>(QStringLiteral("comboBox"));
        combo->setCurrentText(QString::number(plans.other->id()));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("lineEdit_2"))->text(), QStringLiteral("south"));
        QCOMPARE(window.selection(), preset);
        combo->setCurrentText(QString::number(plans.controller->id()));
        QCOMPARE(window.selection(), preset);
        clickCheck(window, 1);
        QCOMPARE(window.selection(), (QMap<int, int>{{int(plans.a->id()), 1}}));
    }

    void crossWalkFormHasNoDistance()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        Plans plans(stage);
        signalphaseselect window;
        QList<double> distances;
        connect(&window, &signalphaseselect::voidsignalDistSelected, this,
                [&distances](double d) { distances.append(d); });
        window.openForCrossWalkLamp(QStringLiteral("north"), QStringLiteral("walk"), 1);
        QVERIFY(!window.findChild<QLineEdit*>(QStringLiteral("lineEdit_4"))->isVisible());
        QVERIFY(!window.findChild<QLineEdit*>(QStringLiteral("lineEdit_5"))->isVisible());
        clickCheck(window, 0);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_2")), Qt::LeftButton);
        QCOMPARE(distances, QList<double>{0.0});
    }

    void unknownControllerLeavesTablesEmpty()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        Plans plans(stage);
        signalphaseselect window;
        window.showForLaneLamp(QStringLiteral("nobody"), QString(), 0.0, 1);
        QCOMPARE(table(window, "tableView_2")->model()->rowCount(), 0);
        QCOMPARE(table(window, "tableView_3")->model()->rowCount(), 0);
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("comboBox"))->currentIndex(), 0);
    }

    // Phases of 30 s and 60 s: the 30 s bar fills half the inner width.
    void colourBarIsToScale()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("c"));
        SignalPlan* plan = stage.plan(controller, 60);
        stage.phase(plan, {{"G", 30}});
        stage.phase(plan, {{"R", 60}});
        signalphaseselect window;
        window.showForLaneLamp(QStringLiteral("c"), QString(), 0.0, 1);
        QImage image(204, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 204, 30);
            window.phaseDelegate()->paint(&painter, option, table(window, "tableView_3")->model()->index(0, 2));
        }
        // Inner width 200 from x = 2: green up to x = 101.
        QCOMPARE(QColor(image.pixel(2, 27)), QColor(0, 255, 0));
        QCOMPARE(QColor(image.pixel(101, 27)), QColor(0, 255, 0));
        QCOMPARE(QColor(image.pixel(102, 27)), QColor(Qt::white));
    }

    void planEndTimeMovesTheNextStart()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        Plans plans(stage);
        signalphaseselect window;
        window.showForLaneLamp(QStringLiteral("north"), QString(), 0.0, 1);
        QTableView* view = table(window, "tableView_2");
        const QModelIndex end = view->model()->index(0, 5);
        QAbstractItemDelegate* delegate = view->itemDelegate();
        std::unique_ptr<QWidget> editor(delegate->createEditor(view->viewport(), QStyleOptionViewItem(), end));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        line->setText(QStringLiteral("7300"));
        delegate->setModelData(line, view->model(), end);
        QCOMPARE(plans.a->endTime(), 7300);
        QCOMPARE(plans.b->startTime(), 7300);
        QCOMPARE(view->model()->index(1, 4).data().toString(), QStringLiteral("7300"));
    }
};

QUOREL_TEST_MAIN(TestSignalPhaseSelect)
#include "tst_SignalPhaseSelect.moc"
