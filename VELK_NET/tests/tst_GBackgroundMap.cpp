// The background image item: its rectangle under the scale factor, the
// integer rectangle it is drawn into, and painting skipped while the network
// record is busy, and changes while it is shown in a scene.

#include "VELK_DB/records/Net.h"
#include "VELK_NET/scene/GBackgroundMap.h"

#include "tests/common/QuorelTest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QStyleOptionGraphicsItem>

namespace {

QPixmap filled(int width, int height)
{
    QPixmap image(width, height);
    image.fill(Qt::red);
    return image;
}

// Paints the item with its origin at the centre of a black 20 x 20 image.
QImage paintCentred(GBackgroundMap& map)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(10, 10);
    QStyleOptionGraphicsItem option;
    map.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

} // namespace

class TestGBackgroundMap : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gNet.mbBackgroundUpdating = false; }

    void rectangleFollowsTheScale_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("1000 x 600 at 1") << QSize(1000, 600) << 1.0 << QRectF(-500, -300, 1000, 600);
        QTest::newRow("1000 x 600 at 2.5") << QSize(1000, 600) << 2.5 << QRectF(-1250, -750, 2500, 1500);
        QTest::newRow("3 x 3 at 1, not truncated") << QSize(3, 3) << 1.0 << QRectF(-1.5, -1.5, 3, 3);
        QTest::newRow("no image") << QSize() << 2.0 << QRectF();
    }
    void rectangleFollowsTheScale()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, factor);
        QFETCH(QRectF, expected);
        GBackgroundMap map;
        if (pixels.isValid())
            map.setPixmap(filled(pixels.width(), pixels.height()));
        map.setScaleFactor(factor);
        QCOMPARE(map.boundingRect(), expected);
        QCOMPARE(map.pixmapRect(), expected);
    }

    void nonPositiveFactorsAreIgnored_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
    }
    void nonPositiveFactorsAreIgnored()
    {
        QFETCH(double, factor);
        GBackgroundMap map;
        map.setScaleFactor(2.0);
        map.setScaleFactor(factor);
        QCOMPARE(map.scaleFactor(), 2.0);
    }

    void drawnIntoTheTruncatedRectangle()
    {
        GBackgroundMap map;
        map.setPixmap(filled(3, 3));
        const QImage image = paintCentred(map);
        // (-1, -1, 3, 3) around the origin at (10, 10).
        for (int x : {9, 10, 11})
            QCOMPARE(image.pixelColor(x, 9), QColor(Qt::red));
        QCOMPARE(image.pixelColor(8, 9), QColor(Qt::black));
        QCOMPARE(image.pixelColor(12, 11), QColor(Qt::black));
        QCOMPARE(image.pixelColor(11, 12), QColor(Qt::black));
        QVERIFY(!map.isPainting());
    }

    void nothingDrawnWhileTheNetworkIsBusy()
    {
        GBackgroundMap map;
        map.setPixmap(filled(3, 3));
        gNet.mbBackgroundUpdating = true;
        const QImage image = paintCentred(map);
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::black));
        QVERIFY(!map.isPainting());
        gNet.mbBackgroundUpdating = false;
        QCOMPARE(paintCentred(map).pixelColor(10, 10), QColor(Qt::red));
    }

    // In a Qt scene a new factor or pixmap announces the item's geometry,
    // which asks for the bounding rectangle while the writer holds the lock.
    void changedWhileShownInAScene()
    {
        QGraphicsScene scene;
        auto* map = new GBackgroundMap;
        scene.addItem(map);
        map->setPixmap(filled(10, 6));
        map->setScaleFactor(2.0);
        QCOMPARE(map->sceneBoundingRect(), QRectF(-10, -6, 20, 12));
        {
            QWriteLocker lock(&map->imageLock());
            map->setPixmap(filled(4, 4));
        }
        QCOMPARE(map->sceneBoundingRect(), QRectF(-4, -4, 8, 8));
        {
            QWriteLocker lock(&map->imageLock());
            map->setPixmap(QPixmap());
        }
        QVERIFY(map->boundingRect().isEmpty());
    }
};

QUOREL_TEST_MAIN(TestGBackgroundMap)
#include "tst_GBackgroundMap.moc"
