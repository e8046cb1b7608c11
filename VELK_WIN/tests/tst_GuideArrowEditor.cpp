// The guide arrow editor on a network file: the arrow types kept in step
// between picture buttons and combo box, the proposals of a placing opening,
// saving new and edited arrows with the lanes ticked in the lane table, undo
// records and their undo, the id generator's refusal, Cancel; and the lane
// table's model and delegate.

#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"

#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace ApiFixture;

namespace {

const QString kNotice = QStringLiteral("提示信息");
const QString kTitle = QStringLiteral("导向箭头编辑");

// A network file, a live scene with a network view, a link of three lanes from
// (0, 0) to (200, 0), the boxes asked through the message seam and the editor.
class Stage
{
public:
    explicit Stage(double scale = 1.0)
    {
        ok = file.open();
        net.reset(new ApiNetwork);
        gNet.config()->scale = scale;
        view.reset(new GraphicsView);
        gpView = view.get();
        link = net->addLink({QPointF(0, 0), QPointF(200, 0)}, {3.5, 3.5, 3.5});
        ok = ok && link && link->mlGLane.count() == 3;
        editor.reset(new GuideArrowEditor);
    }
    ~Stage()
    {
        editor.reset();
        gpView = nullptr;
        net.reset();
        view.reset();
    }

    GLane* lane(int serial) const
    {
        for (GLane* item : link->mlGLane.toList()) {
            if (item->mpLane->serialNumber == serial)
                return item;
        }
        return nullptr;
    }
    // A point on the lane's centre line, `before` scene units before its end.
    QPointF onLane(int serial, double before) const
    {
        const QList<QPointF>& centre = *lane(serial)->centerPoints();
        return QPointF(centre.last().x() - before, centre.last().y());
    }

    template <typename T>
    T* widget(const char* name) const
    {
        return editor->findChild<T*>(QLatin1String(name));
    }
    void click(const char* button) const { QTest::mouseClick(widget<QAbstractButton>(button), Qt::LeftButton); }
    QString text(const char* lineEdit) const { return widget<QLineEdit>(lineEdit)->text(); }
    void setText(const char* lineEdit, const QString& value) const { widget<QLineEdit>(lineEdit)->setText(value); }
    QString type() const { return widget<QComboBox>("boxType")->currentText(); }
    QAbstractButton* checkedButton() const
    {
        for (QToolButton* button : widget<QWidget>("widget")->findChildren<QToolButton*>()) {
            if (button->isChecked())
                return button;
        }
        return nullptr;
    }
    QTableView* table() const { return widget<QTableView>("tvLane"); }
    void tick(int row, bool checked) const
    {
        table()->model()->setData(table()->model()->index(row, 1), checked ? Qt::Checked : Qt::Unchecked,
                                  Qt::CheckStateRole);
    }
    QList<bool> ticks() const
    {
        QList<bool> result;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            result.append(table()->model()->index(row, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return result;
    }

    // Places one arrow on the lane through the editor (placing opening, OK).
    GGuideArrow* place(int serial, double before, const QString& type)
    {
        editor->openWindow(onLane(serial, before), lane(serial));
        widget<QComboBox>("boxType")->setCurrentText(type);
        click("btnSave");
        return gpScene->mlGGuideArrow.isEmpty() ? nullptr : gpScene->mlGGuideArrow.last();
    }

    QList<AskedBox>& boxes() { return root.gui.boxes; }

    TestRoot root;
    NetFile file;
    std::unique_ptr<ApiNetwork> net;
    std::unique_ptr<GraphicsView> view;
    std::unique_ptr<GuideArrowEditor> editor;
    GLink* link = nullptr;
    bool ok = false;
};

QList<GGuideArrow*> arrowsOn(GLane* lane)
{
    QList<GGuideArrow*> result;
    for (GGuideArrow* arrow : gpScene->mlGGuideArrow) {
        if (arrow->mpGLane == lane)
            result.append(arrow);
    }
    return result;
}

} // namespace

class TestGuideArrowEditor : public QObject
{
    Q_OBJECT

private slots:
    void windowAndTypeTables()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GuideArrowEditor* editor = stage.editor.get();
        QCOMPARE(editor->windowTitle(), kTitle);
        QVERIFY(editor->testAttribute(Qt::WA_ShowModal));
        QVERIFY(!(editor->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(editor->windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* combo = stage.widget<QComboBox>("boxType");
        const QStringList expected{"直行", "左转", "右转", "左转直行", "直行右转", "左转右转", "左转直行右转", "调头",
                                   "直行调头", "左转调头", "左转直行调头", "右转调头", "左转右转调头", "直行右转调头",
                                   "左转直行右转调头"};
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i) {
            entries.append(combo->itemText(i));
            QVERIFY(combo->itemData(i).isNull());
        }
        QCOMPARE(entries, expected);
        // Every picture button has its picture and its number.
        const QList<QToolButton*> buttons = stage.widget<QWidget>("widget")->findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 15);
        for (QToolButton* button : buttons) {
            QVERIFY2(!button->icon().pixmap(80).isNull(), qPrintable(button->objectName()));
            QVERIFY(button->isCheckable());
            QVERIFY(button->group() && button->group()->exclusive());
        }
        QCOMPARE(stage.widget<QToolButton>("btnLeftRight")->group()->id(stage.widget<QToolButton>("btnLeftRight")), 6);
        QCOMPARE(stage.widget<QToolButton>("btnStraightLeftRight")->group()->id(
                     stage.widget<QToolButton>("btnStraightLeftRight")), 5);
    }

