#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QMap>
#include <QtCore/QString>

// The enumeration words that network files store, in Chinese or in English,
// and the process-wide state that says which form is in use. The dictionary
// maps each stored Chinese word to its English word; it is filled once by the
// constructor and only read afterwards, from any thread.
class VELK_DB_EXPORT SpecialWords
{
public:
    SpecialWords();

    // The form of a Chinese word that the program stores and compares now.
    QString getWord(QString word) const;
    // For writing a record: Chinese to the stored form (callers pass false).
    QString trZhToEn(QString word, bool flag) const;
    // For reading a record: a stored word back to Chinese while the user
    // interface is Chinese (callers pass false). Where several Chinese words
    // share one English word, the first in key order comes back.
    QString trEnToZh(QString word, bool flag) const;

    void setLangIsNotZh(bool langIsNotZh);
    void setDbIsEnglish(bool dbIsEnglish);
    // Sets the word members to getWord() of their words under the current flags.
    void initVars();

    bool mbLangIsNotZh = false;
    bool mbDbIsEnglish = false;
    QMap<QString, QString> mmZhToEn;

    QString msMotorizedLane;
    QString msMixedLane;
    QString msNonMotorizedLane;
    QString msBusLane;
    QString msAggressive;
    QString msModerate;
    QString msConservative;
    QString msFreeRunning;
    QString msLeftSide;
    QString msRightSide;
    QString msFreeway;
    QString msHighway;
    QString msUrbanExpressway;
    QString msRamp;
    QString msArterialRoad;
    QString msMainArterialRoad;
    QString msAccessRoad;
    QString msSecondaryRoad;
    QString msUrbanSecondaryRoad;
    QString msSidewalk;
    QString msMixed;
    QString msCurbside;
    QString msBusBay;
    QString msStandardDetector;
    QString msCar;
    QString msCoach;
    QString msBus;
    QString msTruck;
    QString msEscooter;
    QString msBicycle;
    QString msPedestrian;
    QString msEngineeringVehicle;
    QString msFireEngine;
    QString msAmbulance;
    QString msLargePlane;
    QString msSmallPlane;
    QString msBigPlane;
    QString msLittlePlane;
    QString msBigTruck;
    QString msDefault;
    QString msRed;
    QString msYellow;
    QString msGreen;
    QString msGrey;
    QString msWhite;
    QString msYes;
    QString msNo;
    QString msPassengerCar;
    QString msSedan;
    QString msSuvMpv;
    QString msSuv;
    QString msMpv;
    QString msVan;
    QString msTrailer;
    QString msWideBodyAircraft;
    QString msNarrowBodyAircraft;
    QString msPrivateAircraft;
    QString msZeroEmissionCar;

private:
    // The stored English word of word, or word itself when it has none.
    QString englishOf(const QString& word) const;
    bool storesEnglish() const;
};

// The process-wide dictionary, built when VELK_DB is loaded.
extern VELK_DB_EXPORT SpecialWords gSpecialWords;
