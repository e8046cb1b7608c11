// GSignalLamp: record, colours, phases and status records.

#include "VELK_NET/items/signal/GSignalLamp.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QStringList>
#include <QtGui/QVector3D>

namespace {

// Lamps stand this far above their link or connector.
constexpr double kRaiseAboveRoad = 0.01;

// The scene and the connectors find and re-place lamps through these entries.
[[maybe_unused]] const bool kSeamsFilled = [] {
    GConnectorSeams& connector = connectorSeams();
    connector.signalLampJoinsLanes = [](GSignalLamp* lamp, long fromLaneId, long toLaneId) {
        return lamp && lamp->mpSignalLamp && lamp->mpSignalLamp->laneID == fromLaneId
               && lamp->mpSignalLamp->toLaneID == toLaneId;
    };
    connector.adjustSignalLamp = [](GSignalLamp* lamp) {
        if (lamp)
            lamp->adjust();
    };
    // After its connector rebuilt its lane connectors: onto the new lane
    // connector of the same record, keeping the distance to the stop line.
    GConnectorSeams::OnLaneConnectorKind onLaneConnector;
    onLaneConnector.items = [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGSignalLamp); };
    onLaneConnector.laneObject = [](void* item) { return static_cast<GSignalLamp*>(item)->mpLaneObject; };
    onLaneConnector.reattach = [](void* item, GLaneConnector* laneConnector) {
        auto* lamp = static_cast<GSignalLamp*>(item);
        lamp->mpLaneObject = static_cast<ILaneConnector*>(laneConnector);
        if (lamp->mpSignalLamp && laneConnector->mpFromGLane && laneConnector->mpToGLane) {
            lamp->mpSignalLamp->laneID = int(laneConnector->mpFromGLane->id());
            lamp->mpSignalLamp->toLaneID = int(laneConnector->mpToGLane->id());
        }
    };
    onLaneConnector.adjust = [](void* item) { static_cast<GSignalLamp*>(item)->adjust(); };
    onLaneConnector.remove = [](GraphicsScene* scene, void* item) {
        scene->removeGSignalLamp(static_cast<GSignalLamp*>(item), nullptr, false);
    };
    connector.onLaneConnector.insert(GSignalLamp::kType, onLaneConnector);
    GLinkSeams::AttachedKind lamps;
    lamps.standsOn = [](void* item, GLink* link) {
        const auto* lamp = static_cast<GSignalLamp*>(item);
        if (!lamp->mpSignalLamp || !link)
            return false;
        // A snapshot of the list alone: asked of every lamp whenever a link re-places its lamps.
        const QList<GLane*> lanes = link->mlGLane.toList();
        for (GLane* lane : lanes) {
            if (lane && lane->id() == lamp->mpSignalLamp->laneID)
                return true;
        }
        return false;
    };
    lamps.onLaneConnector = [](void* item) {
        const auto* lamp = static_cast<GSignalLamp*>(item);
        return lamp->mpSignalLamp && lamp->mpSignalLamp->toLaneID >= 1;
    };
    lamps.adjust = [](void* item) { static_cast<GSignalLamp*>(item)->adjust(); };
    lamps.graphicsItem = [](void* item) -> QGraphicsItem* { return static_cast<GSignalLamp*>(item); };
    linkSeams().attached.insert(GSignalLamp::kType, lamps);
    return true;
}();

// Whether the comma-separated id text names id.
bool idTextNames(const QString& text, long id)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        if (part.trimmed().toLong(&ok) == id && ok)
            return true;
    }
    return false;
}

void appendId(QString& text, long id)
{
    if (!text.isEmpty())
        text += QLatin1Char(',');
    text += QString::number(id);
}

} // namespace

GSignalLamp::GSignalLamp(ILaneObject* laneObject, SignalLamp* lamp, QGraphicsObject*)
    : QGraphicsObject(nullptr), mpSignalLamp(lamp), mpLaneObject(laneObject)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    if (!mpSignalLamp || !mpLaneObject)
        return;

    QGraphicsItem* road = nullptr;
    if (GLane* onLane = lane())
        road = onLane->mpGLink;
    else if (GLaneConnector* onConnector = laneConnector())
        road = onConnector->mpGConnector;
    if (road)
        setParentItem(road);

    setPos(mpSignalLamp->x, mpSignalLamp->y);
    const double roadZ = road ? road->zValue() : 0.0;
    mpSignalLamp->z = roadZ;
    setZValue(roadZ + kRaiseAboveRoad);
    locate(pos(), pos());
}

GSignalLamp::~GSignalLamp()
{
    delete mpSignalLamp;
    mpSignalLamp = nullptr;
    mlLampColor.clear();
}

