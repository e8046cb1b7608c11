#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>

// One row of table ChangeLaneModelParam: lane-change coefficients for the
// vehicle class modelParamID.
class VELK_DB_EXPORT ChangeLaneModelParam
{
public:
    // The built-in coefficients of classes 1, 2 and 3; any other id gets zeros.
    explicit ChangeLaneModelParam(long id);

    // The first element of list with this id, else the built-in coefficients.
    static ChangeLaneModelParam getParam(QList<ChangeLaneModelParam>& list, long id);

    long modelParamID;
    double headBeit0 = 0.0;
    double headBeit1Coef = 0.0;
    double headBeit2Coef = 0.0;
    double headBeit3Coef = 0.0;
    double headBeit4Coef = 0.0;
    double headRandParam = 0.0;
    double headDistParam = 0.0;
    double lagBeit0 = 0.0;
    double lagBeit1Coef = 0.0;
    double lagBeit2Coef = 0.0;
    double lagBeit3Coef = 0.0;
    double lagBeit4Coef = 0.0;
    double lagRandParam = 0.0;
    double lagDistParam = 0.0;
};
