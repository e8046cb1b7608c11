#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/log/AppVersion.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The release history compiled into the product, in release order; the last
// entry is the running version. Every construction builds the list anew.
class VELK_DB_EXPORT AppVersionManager
{
public:
    AppVersionManager();

    void init();
    AppVersion currVersion() const;
    // version is "major.minor.patch", compared as texts ("04" is not "4");
    // the first matching entry, or a default AppVersion.
    AppVersion findAppVersion(QString version) const;
    // Writes the history as comma-separated UTF-8 text; false when the file
    // could not be written (an existing file is then left as it was).
    bool writeToFile(QString path) const;

    QList<AppVersion> mlAppVersions;
};
