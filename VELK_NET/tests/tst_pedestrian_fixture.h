#pragma once

// Fixtures of the pedestrian item tests: a root interface (simulation state,
// the network scale, a network interface that records signal-phase edits, a
// message seam that records and answers questions), a network file whose id
// generator hands out the pedestrian sequences, a scene with an offscreen
// view and a layer manager, a pedestrian context that records what the items
// ask of the model, an undo step for the pedestrian entries, and mouse and
// key input through the Qt scene.

#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/ISignalPhase.h"
#include "VelkInterfaces/views/ISignalPlan.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>

#include <memory>

namespace PedestrianFixture {

inline void setScale(double metresPerPixel)
{
    gNet.config()->scale = metresPerPixel;
}

// The network's scale in use for one test, put back afterwards.
struct Scale {
    double saved = gNet.config()->scale;
    explicit Scale(double metresPerPixel) { setScale(metresPerPixel); }
    ~Scale() { setScale(saved); }
};

class TestPhase : public ISignalPhase
{
public:
    explicit TestPhase(long id) : mId(id) {}
    long id() override { return mId; }

private:
    long mId;
};

class TestPlan : public ISignalPlan
{
public:
    QList<ISignalPhase*> phases() override { return list; }
    QList<ISignalPhase*> list;
};

// Answers the scale of gNet (so that m2p follows the test's scale) and
// records the phases put on and taken off lamps.
class TestNet : public NetInterface
{
public:
    double sceneScale() override { return gNet.config()->scale; }
    ISignalPlan* findSignalPlanById(long id) override { return plans.value(id); }
    void addCrossWalkSignalPhaseToLamp(int phaseId, ICrosswalkSignalLamp* lamp) override
    {
        added.append(qMakePair(phaseId, static_cast<void*>(lamp)));
    }
    void removeSignalPhaseFromLamp(int phaseId, ISignalLamp* lamp) override
    {
        removed.append(qMakePair(phaseId, static_cast<void*>(lamp)));
    }
    QHash<long, ISignalPlan*> plans;
    QList<QPair<int, void*>> added;
    QList<QPair<int, void*>> removed;
};

class TestSimu : public SimuInterface
{
public:
    bool isRunning() override { return running; }
    bool running = false;
};

// The message seam: records every question and gives the set answer.
class AnsweringGui : public GuiInterface
{
public:
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                             QWidget*) override
    {
        titles.append(title);
        texts.append(text);
        lastButtons = buttons;
        return answer;
    }
    QStringList titles;
    QStringList texts;
    QFlags<QMessageBox::StandardButton> lastButtons;
    int answer = QMessageBox::Yes;
};

class Root : public VelkInterface
{
public:
    Root() : mOld(gpVelkInterface) { gpVelkInterface = this; }
    ~Root() override { gpVelkInterface = mOld; }
    GuiInterface* guiInterface() override { return &gui; }
    NetInterface* netInterface() override { return &net; }
    SimuInterface* simuInterface() override { return &simu; }
    QJsonObject config() override { return configuration; }
    QJsonObject configuration;
    AnsweringGui gui;
    TestNet net;
    TestSimu simu;

private:
    VelkInterface* mOld;
};

// A network file opened as gDB whose generator hands out region ids after
// `regionAfter`, path point ids after `pointAfter` and layer ids after
// `layerAfter`. broken() makes every later draw fail.
class IdFile
{
public:
    explicit IdFile(long regionAfter = 100, long pointAfter = 500, long layerAfter = 10)
        : mName(QUuid::createUuid().toString())
        , mOldDb(gDB)
        , mOldDriver(DBTools::mDbDriver)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.db")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("create table IDGenerater(TableName VARCHAR(32) not null, ID Bigint not null)"));
        setNext(QStringLiteral("PedestrianRegion"), regionAfter);
        setNext(QStringLiteral("PedestrianPathPoint"), pointAfter);
        setNext(QStringLiteral("LayerId"), layerAfter);
        gDB = db;
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
    }
    ~IdFile()
    {
        gDB = mOldDb;
        DBTools::mDbDriver = mOldDriver;
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }
    // The id handed out last of the sequence becomes `id`.
    void setNext(const QString& sequence, long id)
    {
        QSqlQuery query(QSqlDatabase::database(mName, false));
        query.prepare(QStringLiteral("delete from IDGenerater where TableName = :t"));
        query.bindValue(QStringLiteral(":t"), sequence);
        query.exec();
        query.prepare(QStringLiteral("insert into IDGenerater values(:t, :id)"));
        query.bindValue(QStringLiteral(":t"), sequence);
        query.bindValue(QStringLiteral(":id"), qlonglong(id));
        query.exec();
    }
    void broken()
    {
        QSqlQuery query(QSqlDatabase::database(mName, false));
        query.exec(QStringLiteral("drop table IDGenerater"));
    }

