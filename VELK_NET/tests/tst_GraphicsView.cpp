// The network view on an offscreen platform: wheel zoom and pan, map-tool
// binding, the grid and its labels drawn into an image, the polygon area,
// the smooth-refresh rule, and mouse and key input through QTest.

#include "tst_scene_fixture.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include "tests/common/QuorelTest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsPolygonItem>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsTextItem>

#include <cmath>
#include <memory>

using namespace SceneFixture;

// Carried by the view's key signal; Qt leaves it without a meta type.
Q_DECLARE_METATYPE(Qt::Modifier)

namespace {

// Counts its activations; type -1 like the base.
class CountingTool : public GMapTool
{
public:
    void activate() override
    {
        ++activations;
        GMapTool::activate();
    }
    void deactivate() override
    {
        ++deactivations;
        GMapTool::deactivate();
    }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    int activations = 0;
    int deactivations = 0;
    int presses = 0;
};

void sendWheel(GraphicsView* view, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at = view->viewport()->rect().center();
    QWheelEvent event(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
}

// A tool editing links.
class LinkTool : public GMapTool
{
public:
    int type() const override { return GLink::kType; }
};

// A move with the button held, which QTest cannot send with a modifier.
void sendMove(QWidget* viewport, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, button, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

QList<QGraphicsItem*> ghostsIn(QGraphicsScene* scene)
{
    QList<QGraphicsItem*> ghosts;
    for (QGraphicsItem* item : scene->items()) {
        if (item->type() == QGraphicsPolygonItem::Type && item->zValue() == 99999.0)
            ghosts.append(item);
    }
    return ghosts;
}

QStringList labelTexts(QGraphicsItemGroup* group)
{
    QStringList texts;
    for (QGraphicsItem* child : group->childItems()) {
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(child))
            texts.append(text->toPlainText());
    }
    return texts;
}

} // namespace

class TestGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wheelZoomsAndPans_data();
    void wheelZoomsAndPans();
    void wheelWaitsForTheBackground();
    void mapToolBinding();
    void gridAndLabels_data();
    void gridAndLabels();
    void gridRendersIntoAnImage();
    void polygonArea_data();
    void polygonArea();
    void smoothRefresh_data();
    void smoothRefresh();
    void sceneAreaGrowsOnlyAroundTheNetwork();
    void initViewResets();
    void pressReachesSignalAndTool();
    void keysOnTheSelectedLink_data();
    void keysOnTheSelectedLink();
    void undoKeysAreReported_data();
    void undoKeysAreReported();
    void controlDragMovesOrCopies_data();
    void controlDragMovesOrCopies();
    void controlDragLetsGoOfTheMouse_data();
    void controlDragLetsGoOfTheMouse();
    void toolMakesItsOwnKindMovable_data();
    void toolMakesItsOwnKindMovable();
    void toolErrorBox();
    void controlEOpensTheEditorOfTheKind_data();
    void controlEOpensTheEditorOfTheKind();

private:
    std::unique_ptr<Root> mRoot;
    GraphicsView* mView = nullptr;
    std::unique_ptr<SceneNet> mNet;
};

void TestGraphicsView::initTestCase()
{
    qRegisterMetaType<GMapTool*>();
    qRegisterMetaType<GLink*>();
    qRegisterMetaType<Qt::Modifier>();
    qRegisterMetaType<Qt::Key>();
}

void TestGraphicsView::init()
{
    mRoot.reset(new Root());
    mView = new GraphicsView(nullptr);
    gpView = mView;
    mView->resize(400, 300);
    mNet.reset(new SceneNet(mView));
    gNet.config()->sceneWidth = 1000.0;
    gNet.config()->sceneHeight = 1000.0;
    gNet.config()->showGrid = true;
    gNet.mbBackgroundUpdating = false;
}

