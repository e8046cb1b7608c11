// The detector editors and property windows: data collectors (placing on a
// lane or lane connector, timing templates, saving, undo, cancelling, ids)
// queue counters (unit conversions, saving, undo, cancelling a new one) and
// travel detectors (shortest distance, partners, saving, undo, cancelling).

#include "tests/common/QuorelTest.h"
#include "tst_traffic_editor_fixture.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterEditor.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterProperties.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterEditor.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterProperties.h"
#include "VELK_WIN/editors/detector/TravelDistance.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorEditor.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorProperties.h"
#include "VelkInterfaces/GuiInterface.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace TrafficEditorFixture;
using RoutingFixture::Network;

namespace {

QString field(QWidget& window, const char* name)
{
    if (auto* edit = window.findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    if (auto* label = window.findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    qFatal("no widget %s", name);
    return QString();
}

void type(QWidget& window, const char* name, const QString& text)
{
    auto* edit = window.findChild<QLineEdit*>(QLatin1String(name));
    if (!edit)
        qFatal("no line edit %s", name);
    edit->setText(text);
}

void releaseKey(QWidget& window, int key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

GLane* firstLane(GLink* link)
{
    return link->mlGLane.at(0);
}

} // namespace

Q_DECLARE_METATYPE(TravelDistance::Input)

class TestDetectorEditors : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        RoadFixture::setScale(1.0);
        mFile.reset(new TempNetworkFile);
        mNet.reset(new Network);
        mLink = mNet->addStraight(1, 0, 0, 100, 2);
        mNext = mNet->addStraight(2, 120, 0, 100, 2);
    }
    void cleanup()
    {
        GraphicsScene& scene = mNet->scene();
        releaseUndo(scene);
        for (GVehicleDrivInfoCollector* collector : QList<GVehicleDrivInfoCollector*>(scene.mlGVehicleDrivInfoCollector)) {
            scene.removeItem(collector);
            delete collector;
        }
        scene.mlGVehicleDrivInfoCollector.clear();
        QList<GVehicleQueueCounter*> counters = scene.mlGVehicleQueueCounter;
        for (GVehicleQueueCounter* counter : qAsConst(scene.mlParkedGVehicleQueueCounter)) {
            if (!counters.contains(counter))
                counters.append(counter);
        }
        for (GVehicleQueueCounter* counter : qAsConst(counters)) {
            scene.removeItem(counter);
            delete counter;
        }
        scene.mlGVehicleQueueCounter.clear();
        scene.mlParkedGVehicleQueueCounter.clear();
        QList<GVehicleTravelDetector*> ends = scene.mlGVehicleTravelDetector;
        for (GVehicleTravelDetector* end : qAsConst(scene.mlParkedGVehicleTravelDetector)) {
            if (!ends.contains(end))
                ends.append(end);
        }
        for (GVehicleTravelDetector* end : qAsConst(mTravelEnds)) {
            if (!ends.contains(end) && mLiveEnds.contains(end))
                ends.append(end);
        }
        QList<VehicleTravelDetector*> records;
        for (GVehicleTravelDetector* end : qAsConst(ends)) {
            if (!records.contains(end->mpVehicleTravelDetector))
                records.append(end->mpVehicleTravelDetector);
            scene.removeItem(end);
            delete end;
        }
        qDeleteAll(records);
        mTravelEnds.clear();
        mLiveEnds.clear();
        scene.mlGVehicleTravelDetector.clear();
        scene.mlParkedGVehicleTravelDetector.clear();
        scene.mlGRouting.clear();
        mNet.reset();
        mFile.reset();
        gpView = nullptr;
        RoadFixture::setScale(1.0);
    }

    // A collector stored in the scene at the given distance on the first lane.
    GVehicleDrivInfoCollector* storedCollector(int id, int start, int end, int interval, double distance = 10)
    {
        auto* record = new VehicleDrivInfoCollector;
        record->collecterID = id;
        record->name = QStringLiteral("C%1").arg(id);
        record->roadID = 1;
        record->laneNumber = 1;
        record->toLaneNumber = 0;
        record->distance = distance;
        record->startTime = start;
        record->endTime = end;
        record->dataInterval = interval;
        auto* collector = new GVehicleDrivInfoCollector(record);
        mNet->scene().mlGVehicleDrivInfoCollector.append(collector);
        collector->adjust();
        return collector;
    }

    void newCollectorOnLaneIsSavedWithUndo_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("shownDistance");
        QTest::newRow("1 m per pixel, click 40 px in") << 1.0 << QStringLiteral("40");
        QTest::newRow("0.1 m per pixel, click 40 px in") << 0.1 << QStringLiteral("4");
    }
    void newCollectorOnLaneIsSavedWithUndo()
    {
        QFETCH(double, scale);
        QFETCH(QString, shownDistance);
        RoadFixture::setScale(scale);
        const QPointF onLane = firstLane(mLink)->centerPoints()->first() + QPointF(40, 3);
        VehicleDrivInfoCollecterEditor editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("采集器编辑"));
        editor.openWindow(onLane, firstLane(mLink));
        QVERIFY(editor.isVisible());
        const QString id = field(editor, "lblID");
        QVERIFY(id.toInt() >= 1);
        QCOMPARE(field(editor, "leName"), id);
        QCOMPARE(field(editor, "lblRoadID"), QStringLiteral("1"));
        QCOMPARE(field(editor, "lblLaneNumber"), QStringLiteral("1"));
        QCOMPARE(field(editor, "lblToLaneNumber"), QString());
        QCOMPARE(field(editor, "leDistance"), shownDistance);
        QCOMPARE(field(editor, "leStartTime"), QStringLiteral("1"));
        QCOMPARE(field(editor, "leEndTime"), QStringLiteral("3600"));
        QCOMPARE(field(editor, "leDataInterval"), QStringLiteral("300"));

