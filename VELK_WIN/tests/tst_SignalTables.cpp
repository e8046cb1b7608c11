// The controller, plan and phase tables of the signal editors: sorting,
// read-only variants, the plan-time chain of the end-time editor, the spin
// boxes, the colour bar rendered at its example width, the lamp list that
// binds phases to lamps, and the lamp-colour editors of the phase editor.

#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"
#include "VELK_WIN/editors/signal/SignalPhaseItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPhaseTableModel.h"
#include "VELK_WIN/editors/signal/SignalPlanItemDelegate.h"
#include "VELK_WIN/editors/signal/SignalPlanTableModel.h"
#include "VELK_WIN/editors/signal/TrafficLightItemDelegate.h"
#include "VELK_WIN/editors/signal/TrafficLightTablemodel.h"

#include "VELK_DB/log/SpecialWords.h"
#include "tst_SignalEditors_fixture.h"
#include "tests/common/QuorelTest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOptionViewItem>

#include <memory>

using namespace SignalEditorsFixture;

namespace {

QStringList column(const QAbstractItemModel& model, int col)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, col).data().toString());
    return result;
}

// The lamp-list editor of a phase row, filled from the cell.
QComboBox* lampList(SignalPhaseItemDelegate& delegate, QWidget* parent, const QModelIndex& index)
{
    auto* combo = qobject_cast<QComboBox*>(delegate.createEditor(parent, QStyleOptionViewItem(), index));
    if (combo)
        delegate.setEditorData(combo, index);
    return combo;
}

void setChecked(QComboBox* combo, const QString& id, bool checked)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->text() == id)
            model->item(row)->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

QStringList offered(QComboBox* combo)
{
    QStringList ids;
    for (int row = 0; row < combo->count(); ++row)
        ids.append(combo->itemText(row));
    return ids;
}

} // namespace

