#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/storage/DBTools.h"

// The opening step of the network commands. The open-file window loads a
// network into the scene; until it joins the window these open the storage
// connection only, so that saving, conversion and the recent list follow the
// file that is open.

bool VELK::loadNetFileSilently(const QString& path)
{
    if (!DBTools::openDatabase(gDB, path, true))
        return false;
    gsDbPath = path;
    return true;
}

bool VELK::openNetFileInteractive(const QString& path)
{
    return loadNetFileSilently(path);
}

bool VELK::openServerNetInteractive(long netId)
{
    Q_UNUSED(netId);
    return DBTools::openDatabase(gDB, QString(), true);
}

void VELK::showServerNetSelector()
{
}
