#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_DB/records/signal/LampColor.h"
#include "VELK_NET/common/LampStatus.h"
#include "VELK_NET/common/LockedNodeList.h"
#include "VelkInterfaces/views/ISignalLamp.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsObject>

#include <atomic>

class GLane;
class GLaneConnector;
class SignalLamp;

// Scene item of one signal lamp: a stop bar across a lane or a lane connector.
// Owns its SignalLamp record; refers to its lane object without owning it.
//
// Threads: the engine's manager thread writes the colour and appends status
// records while vehicle workers and the GUI thread read the colour, so every
// access to mColor goes through mColorLock. Vehicles read the colour's kind
// (colorKind(), an atomic stored with mColor) and the interval times without
// the lock: the manager writes them between steps, while no vehicle is driven.
// The status list is appended to by the manager thread and drained
// (mStatusList.drain(gLampStatusMemPool)) by the result writer and the main
// window; the owner of the run drains it before the lamp is destroyed.
// Geometry, drawing and mouse handling run on the GUI thread.
class VELK_NET_EXPORT GSignalLamp : public QGraphicsObject, public ISignalLamp
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 9;
    static_assert(kType == 65545, "signal lamp item type");

    // The third argument is not used: the parent item is the lane's link or
    // the lane connector's connector. With a record and a lane object the lamp
    // is placed at the record's position and snapped onto the lane object.
    GSignalLamp(ILaneObject* laneObject, SignalLamp* lamp, QGraphicsObject* parent = nullptr);
    ~GSignalLamp() override;

    static GSignalLamp* iToGSignalLamp(ISignalLamp* lamp);

    // QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    // ISignalLamp
    long id() override;
    void setSignalPhase(ISignalPhase* phase) override;
    void setPhaseNumber(int number) override;
    void setLampColor(QString color) override;
    QString color() override;
    QString name() override;
    void setName(QString name) override;
    void setDistToStart(double dist, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    ISignalPlan* signalPlan() override;
    ISignalPhase* signalPhase() override;
    QList<ISignalPhase*> lsignalPhases() override;
    ILaneObject* laneObject() override { return mpLaneObject; }
    QPolygonF polygon() override;
    double angle() override { return mAngle; }

    // What the engine asks of a colour; Other for a colour none of the four.
    enum class ColorKind : quint8 { Gray, Red, Yellow, Green, Other };
    static ColorKind kindOf(const QColor& color);

    // Colour, read by the display and the interface.
    QColor lampColor() const;
    // The colour's kind, read by vehicles every step without a lock.
    ColorKind colorKind() const { return mColorKind.load(std::memory_order_relaxed); }
    // The signal control's update of one step (times in ms).
    void setLampColor(long batch, qint64 time, QString color, long duration, long elapsed, long remaining);
    void setLampColor(const LampColor& lampColor);
    void setLampColor(QColor color);
    // Green, yellow or red for their words (the stored word of "绿", "黄",
    // "红", the English word or the letter in either case); gray otherwise.
    static QColor colorByStr(QString text);
    // Appends this step's state (time in ms) to mStatusList.
    void recordStatus(double time);

    // Placement on the lane object (GUI thread).
    // Moves the lamp to the foot of target on the lane object's centre line,
    // or to fallback when that foot is no interior point of a segment.
    void locate(QPointF fallback, QPointF target);
    // Keeps the lamp's distance to the downstream end after the lane object
    // changed its geometry.
    void adjust();
    // The lane object's centre line (scene pixels); empty without one.
    QList<QPointF> laneObjectPoints() const;
    // Width of the bar across the lane object, metres.
    double barWidthMetres() const;

    SignalLamp* mpSignalLamp = nullptr;     // owned
    ILaneObject* mpLaneObject = nullptr;    // not owned
    int mTrafficLightId = 0;
    int mSegmIndex = 0;
    double mSegmRatio = 0.0;
    bool mbHighlightGreen = false;
    bool mbInSelectedPhase = false;
    double mDistToEnd = 0.0;                // pixels to the last centre point
    QColor mColor = Qt::gray;               // under mColorLock
    std::atomic<ColorKind> mColorKind{ColorKind::Gray};  // kind of mColor, stored with it
    int mColorDurationMs = 0;
    int mColorElapsedMs = 0;
    int mColorRemainingMs = 0;
    QList<LampColor> mlLampColor;           // latest records, oldest first, at most 60
    mutable QReadWriteLock mColorLock{QReadWriteLock::NonRecursive};
    LockedNodeList<LampStatus> mStatusList;
    double mAngle = 0.0;                    // degrees
    QPointF mPressPos;
    QPointF mPressScenePos;

    // Most colour records kept in mlLampColor.
    static constexpr int kColorHistory = 60;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    GLane* lane() const;
    GLaneConnector* laneConnector() const;
    // Direction of segment index of line in degrees; false when the segment
    // does not exist or has no length.
    static bool segmentAngle(const QList<QPointF>& line, int index, double& degrees);
    // The bar in item coordinates, turned across the lane object.
    QPolygonF barPolygon(double degrees) const;
    // Sets the colour of a colour word (parsed only when the word or the
    // language changed); returns the number of that store (mColorStores).
    quint32 setLampColorWord(const QString& color);
    // Stores mColor and its kind and counts the store; the caller holds
    // mColorLock for writing. Returns the new count.
    quint32 storeColorLocked(const QColor& color, ColorKind kind);
    // The words' language flags of the stored dictionary.
    static int wordLanguage();

    // The last colour word parsed and its colour: a phase repeats its word at
    // every step of an interval, so the word is parsed once per change.
    QString mColorWord;                     // under mColorLock
    QColor mColorOfWord = Qt::gray;         // under mColorLock
    ColorKind mColorKindOfWord = ColorKind::Gray;   // under mColorLock
    int mColorWordLanguage = -1;            // the words' language flags then; -1: nothing parsed
    // Stores of mColor so far, from any thread (written under mColorLock).
    std::atomic<quint32> mColorStores{0};
    // The step update's own record of its last colour store (manager thread
    // only): while the word and the language are the same and no other store
    // came between, mColor already holds that word's colour, so the update
    // neither takes the lock nor compares the word again.
    QString mStepWord;
    int mStepWordLanguage = -1;
    quint32 mStepStore = 0;
};
