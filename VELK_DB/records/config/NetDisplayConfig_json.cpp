// The JSON form of the display settings (column otherAttrsJson and the settings
// export file), the reading of the stored row and the copy between instances.

#include "VELK_DB/records/config/NetDisplayConfig.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtCore/QReadLocker>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

using C = NetDisplayConfig;

template <typename T>
struct Member
{
    const char* key;
    T C::*member;
};

// The stored members, by kind; each key is the member's own name, spelled once.
#define JSON_MEMBER(name) {#name, &C::name}

const Member<bool> kBoolMembers[] = {
    JSON_MEMBER(mbLink_HideOrNot),
    JSON_MEMBER(mbLink_Id_DispOrNot),
    JSON_MEMBER(mbLink_Name_DispOrNot),
    JSON_MEMBER(mbLink_StopLine_DispOrNot),
    JSON_MEMBER(mbLink_SideLine_DispOrNot),
    JSON_MEMBER(mbLink_MidLine_DispOrNot),
    JSON_MEMBER(mbLane_LeftLine_DispOrNot),
    JSON_MEMBER(mbLane_MidLine_DispOrNot),
    JSON_MEMBER(mbLane_RightLine_DispOrNot),
    JSON_MEMBER(mbLane_Virtual_DispOrNot),
    JSON_MEMBER(mbLane_Arrow_DispOrNot),
    JSON_MEMBER(mbLink_DiyColor_DispOrNot),
    JSON_MEMBER(mbLink_DiyWidth_DispOrNot),
    JSON_MEMBER(mbLink_DiyColor_LimitSpeed_Interpolation_DispOrNot),
    JSON_MEMBER(mbLink_DiyWidth_LimitSpeed_Interpolation_DispOrNot),
    JSON_MEMBER(mbLink_DiyColor_AvgSpeed_Interpolation_DispOrNot),
    JSON_MEMBER(mbLink_DiyColor_QueueLength_Interpolation_DispOrNot),
    JSON_MEMBER(mbConn_HideOrNot),
    JSON_MEMBER(mbConn_Area_HideOrNot),
    JSON_MEMBER(mbConn_Id_DispOrNot),
    JSON_MEMBER(mbConn_Name_DispOrNot),
    JSON_MEMBER(mbConn_LeftLine_DispOrNot),
    JSON_MEMBER(mbConn_MidLine_DispOrNot),
    JSON_MEMBER(mbConn_RightLine_DispOrNot),
    JSON_MEMBER(mbConn_DiyColor_DispOrNot),
    JSON_MEMBER(mbConn_DiyWidth_DispOrNot),
    JSON_MEMBER(mbConn_DiyColor_LimitSpeed_Interpolation_DispOrNot),
    JSON_MEMBER(mbConn_DiyWidth_LimitSpeed_Interpolation_DispOrNot),
    JSON_MEMBER(mbConn_DiyColor_AvgSpeed_Interpolation_DispOrNot),
    JSON_MEMBER(mbConn_DiyColor_QueueLength_Interpolation_DispOrNot),
    JSON_MEMBER(mbVehicle_HideOrNot),
    JSON_MEMBER(mbVehicle_Id_DispOrNot),
    JSON_MEMBER(mbVehicle_DiyColor_DispOrNot),
    JSON_MEMBER(mbVehicle_DiyColor_Speed_Interpolation_DispOrNot),
    JSON_MEMBER(mbSL_Id_DispOrNot),
    JSON_MEMBER(mbSL_Simu_DispOrNot),
    JSON_MEMBER(mbRS_Simu_DispOrNot),
    JSON_MEMBER(mbDC_Simu_DispOrNot),
    JSON_MEMBER(mbQC_Simu_DispOrNot),
    JSON_MEMBER(mbTC_Simu_DispOrNot),
    JSON_MEMBER(mbBusS_Simu_DispOrNot),
    JSON_MEMBER(mbBusLane_Simu_DispOrNot),
    JSON_MEMBER(mbTollLane_Simu_DispOrNot),
    JSON_MEMBER(mbTollLaneLab_Simu_DispOrNot),
    JSON_MEMBER(mbTollPoint_Simu_DispOrNot),
    JSON_MEMBER(mbRoadWorkZoneLogo_DispOrNot),
};

const Member<int> kIntMembers[] = {
    JSON_MEMBER(mLink_Id_FontSize),
    JSON_MEMBER(mLink_Name_FontSize),
    JSON_MEMBER(mLink_SideLine_Style),
    JSON_MEMBER(mLink_MidLine_Style),
    JSON_MEMBER(mLane_LeftLine_Style),
    JSON_MEMBER(mLane_MidLine_Style),
    JSON_MEMBER(mLane_RightLine_Style),
    JSON_MEMBER(mConn_Id_FontSize),
    JSON_MEMBER(mConn_Name_FontSize),
    JSON_MEMBER(mConn_LeftLine_Style),
    JSON_MEMBER(mConn_MidLine_Style),
    JSON_MEMBER(mConn_RightLine_Style),
    JSON_MEMBER(mVehicle_Id_FontSize),
};