void TestGraphicsView::cleanup()
{
    mNet.reset();
    delete mView;
    mView = nullptr;
    gpView = nullptr;
    mRoot.reset();
    RoadFixture::setScale(1.0);
}

void TestGraphicsView::wheelZoomsAndPans_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");

    const double notch = std::pow(4.0 / 3.0, 0.25);
    QTest::newRow("one notch in") << 120 << int(Qt::NoModifier) << 1.0 << notch << 0.0 << 0.0;
    QTest::newRow("one notch out") << -120 << int(Qt::NoModifier) << 1.0 << 1.0 / notch << 0.0 << 0.0;
    QTest::newRow("four notches") << 480 << int(Qt::NoModifier) << 1.0 << 4.0 / 3.0 << 0.0 << 0.0;
    QTest::newRow("shift still zooms") << 120 << int(Qt::ShiftModifier) << 1.0 << notch << 0.0 << 0.0;
    QTest::newRow("ctrl pans left") << 120 << int(Qt::ControlModifier) << 1.0 << 1.0 << 1000.0 * (1.0 - notch) << 0.0;
    QTest::newRow("ctrl at scale 2") << 120 << int(Qt::ControlModifier) << 2.0 << 1.0 << 500.0 * (1.0 - notch) << 0.0;
    QTest::newRow("alt pans") << 120 << int(Qt::AltModifier) << 1.0 << 1.0 << 0.0 << 1000.0 * (notch - 1.0);
    QTest::newRow("ctrl and alt zoom") << 120 << int(Qt::ControlModifier | Qt::AltModifier) << 1.0 << notch << 0.0
                                       << 0.0;
}

void TestGraphicsView::wheelZoomsAndPans()
{
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(double, scale);
    QFETCH(double, factor);
    QFETCH(double, dx);
    QFETCH(double, dy);

    RoadFixture::setScale(scale);
    QSignalSpy shown(mView, &GraphicsView::forShowViewScale);
    mView->setCenterPoint(QPointF(10.0, 20.0));
    sendWheel(mView, delta, Qt::KeyboardModifiers(modifiers));

    QVERIFY(qAbs(mView->scaleValue() - factor) < 1e-9);
    QVERIFY(qAbs(mView->transform().m11() - factor) < 1e-9);
    QVERIFY(qAbs(mView->centerPoint().x() - (10.0 + dx)) < 1e-9);
    QVERIFY(qAbs(mView->centerPoint().y() - (20.0 + dy)) < 1e-9);
    QCOMPARE(shown.count(), factor == 1.0 ? 0 : 1);
    if (!shown.isEmpty())
        QVERIFY(qAbs(shown.first().first().toDouble() - factor) < 1e-9);
}

void TestGraphicsView::wheelWaitsForTheBackground()
{
    gNet.mbBackgroundUpdating = true;
    QSignalSpy shown(mView, &GraphicsView::forShowViewScale);
    sendWheel(mView, 120, Qt::NoModifier);
    QCOMPARE(mView->scaleValue(), 1.0);
    QCOMPARE(shown.count(), 0);

    // Without a limit: hundreds of notches keep zooming.
    gNet.mbBackgroundUpdating = false;
    for (int i = 0; i < 300; ++i)
        sendWheel(mView, 120, Qt::NoModifier);
    QVERIFY(qAbs(mView->scaleValue() - std::pow(4.0 / 3.0, 75.0)) / mView->scaleValue() < 1e-9);
}