private:
    QTemporaryDir mDir;
    QString mName;
    QSqlDatabase mOldDb;
    QString mOldDriver;
};

// What the items ask of the pedestrian model.
class TestContext : public IPedestrianNetContext
{
public:
    TestContext() { PedestrianNetContextProvider::registerContext(this); }
    ~TestContext() override { PedestrianNetContextProvider::registerContext(nullptr); }

    void regionItemAdded(IGraphicsRegionItem*, bool, bool) override {}
    void releaseItems() override { ++releases; }
    void showPedestrianPath(TGraphicsPedestrianPathPoint*) override {}
    void showPedestrianPath(TGraphicsPedestrianPathEndPoint*) override {}
    void showPedestrianPath(TGraphicsPedestrianPathStartPoint*) override {}
    void hidPedestrianPath(TGraphicsPedestrianPathEndPoint* point) override { hiddenFrom.append(point); }
    void hidPedestrianPath(TGraphicsPedestrianPathStartPoint* point) override { hiddenFrom.append(point); }
    void restorePedestrianPathMiddlePoints(long, const QList<PedestrianPathMiddlePoint>&) override {}
    bool isConnected(TGraphicsPedestrianPathPoint* point, bool) override
    {
        asked.append(point);
        return connectedAnswer;
    }
    void updateRelatedPaths(TGraphicsPedestrianPathPoint* point) override { updated.append(point); }
    void recordRemoveOperation(TGraphicsPedestrianPathPoint* point, OneOper*) override { removals.append(point); }
    void recordRemovePedestrianPathOperation(QGraphicsItem*) override {}
    void restorePedestrianPath(PedestrianPathData*) override {}
    void restoreStartPointTrafficRatio(QPair<long, QList<PedestrianTrafficDistributionInfo>>*) override {}
    void recordRemoveStartPointOperation(TGraphicsPedestrianPathStartPoint* point, OneOper*) override
    {
        removals.append(point);
    }
    void restorePedestrianStartPoint(PedestrianPathStartPoint*) override {}
    void restoreStartPointConfigInfo(long, PedestrianPathStartPointConfigInfo*) override {}
    void recordRemoveEndPointOperation(TGraphicsPedestrianPathEndPoint* point, OneOper*) override
    {
        removals.append(point);
    }
    void restorePedestrianEndPoint(PedestrianPathEndPoint*) override {}
    void recordRemoveDecisionPointOperation(TGraphicsPedestrianDecisionPoint* point, OneOper*) override
    {
        removals.append(point);
    }
    void restorePedestrianDecisionPoint(PedestrianPathStartPoint*) override {}
    void restoreDecisionPointConfigInfo(long, PedestrianDecisionPointConfigInfo*) override {}
    void recordRegionSubItemRemoveOperation(IGraphicsRegionItem* region, OneOper*) override
    {
        regionRemovals.append(region);
    }
    void removePedestrianTravelDetectorById(long) override {}
    void recordRemoveTravelDetectorOperation(QGraphicsItem*, OneOper*) override {}
    void addPedestrianTravelDetector(PedestrianTravelDetector*) override {}
    void restorePedestrianTravelDetector(PedestrianTravelDetector*) override {}

    bool connectedAnswer = true;
    int releases = 0;
    QList<const void*> hiddenFrom;
    QList<TGraphicsPedestrianPathPoint*> asked;
    QList<TGraphicsPedestrianPathPoint*> updated;
    QList<const void*> removals;
    QList<IGraphicsRegionItem*> regionRemovals;
};

