// The vehicle composition editor driven through its widgets on a live scene:
// the working copy and its publication on OK, the name and repeated-type
// checks with their boxes, the detail rows and their editors, the departure
// intervals refreshed or dropped on save, and the refusal while a run goes on.

#include "VELK_WIN/editors/settings/VehicleConsEditor.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "VELK_WIN/editors/settings/VehicleConsDetailItemDelegate.h"
#include "VELK_WIN/settings/CustomInputDialog.h"
#include "tst_shell_fixture.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

// Answers the name dialog.
class NameAnswer
{
public:
    NameAnswer(bool accept, QString name = QString())
        : mAccept(accept)
        , mName(std::move(name))
    {
        mPrevious = CustomInputDialog::setAnswerer([this](CustomInputDialog& dialog) {
            title = dialog.windowTitle();
            proposed = dialog.text();
            if (!mName.isNull())
                dialog.setText(mName);
            return mAccept;
        });
    }
    ~NameAnswer() { CustomInputDialog::setAnswerer(mPrevious); }

    QString title;
    QString proposed;

private:
    bool mAccept;
    QString mName;
    CustomInputDialog::Answerer mPrevious;
};

VehicleComposition composition(int code, const QString& name, const QList<QPair<int, double>>& shares)
{
    VehicleComposition result;
    result.vehicleConsCode = code;
    result.name = name;
    for (const auto& share : shares)
        result.details.append({code, share.first, share.second});
    return result;
}

// Three vehicle types, the shared compositions, a scene with one departure
// point, and the editor; the tables and the run flag are restored afterwards.
class ConsStage
{
public:
    ConsStage()
    {
        savedTypes = ghVehicleType;
        savedCompositions = ghVehicleComposition;
        ghVehicleType.clear();
        ghVehicleComposition.clear();
        const QStringList names = {QStringLiteral("小客车"), QStringLiteral("大客车"), QStringLiteral("货车")};
        for (int code = 1; code <= names.size(); ++code) {
            VehicleType type;
            type.vehicleTypeCode = code;
            type.vehicleTypeName = names.at(code - 1);
            ghVehicleType.insert(code, type);
        }
        net.reset(new ApiFixture::ApiNetwork);
        editor.reset(new VehicleConsEditor(nullptr));
    }
    ~ConsStage()
    {
        editor.reset();
        net.reset();
        ghVehicleType = savedTypes;
        ghVehicleComposition = savedCompositions;
        gNetDisplayConfig.mbSimuRunning = false;
    }

    DeparturePoint* departurePoint(const QList<int>& compositionCodes)
    {
        GLink* link = net->addLink({QPointF(0, 0), QPointF(100, 0)}, {3.5});
        auto* record = new DeparturePoint;
        record->departurePointID = 21;
        int id = 100;
        for (int code : compositionCodes) {
            DepartureInterval interval;
            interval.departureIntervalD = ++id;
            interval.interval = 600;
            interval.vehiCount = id;
            interval.vehiCons = ghVehicleComposition.value(code);
            record->intervals.append(interval);
        }
        gpScene->addItemToList(new GDeparturePoint(link, record));
        return record;
    }

