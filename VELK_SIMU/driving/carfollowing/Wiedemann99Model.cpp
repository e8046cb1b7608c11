// Wiedemann 1999: thresholds SDX, SDXo, SDV, CLDV, OPDV and four regimes.
#include "VELK_SIMU/driving/carfollowing/Wiedemann99Model.h"

#include "VELK_SIMU/driving/carfollowing/ModelGuards.h"

#include <algorithm>
#include <cmath>

namespace Wiedemann99Model {

Result acceleration(const Input& in)
{
    using ModelGuards::nonZero;
    const Params& p = in.params;
    const double v = in.speed;
    const double gap = in.gap;
    const double dv = v - in.leaderSpeed;
    const double vm = std::min(v, in.leaderSpeed);
    const double DX = gap + in.leaderLength;
    // Kept as designed: 8, 3.5, 1.5, 60, 40 and 17000 apply to scene-unit values.
    // bMin = vm·1.5/60 − 8;  bMax = 3.5 − vm·3.5/40
    const double bMin = vm * 1.5 / 60.0 - 8.0;
    const double bMax = 3.5 - vm * 3.5 / 40.0;

    // SDX0 = L + CC0;  SDX = SDX0 + CC1·vm;  SDXo = SDX + CC2
    const double SDX0 = in.leaderLength + p.CC0;
    const double SDX = SDX0 + p.CC1 * vm;
    const double SDXo = SDX + p.CC2;
    // SDV = (SDXo − DX)/(CC3 + CC4)  (guard: CC3 + CC4 of 0 counts as the smallest divisor)
    const double SDV = (SDXo - DX) / nonZero(p.CC3 + p.CC4);
    // CLDV = CC6·s/17000 − CC4;  OPDV = −CC6·s/17000 − CC5
    const double CLDV = p.CC6 * gap / 17000.0 - p.CC4;
    const double OPDV = -p.CC6 * gap / 17000.0 - p.CC5;
    // ½·dv²/(s − CC0); guard: s = CC0 counts as the smallest divisor.
    const double toCC0 = std::fabs(0.5 * dv * dv / nonZero(gap - p.CC0));

    Result out;
    double a = 0.0;
    if (SDX > DX) {
        out.regime = 1;
        const double q = SDX - gap;
        const double spread = p.CC1 * vm;
        // a = min(½·dv²/q + aL + bMin·q/(CC1·vm, or 0.01 when 0), −|½·dv²/(s − CC0)|)
        a = std::min(0.5 * dv * dv / nonZero(q) + in.leaderAcce + bMin * q / (spread == 0.0 ? 0.01 : spread),
                     -toCC0);
    } else if (SDXo > DX && dv >= CLDV) {
        out.regime = 2;
    } else if (SDXo > DX && OPDV <= dv && dv < CLDV) {
        out.regime = 3;
        double z3 = in.z3;
        if (in.previousRegime == 1 || in.previousRegime == 2)
            z3 = -z3;
        a = (in.z2 + in.z1) * z3;
    } else if (DX >= SDXo && dv >= SDV) {
        out.regime = 2;
    } else {
        out.regime = 4;
        a = bMax;
    }
    if (out.regime == 2) {
        // a = max(−|½·dv²/(SDX − s) + aL|, −|½·dv²/(s − CC0)|); guard: SDX = s counts as the smallest divisor.
        a = std::max(-std::fabs(0.5 * dv * dv / nonZero(SDX - gap) + in.leaderAcce), -toCC0);
    }
    out.acce = ModelGuards::clampTo(a, bMin, bMax);
    return out;
}

} // namespace Wiedemann99Model