// A network scene with an offscreen view (gpScene, gpView) and a layer
// manager (gpLayerManager) holding one layer, for the test's lifetime. The
// scene deletes the pedestrian items still listed when it goes.
struct Stage {
    GraphicsScene* oldScene = gpScene;
    GraphicsView* oldView = gpView;
    LayerManager* oldLayers = gpLayerManager;
    std::unique_ptr<GraphicsView> view;
    std::unique_ptr<GraphicsScene> scene;
    std::unique_ptr<LayerManager> layers;
    long firstLayer = 0;

    explicit Stage(bool withView = true)
        : scene(new GraphicsScene)
        , layers(new LayerManager)
    {
        gpScene = scene.get();
        gpLayerManager = layers.get();
        if (withView) {
            view.reset(new GraphicsView);
            scene->attachView(view.get());
            gpView = view.get();
            view->resize(800, 600);
        }
        LayerDbInfo record;
        record.id = 1;
        layers->updateLayerInfo(1, record);
        firstLayer = 1;
    }
    ~Stage()
    {
        scene->releaseItems();
        scene.reset();
        view.reset();
        layers.reset();
        gpScene = oldScene;
        gpView = oldView;
        gpLayerManager = oldLayers;
    }
    QGraphicsScene* qscene() { return scene->scene(); }
    // The Qt scene's items less the scene's own background map and grid group.
    QList<QGraphicsItem*> networkItems()
    {
        QList<QGraphicsItem*> items = qscene()->items();
        items.removeAll(scene->backgroundMap());
        items.removeAll(scene->gridGroup());
        return items;
    }
    // Files a rectangle area in the scene (covering the scene box [x0, x1] × [y0, y1]).
    TGraphicsRectItem* rect(double x0, double y0, double x1, double y1)
    {
        auto* area = new TGraphicsRectItem(QLineF(x0, y0, x1, y1));
        area->setPosition(QPointF((x0 + x1) / 2.0, (y0 + y1) / 2.0));
        scene->mlRectArea.append(area);
        scene->addItemToScene(area);
        layers->regionItemAdded(area, false);
        return area;
    }
    // A rectangle area made from a record with this id, on the first layer.
    TGraphicsRectItem* rectWithId(long id, const QRectF& box)
    {
        PedestrianRectArea record;
        record.id = int(id);
        record.layerId = int(firstLayer);
        record.pos = box.center();
        record.rect = QRectF(-box.width() / 2.0, -box.height() / 2.0, box.width(), box.height());
        record.color = QStringLiteral("#aaa8b3");
        auto* area = new TGraphicsRectItem(&record, nullptr, false);
        scene->mlRectArea.append(area);
        scene->addItemToScene(area);
        return area;
    }
    int undoCount() const { return scene->mlOneOper.size(); }
    OneOper* lastOper() const { return scene->mlOneOper.isEmpty() ? nullptr : scene->mlOneOper.last(); }
};

// A map tool of a given item type.
class TypedTool : public GMapTool
{
public:
    explicit TypedTool(int toolType) : mType(toolType) {}
    int type() const override { return mType; }

private:
    int mType;
};

// Undoes the last record as the undo tools do for the pedestrian entries the
// tests use: entries from the last to the first; a layer list goes back to
// the layer manager, a removed rectangle area or gate group is rebuilt with
// its old id and filed, a modified one takes its record back, a rotation its angle.
inline void undoLast(GraphicsScene& scene)
{
    if (scene.mlOneOper.isEmpty())
        return;
    OneOper* oper = scene.mlOneOper.takeLast();
    for (int i = oper->mlModifiedItem.size() - 1; i >= 0; --i) {
        ModifiedItem* entry = oper->mlModifiedItem.at(i);
        if (entry->mItemType == PedestrianUndo::kLayerListType) {
            gpLayerManager->restoreFromDbData(*static_cast<QList<LayerDbInfo>*>(entry->mpBackup));
        } else if (entry->mItemType == TGraphicsRectItem::kType && entry->mModifyType == ModifiedItem::kRemoved) {
            auto* area = new TGraphicsRectItem(static_cast<PedestrianRectArea*>(entry->mpBackup), nullptr, false);
            scene.mlRectArea.append(area);
            scene.addItemToScene(area);
        } else if (entry->mItemType == TGraphicsRectItem::kType && entry->mModifyType == ModifiedItem::kDataChanged) {
            for (TGraphicsRectItem* area : qAsConst(scene.mlRectArea)) {
                if (area->getId() == entry->mItemId)
                    area->restoreFromDbData(static_cast<PedestrianRectArea*>(entry->mpBackup));
            }
        } else if (entry->mModifyType == PedestrianUndo::kRotated) {
            for (IGraphicsRegionItem* region : scene.getAllPedestrianRegions()) {
                if (region->getId() == entry->mItemId)
                    region->setItemRotation(*static_cast<double*>(entry->mpBackup));
            }
        } else if (entry->mItemType == TGraphicsPedestrianGateGroup::kType
                   && entry->mModifyType == ModifiedItem::kDataChanged) {
            for (TGraphicsPedestrianGateGroup* group : qAsConst(scene.mlPedestrianGateGroup)) {
                if (group->getId() == entry->mItemId)
                    group->restoreFromDbData(static_cast<PedestrianGateGroup*>(entry->mpBackup));
            }
        }
        oper->mlRestoredItem.append(entry);
    }
    oper->mlModifiedItem.clear();
    // Freed with the scene's undo records.
    scene.mlReleasedOneOper.append(oper);
}

