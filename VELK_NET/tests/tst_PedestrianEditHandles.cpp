// Edit handles of pedestrian regions, dragged on an offscreen view: frame
// limits, handle scaling, visibility with selection and simulation, and the
// rotation handle with its undo entry.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"

using namespace PedestrianFixture;

namespace {

template <typename Handle>
Handle* handleOf(IHelperDotControllee* region, HelpDotType kind)
{
    for (QGraphicsItem* item : region->helperPoints()) {
        auto* handle = dynamic_cast<Handle*>(item);
        if (handle && handle->kind() == kind)
            return handle;
    }
    return nullptr;
}

TGraphicsHelpRotateItem* rotateHandleOf(IHelperDotControllee* region)
{
    for (QGraphicsItem* item : region->helperPoints()) {
        if (auto* handle = dynamic_cast<TGraphicsHelpRotateItem*>(item))
            return handle;
    }
    return nullptr;
}

QRectF sceneFrame(TGraphicsRectItem* area)
{
    return area->mapRectToScene(area->frameRect());
}

} // namespace

class TestPedestrianEditHandles : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void frameHandlesKeepTheFrameOneMetreWide_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("grab");
        QTest::addColumn<QPointF>("drop");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("top left beyond the right edge") << int(TopLeftDot) << QPointF(0, 0) << QPointF(15, 5)
                                                          << QRectF(9, 5, 1, 5);
        QTest::newRow("bottom right beyond the top left") << int(BottomRightDot) << QPointF(10, 10)
                                                            << QPointF(-4, -4) << QRectF(0, 0, 1, 1);
        QTest::newRow("top handle moves only vertically") << int(TopDot) << QPointF(5, 0) << QPointF(8, -3)
                                                            << QRectF(0, -3, 10, 13);
        QTest::newRow("right handle moves only sideways") << int(RightDot) << QPointF(10, 5) << QPointF(14, 9)
                                                            << QRectF(0, 0, 14, 10);
        QTest::newRow("left handle stops 1 m short") << int(LeftDot) << QPointF(0, 5) << QPointF(30, 5)
                                                       << QRectF(9, 0, 1, 10);
    }
    void frameHandlesKeepTheFrameOneMetreWide()
    {
        QFETCH(int, kind);
        QFETCH(QPointF, grab);
        QFETCH(QPointF, drop);
        QFETCH(QRectF, frame);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        area->setSelected(true);
        auto* handle = handleOf<TGraphicsHelpModifySizeDotItem>(area, HelpDotType(kind));
        QVERIFY(handle && handle->isVisible());
        QVERIFY(nearPoint(handle->scenePos(), grab));
        drag(stage.qscene(), grab, drop);
        QVERIFY2(nearPoint(sceneFrame(area).topLeft(), frame.topLeft(), 1e-9)
                     && nearPoint(sceneFrame(area).bottomRight(), frame.bottomRight(), 1e-9),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(sceneFrame(area).x()).arg(sceneFrame(area).y())
                                .arg(sceneFrame(area).width()).arg(sceneFrame(area).height())));
        // Drag over: the area is selected again, its origin at the frame's centre, one undo entry.
        QVERIFY(area->isSelected());
        QVERIFY(nearPoint(area->frameRect().center(), QPointF(0, 0), 1e-9));
        QCOMPARE(stage.undoCount(), 1);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("修改行人面域"));
        // Every handle stands on its place of the new frame.
        QVERIFY(nearPoint(handleOf<TGraphicsHelpModifySizeDotItem>(area, TopLeftDot)->scenePos(), frame.topLeft(), 1e-9));
    }

    void controlBracketsScaleEveryHandle()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        QHash<QGraphicsItem*, double> before;
        for (QGraphicsItem* handle : area->helperPoints())
            before.insert(handle, handle->scale());
        for (int i = 0; i < 3; ++i)
            pressKey(stage.qscene(), area, Qt::Key_BracketRight, Qt::ControlModifier);
        for (QGraphicsItem* handle : area->helperPoints())
            QUOREL_COMPARE_NEAR(handle->scale() / before.value(handle), 1.331, 1e-12);
        pressKey(stage.qscene(), area, Qt::Key_BracketLeft, Qt::ControlModifier);
        pressKey(stage.qscene(), area, Qt::Key_BracketLeft, Qt::NoModifier);
        for (QGraphicsItem* handle : area->helperPoints())
            QUOREL_COMPARE_NEAR(handle->scale() / before.value(handle), 1.21, 1e-12);
    }

    void handlesShowWithTheSelection_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("suppressed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("editing") << false << false << true;
        QTest::newRow("simulation running") << true << false << false;
        QTest::newRow("suppressed (locked layer)") << false << true << false;
    }
    void handlesShowWithTheSelection()
    {
        QFETCH(bool, running);
        QFETCH(bool, suppressed);
        QFETCH(bool, shown);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        root.simu.running = running;
        area->suppressShowHelperPoints(suppressed);
        area->setSelected(true);
        for (QGraphicsItem* handle : area->helperPoints())
            QCOMPARE(handle->isVisible(), shown);
        area->setSelected(false);
        for (QGraphicsItem* handle : area->helperPoints())
            QVERIFY(!handle->isVisible());
    }

    void rotationIsRecordedUnlessItEndsWhereItBegan()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        area->setSelected(true);
        TGraphicsHelpRotateItem* rotate = rotateHandleOf(area);
        QVERIFY(rotate && rotate->isVisible());
        const QPointF grip = rotate->mapToScene(rotate->boundingRect().center());
        const QPointF centre = area->mapToScene(QPointF(0, 0));
        // Round and back to the start: nothing recorded.
        dragAlong(stage.qscene(), {grip, centre + QPointF(10, 0), grip});
        QCOMPARE(area->rotation(), 0.0);
        QCOMPARE(stage.undoCount(), 0);
        // A quarter turn clockwise on the screen.
        const QPointF quarter = centre + QTransform().rotate(90).map(grip - centre);
        dragAlong(stage.qscene(), {grip, quarter});
        QUOREL_COMPARE_NEAR(area->rotation(), 90.0, 1e-9);
        QCOMPARE(stage.undoCount(), 1);
        OneOper* oper = stage.lastOper();
        QCOMPARE(oper->mOperName, QStringLiteral("旋转行人面域"));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        QCOMPARE(oper->mlModifiedItem.first()->mModifyType, PedestrianUndo::kRotated);
        QCOMPARE(oper->mlModifiedItem.first()->mItemType, TGraphicsRectItem::kType);
        QCOMPARE(*static_cast<double*>(oper->mlModifiedItem.first()->mpBackup), 0.0);
        undoLast(*stage.scene);
        QCOMPARE(area->rotation(), 0.0);
    }

    void movedHandleReportsItsPlace()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        auto* handle = handleOf<TGraphicsHelpModifySizeDotItem>(area, BottomRightDot);
        // Moving through the interface corrects and reshapes like a drag.
        handle->moveTo(QPointF(-20, -20));
        QVERIFY(nearPoint(area->frameRect().bottomRight(), QPointF(-4, -4), 1e-9));
        QVERIFY(nearPoint(handle->position(), QPointF(-4, -4), 1e-9));
        QVERIFY(nearPoint(handle->position(true), QPointF(1, 1), 1e-9));
    }
};

QUOREL_TEST_MAIN(TestPedestrianEditHandles)
#include "tst_PedestrianEditHandles.moc"
