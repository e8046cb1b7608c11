#include "VELK_WIN/mainwindow/RunOutputConfig.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/config/SimulateConfiguration.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonValue>
#include <QtCore/QRegularExpression>

namespace RunOutputConfigText {

constexpr int kTraceHeader = 888;
constexpr int kTimeColumn = 889;
constexpr int kVehicleIdColumn = 890;
constexpr int kLampIdColumn = 891;

constexpr char kLampFormContext[] = "FormSignalLampStatusOption";
const char* const kLampFields[] = {
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "时间(ms)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "信号灯ID"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "当前灯色"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "倒计时(s)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "所属相位ID"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "所属信号机ID"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "X(px-像素)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "Y(px-像素)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "Z(px-像素)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "X(m)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "Y(m)"),
    QT_TRANSLATE_NOOP("FormSignalLampStatusOption", "Z(m)"),
};

const char* const kSwitchableModels[] = {"pedestrianModel", "roadWorkZoneModel", "emissionsModel",
                                         "junctionModel",   "parkingGarage",     "velk3DModel"};

QString resultFolder(const QString& strProgramFolder)
{
    return strProgramFolder + QStringLiteral("/SimuResult");
}

// A stored folder that exists replaces the current one; a missing key gives
// the program's result folder; a folder that does not exist changes nothing.
void applyFolder(const QJsonObject& object, const char* pKey, QString& strFolder, const QString& strProgramFolder)
{
    const QJsonValue value = object.value(QLatin1String(pKey));
    if (value.isUndefined())
        strFolder = resultFolder(strProgramFolder);
    else if (QFileInfo(value.toString()).isDir())
        strFolder = value.toString();
}

} // namespace RunOutputConfigText

using namespace RunOutputConfigText;

namespace RunOutputConfig {

QSet<QString> switchableModels()
{
    QSet<QString> models;
    for (const char* pName : kSwitchableModels)
        models.insert(QLatin1String(pName));
    return models;
}

QStringList traceFields()
{
    QString strHeader = uiTextTable()[kTraceHeader];
    strHeader.chop(strHeader.endsWith(QLatin1Char('\n')) ? 1 : 0);
    return strHeader.split(QLatin1Char(','));
}

QString defaultTraceHeader()
{
    return uiTextTable()[kTraceHeader];
}

QStringList lampStatusFields()
{
    QStringList fields;
    for (const char* pField : kLampFields)
        fields << QCoreApplication::translate(kLampFormContext, pField);
    return fields;
}

QString defaultLampStatusHeader()
{
    return lampStatusFields().join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString cleanTraceHeader(const QString& strStored)
{
    QStringList items = strStored.split(QLatin1Char(','));
    items.last().remove(QLatin1Char('\n'));
    const QString strOffered = defaultTraceHeader();
    QStringList kept;
    for (const QString& strItem : qAsConst(items)) {
        if (strOffered.contains(strItem))
            kept << strItem;
    }
    const QString strCleaned = kept.join(QLatin1Char(',')) + QLatin1Char('\n');
    if (kept.isEmpty()
        || (!strCleaned.contains(uiTextTable()[kTimeColumn]) && !strCleaned.contains(uiTextTable()[kVehicleIdColumn])))
        return defaultTraceHeader();
    return strCleaned;
}

QString checkLampStatusHeader(const QString& strStored)
{
    return strStored.contains(uiTextTable()[kLampIdColumn]) ? strStored : defaultLampStatusHeader();
}

QSet<QString> parseActiveModels(const QString& strStored)
{
    QString strCompact = strStored;
    strCompact.remove(QRegularExpression(QStringLiteral("\\s")));
    QSet<QString> models;
    for (const QString& strName : strCompact.split(QLatin1Char(','), Qt::SkipEmptyParts))
        models.insert(strName);
    return models;
}

QString joinActiveModels(const QSet<QString>& models)
{
    return QStringList(models.values()).join(QStringLiteral(", "));
}

void addDefaults(QJsonObject& object, const SimulateConfiguration& simu, bool bLampColorEnabled,
                 const QString& strProgramFolder)
{
    object.insert(QStringLiteral("__recordtrace"), simu.mbRecordTrace);
    object.insert(QStringLiteral("__tracedirpath"), resultFolder(strProgramFolder));
    object.insert(QStringLiteral("__traceheader"), defaultTraceHeader());
    object.insert(QStringLiteral("__recordsignallampstatus"), bLampColorEnabled && simu.mbRecordSignalLampStatus);
    object.insert(QStringLiteral("__signallampstatusdirpath"), resultFolder(strProgramFolder));
    object.insert(QStringLiteral("__signallampstatusheader"), defaultLampStatusHeader());
}

void apply(const QJsonObject& object, SimulateConfiguration& simu, bool bLampColorEnabled,
           const QString& strProgramFolder)
{
    const QJsonValue recordTrace = object.value(QStringLiteral("__recordtrace"));
    if (!recordTrace.isUndefined())
        simu.mbRecordTrace = recordTrace.toBool(false);
    applyFolder(object, "__tracedirpath", simu.mTraceDirPath, strProgramFolder);
    const QJsonValue traceHeader = object.value(QStringLiteral("__traceheader"));
    simu.mTraceHeader = traceHeader.isUndefined() ? defaultTraceHeader() : cleanTraceHeader(traceHeader.toString());

    const QJsonValue recordLamp = object.value(QStringLiteral("__recordsignallampstatus"));
    if (!recordLamp.isUndefined())
        simu.mbRecordSignalLampStatus = bLampColorEnabled ? false : recordLamp.toBool(false);
    applyFolder(object, "__signallampstatusdirpath", simu.mSignalLampStatusDirPath, strProgramFolder);
    const QJsonValue lampHeader = object.value(QStringLiteral("__signallampstatusheader"));
    simu.mSignalLampStatusHeader =
        lampHeader.isUndefined() ? defaultLampStatusHeader() : checkLampStatusHeader(lampHeader.toString());

    const QJsonValue models = object.value(QStringLiteral("__models_actived"));
    if (!models.isUndefined())
        simu.mActivedModels = parseActiveModels(models.toString());
}

} // namespace RunOutputConfig
