// The pop-up switch of the message seam: only an absent key, null or a real
// true let a box through; anything else written into config.json keeps every
// box away, and the caller gets 0 without any handler being asked.
#include "VELK_DB/log/MessageSeam.h"

#include "VelkInterfaces/VelkInterface.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtTest/QTest>

namespace {

class SeamConfigInterface : public VelkInterface
{
public:
    QJsonObject config() override { return mConfig; }
    QJsonObject mConfig;
};

} // namespace

class TestMessageSeam : public QObject
{
    Q_OBJECT

private:
    SeamConfigInterface mInterface;

private slots:
    void init() { gpVelkInterface = &mInterface; }

    void cleanup()
    {
        MessageSeam::setHandler({});
        gpVelkInterface = nullptr;
        mInterface.mConfig = QJsonObject();
    }

    void popupSwitch_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("key absent") << false << QJsonValue() << true;
        QTest::newRow("null") << true << QJsonValue() << true;
        QTest::newRow("true") << true << QJsonValue(true) << true;
        QTest::newRow("false") << true << QJsonValue(false) << false;
        QTest::newRow("the number 1") << true << QJsonValue(1) << false;
        QTest::newRow("the number 0") << true << QJsonValue(0) << false;
        QTest::newRow("the text true") << true << QJsonValue(QStringLiteral("true")) << false;
        QTest::newRow("the text false") << true << QJsonValue(QStringLiteral("false")) << false;
        QTest::newRow("empty text") << true << QJsonValue(QString()) << false;
        QTest::newRow("an object") << true << QJsonValue(QJsonObject{{QStringLiteral("on"), true}}) << false;
        QTest::newRow("an array") << true << QJsonValue(QJsonArray{true}) << false;
    }

    void popupSwitch()
    {
        QFETCH(bool, present);
        QFETCH(QJsonValue, value);
        QFETCH(bool, allowed);
        if (present)
            mInterface.mConfig.insert(QStringLiteral("__allowspopup"), value);
        QCOMPARE(MessageSeam::popupsAllowedBy(mInterface.mConfig.value(QStringLiteral("__allowspopup"))), allowed);
        QCOMPARE(MessageSeam::popupsAllowed(), allowed);

        // A box goes to the handler only when allowed; else the answer is 0.
        int asked = 0;
        MessageSeam::setHandler([&asked](const MessageSeam::Message&) {
            ++asked;
            return int(QMessageBox::Yes);
        });
        MessageSeam::Message message;
        message.title = QStringLiteral("提示");
        message.text = QStringLiteral("是否保存？");
        message.buttons = QMessageBox::Yes | QMessageBox::No;
        QCOMPARE(MessageSeam::exec(message), allowed ? int(QMessageBox::Yes) : 0);
        QCOMPARE(asked, allowed ? 1 : 0);
    }

    // Without a root interface there is no configuration to switch pop-ups off.
    void noInterfaceAllows()
    {
        gpVelkInterface = nullptr;
        QVERIFY(MessageSeam::popupsAllowed());
    }
};

QUOREL_TEST_MAIN(TestMessageSeam)
#include "tst_MessageSeam.moc"
