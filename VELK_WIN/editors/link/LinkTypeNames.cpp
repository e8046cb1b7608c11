#include "VELK_WIN/editors/link/LinkTypeNames.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QObject>

namespace LinkTypeNames {

QStringList offered()
{
    if (gpVelkPlugin) {
        if (CustomerNet* hooks = gpVelkPlugin->customerNet()) {
            QList<QString> types;
            if (hooks->linkType(types))
                return types;
        }
    }
    QStringList names;
    if (glLinkType.isEmpty()) {
        static const char* const kBuiltIn[] = {"城市主干道", "城市次干道", "城市支路",   "高速路",       "城市快速路",
                                               "匝道",       "公交专用道", "非机动车道", "机非共享车道", "人行道"};
        for (const char* word : kBuiltIn)
            names.append(gSpecialWords.getWord(QString::fromUtf8(word)));
    } else {
        for (const LinkType& type : glLinkType)
            names.append(gSpecialWords.getWord(type.typeName));
    }
    return names;
}

bool otherLanguage()
{
    return ConfigFile::otherLanguage();
}

int scaled(int pixels)
{
    // The scaling is at least 1 by construction; a broken value leaves the size.
    const double scaling = gScreenScaling >= 1.0 ? gScreenScaling : 1.0;
    return int(pixels / scaling);
}

QString nonPositiveLengthText()
{
    return QObject::tr("路段长度必须大于0！");
}

QString shortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace LinkTypeNames
