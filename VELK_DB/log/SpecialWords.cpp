#include "VELK_DB/log/SpecialWords.h"

namespace {

struct WordPair
{
    const char* zh;
    const char* en;
};

// Part of the network-file format: the pairs in the order of insertion. The
// repeated lane words change nothing; a repeated key keeps its latest word.
constexpr WordPair kWordPairs[] = {
    {"机动车道", "MotorizedLane"},
    {"机非共享车道", "MixedLane"},
    {"非机动车道", "NonMotorizedLane"},
    {"公交专用道", "BusLane"},
    {"激进型", "Positive"},
    {"温和型", "Normal"},
    {"保守型", "Negative"},
    {"自由行驶", "FreeRunning"},
    {"左侧", "LeftSide"},
    {"右侧", "RightSide"},
    {"高速路", "Freeway"},
    {"高速公路", "Freeway"},
    {"城市快速路", "Expressway"},
    {"匝道", "Ramp"},
    {"城市主干道", "ArterialRoad"},
    {"城市主要干道", "ArterialRoad"},
    {"城市支路", "AccessRoad"},
    {"次要干道", "SecondaryRoad"},
    {"城市次干道", "SecondaryRoad"},
    {"非机动车道", "NonMotorizedLane"},
    {"公交专用道", "BusLane"},
    {"人行道", "Sidewalk"},
    {"机非共享", "MixedLane"},
    {"路侧式", "Curbside"},
    {"港湾式", "BusBay"},
    {"标准检测器", "StandardDetector"},
    {"小客车", "Car"},
    {"大客车", "Coach"},
    {"公交车", "Bus"},
    {"货车", "Truck"},
    {"电动车", "Escooter"},
    {"自行车", "Bicycle"},
    {"行人", "Pedestrian"},
    {"工程车", "Engineering Vehicle"},
    {"消防车", "FireEngine"},
    {"救护车", "Ambulance"},
    {"大型飞机", "Plane"},
    {"小型飞机", "Helicopter"},
    {"大飞机", "Plane"},
    {"小飞机", "Helicopter"},
    {"重型货车", "BigTruck"},
    {"默认", "Default"},
    {"红", "Red"},
    {"黄", "Yellow"},
    {"绿", "Green"},
    {"灰", "Grey"},
    {"白", "White"},
    {"是", "Yes"},
    {"否", "No"},
    {"小汽车", "PassengerCar"},
    {"小轿车", "Sedan"},
    {"SUV-MPV", "SUV-MPV"},
    {"SUV", "SUV-MPV"},
    {"MPV商务车", "SUV-MPV"},
    {"厢式货车", "Van"},
    {"挂车", "Trailer"},
    {"宽体机", "Wide-body Aircraft"},
    {"窄体机", "Narrow-body Aircraft"},
    {"私人飞机", "Private Aircraft"},
    {"无排放/绿色车型", "Zero-Emission Car"},
    {"国三", "China III"},
    {"国四", "China IV"},
    {"国五", "China V"},
    {"国六", "China VI"},
};

// Vehicle kinds that are combined with every emission standard, in this order.
constexpr WordPair kEmissionKinds[] = {
    {"小轿车", "Sedan"},
    {"SUV-MPV", "SUV-MPV"},
    {"大客车", "Coach"},
    {"厢式货车", "Van"},
    {"挂车", "Trailer"},
    {"宽体机", "Wide-body Aircraft"},
    {"窄体机", "Narrow-body Aircraft"},
    {"私人飞机", "Private Aircraft"},
};

constexpr WordPair kEmissionStandards[] = {
    {"国三", "China III"},
    {"国四", "China IV"},
    {"国五", "China V"},
    {"国六", "China VI"},
};

constexpr char kSuvMpv[] = "SUV-MPV";

struct WordMember
{
    QString SpecialWords::*member;
    const char* word;
};

constexpr WordMember kWordMembers[] = {
    {&SpecialWords::msMotorizedLane, "机动车道"},
    {&SpecialWords::msMixedLane, "机非共享车道"},
    {&SpecialWords::msNonMotorizedLane, "非机动车道"},
    {&SpecialWords::msBusLane, "公交专用道"},
    {&SpecialWords::msAggressive, "激进型"},
    {&SpecialWords::msModerate, "温和型"},
    {&SpecialWords::msConservative, "保守型"},
    {&SpecialWords::msFreeRunning, "自由行驶"},
    {&SpecialWords::msLeftSide, "左侧"},
    {&SpecialWords::msRightSide, "右侧"},
    {&SpecialWords::msFreeway, "高速路"},
    {&SpecialWords::msHighway, "高速公路"},
    {&SpecialWords::msUrbanExpressway, "城市快速路"},
    {&SpecialWords::msRamp, "匝道"},
    {&SpecialWords::msArterialRoad, "城市主干道"},
    {&SpecialWords::msMainArterialRoad, "城市主要干道"},
    {&SpecialWords::msAccessRoad, "城市支路"},
    {&SpecialWords::msSecondaryRoad, "次要干道"},
    {&SpecialWords::msUrbanSecondaryRoad, "城市次干道"},
    {&SpecialWords::msSidewalk, "人行道"},
    {&SpecialWords::msMixed, "机非共享"},
    {&SpecialWords::msCurbside, "路侧式"},
    {&SpecialWords::msBusBay, "港湾式"},
    {&SpecialWords::msStandardDetector, "标准检测器"},
    {&SpecialWords::msCar, "小客车"},
    {&SpecialWords::msCoach, "大客车"},
    {&SpecialWords::msBus, "公交车"},
    {&SpecialWords::msTruck, "货车"},
    {&SpecialWords::msEscooter, "电动车"},
    {&SpecialWords::msBicycle, "自行车"},
    {&SpecialWords::msPedestrian, "行人"},
    {&SpecialWords::msEngineeringVehicle, "工程车"},
    {&SpecialWords::msFireEngine, "消防车"},
    {&SpecialWords::msAmbulance, "救护车"},
    {&SpecialWords::msLargePlane, "大型飞机"},
    {&SpecialWords::msSmallPlane, "小型飞机"},
    {&SpecialWords::msBigPlane, "大飞机"},
    {&SpecialWords::msLittlePlane, "小飞机"},
    {&SpecialWords::msBigTruck, "重型货车"},
    {&SpecialWords::msDefault, "默认"},
    {&SpecialWords::msRed, "红"},
    {&SpecialWords::msYellow, "黄"},
    {&SpecialWords::msGreen, "绿"},
    {&SpecialWords::msGrey, "灰"},
    {&SpecialWords::msWhite, "白"},
    {&SpecialWords::msYes, "是"},
    {&SpecialWords::msNo, "否"},
    {&SpecialWords::msPassengerCar, "小汽车"},
    {&SpecialWords::msSedan, "小轿车"},
    {&SpecialWords::msSuvMpv, kSuvMpv},
    {&SpecialWords::msVan, "厢式货车"},
    {&SpecialWords::msTrailer, "挂车"},
    {&SpecialWords::msWideBodyAircraft, "宽体机"},
    {&SpecialWords::msNarrowBodyAircraft, "窄体机"},
    {&SpecialWords::msPrivateAircraft, "私人飞机"},
    {&SpecialWords::msZeroEmissionCar, "无排放/绿色车型"},
};

} // namespace

