// The run settings editor driven through its widgets on a temporary network
// file: the duration and its no-limit box, the speed-up validator, the
// refused factors, the offered thread counts, the run lock, Return and
// Escape, and the row written into the file and read back.

#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "tst_shell_fixture.h"

#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

// The run settings as a test leaves them for the next one.
void resetSimuConfig()
{
    gSimuConfig.inital();
    gSimuConfig.mSimuTimeInterval = 0;
    gSimuConfig.mbRecordTrace = false;
    gSimuConfig.mbRecordPedestrianTrace = false;
    gSimuConfig.mbAutoAcce = false;
    gSimuConfig.setAcceMultiples(1);
    gSimuConfig.mSimuAccuracy = 20;
    gSimuConfig.mRandSeed = 0;
    gSimuConfig.mThreadCount = 1;
}

// A network file opened as gDB and the editor on it.
class SettingsStage
{
public:
    SettingsStage()
    {
        resetSimuConfig();
        ok = file.open();
        editor.reset(new SimulateConfigurationEditor(nullptr));
    }
    ~SettingsStage()
    {
        editor.reset();
        resetSimuConfig();
    }

    template <typename T>
    T* widget(const char* name) const
    {
        T* found = editor->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QLineEdit* duration() const { return widget<QLineEdit>("leSimuInterval"); }
    QCheckBox* noLimit() const { return widget<QCheckBox>("ckbNotLimit"); }
    QLineEdit* speedUp() const { return widget<QLineEdit>("leAcceMutiplesMax"); }
    void click(const char* button) const { QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton); }
    QVariant stored(const char* column) const
    {
        QSqlQuery query(gDB);
        if (!query.exec(QStringLiteral("select %1 from SimulateConfiguration").arg(QLatin1String(column)))
            || !query.next())
            return QVariant();
        return query.value(0);
    }

    ApiFixture::NetFile file;
    bool ok = false;
    std::unique_ptr<SimulateConfigurationEditor> editor;
};

} // namespace