const Member<QString> kStringMembers[] = {
    JSON_MEMBER(mLink_Id_Color),
    JSON_MEMBER(mLink_Name_Color),
    JSON_MEMBER(mLink_DiyColor_CurrRule),
    JSON_MEMBER(mLink_DiyWidth_CurrRule),
    JSON_MEMBER(mConn_Id_Color),
    JSON_MEMBER(mConn_Name_Color),
    JSON_MEMBER(mConn_DiyColor_CurrRule),
    JSON_MEMBER(mConn_DiyWidth_CurrRule),
    JSON_MEMBER(mVehicle_Id_Color),
    JSON_MEMBER(mVehicle_DiyColor_CurrRule),
};

const Member<QMap<double, QString>> kColorBreakpointMembers[] = {
    JSON_MEMBER(linkLimitSpeedColorObj),
    JSON_MEMBER(linkAvgSpeedColorObj),
    JSON_MEMBER(linkQueueLengthColorObj),
    JSON_MEMBER(connLimitSpeedColorObj),
    JSON_MEMBER(connAvgSpeedColorObj),
    JSON_MEMBER(connQueueLengthColorObj),
    JSON_MEMBER(vehicleSpeedColorObj),
};

const Member<QMap<double, double>> kWidthBreakpointMembers[] = {
    JSON_MEMBER(linkLimitSpeedWidthObj),
    JSON_MEMBER(connLimitSpeedWidthObj),
};

const Member<double> kDoubleMembers[] = {
    JSON_MEMBER(mVertex_Radius),
};

#undef JSON_MEMBER

constexpr char kInteractionKey[] = "mbVehicle_Simu_Interaction_DispOrNot";
constexpr char kVehicleTypeColorKey[] = "vehicleTypeColorObj";
constexpr char kVehicleTypeColorPrefix[] = "mVehicle_DiyColor_VehicleType_";

// A colour map and a width map keyed by road-type word.
struct TypeMaps
{
    const char* colorKey;
    const char* widthKey;
    const char* colorPrefix;
    const char* widthPrefix;
    QMap<QString, QString> C::*colors;
    QMap<QString, double> C::*widths;
};

const TypeMaps kTypeMaps[] = {
    {"linkTypeColorObj", "linkTypeWidthObj", "mLink_DiyColor_LinkType_", "mLink_DiyWidth_LinkType_",
     &C::linkTypeColorObj, &C::linkTypeWidthObj},
    {"connTypeColorObj", "connTypeWidthObj", "mConn_DiyColor_ConnType_", "mConn_DiyWidth_ConnType_",
     &C::connTypeColorObj, &C::connTypeWidthObj},
};

struct VehicleTypeColor
{
    const char* word;   // Chinese source word of the vehicle type
    const char* color;
};

const VehicleTypeColor kVehicleTypeColors[] = {
    {"小客车", "#a0a0a4"},     // car
    {"大客车", "#ffffff"},     // coach
    {"公交车", "#00cd00"},     // bus
    {"货车", "#eead0e"},       // lorry
    {"重型货车", "#eead0e"},   // heavy lorry
};

QString defaultVehicleTypeColor(const QString& name)
{
    for (const VehicleTypeColor& entry : kVehicleTypeColors) {
        if (name == gSpecialWords.getWord(QString::fromUtf8(entry.word)))
            return QString::fromLatin1(entry.color);
    }
    return QStringLiteral("#ffffff");
}

QString breakpointKey(double value)
{
    return QString::number(value, 'g', 6);
}

QString compactText(const QJsonObject& inner)
{
    return QString::fromUtf8(QJsonDocument(inner).toJson(QJsonDocument::Compact));
}

// The inner object stored as text under key; empty when it is missing, not a
// string or not a JSON object.
QJsonObject innerObject(const QJsonObject& obj, const char* key)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    const QString text = value.isString() ? value.toString() : QString();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