SpecialWords gSpecialWords;

SpecialWords::SpecialWords()
{
    for (const WordPair& pair : kWordPairs)
        mmZhToEn.insert(QString::fromUtf8(pair.zh), QString::fromUtf8(pair.en));

    // The standards are walked in the key order of their own small map.
    QMap<QString, QString> standards;
    for (const WordPair& standard : kEmissionStandards)
        standards.insert(QString::fromUtf8(standard.zh), QString::fromUtf8(standard.en));
    for (const WordPair& kind : kEmissionKinds) {
        for (auto it = standards.cbegin(); it != standards.cend(); ++it) {
            mmZhToEn.insert(QString::fromUtf8(kind.zh) + QLatin1Char('(') + it.key() + QLatin1Char(')'),
                            QString::fromUtf8(kind.en) + QLatin1Char('(') + it.value() + QLatin1Char(')'));
        }
    }
    initVars();
}

bool SpecialWords::storesEnglish() const
{
    return mbDbIsEnglish && mbLangIsNotZh;
}

QString SpecialWords::englishOf(const QString& word) const
{
    const QString strEnglish = mmZhToEn.value(word);
    return strEnglish.isEmpty() ? word : strEnglish;
}

QString SpecialWords::getWord(QString word) const
{
    return storesEnglish() ? englishOf(word) : word;
}

QString SpecialWords::trZhToEn(QString word, bool flag) const
{
    return (!flag && storesEnglish()) ? englishOf(word) : word;
}

QString SpecialWords::trEnToZh(QString word, bool flag) const
{
    if ((!flag && mbLangIsNotZh) || word == QLatin1String(kSuvMpv))
        return word;
    for (auto it = mmZhToEn.cbegin(); it != mmZhToEn.cend(); ++it) {
        if (it.value() == word)
            return it.key();
    }
    return word;
}

void SpecialWords::setLangIsNotZh(bool langIsNotZh)
{
    mbLangIsNotZh = langIsNotZh;
}

void SpecialWords::setDbIsEnglish(bool dbIsEnglish)
{
    mbDbIsEnglish = dbIsEnglish;
}

void SpecialWords::initVars()
{
    for (const WordMember& entry : kWordMembers)
        this->*entry.member = getWord(QString::fromUtf8(entry.word));
    msSuv = msSuvMpv;
    msMpv = msSuvMpv;
}
