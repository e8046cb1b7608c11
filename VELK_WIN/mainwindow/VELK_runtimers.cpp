// The display side of a run: the two timers that move the vehicle items and
// show the run information, and the view's smoothing between steps.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/settings/SimulateBaseInfo.h"
#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"

#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/RunInfo.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VELK_SIMU/engine/ViewHandOver.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

namespace VELKRunTimers {

constexpr int kRunSummary = 520;
constexpr int kFrameRate = 550;
constexpr int kEndTitle = 475;
constexpr int kEndText = 521;
constexpr int kWorkerLine = 514;
constexpr int kPausedLine = 515;
constexpr int kRunningThreads = 516;
constexpr int kFinishedThreads = 517;
constexpr int kStoppedThreads = 518;
constexpr int kProcessHeader = 519;
// Refresh a little before the step is due.
constexpr double kRefreshLeadMs = 3.0;
constexpr double kSpeedUpForDirect = 3.0;
constexpr double kNoScreenMaxRate = 120.0;
// Interpolation adapts only after this much simulated time, to slow steps
// below this mean, and re-enables itself this close to a period's start.
constexpr double kAdaptAfterMs = 5000.0;
constexpr double kAdaptBelowMs = 500.0;
constexpr qint64 kReenableWithinMs = 200;
// Vehicles are drawn just above their road.
constexpr double kVehicleZLift = 0.011;
constexpr double kDefaultFrameRate = 60.0;
// Items are drawn in detail while the view is at most this wide, metres.
constexpr double kDetailWidthM = 2000.0;

// Rounds halves away from zero, as the frame counts are designed.
int roundAway(double value)
{
    return int(std::round(value));
}

void placeDirect(GVehicle* vehicle, bool bRotate)
{
    vehicle->setZValue(vehicle->mfDrawZ + kVehicleZLift);
    vehicle->setPos(vehicle->mfDrawX, vehicle->mfDrawY);
    if (bRotate)
        vehicle->setRotation(vehicle->mrDrawAngle);
    vehicle->mrShownAngle = vehicle->mrDrawAngle;
}

// Publishes the view's switches to the engine's per-step copy.
void publishView(GraphicsView* view)
{
    if (!view) {
        gViewHandOver.publish(false, false, 0, QRectF());
        return;
    }
    gViewHandOver.publish(true, view->mbEnableRefreshSmooth && !view->mbNoInterpolation, view->mnSmoothFrames,
                          view->visibleSceneRect());
}

} // namespace VELKRunTimers

int VELK::refreshIntervalMs(double accuracy, double speedUp)
{
    const double m = std::trunc(accuracy * speedUp);
    // Fewer than one step per real second: refresh as fast as allowed.
    if (m <= 0.0)
        return 1;
    return std::max(1, int(std::trunc(1000.0 / m - VELKRunTimers::kRefreshLeadMs)));
}

int VELK::runInfoIntervalMs(double speedUp)
{
    if (speedUp <= 0.0)
        return 1;
    return std::max(1, int(std::trunc(1000.0 / speedUp)));
}

VELK::Smoothing VELK::smoothingFor(double accuracy, double speedUp, double refreshRate, double minSteps,
                                   double maxSteps, Smoothing previous)
{
    const double m = std::trunc(accuracy * speedUp);
    if (m <= minSteps || m >= maxSteps || speedUp > VELKRunTimers::kSpeedUpForDirect)
        return Smoothing{0, true};
    const int k = VELKRunTimers::roundAway(refreshRate / m);
    if (k < 2)
        return previous;
    return Smoothing{k - 1, false};
}

QString VELK::runInfoText(const RunInfo& info, double speedUp, bool withFrameRate,
                          const PedestrianRunInfo& pedestrians)
{
    QString text = uiTextTable()[VELKRunTimers::kRunSummary]
                       .arg(info.mSimuMSecs / 1000)
                       .arg(int(speedUp))
                       .arg(info.mTotalVehiCount)
                       .arg(info.mRunningVehiCount)
                       .arg(pedestrians.mnTotal)
                       .arg(pedestrians.mnCurrent);
    if (withFrameRate)
        text += QLatin1Char(',') + uiTextTable()[VELKRunTimers::kFrameRate].arg(info.mrFrameRate, 0, 'g');
    return text;
}