class TestSignalTables : public QObject
{
    Q_OBJECT

private slots:
    void sortsRowsByFirstColumn_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("numbers numerically, a number and a text as text")
            << QStringList{"10", "9", "A"} << QStringList{"9", "10", "A"};
        QTest::newRow("two numbers") << QStringList{"200", "30"} << QStringList{"30", "200"};
        QTest::newRow("one row stays") << QStringList{"5"} << QStringList{"5"};
    }
    void sortsRowsByFirstColumn()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, sorted);
        QStandardItemModel model;
        for (const QString& id : ids)
            model.appendRow({new QStandardItem(id), new QStandardItem(QStringLiteral("name ") + id)});
        sortRowsByFirstColumn(&model);
        QCOMPARE(column(model, 0), sorted);
        // Whole rows move together.
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.index(row, 1).data().toString(), QStringLiteral("name ") + sorted.at(row));
    }

    // Read-only variants refuse every edit; editable ones never edit the id.
    void readOnlyTablesRefuseEditing()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("c"));
        SignalPlan* plan = stage.plan(controller, 90);
        QWidget parent;
        for (bool readOnly : {true, false}) {
            TrafficLightTablemodel lights(nullptr, readOnly);
            lights.appendTrafficLight(controller);
            SignalPlanTableModel plans(nullptr, false, readOnly);
            plans.appendPlan(plan);
            plans.appendPlan(nullptr);
            QCOMPARE(plans.rowCount(), 1);
            TrafficLightItemDelegate lightDelegate(nullptr, readOnly);
            SignalPlanItemDelegate planDelegate(nullptr, readOnly);
            for (int col = 0; col < plans.columnCount(); ++col) {
                const QModelIndex index = plans.index(0, col);
                QCOMPARE(bool(plans.flags(index) & Qt::ItemIsEditable), !readOnly);
                std::unique_ptr<QWidget> editor(planDelegate.createEditor(&parent, QStyleOptionViewItem(), index));
                QCOMPARE(editor != nullptr, !readOnly && col != 0);
            }
            for (int col = 0; col < lights.columnCount(); ++col) {
                const QModelIndex index = lights.index(0, col);
                QCOMPARE(bool(lights.flags(index) & Qt::ItemIsEditable), !readOnly);
                std::unique_ptr<QWidget> editor(lightDelegate.createEditor(&parent, QStyleOptionViewItem(), index));
                QCOMPARE(editor != nullptr, !readOnly && col != 0);
            }
        }
    }

    void controllerNameGoesToRecord()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller(QStringLiteral("old"));
        TrafficLightTablemodel model(nullptr, false);
        model.appendTrafficLight(controller);
        TrafficLightItemDelegate delegate(nullptr, false);
        QWidget parent;
        const QModelIndex index = model.index(0, 1);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        delegate.setEditorData(line, index);
        QCOMPARE(line->text(), QStringLiteral("old"));
        line->setText(QStringLiteral("north"));
        // Without a current controller only the cell changes.
        delegate.setModelData(line, &model, index);
        QCOMPARE(controller->name(), QStringLiteral("old"));
        delegate.setTrafficLight(controller);
        line->setText(QStringLiteral("south"));
        delegate.setModelData(line, &model, index);
        QCOMPARE(controller->name(), QStringLiteral("south"));
        QCOMPARE(index.data().toString(), QStringLiteral("south"));
    }

    // End times chain: the next row's plan starts where the edited one ends.
    void endTimeChainsPlans_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("ends");
        QTest::addColumn<bool>("refused");
        QTest::newRow("end equal to start refused")
            << 1 << "3600" << QStringList{"0", "3600", "7200"} << QStringList{"3600", "7200", "10800"} << true;
        QTest::newRow("end before start refused")
            << 0 << "0" << QStringList{"0", "3600", "7200"} << QStringList{"3600", "7200", "10800"} << true;
        QTest::newRow("row 1 of 3 moves row 2's start only")
            << 0 << "5000" << QStringList{"0", "5000", "7200"} << QStringList{"5000", "7200", "10800"} << false;
        QTest::newRow("last row changes no other row")
            << 2 << "12000" << QStringList{"0", "3600", "7200"} << QStringList{"3600", "7200", "12000"} << false;
    }
    void endTimeChainsPlans()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QStringList, starts);
        QFETCH(QStringList, ends);
        QFETCH(bool, refused);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        QList<SignalPlan*> plans = {stage.plan(controller, 60, 0, 3600), stage.plan(controller, 60, 3600, 7200),
                                    stage.plan(controller, 60, 7200, 10800)};
        SignalPlanTableModel model(nullptr, false, false);
        for (SignalPlan* plan : plans)
            model.appendPlan(plan);
        SignalPlanItemDelegate delegate(nullptr, false);
        delegate.setSignalPlan(plans.at(row));
        QWidget parent;
        const QModelIndex index = model.index(row, 5);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        QCOMPARE(line->inputMask(), QStringLiteral("00000000"));
        line->setText(typed);
        delegate.setModelData(line, &model, index);

        QCOMPARE(column(model, 4), starts);
        QCOMPARE(column(model, 5), ends);
        for (int i = 0; i < plans.size(); ++i) {
            QCOMPARE(QString::number(plans.at(i)->startTime()), starts.at(i));
            QCOMPARE(QString::number(plans.at(i)->endTime()), ends.at(i));
        }
        if (refused) {
            QCOMPARE(stage.boxes().size(), 1);
            QCOMPARE(stage.boxes().first().text, QStringLiteral("结束时间必须大于开始时间！"));
            QCOMPARE(stage.boxes().first().icon, QMessageBox::Warning);
        } else {
            QVERIFY(stage.boxes().isEmpty());
        }
    }

    void cycleAndOffsetSpinBoxes()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPlan* plan = stage.plan(stage.controller(), 90);
        SignalPlanTableModel model(nullptr, false, false);
        model.appendPlan(plan);
        SignalPlanItemDelegate delegate(nullptr, false);
        delegate.setSignalPlan(plan);
        QWidget parent;
        std::unique_ptr<QWidget> offsetEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 3)));
        auto* offset = qobject_cast<QSpinBox*>(offsetEditor.get());
        QVERIFY(offset);
        QCOMPARE(offset->minimum(), 0);
        QCOMPARE(offset->maximum(), 90);
        offset->setValue(25);
        delegate.setModelData(offset, &model, model.index(0, 3));
        QCOMPARE(plan->phaseDifference(), 25);

        std::unique_ptr<QWidget> cycleEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 2)));
        auto* cycle = qobject_cast<QSpinBox*>(cycleEditor.get());
        QVERIFY(cycle);
        QCOMPARE(cycle->maximum(), 3600);
        delegate.setEditorData(cycle, model.index(0, 2));
        QCOMPARE(cycle->value(), 90);
        // A cycle of 0 is kept as entered.
        cycle->setValue(0);
        delegate.setModelData(cycle, &model, model.index(0, 2));
        QCOMPARE(plan->cycleTime(), 0);
        QCOMPARE(model.index(0, 2).data().toInt(), 0);
    }

    void phaseTableLayouts_data()
    {
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("scheme window") << QList<bool>{false, false, false, false}
                                       << QStringList{"相位ID", "相位名称", "信号灯色", "应用信号灯"}
                                       << QStringList{"ID", "east", "COLOURS", "7,8"};
        QTest::newRow("phase editor") << QList<bool>{true, false, false, false} << QStringList{"灯色", "时长(s)"}
                                      << QStringList{};
        QTest::newRow("lane flow") << QList<bool>{false, true, false, false}
                                   << QStringList{"相位ID", "相位名称", "信号灯色", "车道小时流量(veh/h/l)"}
                                   << QStringList{"ID", "east", "COLOURS", "300"};
        QTest::newRow("name and colour") << QList<bool>{false, false, true, false}
                                         << QStringList{"相位名称", "信号灯色"} << QStringList{"east", "COLOURS"};
        QTest::newRow("without lamps") << QList<bool>{false, false, false, true}
                                       << QStringList{"相位ID", "相位名称", "信号灯色"}
                                       << QStringList{"ID", "east", "COLOURS"};
    }
    void phaseTableLayouts()
    {
        QFETCH(QList<bool>, flags);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, cells);
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPhase* phase = stage.phase(stage.plan(stage.controller(), 60), {{"G", 30}, {"R", 30}},
                                         QStringLiteral("east"));
        QVERIFY(phase);
        phase->lsignalLampsId = QStringLiteral("7,8");
        SignalPhaseTableModel model(nullptr, flags.at(0), flags.at(1), flags.at(2), flags.at(3));
        QStringList shown;
        for (int col = 0; col < model.columnCount(); ++col)
            shown.append(model.headerData(col, Qt::Horizontal).toString());
        QCOMPARE(shown, headers);
        model.appendPhase(phase);
        model.appendPhase(nullptr);
        QStringList expected;
        for (const QString& cell : cells) {
            expected.append(cell == QLatin1String("ID") ? QString::number(phase->id())
                            : cell == QLatin1String("COLOURS") ? phase->signalColorInStr()
                                                               : cell);
        }
        QStringList row;
        for (int col = 0; model.rowCount() > 0 && col < model.columnCount(); ++col)
            row.append(model.index(0, col).data().toString());
        QCOMPARE(model.rowCount(), cells.isEmpty() ? 0 : 1);
        QCOMPARE(row, expected);
    }

    void phaseColours_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << "R" << QColor(255, 0, 0);
        QTest::newRow("yellow") << "Y" << QColor(255, 255, 0);
        QTest::newRow("green") << "G" << QColor(0, 255, 0);
        QTest::newRow("gray") << "gray" << QColor(128, 128, 128);
        QTest::newRow("grey") << "grey" << QColor(128, 128, 128);
        QTest::newRow("unknown word") << "blue" << QColor(Qt::black);
    }
    void phaseColours()
    {
        QFETCH(QString, word);
        QFETCH(QColor, colour);
        SignalPhase phase;
        QCOMPARE(signalPhaseColor(&phase, word), colour);
        QCOMPARE(signalPhaseColor(nullptr, word), QColor(Qt::black));
    }

    // Longest phase 100 s in a 204-pixel cell: 30/3/27 s give 60, 6 and 54 px
    // from x = 2, and 80 px stay unpainted.
    void colourBarAtExampleWidth()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPlan* plan = stage.plan(stage.controller(), 100);
        SignalPhase* shorter = stage.phase(plan, {{"G", 30}, {"Y", 3}, {"R", 27}});
        SignalPhase* longest = stage.phase(plan, {{"G", 50}, {"R", 50}});
        QVERIFY(shorter && longest);
        SignalPhaseTableModel model(nullptr, false, false, false, false);
        model.appendPhase(shorter);
        model.appendPhase(longest);
        SignalPhaseItemDelegate delegate(nullptr, false, false, false);
        delegate.setSignalPlan(plan);
        QCOMPARE(delegate.maxPhaseTime(), 100);

        QImage image(204, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 204, 40);
            delegate.paint(&painter, option, model.index(0, 2));
        }
        // Sampled below the written lengths.
        const int y = 35;
        const auto at = [&](int x) { return QColor(image.pixel(x, y)); };
        QCOMPARE(at(0), QColor(Qt::white));
        QCOMPARE(at(1), QColor(Qt::white));
        QCOMPARE(at(2), QColor(0, 255, 0));
        QCOMPARE(at(61), QColor(0, 255, 0));
        QCOMPARE(at(62), QColor(255, 255, 0));
        QCOMPARE(at(67), QColor(255, 255, 0));
        QCOMPARE(at(68), QColor(255, 0, 0));
        QCOMPARE(at(121), QColor(255, 0, 0));
        QCOMPARE(at(122), QColor(Qt::white));
        QCOMPARE(at(201), QColor(Qt::white));
        // The bar keeps 1 px free at top and bottom.
        QCOMPARE(QColor(image.pixel(10, 0)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(10, 39)), QColor(Qt::white));
        // The lengths are written in black on their segments.
        bool blackText = false;
        for (int x = 2; x < 62 && !blackText; ++x) {
            for (int row = 6; row < 25 && !blackText; ++row)
                blackText = QColor(image.pixel(x, row)) == QColor(Qt::black);
        }
        QVERIFY(blackText);

        // Without a plan, and with an empty longest phase, nothing is drawn.
        for (SignalPlan* shownPlan : {static_cast<SignalPlan*>(nullptr), stage.plan(stage.controller(), 60)}) {
            QImage blank(204, 40, QImage::Format_ARGB32);
            blank.fill(Qt::white);
            delegate.setSignalPlan(shownPlan);
            QPainter painter(&blank);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 204, 40);
            delegate.paint(&painter, option, model.index(0, 2));
            painter.end();
            QCOMPARE(QColor(blank.pixel(30, y)), QColor(Qt::white));
        }
    }

    // A lamp listed by one phase row is not offered in another; checking binds
    // the phase to the lamp, unchecking takes it off; re-saving changes nothing.
    void lampListBindsPhasesToLamps()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        SignalPlan* plan = stage.plan(controller, 60);
        SignalPhase* first = stage.phase(plan, {{"G", 60}});
        SignalPhase* second = stage.phase(plan, {{"R", 60}});
        GSignalLamp* lampA = stage.lamp(controller);
        GSignalLamp* lampB = stage.lamp(controller);
        QVERIFY(first && second && lampA && lampB);
        const QString a = QString::number(lampA->id());
        const QString b = QString::number(lampB->id());

        SignalPhaseTableModel model(nullptr, false, false, false, false);
        model.appendPhase(first);
        model.appendPhase(second);
        SignalPhaseItemDelegate delegate(nullptr, false, false, false);
        delegate.setSignalPlan(plan);
        delegate.addSignalLampId(a);
        delegate.addSignalLampId(b);
        QWidget parent;

        // Row 0 takes lamp A.
        delegate.setSignalPhase(first);
        std::unique_ptr<QComboBox> list(lampList(delegate, &parent, model.index(0, 3)));
        QVERIFY(list);
        QCOMPARE(offered(list.get()), (QStringList{a, b}));
        setChecked(list.get(), a, true);
        delegate.setModelData(list.get(), &model, model.index(0, 3));
        QCOMPARE(model.index(0, 3).data().toString(), a);
        QCOMPARE(first->signalLampIds(), a);
        QCOMPARE(lampA->mpSignalLamp->phases, QList<SignalPhase*>{first});
        QCOMPARE(lampA->mpSignalLamp->phase, first);

        // Row 1 is not offered lamp A; it takes lamp B.
        delegate.setSignalPhase(second);
        list.reset(lampList(delegate, &parent, model.index(1, 3)));
        QCOMPARE(offered(list.get()), QStringList{b});
        setChecked(list.get(), b, true);
        delegate.setModelData(list.get(), &model, model.index(1, 3));
        QCOMPARE(lampB->mpSignalLamp->phase, second);

        // Saving row 0 unchanged adds and removes nothing.
        delegate.setSignalPhase(first);
        list.reset(lampList(delegate, &parent, model.index(0, 3)));
        QCOMPARE(offered(list.get()), QStringList{a});
        QCOMPARE(list->itemData(0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        delegate.setModelData(list.get(), &model, model.index(0, 3));
        QCOMPARE(lampA->mpSignalLamp->phases, QList<SignalPhase*>{first});
        QCOMPARE(first->signalLampIds(), a);

        // Unchecked: the phase leaves the lamp, and the lamp names no phase.
        list.reset(lampList(delegate, &parent, model.index(0, 3)));
        setChecked(list.get(), a, false);
        delegate.setModelData(list.get(), &model, model.index(0, 3));
        QCOMPARE(model.index(0, 3).data().toString(), QString());
        QCOMPARE(first->signalLampIds(), QString());
        QVERIFY(lampA->mpSignalLamp->phases.isEmpty());
        QCOMPARE(lampA->mpSignalLamp->phase, nullptr);
        // Lamp A is offered to row 1 again.
        delegate.setSignalPhase(second);
        list.reset(lampList(delegate, &parent, model.index(1, 3)));
        QCOMPARE(offered(list.get()), (QStringList{a, b}));
    }

    void lampListHighlightsLamps()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalController* controller = stage.controller();
        GSignalLamp* lampA = stage.lamp(controller);
        GSignalLamp* lampB = stage.lamp(controller);
        QVERIFY(lampA && lampB);
        SignalPhaseTableModel model(nullptr, false, false, false, false);
        model.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(), new QStandardItem(),
                         new QStandardItem()});
        SignalPhaseItemDelegate delegate(nullptr, false, false, false);
        delegate.addSignalLampId(QStringLiteral("999999"));
        delegate.addSignalLampId(QString::number(lampA->id()));
        delegate.addSignalLampId(QString::number(lampB->id()));
        QWidget parent;
        std::unique_ptr<QComboBox> list(lampList(delegate, &parent, model.index(0, 3)));
        QVERIFY(list);
        // An id without a lamp marks nothing.
        emit list->highlighted(0);
        QVERIFY(!lampA->mbHighlightGreen && !lampB->mbHighlightGreen);
        emit list->highlighted(1);
        QVERIFY(lampA->mbHighlightGreen);
        emit list->highlighted(2);
        QVERIFY(!lampA->mbHighlightGreen);
        QVERIFY(lampB->mbHighlightGreen);
        emit list->highlighted(-1);
        QVERIFY(lampB->mbHighlightGreen);
    }

    // The phase editor's cells: the three stored colour words and lengths
    // 0..3600, written into the phase's interval in place.
    void lampColourEditors()
    {
        SignalStage stage;
        QVERIFY(stage.ok);
        SignalPhase* phase = stage.phase(stage.plan(stage.controller(), 90), {{"G", 30}, {"Y", 3}, {"R", 57}});
        QVERIFY(phase);
        SignalPhaseTableModel model(nullptr, true, false, false, false);
        for (const Online::ColorInterval& interval : phase->colorList)
            model.appendRow({new QStandardItem(interval.color), new QStandardItem(QString::number(interval.interval))});
        SignalPhaseItemDelegate delegate(nullptr, true, false, false);
        delegate.setSignalPhase(phase);
        QWidget parent;

        std::unique_ptr<QWidget> colourEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 0)));
        auto* colour = qobject_cast<QComboBox*>(colourEditor.get());
        QVERIFY(colour);
        const QStringList words = {gSpecialWords.getWord(QStringLiteral("绿")), gSpecialWords.getWord(QStringLiteral("黄")),
                                   gSpecialWords.getWord(QStringLiteral("红"))};
        QCOMPARE(offered(colour), words);
        delegate.setEditorData(colour, model.index(1, 0));
        QCOMPARE(colour->currentText(), phase->colorList.at(1).color);
        model.setData(model.index(1, 0), QStringLiteral("purple"));
        delegate.setEditorData(colour, model.index(1, 0));
        QCOMPARE(colour->currentIndex(), -1);

        std::unique_ptr<QWidget> lengthEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 1)));
        auto* length = qobject_cast<QSpinBox*>(lengthEditor.get());
        QVERIFY(length);
        QCOMPARE(length->minimum(), 0);
        QCOMPARE(length->maximum(), 3600);
        const QList<Online::ColorInterval> before = phase->colorList;
        length->setValue(7);
        delegate.setModelData(length, &model, model.index(1, 1));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("7"));
        QCOMPARE(phase->colorList.size(), 3);
        QCOMPARE(phase->colorList.at(0).color, before.at(0).color);
        QCOMPARE(phase->colorList.at(1).color, before.at(1).color);
        QCOMPARE(phase->colorList.at(1).interval, 7);
        QCOMPARE(phase->colorList.at(2).interval, 57);
    }

    void optimisationViewColumn()
    {
        SignalPhaseTableModel model(nullptr, false, true, false, false);
        model.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("n")),
                         new QStandardItem(), new QStandardItem(QStringLiteral("300"))});
        SignalPhaseItemDelegate delegate(nullptr, false, true, false);
        QWidget parent;
        for (int col = 0; col < 3; ++col)
            QCOMPARE(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, col)), nullptr);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 3)));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        QTest::keyClicks(line, QStringLiteral("1234567890"));
        QCOMPARE(line->text(), QStringLiteral("12345678"));
        delegate.setModelData(line, &model, model.index(0, 3));
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("12345678"));
    }
};

QUOREL_TEST_MAIN(TestSignalTables)
#include "tst_SignalTables.moc"
