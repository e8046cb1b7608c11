#pragma once

#include <QtCore/QString>

// One release of the product. The numbers are decimal texts; a default
// AppVersion (all texts empty) stands for "no such release".
class AppVersion
{
public:
    QString msVersionName;     // product title + "_V" + version label
    QString msMajorVersion;
    QString msMinorVersion;
    QString msPatchVersion;
    QString msUpdateContent;   // one line, no ASCII commas
    QString msVersionDate;     // "yyyyMMdd"
};
