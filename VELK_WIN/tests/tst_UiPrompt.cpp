#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/settings/CustomMessageBox.h"

#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtWidgets/QAbstractButton>

Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class TestUiPrompt : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        gJsonConfig = QJsonObject();
        UiPrompt::setMessageAnswerer({});
        UiPrompt::setFileAnswerer({});
    }

    void popupSwitch_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("key absent") << QJsonObject() << true;
        QTest::newRow("null") << QJsonObject{{"__allowspopup", QJsonValue()}} << true;
        QTest::newRow("true") << QJsonObject{{"__allowspopup", true}} << true;
        QTest::newRow("false") << QJsonObject{{"__allowspopup", false}} << false;
        QTest::newRow("a number is not true") << QJsonObject{{"__allowspopup", 1}} << false;
        QTest::newRow("text is not true") << QJsonObject{{"__allowspopup", "true"}} << false;
    }

    void popupSwitch()
    {
        QFETCH(QJsonObject, config);
        QFETCH(bool, allowed);
        gJsonConfig = config;
        QCOMPARE(UiPrompt::popupsAllowed(), allowed);
    }

    void boxNotShownAnswersAsConfirmed_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("a question") << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                                    << int(QMessageBox::NoButton) << int(QMessageBox::Yes);
        QTest::newRow("save before closing") << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                             << int(QMessageBox::NoButton) << int(QMessageBox::Yes);
        QTest::newRow("ok and cancel") << (QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::NoButton)
                                       << int(QMessageBox::Ok);
        QTest::newRow("the box's own default") << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                                               << int(QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("only cancel") << QMessageBox::StandardButtons(QMessageBox::Cancel) << int(QMessageBox::NoButton)
                                     << int(QMessageBox::Cancel);
        QTest::newRow("no buttons") << QMessageBox::StandardButtons() << int(QMessageBox::NoButton)
                                    << int(QMessageBox::Ok);
    }

    void boxNotShownAnswersAsConfirmed()
    {
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Question;
        box.buttons = buttons;
        box.defaultButton = QMessageBox::StandardButton(defaultButton);
        // Suppressed by the configuration, and (headless) not shown either way.
        gJsonConfig = QJsonObject{{"__allowspopup", false}};
        QCOMPARE(UiPrompt::message(box), answer);
        gJsonConfig = QJsonObject();
        QCOMPARE(UiPrompt::message(box), answer);
    }

    void answererTakesEveryBox()
    {
        QList<UiPrompt::Message> asked;
        UiPrompt::setMessageAnswerer([&asked](const UiPrompt::Message& box) {
            asked << box;
            return int(QMessageBox::No);
        });
        // The answerer is asked even when the configuration suppresses boxes.
        gJsonConfig = QJsonObject{{"__allowspopup", false}};
        QCOMPARE(UiPrompt::warning(nullptr, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Yes | QMessageBox::No),
                 int(QMessageBox::No));
        QCOMPARE(UiPrompt::custom(nullptr, QStringLiteral("c"), QStringLiteral("y"), QMessageBox::Yes), int(QMessageBox::No));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).kind, UiPrompt::Kind::Warning);
        QCOMPARE(asked.at(0).text, QStringLiteral("x"));
        QCOMPARE(asked.at(1).kind, UiPrompt::Kind::Custom);
        QCOMPARE(asked.at(1).title, QStringLiteral("c"));
    }

    void choosersAskTheAnswererOrChooseNothing()
    {
        QCOMPARE(UiPrompt::openFileName(nullptr, QStringLiteral("open"), QString(), QStringLiteral("*.velk")), QString());
        UiPrompt::FileRequest seen;
        UiPrompt::setFileAnswerer([&seen](const UiPrompt::FileRequest& request) {
            seen = request;
            return QStringLiteral("/chosen/a.velk");
        });
        QString strFilter = QStringLiteral("B (*.b)");
        QCOMPARE(UiPrompt::saveFileName(nullptr, QStringLiteral("save"), QStringLiteral("/dir"),
                                        QStringLiteral("A (*.a);;B (*.b)"), &strFilter),
                 QStringLiteral("/chosen/a.velk"));
        QCOMPARE(seen.kind, UiPrompt::ChooserKind::SaveFile);
        QCOMPARE(seen.caption, QStringLiteral("save"));
        QCOMPARE(seen.dir, QStringLiteral("/dir"));
        QCOMPARE(seen.selectedFilter, QStringLiteral("B (*.b)"));
        UiPrompt::existingDirectory(nullptr, QStringLiteral("folder"), QStringLiteral("/d"));
        QCOMPARE(seen.kind, UiPrompt::ChooserKind::ExistingDirectory);
    }

    void customBoxLabelsItsButtons_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a notice") << QMessageBox::StandardButtons(QMessageBox::Yes) << QStringList{"是"};
        QTest::newRow("a question") << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                                    << QStringList{"否", "是"};
        QTest::newRow("save before closing") << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                             << QStringList{"取消", "否", "是"};
        QTest::newRow("ok and cancel") << (QMessageBox::Ok | QMessageBox::Cancel) << QStringList{"取消", "确定"};
        QTest::newRow("no buttons shows ok") << QMessageBox::StandardButtons() << QStringList{"确定"};
    }

    void customBoxLabelsItsButtons()
    {
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QStringList, labels);
        CustomMessageBox box(QStringLiteral("title"), QStringLiteral("text"), buttons);
        QStringList shown;
        for (QAbstractButton* pButton : box.buttons())
            shown << pButton->text();
        shown.sort();
        labels.sort();
        QCOMPARE(shown, labels);
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QVERIFY(box.testAttribute(Qt::WA_ShowModal));
    }
};

QUOREL_TEST_MAIN(TestUiPrompt)
#include "tst_UiPrompt.moc"
