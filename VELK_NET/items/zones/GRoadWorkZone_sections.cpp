// GRoadWorkZone: the lengths of the caution, transition, buffer and termination
// sections, fitted to the road, and the cognition coefficient.

#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"
#include "VelkInterfaces/views/ISection.h"

#include <cmath>

namespace {

constexpr int kCityScene = 1;

// Section lengths in metres for a speed band (v in km/h), by the standards
// the zone editor names.
struct SectionRow
{
    double caution;
    double transition;   // upstream and downstream
    double buffer;
    double termination;
};

SectionRow highwayRow(double v)
{
    if (v <= 20.0)
        return {40.0, 20.0, 15.0, 10.0};
    if (v <= 30.0)
        return {40.0, 25.0, 15.0, 10.0};
    if (v < 40.0)
        return {40.0, 30.0, 15.0, 10.0};
    if (v <= 50.0)
        return {40.0, 35.0, 40.0, 10.0};
    if (v <= 60.0)
        return {40.0, 40.0, 110.0, 30.0};
    if (v <= 70.0)
        return {40.0, 70.0, 110.0, 30.0};
    if (v <= 80.0)
        return {100.0, 85.0, 160.0, 30.0};
    return {300.0, 100.0, 160.0, 35.0};
}

// Whole or fractional km/h as the user set them: the stored speed carries
// the rounding of the conversion (40 km/h is stored as 11.11111111111111 m/s).
double roundedKmh(double kmh)
{
    return std::round(kmh * 1e6) / 1e6;
}

} // namespace

void GRoadWorkZone::generateControlAreaLength()
{
    if (!mpRoadWorkZone)
        return;
    RoadWorkZone& zone = *mpRoadWorkZone;
    auto m = [](double metres) { return RoadItemTools::m2p(metres); };
    if (zone.workZoneSceneType == kCityScene) {
        zone.upCautionLength = 0.0;
        zone.upTransitionLength = m(5.0);
        zone.upBufferLength = 0.0;
        zone.downTransitionLength = m(5.0);
        zone.downTerminationLength = 0.0;
        return;
    }
    const double v = roundedKmh(zone.limitSpeed * ZoneFootprint::kKmhPerMps * RoadItemTools::netScale());
    if (v < 1.0) {
        zone.upCautionLength = 0.0;
        zone.upTransitionLength = 0.0;
        zone.upBufferLength = 0.0;
        zone.downTransitionLength = 0.0;
        zone.downTerminationLength = 0.0;
        return;
    }
    const SectionRow row = highwayRow(v);
    zone.upCautionLength = m(row.caution);
    zone.upTransitionLength = m(row.transition);
    zone.upBufferLength = m(row.buffer);
    zone.downTransitionLength = m(row.transition);
    zone.downTerminationLength = m(row.termination);
}

void GRoadWorkZone::adjustControlLength()
{
    if (!mpRoadWorkZone)
        return;
    RoadWorkZone& zone = *mpRoadWorkZone;
    auto m = [](double metres) { return RoadItemTools::m2p(metres); };
    const double L = zone.location;
    double B = zone.upBufferLength;
    double T = zone.upTransitionLength;

    // 1. Too little road before the zone: buffer and transition share what is there.
    const double S = L - B - T;
    if (S <= m(20.0)) {
        // B + T = 0 has nothing to share (and must not divide by zero).
        const double sum = B + T;
        double B2 = sum > 0.0 ? B + S * B / sum : B;
        double T2 = sum > 0.0 ? T + S * T / sum : T;
        B2 = B2 > m(10.0) ? B2 - m(10.0) : 0.0;
        T2 = T2 > m(10.0) ? T2 - m(10.0) : 0.0;
        if (B2 > 0.0 && T2 > 0.0) {
            B = B2;
            T = T2;
        } else {
            B = 0.0;
            T = 0.0;
        }
        zone.upBufferLength = B;
        zone.upTransitionLength = T;
    }
    // 2. The caution section takes what is left before them.
    const double S2 = L - B - T - zone.upCautionLength;
    if (S2 < 0.0) {
        zone.upCautionLength += S2;
        if (zone.upCautionLength < m(19.9))
            zone.upCautionLength = 0.0;
    }
    // 3. and 4. Behind the zone, only on a road to fit to.
    if (mpRoad) {
        const double R = mpRoad->length();
        const double Z = zone.zoneLength;
        const double A = R - (Z + L + zone.downTransitionLength);
        if (A <= m(20.0))
            zone.downTransitionLength = std::max(0.0, zone.downTransitionLength - (m(20.0) - A));
        const double A2 = R - (Z + L + zone.downTransitionLength + zone.downTerminationLength);
        if (A2 < 0.0) {
            zone.downTerminationLength += A2;
            if (zone.downTerminationLength < m(19.9))
                zone.downTerminationLength = 0.0;
        }
    }
    // 5. A section is in use exactly when it has a length.
    zone.dispUpCautionLogo = zone.upCautionLength != 0.0;
    zone.dispUpTransitionLogo = zone.upTransitionLength != 0.0;
    zone.dispBufferLogo = zone.upBufferLength != 0.0;
    zone.dispDownTransitionLogo = zone.downTransitionLength != 0.0;
    zone.dispTerminationLogo = zone.downTerminationLength != 0.0;
}

void GRoadWorkZone::adjustCognitionCoefficient()
{
    mCognitionCoefficient = 1.0;
    if (!mbEdge || !mpRoadWorkZone)
        return;
    // Share of the taper that a driver needs to recognise the closure.
    const double T = mpRoadWorkZone->upTransitionLength;
    auto m = [](double metres) { return RoadItemTools::m2p(metres); };
    if (T <= m(150.0))
        mCognitionCoefficient = 2.0 / 3.0;
    else if (T <= m(200.0))
        mCognitionCoefficient = 0.75;
    else if (T <= m(300.0))
        mCognitionCoefficient = 0.8;
    else if (T <= m(400.0))
        mCognitionCoefficient = 5.0 / 6.0;
    else if (T <= m(500.0))
        mCognitionCoefficient = 6.0 / 7.0;
}

double GRoadWorkZone::getCognitionLength() const
{
    if (!mpRoadWorkZone)
        return 0.0;
    return mpRoadWorkZone->upTransitionLength * mCognitionCoefficient + mpRoadWorkZone->upBufferLength;
}

double GRoadWorkZone::getControlLength() const
{
    if (!mpRoadWorkZone)
        return 0.0;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    return zone.zoneLength + zone.upTransitionLength * mCognitionCoefficient + zone.upBufferLength
           + zone.downTransitionLength;
}

double GRoadWorkZone::totalLength() const
{
    if (!mpRoadWorkZone)
        return 0.0;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    return zone.upBufferLength + zone.upTransitionLength + zone.zoneLength + zone.downTransitionLength;
}