void TestGraphicsView::mapToolBinding()
{
    CountingTool first;
    CountingTool other;
    QSignalSpy set(mView, &GraphicsView::mapToolSet);

    mView->setMapTool(&first);
    QCOMPARE(first.activations, 1);
    mView->setMapTool(&first);
    QCOMPARE(first.deactivations, 1);
    QCOMPARE(first.activations, 2);
    QCOMPARE(set.count(), 2);

    // Another tool than the active one: nothing happens.
    mView->setCursor(Qt::CrossCursor);
    mView->unsetMapTool(&other);
    QCOMPARE(mView->mapTool(), &first);
    QCOMPARE(set.count(), 2);
    QCOMPARE(mView->cursor().shape(), Qt::CrossCursor);

    mView->unsetMapTool(&first);
    QCOMPARE(mView->mapTool(), nullptr);
    QCOMPARE(first.deactivations, 2);
    QCOMPARE(set.count(), 3);
    QCOMPARE(set.last().first().value<GMapTool*>(), nullptr);
    QCOMPARE(mView->cursor().shape(), Qt::ArrowCursor);
}

void TestGraphicsView::gridAndLabels_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("labels");

    // Two axes plus two grey lines per cell on each side and direction.
    QTest::newRow("5000 m at scale 1")
        << 5000.0 << 1.0 << true << 2 + 4 * 50
        << QStringList{"(-2500,-2500)m", "(2500,-2500)m", "(-2500,2500)m", "(2500,2500)m"};
    QTest::newRow("half cell rounds up") << 120.0 << 1.0 << true << 2 + 4 * 2
                                         << QStringList{"(-100,-100)m", "(100,-100)m", "(-100,100)m", "(100,100)m"};
    QTest::newRow("scale 2 keeps metres") << 1000.0 << 2.0 << false << 2 + 4 * 10
                                          << QStringList{"(-500,-500)m", "(500,-500)m", "(-500,500)m", "(500,500)m"};
}

void TestGraphicsView::gridAndLabels()
{
    QFETCH(double, size);
    QFETCH(double, scale);
    QFETCH(bool, shown);
    QFETCH(int, lines);
    QFETCH(QStringList, labels);

    RoadFixture::setScale(scale);
    gNet.config()->sceneWidth = size;
    gNet.config()->sceneHeight = size;
    gNet.config()->showGrid = shown;
    mView->viewShowGrid();
    mView->viewShowGrid();
    QGraphicsItemGroup* group = mNet->scene->gridGroup();
    QVERIFY(group);
    // The rebuild replaces the group: one grid in the Qt scene.
    int groups = 0;
    for (QGraphicsItem* item : mNet->scene->items()) {
        if (qgraphicsitem_cast<QGraphicsItemGroup*>(item))
            ++groups;
    }
    QCOMPARE(groups, 1);
    QCOMPARE(group->zValue(), -99999.0);
    QCOMPARE(group->isVisible(), shown);
    QCOMPARE(group->scene(), mNet->scene->scene());

    int lineCount = 0;
    int red = 0;
    const double g = 50.0 / scale;
    for (QGraphicsItem* child : group->childItems()) {
        auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(child);
        if (!line)
            continue;
        ++lineCount;
        if (line->pen().color() == QColor(Qt::red)) {
            ++red;
            QVERIFY(line->line().x1() == 0.0 || line->line().y1() == 0.0);
        } else {
            QCOMPARE(line->pen().color(), QColor(175, 175, 175, 127));
            QVERIFY(qAbs(line->pen().widthF() - 0.2 / scale) < 1e-12);
            const double at = line->line().x1() == line->line().x2() ? line->line().x1() : line->line().y1();
            QVERIFY(qAbs(at / g - std::round(at / g)) < 1e-9);
        }
    }
    QCOMPARE(lineCount, lines);
    QCOMPARE(red, 2);
    QCOMPARE(labelTexts(group), labels);
}