    template <typename T>
    T* widget(const char* name) const
    {
        return editor->findChild<T*>(QLatin1String(name));
    }
    QTableWidget* list() const { return widget<QTableWidget>("twVcList"); }
    QStandardItemModel* details() const
    {
        return qobject_cast<QStandardItemModel*>(widget<QTableView>("tvVcdList")->model());
    }
    QString shown() const { return widget<QLabel>("lblID")->text(); }
    void click(const char* name) const { QTest::mouseClick(widget<QPushButton>(name), Qt::LeftButton); }
    void clickRow(int row) const
    {
        const QRect rect = list()->visualItemRect(list()->item(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    QHash<long, VehicleType> savedTypes;
    QHash<long, VehicleComposition> savedCompositions;
    std::unique_ptr<ApiFixture::ApiNetwork> net;
    std::unique_ptr<VehicleConsEditor> editor;
};

} // namespace

class TestVehicleConsEditor : public QObject
{
    Q_OBJECT

private slots:
    void emptyNetworkFirstComposition()
    {
        ConsStage stage;
        stage.editor->openWindow();
        QCOMPARE(stage.editor->windowTitle(), QStringLiteral("车型组成编辑"));
        QCOMPARE(stage.list()->rowCount(), 0);
        QCOMPARE(stage.details()->rowCount(), 0);
        stage.click("btnAddVT");
        QCOMPARE(stage.details()->rowCount(), 0);
        NameAnswer answer(true);
        stage.click("btnAddVC");
        QCOMPARE(answer.title, QStringLiteral("创建车型组成"));
        QCOMPARE(answer.proposed, QStringLiteral("1"));
        QCOMPARE(stage.shown(), QStringLiteral("1"));
        stage.click("btnAddVT");
        QCOMPARE(stage.details()->item(0, 1)->text(), QStringLiteral("小客车"));
        QCOMPARE(stage.details()->item(0, 2)->text(), QStringLiteral("1"));
        stage.click("btnSave");
        QCOMPARE(ghVehicleComposition.size(), 1);
        QCOMPARE(ghVehicleComposition.value(1).name, QStringLiteral("1"));
        QCOMPARE(ghVehicleComposition.value(1).details.size(), 1);
    }

    void newCompositionName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("same name") << QStringLiteral("Mix") << false;
        QTest::newRow("differs in case") << QStringLiteral("mix") << true;
        QTest::newRow("a new name") << QStringLiteral("其它") << true;
    }
    void newCompositionName()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        ConsStage stage;
        ghVehicleComposition.insert(4, composition(4, QStringLiteral("Mix"), {{1, 1.0}}));
        stage.editor->openWindow();
        ShellTest::MessageRecorder boxes;
        NameAnswer answer(true, name);
        stage.click("btnAddVC");
        QCOMPARE(answer.proposed, QStringLiteral("5"));
        QCOMPARE(stage.list()->rowCount(), added ? 2 : 1);
        if (added) {
            QVERIFY(boxes.messages.isEmpty());
            QCOMPARE(stage.shown(), QStringLiteral("5"));
            QCOMPARE(stage.list()->currentRow(), 1);
        } else {
            QCOMPARE(boxes.messages.size(), 1);
            QCOMPARE(boxes.messages.first().title, QStringLiteral("提示信息"));
            QCOMPARE(boxes.messages.first().text, QStringLiteral("存在相同名称的车型组成，请重新设置"));
            QCOMPARE(stage.shown(), QStringLiteral("4"));
        }
    }