// Press at the first point, move through the others, release at the last,
// with `button`, through the Qt scene as a user drags.
inline void dragAlong(QGraphicsScene* scene, const QList<QPointF>& path, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF from = path.first();
    QPointF last = from;
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(button);
        event.setButtons(buttons);
        event.setScenePos(at);
        event.setLastScenePos(last);
        event.setButtonDownScenePos(button, from);
        event.setButtonDownScreenPos(button, from.toPoint());
        event.setScreenPos(at.toPoint());
        event.setModifiers(modifiers);
        QCoreApplication::sendEvent(scene, &event);
        last = at;
    };
    send(QEvent::GraphicsSceneMousePress, from, button);
    for (int i = 1; i < path.size(); ++i)
        send(QEvent::GraphicsSceneMouseMove, path.at(i), button);
    send(QEvent::GraphicsSceneMouseRelease, path.last(), Qt::NoButton);
}

inline void drag(QGraphicsScene* scene, QPointF from, QPointF to)
{
    dragAlong(scene, {from, QPointF((from + to) / 2.0), to});
}

inline void pressKey(QGraphicsScene* scene, QGraphicsItem* item, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    scene->sendEvent(item, &event);
}

// Paints the item and its visible children, as the view would, onto an image
// of `size` pixels showing `sceneArea` (the view's viewport stands in as the
// target widget, since the items paint nothing without one).
inline QImage render(QGraphicsItem* item, const QRectF& sceneArea, bool selected = false, int size = 200)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QWidget widget;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QTransform toImage;
    toImage.scale(size / sceneArea.width(), size / sceneArea.height());
    toImage.translate(-sceneArea.left(), -sceneArea.top());
    std::function<void(QGraphicsItem*)> paintTree = [&](QGraphicsItem* current) {
        if (!current->isVisible())
            return;
        QList<QGraphicsItem*> children = current->childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](QGraphicsItem* a, QGraphicsItem* b) { return a->zValue() < b->zValue(); });
        for (QGraphicsItem* child : children) {
            if (child->flags() & QGraphicsItem::ItemStacksBehindParent)
                paintTree(child);
        }
        QStyleOptionGraphicsItem option;
        option.state = QStyle::State_Enabled;
        if (selected && current == item)
            option.state |= QStyle::State_Selected;
        painter.setTransform(current->sceneTransform() * toImage);
        painter.setOpacity(current->effectiveOpacity());
        current->paint(&painter, &option, &widget);
        for (QGraphicsItem* child : children) {
            if (!(child->flags() & QGraphicsItem::ItemStacksBehindParent))
                paintTree(child);
        }
    };
    paintTree(item);
    return image;
}

inline bool nearPoint(QPointF a, QPointF b, double tolerance = 1e-6);

// The same points in the same order, each within the tolerance.
inline bool samePoints(const QPolygonF& a, const QPolygonF& b, double tolerance = 1e-9)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!nearPoint(a.at(i), b.at(i), tolerance))
            return false;
    }
    return true;
}

// Drags a handle and lets the edit that its drop deferred run.
inline void dropAndSettle(QGraphicsScene* scene, QPointF from, QPointF to)
{
    drag(scene, from, to);
    QCoreApplication::processEvents();
}

inline bool nearPoint(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

} // namespace PedestrianFixture