GSignalLamp* GSignalLamp::iToGSignalLamp(ISignalLamp* lamp)
{
    return dynamic_cast<GSignalLamp*>(lamp);
}

GLane* GSignalLamp::lane() const
{
    return mpLaneObject ? GLane::iToGLane(mpLaneObject->castToLane()) : nullptr;
}

GLaneConnector* GSignalLamp::laneConnector() const
{
    if (!mpLaneObject || mpLaneObject->gtype() != GLaneConnector::kType)
        return nullptr;
    return static_cast<GLaneConnector*>(mpLaneObject->castToLaneConnector());
}

long GSignalLamp::id()
{
    return mpSignalLamp ? mpSignalLamp->signalLampID : 0;
}

QString GSignalLamp::name()
{
    return mpSignalLamp ? mpSignalLamp->name : QString();
}

void GSignalLamp::setName(QString name)
{
    if (mpSignalLamp)
        mpSignalLamp->name = name;
}

void GSignalLamp::setDistToStart(double dist, UnitOfMeasure unit)
{
    if (!mpSignalLamp || !mpLaneObject)
        return;
    if (UnitConversion::isMetric(unit))
        dist = RoadItemTools::m2p(dist);
    QPointF point;
    if (mpLaneObject->getPointByDist(dist, point)) {
        mpSignalLamp->x = point.x();
        mpSignalLamp->y = point.y();
    }
}

ISignalPlan* GSignalLamp::signalPlan()
{
    if (!mpSignalLamp || !mpSignalLamp->phase)
        return nullptr;
    return mpSignalLamp->phase->mSignalPlan;
}

ISignalPhase* GSignalLamp::signalPhase()
{
    return mpSignalLamp ? mpSignalLamp->phase : nullptr;
}

QList<ISignalPhase*> GSignalLamp::lsignalPhases()
{
    QList<ISignalPhase*> result;
    if (!mpSignalLamp)
        return result;
    for (SignalPhase* phase : qAsConst(mpSignalLamp->phases))
        result.append(phase);
    return result;
}

// A phase's lamps are the lamps whose records list it; the phase itself keeps
// only the text of their ids. A lamp joins at most one phase of each plan, and
// only plans of one signal controller.
void GSignalLamp::setSignalPhase(ISignalPhase* phase)
{
    auto* newPhase = dynamic_cast<SignalPhase*>(phase);
    if (!newPhase || !mpSignalLamp)
        return;
    const long lampId = id();
    if (mpSignalLamp->phases.contains(newPhase) || idTextNames(newPhase->lsignalLampsId, lampId))
        return;

    if (mpSignalLamp->phases.isEmpty()) {
        mpSignalLamp->phase = newPhase;
        mpSignalLamp->phases.append(newPhase);
        appendId(newPhase->lsignalLampsId, lampId);
        return;
    }

    // A phase without a plan cannot be checked against the controller: refused.
    const SignalPlan* newPlan = newPhase->mSignalPlan;
    if (!newPlan)
        return;
    for (SignalPhase* listed : qAsConst(mpSignalLamp->phases)) {
        const SignalPlan* plan = listed ? listed->mSignalPlan : nullptr;
        if (!plan || plan->TrafficLightId != newPlan->TrafficLightId || plan == newPlan)
            return;
    }
    mpSignalLamp->phases.append(newPhase);
    appendId(newPhase->lsignalLampsId, lampId);
}

void GSignalLamp::setPhaseNumber(int number)
{
    if (!mpSignalLamp || !mpSignalLamp->phase || !mpSignalLamp->phase->mSignalPlan)
        return;
    const QList<SignalPhase*> phases = mpSignalLamp->phase->mSignalPlan->getPhases();
    if (number < 1 || number > phases.size())
        return;
    mpSignalLamp->phase = phases.at(number - 1);
}

QColor GSignalLamp::colorByStr(QString text)
{
    const QString upper = text.toUpper();
    if (text == gSpecialWords.getWord(QStringLiteral("绿")) || text == QLatin1String("Green")
        || upper == QLatin1String("G"))
        return QColor(Qt::green);
    if (text == gSpecialWords.getWord(QStringLiteral("黄")) || text == QLatin1String("Yellow")
        || upper == QLatin1String("Y"))
        return QColor(Qt::yellow);
    if (text == gSpecialWords.getWord(QStringLiteral("红")) || text == QLatin1String("Red")
        || upper == QLatin1String("R"))
        return QColor(Qt::red);
    return QColor(Qt::gray);
}

QColor GSignalLamp::lampColor() const
{
    QReadLocker locker(&mColorLock);
    return mColor;
}

