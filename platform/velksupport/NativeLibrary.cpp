#include "platform/velksupport/NativeLibrary.h"

#include "platform/velksupport/FileHelper.h"

QString NativeLibrary::fileName(const QString& strWindowsName)
{
    QString strName = strWindowsName;
    strName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int nSlash = strName.lastIndexOf(QLatin1Char('/'));
    const QString strFolder = strName.left(nSlash + 1);
    QString strBase = strName.mid(nSlash + 1);
    if (strBase.isEmpty())
        return strName;
    if (strBase.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        strBase.chop(4);
    else if (strBase.endsWith(QLatin1String(".so")))
        strBase.chop(3);
    if (!strBase.startsWith(QLatin1String("lib")))
        strBase.prepend(QLatin1String("lib"));
    return strFolder + strBase + QLatin1String(".so");
}

QString NativeLibrary::pathInFolder(const QString& strFolder, const QString& strWindowsName)
{
    QString strDir = strFolder;
    strDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!strDir.isEmpty() && !strDir.endsWith(QLatin1Char('/')))
        strDir.append(QLatin1Char('/'));
    return strDir + fileName(strWindowsName);
}

QString NativeLibrary::pathInAppDir(const QString& strWindowsName)
{
    return pathInFolder(FileHelper::appDir(), strWindowsName);
}
