#include "tests/common/QuorelTest.h"

#include "VELK_DB/log/SpecialWords.h"

#include <QtCore/QMap>

#include <iterator>

namespace {

// The stored words of the network-file format: Chinese word and English word.
const char* const kLiteralPairs[][2] = {
    {"机动车道", "MotorizedLane"}, {"机非共享车道", "MixedLane"}, {"非机动车道", "NonMotorizedLane"},
    {"公交专用道", "BusLane"}, {"激进型", "Positive"}, {"温和型", "Normal"}, {"保守型", "Negative"},
    {"自由行驶", "FreeRunning"}, {"左侧", "LeftSide"}, {"右侧", "RightSide"}, {"高速路", "Freeway"},
    {"高速公路", "Freeway"}, {"城市快速路", "Expressway"}, {"匝道", "Ramp"}, {"城市主干道", "ArterialRoad"},
    {"城市主要干道", "ArterialRoad"}, {"城市支路", "AccessRoad"}, {"次要干道", "SecondaryRoad"},
    {"城市次干道", "SecondaryRoad"}, {"人行道", "Sidewalk"}, {"机非共享", "MixedLane"}, {"路侧式", "Curbside"},
    {"港湾式", "BusBay"}, {"标准检测器", "StandardDetector"}, {"小客车", "Car"}, {"大客车", "Coach"},
    {"公交车", "Bus"}, {"货车", "Truck"}, {"电动车", "Escooter"}, {"自行车", "Bicycle"}, {"行人", "Pedestrian"},
    {"工程车", "Engineering Vehicle"}, {"消防车", "FireEngine"}, {"救护车", "Ambulance"}, {"大型飞机", "Plane"},
    {"小型飞机", "Helicopter"}, {"大飞机", "Plane"}, {"小飞机", "Helicopter"}, {"重型货车", "BigTruck"},
    {"默认", "Default"}, {"红", "Red"}, {"黄", "Yellow"}, {"绿", "Green"}, {"灰", "Grey"}, {"白", "White"},
    {"是", "Yes"}, {"否", "No"}, {"小汽车", "PassengerCar"}, {"小轿车", "Sedan"}, {"SUV-MPV", "SUV-MPV"},
    {"SUV", "SUV-MPV"}, {"MPV商务车", "SUV-MPV"}, {"厢式货车", "Van"}, {"挂车", "Trailer"},
    {"宽体机", "Wide-body Aircraft"}, {"窄体机", "Narrow-body Aircraft"}, {"私人飞机", "Private Aircraft"},
    {"无排放/绿色车型", "Zero-Emission Car"}, {"国三", "China III"}, {"国四", "China IV"}, {"国五", "China V"},
    {"国六", "China VI"},
};

const char* const kEmissionKinds[][2] = {
    {"小轿车", "Sedan"}, {"SUV-MPV", "SUV-MPV"}, {"大客车", "Coach"}, {"厢式货车", "Van"}, {"挂车", "Trailer"},
    {"宽体机", "Wide-body Aircraft"}, {"窄体机", "Narrow-body Aircraft"}, {"私人飞机", "Private Aircraft"},
};

const char* const kEmissionStandards[][2] = {
    {"国三", "China III"}, {"国四", "China IV"}, {"国五", "China V"}, {"国六", "China VI"},
};

// Words whose English word they share with a Chinese word earlier in key
// order, and what reading that English word gives back.
const QMap<QString, QString> kLostOnRoundTrip = {
    {QStringLiteral("高速路"), QStringLiteral("高速公路")},
    {QStringLiteral("城市主要干道"), QStringLiteral("城市主干道")},
    {QStringLiteral("次要干道"), QStringLiteral("城市次干道")},
    {QStringLiteral("大飞机"), QStringLiteral("大型飞机")},
    {QStringLiteral("小飞机"), QStringLiteral("小型飞机")},
    {QStringLiteral("机非共享车道"), QStringLiteral("机非共享")},
    {QStringLiteral("SUV"), QStringLiteral("SUV-MPV")},
    {QStringLiteral("MPV商务车"), QStringLiteral("SUV-MPV")},
};

constexpr int kDictionarySize = 94;

struct MemberWord
{
    QString SpecialWords::*member;
    const char* zh;
    const char* en;
};

const MemberWord kMembers[] = {
    {&SpecialWords::msMotorizedLane, "机动车道", "MotorizedLane"},
    {&SpecialWords::msMixedLane, "机非共享车道", "MixedLane"},
    {&SpecialWords::msNonMotorizedLane, "非机动车道", "NonMotorizedLane"},
    {&SpecialWords::msBusLane, "公交专用道", "BusLane"},
    {&SpecialWords::msAggressive, "激进型", "Positive"},
    {&SpecialWords::msModerate, "温和型", "Normal"},
    {&SpecialWords::msConservative, "保守型", "Negative"},
    {&SpecialWords::msFreeRunning, "自由行驶", "FreeRunning"},
    {&SpecialWords::msLeftSide, "左侧", "LeftSide"},
    {&SpecialWords::msRightSide, "右侧", "RightSide"},
    {&SpecialWords::msFreeway, "高速路", "Freeway"},
    {&SpecialWords::msHighway, "高速公路", "Freeway"},
    {&SpecialWords::msUrbanExpressway, "城市快速路", "Expressway"},
    {&SpecialWords::msRamp, "匝道", "Ramp"},
    {&SpecialWords::msArterialRoad, "城市主干道", "ArterialRoad"},
    {&SpecialWords::msMainArterialRoad, "城市主要干道", "ArterialRoad"},
    {&SpecialWords::msAccessRoad, "城市支路", "AccessRoad"},
    {&SpecialWords::msSecondaryRoad, "次要干道", "SecondaryRoad"},
    {&SpecialWords::msUrbanSecondaryRoad, "城市次干道", "SecondaryRoad"},
    {&SpecialWords::msSidewalk, "人行道", "Sidewalk"},
    {&SpecialWords::msMixed, "机非共享", "MixedLane"},
    {&SpecialWords::msCurbside, "路侧式", "Curbside"},
    {&SpecialWords::msBusBay, "港湾式", "BusBay"},
    {&SpecialWords::msStandardDetector, "标准检测器", "StandardDetector"},
    {&SpecialWords::msCar, "小客车", "Car"},
    {&SpecialWords::msCoach, "大客车", "Coach"},
    {&SpecialWords::msBus, "公交车", "Bus"},
    {&SpecialWords::msTruck, "货车", "Truck"},
    {&SpecialWords::msEscooter, "电动车", "Escooter"},
    {&SpecialWords::msBicycle, "自行车", "Bicycle"},
    {&SpecialWords::msPedestrian, "行人", "Pedestrian"},
    {&SpecialWords::msEngineeringVehicle, "工程车", "Engineering Vehicle"},
    {&SpecialWords::msFireEngine, "消防车", "FireEngine"},
    {&SpecialWords::msAmbulance, "救护车", "Ambulance"},
    {&SpecialWords::msLargePlane, "大型飞机", "Plane"},
    {&SpecialWords::msSmallPlane, "小型飞机", "Helicopter"},
    {&SpecialWords::msBigPlane, "大飞机", "Plane"},
    {&SpecialWords::msLittlePlane, "小飞机", "Helicopter"},
    {&SpecialWords::msBigTruck, "重型货车", "BigTruck"},
    {&SpecialWords::msDefault, "默认", "Default"},
    {&SpecialWords::msRed, "红", "Red"},
    {&SpecialWords::msYellow, "黄", "Yellow"},
    {&SpecialWords::msGreen, "绿", "Green"},
    {&SpecialWords::msGrey, "灰", "Grey"},
    {&SpecialWords::msWhite, "白", "White"},
    {&SpecialWords::msYes, "是", "Yes"},
    {&SpecialWords::msNo, "否", "No"},
    {&SpecialWords::msPassengerCar, "小汽车", "PassengerCar"},
    {&SpecialWords::msSedan, "小轿车", "Sedan"},
    {&SpecialWords::msSuvMpv, "SUV-MPV", "SUV-MPV"},
    {&SpecialWords::msSuv, "SUV-MPV", "SUV-MPV"},
    {&SpecialWords::msMpv, "SUV-MPV", "SUV-MPV"},
    {&SpecialWords::msVan, "厢式货车", "Van"},
    {&SpecialWords::msTrailer, "挂车", "Trailer"},
    {&SpecialWords::msWideBodyAircraft, "宽体机", "Wide-body Aircraft"},
    {&SpecialWords::msNarrowBodyAircraft, "窄体机", "Narrow-body Aircraft"},
    {&SpecialWords::msPrivateAircraft, "私人飞机", "Private Aircraft"},
    {&SpecialWords::msZeroEmissionCar, "无排放/绿色车型", "Zero-Emission Car"},
};

SpecialWords wordsWith(bool langIsNotZh, bool dbIsEnglish)
{
    SpecialWords words;
    words.setLangIsNotZh(langIsNotZh);
    words.setDbIsEnglish(dbIsEnglish);
    return words;
}

} // namespace

