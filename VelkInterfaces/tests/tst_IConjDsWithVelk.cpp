#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/online/IConjDsWithVelk.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ISection.h"
#include "VelkInterfaces/views/IVehicleQueueCounter.h"

#include "tests/common/QuorelTest.h"

#include <QtGui/QPolygonF>
#include <QtTest/QSignalSpy>

namespace {

constexpr long kSectionId = 42;

class FakeSection : public ISection
{
public:
    long sectionId() override { return kSectionId; }
    long id() override { return 3; }
    int gtype() override { return 0; }
    bool isLink() override { return false; }
    QString name() override { return {}; }
    void setName(QString) override {}
    double v3z(UnitOfMeasure) override { return 0.0; }
    double length(UnitOfMeasure) override { return 0.0; }
    QList<ILaneObject*> laneObjects() override { return {}; }
    ISection* fromSection(long) override { return nullptr; }
    ISection* toSection(long) override { return nullptr; }
    void setOtherAttr(QJsonObject) override {}
    ILink* castToLink() override { return nullptr; }
    IConnector* castToConnector() override { return nullptr; }
    QPolygonF polygon() override { return {}; }
    int workerKey() override { return 0; }
    void setWorkerKey(int) override {}
    int fromWorkerKey() override { return 0; }
    void setFromWorkerKey(int) override {}
};

class FakeLaneConnector : public ILaneConnector
{
public:
    ISection* mpSection = nullptr;

    int gtype() override { return 0; }
    bool isLane() override { return false; }
    long id() override { return 1; }
    double length(UnitOfMeasure) override { return 0.0; }
    ISection* section() override { return mpSection; }
    ILaneObject* fromLaneObject(long) override { return nullptr; }
    ILaneObject* toLaneObject(long) override { return nullptr; }
    QList<QPointF> centerBreakPoints(UnitOfMeasure) override { return {}; }
    QList<QPointF> leftBreakPoints(UnitOfMeasure) override { return {}; }
    QList<QPointF> rightBreakPoints(UnitOfMeasure) override { return {}; }
    QList<QVector3D> centerBreakPoint3Ds(UnitOfMeasure) override { return {}; }
    QList<QVector3D> leftBreakPoint3Ds(UnitOfMeasure) override { return {}; }
    QList<QVector3D> rightBreakPoint3Ds(UnitOfMeasure) override { return {}; }
    QList<QVector3D> leftBreak3DsPartly(QPointF, QPointF, UnitOfMeasure) override { return {}; }
    QList<QVector3D> rightBreak3DsPartly(QPointF, QPointF, UnitOfMeasure) override { return {}; }
    double distToStartPoint(QPointF, UnitOfMeasure) override { return 0.0; }
    double distToStartPointWithSegmIndex(QPointF, int, bool, UnitOfMeasure) override { return 0.0; }
    bool getPointAndIndexByDist(double, QPointF&, int&, UnitOfMeasure) override { return false; }
    bool getPointByDist(double, QPointF&, UnitOfMeasure) override { return false; }
    void setOtherAttr(QJsonObject) override {}
    ILane* castToLane() override { return nullptr; }
    ILaneConnector* castToLaneConnector() override { return this; }
    IConnector* connector() override { return nullptr; }
    ILane* fromLane() override { return nullptr; }
    ILane* toLane() override { return nullptr; }
};

class FakeCounter : public IVehicleQueueCounter
{
public:
    bool mbOnLink = false;
    ILaneConnector* mpLaneConnector = nullptr;

    bool onLink() override { return mbOnLink; }
    ILaneConnector* laneConnector() override { return mpLaneConnector; }
};

// Knows one queue counter, under the id 5.
class FakeNet : public NetInterface
{
public:
    IVehicleQueueCounter* mpCounter = nullptr;

    IVehicleQueueCounter* findVehiQueueCounter(long id) override { return id == 5 ? mpCounter : nullptr; }
};

class FakeRoot : public VelkInterface
{
public:
    NetInterface* mpNet = nullptr;
    NetInterface* netInterface() override { return mpNet; }
};

// A worker that owns exactly one section.
class OwnsOneSection : public IConjDsWithVelk
{
public:
    bool isInnerSec(long sectionId) override { return sectionId == kSectionId; }
};

enum class Situation { NoRoot, NoNet, UnknownCounter, OnConnector, OnConnectorWithoutSection,
                       OnConnectorWithoutLaneConnector, OnLinkWithoutLane };

} // namespace

Q_DECLARE_METATYPE(Situation)

class TestIConjDsWithVelk : public QObject
{
    Q_OBJECT

private slots:
    void isInnerQC_data()
    {
        QTest::addColumn<Situation>("situation");
        QTest::addColumn<bool>("ownsSection");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no root interface") << Situation::NoRoot << true << false;
        QTest::newRow("no network interface") << Situation::NoNet << true << false;
        QTest::newRow("unknown counter") << Situation::UnknownCounter << true << false;
        QTest::newRow("on a lane connector of an own section") << Situation::OnConnector << true << true;
        QTest::newRow("on a lane connector, default isInnerSec") << Situation::OnConnector << false << false;
        QTest::newRow("lane connector without section") << Situation::OnConnectorWithoutSection << true << false;
        QTest::newRow("on a connector without lane connector") << Situation::OnConnectorWithoutLaneConnector << true << false;
        // On a link the lane decides, never the lane connector.
        QTest::newRow("on a link without lane") << Situation::OnLinkWithoutLane << true << false;
    }

    void isInnerQC()
    {
        QFETCH(Situation, situation);
        QFETCH(bool, ownsSection);
        QFETCH(bool, expected);

        FakeSection section;
        FakeLaneConnector laneConnector;
        laneConnector.mpSection = situation == Situation::OnConnectorWithoutSection ? nullptr : &section;
        FakeCounter counter;
        counter.mbOnLink = situation == Situation::OnLinkWithoutLane;
        counter.mpLaneConnector = situation == Situation::OnConnectorWithoutLaneConnector ? nullptr : &laneConnector;
        FakeNet net;
        net.mpCounter = &counter;
        FakeRoot root;
        root.mpNet = situation == Situation::NoNet ? nullptr : &net;
        VelkInterface* pPrevious = gpVelkInterface;
        gpVelkInterface = situation == Situation::NoRoot ? nullptr : &root;

        const long counterId = situation == Situation::UnknownCounter ? 6 : 5;
        OwnsOneSection owner;
        IConjDsWithVelk plain;
        IConjDsWithVelk& conj = ownsSection ? owner : plain;
        const bool inner = conj.isInnerQC(counterId);
        gpVelkInterface = pPrevious;
        QCOMPARE(inner, expected);
    }

    void defaultAggregatesStayReadable()
    {
        const IConjDsWithVelk::VehiInfoAggsByBatch* pFirst = nullptr;
        {
            IConjDsWithVelk conj;
            pFirst = &conj.getVehiInfoAggs();
            QVERIFY(pFirst->empty());
        }
        // Still valid after the object that answered is gone.
        QVERIFY(pFirst->empty());
        QCOMPARE(pFirst->size(), std::size_t(0));
    }

    void startOnlineDeliversThePort()
    {
        IConjDsWithVelk conj;
        QSignalSpy spy(&conj, &IConjDsWithVelk::startOnline);
        emit conj.startOnline(8088);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ushort>(), ushort(8088));
    }
};

QUOREL_TEST_MAIN(TestIConjDsWithVelk)
#include "tst_IConjDsWithVelk.moc"
