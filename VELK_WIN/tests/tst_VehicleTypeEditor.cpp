// The vehicle type editor driven through its widgets: the working copy and
// its publication on OK, the add dialog's proposals, the removable rows,
// removed types stripped from the compositions, the passenger rules, and
// the refusal to publish while a run goes on.

#include "VELK_WIN/editors/settings/VehicleTypeEditor.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_WIN/settings/CustomInputDialog.h"
#include "tst_shell_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

const QStringList kBuiltInNames = {
    QStringLiteral("小客车"), QStringLiteral("大客车"), QStringLiteral("公交车"), QStringLiteral("货车"),
    QStringLiteral("自行车"), QStringLiteral("电动自行车"), QStringLiteral("行人"), QStringLiteral("工程车"),
    QStringLiteral("消防车"), QStringLiteral("救护车"), QStringLiteral("出租车"), QStringLiteral("摩托车"),
    QStringLiteral("重型货车")};

// What the add dialog was given, and what it answers.
struct DialogAnswer
{
    DialogAnswer(bool accept, QString name = QString(), QString base = QString())
        : accepted(accept)
        , answerName(std::move(name))
        , answerBase(std::move(base))
    {
        previous = CustomInputDialog::setAnswerer([this](CustomInputDialog& dialog) {
            ++asked;
            title = dialog.windowTitle();
            proposed = dialog.text();
            preselected = dialog.choiceText();
            if (!answerName.isNull())
                dialog.setText(answerName);
            if (!answerBase.isNull())
                dialog.setChoiceText(answerBase);
            return accepted;
        });
    }
    ~DialogAnswer() { CustomInputDialog::setAnswerer(previous); }

    bool accepted;
    QString answerName;
    QString answerBase;
    int asked = 0;
    QString title;
    QString proposed;
    QString preselected;
    CustomInputDialog::Answerer previous;
};

// The shared tables of the network and the editor on them; the tables and
// the run flag are restored afterwards.
class TypeStage
{
public:
    explicit TypeStage(int builtIns = 13)
    {
        savedTypes = ghVehicleType;
        savedCompositions = ghVehicleComposition;
        ghVehicleType.clear();
        ghVehicleComposition.clear();
        for (int code = 1; code <= builtIns; ++code) {
            VehicleType type;
            type.vehicleTypeCode = code;
            type.vehicleTypeName = kBuiltInNames.at(code - 1);
            type.vehicleTypeCodeBase = code;
            type.Length = 4.0 + code;
            type.maxPassengerCapacity = 40;
            type.initialPassengerCount = 10;
            type.commercialVehicle = true;
            ghVehicleType.insert(code, type);
        }
        editor.reset(new VehicleTypeEditor(nullptr));
    }
    ~TypeStage()
    {
        editor.reset();
        ghVehicleType = savedTypes;
        ghVehicleComposition = savedCompositions;
        gNetDisplayConfig.mbSimuRunning = false;
    }

    template <typename T>
    T* widget(const char* name) const
    {
        return editor->findChild<T*>(QLatin1String(name));
    }
    QTableWidget* list() const { return widget<QTableWidget>("twVehicleTypeList"); }
    QString text(const char* name) const { return widget<QLineEdit>(name)->text(); }
    void click(const char* name) const { QTest::mouseClick(widget<QAbstractButton>(name), Qt::LeftButton); }
    void selectRow(int row) const { list()->selectRow(row); }
    int rowOf(long code) const
    {
        for (int row = 0; row < list()->rowCount(); ++row) {
            if (list()->item(row, 0)->text() == QString::number(code))
                return row;
        }
        return -1;
    }

    QHash<long, VehicleType> savedTypes;
    QHash<long, VehicleComposition> savedCompositions;
    std::unique_ptr<VehicleTypeEditor> editor;
};

VehicleComposition compositionOf(int code, const QList<int>& typeCodes)
{
    VehicleComposition composition;
    composition.vehicleConsCode = code;
    composition.name = QString::number(code);
    for (int typeCode : typeCodes)
        composition.details.append({code, typeCode, 1.0});
    return composition;
}

} // namespace