GSignalLamp::ColorKind GSignalLamp::kindOf(const QColor& color)
{
    if (color == QColor(Qt::red))
        return ColorKind::Red;
    if (color == QColor(Qt::yellow))
        return ColorKind::Yellow;
    if (color == QColor(Qt::green))
        return ColorKind::Green;
    if (color == QColor(Qt::gray))
        return ColorKind::Gray;
    return ColorKind::Other;
}

quint32 GSignalLamp::storeColorLocked(const QColor& color, ColorKind kind)
{
    mColor = color;
    mColorKind.store(kind, std::memory_order_relaxed);
    const quint32 store = mColorStores.load(std::memory_order_relaxed) + 1;
    mColorStores.store(store, std::memory_order_relaxed);
    return store;
}

int GSignalLamp::wordLanguage()
{
    return (gSpecialWords.mbLangIsNotZh ? 2 : 0) | (gSpecialWords.mbDbIsEnglish ? 1 : 0);
}

void GSignalLamp::setLampColor(QString color)
{
    setLampColorWord(color);
}

quint32 GSignalLamp::setLampColorWord(const QString& color)
{
    // The colour words follow the stored language: a change of it parses anew.
    const int language = wordLanguage();
    QWriteLocker locker(&mColorLock);
    if (language != mColorWordLanguage || color != mColorWord) {
        mColorOfWord = colorByStr(color);
        mColorKindOfWord = kindOf(mColorOfWord);
        mColorWord = color;
        mColorWordLanguage = language;
    }
    return storeColorLocked(mColorOfWord, mColorKindOfWord);
}

void GSignalLamp::setLampColor(QColor color)
{
    const ColorKind kind = kindOf(color);
    QWriteLocker locker(&mColorLock);
    storeColorLocked(color, kind);
}

void GSignalLamp::setLampColor(long batch, qint64 time, QString color, long duration, long elapsed,
                               long remaining)
{
    while (mlLampColor.size() > kColorHistory)
        mlLampColor.removeFirst();
    if (mlLampColor.size() == kColorHistory) {
        // The oldest record's node becomes the newest, filled in place: no
        // allocation and no temporary record per step.
        mlLampColor.move(0, kColorHistory - 1);
        LampColor& record = mlLampColor.last();
        record.batchNumber = int(batch);
        record.timeStamp = time;
        // A phase hands the same shared word every step: no compare then.
        if (!record.color.isSharedWith(color) && record.color != color)
            record.color = color;
        record.length = int(duration);
        record.elapsed = int(elapsed);
        record.remaining = int(remaining);
    } else {
        mlLampColor.append(LampColor(batch, time, color, int(duration), int(elapsed), int(remaining)));
    }
    const int language = wordLanguage();
    const bool stored = language == mStepWordLanguage
                        && mColorStores.load(std::memory_order_relaxed) == mStepStore
                        && (color.isSharedWith(mStepWord) || color == mStepWord);
    if (!stored) {
        mStepStore = setLampColorWord(color);
        mStepWord = color;
        mStepWordLanguage = language;
    }
    mColorDurationMs = int(duration);
    mColorElapsedMs = int(elapsed);
    mColorRemainingMs = int(remaining);
}

void GSignalLamp::setLampColor(const LampColor& lampColor)
{
    setLampColor(lampColor.batchNumber, lampColor.timeStamp, lampColor.color, lampColor.length,
                 lampColor.elapsed, lampColor.remaining);
}

QString GSignalLamp::color()
{
    const QColor value = lampColor();
    if (value == QColor(Qt::red))
        return QStringLiteral("R");
    if (value == QColor(Qt::green))
        return QStringLiteral("G");
    if (value == QColor(Qt::yellow))
        return QStringLiteral("Y");
    return QStringLiteral("gray");
}

void GSignalLamp::recordStatus(double time)
{
    MemCache::MemNode<LampStatus>* node = gLampStatusMemPool.take();
    LampStatus& status = node->data;
    const double scale = RoadItemTools::netScale();
    const QPointF p = pos();
    status.mTime = time;
    status.mScenePos = QVector3D(float(p.x()), float(p.y()), 0.0f);
    status.mMetricPos = QVector3D(float(p.x() * scale), float(-p.y() * scale), float(zValue() * scale));
    status.mTrafficLightId = mTrafficLightId;
    status.mPhaseId = mpSignalLamp && mpSignalLamp->phase ? mpSignalLamp->phase->mId : 0;
    status.mColor = color();
    status.mRemaining = mColorDurationMs - mColorElapsedMs;
    mStatusList.append(node);
}