void VELK::showRunInfo(RunInfo& info)
{
    const bool bFrameRate = mpView && mpView->mbDisplayRefreshRate;
    if (!mpRunInfoEdit)
        return;
    mpRunInfoEdit->setText(runInfoText(info, gSimuConfig.acceMultiples(), bFrameRate, pedestrianRunInfo()));
    mpRunInfoEdit->setCursorPosition(0);
}

void VELK::startDisplay()
{
    using namespace VELKRunTimers;
    const double speedUp = gSimuConfig.mAcceMultiples.load();
    const double accuracy = gSimuConfig.mSimuAccuracy;
    const int refreshMs = refreshIntervalMs(accuracy, speedUp);
    const int infoMs = runInfoIntervalMs(speedUp);

    RunControl::applyConfigSwitches(gJsonConfig);
    const QJsonValue rate = gJsonConfig.value(QStringLiteral("__refreshrate"));
    if (mpView && !rate.isUndefined() && !rate.isNull()) {
        double r = rate.toInt();
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (mpView->mdMinStepsPerSecond > r)
            r = std::trunc(mpView->mdMinStepsPerSecond);
        else if (screen && screen->refreshRate() > mpView->mdMinStepsPerSecond && r > screen->refreshRate())
            r = std::trunc(screen->refreshRate());
        else if (!screen)
            r = std::min(r, kNoScreenMaxRate);
        mpView->mdRefreshRate = r;
    }

    mpVehiRefreshTimer->start(refreshMs);
    mpVehiInfoTimer->start(infoMs);

    if (mpView) {
        const Smoothing previous{mpView->mnSmoothFrames, mpView->mbNoInterpolation};
        const Smoothing smoothing = smoothingFor(accuracy, speedUp, mpView->mdRefreshRate,
                                                 mpView->mdMinStepsPerSecond, mpView->mdMaxStepsPerSecond, previous);
        mpView->mnSmoothFrames = smoothing.frames;
        mpView->mbNoInterpolation = smoothing.direct;
        mpView->mlRefreshInterval = qint64(1000.0 / (mpView->mdRefreshRate + mpView->mdRefreshRateOffset));
        mpView->mbEnableRefreshSmooth = mpView->shouldRefreshSmooth(int(accuracy), int(speedUp));
    }
    if (gpScene)
        gpScene->update(gpScene->sceneRect());
    if (mpView) {
        // Drivers near this rectangle get in-between frames.
        QWriteLocker lock(&mpView->mVisibleRectLock);
        mpView->mVisibleSceneRect = mpView->mapToScene(mpView->rect()).boundingRect();
    }
    publishView(mpView);
}

