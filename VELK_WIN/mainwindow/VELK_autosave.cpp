// The automatic save while the network is edited: checked at every mouse
// position the view reports, by operation count and elapsed minutes.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/config/AutoSaveSettings.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QDateTime>

#include <cstdlib>

void VELK::doShowMouseXY(QString& text)
{
    showMouseXY(text);
    autoSaveIfDue(QDateTime::currentSecsSinceEpoch());
}

bool VELK::autoSaveIfDue(qint64 now)
{
    // A temporary network is never saved automatically.
    if (!gbAutoSave || gDB.databaseName().contains(QLatin1String(".tmp")))
        return false;
    const qint64 minutes = (now - mLastAutoSaveTime) / 60;
    const int count = gpScene ? gpScene->mlOneOper.size() : 0;
    // Undone operations count as much as new ones.
    if (std::abs(count - mLastAutoSaveOperCount) <= gAutoSaveStep || !(double(minutes) > gAutoSaveInterval))
        return false;
    mLastAutoSaveTime = now;
    mLastAutoSaveOperCount = count;
    saveNetData(false, false);
    return true;
}
