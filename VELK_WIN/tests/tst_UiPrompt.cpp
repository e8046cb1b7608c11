#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/settings/CustomInputDialog.h"
#include "VELK_WIN/settings/CustomMessageBox.h"

#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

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
        MessageSeam::setHandler({});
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

    void windowBoxesGoThroughTheMessageSeam_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("handlerAnswer");
        QTest::addColumn<int>("answer");
        QTest::newRow("a warning answered") << int(UiPrompt::Kind::Warning) << int(QMessageBox::Warning)
                                            << int(QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("a question answered") << int(UiPrompt::Kind::Question) << int(QMessageBox::Question)
                                             << int(QMessageBox::Yes) << int(QMessageBox::Yes);
        QTest::newRow("the system's box has no icon") << int(UiPrompt::Kind::Custom) << int(QMessageBox::NoIcon)
                                                      << int(QMessageBox::No) << int(QMessageBox::No);
        // A seam that showed nothing answers 0: the box counts as confirmed.
        QTest::newRow("nothing shown") << int(UiPrompt::Kind::Critical) << int(QMessageBox::Critical) << 0
                                       << int(QMessageBox::Yes);
    }

    void windowBoxesGoThroughTheMessageSeam()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QFETCH(int, handlerAnswer);
        QFETCH(int, answer);
        QList<MessageSeam::Message> shown;
        MessageSeam::setHandler([&](const MessageSeam::Message& message) {
            shown << message;
            return handlerAnswer;
        });
        QWidget parent;
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind(kind);
        box.parent = &parent;
        box.title = QStringLiteral("title");
        box.text = QStringLiteral("text");
        box.buttons = QMessageBox::Yes | QMessageBox::No;
        QCOMPARE(UiPrompt::message(box), answer);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(int(shown.first().icon), icon);
        QCOMPARE(shown.first().title, box.title);
        QCOMPARE(shown.first().text, box.text);
        QCOMPARE(shown.first().buttons, box.buttons);
        QCOMPARE(shown.first().parent, &parent);
    }

    void suppressedBoxesNeverReachTheSeam_data()
    {
        QTest::addColumn<bool>("optional");
        QTest::newRow("optional") << true;
        QTest::newRow("must be seen") << false;
    }

    void suppressedBoxesNeverReachTheSeam()
    {
        QFETCH(bool, optional);
        int nShown = 0;
        MessageSeam::setHandler([&nShown](const MessageSeam::Message&) {
            ++nShown;
            return int(QMessageBox::No);
        });
        gJsonConfig = QJsonObject{{"__allowspopup", false}};
        UiPrompt::Message box;
        box.kind = UiPrompt::Kind::Warning;
        box.buttons = QMessageBox::Yes | QMessageBox::No;
        box.optional = optional;
        // Optional: not shown, confirmed. Must be seen: shown past the seam,
        // which shows nothing while boxes are switched off (headless here).
        QCOMPARE(UiPrompt::message(box), int(QMessageBox::Yes));
        QCOMPARE(nShown, 0);
    }

    void presentAnswersTheSeamsBoxes_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("kind");
        QTest::newRow("information") << int(QMessageBox::Information) << int(UiPrompt::Kind::Information);
        QTest::newRow("warning") << int(QMessageBox::Warning) << int(UiPrompt::Kind::Warning);
        QTest::newRow("critical") << int(QMessageBox::Critical) << int(UiPrompt::Kind::Critical);
        QTest::newRow("question") << int(QMessageBox::Question) << int(UiPrompt::Kind::Question);
        QTest::newRow("no icon: the system's box") << int(QMessageBox::NoIcon) << int(UiPrompt::Kind::Custom);
    }

    void presentAnswersTheSeamsBoxes()
    {
        QFETCH(int, icon);
        QFETCH(int, kind);
        MessageSeam::Message message;
        message.title = QStringLiteral("t");
        message.text = QStringLiteral("library text");
        message.icon = QMessageBox::Icon(icon);
        message.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Headless and unanswered: not shown, confirmed.
        QCOMPARE(UiPrompt::present(message), int(QMessageBox::Ok));

        QList<UiPrompt::Message> asked;
        UiPrompt::setMessageAnswerer([&asked](const UiPrompt::Message& box) {
            asked << box;
            return int(QMessageBox::Cancel);
        });
        QCOMPARE(UiPrompt::present(message), int(QMessageBox::Cancel));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(int(asked.first().kind), kind);
        QCOMPARE(asked.first().title, message.title);
        QCOMPARE(asked.first().text, message.text);
        QCOMPARE(asked.first().buttons, message.buttons);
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

    // The shared input dialogs: one per kind under either name; choices are
    // replaced, never added to.
    void inputDialogsAreSharedAndChoicesReplaced()
    {
        CustomInputDialog* choice = CustomInputDialog::choiceInstance(nullptr);
        QCOMPARE(choice, CustomInputDialog::instanceWithChoice(nullptr));
        QCOMPARE(CustomInputDialog::numberInstance(nullptr), CustomInputDialog::instanceWithReal(nullptr));
        QCOMPARE(CustomInputDialog::numberInstance(nullptr)->kind(), CustomInputDialog::RealKind);
        QList<int> codes;
        for (int code = 1; code <= 13; ++code)
            codes << code;
        choice->setLabelsAndChoices(QStringLiteral("name"), QStringLiteral("car"), QStringLiteral("base"), codes, 4);
        choice->setLabelsAndChoices(QStringLiteral("name"), QStringLiteral("bus"), QStringLiteral("base"), codes, 7);
        auto* box = choice->findChild<QComboBox*>(QStringLiteral("cbxChoice"));
        QCOMPARE(box->count(), 13);
        QCOMPARE(choice->choiceText(), QStringLiteral("7"));
        QCOMPARE(choice->text(), QStringLiteral("bus"));
    }
};

QUOREL_TEST_MAIN(TestUiPrompt)
#include "tst_UiPrompt.moc"