void VELK::doVehiRefreshTimer()
{
    using namespace VELKRunTimers;
    QGraphicsScene* scene = gpScene ? gpScene->scene() : nullptr;
    const bool bSmooth = mpView && mpView->mbEnableRefreshSmooth;
    const bool bInterpolate = bSmooth && !mpView->mbNoInterpolation;
    const bool bRotate = !(gpVelkPlugin && gpVelkPlugin->name() == QLatin1String("Ferrolin"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The list is taken under the supervisor's read lock.
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (!vehicle->isStarted())
            continue;
        if (!vehicle->scene() && scene) {
            scene->addItem(vehicle);
            vehicle->setVisible(true);
        }
        bool bPlaced = false;
        if (bInterpolate) {
            QReadLocker lock(&vehicle->mStartLock);
            if (vehicle->miDrawIndex < vehicle->mlDrawPoint.size()) {
                const QVector3D& point = vehicle->mlDrawPoint.at(vehicle->miDrawIndex);
                const double angle = vehicle->mlDrawAngle.value(vehicle->miDrawIndex, vehicle->mrDrawAngle);
                vehicle->setZValue(point.z() + kVehicleZLift);
                vehicle->setPos(point.x(), point.y());
                if (bRotate)
                    vehicle->setRotation(angle);
                vehicle->mrShownAngle = angle;
                ++vehicle->miDrawIndex;
                bPlaced = true;
            }
        }
        if (!bPlaced)
            placeDirect(vehicle, bRotate);
        vehicle->mrLastDrawInterval = double(now - vehicle->miLastDrawTime);
        vehicle->miLastDrawTime = now;
    }
}

void VELK::doVehiInfoTimer()
{
    using namespace VELKRunTimers;
    const double simuMs = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    const bool bSmooth = mpView && mpView->mbEnableRefreshSmooth;
    if (bSmooth && simuMs > kAdaptAfterMs) {
        double mean = 0.0;
        int count = 0;
        {
            QReadLocker lock(&gSimuConfig.mIntervalLastPeioLock);
            for (double ms : qAsConst(gSimuConfig.mqIntervalLastPeio))
                mean += ms;
            count = gSimuConfig.mqIntervalLastPeio.size();
        }
        if (count > 0) {
            mean /= count;
            if (mean > 0.0 && mean < kAdaptBelowMs) {
                const double c = 1000.0 / mean;
                if (c <= mpView->mdMinStepsPerSecond || c >= mpView->mdMaxStepsPerSecond) {
                    mpView->mnSmoothFrames = 0;
                    mpView->mbNoInterpolation = true;
                } else {
                    const int d = roundAway(mpView->mdRefreshRate / c);
                    if (d <= 1) {
                        mpView->mnSmoothFrames = 0;
                        mpView->mbNoInterpolation = true;
                    } else if (!mpView->mbNoInterpolation) {
                        mpView->mnSmoothFrames = d - 1;
                    } else if (gSimuConfig.mIntervalWindow > 0
                               && qint64(simuMs) % gSimuConfig.mIntervalWindow <= kReenableWithinMs) {
                        mpView->mnSmoothFrames = d - 1;
                        mpView->mbNoInterpolation = false;
                    }
                    mpView->mlRefreshInterval = qint64(1000.0 / (mpView->mdRefreshRate + mpView->mdRefreshRateOffset));
                }
                publishView(mpView);
            }
        }
    }

    // Counts over the run's vehicles; unplaced items leave the scene.
    qint64 walked = 0;
    qint64 left = 0;
    qint32 running = 0;
    double gapSum = 0.0;
    int gapCount = 0;
    const bool bFrameRate = mpView && mpView->mbDisplayRefreshRate;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        VehicleDriving* driver = vehicle->driver();
        if (!vehicle->vehicle() || !driver)
            continue;
        ++walked;
        if (vehicle->isLeftNet())
            ++left;
        if (vehicle->isStarted()) {
            ++running;
            if (bSmooth && bFrameRate && !vehicle->mlDrawPoint.isEmpty()) {
                gapSum += vehicle->mrLastDrawInterval;
                ++gapCount;
            }
        } else if (!driver->roadAndSegm().mpLane && !driver->roadAndSegm().mpLaneConnector && vehicle->scene()) {
            vehicle->setVisible(false);
            vehicle->scene()->removeItem(vehicle);
        }
    }
    qint64 waiting = 0;
    if (gpScene) {
        for (GDeparturePoint* point : qAsConst(gpScene->mlGDeparturePoint))
            waiting += point->notStartedCount();
    }
    qint64 released = 0;
    {
        QReadLocker lock(&gVehicleSupervisor.mGVehicleQueue.mLock);
        released = gVehicleSupervisor.mGVehicleQueue.mnReleased;
    }
    RunInfo info;
    info.mTotalVehiCount = waiting + released + walked - left;
    info.mRunningVehiCount = running;
    info.mStartMSecs = double(gSimuConfig.startMSecsSinceEpoch());
    info.mPauseMSecs = gSimuConfig.pauseTimeLength();
    info.mSimuMSecs = qint64(simuMs);
    info.mrFrameRate = kDefaultFrameRate;
    if (bFrameRate) {
        if (bSmooth && !mpView->mbNoInterpolation && gapCount >= 1 && gapSum > 0.0)
            info.mrFrameRate = 1250.0 / (gapSum / gapCount);
        else if (gSimuConfig.mIntervalLastPeio.load() > 0.0)
            info.mrFrameRate = 1000.0 / gSimuConfig.mIntervalLastPeio.load();
        info.mrFrameRate = std::max(std::min(info.mrFrameRate, mpView->mdRefreshRate), mpView->mdMinStepsPerSecond);
    }
    showRunInfo(info);

    // The end of the run by its duration.
    const double seconds = double(info.mSimuMSecs) / 1000.0;
    const int duration = gSimuConfig.mSimuTimeInterval;
    if (duration > 0 && seconds > duration) {
        if (gNetDisplayConfig.mbSimuRunning) {
            stopMode();
            qDebug().noquote() << QStringLiteral("stopMode, simuTimes:%1").arg(mnRunCount);
        }
        if (!gpVelkPlugin || !gpVelkPlugin->customerSimulator()) {
            MessageSeam::Message message;
            message.title = uiTextTable()[kEndTitle];
            message.text = uiTextTable()[kEndText]
                               .arg(qint64(seconds))
                               .arg((QDateTime::currentMSecsSinceEpoch() - gSimuConfig.startMSecsSinceEpoch()) / 1000);
            message.icon = QMessageBox::Information;
            message.parent = this;
            MessageSeam::exec(message);
        }
    }
}