void TestGraphicsView::gridRendersIntoAnImage()
{
    gNet.config()->sceneWidth = 400.0;
    gNet.config()->sceneHeight = 400.0;
    mView->viewShowGrid();
    QGraphicsScene* qt = mNet->scene->scene();

    // Pixels of one image per scene unit around the origin: the red axes
    // cross in the middle, grey lines stand 50 units out.
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qt->render(&painter, QRectF(0, 0, 200, 200), QRectF(-100, -100, 200, 200));
    }
    auto reddish = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120; };
    QVERIFY(reddish(image.pixel(100, 30)) || reddish(image.pixel(99, 30)));
    QVERIFY(reddish(image.pixel(30, 100)) || reddish(image.pixel(30, 99)));
    QVERIFY(!reddish(image.pixel(30, 30)));

    // A label renders as dark text beyond the grid's top-right corner.
    QGraphicsTextItem* topRight = nullptr;
    for (QGraphicsItem* child : mNet->scene->gridGroup()->childItems()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(child);
        if (text && text->toPlainText() == QLatin1String("(200,200)m"))
            topRight = text;
    }
    QVERIFY(topRight);
    QCOMPARE(topRight->pos(), QPointF(200.0, -200.0));
    const QRectF box = topRight->sceneBoundingRect();
    QImage label(int(std::ceil(box.width())) * 4, int(std::ceil(box.height())) * 4, QImage::Format_ARGB32);
    label.fill(Qt::white);
    {
        QPainter painter(&label);
        qt->render(&painter, QRectF(label.rect()), box);
    }
    int dark = 0;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x)
            dark += qGray(label.pixel(x, y)) < 128 ? 1 : 0;
    }
    QVERIFY(dark > 0);

    // The configuration switches the grid off.
    gNet.config()->showGrid = false;
    mView->viewShowGrid();
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qt->render(&painter, QRectF(0, 0, 200, 200), QRectF(-100, -100, 200, 200));
    }
    QVERIFY(!reddish(image.pixel(100, 30)) && !reddish(image.pixel(99, 30)));
}

void TestGraphicsView::polygonArea_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("area");

    QTest::newRow("10 x 20 at scale 1") << QRectF(0, 0, 10, 20) << 1.0 << 200.0;
    QTest::newRow("10 x 20 at scale 2") << QRectF(0, 0, 10, 20) << 2.0 << 50.0;
    QTest::newRow("away from the origin") << QRectF(-300, 40, 4, 5) << 1.0 << 20.0;
    QTest::newRow("empty shape") << QRectF() << 1.0 << 0.0;
}

void TestGraphicsView::polygonArea()
{
    QFETCH(QRectF, rect);
    QFETCH(double, scale);
    QFETCH(double, area);

    RoadFixture::setScale(scale);
    QGraphicsRectItem item(rect);
    item.setPen(Qt::NoPen);
    if (rect.isNull()) {
        QGraphicsPathItem empty;
        QCOMPARE(mView->getPolygonArea(&empty), 0.0);
        return;
    }
    QVERIFY(qAbs(mView->getPolygonArea(&item) - area) < 1e-9);
}

void TestGraphicsView::smoothRefresh_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("speedUp");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("userChoice");
    QTest::addColumn<bool>("smooth");

    QTest::newRow("10 steps") << 10 << 1 << false << false << true;
    QTest::newRow("lowest bound excluded") << 4 << 1 << false << false << false;
    QTest::newRow("5 steps") << 5 << 1 << false << false << true;
    QTest::newRow("off band starts at 21") << 21 << 1 << false << false << false;
    QTest::newRow("25 steps") << 25 << 1 << false << false << false;
    QTest::newRow("25 steps, user on") << 25 << 1 << true << true << true;
    QTest::newRow("10 steps, user off") << 10 << 1 << true << false << false;
    QTest::newRow("upper bound excluded") << 30 << 1 << true << true << false;
    QTest::newRow("speed-up 2") << 10 << 2 << true << true << false;
}

void TestGraphicsView::smoothRefresh()
{
    QFETCH(int, steps);
    QFETCH(int, speedUp);
    QFETCH(bool, byUser);
    QFETCH(bool, userChoice);
    QFETCH(bool, smooth);

    mView->mbSmoothSetByUser = byUser;
    mView->mbEnableRefreshSmooth = userChoice;
    QCOMPARE(mView->shouldRefreshSmooth(steps, speedUp), smooth);
}