// An int member takes only a number with an integral value in range; else 0.
int intValue(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

// Scalars as read: a value of the wrong kind gives false, 0 or the empty text.
void readScalar(const QJsonValue& value, bool& member)
{
    member = value.isBool() && value.toBool();
}

void readScalar(const QJsonValue& value, int& member)
{
    member = intValue(value);
}

void readScalar(const QJsonValue& value, double& member)
{
    member = value.isDouble() ? value.toDouble() : 0.0;
}

void readScalar(const QJsonValue& value, QString& member)
{
    member = value.isString() ? value.toString() : QString();
}

// A key that the object lacks leaves its member unchanged.
template <typename T, std::size_t N>
void readScalars(NetDisplayConfig& config, const QJsonObject& obj, const Member<T> (&members)[N])
{
    for (const Member<T>& m : members) {
        const QJsonValue value = obj.value(QLatin1String(m.key));
        if (!value.isUndefined())
            readScalar(value, config.*m.member);
    }
}

template <typename T, std::size_t N>
void writeScalars(NetDisplayConfig& config, QJsonObject& obj, const Member<T> (&members)[N])
{
    for (const Member<T>& m : members)
        obj.insert(QLatin1String(m.key), config.*m.member);
}

template <typename T, std::size_t N>
void copyMembers(NetDisplayConfig& target, const NetDisplayConfig& source,
                 const Member<T> (&members)[N])
{
    for (const Member<T>& m : members)
        target.*m.member = source.*m.member;
}

// Breakpoint maps: the inner object keyed by the formatted breakpoint.
template <typename V>
QString breakpointText(const QMap<double, V>& map)
{
    QJsonObject inner;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        inner.insert(breakpointKey(it.key()), it.value());
    return compactText(inner);
}

void readBreakpointValue(const QJsonValue& value, QString& out)
{
    out = value.toString();
}

void readBreakpointValue(const QJsonValue& value, double& out)
{
    out = value.toDouble();
}

// Replaced only by a non-empty inner object; a key that is not a number reads as 0.
template <typename V>
void readBreakpoints(QMap<double, V>& map, const QJsonObject& inner)
{
    if (inner.isEmpty())
        return;
    map.clear();
    for (auto it = inner.constBegin(); it != inner.constEnd(); ++it) {
        V value;
        readBreakpointValue(it.value(), value);
        map.insert(it.key().toDouble(), value);
    }
}

template <typename V, std::size_t N>
void writeBreakpoints(NetDisplayConfig& config, QJsonObject& obj,
                      const Member<QMap<double, V>> (&members)[N])
{
    for (const auto& m : members)
        obj.insert(QLatin1String(m.key), breakpointText(config.*m.member));
}

template <typename V, std::size_t N>
void readBreakpointMembers(NetDisplayConfig& config, const QJsonObject& obj,
                           const Member<QMap<double, V>> (&members)[N])
{
    for (const auto& m : members)
        readBreakpoints(config.*m.member, innerObject(obj, m.key));
}

// Sets the colour of every vehicle type of the open network: the stored one
// when inner has it, else the default of its kind.
void fillVehicleTypeColors(NetDisplayConfig& config, const QJsonObject& inner)
{
    QReadLocker locker(&VehicleType::mlock);
    for (auto it = ghVehicleType.cbegin(); it != ghVehicleType.cend(); ++it) {
        const QString name = it.value().vehicleTypeName;
        const QString key = QLatin1String(kVehicleTypeColorPrefix) + name;
        const QString color =
            inner.contains(key) ? inner.value(key).toString() : defaultVehicleTypeColor(name);
        config.vehicleTypeColorObj.insert(name, color);
    }
}

} // namespace

QJsonObject NetDisplayConfig::exportJsonObj()
{
    QJsonObject obj;
    writeScalars(*this, obj, kBoolMembers);
    obj.insert(QLatin1String(kInteractionKey), mbVehicle_Simu_Interaction_DispOrNot.load());
    writeScalars(*this, obj, kIntMembers);
    writeScalars(*this, obj, kStringMembers);
    writeScalars(*this, obj, kDoubleMembers);

    // Type maps: the colour map's keys decide; a width the width map lacks is 0.
    for (const TypeMaps& maps : kTypeMaps) {
        const QMap<QString, QString>& colors = this->*maps.colors;
        const QMap<QString, double>& widths = this->*maps.widths;
        QJsonObject colorObj;
        QJsonObject widthObj;
        for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
            colorObj.insert(QLatin1String(maps.colorPrefix) + it.key(), it.value());
            const double width = widths.value(it.key(), 0.0);
            widthObj.insert(QLatin1String(maps.widthPrefix) + it.key(), width);
        }
        obj.insert(QLatin1String(maps.colorKey), compactText(colorObj));
        obj.insert(QLatin1String(maps.widthKey), compactText(widthObj));
    }

    QJsonObject vehicleObj;
    for (auto it = vehicleTypeColorObj.cbegin(); it != vehicleTypeColorObj.cend(); ++it)
        vehicleObj.insert(QLatin1String(kVehicleTypeColorPrefix) + it.key(), it.value());
    obj.insert(QLatin1String(kVehicleTypeColorKey), compactText(vehicleObj));

    writeBreakpoints(*this, obj, kColorBreakpointMembers);
    writeBreakpoints(*this, obj, kWidthBreakpointMembers);
    return obj;
}

