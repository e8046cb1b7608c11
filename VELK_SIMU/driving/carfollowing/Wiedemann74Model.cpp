// Wiedemann 1974: thresholds AX, ABX, SDX, CLDV, OPDV and four regimes.
#include "VELK_SIMU/driving/carfollowing/Wiedemann74Model.h"

#include "VELK_SIMU/driving/carfollowing/ModelGuards.h"

#include <algorithm>
#include <cmath>

namespace Wiedemann74Model {

Result acceleration(const Input& in)
{
    using ModelGuards::nonZero;
    const Params& p = in.params;
    const double v = in.speed;
    const double gap = in.gap;
    const double dv = v - in.leaderSpeed;
    const double vm = std::min(v, in.leaderSpeed);
    const double DX = gap + in.leaderLength;
    // Kept as designed: the constants 20, 3.5, 1.5, 60 and 40 apply to scene-unit values.
    // bMin = vm·1.5/60 − 20;  bMax = 3.5 − vm·3.5/40
    const double bMin = vm * 1.5 / 60.0 - 20.0;
    const double bMax = 3.5 - vm * 3.5 / 40.0;

    // AX = L + AXAdd + AXMult·z0;  BX = (BXAdd + BXMult·z0)·vm·0.5;  ABX = AX + BX
    const double AX = in.leaderLength + p.AXAdd + p.AXMult * in.z0;
    const double BX = (p.BXAdd + p.BXMult * in.z0) * vm * 0.5;
    const double ABX = AX + BX;
    // EX = EXAdd + EXMult·(z − z1);  SDX = AX + EX·BX
    const double EX = p.EXAdd + p.EXMult * (in.z - in.z1);
    const double SDX = AX + EX * BX;
    // CLDV = ((s − AX)/CX)²  (guard: CX of 0 counts as the smallest divisor)
    const double CLDV = std::pow((gap - AX) / nonZero(p.CX), 2.0);
    // OPDV = (−OPDVAdd − z·OPDVMult)·CLDV
    const double OPDV = (-p.OPDVAdd - in.z * p.OPDVMult) * CLDV;
    // ½·dv²/(s − AX), the deceleration to reach AX; guard: s = AX counts as the smallest divisor.
    const double toAX = std::fabs(0.5 * dv * dv / nonZero(gap - AX));

    Result out;
    double a = 0.0;
    if (ABX > DX) {
        out.regime = 1;
        const double q = ABX - gap;
        // a1 = ½·dv²/q + aL + q·bMin/BX  (BX of 0 divides by 0.01, as designed)
        const double a1 = 0.5 * dv * dv / nonZero(q) + in.leaderAcce + q * bMin / (BX == 0.0 ? 0.01 : BX);
        a = std::min(-std::fabs(a1), -toAX);
    } else if (SDX > DX && OPDV <= dv && dv < CLDV) {
        out.regime = 2;
    } else if (dv >= CLDV) {
        out.regime = 3;
        // Guard: a gap of 0 counts as the smallest divisor.
        a = std::min(in.leaderAcce - std::fabs(0.5 * dv * dv / nonZero(gap)), -toAX);
    } else if (DX >= SDX) {
        out.regime = 4;
        a = bMax;
    } else {
        out.regime = 2;
    }
    if (out.regime == 2) {
        a = (in.z + in.z2) * p.BNULLMult;
        if (in.previousRegime == 1 || in.previousRegime == 3)
            a = -a;
    }
    out.acce = ModelGuards::clampTo(a, bMin, bMax);
    return out;
}

} // namespace Wiedemann74Model