void TestGraphicsView::sceneAreaGrowsOnlyAroundTheNetwork()
{
    mNet->scene->setSceneRectByConfig();
    const QRectF small = mNet->scene->sceneRect();

    // Nothing of the network in the scene: however small, it stays.
    mNet->scene->scene()->addRect(QRectF(-5000, -5000, 10000, 10000));
    mView->adaptiveSceneSize();
    QCOMPARE(mNet->scene->sceneRect(), small);
    QCOMPARE(gNet.config()->sceneWidth, 1000.0);

    // A link reaching past the rectangle doubles it once.
    mNet->link(1, {QVector3D(0, 0, 0), QVector3D(800, 0, 0)});
    mView->scaleBy(2.0);
    mView->adaptiveSceneSize();
    QCOMPARE(gNet.config()->sceneWidth, 2.0 * small.width());
    QCOMPARE(gNet.config()->sceneHeight, 2.0 * small.height());
    QVERIFY(mNet->scene->sceneRect().width() >= 2.0 * small.width());
    QCOMPARE(mView->scaleValue(), 2.0);
    QCOMPARE(mView->transform().m11(), 2.0);
}

void TestGraphicsView::initViewResets()
{
    CountingTool tool;
    mView->setMapTool(&tool);
    mView->scaleBy(3.0);
    mView->setCenterPoint(QPointF(5, 5));
    QGraphicsRectItem item(0, 0, 1, 1);
    mView->setCurrentItem(&item);
    mView->setCopiedItem(&item);
    mView->mlRecentItems.append(new RecentItem{&item, 1, 0.0, 1.0, 0.0});

    mView->initView();
    QCOMPARE(mView->mapTool(), nullptr);
    QCOMPARE(tool.deactivations, 0);
    QCOMPARE(mView->scaleValue(), 1.0);
    QCOMPARE(mView->centerPoint(), QPointF());
    QCOMPARE(mView->currentItem(), nullptr);
    QCOMPARE(mView->copiedItem(), nullptr);
    QVERIFY(mView->mlRecentItems.isEmpty());
}

void TestGraphicsView::pressReachesSignalAndTool()
{
    CountingTool tool;
    mView->setMapTool(&tool);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView));
    QSignalSpy pressed(mView, &GraphicsView::forMousePressEvent);
    QSignalSpy released(mView, &GraphicsView::forMouseReleaseEvent);

    const QPoint at = mView->mapFromScene(QPointF(12.0, -7.0));
    const QPointF scenePoint = mView->mapToScene(at);
    QTest::mousePress(mView->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().at(0).toDouble(), scenePoint.x());
    QCOMPARE(pressed.first().at(1).toDouble(), scenePoint.y());
    QCOMPARE(mView->centerPoint(), scenePoint);
    QVERIFY(!mView->isLeftButton());
    QCOMPARE(tool.presses, 1);
    QTest::mouseRelease(mView->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(released.count(), 1);
    // A release leaves the button flag as the press set it.
    QTest::mousePress(mView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(mView->isLeftButton());
    QTest::mouseRelease(mView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(mView->isLeftButton());
    mView->unsetMapTool(&tool);
}

void TestGraphicsView::keysOnTheSelectedLink_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("marked");

    // The view's delete starts its own record, so the removal never asks.
    QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << false << false;
    QTest::newRow("ctrl e edits") << int(Qt::Key_E) << int(Qt::ControlModifier) << false << true << false;
    QTest::newRow("ctrl c marks the template") << int(Qt::Key_C) << int(Qt::ControlModifier) << false << false
                                               << true;
    QTest::newRow("other key") << int(Qt::Key_A) << int(Qt::NoModifier) << false << false << false;
}

void TestGraphicsView::keysOnTheSelectedLink()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, removed);
    QFETCH(bool, edited);
    QFETCH(bool, marked);

    mRoot->gui.answer = QMessageBox::No;
    GLink* link = mNet->link(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
    link->setFlag(QGraphicsItem::ItemIsSelectable, true);
    link->setSelected(true);
    QSignalSpy edit(mView, &GraphicsView::forLinkModify);

    QTest::keyClick(mView, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(mNet->scene->mlGLink.contains(link), !removed);
    QCOMPARE(mNet->scene->mlParkedGLink.contains(link), removed);
    QCOMPARE(mNet->scene->mlOneOper.size(), removed ? 1 : 0);
    if (removed)
        QCOMPARE(mNet->scene->mlOneOper.first()->mOperName, QStringLiteral("移除路段"));
    QVERIFY(mRoot->gui.texts.isEmpty());
    QCOMPARE(edit.count(), edited ? 1 : 0);
    QCOMPARE(mView->copiedItem(), marked ? link : nullptr);
}

void TestGraphicsView::undoKeysAreReported_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("ctrl z") << int(Qt::Key_Z);
    QTest::newRow("ctrl y") << int(Qt::Key_Y);
    QTest::newRow("ctrl backspace") << int(Qt::Key_Backspace);
}