class TestVehicleTypeEditor : public QObject
{
    Q_OBJECT

private slots:
    void listedByCode()
    {
        TypeStage stage;
        stage.editor->openWindow();
        QCOMPARE(stage.editor->windowTitle(), QStringLiteral("车辆类型编辑"));
        QCOMPARE(stage.list()->rowCount(), 13);
        for (int row = 0; row < 13; ++row)
            QCOMPARE(stage.list()->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(stage.list()->item(6, 1)->text(), QStringLiteral("行人"));
        QCOMPARE(stage.list()->horizontalHeaderItem(2)->text(), QStringLiteral("基础车辆编码"));
        // Some type is shown, and it is the one its code names.
        const long shown = stage.text("leCode").toLong();
        QCOMPARE(stage.text("leName"), ghVehicleType.value(shown).vehicleTypeName);
    }

    void emptyNetworkFirstType()
    {
        TypeStage stage(0);
        stage.editor->openWindow();
        QCOMPARE(stage.list()->rowCount(), 0);
        QVERIFY(stage.text("leCode").isEmpty());
        DialogAnswer answer(true);
        stage.click("btnAdd");
        QCOMPARE(answer.asked, 1);
        QCOMPARE(answer.title, QStringLiteral("新建车辆类型"));
        QCOMPARE(answer.proposed, QStringLiteral("1"));
        stage.click("btnSave");
        QCOMPARE(ghVehicleType.size(), 1);
        const VehicleType added = ghVehicleType.value(1);
        QCOMPARE(added.vehicleTypeName, QStringLiteral("1"));
        QCOMPARE(added.Length, VehicleType().Length);
        QCOMPARE(added.maxSpeed, VehicleType().maxSpeed);
    }

    void addCopiesShownType()
    {
        TypeStage stage;
        stage.editor->openWindow();
        stage.selectRow(6);
        QCOMPARE(stage.text("leName"), QStringLiteral("行人"));
        // Passenger settings do not apply to pedestrians.
        QVERIFY(!stage.widget<QSpinBox>("sbMaxPassengerCapacity")->isEnabled());
        stage.widget<QLineEdit>("leLength")->setText(QStringLiteral("0.6"));
        DialogAnswer answer(true, QStringLiteral("行人_快"));
        stage.click("btnAdd");
        QCOMPARE(answer.proposed, QStringLiteral("行人_"));
        QCOMPARE(answer.preselected, QStringLiteral("7"));
        QCOMPARE(stage.list()->rowCount(), 14);
        QCOMPARE(stage.list()->item(13, 1)->text(), QStringLiteral("行人_快"));
        QVERIFY(stage.list()->selectedItems().isEmpty());
        QCOMPARE(stage.text("leCode"), QStringLiteral("14"));
        stage.click("btnSave");

        const VehicleType added = ghVehicleType.value(14);
        QCOMPARE(added.vehicleTypeName, QStringLiteral("行人_快"));
        QCOMPARE(added.vehicleTypeCodeBase, 7);
        QCOMPARE(added.Length, 0.6);
        QCOMPARE(added.commercialVehicle, false);
        QCOMPARE(added.maxPassengerCapacity, 1);
        // The edit of the shown type was taken over before the copy.
        QCOMPARE(ghVehicleType.value(7).Length, 0.6);
        QCOMPARE(ghVehicleType.value(7).vehicleTypeCodeBase, 7);
    }

    void cancelledDialogAddsNothing()
    {
        TypeStage stage;
        stage.editor->openWindow();
        DialogAnswer answer(false);
        stage.click("btnAdd");
        QCOMPARE(answer.asked, 1);
        QCOMPARE(stage.list()->rowCount(), 13);
    }

    void removableRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("removable");
        QTest::newRow("first built-in") << 0 << false;
        QTest::newRow("last built-in") << 12 << false;
        QTest::newRow("fourteenth row") << 13 << true;
    }
    void removableRows()
    {
        QFETCH(int, row);
        QFETCH(bool, removable);
        TypeStage stage;
        VehicleType extra;
        extra.vehicleTypeCode = 20;
        extra.vehicleTypeName = QStringLiteral("extra");
        ghVehicleType.insert(20, extra);
        stage.editor->openWindow();
        QVERIFY(!stage.widget<QToolButton>("btnDelete")->isEnabled());
        stage.selectRow(row);
        QCOMPARE(stage.widget<QToolButton>("btnDelete")->isEnabled(), removable);
    }

