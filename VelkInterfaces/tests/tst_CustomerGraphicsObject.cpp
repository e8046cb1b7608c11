#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QGraphicsScene>


namespace {

// A model or zone item that overrides nothing.
class BareItem : public CustomerGraphicsObject
{
public:
    using CustomerGraphicsObject::CustomerGraphicsObject;
    using CustomerGraphicsObject::extension;
};

} // namespace

class TestCustomerGraphicsObject : public QObject
{
    Q_OBJECT

private slots:
    void bareItemAnswers();
    void bareItemLivesInSceneWithoutShape();
    void childFollowsParentItem();
    void calcFontSize_data();
    void calcFontSize();
};

void TestCustomerGraphicsObject::bareItemAnswers()
{
    BareItem item;
    QCOMPARE(item.type(), 66536);
    QCOMPARE(item.identification(), -1L);
    QVERIFY(item.tableName().isEmpty());
    QCOMPARE(item.distToStartPoint(), 0.0);
    QCOMPARE(item.length(), 0.0);
    QVERIFY(item.road() == nullptr);
    QVERIFY(item.copyThis(7, true) == nullptr);

    // Writing the row succeeds without touching the connection, which need not be open.
    QSqlDatabase closed;
    QVERIFY(!closed.isOpen());
    QVERIFY(item.insertRecord(closed));

    QVERIFY(!item.extension(QVariant(1)).isValid());

    // The item carries its meta-object, so it is found as what it is.
    QObject* asObject = &item;
    QCOMPARE(qobject_cast<CustomerGraphicsObject*>(asObject), &item);
    QCOMPARE(QString::fromLatin1(item.metaObject()->className()),
             QStringLiteral("CustomerGraphicsObject"));
}

// Without a derived shape the item occupies nothing: it is in the scene's list
// but no point hits it and rendering the scene draws nothing.
void TestCustomerGraphicsObject::bareItemLivesInSceneWithoutShape()
{
    QGraphicsScene scene(0, 0, 40, 40);
    auto* item = new BareItem;
    scene.addItem(item);
    item->setPos(20, 20);

    QCOMPARE(scene.items().size(), 1);
    QVERIFY(item->boundingRect().isNull());
    QVERIFY(item->shape().isEmpty());
    QVERIFY(scene.items(QPointF(20, 20)).isEmpty());

    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), QColor(Qt::white).rgb());
}

// The constructor hands the parent item on: a child goes with its parent.
void TestCustomerGraphicsObject::childFollowsParentItem()
{
    QGraphicsScene scene;
    auto* parent = new BareItem;
    scene.addItem(parent);
    QPointer<BareItem> child = new BareItem(parent);
    QCOMPARE(child->parentItem(), parent);
    QCOMPARE(child->scene(), &scene);
    delete parent;
    QVERIFY(child.isNull());
}

void TestCustomerGraphicsObject::calcFontSize_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("expected");
    QTest::newRow("below one is raised to one") << 0.3 << 1.0;
    QTest::newRow("zero") << 0.0 << 1.0;
    QTest::newRow("negative") << -4.0 << 1.0;
    QTest::newRow("exactly one") << 1.0 << 1.0;
    QTest::newRow("ordinary size is kept") << 12.0 << 12.0;
}

void TestCustomerGraphicsObject::calcFontSize()
{
    QFETCH(double, size);
    QFETCH(double, expected);
    QCOMPARE(BareItem().calcFontSize(size), expected);
}

QUOREL_TEST_MAIN(TestCustomerGraphicsObject)
#include "tst_CustomerGraphicsObject.moc"