        type(editor, "leEndTime", QStringLiteral("7200"));
        type(editor, "leDataInterval", QStringLiteral("abc"));   // not a number: stored as 0
        releaseKey(editor, Qt::Key_Return);
        QVERIFY(!editor.isVisible());

        GraphicsScene& scene = mNet->scene();
        QCOMPARE(scene.mlGVehicleDrivInfoCollector.count(), 1);
        GVehicleDrivInfoCollector* saved = scene.mlGVehicleDrivInfoCollector.first();
        const VehicleDrivInfoCollector* record = saved->mpVehicleDrivInfoCollector;
        QCOMPARE(record->collecterID, id.toInt());
        QCOMPARE(record->toLaneNumber, 0);
        QVERIFY(record->isOnLink());
        QVERIFY(qAbs(record->distance - 40.0) < 1e-6);
        QCOMPARE(record->endTime, 7200);
        QCOMPARE(record->dataInterval, 0);
        QVERIFY(saved->flags() & QGraphicsItem::ItemIsMovable);
        QCOMPARE(scene.mlOneOper.count(), 1);
        const ModifiedItem* entry = scene.mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(scene.mlOneOper.first()->mOperName, QStringLiteral("新建采集器"));
        QCOMPARE(entry->mItemType, 65546);
        QCOMPARE(entry->mId, long(record->collecterID));
        QCOMPARE(entry->mOperType, int(ModifiedItem::kCreated));
        QVERIFY(!entry->mpData);
        // Saved: the id stays used.
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleDrivInfoCollecter")), id.toLong() + 1);
    }

    void newCollectorOnLaneConnectorKeepsBothLanes()
    {
        GConnector* connector = mNet->connect(mLink, mNext, {{0, 1}});
        mNet->scene().addItemToList(connector);
        GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
        const QList<QPointF>& line = laneConnector->mlCenterPoint;
        QVERIFY(line.count() >= 2);
        const QPointF middle = (line.first() + line.last()) / 2;
        VehicleDrivInfoCollecterEditor editor;
        editor.openWindow(middle, laneConnector);
        QCOMPARE(field(editor, "lblRoadID"), QString::number(connector->id()));
        QCOMPARE(field(editor, "lblLaneNumber"), QStringLiteral("1"));
        QCOMPARE(field(editor, "lblToLaneNumber"), QStringLiteral("2"));
        editor.save();
        QCOMPARE(mNet->scene().mlGVehicleDrivInfoCollector.count(), 1);
        const VehicleDrivInfoCollector* record = mNet->scene().mlGVehicleDrivInfoCollector.first()->mpVehicleDrivInfoCollector;
        QCOMPARE(record->roadID, int(connector->id()));
        QCOMPARE(record->laneNumber, 1);
        QCOMPARE(record->toLaneNumber, 2);
        QVERIFY(!record->isOnLink());
        QVERIFY(record->distance > 0.0);
    }

    void timingTemplate()
    {
        GVehicleDrivInfoCollector* three = storedCollector(3, 10, 900, 60);
        storedCollector(7, 20, 1800, 120);
        GraphicsView view;
        gpView = &view;
        view.setCopiedItem(three);
        const QPointF onLane = firstLane(mLink)->centerPoints()->first() + QPointF(50, 0);
        const QStringList expected[] = {{"10", "900", "60"}, {"20", "1800", "120"}};
        VehicleDrivInfoCollecterEditor editor;
        for (const QStringList& times : expected) {
            editor.openWindow(onLane, firstLane(mLink));
            QCOMPARE(QStringList({field(editor, "leStartTime"), field(editor, "leEndTime"),
                                  field(editor, "leDataInterval")}),
                     times);
            editor.closeWindow();
        }
        QCOMPARE(view.copiedItem(), nullptr);
    }

    void closingUnsavedNewCollectorGivesIdBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("idBack");
        QTest::newRow("cancel button") << QStringLiteral("cancel") << true;
        QTest::newRow("Escape") << QStringLiteral("escape") << true;
        QTest::newRow("title bar") << QStringLiteral("close") << true;
        QTest::newRow("saved") << QStringLiteral("save") << false;
        QTest::newRow("distance past the end: nothing made, id kept drawn") << QStringLiteral("far") << false;
    }
    void closingUnsavedNewCollectorGivesIdBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, idBack);
        VehicleDrivInfoCollecterEditor editor;
        editor.openWindow(firstLane(mLink)->centerPoints()->first() + QPointF(10, 0), firstLane(mLink));
        const long id = field(editor, "lblID").toLong();
        if (how == QLatin1String("cancel"))
            editor.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        else if (how == QLatin1String("escape"))
            releaseKey(editor, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            editor.close();
        else if (how == QLatin1String("save"))
            editor.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        else {
            type(editor, "leDistance", QStringLiteral("500"));
            editor.save();
        }
        QVERIFY(!editor.isVisible());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleDrivInfoCollecter")), idBack ? id : id + 1);
        QCOMPARE(mNet->scene().mlGVehicleDrivInfoCollector.count(), how == QLatin1String("save") ? 1 : 0);
        QCOMPARE(mNet->scene().mlOneOper.count(), how == QLatin1String("save") ? 1 : 0);
    }

    void editingExistingCollectorIsUndone()
    {
        GVehicleDrivInfoCollector* collector = storedCollector(4, 1, 3600, 300, 20);
        VehicleDrivInfoCollecterEditor editor;
        editor.openWindow(collector);
        QCOMPARE(field(editor, "lblID"), QStringLiteral("4"));
        QCOMPARE(field(editor, "leDistance"), QStringLiteral("20"));
        type(editor, "leName", QStringLiteral("renamed"));
        type(editor, "leDistance", QStringLiteral("60.5"));
        type(editor, "leStartTime", QStringLiteral("100"));
        editor.save();
        VehicleDrivInfoCollector* record = collector->mpVehicleDrivInfoCollector;
        QCOMPARE(record->name, QStringLiteral("renamed"));
        QCOMPARE(record->distance, 60.5);
        QCOMPARE(record->startTime, 100);
        GraphicsScene& scene = mNet->scene();
        QCOMPARE(scene.mlOneOper.count(), 1);
        QCOMPARE(scene.mlOneOper.first()->mOperName, QStringLiteral("更新采集器"));
        const ModifiedItem* entry = scene.mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(entry->mOperType, int(ModifiedItem::kDataChanged));
        QVERIFY(entry->mpData);
        // Undo after the window has closed brings back every field.
        QVERIFY(CopyTools().restoreIncrement());
        QCOMPARE(record->name, QStringLiteral("C4"));
        QCOMPARE(record->distance, 20.0);
        QCOMPARE(record->startTime, 1);
        QCOMPARE(mNet->scene().mlGVehicleDrivInfoCollector.count(), 1);
    }

    void noIdShowsErrorAndStaysClosed()
    {
        mFile.reset();
        mFile.reset(new TempNetworkFile(false));
        SeamRecorder seam;
        VehicleDrivInfoCollecterEditor editor;
        editor.openWindow(QPointF(10, 0), firstLane(mLink));
        QVERIFY(!editor.isVisible());
        QCOMPARE(seam.messages.count(), 1);
        QCOMPARE(seam.messages.first().title, QStringLiteral("错误信息"));
        QCOMPARE(seam.messages.first().text, QStringLiteral("在获取检测器ID时发生错误！"));
    }

    void propertiesShowStoredValues_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("onConnector");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("toLane");
        QTest::newRow("on a link, 6 significant digits") << 12.3456789 << false << QStringLiteral("12.3457")
                                                         << QString();
        QTest::newRow("on a lane connector") << 5.0 << true << QStringLiteral("5") << QStringLiteral("2");
    }
    void propertiesShowStoredValues()
    {
        QFETCH(double, distance);
        QFETCH(bool, onConnector);
        QFETCH(QString, shown);
        QFETCH(QString, toLane);
        GVehicleDrivInfoCollector* collector = storedCollector(8, 1, 3600, 300, distance);
        if (onConnector) {
            GConnector* connector = mNet->connect(mLink, mNext, {{0, 1}});
            mNet->scene().addItemToList(connector);
            collector->mpVehicleDrivInfoCollector->roadID = int(connector->id());
            collector->mpVehicleDrivInfoCollector->toLaneNumber = 2;
        }
        collector->mpVehicleDrivInfoCollector->distance = distance;
        VehicleDrivInfoCollecterProperties properties;
        properties.openWindow(collector);
        QCOMPARE(properties.windowTitle(), QStringLiteral("采集器属性"));
        QCOMPARE(field(properties, "leDistance"), shown);
        QCOMPARE(field(properties, "lblToLaneNumber"), toLane);
        QVERIFY(properties.findChild<QLineEdit*>(QStringLiteral("leName"))->isReadOnly());
        properties.close();
        properties.setParent(nullptr);
    }

    // A counter as the map tool leaves it: id drawn, in the scene, not yet
    // in the scene's list when isNew; an existing one is listed.
    GVehicleQueueCounter* placedCounter(bool isNew, double distance = 30)
    {
        long id = 0;
        DBTools::getIDByTableName(gDB, QStringLiteral("VehicleQueueCounter"), id);
        auto* record = new VehicleQueueCounter;
        record->queueCounterID = int(id);
        record->name = QString::number(id);
        record->roadID = 1;
        record->laneNumber = 1;
        record->distance = distance;
        auto* counter = new GVehicleQueueCounter(record);
        mNet->scene().addItem(counter);
        if (!isNew)
            mNet->scene().mlGVehicleQueueCounter.append(counter);
        counter->adjust();
        return counter;
    }

    void queueCounterUnits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shownAgain");
        QTest::newRow("start speed 5 km/h at 0.1 m per pixel")
            << 0.1 << QStringLiteral("5") << QStringLiteral("leLowSpeed") << 5 / 3.6 / 0.1 << QStringLiteral("5");
        QTest::newRow("end speed 36 km/h at 1 m per pixel")
            << 1.0 << QStringLiteral("36") << QStringLiteral("leUpSpeed") << 10.0 << QStringLiteral("36");
        QTest::newRow("largest gap 20 m at 0.5 m per pixel")
            << 0.5 << QStringLiteral("20") << QStringLiteral("leMaxDistInterval") << 40.0 << QStringLiteral("20");
        QTest::newRow("largest queue 250 m at 2 m per pixel")
            << 2.0 << QStringLiteral("250") << QStringLiteral("leMaxQueueLength") << 125.0 << QStringLiteral("250");
        QTest::newRow("distance 12.5 m shown with two decimals")
            << 1.0 << QStringLiteral("12.5") << QStringLiteral("leDistance") << 12.5 << QStringLiteral("12.50");
        QTest::newRow("not a number stored as 0")
            << 1.0 << QStringLiteral("x5") << QStringLiteral("leLowSpeed") << 0.0 << QStringLiteral("0");
    }
    void queueCounterUnits()
    {
        QFETCH(double, scale);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(double, stored);
        QFETCH(QString, shownAgain);
        RoadFixture::setScale(scale);
        GVehicleQueueCounter* counter = placedCounter(false);
        VehicleQueueCounterEditor editor;
        editor.openWindow(counter, false);
        type(editor, field.toLatin1().constData(), typed);
        editor.save();
        const VehicleQueueCounter* record = counter->mpVehicleQueueCounter;
        const QHash<QString, double> values{{"leLowSpeed", record->speedLowLimit},
                                            {"leUpSpeed", record->speedUpLimit},
                                            {"leMaxDistInterval", record->maxDistInterval},
                                            {"leMaxQueueLength", record->maxQueueLength},
                                            {"leDistance", record->distance}};
        QVERIFY2(qAbs(values.value(field) - stored) < 1e-9,
                 qPrintable(QStringLiteral("%1 stored, %2 expected").arg(values.value(field)).arg(stored)));
        editor.openWindow(counter, false);
        QCOMPARE(::field(editor, field.toLatin1().constData()), shownAgain);
        editor.closeWindow();
    }

    void queueCounterSaveAndUndo_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new counter from the map tool") << true;
        QTest::newRow("existing counter") << false;
    }
    void queueCounterSaveAndUndo()
    {
        QFETCH(bool, isNew);
        GVehicleQueueCounter* counter = placedCounter(isNew);
        const long id = counter->id();
        VehicleQueueCounterEditor editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("编辑排队计数器"));
        editor.openWindow(counter, isNew);
        QCOMPARE(field(editor, "lblToLaneNumber"), QString());
        type(editor, "leName", QStringLiteral("Q"));
        type(editor, "leCountInterval", QStringLiteral("5"));
        releaseKey(editor, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
        GraphicsScene& scene = mNet->scene();
        QCOMPARE(scene.mlGVehicleQueueCounter.count(), 1);
        QVERIFY(counter->flags() & QGraphicsItem::ItemIsMovable || !isNew);
        QCOMPARE(counter->mpVehicleQueueCounter->name, QStringLiteral("Q"));
        QCOMPARE(counter->mpVehicleQueueCounter->countInterval, 5);
        QCOMPARE(scene.mlOneOper.count(), 1);
        const OneOper* oper = scene.mlOneOper.first();
        QCOMPARE(oper->mOperName, isNew ? QStringLiteral("新建排队计数器") : QStringLiteral("更新排队计数器"));
        const ModifiedItem* entry = oper->mlModifiedItem.first();
        QCOMPARE(entry->mItemType, 65547);
        QCOMPARE(entry->mId, id);
        QCOMPARE(entry->mOperType, isNew ? int(ModifiedItem::kCreated) : int(ModifiedItem::kDataChanged));
        QCOMPARE(entry->mpData != nullptr, !isNew);
        if (!isNew) {
            QVERIFY(CopyTools().restoreIncrement());
            QCOMPARE(counter->mpVehicleQueueCounter->name, QString::number(id));
            QCOMPARE(counter->mpVehicleQueueCounter->countInterval, 1);
        }
        // Saved: closing later neither removes it nor gives its id back.
        editor.close();
        QCOMPARE(scene.mlGVehicleQueueCounter.count(), 1);
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleQueueCounter")), id + 1);
    }

    void cancellingNewQueueCounterRemovesItWithoutUndo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("title bar") << QStringLiteral("close");
    }
    void cancellingNewQueueCounterRemovesItWithoutUndo()
    {
        QFETCH(QString, how);
        GVehicleQueueCounter* counter = placedCounter(true);
        const long id = counter->id();
        GraphicsView view;
        gpView = &view;
        view.setCopiedItem(counter);
        VehicleQueueCounterEditor editor;
        editor.openWindow(counter, true);
        if (how == QLatin1String("cancel"))
            editor.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        else if (how == QLatin1String("escape"))
            releaseKey(editor, Qt::Key_Escape);
        else
            editor.close();
        GraphicsScene& scene = mNet->scene();
        QVERIFY(scene.mlGVehicleQueueCounter.isEmpty());
        QVERIFY(scene.mlParkedGVehicleQueueCounter.isEmpty());
        QVERIFY(scene.mlOneOper.isEmpty());
        QCOMPARE(view.copiedItem(), nullptr);
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleQueueCounter")), id);
    }

    void cancellingExistingQueueCounterChangesNothing()
    {
        GVehicleQueueCounter* counter = placedCounter(false);
        const long id = counter->id();
        VehicleQueueCounterEditor editor;
        editor.openWindow(counter, false);
        type(editor, "leName", QStringLiteral("changed"));
        releaseKey(editor, Qt::Key_Escape);
        QCOMPARE(counter->mpVehicleQueueCounter->name, QString::number(id));
        QCOMPARE(mNet->scene().mlGVehicleQueueCounter.count(), 1);
        QVERIFY(mNet->scene().mlOneOper.isEmpty());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleQueueCounter")), id + 1);
    }

    void queueCounterProperties()
    {
        GVehicleQueueCounter* counter = placedCounter(false, 12.5);
        VehicleQueueCounterProperties properties;
        properties.openWindow(counter);
        QCOMPARE(properties.windowTitle(), QStringLiteral("排除计数器属性"));
        QCOMPARE(field(properties, "leDistance"), QStringLiteral("12.5"));
        QCOMPARE(field(properties, "lblToLaneNumber"), QString());
        QVERIFY(!properties.findChild<QLineEdit*>(QStringLiteral("leLowSpeed"))->isEnabled());
        properties.close();
        properties.setParent(nullptr);
    }

    void shortestDistanceRules_data()
    {
        QTest::addColumn<TravelDistance::Input>("in");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("metres");
        auto input = [](double l, double m, bool s, bool t) {
            TravelDistance::Input in;
            in.start = l;
            in.terminal = m;
            in.startOnLink = s;
            in.terminalOnLink = t;
            return in;
        };
        TravelDistance::Input in = input(20, 150, true, true);
        in.samePQ = true;
        QTest::newRow("both ends on one link at 20 m and 150 m") << in << true << 130.0;
        in = input(20, 5, true, false);
        in.samePQ = true;
        in.lengthP = 100;
        QTest::newRow("link P at 20 m to a lane connector leaving P, 5 m in, P 100 m") << in << true << 85.0;
        in = input(20, 30, true, true);
        in.lengthQ = 60;
        in.haveRoute = true;
        in.route = 400;
        QTest::newRow("P at 20 m to Q at 30 m, Q 60 m, route 400 m") << in << true << 350.0;
        in = input(20, 30, true, false);
        in.haveRoute = true;
        in.route = 400;
        QTest::newRow("P at 20 m to a lane connector 30 m past Q, route 400 m") << in << true << 410.0;
        in = input(20, 30, true, true);
        QTest::newRow("no route between different links") << in << false << 0.0;
        in = input(4, 11, false, false);
        in.sameConnector = true;
        QTest::newRow("both ends on one connector") << in << true << 7.0;
        in = input(4, 30, false, true);
        in.startLaneConnector = 10;
        in.samePQ = true;
        QTest::newRow("lane connector 4 m of 10 into P, terminal 30 m on P") << in << true << 36.0;
        in = input(4, 5, false, false);
        in.startLaneConnector = 10;
        in.samePQ = true;
        in.lengthP = 100;
        QTest::newRow("lane connector into P to a lane connector leaving P, 5 m in") << in << true << 111.0;
        in = input(4, 30, false, true);
        in.startLaneConnector = 10;
        in.lengthQ = 60;
        in.haveRoute = true;
        in.route = 400;
        QTest::newRow("lane connector into P to Q at 30 m, route 400 m") << in << true << 376.0;
        in = input(4, 5, false, false);
        in.startLaneConnector = 10;
        in.haveRoute = true;
        in.route = 400;
        QTest::newRow("lane connector into P to a lane connector 5 m past Q") << in << true << 411.0;
    }
    void shortestDistanceRules()
    {
        QFETCH(TravelDistance::Input, in);
        QFETCH(bool, found);
        QFETCH(double, metres);
        double result = -1.0;
        QCOMPARE(TravelDistance::shortest(in, result), found);
        if (found)
            QCOMPARE(result, metres);
    }

    // A detector as the map tool leaves it: the start item listed, the
    // terminal item in the scene; both share the record.
    GVehicleTravelDetector* placedTravelDetector(int startLink, double startDist, int endLink, double endDist,
                                                 bool listTerminal = false)
    {
        long id = 0;
        DBTools::getIDByTableName(gDB, QStringLiteral("VehicleTravelDetector"), id);
        auto* record = new VehicleTravelDetector;
        record->detectorId = int(id);
        record->name = QString::number(id);
        record->startRoadId = startLink;
        record->startDist = startDist;
        record->teminalRoadId = endLink;
        record->teminalDist = endDist;
        record->shortestDistance = -7;   // a value that no computation gives here
        auto* start = new GVehicleTravelDetector(record, true);
        auto* terminal = new GVehicleTravelDetector(record, false);
        mNet->scene().addItem(start);
        mNet->scene().addItem(terminal);
        mNet->scene().mlGVehicleTravelDetector.append(start);
        if (listTerminal) {
            start->mpPartner = terminal;
            terminal->mpPartner = start;
            mNet->scene().mlGVehicleTravelDetector.append(terminal);
        }
        mTravelEnds = {start, terminal};
        mLiveEnds = {start, terminal};
        return terminal;
    }

    void shortestDistanceOnTheScene_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("endLink");
        QTest::addColumn<double>("expected");
        QTest::newRow("one link, 20 m to 90 m") << true << 1 << 70.0;
        QTest::newRow("link 1 at 20 m to link 2 at 30 m over a 20 m connector") << true << 2 << 130.0;
        QTest::newRow("links not connected: the stored value stays") << false << 2 << -7.0;
    }
    void shortestDistanceOnTheScene()
    {
        QFETCH(bool, connected);
        QFETCH(int, endLink);
        QFETCH(double, expected);
        if (connected)
            mNet->scene().addItemToList(mNet->connect(mLink, mNext, {{0, 0}}, 20.0));
        GVehicleTravelDetector* terminal = placedTravelDetector(1, 20, endLink, endLink == 1 ? 90 : 30, true);
        const int routes = mNet->scene().mlGRouting.count();
        VehicleTravelDetectorEditor editor;
        editor.openWindow(terminal, false);
        QCOMPARE(terminal->mpVehicleTravelDetector->shortestDistance, expected);
        QCOMPARE(field(editor, "lblShortestDist"), QString::number(expected));
        // Measuring a route leaves no route in the network.
        QCOMPARE(mNet->scene().mlGRouting.count(), routes);
        // Cancelling keeps the fresh value in the record.
        editor.closeWindow();
        QCOMPARE(terminal->mpVehicleTravelDetector->shortestDistance, expected);
    }

    void newTravelDetectorSavedWithPartners()
    {
        GraphicsScene& scene = mNet->scene();
        GVehicleTravelDetector* terminal = placedTravelDetector(1, 20, 1, 90);
        GVehicleTravelDetector* start = mTravelEnds.first();
        VehicleTravelDetectorEditor editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("行程时间检测器编辑"));
        editor.openWindow(terminal, true);
        const long id = terminal->id();
        QCOMPARE(field(editor, "lblStart_laneNumber"), QString());
        type(editor, "leTeminalDistance", QStringLiteral("80"));
        releaseKey(editor, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
        QCOMPARE(terminal->mpPartner, start);
        QCOMPARE(start->mpPartner, terminal);
        QVERIFY(scene.mlGVehicleTravelDetector.contains(terminal));
        QCOMPARE(terminal->mpVehicleTravelDetector->teminalDist, 80.0);
        QCOMPARE(terminal->mpVehicleTravelDetector->start_laneNumber, 0);
        QCOMPARE(scene.mlOneOper.count(), 1);
        const ModifiedItem* entry = scene.mlOneOper.first()->mlModifiedItem.first();
        QCOMPARE(scene.mlOneOper.first()->mOperName, QStringLiteral("行程时间检测器编辑"));
        QCOMPARE(entry->mItemType, 65548);
        QCOMPARE(entry->mId, id);
        QCOMPARE(entry->mOperType, int(ModifiedItem::kCreated));
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleTravelDetector")), id + 1);
    }

    void cancellingNewTravelDetectorRemovesBothEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("title bar") << QStringLiteral("close");
    }
    void cancellingNewTravelDetectorRemovesBothEnds()
    {
        QFETCH(QString, how);
        GVehicleTravelDetector* terminal = placedTravelDetector(1, 20, 1, 90);
        const long id = terminal->id();
        VehicleTravelDetectorEditor editor;
        editor.openWindow(terminal, true);
        if (how == QLatin1String("cancel"))
            editor.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        else if (how == QLatin1String("escape"))
            releaseKey(editor, Qt::Key_Escape);
        else
            editor.close();
        mLiveEnds.clear();   // deleted by the editor
        GraphicsScene& scene = mNet->scene();
        QVERIFY(scene.mlGVehicleTravelDetector.isEmpty());
        QVERIFY(scene.mlParkedGVehicleTravelDetector.isEmpty());
        QVERIFY(scene.mlOneOper.isEmpty());
        QCOMPARE(TempNetworkFile::nextId(QStringLiteral("VehicleTravelDetector")), id);
    }

    void newTravelDetectorTakesTimesFromNewest()
    {
        GVehicleTravelDetector* older = placedTravelDetector(1, 10, 1, 50, true);
        older->mpVehicleTravelDetector->startTime = 60;
        older->mpVehicleTravelDetector->endTime = 600;
        older->mpVehicleTravelDetector->dataInterval = 120;
        const QList<GVehicleTravelDetector*> kept = mTravelEnds;
        GVehicleTravelDetector* terminal = placedTravelDetector(1, 20, 1, 90);
        mLiveEnds += kept;
        VehicleTravelDetectorEditor editor;
        editor.openWindow(terminal, true);
        QCOMPARE(QStringList({field(editor, "leStartTime"), field(editor, "leEndTime"),
                              field(editor, "leDataInterval")}),
                 QStringList({"60", "600", "120"}));
        editor.save();
    }

    void editingTravelDetectorIsUndone()
    {
        GVehicleTravelDetector* terminal = placedTravelDetector(1, 20, 1, 90, true);
        VehicleTravelDetector* record = terminal->mpVehicleTravelDetector;
        VehicleTravelDetectorEditor editor;
        editor.openWindow(mTravelEnds.first(), false);
        type(editor, "leName", QStringLiteral("T"));
        type(editor, "leStartDistance", QStringLiteral("35"));
        editor.save();
        QCOMPARE(record->name, QStringLiteral("T"));
        QCOMPARE(record->startDist, 35.0);
        QCOMPARE(mNet->scene().mlOneOper.first()->mlModifiedItem.first()->mOperType, int(ModifiedItem::kDataChanged));
        QVERIFY(CopyTools().restoreIncrement());
        QCOMPARE(record->name, QString::number(record->detectorId));
        QCOMPARE(record->startDist, 20.0);
    }

    void travelDetectorPropertiesShowLaneZeros()
    {
        GVehicleTravelDetector* terminal = placedTravelDetector(1, 20, 1, 90, true);
        VehicleTravelDetectorProperties properties;
        properties.openWindow(terminal);
        QCOMPARE(properties.windowTitle(), QStringLiteral("行程时间检测器属性"));
        QCOMPARE(field(properties, "lblStart_laneNumber"), QStringLiteral("0"));
        QCOMPARE(field(properties, "lblTeminal_toLaneNumber"), QStringLiteral("0"));
        QCOMPARE(field(properties, "lblShortestDist"), QStringLiteral("-7"));
        properties.close();
        properties.setParent(nullptr);
    }

private:
    QList<GVehicleTravelDetector*> mTravelEnds;
    QList<GVehicleTravelDetector*> mLiveEnds;
    std::unique_ptr<TempNetworkFile> mFile;
    std::unique_ptr<Network> mNet;
    GLink* mLink = nullptr;
    GLink* mNext = nullptr;
};

QUOREL_TEST_MAIN(TestDetectorEditors)
#include "tst_DetectorEditors.moc"