    // A removed type leaves every composition; a new type reusing its code
    // does not bring those details back.
    void removedTypeStrippedFromCompositions()
    {
        TypeStage stage;
        VehicleType extra;
        extra.vehicleTypeCode = 14;
        extra.vehicleTypeName = QStringLiteral("extra");
        extra.vehicleTypeCodeBase = 1;
        ghVehicleType.insert(14, extra);
        ghVehicleComposition.insert(1, compositionOf(1, {1, 14}));
        ghVehicleComposition.insert(2, compositionOf(2, {14}));
        stage.editor->openWindow();
        stage.selectRow(13);
        QCOMPARE(stage.text("leCode"), QStringLiteral("14"));
        stage.click("btnDelete");
        // The shown type was removed: the panel is empty, nothing is written back.
        QVERIFY(stage.text("leCode").isEmpty());
        QCOMPARE(stage.list()->rowCount(), 13);
        stage.selectRow(2);
        QCOMPARE(stage.text("leCode"), QStringLiteral("3"));
        DialogAnswer answer(true, QStringLiteral("newcomer"));
        stage.click("btnAdd");
        QCOMPARE(stage.text("leCode"), QStringLiteral("14"));
        stage.click("btnSave");

        QCOMPARE(ghVehicleType.value(14).vehicleTypeName, QStringLiteral("newcomer"));
        QCOMPARE(ghVehicleComposition.value(1).details.size(), 1);
        QCOMPARE(ghVehicleComposition.value(1).details.first().vehicleTypeCode, 1);
        QVERIFY(ghVehicleComposition.value(2).details.isEmpty());
    }

    void capacityBoundsInitialCount()
    {
        TypeStage stage;
        stage.editor->openWindow();
        stage.selectRow(0);
        auto* capacity = stage.widget<QSpinBox>("sbMaxPassengerCapacity");
        auto* initial = stage.widget<QSpinBox>("spinBoxInitialPassengerCount");
        QCOMPARE(capacity->value(), 40);
        initial->setValue(5);
        capacity->setValue(3);
        QCOMPARE(initial->value(), 3);
        initial->setValue(9);
        QCOMPARE(initial->value(), 3);
        stage.click("btnSave");
        QCOMPARE(ghVehicleType.value(1).maxPassengerCapacity, 3);
        QCOMPARE(ghVehicleType.value(1).initialPassengerCount, 3);
    }

    void lettersStoreZero()
    {
        TypeStage stage;
        stage.editor->openWindow();
        stage.selectRow(1);
        stage.widget<QLineEdit>("leLength")->setText(QStringLiteral("abc"));
        QTest::keyRelease(stage.editor.get(), Qt::Key_Return);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(ghVehicleType.value(2).Length, 0.0);
    }

    void escapeDiscards()
    {
        TypeStage stage;
        stage.editor->openWindow();
        stage.selectRow(1);
        stage.widget<QLineEdit>("leLength")->setText(QStringLiteral("12"));
        DialogAnswer answer(true);
        stage.click("btnAdd");
        QTest::keyRelease(stage.editor.get(), Qt::Key_Escape);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(ghVehicleType.size(), 13);
        QCOMPARE(ghVehicleType.value(2).Length, 6.0);
        stage.editor->openWindow();
        QCOMPARE(stage.list()->rowCount(), 13);
        stage.selectRow(1);
        QCOMPARE(stage.text("leLength"), QStringLiteral("6"));
    }

    void tabMovesSelection()
    {
        TypeStage stage(3);
        stage.editor->openWindow();
        QTest::keyRelease(stage.editor.get(), Qt::Key_Tab);
        QCOMPARE(stage.list()->selectedItems().first()->row(), 0);
        stage.selectRow(2);
        QTest::keyRelease(stage.editor.get(), Qt::Key_Tab);
        QCOMPARE(stage.list()->selectedItems().first()->row(), 0);
        QCOMPARE(stage.text("leCode"), QStringLiteral("1"));
    }

    void saveRefusedDuringRun()
    {
        TypeStage stage;
        ghVehicleComposition.insert(1, compositionOf(1, {13}));
        stage.editor->openWindow();
        stage.selectRow(12);
        stage.widget<QLineEdit>("leLength")->setText(QStringLiteral("30"));
        gNetDisplayConfig.mbSimuRunning = true;
        ShellTest::MessageRecorder boxes;
        stage.click("btnSave");
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.first().title, QStringLiteral("提示信息"));
        QCOMPARE(boxes.messages.first().text, QStringLiteral("仿真进行中, 不可修改！"));
        QVERIFY(stage.editor->isVisible());
        QCOMPARE(ghVehicleType.value(13).Length, 17.0);
        // Once the run has stopped the same edits are published.
        gNetDisplayConfig.mbSimuRunning = false;
        stage.click("btnSave");
        QCOMPARE(ghVehicleType.value(13).Length, 30.0);
    }
};

QUOREL_TEST_MAIN(TestVehicleTypeEditor)
#include "tst_VehicleTypeEditor.moc"