class TestSpecialWords : public QObject
{
    Q_OBJECT

private slots:
    void globalStartsInChinese()
    {
        QVERIFY(!gSpecialWords.mbLangIsNotZh);
        QVERIFY(!gSpecialWords.mbDbIsEnglish);
        QCOMPARE(gSpecialWords.mmZhToEn.size(), kDictionarySize);
        QCOMPARE(gSpecialWords.msRed, QStringLiteral("红"));
    }

    void dictionaryHoldsTheStoredPairs_data()
    {
        QTest::addColumn<QString>("zh");
        QTest::addColumn<QString>("en");
        for (const auto& pair : kLiteralPairs)
            QTest::newRow(pair[0]) << QString::fromUtf8(pair[0]) << QString::fromUtf8(pair[1]);
        for (const auto& kind : kEmissionKinds) {
            for (const auto& standard : kEmissionStandards) {
                const QString zh = QStringLiteral("%1(%2)").arg(QString::fromUtf8(kind[0]), QString::fromUtf8(standard[0]));
                const QString en = QStringLiteral("%1(%2)").arg(QString::fromUtf8(kind[1]), QString::fromUtf8(standard[1]));
                QTest::newRow(qPrintable(zh)) << zh << en;
            }
        }
    }

    void dictionaryHoldsTheStoredPairs()
    {
        QFETCH(QString, zh);
        QFETCH(QString, en);
        const SpecialWords words;
        QCOMPARE(words.mmZhToEn.size(), kDictionarySize);
        QCOMPARE(words.mmZhToEn.value(zh), en);
    }