void VELK::doUpkeepTimer()
{
    if (gpScene) {
        for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp))
            lamp->setRotation(lamp->angle());
        for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector)) {
            if (collector->mpRoadItem && collector->mpRoadItem->type() == GConnector::kType)
                collector->setRotation(collector->angle());
        }
        for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
            if (counter->mpRoadItem && counter->mpRoadItem->gtype() == GConnector::kType)
                counter->setRotation(counter->angle());
        }
        const bool bUndo = !gpScene->mlOneOper.isEmpty();
        ui.operInfoToolBar->setEnabled(bUndo);
        if (mpOperInfoButton && mpOperInfoButton->menu())
            mpOperInfoButton->menu()->setEnabled(bUndo);
    }
    if (mpView && mpView->viewport()) {
        const int width = mpView->viewport()->width();
        const QPointF a = mpView->mapToScene(QPoint(0, 0));
        const QPointF b = mpView->mapToScene(QPoint(0, width));
        const double across = std::trunc(QLineF(a, b).length());
        gNetDisplayConfig.mbShowDetail = across * gNet.config()->scale <= VELKRunTimers::kDetailWidthM;
    }
}

void VELK::doSimuConfigChanged()
{
    using namespace VELKRunTimers;
    const double speedUp = gSimuConfig.mAcceMultiples.load();
    const double accuracy = gSimuConfig.mSimuAccuracy;
    mpVehiRefreshTimer->setInterval(refreshIntervalMs(accuracy, speedUp));
    mpVehiInfoTimer->setInterval(runInfoIntervalMs(speedUp));
    // Only a going run has display timers: started without one, the end-of-run
    // check would show its box on every tick.
    if (gNetDisplayConfig.mbSimuRunning) {
        if (!mpVehiRefreshTimer->isActive())
            mpVehiRefreshTimer->start();
        if (!mpVehiInfoTimer->isActive())
            mpVehiInfoTimer->start();
    }
    if (!mpView)
        return;
    const double m = std::trunc(accuracy * speedUp);
    const int d = m > 0.0 ? roundAway(mpView->mdRefreshRate / m) : 0;
    if (m <= mpView->mdMinStepsPerSecond || m >= mpView->mdMaxStepsPerSecond || speedUp >= mpView->mdMaxSpeedUp
        || d <= 1) {
        mpView->mnSmoothFrames = 0;
        mpView->mbNoInterpolation = true;
    } else {
        mpView->mnSmoothFrames = d - 1;
        mpView->mbNoInterpolation = false;
    }
    mpView->mlRefreshInterval = qint64(1000.0 / (mpView->mdRefreshRate + mpView->mdRefreshRateOffset));
    mpView->mbEnableRefreshSmooth = mpView->shouldRefreshSmooth(int(accuracy), int(speedUp));
    publishView(mpView);
}