void TestGraphicsView::undoKeysAreReported()
{
    QFETCH(int, key);
    QSignalSpy released(mView, &GraphicsView::forKeyReleased);
    QTest::keyClick(mView, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().at(1).value<Qt::Key>(), Qt::Key(key));
}

void TestGraphicsView::controlDragMovesOrCopies_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left button moves the selection") << int(Qt::LeftButton) << true;
    QTest::newRow("right button copies it, the sources stay") << int(Qt::RightButton) << false;
}

void TestGraphicsView::controlDragMovesOrCopies()
{
    QFETCH(int, button);
    QFETCH(bool, moves);
    GLink* moved = mNet->link(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
    GLink* still = mNet->link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
    GLink* partner = mNet->link(3, {QVector3D(0, 40, 0), QVector3D(100, 40, 0)});
    GConnector* toStill = mNet->connect(10, moved, still, {{1, 1}});
    moved->setFlag(QGraphicsItem::ItemIsSelectable, true);
    moved->setSelected(true);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView));
    const QList<QPointF> before{QPointF(moved->mpLink->mlVertex.first()->x, moved->mpLink->mlVertex.first()->y),
                                QPointF(still->mpLink->mlVertex.first()->x, still->mpLink->mlVertex.first()->y)};
    const int records = mNet->scene->mlOneOper.size();

    // Pressed and released on empty canvas: Control keeps the selection.
    const QPoint from = mView->mapFromScene(QPointF(50.0, -60.0));
    const QPoint to = mView->mapFromScene(QPointF(80.0, -40.0));
    const QPointF d = mView->mapToScene(to) - mView->mapToScene(from);
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(mView->viewport(), mouseButton, Qt::ControlModifier, from);
    QVERIFY(moved->isSelected());
    sendMove(mView->viewport(), from + QPoint(3, 3), mouseButton, Qt::ControlModifier);
    QCOMPARE(ghostsIn(mNet->scene->scene()).size(), 1);
    sendMove(mView->viewport(), to, mouseButton, Qt::ControlModifier);
    QTest::mouseRelease(mView->viewport(), mouseButton, Qt::ControlModifier, to);

    QVERIFY(ghostsIn(mNet->scene->scene()).isEmpty());
    const QPointF first(moved->mpLink->mlVertex.first()->x, moved->mpLink->mlVertex.first()->y);
    const QPointF stillFirst(still->mpLink->mlVertex.first()->x, still->mpLink->mlVertex.first()->y);
    QCOMPARE(stillFirst, before.at(1));
    QCOMPARE(partner->mpLink->mlVertex.first()->y, 40.0);
    if (!moves) {
        QCOMPARE(first, before.at(0));
        // No move record: a copy's record is the copy tools' own.
        QVERIFY(mNet->scene->mlOneOper.size() == records
                || mNet->scene->mlOneOper.last()->mOperName != netTextTable()[41]);
        return;
    }
    QUOREL_COMPARE_NEAR(first.x(), before.at(0).x() + d.x(), 1e-9);
    QUOREL_COMPARE_NEAR(first.y(), before.at(0).y() + d.y(), 1e-9);
    QCOMPARE(mNet->scene->mlOneOper.size(), records + 1);
    OneOper* oper = mNet->scene->mlOneOper.last();
    QCOMPARE(oper->mOperName, netTextTable()[41]);
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    const ModifiedItem* entry = oper->mlModifiedItem.first();
    QCOMPARE(entry->mItemType, int(GLink::kType));
    QCOMPARE(entry->mItemId, 1L);
    QCOMPARE(entry->mModifyType, ModifiedItem::kMoved);
    QCOMPARE(entry->mOffset, -d);
    // The connector to the link that stayed is rebuilt between the two ends.
    const QList<QPointF> centre = toStill->mlGLaneConnector.first()->mlCenterPoint;
    QVERIFY(!centre.isEmpty());
    QUOREL_COMPARE_NEAR(centre.first().x(), 100.0 + d.x(), 0.01);
    QUOREL_COMPARE_NEAR(centre.first().y(), d.y(), 0.01);
    QUOREL_COMPARE_NEAR(centre.last().x(), stillFirst.x(), 0.01);
}