class TestSimuSettingsEditor : public QObject
{
    Q_OBJECT

private slots:
    void durationDecidesNoLimitBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("noLimit");
        QTest::newRow("a duration") << QStringLiteral("600") << false;
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("cleared") << QString() << true;
        QTest::newRow("not a number") << QStringLiteral("abc") << true;
    }
    void durationDecidesNoLimitBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, noLimit);
        SettingsStage stage;
        QVERIFY(stage.ok);
        stage.editor->openWindow();
        QVERIFY(stage.noLimit()->isChecked());
        stage.duration()->setText(QStringLiteral("1"));
        QVERIFY(!stage.noLimit()->isChecked());
        stage.duration()->setText(typed);
        QCOMPARE(stage.noLimit()->isChecked(), noLimit);
    }

    void noLimitBoxClickedWritesZero()
    {
        SettingsStage stage;
        gSimuConfig.mSimuTimeInterval = 3600;
        stage.editor->openWindow();
        QCOMPARE(stage.duration()->text(), QStringLiteral("3600"));
        QVERIFY(!stage.noLimit()->isChecked());
        QTest::mouseClick(stage.noLimit(), Qt::LeftButton);
        QCOMPARE(stage.duration()->text(), QStringLiteral("0"));
        QVERIFY(stage.noLimit()->isChecked());
        // Unchecking by click leaves the text alone.
        QTest::mouseClick(stage.noLimit(), Qt::LeftButton);
        QCOMPARE(stage.duration()->text(), QStringLiteral("0"));
        QVERIFY(!stage.noLimit()->isChecked());
    }

    void speedUpValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("25") << QStringLiteral("25") << true;
        QTest::newRow("100") << QStringLiteral("100") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("leading zero") << QStringLiteral("01") << false;
        QTest::newRow("a fraction") << QStringLiteral("2.5") << false;
    }
    void speedUpValidator()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        SettingsStage stage;
        const QValidator* validator = stage.speedUp()->validator();
        QVERIFY(validator);
        int pos = 0;
        QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, acceptable);
    }

    void accuracyAndSeedLimits()
    {
        SettingsStage stage;
        auto* accuracy = stage.widget<QSpinBox>("spbAccuracy");
        accuracy->setValue(1);
        QCOMPARE(accuracy->value(), 2);
        accuracy->setValue(51);
        QCOMPARE(accuracy->value(), 50);
        auto* seed = stage.widget<QLineEdit>("leRandSeed");
        seed->clear();
        QTest::keyClicks(seed, QStringLiteral("123456"));
        QCOMPARE(seed->text(), QStringLiteral("1234"));
    }

    void offeredThreadCount_data()
    {
        QTest::addColumn<int>("ideal");
        QTest::addColumn<int>("offered");
        QTest::newRow("eight reported") << 8 << 7;
        QTest::newRow("two reported") << 2 << 1;
        QTest::newRow("one reported") << 1 << 1;
        QTest::newRow("none reported") << 0 << 1;
    }
    void offeredThreadCount()
    {
        QFETCH(int, ideal);
        QFETCH(int, offered);
        QCOMPARE(SimulateConfigurationEditor::offeredThreadCount(ideal), offered);
    }

    // A stored count the box does not offer becomes a usable one, never 0.
    void storedThreadCountIsUsable_data()
    {
        const int offered = SimulateConfigurationEditor::offeredThreadCount(QThread::idealThreadCount());
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("saved");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("the most offered") << offered << offered;
        QTest::newRow("above the offered") << offered + 40 << offered;
        QTest::newRow("zero") << 0 << 1;
    }
    void storedThreadCountIsUsable()
    {
        QFETCH(int, stored);
        QFETCH(int, saved);
        SettingsStage stage;
        gSimuConfig.mThreadCount = stored;
        stage.editor->openWindow();
        auto* threads = stage.widget<QComboBox>("cbxThreadCount");
        QCOMPARE(threads->count(), SimulateConfigurationEditor::offeredThreadCount(QThread::idealThreadCount()));
        QCOMPARE(threads->currentText(), QString::number(saved));
        stage.click("btnSave");
        QCOMPARE(gSimuConfig.mThreadCount, saved);
    }

    void saveWritesRecordAndFile()
    {
        SettingsStage stage;
        QVERIFY(stage.ok);
        gSimuConfig.mVehiQueueDataInterval = 60;
        stage.editor->openWindow();
        QSignalSpy changed(stage.editor.get(), &SimulateConfigurationEditor::simulateConfigChanged);
        stage.duration()->setText(QStringLiteral("7200"));
        stage.widget<QRadioButton>("rbtnRecordTraceYes")->setChecked(true);
        stage.widget<QRadioButton>("rbtnRecordPedestrianTraceYes")->setChecked(true);
        stage.speedUp()->setText(QStringLiteral("25"));
        stage.widget<QSpinBox>("spbAccuracy")->setValue(10);
        stage.widget<QLineEdit>("leRandSeed")->setText(QStringLiteral("4321"));
        stage.click("btnSave");

        QCOMPARE(changed.count(), 1);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(gSimuConfig.mSimuTimeInterval, 7200);
        QVERIFY(gSimuConfig.mbRecordTrace);
        QVERIFY(gSimuConfig.mbRecordPedestrianTrace);
        QCOMPARE(gSimuConfig.mAcceMultiples.load(), 25.0);
        QCOMPARE(gSimuConfig.mSimuAccuracy, 10);
        QCOMPARE(gSimuConfig.mRandSeed, 4321);

        QCOMPARE(stage.stored("recordTrace").toString(), QStringLiteral("T"));
        QCOMPARE(stage.stored("acceMultiples").toInt(), 25);
        SimulateConfiguration read;
        QVERIFY(DBTools::selectSimuConfiguration(gDB, gNet.id(), read));
        QCOMPARE(read.mSimuTimeInterval, 7200);
        QVERIFY(read.mbRecordTrace);
        QVERIFY(read.mbRecordPedestrianTrace);
        QCOMPARE(read.acceMultiples(), 25);
        QCOMPARE(read.mSimuAccuracy, 10);
        QCOMPARE(read.mRandSeed, 4321);
        QCOMPARE(read.mVehiQueueDataInterval, 60);

        // Reopened, the form shows what was saved.
        stage.editor->openWindow();
        QCOMPARE(stage.duration()->text(), QStringLiteral("7200"));
        QCOMPARE(stage.speedUp()->text(), QStringLiteral("25"));
        QVERIFY(stage.widget<QRadioButton>("rbtnRecordTraceYes")->isChecked());
    }

    void noLimitSavesZeroWhateverTheField()
    {
        SettingsStage stage;
        stage.editor->openWindow();
        stage.duration()->setText(QStringLiteral("900"));
        stage.noLimit()->setChecked(true);
        stage.click("btnSave");
        QCOMPARE(gSimuConfig.mSimuTimeInterval, 0);
        QCOMPARE(stage.stored("simuTimeInterval").toInt(), 0);
    }

    void emptyOrZeroSpeedUpRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("zero") << QStringLiteral("0");
    }
    void emptyOrZeroSpeedUpRefused()
    {
        QFETCH(QString, text);
        SettingsStage stage;
        gSimuConfig.setAcceMultiples(3);
        gSimuConfig.mSimuTimeInterval = 120;
        stage.editor->openWindow();
        QSignalSpy changed(stage.editor.get(), &SimulateConfigurationEditor::simulateConfigChanged);
        ShellTest::MessageRecorder boxes;
        stage.duration()->setText(QStringLiteral("500"));
        // Set directly: the validator lets an empty field stand as unfinished.
        stage.speedUp()->setText(text);
        stage.click("btnSave");

        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.first().title, QStringLiteral("提示"));
        QCOMPARE(boxes.messages.first().text, QStringLiteral("最大加速倍数须为正整数"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(stage.editor->isVisible());
        QCOMPARE(gSimuConfig.mAcceMultiples.load(), 3.0);
        QCOMPARE(gSimuConfig.mSimuTimeInterval, 120);
    }

    void failedWriteIsReported()
    {
        SettingsStage stage;
        QVERIFY(stage.ok);
        QVERIFY(stage.file.exec({QStringLiteral("drop table SimulateConfiguration")}));
        stage.editor->openWindow();
        QSignalSpy changed(stage.editor.get(), &SimulateConfigurationEditor::simulateConfigChanged);
        ShellTest::MessageRecorder boxes;
        stage.speedUp()->setText(QStringLiteral("4"));
        stage.click("btnSave");

        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.first().kind, UiPrompt::Kind::Critical);
        QCOMPARE(boxes.messages.first().title, QStringLiteral("错误信息"));
        QVERIFY(boxes.messages.first().text.startsWith(QStringLiteral("仿真参数未能写入路网文件。")));
        // In force for this session all the same.
        QCOMPARE(gSimuConfig.mAcceMultiples.load(), 4.0);
        QCOMPARE(changed.count(), 1);
    }

    void runLock_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("lockedDuringRun");
        QTest::newRow("duration") << QStringLiteral("leSimuInterval") << true;
        QTest::newRow("no-limit box") << QStringLiteral("ckbNotLimit") << true;
        QTest::newRow("vehicle trace") << QStringLiteral("rbtnRecordTraceYes") << true;
        QTest::newRow("accuracy") << QStringLiteral("spbAccuracy") << true;
        QTest::newRow("seed") << QStringLiteral("leRandSeed") << true;
        QTest::newRow("threads") << QStringLiteral("cbxThreadCount") << true;
        QTest::newRow("pedestrian trace") << QStringLiteral("rbtnRecordPedestrianTraceYes") << false;
        QTest::newRow("speed-up") << QStringLiteral("leAcceMutiplesMax") << false;
        QTest::newRow("save") << QStringLiteral("btnSave") << false;
        QTest::newRow("cancel") << QStringLiteral("btnCancel") << false;
    }
    void runLock()
    {
        QFETCH(QString, name);
        QFETCH(bool, lockedDuringRun);
        SettingsStage stage;
        stage.editor->openWindow();
        QWidget* widget = stage.editor->findChild<QWidget*>(name);
        QVERIFY(widget);
        stage.editor->setSimuRunning(true);
        QCOMPARE(widget->isEnabled(), !lockedDuringRun);
        stage.editor->setSimuRunning(false);
        QVERIFY(widget->isEnabled());
    }

    void threadAndAccuracySwitches()
    {
        SettingsStage stage;
        stage.editor->setCbxThreadCountEnabled(false);
        stage.editor->setSpbAcuracyEnabled(false);
        QVERIFY(!stage.widget<QComboBox>("cbxThreadCount")->isEnabled());
        QVERIFY(!stage.widget<QSpinBox>("spbAccuracy")->isEnabled());
        stage.editor->setCbxThreadCountEnabled(true);
        stage.editor->setSpbAcuracyEnabled(true);
        QVERIFY(stage.widget<QComboBox>("cbxThreadCount")->isEnabled());
        QVERIFY(stage.widget<QSpinBox>("spbAccuracy")->isEnabled());
    }

    void returnSavesEscapeCloses()
    {
        SettingsStage stage;
        stage.editor->openWindow();
        QSignalSpy changed(stage.editor.get(), &SimulateConfigurationEditor::simulateConfigChanged);
        stage.speedUp()->setText(QStringLiteral("7"));
        QTest::keyRelease(stage.editor.get(), Qt::Key_Escape);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(gSimuConfig.mAcceMultiples.load(), 1.0);

        stage.editor->openWindow();
        stage.speedUp()->setText(QStringLiteral("7"));
        // The keypad's Enter does not save.
        QTest::keyRelease(stage.editor.get(), Qt::Key_Enter);
        QVERIFY(stage.editor->isVisible());
        QTest::keyRelease(stage.editor.get(), Qt::Key_Return);
        QVERIFY(!stage.editor->isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(gSimuConfig.mAcceMultiples.load(), 7.0);
    }

    void reopensWithLastGeometry()
    {
        SettingsStage stage;
        stage.editor->openWindow();
        stage.editor->resize(520, 760);
        stage.editor->close();
        stage.editor->resize(100, 100);
        stage.editor->openWindow();
        QCOMPARE(stage.editor->size(), QSize(520, 760));
        QCOMPARE(stage.editor->windowTitle(), QStringLiteral("仿真参数配置"));
    }
};

QUOREL_TEST_MAIN(TestSimuSettingsEditor)
#include "tst_SimuSettingsEditor.moc"