    // Two rows of one type in the shown composition: the first row stays.
    void repeatedRowOfShownKeepsFirst()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {}));
        stage.editor->openWindow();
        stage.click("btnAddVT");
        stage.click("btnAddVT");
        stage.details()->item(0, 2)->setData(3.0, Qt::EditRole);
        ShellTest::MessageRecorder boxes;
        stage.click("btnSave");
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(ghVehicleComposition.value(1).details.size(), 1);
        QCOMPARE(ghVehicleComposition.value(1).details.first().proportion, 3.0);
    }

    void storedRepeatedTypeBlocksSave()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {{1, 1.0}}));
        ghVehicleComposition.insert(2, composition(2, QStringLiteral("B"), {{2, 1.0}, {2, 4.0}}));
        const QHash<long, VehicleComposition> before = ghVehicleComposition;
        stage.editor->openWindow();
        QCOMPARE(stage.shown(), QStringLiteral("1"));
        stage.widget<QLineEdit>("leName")->setText(QStringLiteral("renamed"));
        ShellTest::MessageRecorder boxes;
        stage.click("btnSave");
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.first().title, QStringLiteral("提示信息"));
        QCOMPARE(boxes.messages.first().text, QStringLiteral("编号为2的车型组成中存在重复车型"));
        QCOMPARE(boxes.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QVERIFY(stage.editor->isVisible());
        QCOMPARE(ghVehicleComposition.value(1).name, QStringLiteral("A"));
        QCOMPARE(ghVehicleComposition.value(2).details.size(), 2);
    }

    void removedCompositionDropsIntervals()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {{1, 1.0}}));
        ghVehicleComposition.insert(2, composition(2, QStringLiteral("B"), {{2, 1.0}}));
        DeparturePoint* point = stage.departurePoint({1, 2, 1});
        stage.editor->openWindow();
        stage.clickRow(1);
        QCOMPARE(stage.shown(), QStringLiteral("2"));
        stage.click("btnDeleteVC");
        QCOMPARE(stage.list()->rowCount(), 1);
        // The row that became current is shown.
        QCOMPARE(stage.shown(), QStringLiteral("1"));
        stage.details()->item(0, 2)->setData(7.0, Qt::EditRole);
        stage.click("btnSave");

        QVERIFY(!ghVehicleComposition.contains(2));
        QCOMPARE(point->intervals.size(), 2);
        QCOMPARE(point->intervals.at(0).departureIntervalD, 101);
        QCOMPARE(point->intervals.at(1).departureIntervalD, 103);
        QCOMPARE(point->intervals.at(1).vehiCount, 103);
        QCOMPARE(point->intervals.at(1).interval, 600);
        for (const DepartureInterval& interval : point->intervals)
            QCOMPARE(interval.vehiCons.details.first().proportion, 7.0);
    }

    void renameReachesListAndIntervals()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {{1, 1.0}}));
        DeparturePoint* point = stage.departurePoint({1});
        stage.editor->openWindow();
        auto* name = stage.widget<QLineEdit>("leName");
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Ab"));
        QCOMPARE(stage.list()->item(0, 1)->text(), QStringLiteral("Ab"));
        QTest::keyRelease(stage.editor.get(), Qt::Key_Return);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(ghVehicleComposition.value(1).name, QStringLiteral("Ab"));
        QCOMPARE(point->intervals.first().vehiCons.name, QStringLiteral("Ab"));
    }

    void clickingAnotherRowKeepsEdits()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {{1, 1.0}}));
        ghVehicleComposition.insert(2, composition(2, QStringLiteral("B"), {{3, 2.0}}));
        stage.editor->openWindow();
        // The shown row clicked again changes nothing.
        stage.details()->item(0, 1)->setText(QStringLiteral("大客车"));
        stage.clickRow(0);
        QCOMPARE(stage.details()->item(0, 1)->text(), QStringLiteral("大客车"));
        stage.clickRow(1);
        QCOMPARE(stage.shown(), QStringLiteral("2"));
        QCOMPARE(stage.details()->item(0, 1)->text(), QStringLiteral("货车"));
        stage.clickRow(0);
        QCOMPARE(stage.details()->item(0, 1)->text(), QStringLiteral("大客车"));
        // Escape discards every edit.
        QTest::keyRelease(stage.editor.get(), Qt::Key_Escape);
        QCOMPARE(ghVehicleComposition.value(1).details.first().vehicleTypeCode, 1);
    }

    void detailEditors_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("share") << 2 << QStringLiteral("12.5") << QVariant(12.5);
        QTest::newRow("type") << 1 << QStringLiteral("货车") << QVariant(QStringLiteral("货车"));
        QTest::newRow("unknown type") << 1 << QStringLiteral("none") << QVariant(QStringLiteral("小客车"));
    }
    void detailEditors()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QVariant, stored);
        ConsStage stage;   // the network's three types
        QStandardItemModel model(1, 3);
        model.setItem(0, column, new QStandardItem(cell));
        VehicleConsDetailItemDelegate delegate;
        QWidget parent;
        const QModelIndex index = model.index(0, column);
        QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), index);
        delegate.setEditorData(editor, index);
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
            QCOMPARE(spin->text(), QStringLiteral("12.50"));
            QCOMPARE(spin->maximum(), 10000.0);
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            QCOMPARE(combo->count(), 3);
            QCOMPARE(combo->itemText(0), QStringLiteral("小客车"));
            // No match leaves no item selected; the user then picks one.
            if (combo->currentIndex() < 0)
                combo->setCurrentIndex(0);
        }
        delegate.setModelData(editor, &model, index);
        QCOMPARE(model.data(index, Qt::EditRole), stored);
    }

    void deleteDetailRow()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {{1, 1.0}, {2, 2.0}}));
        stage.editor->openWindow();
        auto* view = stage.widget<QTableView>("tvVcdList");
        stage.click("btnDeleteVT");
        QCOMPARE(stage.details()->rowCount(), 2);
        view->setCurrentIndex(stage.details()->index(0, 2));
        stage.click("btnDeleteVT");
        QCOMPARE(stage.details()->rowCount(), 1);
        QCOMPARE(stage.details()->item(0, 1)->text(), QStringLiteral("大客车"));
    }

    void saveRefusedDuringRun()
    {
        ConsStage stage;
        ghVehicleComposition.insert(1, composition(1, QStringLiteral("A"), {{1, 1.0}}));
        DeparturePoint* point = stage.departurePoint({1});
        stage.editor->openWindow();
        stage.click("btnDeleteVC");
        gNetDisplayConfig.mbSimuRunning = true;
        ShellTest::MessageRecorder boxes;
        stage.click("btnSave");
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.first().title, QStringLiteral("提示信息"));
        QCOMPARE(boxes.messages.first().text, QStringLiteral("仿真进行中, 不可修改！"));
        QVERIFY(stage.editor->isVisible());
        QVERIFY(ghVehicleComposition.contains(1));
        QCOMPARE(point->intervals.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestVehicleConsEditor)
#include "tst_VehicleConsEditor.moc"