void TestGraphicsView::controlDragLetsGoOfTheMouse_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("move drag") << int(Qt::LeftButton);
    QTest::newRow("copy drag") << int(Qt::RightButton);
}

// A Ctrl drag that starts on an item: Qt gives that item the mouse on the
// press; the release must take it back, or the next click goes to it.
void TestGraphicsView::controlDragLetsGoOfTheMouse()
{
    QFETCH(int, button);
    QGraphicsScene* scene = mNet->scene->scene();
    auto* dragged = new QGraphicsRectItem(0, 0, 20, 20);
    auto* other = new QGraphicsRectItem(100, 0, 20, 20);
    for (QGraphicsRectItem* item : {dragged, other}) {
        item->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable);
        scene->addItem(item);
    }
    dragged->setSelected(true);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView));

    const QPoint from = mView->mapFromScene(QPointF(10.0, 10.0));
    const QPoint to = mView->mapFromScene(QPointF(40.0, 30.0));
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(mView->viewport(), mouseButton, Qt::ControlModifier, from);
    QCOMPARE(scene->mouseGrabberItem(), static_cast<QGraphicsItem*>(dragged));
    sendMove(mView->viewport(), from + QPoint(3, 3), mouseButton, Qt::ControlModifier);
    sendMove(mView->viewport(), to, mouseButton, Qt::ControlModifier);
    QTest::mouseRelease(mView->viewport(), mouseButton, Qt::ControlModifier, to);
    QCOMPARE(scene->mouseGrabberItem(), static_cast<QGraphicsItem*>(nullptr));

    // A plain click on the other item selects it alone.
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, Qt::NoModifier, mView->mapFromScene(QPointF(110.0, 10.0)));
    QVERIFY(other->isSelected());
    QVERIFY(!dragged->isSelected());
    QCOMPARE(scene->mouseGrabberItem(), static_cast<QGraphicsItem*>(nullptr));
    scene->removeItem(dragged);
    scene->removeItem(other);
    delete dragged;
    delete other;
}

void TestGraphicsView::toolMakesItsOwnKindMovable_data()
{
    QTest::addColumn<bool>("moveOwnItems");
    QTest::newRow("editing tool") << true;
    QTest::newRow("drawing tool") << false;
}