void VELK::simuConfigMode()
{
    if (mpSimulateConfigurationEditor) {
        bool bAnyWorkerRunning = false;
        if (mpRunControl) {
            for (VehicleDrivingTask* task : mpRunControl->drivingTasks())
                bAnyWorkerRunning = bAnyWorkerRunning || (task && task->isRunning());
        }
        // Thread count and accuracy are fixed while a worker runs.
        mpSimulateConfigurationEditor->setCbxThreadCountEnabled(!bAnyWorkerRunning);
        mpSimulateConfigurationEditor->setSpbAcuracyEnabled(!bAnyWorkerRunning);
        mpSimulateConfigurationEditor->openWindow();
    }
    messageToolButton(sender());
}

void VELK::simuBaseInfo()
{
    using namespace VELKRunTimers;
    const QString* texts = uiTextTable();
    gRunInfo.mStartMSecs = double(gSimuConfig.startMSecsSinceEpoch());
    gRunInfo.mSimuMSecs = qint64(std::trunc(double(gSimuConfig.simuTimeIntervalWithAcceMutiples())));
    gRunInfo.mPauseMSecs = qint32(gSimuConfig.pauseTimeLength());
    gRunInfo.mTotalVehiCount = 0;
    gRunInfo.mRunningVehiCount = 0;
    gRunInfo.msRunInfoText.clear();

    QString workerLines;
    int finished = 0;
    int running = 0;
    int stopped = 0;
    if (mpRunControl) {
        const QVector<VehicleDrivingTask*>& tasks = mpRunControl->drivingTasks();
        gRunInfo.mRunInfoValue = tasks.size();
        for (VehicleDrivingTask* task : tasks) {
            if (!task)
                continue;
            workerLines += texts[kWorkerLine].arg(task->id()).arg(task->miPeriodMSecs.load(std::memory_order_relaxed));
            finished += task->isFinished() ? 1 : 0;
            running += task->isRunning() ? 1 : 0;
            stopped += task->stopped() ? 1 : 0;
        }
    }

    // Vehicles waiting at their departure point. A released one is in the
    // supervisor's queue too, before it has entered its first link: it is
    // counted once, with the waiting ones.
    qint64 waiting = 0;
    QSet<const GVehicle*> waitingVehicles;
    if (gpScene) {
        for (GDeparturePoint* point : qAsConst(gpScene->mlGDeparturePoint)) {
            const QList<MemCache::MemNode<GVehicle>*> nodes = point->notStartedNodes();
            waiting += nodes.size();
            for (MemCache::MemNode<GVehicle>* node : nodes)
                waitingVehicles.insert(&node->data);
        }
    }
    // The queue copy is taken under the supervisor's read lock.
    qint64 listed = 0;
    qint32 started = 0;
    qint64 paused = 0;
    qint64 notEntered = 0;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        ++listed;
        started += vehicle->isStarted() ? 1 : 0;
        paused += vehicle->pauseValue() ? 1 : 0;
        if (!vehicle->isStarted() && waitingVehicles.contains(vehicle))
            ++notEntered;
    }
    qint64 released = 0;
    {
        QReadLocker lock(&gVehicleSupervisor.mGVehicleQueue.mLock);
        released = gVehicleSupervisor.mGVehicleQueue.mnReleased;
    }
    gRunInfo.mTotalVehiCount = released + waiting + listed - notEntered;
    gRunInfo.mRunningVehiCount = started;

    QString text = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\n');
    if (paused > 0)
        text += texts[kPausedLine].arg(paused);
    text += texts[kRunningThreads].arg(running);
    text += texts[kFinishedThreads].arg(finished);
    text += texts[kStoppedThreads].arg(stopped);
    text += workerLines;
    text += texts[kProcessHeader];
    text += mProcessLog;
    mProcessLog.clear();
    gRunInfo.msRunInfoText = text;

    if (mpSimulateBaseInfo) {
        mpSimulateBaseInfo->openWindow(gRunInfo);
        mpSimulateBaseInfo->move(pos());
    }
}