    void typeChoiceIsStoredByText_data()
    {
        QTest::addColumn<QString>("comboText"); // empty: press the button instead
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("stored");
        QTest::newRow("combo 左转右转") << "左转右转" << "btnLeftRight" << "左转右转" << 6;
        QTest::newRow("combo 左转直行右转") << "左转直行右转" << "btnStraightLeftRight" << "左转直行右转" << 5;
        QTest::newRow("button U-turn") << "" << "btnUturn" << "调头" << 7;
        QTest::newRow("button all four") << "" << "btnStraightLeftRightUturn" << "左转直行右转调头" << 14;
    }
    void typeChoiceIsStoredByText()
    {
        QFETCH(QString, comboText);
        QFETCH(QString, button);
        QFETCH(QString, shownText);
        QFETCH(int, stored);
        Stage stage;
        QVERIFY(stage.ok);
        stage.editor->openWindow(stage.onLane(1, 30), stage.lane(1));
        if (comboText.isEmpty())
            stage.click(button.toLatin1().constData());
        else
            stage.widget<QComboBox>("boxType")->setCurrentText(comboText);
        QCOMPARE(stage.type(), shownText);
        QVERIFY(stage.checkedButton());
        QCOMPARE(stage.checkedButton()->objectName(), button);
        stage.click("btnSave");
        QCOMPARE(gpScene->mlGGuideArrow.size(), 1);
        QCOMPARE(gpScene->mlGGuideArrow.first()->mpGuideArrow->arrowType, stored);
    }

    void placingProposals_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QStringList>("earlier"); // types of arrows placed before, in id order
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("button");
        QTest::newRow("no arrows yet: straight") << 1.0 << QStringList{} << "直行" << "btnStraight";
        QTest::newRow("the newest arrow's type") << 2.0 << QStringList{"左转", "右转调头"} << "右转调头"
                                                 << "btnRightUturn";
    }
    void placingProposals()
    {
        QFETCH(double, scale);
        QFETCH(QStringList, earlier);
        QFETCH(QString, proposed);
        QFETCH(QString, button);
        Stage stage(scale);
        QVERIFY(stage.ok);
        for (const QString& type : earlier)
            QVERIFY(stage.place(3, 60, type));
        // A copied link is forgotten; the click lies 20 m before the lane's end.
        gpView->setCopiedItem(stage.link);
        stage.editor->openWindow(stage.onLane(2, 20.0 / scale) + QPointF(0, 0.4), stage.lane(2));

        QVERIFY(stage.editor->isVisible());
        QCOMPARE(gpView->copiedItem(), nullptr);
        QCOMPARE(stage.text("leDistToTerminal"), QStringLiteral("20"));
        QCOMPARE(stage.text("leLength"), QStringLiteral("6"));
        QCOMPARE(stage.type(), proposed);
        QCOMPARE(stage.checkedButton()->objectName(), button);
        // One row per lane, the lane clicked ticked.
        QCOMPARE(stage.table()->model()->rowCount(), 3);
        QCOMPARE(stage.table()->model()->index(1, 0).data().toInt(), 2);
        QCOMPARE(stage.ticks(), (QList<bool>{false, true, false}));
    }