void TestGraphicsView::toolMakesItsOwnKindMovable()
{
    QFETCH(bool, moveOwnItems);
    GLink* link = mNet->link(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
    QGraphicsRectItem other(0, 0, 5, 5);
    mNet->scene->addItem(&other);
    QAction action(nullptr);
    action.setCheckable(true);
    QPushButton button;
    button.setCheckable(true);
    LinkTool tool;
    tool.mbMoveOwnItems = moveOwnItems;
    tool.mCursor = QCursor(Qt::PointingHandCursor);
    tool.setAction(&action);
    tool.setButton(&button);
    mView->setCurrentItem(link);

    mView->setMapTool(&tool);
    QVERIFY(action.isChecked() && button.isChecked());
    QCOMPARE(link->flags().testFlag(QGraphicsItem::ItemIsMovable), moveOwnItems);
    QVERIFY(!other.flags().testFlag(QGraphicsItem::ItemIsMovable));
    if (moveOwnItems)
        QCOMPARE(mView->cursor().shape(), Qt::PointingHandCursor);

    mView->setDragMode(QGraphicsView::RubberBandDrag);
    mView->unsetMapTool(&tool);
    QVERIFY(!action.isChecked() && !button.isChecked());
    QVERIFY(!link->flags().testFlag(QGraphicsItem::ItemIsMovable));
    QCOMPARE(mView->currentItem(), nullptr);
    QCOMPARE(mView->dragMode(), moveOwnItems ? QGraphicsView::NoDrag : QGraphicsView::RubberBandDrag);
    mNet->scene->removeItem(&other);
}

void TestGraphicsView::toolErrorBox()
{
    GMapTool tool;
    tool.notifyError(QStringLiteral("坏了"));
    QCOMPARE(mRoot->gui.titles, QStringList{netTextTable()[16]});
    QCOMPARE(mRoot->gui.texts, QStringList{QStringLiteral("坏了")});
    // Without a view nothing is shown.
    gpView = nullptr;
    tool.notifyError(QStringLiteral("again"));
    gpView = mView;
    QCOMPARE(mRoot->gui.texts.size(), 1);
}

void TestGraphicsView::controlEOpensTheEditorOfTheKind_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("signal");
    QTest::newRow("link") << QStringLiteral("link") << false << QStringLiteral("link");
    QTest::newRow("connector") << QStringLiteral("connector") << false << QStringLiteral("connector");
    QTest::newRow("vertex of a link") << QStringLiteral("vertex") << false << QStringLiteral("vertex");
    QTest::newRow("link in run mode") << QStringLiteral("link") << true << QString();
}

void TestGraphicsView::controlEOpensTheEditorOfTheKind()
{
    QFETCH(QString, target);
    QFETCH(bool, running);
    QFETCH(QString, signal);
    GLink* from = mNet->link(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
    GLink* to = mNet->link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
    GConnector* connector = mNet->connect(10, from, to, {{1, 1}});
    QGraphicsItem* item = from;
    if (target == QLatin1String("connector"))
        item = connector;
    else if (target == QLatin1String("vertex"))
        item = from->mlGVertex.first();
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    item->setSelected(true);
    QSignalSpy link(mView, &GraphicsView::forLinkModify);
    QSignalSpy junction(mView, &GraphicsView::forConnectorEditor);
    QSignalSpy vertex(mView, &GraphicsView::forVertexEditor);
    gNetDisplayConfig.mbSimuRunning = running;

    QTest::keyClick(mView, Qt::Key_E, Qt::ControlModifier);
    gNetDisplayConfig.mbSimuRunning = false;
    QCOMPARE(link.count(), signal == QLatin1String("link") ? 1 : 0);
    QCOMPARE(junction.count(), signal == QLatin1String("connector") ? 1 : 0);
    QCOMPARE(vertex.count(), signal == QLatin1String("vertex") ? 1 : 0);
}

QUOREL_TEST_MAIN(TestGraphicsView)
#include "tst_GraphicsView.moc"