void NetDisplayConfig::parseJsonObj(QJsonObject obj)
{
    readScalars(*this, obj, kBoolMembers);
    const QJsonValue interaction = obj.value(QLatin1String(kInteractionKey));
    if (!interaction.isUndefined())
        mbVehicle_Simu_Interaction_DispOrNot.store(interaction.isBool() && interaction.toBool());
    readScalars(*this, obj, kIntMembers);
    readScalars(*this, obj, kStringMembers);
    readScalars(*this, obj, kDoubleMembers);

    // Type maps: only the words the in-memory map holds are taken; never emptied.
    for (const TypeMaps& maps : kTypeMaps) {
        const QJsonObject colorObj = innerObject(obj, maps.colorKey);
        const QJsonObject widthObj = innerObject(obj, maps.widthKey);
        QMap<QString, QString>& colors = this->*maps.colors;
        QMap<QString, double>& widths = this->*maps.widths;
        const QStringList words = colors.keys();
        for (const QString& word : words) {
            const QString colorKey = QLatin1String(maps.colorPrefix) + word;
            const QString widthKey = QLatin1String(maps.widthPrefix) + word;
            if (colorObj.contains(colorKey))
                colors.insert(word, colorObj.value(colorKey).toString());
            if (widthObj.contains(widthKey))
                widths.insert(word, widthObj.value(widthKey).toDouble());
        }
    }

    readBreakpointMembers(*this, obj, kColorBreakpointMembers);
    readBreakpointMembers(*this, obj, kWidthBreakpointMembers);

    const QJsonObject vehicleObj = innerObject(obj, kVehicleTypeColorKey);
    if (!vehicleObj.isEmpty())
        vehicleTypeColorObj.clear();
    fillVehicleTypeColors(*this, vehicleObj);
}

int NetDisplayConfig::readNetDisplayConfig(QSqlDatabase& db, long netId)
{
    init();
    QSqlQuery query(db);
    if (DBTools::dbVer() >= 6) {
        query.prepare(QStringLiteral("select * from NetDisplayConfig where NetId = :netId"));
        query.bindValue(QStringLiteral(":netId"), static_cast<qint64>(netId));
    } else {
        query.prepare(QStringLiteral("select * from NetDisplayConfig"));
    }
    if (!query.exec() || !query.next()) {
        // No stored row: the defaults, with the default colours of this
        // network's vehicle types. init() alone keeps the entries that the
        // colour maps already hold, so the maps are emptied first and nothing
        // of the previous network's colours stays.
        for (const TypeMaps& maps : kTypeMaps) {
            (this->*maps.colors).clear();
            (this->*maps.widths).clear();
        }
        for (const auto& m : kColorBreakpointMembers)
            (this->*m.member).clear();
        for (const auto& m : kWidthBreakpointMembers)
            (this->*m.member).clear();
        vehicleTypeColorObj.clear();
        init();
        fillVehicleTypeColors(*this, QJsonObject());
        return 0;
    }
    // An absent or null column reads as 0.0.
    backgroundmapposx = query.value(QStringLiteral("backgroundmapposx")).toDouble();
    backgroundmapposy = query.value(QStringLiteral("backgroundmapposy")).toDouble();
    centerx = query.value(QStringLiteral("centerx")).toDouble();
    centery = query.value(QStringLiteral("centery")).toDouble();
    scale = query.value(QStringLiteral("scale")).toDouble();
    const QString text = query.value(QStringLiteral("otherAttrsJson")).toString();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    parseJsonObj(document.isObject() ? document.object() : QJsonObject());
    return 0;
}

void NetDisplayConfig::copy(NetDisplayConfig& other)
{
    backgroundmapposx = other.backgroundmapposx;
    backgroundmapposy = other.backgroundmapposy;
    centerx = other.centerx;
    centery = other.centery;
    scale = other.scale;
    copyMembers(*this, other, kBoolMembers);
    mbVehicle_Simu_Interaction_DispOrNot.store(other.mbVehicle_Simu_Interaction_DispOrNot.load());
    copyMembers(*this, other, kIntMembers);
    copyMembers(*this, other, kStringMembers);
    copyMembers(*this, other, kDoubleMembers);
    for (const TypeMaps& maps : kTypeMaps) {
        this->*maps.colors = other.*maps.colors;
        this->*maps.widths = other.*maps.widths;
    }
    copyMembers(*this, other, kColorBreakpointMembers);
    copyMembers(*this, other, kWidthBreakpointMembers);
    vehicleTypeColorObj = other.vehicleTypeColorObj;
}