    // Written with English stored words, read back with a Chinese interface.
    void zhToEnToZh_data()
    {
        QTest::addColumn<QString>("zh");
        QTest::addColumn<QString>("back");
        const SpecialWords words;
        for (auto it = words.mmZhToEn.cbegin(); it != words.mmZhToEn.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << kLostOnRoundTrip.value(it.key(), it.key());
    }

    void zhToEnToZh()
    {
        QFETCH(QString, zh);
        QFETCH(QString, back);
        const QString en = wordsWith(true, true).trZhToEn(zh, false);
        QVERIFY2(en != zh || en == QLatin1String("SUV-MPV"), qPrintable(en));
        QCOMPARE(wordsWith(false, true).trEnToZh(en, false), back);
    }

    void enToZhToEn_data()
    {
        QTest::addColumn<QString>("en");
        const SpecialWords words;
        for (auto it = words.mmZhToEn.cbegin(); it != words.mmZhToEn.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + QLatin1String(" -> ") + it.value())) << it.value();
    }

    // Every stored English word survives being read and written again.
    void enToZhToEn()
    {
        QFETCH(QString, en);
        const QString zh = wordsWith(false, true).trEnToZh(en, false);
        QCOMPARE(wordsWith(true, true).trZhToEn(zh, false), en);
    }

