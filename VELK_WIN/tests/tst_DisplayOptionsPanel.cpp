#include "VELK_WIN/panels/DisplayConfigurationEditor.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "tests/common/QuorelTest.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace {

// Every offered check box and the flag it mirrors; a null flag is the atomic
// interaction flag.
const QList<QPair<const char*, bool NetDisplayConfig::*>> kDisplayOptionBoxes = {
    {"cbxVehicle_InteractionStatus_DispOrNot", nullptr},
    {"cbxDC_Simu_DispOrNot", &NetDisplayConfig::mbDC_Simu_DispOrNot},
    {"cbxQC_Simu_DispOrNot", &NetDisplayConfig::mbQC_Simu_DispOrNot},
    {"cbxTC_Simu_DispOrNot", &NetDisplayConfig::mbTC_Simu_DispOrNot},
    {"boxSL_Id_DispOrNot", &NetDisplayConfig::mbSL_Id_DispOrNot},
    {"cbxSL_Simu_DispOrNot", &NetDisplayConfig::mbSL_Simu_DispOrNot},
    {"cbxRS_Simu_DispOrNot", &NetDisplayConfig::mbRS_Simu_DispOrNot},
    {"cbxBusS_Simu_DispOrNot", &NetDisplayConfig::mbBusS_Simu_DispOrNot},
    {"cbxTollLane_Simu_DispOrNot", &NetDisplayConfig::mbTollLane_Simu_DispOrNot},
    {"cbxTollLaneLab_Simu_DispOrNot", &NetDisplayConfig::mbTollLaneLab_Simu_DispOrNot},
    {"cbxTollPoint_Simu_DispOrNot", &NetDisplayConfig::mbTollPoint_Simu_DispOrNot},
    {"cbxRoadWorkZoneLogo_DispOrNot", &NetDisplayConfig::mbRoadWorkZoneLogo_DispOrNot},
};

bool flagOf(bool NetDisplayConfig::*flag)
{
    return flag ? gNetDisplayConfig.*flag : gNetDisplayConfig.mbVehicle_Simu_Interaction_DispOrNot.load();
}

void setFlag(bool NetDisplayConfig::*flag, bool value)
{
    if (flag)
        gNetDisplayConfig.*flag = value;
    else
        gNetDisplayConfig.mbVehicle_Simu_Interaction_DispOrNot.store(value);
}

} // namespace

class TestDisplayOptionsPanel : public QObject
{
    Q_OBJECT

private slots:
    void endingTheEditor_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save button") << "btnSave" << true;
        QTest::newRow("return key") << "return" << true;
        QTest::newRow("close button") << "btnClose" << false;
        QTest::newRow("escape key") << "escape" << false;
        QTest::newRow("title bar") << "close" << false;
    }

    void endingTheEditor()
    {
        QFETCH(QString, how);
        QFETCH(bool, saved);
        for (int i = 0; i < kDisplayOptionBoxes.size(); ++i)
            setFlag(kDisplayOptionBoxes[i].second, i % 2 == 0);
        gNetDisplayConfig.mbBusLane_Simu_DispOrNot = true;

        DisplayConfigurationEditor editor;
        QCOMPARE(editor.windowTitle(), uiTextTable()[118]);
        editor.openWindow();
        for (int i = 0; i < kDisplayOptionBoxes.size(); ++i) {
            auto* box = editor.findChild<QCheckBox*>(QLatin1String(kDisplayOptionBoxes[i].first));
            QVERIFY2(box, kDisplayOptionBoxes[i].first);
            QCOMPARE(box->isChecked(), i % 2 == 0);
            box->setChecked(i % 2 != 0);
        }

        if (how.startsWith(QLatin1String("btn")))
            editor.findChild<QPushButton*>(how)->click();
        else if (how == QLatin1String("return"))
            QTest::keyClick(&editor, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&editor, Qt::Key_Escape);
        else
            editor.close();
        QVERIFY(!editor.isVisible());

        for (int i = 0; i < kDisplayOptionBoxes.size(); ++i)
            QCOMPARE(flagOf(kDisplayOptionBoxes[i].second), saved ? i % 2 != 0 : i % 2 == 0);
        QCOMPARE(gNetDisplayConfig.mbBusLane_Simu_DispOrNot, true);

        // A later opening shows the flags as they are, not the unsaved boxes.
        editor.openWindow();
        for (int i = 0; i < kDisplayOptionBoxes.size(); ++i) {
            QCOMPARE(editor.findChild<QCheckBox*>(QLatin1String(kDisplayOptionBoxes[i].first))->isChecked(),
                     flagOf(kDisplayOptionBoxes[i].second));
        }
        editor.close();
    }

    void reopensWhereItWasClosed()
    {
        DisplayConfigurationEditor editor;
        editor.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QSize placed = editor.size() + QSize(60, 50);
        editor.resize(placed);
        editor.closeWindow();
        editor.resize(placed - QSize(30, 30));
        editor.openWindow();
        QCOMPARE(editor.size(), placed);
    }
};

QUOREL_TEST_MAIN(TestDisplayOptionsPanel)
#include "tst_DisplayOptionsPanel.moc"
