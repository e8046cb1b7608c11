#include "VELK_DB/records/config/ChangeLaneModelParam.h"

#include <array>

namespace {

constexpr int kCoefficientCount = 14;
using Coefficients = std::array<double, kCoefficientCount>;

// Built-in coefficients of vehicle classes 1 to 3, in member order from headBeit0.
constexpr Coefficients kBuiltIn[] = {
    {1.0, 0.2, 0.35, 0.25, 0.0, 1.0, 0.008, 1.5, 0.15, 0.45, 0.3, 0.0, 1.5, 0.008},
    {1.0, 0.15, 0.3, 0.2, 0.1, 1.0, 0.008, 1.5, 0.1, 0.35, 0.25, 0.1, 1.5, 0.008},
    {0.5, 0.1, 0.25, 0.15, 0.05, 0.5, 0.008, 1.0, 0.5, 0.3, 0.2, 0.05, 1.0, 0.008},
};

} // namespace

ChangeLaneModelParam::ChangeLaneModelParam(long id)
    : modelParamID(id)
{
    if (id < 1 || id > 3)
        return;
    const Coefficients& c = kBuiltIn[id - 1];
    headBeit0 = c[0];
    headBeit1Coef = c[1];
    headBeit2Coef = c[2];
    headBeit3Coef = c[3];
    headBeit4Coef = c[4];
    headRandParam = c[5];
    headDistParam = c[6];
    lagBeit0 = c[7];
    lagBeit1Coef = c[8];
    lagBeit2Coef = c[9];
    lagBeit3Coef = c[10];
    lagBeit4Coef = c[11];
    lagRandParam = c[12];
    lagDistParam = c[13];
}

ChangeLaneModelParam ChangeLaneModelParam::getParam(QList<ChangeLaneModelParam>& list, long id)
{
    for (const ChangeLaneModelParam& param : list) {
        if (param.modelParamID == id)
            return param;
    }
    return ChangeLaneModelParam(id);
}
