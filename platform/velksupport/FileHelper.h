#pragma once

#include "velksupport/velksupport_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// The folders of the program. Everything is taken relative to one base folder
// (the program folder, or an embedding host's workspace). appDir() ends with
// "/"; every other folder is answered without a trailing separator.
// Safe to call from several threads at once.
class VELKSUPPORT_EXPORT FileHelper
{
public:
    // Sets the base folder; a missing trailing "/" is added, "\" becomes "/".
    static void setBaseDirPath(const QString& strPath);
    // The base folder, ending with "/". Before setBaseDirPath: the folder of
    // the running program.
    static QString appDir();

    static QString dataDir();
    static QString docDir();
    static QString tempDir();
    static QString backupDir();
    static QString chartDir();
    static QString logDir();
    static QString models3dDir();
    static QString snapshotDir();
    // One run's snapshot folder; exists on return.
    static QString snapshotDir(const QString& strStart, const QString& strNetwork, const QString& strExtra);
    // One run's result folder: <SimuResult>/<network file name>/<start>[_<plug-in word>]; exists on return.
    static QString simuReusltDir(const QString& strStart, const QString& strNetworkFileName, const QString& strPluginWord);
    // The folder proposed for a network-structure export; exists on return.
    static QString roadStructureDir(const QString& strStart, const QString& strNetworkFileName);

    // The parsed "config.json" of the base folder, read anew at each call; an
    // empty object (and one warning line) when the file is missing, unreadable
    // or not a JSON object.
    static QJsonObject readConfigFile();
    // readConfigFile() into gJsonConfig; answers whether a file was read.
    static bool loadConfigFile();
    static QString configFilePath();

private:
    static QString subDir(const QString& strName);
};
