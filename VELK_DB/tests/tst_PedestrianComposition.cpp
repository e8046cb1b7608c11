#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/pedestrian/PedestrianComposition.h"

#include <QtCore/QDataStream>

Q_DECLARE_METATYPE(QDataStream::FloatingPointPrecision)

namespace {

// (1, 0.6) and (2, 0.4): a 32-bit count, then each type code and its ratio as a
// big-endian IEEE double.
const QByteArray kSampleBytes = QByteArray::fromHex(
    "00000002"
    "00000001" "3fe3333333333333"
    "00000002" "3fd999999999999a");

QList<PedestrianCompositionDetail> sampleDetails()
{
    return {{1, 0.6}, {2, 0.4}};
}

QByteArray encode(const QList<PedestrianCompositionDetail>& details,
                  QDataStream::FloatingPointPrecision precision)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(precision);
    PedestrianComposition::writeDetails(out, details);
    return bytes;
}

} // namespace

class TestPedestrianComposition : public QObject
{
    Q_OBJECT

private slots:
    void encodesToTheStoredLayout_data()
    {
        QTest::addColumn<QDataStream::FloatingPointPrecision>("precision");
        QTest::newRow("stream in double precision") << QDataStream::DoublePrecision;
        QTest::newRow("stream set to single precision") << QDataStream::SinglePrecision;
    }

    void encodesToTheStoredLayout()
    {
        QFETCH(QDataStream::FloatingPointPrecision, precision);
        const QByteArray bytes = encode(sampleDetails(), precision);
        QCOMPARE(bytes.size(), 4 + 2 * 12);
        QCOMPARE(bytes.toHex(), kSampleBytes.toHex());
    }

    void readsBackEqual()
    {
        QList<PedestrianCompositionDetail> details;
        QDataStream in(kSampleBytes);
        PedestrianComposition::readDetails(in, details);
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(details.size(), 2);
        QCOMPARE(details.at(0).pedestrianTypeCode, 1);
        QCOMPARE(details.at(0).ratio, 0.6);
        QCOMPARE(details.at(1).pedestrianTypeCode, 2);
        QCOMPARE(details.at(1).ratio, 0.4);
    }

    void damagedBlobLeavesDetailsUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut inside the last ratio") << kSampleBytes.left(kSampleBytes.size() - 1);
        QTest::newRow("huge count") << QByteArray::fromHex("ffffffff" "00000001");
    }

    void damagedBlobLeavesDetailsUnchanged()
    {
        QFETCH(QByteArray, bytes);
        QList<PedestrianCompositionDetail> details = {{9, 1.0}};
        QDataStream in(bytes);
        PedestrianComposition::readDetails(in, details);
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
        QCOMPARE(details.size(), 1);
        QCOMPARE(details.at(0).pedestrianTypeCode, 9);
    }
};

QUOREL_TEST_MAIN(TestPedestrianComposition)
#include "tst_PedestrianComposition.moc"