    void placingCreatesOnTheTargetAndTheTickedLanes_data()
    {
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<QList<int>>("perLane"); // arrows on lanes 1, 2, 3
        QTest::newRow("target only") << QList<bool>{false, true, false} << QList<int>{0, 1, 0};
        QTest::newRow("target unticked still gets its arrow") << QList<bool>{false, false, false}
                                                              << QList<int>{0, 1, 0};
        QTest::newRow("all three lanes") << QList<bool>{true, true, true} << QList<int>{1, 1, 1};
    }
    void placingCreatesOnTheTargetAndTheTickedLanes()
    {
        QFETCH(QList<bool>, ticks);
        QFETCH(QList<int>, perLane);
        Stage stage;
        QVERIFY(stage.ok);
        const int opers = gpScene->mlOneOper.size();
        stage.editor->openWindow(stage.onLane(2, 40), stage.lane(2));
        stage.setText("leLength", QStringLiteral("4.5"));
        stage.setText("leDistToTerminal", QStringLiteral("35"));
        stage.click("btnLeft");
        for (int row = 0; row < 3; ++row)
            stage.tick(row, ticks[row]);
        stage.click("btnSave");

        QVERIFY(!stage.editor->isVisible());
        int total = 0;
        for (int serial = 1; serial <= 3; ++serial) {
            const QList<GGuideArrow*> arrows = arrowsOn(stage.lane(serial));
            QCOMPARE(arrows.size(), perLane[serial - 1]);
            QCOMPARE(stage.lane(serial)->mpLane->mlGuideArrow.size(), perLane[serial - 1]);
            for (GGuideArrow* arrow : arrows) {
                const GuideArrow* record = arrow->mpGuideArrow;
                QCOMPARE(record->laneID, stage.lane(serial)->mpLane->laneID);
                QCOMPARE(record->length, 4.5);
                QCOMPARE(record->distToTerminal, 35.0);
                QCOMPARE(record->arrowType, 1);
                QVERIFY(record->guideArrowID > 0);
                QVERIFY(arrow->flags() & QGraphicsItem::ItemIsMovable);
                QVERIFY(arrow->scene());
            }
            total += arrows.size();
        }
        // One undo record per arrow: an addition under the editor's name.
        QCOMPARE(gpScene->mlOneOper.size(), opers + total);
        for (int i = opers; i < gpScene->mlOneOper.size(); ++i) {
            const OneOper* oper = gpScene->mlOneOper.at(i);
            QCOMPARE(oper->mOperName, kTitle);
            QCOMPARE(oper->mlModifiedItem.first()->mItemType, 65552);
            QCOMPARE(oper->mlModifiedItem.first()->mOperType, 1);
            QVERIFY(!oper->mlModifiedItem.first()->mpData);
        }
        // The window is emptied for the next opening.
        QVERIFY(stage.text("leLength").isEmpty());
        QVERIFY(!stage.checkedButton());
        QCOMPARE(stage.table()->model()->rowCount(), 0);
    }

    void editingChangesTheArrowAndCreatesOnTickedLanes()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GGuideArrow* arrow = stage.place(1, 50, QStringLiteral("直行"));
        QVERIFY(arrow);
        const long id = arrow->mpGuideArrow->guideArrowID;
        arrow->mpGuideArrow->length = 5.25;
        arrow->mpGuideArrow->distToTerminal = 48.5;
        const int opers = gpScene->mlOneOper.size();

        stage.editor->openWindow(arrow);
        QCOMPARE(stage.text("leLength"), QStringLiteral("5.25"));
        QCOMPARE(stage.text("leDistToTerminal"), QStringLiteral("48.5"));
        QCOMPARE(stage.type(), QStringLiteral("直行"));
        QCOMPARE(stage.checkedButton()->objectName(), QStringLiteral("btnStraight"));
        QCOMPARE(stage.ticks(), (QList<bool>{true, false, false}));

        stage.widget<QComboBox>("boxType")->setCurrentText(QStringLiteral("左转调头"));
        stage.setText("leLength", QStringLiteral("7"));
        stage.setText("leDistToTerminal", QStringLiteral("abc"));
        stage.tick(0, false); // its own lane keeps its arrow anyway
        stage.tick(1, true);
        stage.tick(2, true);
        stage.click("btnSave");

