#pragma once

// Road-event zones on real test links: a scene with links (and connectors),
// zone records, a root interface with a recording message seam and a
// simulation clock, a plug-in that chooses labels, the id generator of the
// network storage drawing from memory, and a teardown that frees the zones
// before the roads they ride on.

#include "tst_connector_fixture.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/road/DrawPermission.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GLogoItem.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QImage>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <memory>
#include <type_traits>

namespace ZonesFixture {

class Simu : public SimuInterface
{
public:
    bool isRunning() override { return running; }
    long simuTimeIntervalWithAcceMutiples() override { return timeMs; }
    bool running = false;
    long timeMs = 0;
};

// The main window's message seam, remembering what it was asked to show.
class Gui : public GuiInterface
{
public:
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                             QWidget*) override
    {
        titles << title;
        texts << text;
        lastButtons = buttons;
        return QMessageBox::Ok;
    }
    QStringList titles;
    QStringList texts;
    QFlags<QMessageBox::StandardButton> lastButtons;
};

// Installed for the life of the object; the previous root comes back after.
class Root : public VelkInterface
{
public:
    Root() : mOld(gpVelkInterface) { gpVelkInterface = this; }
    ~Root() override { gpVelkInterface = mOld; }
    GuiInterface* guiInterface() override { return &gui; }
    SimuInterface* simuInterface() override { return &simu; }
    Gui gui;
    Simu simu;

private:
    VelkInterface* mOld;
};

// A plug-in whose network part takes part in drawing and sets the label mode.
class LabelNet : public CustomerNet
{
public:
    bool isPermitForCustDraw() override { return true; }
    void labelNameAndFont(int type, long id, int& kind, double& size) override
    {
        askedType = type;
        askedId = id;
        if (mode >= 0)
            kind = mode;
        size = 99.0;   // never used by the zones
    }
    int mode = -1;   // -1 leaves the mode as asked
    int askedType = 0;
    long askedId = 0;
};

class Plugin : public VelkPlugin
{
public:
    explicit Plugin(const QString& pluginName = QStringLiteral("testPlugin")) : VelkPlugin(pluginName)
    {
        gpVelkPlugin = this;
        // As the loader does once a network is open.
        gbIsPermittedToDraw = net.isPermitForCustDraw();
    }
    ~Plugin() override
    {
        gpVelkPlugin = nullptr;
        gbIsPermittedToDraw = false;
    }
    CustomerNet* customerNet() override { return &net; }
    LabelNet net;
};

// The storage's id generator draws from memory for one test (as while a
// network is imported), over an empty network database held in memory.
class MemoryIds
{
public:
    MemoryIds() : mOld(gDB)
    {
        gDB = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zones-ids"));
        gDB.setDatabaseName(QStringLiteral(":memory:"));
        gDB.open();
        QSqlQuery query(gDB);
        query.exec(QStringLiteral("CREATE TABLE DbVersion (versionId Bigint NOT NULL)"));
        query.exec(QStringLiteral("INSERT INTO DbVersion VALUES (3)"));
        query.exec(QStringLiteral("CREATE TABLE IDGenerater (TableName Varchar(64), ID Bigint)"));
        DBTools::setImporting(true);
    }
    ~MemoryIds()
    {
        DBTools::setImporting(false);
        gDB.close();
        gDB = mOld;
        QSqlDatabase::removeDatabase(QStringLiteral("zones-ids"));
    }

private:
    QSqlDatabase mOld;
};

// A view whose item-moving flag a test can set (Control-drag).
struct View {
    GraphicsView view;
    View() { gpView = &view; }
    ~View() { gpView = nullptr; }
};

// The scene with its roads; zones made by the test are handed to it and
// freed first, reconstructions before the zones they refer to.
struct ZoneScene {
    ConnectorFixture::ConnectorScene roads;
    MemoryIds ids;
    double oldScale;

    explicit ZoneScene(double scale = 1.0) : oldScale(gNet.config()->scale) { RoadFixture::setScale(scale); }
    ~ZoneScene()
    {
        // Reconstructions before the zones they refer to, zones before their signs.
        auto next = [] {
            const QList<CustomerGraphicsObject*> all =
                gpScene->mlCustomerItem + gpScene->mlFutureCustomerItem + gpScene->mlParkedCustomerItem;
            for (int type : {int(GReconstruction::kType), -1}) {
                for (CustomerGraphicsObject* item : all) {
                    if (item && (item->type() == type || (type < 0 && item->type() != GLogoItem::kType)))
                        return item;
                }
            }
            return all.isEmpty() ? static_cast<CustomerGraphicsObject*>(nullptr) : all.first();
        };
        while (CustomerGraphicsObject* item = next()) {
            gpScene->forgetCustomerItem(item);
            item->setParentItem(nullptr);
            delete item;
        }
        RoadFixture::setScale(oldScale);
    }

    GLink* addLink(long id, const QList<QVector3D>& points, const QList<double>& laneWidths)
    {
        return roads.addLink(id, points, laneWidths);
    }
    template <typename Zone>
    Zone* add(Zone* zone)
    {
        gpScene->addCustomerItem(zone);
        return zone;
    }
};

template <typename Entry, typename Record>
void setLanes(Record* record, int zoneId, const QList<int>& lanes, int toLane = -1)
{
    for (int number : lanes) {
        auto* entry = new Entry;
        entry->laneNumber = number;
        entry->toLaneNumber = toLane;
        if constexpr (std::is_same_v<Entry, AccidentZoneWithLane>)
            entry->accidentZoneId = zoneId;
        else if constexpr (std::is_same_v<Entry, LimitedZoneWithLane>)
            entry->limitedZoneId = zoneId;
        else
            entry->roadWorkZoneId = zoneId;
        record->lanes.append(entry);
    }
}

inline AccidentZone* accidentRecord(int id, int roadId, double location, double length, const QList<int>& lanes)
{
    auto* record = new AccidentZone;
    record->accidentZoneId = id;
    record->name = QStringLiteral("A%1").arg(id);
    record->roadId = roadId;
    record->location = float(location);
    record->zoneLength = float(length);
    setLanes<AccidentZoneWithLane>(record, id, lanes);
    return record;
}

inline LimitedZone* limitedRecord(int id, int roadId, double location, double length, const QList<int>& lanes,
                                  int toLane = -1)
{
    auto* record = new LimitedZone;
    record->limitedZoneId = id;
    record->name = QStringLiteral("L%1").arg(id);
    record->roadId = roadId;
    record->roadType = toLane < 0 ? QStringLiteral("link") : QStringLiteral("connector");
    record->location = location;
    record->zoneLength = length;
    record->limitSpeed = 10.0;
    setLanes<LimitedZoneWithLane>(record, id, lanes, toLane);
    return record;
}

// A road work zone with no control sections of its own.
inline RoadWorkZone* roadWorkRecord(int id, int roadId, double location, double length, const QList<int>& lanes)
{
    auto* record = new RoadWorkZone;
    record->roadWorkZoneId = id;
    record->name = QStringLiteral("W%1").arg(id);
    record->roadID = roadId;
    record->location = location;
    record->zoneLength = length;
    setLanes<RoadWorkZoneWithLane>(record, id, lanes);
    return record;
}

inline QColor pixel(const QImage& image, const QPointF& p)
{
    return image.pixelColor(p.toPoint());
}

// Paints one item into an image of the scene rectangle (1 pixel per scene unit).
inline QImage render(QGraphicsItem* item, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

} // namespace ZonesFixture