    void trEnToZh_data()
    {
        QTest::addColumn<bool>("langIsNotZh");
        QTest::addColumn<bool>("dbIsEnglish");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese interface") << false << false << false << QStringLiteral("MotorizedLane") << QStringLiteral("机动车道");
        QTest::newRow("English interface keeps the word") << true << true << false << QStringLiteral("MotorizedLane") << QStringLiteral("MotorizedLane");
        QTest::newRow("English interface, flag set") << true << false << true << QStringLiteral("Red") << QStringLiteral("红");
        QTest::newRow("shared word gives the first key") << false << true << false << QStringLiteral("Freeway") << QStringLiteral("高速公路");
        QTest::newRow("emission combination") << false << true << false << QStringLiteral("Sedan(China V)") << QStringLiteral("小轿车(国五)");
        QTest::newRow("SUV combination") << false << true << false << QStringLiteral("SUV-MPV(China III)") << QStringLiteral("SUV-MPV(国三)");
        QTest::newRow("SUV-MPV is never translated") << false << false << true << QStringLiteral("SUV-MPV") << QStringLiteral("SUV-MPV");
        QTest::newRow("unknown word") << false << false << false << QStringLiteral("Hovercraft") << QStringLiteral("Hovercraft");
        QTest::newRow("Chinese word read back") << false << false << false << QStringLiteral("机动车道") << QStringLiteral("机动车道");
    }

    void trEnToZh()
    {
        QFETCH(bool, langIsNotZh);
        QFETCH(bool, dbIsEnglish);
        QFETCH(bool, flag);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QCOMPARE(wordsWith(langIsNotZh, dbIsEnglish).trEnToZh(word, flag), expected);
    }

    void chineseToStoredForm_data()
    {
        QTest::addColumn<bool>("langIsNotZh");
        QTest::addColumn<bool>("dbIsEnglish");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stored");
        QTest::newRow("both flags off") << false << false << QStringLiteral("红") << QStringLiteral("红");
        QTest::newRow("English database, Chinese interface") << false << true << QStringLiteral("红") << QStringLiteral("红");
        QTest::newRow("Chinese database, English interface") << true << false << QStringLiteral("红") << QStringLiteral("红");
        QTest::newRow("both flags on") << true << true << QStringLiteral("红") << QStringLiteral("Red");
        QTest::newRow("lane word, both flags on") << true << true << QStringLiteral("机动车道") << QStringLiteral("MotorizedLane");
        QTest::newRow("word without entry") << true << true << QStringLiteral("脉冲检测器") << QStringLiteral("脉冲检测器");
    }

    // getWord and trZhToEn(word, false) agree; trZhToEn(word, true) never translates.
    void chineseToStoredForm()
    {
        QFETCH(bool, langIsNotZh);
        QFETCH(bool, dbIsEnglish);
        QFETCH(QString, word);
        QFETCH(QString, stored);
        const SpecialWords words = wordsWith(langIsNotZh, dbIsEnglish);
        QCOMPARE(words.getWord(word), stored);
        QCOMPARE(words.trZhToEn(word, false), stored);
        QCOMPARE(words.trZhToEn(word, true), word);
        QCOMPARE(words.mmZhToEn.size(), kDictionarySize);
    }

    void membersFollowFlagsOnlyAtInitVars_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kMembers)); ++i)
            QTest::newRow(kMembers[i].zh) << i;
    }

    void membersFollowFlagsOnlyAtInitVars()
    {
        QFETCH(int, index);
        const MemberWord& entry = kMembers[index];
        SpecialWords words;
        QCOMPARE(words.*entry.member, QString::fromUtf8(entry.zh));
        words.setLangIsNotZh(true);
        words.setDbIsEnglish(true);
        QCOMPARE(words.*entry.member, QString::fromUtf8(entry.zh));
        words.initVars();
        QCOMPARE(words.*entry.member, QString::fromUtf8(entry.en));
        words.setDbIsEnglish(false);
        words.initVars();
        QCOMPARE(words.*entry.member, QString::fromUtf8(entry.zh));
    }
};

QUOREL_TEST_MAIN(TestSpecialWords)
#include "tst_SpecialWords.moc"