        QCOMPARE(arrow->mpGuideArrow->guideArrowID, id);
        QCOMPARE(arrow->mpGuideArrow->arrowType, 9);
        QCOMPARE(arrow->mpGuideArrow->length, 7.0);
        QCOMPARE(arrow->mpGuideArrow->distToTerminal, 0.0);
        QCOMPARE(arrowsOn(stage.lane(1)).size(), 1);
        for (int serial : {2, 3}) {
            const QList<GGuideArrow*> made = arrowsOn(stage.lane(serial));
            QCOMPARE(made.size(), 1);
            QCOMPARE(made.first()->mpGuideArrow->arrowType, 9);
            QCOMPARE(made.first()->mpGuideArrow->length, 7.0);
        }
        // Three undo records: the change (with the record as it was), two additions.
        QCOMPARE(gpScene->mlOneOper.size(), opers + 3);
        const ModifiedItem* change = gpScene->mlOneOper.at(opers)->mlModifiedItem.first();
        QCOMPARE(change->mOperType, 2);
        QCOMPARE(change->mItemType, 65552);
        QCOMPARE(change->mId, id);
        const auto* before = static_cast<const GuideArrow*>(change->mpData);
        QVERIFY(before);
        QCOMPARE(before->length, 5.25);
        QCOMPARE(before->arrowType, 0);
        QVERIFY(!stage.editor->mpPreEditArrow);

        // Undo, newest first: the two additions go, then the record comes back.
        CopyTools tools;
        for (int i = 0; i < 3; ++i)
            QVERIFY(tools.restoreIncrement());
        QCOMPARE(arrowsOn(stage.lane(2)).size(), 0);
        QCOMPARE(arrowsOn(stage.lane(3)).size(), 0);
        GGuideArrow* restored = gpScene->findGGuideArrowById(id);
        QVERIFY(restored);
        QCOMPARE(restored->mpGuideArrow->length, 5.25);
        QCOMPARE(restored->mpGuideArrow->distToTerminal, 48.5);
        QCOMPARE(restored->mpGuideArrow->arrowType, 0);
    }

    void refusedIdLeavesThatLaneWithoutArrow()
    {
        Stage stage;
        QVERIFY(stage.ok);
        QVERIFY(stage.file.failSequence(QStringLiteral("GuideArrow")));
        const int opers = gpScene->mlOneOper.size();
        stage.editor->openWindow(stage.onLane(1, 40), stage.lane(1));
        stage.tick(2, true);
        stage.click("btnSave");

        QVERIFY(!stage.editor->isVisible());
        QVERIFY(gpScene->mlGGuideArrow.isEmpty());
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        // One message per lane that got no arrow.
        QCOMPARE(stage.boxes().size(), 2);
        for (const AskedBox& box : stage.boxes()) {
            QCOMPARE(box.title, kNotice);
            QCOMPARE(box.text, QStringLiteral("获取导向箭头ID时发生错误"));
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
    }

    void cancelMakesNothing_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("placing") << false;
        QTest::newRow("editing") << true;
    }
    void cancelMakesNothing()
    {
        QFETCH(bool, editing);
        Stage stage;
        QVERIFY(stage.ok);
        GGuideArrow* arrow = editing ? stage.place(2, 50, QStringLiteral("右转")) : nullptr;
        const int arrows = gpScene->mlGGuideArrow.size();
        const int opers = gpScene->mlOneOper.size();
        if (editing)
            stage.editor->openWindow(arrow);
        else
            stage.editor->openWindow(stage.onLane(2, 40), stage.lane(2));
        stage.setText("leLength", QStringLiteral("9"));
        stage.click("btnUturn");
        stage.tick(0, true);
        stage.click("btnCancel");

        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(gpScene->mlGGuideArrow.size(), arrows);
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        if (editing) {
            QCOMPARE(arrow->mpGuideArrow->arrowType, 2);
            QCOMPARE(arrow->mpGuideArrow->length, 6.0);
        }
        QVERIFY(stage.text("leLength").isEmpty());
        QVERIFY(!stage.checkedButton());
        QCOMPARE(stage.editor->mpTargetLane, nullptr);
        QCOMPARE(stage.editor->mpGuideArrow, nullptr);
        // No id was drawn: the next arrow takes the id the cancelled one would have had.
        long next = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("GuideArrow"), next));
        QCOMPARE(next, editing ? arrow->mpGuideArrow->guideArrowID + 1 : 1L);
    }
};

QUOREL_TEST_MAIN(TestGuideArrowEditor)
#include "tst_GuideArrowEditor.moc"
