#include "VELK_WIN/panels/ColorPrompt.h"
#include "VELK_WIN/panels/NetDisplayEditor.h"
#include "VELK_WIN/panels/NetDisplayEditorItemDelegate.h"
#include "VELK_WIN/panels/NetDisplayEditorTableModel.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "platform/velksupport/FileHelper.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDir>
#include <QtSql/QSqlDatabase>

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using NdpCells = QList<QPair<int, int>>;
Q_DECLARE_METATYPE(NdpCells)

namespace {

QStringList columnTexts(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

template <typename T>
T* widget(NetDisplayEditor& editor, const char* name)
{
    return editor.findChild<T*>(QLatin1String(name));
}

QString writeJson(QTemporaryDir& dir, const QByteArray& text)
{
    const QString strPath = dir.filePath(QStringLiteral("display.json"));
    QFile file(strPath);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return strPath;
}

} // namespace

class TestNetDisplayPanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        LinkType city;
        city.linkTypeID = 1;
        city.typeName = QStringLiteral("城市主干道");
        LinkType highway;
        highway.linkTypeID = 2;
        highway.typeName = QStringLiteral("高速路");
        glLinkType = {city, highway};
        gNetDisplayConfig.init();
        gNetDisplayConfig.mbSimuRunning = false;
        gNetDisplayConfig.linkLimitSpeedColorObj.clear();
        gNetDisplayConfig.mLink_DiyColor_CurrRule = uiTextTable()[311];
        // The colour groups are usable only while their switches are on.
        gNetDisplayConfig.mbLink_DiyColor_DispOrNot = true;
        gNetDisplayConfig.mbVehicle_DiyColor_DispOrNot = true;
    }

    void cleanup()
    {
        UiPrompt::setFileAnswerer({});
        ColorPrompt::setAnswerer({});
        ghVehicleType.clear();
    }

    void thresholdRowsAscendingInShortNotation()
    {
        NetDisplayEditorTableModel model;
        model.loadLimitSpeedColor({{12.7, "#ff0000"}, {3, "#00ff00"}, {12.5, "#0000ff"}, {60, "#123456"},
                                   {1000000, "#abcdef"}});
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), uiTextTable()[321]);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), uiTextTable()[324]);
        QCOMPARE(columnTexts(&model, 1), (QStringList{"3", "12.5", "12.7", "60", "1e+06"}));
        QCOMPARE(model.item(0, 0)->text(), QStringLiteral("#00ff00"));
        QCOMPARE(model.item(0, 0)->background().color(), QColor("#00ff00"));

        NetDisplayEditorTableModel empty;
        empty.loadQueueLengthColor({});
        QCOMPARE(empty.rowCount(), 0);
        QCOMPARE(empty.headerData(1, Qt::Horizontal).toString(), uiTextTable()[326]);
    }

    void vehicleTypesByCodeWithoutSpecialTypes()
    {
        const QList<QPair<int, QString>> types = {{5, "货车"}, {1, "小客车"}, {3, "大客车"},
                                                   {2, gSpecialWords.getWord(QStringLiteral("消防车"))}};
        for (const auto& type : types) {
            VehicleType record;
            record.vehicleTypeCode = type.first;
            record.vehicleTypeName = type.second;
            ghVehicleType.insert(type.first, record);
        }
        NetDisplayEditorTableModel model;
        model.loadVehicleTypeColor({{"大客车", "#ff0000"}});
        QCOMPARE(columnTexts(&model, 1), (QStringList{"小客车", "大客车", "货车"}));
        QCOMPARE(columnTexts(&model, 0), (QStringList{"", "#ff0000", ""}));
        QVERIFY(!model.item(0, 1)->isEnabled());
    }

    void addRowsToAThresholdTable()
    {
        NetDisplayEditor editor;
        editor.openWindow();
        auto* view = widget<QTableView>(editor, "tvLinkColor");
        widget<QPushButton>(editor, "btnAddLinkColor")->click();
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("#FFFFFF"));
        QCOMPARE(view->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("0"));
        QCOMPARE(editor.workingConfig().linkLimitSpeedColorObj, (QMap<double, QString>{{0.0, "#FFFFFF"}}));

        widget<QPushButton>(editor, "btnAddLinkColor")->click();
        QCOMPARE(view->model()->rowCount(), 2);
        QCOMPARE(editor.workingConfig().linkLimitSpeedColorObj.size(), 1);

        // The type rule takes no added rows.
        widget<QComboBox>(editor, "boxLinkColorRule")->setCurrentText(uiTextTable()[310]);
        QVERIFY(!widget<QFrame>(editor, "frameLinkColor")->isEnabled());
        editor.btnAddLinkColor_clicked();
        QCOMPARE(view->model()->rowCount(), glLinkType.size());
    }

    void deleteNeedsExactlyOneCell_data()
    {
        QTest::addColumn<NdpCells>("cells");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("no cell selected") << NdpCells() << 2;
        QTest::newRow("two cells") << NdpCells{{0, 0}, {0, 1}} << 2;
        QTest::newRow("one cell") << NdpCells{{0, 1}} << 1;
    }

    void deleteNeedsExactlyOneCell()
    {
        QFETCH(NdpCells, cells);
        QFETCH(int, rowsLeft);
        gNetDisplayConfig.linkLimitSpeedColorObj = {{30, "#ff0000"}, {60, "#00ff00"}};
        NetDisplayEditor editor;
        editor.openWindow();
        auto* view = widget<QTableView>(editor, "tvLinkColor");
        view->clearSelection();
        for (const auto& cell : cells) {
            const QModelIndex index = view->model()->index(cell.first, cell.second);
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select);
        }
        widget<QPushButton>(editor, "btnDeleteLinkColor")->click();
        QCOMPARE(view->model()->rowCount(), rowsLeft);
        QCOMPARE(editor.workingConfig().linkLimitSpeedColorObj.size(), rowsLeft);
        if (rowsLeft == 1)
            QCOMPARE(editor.workingConfig().linkLimitSpeedColorObj.firstKey(), 60.0);
    }

    void colourPickRebuildsTheTable()
    {
        gNetDisplayConfig.linkLimitSpeedColorObj = {{30, "#ff0000"}, {60, "#00ff00"}};
        NetDisplayEditor editor;
        editor.openWindow();
        auto* view = widget<QTableView>(editor, "tvLinkColor");
        // An added row repeats threshold 60 with its colour.
        editor.btnAddLinkColor_clicked();
        QCOMPARE(view->model()->rowCount(), 3);
        int asked = 0;
        QColor answer;
        ColorPrompt::setAnswerer([&](const ColorPrompt::Request& request) {
            ++asked;
            [&] { QCOMPARE(request.title, uiTextTable()[315]); }();
            return answer;
        });
        emit view->doubleClicked(view->model()->index(0, 1));
        QCOMPARE(asked, 0);
        emit view->doubleClicked(view->model()->index(0, 0));   // cancelled
        QCOMPARE(asked, 1);
        QCOMPARE(columnTexts(view->model(), 1), (QStringList{"30", "60"}));
        answer = QColor("#336699");
        emit view->doubleClicked(view->model()->index(0, 0));
        QCOMPARE(columnTexts(view->model(), 0), (QStringList{"#336699", "#00ff00"}));
        // The working copy changes only at Apply.
        QCOMPARE(editor.workingConfig().linkLimitSpeedColorObj.value(30), QStringLiteral("#ff0000"));
        editor.btnApply_clicked();
        QCOMPARE(gNetDisplayConfig.linkLimitSpeedColorObj.value(30), QStringLiteral("#336699"));
    }

    void routeRuleHasNoTable()
    {
        NetDisplayEditor editor;
        editor.openWindow();
        auto* rule = widget<QComboBox>(editor, "boxVehicleColorRule");
        auto* view = widget<QTableView>(editor, "tvVehicleColor");
        auto* interpolation = widget<QCheckBox>(editor, "boxVehicleColorInterPolation");
        rule->setCurrentText(uiTextTable()[313]);
        interpolation->setChecked(true);
        rule->setCurrentText(uiTextTable()[319]);
        QVERIFY(!view->model());
        QVERIFY(!view->isEnabled());
        QVERIFY(!interpolation->isEnabled());
        QVERIFY(!widget<QFrame>(editor, "frameVehicleColor")->isEnabled());
        rule->setCurrentText(uiTextTable()[312]);
        QVERIFY(view->model());
        QVERIFY(view->isEnabled());
        QVERIFY(!interpolation->isChecked());
    }

    void importAppliesOnlyThePresentKeys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<double>("radius");
        QTest::newRow("only some keys") << QByteArray("{\"mbLink_HideOrNot\": true, \"mVertex_Radius\": 7.5}") << true
                                        << 7.5;
        QTest::newRow("not JSON") << QByteArray("{\"mbLink_HideOrNot\": tru") << false << 3.0;
        QTest::newRow("a JSON array") << QByteArray("[true]") << false << 3.0;
    }

    void importAppliesOnlyThePresentKeys()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, hidden);
        QFETCH(double, radius);
        gNetDisplayConfig.mbLink_HideOrNot = false;
        gNetDisplayConfig.mVertex_Radius = 3.0;
        gNetDisplayConfig.mbLink_Id_DispOrNot = true;
        QTemporaryDir dir;
        const QString strPath = writeJson(dir, text);
        NetDisplayEditor editor;
        editor.openWindow();
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest&) { return strPath; });
        widget<QPushButton>(editor, "btnImport")->click();
        QCOMPARE(widget<QCheckBox>(editor, "boxHideLink")->isChecked(), hidden);
        QCOMPARE(gNetDisplayConfig.mbLink_HideOrNot, false);
        widget<QPushButton>(editor, "btnSure")->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(gNetDisplayConfig.mbLink_HideOrNot, hidden);
        QCOMPARE(gNetDisplayConfig.mVertex_Radius, radius);
        QCOMPARE(gNetDisplayConfig.mbLink_Id_DispOrNot, true);
    }

    void exportWritesTheWorkingCopy()
    {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("out.json"));
        NetDisplayEditor editor;
        editor.openWindow();
        UiPrompt::FileRequest asked;
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest& request) {
            asked = request;
            return strPath;
        });
        widget<QCheckBox>(editor, "boxHideLink")->setChecked(true);   // not applied
        editor.btnAddLinkColor_clicked();
        widget<QPushButton>(editor, "btnExport")->click();
        QCOMPARE(asked.kind, UiPrompt::ChooserKind::SaveFile);
        QCOMPARE(asked.caption, uiTextTable()[309]);
        QVERIFY2(asked.dir.endsWith(QStringLiteral("/netdisplayconfig.json")), qPrintable(asked.dir));
        QCOMPARE(asked.filter, QStringLiteral("QUOREL Files (*.json)"));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(saved.value("mbLink_HideOrNot").toBool(), false);
        const QJsonObject thresholds =
            QJsonDocument::fromJson(saved.value("linkLimitSpeedColorObj").toString().toUtf8()).object();
        QCOMPARE(thresholds.value("0").toString(), QStringLiteral("#FFFFFF"));
    }

    void exportedFileImportsBackWhole()
    {
        gNetDisplayConfig.mbLink_HideOrNot = true;
        gNetDisplayConfig.mLink_Id_Color = QStringLiteral("#123456");
        gNetDisplayConfig.mVertex_Radius = 4.25;
        gNetDisplayConfig.linkLimitSpeedColorObj = {{12.5, "#ff0000"}, {1000000, "#00ff00"}};
        gNetDisplayConfig.mbRoadWorkZoneLogo_DispOrNot = true;
        const QJsonObject before = gNetDisplayConfig.exportJsonObj();
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("all.json"));
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest&) { return strPath; });
        {
            NetDisplayEditor editor;
            editor.openWindow();
            editor.btnExport_clicked();
        }
        gNetDisplayConfig.init();
        NetDisplayEditor editor;
        editor.openWindow();
        editor.btnImport_clicked();
        QCOMPARE(editor.workingConfig().exportJsonObj(), before);
        // Apply keeps every value; colours read back from the tables come in lower case.
        editor.btnApply_clicked();
        QCOMPARE(gNetDisplayConfig.mVertex_Radius, 4.25);
        QCOMPARE(gNetDisplayConfig.mbLink_HideOrNot, true);
        QCOMPARE(gNetDisplayConfig.linkLimitSpeedColorObj, (QMap<double, QString>{{12.5, "#ff0000"}, {1000000, "#00ff00"}}));
    }

    void exportProposesTheNetworkName()
    {
        QTemporaryDir dir;
        const QSqlDatabase oldDb = gDB;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ndp"));
            db.setDatabaseName(dir.filePath(QStringLiteral("harbour.v2.velk")));
            QVERIFY(db.open());
            gDB = db;
            NetDisplayEditor editor;
            editor.openWindow();
            QString proposed;
            UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest& request) {
                proposed = request.dir;
                return QString();
            });
            editor.btnExport_clicked();
            // In the program folder, not beside the network file.
            QCOMPARE(proposed, QDir(FileHelper::appDir()).absolutePath() + QStringLiteral("/harbour.json"));
            gDB = oldDb;
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ndp"));
    }

    void applyStoresTablesOfSwitchedOffColours()
    {
        gNetDisplayConfig.mbLink_DiyColor_DispOrNot = false;
        gNetDisplayConfig.linkLimitSpeedColorObj = {{30, "#ff0000"}};
        NetDisplayEditor editor;
        editor.openWindow();
        QVERIFY(!widget<QWidget>(editor, "groupBoxLinkColor")->isEnabled());
        ColorPrompt::setAnswerer([](const ColorPrompt::Request&) { return QColor("#336699"); });
        auto* view = widget<QTableView>(editor, "tvLinkColor");
        emit view->doubleClicked(view->model()->index(0, 0));
        editor.btnApply_clicked();
        QCOMPARE(gNetDisplayConfig.linkLimitSpeedColorObj, (QMap<double, QString>{{30, "#336699"}}));
        QCOMPARE(gNetDisplayConfig.mbLink_DiyColor_DispOrNot, false);
    }

    void unlistedValuesKeepTheCombos()
    {
        gNetDisplayConfig.mLink_Id_FontSize = 20;
        gNetDisplayConfig.mLink_DiyColor_CurrRule = QStringLiteral("by colour of the sky");
        NetDisplayEditor editor;
        editor.openWindow();
        QCOMPARE(widget<QComboBox>(editor, "boxLinkIdFont")->currentText(), QStringLiteral("1"));
        QCOMPARE(widget<QComboBox>(editor, "boxLinkColorRule")->currentText(), uiTextTable()[310]);
        editor.btnApply_clicked();
        QCOMPARE(gNetDisplayConfig.mLink_Id_FontSize, 1);
    }

    void runningSimulationDisablesTheAreaSwitch()
    {
        gNetDisplayConfig.mbSimuRunning = true;
        NetDisplayEditor editor;
        editor.openWindow();
        QVERIFY(!widget<QCheckBox>(editor, "boxHideConnArea")->isEnabled());
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void cellEditors()
    {
        NetDisplayEditorTableModel model;
        model.loadLimitSpeedColor({{12.5, "#ff0000"}});
        NetDisplayEditorItemDelegateLinkLimitSpeedColor delegate;
        QWidget parent;
        QStyleOptionViewItem option;
        QWidget* colorEditor = delegate.createEditor(&parent, option, model.index(0, 0));
        QVERIFY(qobject_cast<QLabel*>(colorEditor));
        delegate.setEditorData(colorEditor, model.index(0, 0));
        delegate.setModelData(colorEditor, &model, model.index(0, 0));
        QCOMPARE(model.item(0, 0)->text(), QStringLiteral("#ff0000"));

        auto* spin = qobject_cast<QDoubleSpinBox*>(delegate.createEditor(&parent, option, model.index(0, 1)));
        QVERIFY(spin);
        QCOMPARE(spin->maximum(), 99999.0);
        delegate.setEditorData(spin, model.index(0, 1));
        QCOMPARE(spin->value(), 12.5);
        spin->setValue(80.25);
        delegate.setModelData(spin, &model, model.index(0, 1));
        QCOMPARE(model.index(0, 1).data(Qt::EditRole).userType(), int(QMetaType::Double));
        QCOMPARE(model.index(0, 1).data().toDouble(), 80.25);
    }
};

QUOREL_TEST_MAIN(TestNetDisplayPanel)
#include "tst_NetDisplayPanel.moc"
