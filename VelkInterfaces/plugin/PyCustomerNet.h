#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/plugin/BoxedValues.h"
#include "VelkInterfaces/plugin/CustomerNet.h"

// Network hooks for script plug-ins: each hook with reference outputs boxes
// them, calls its ref_ counterpart and copies the boxes back whatever the
// answer. A script overrides the ref_ operations.
class VELKINTERFACES_EXPORT PyCustomerNet : public CustomerNet
{
public:
    ~PyCustomerNet() override;
    bool netFileSuffix(QString& filter) override;
    bool curvaturePrecision(int type, long id, double& a, double& b, double& step) override;
    bool curvatureMinDist(int type, long id, double& minDist) override;
    // False: a script must ask for drawing explicitly.
    bool isPermitForCustDraw() override;
    void labelNameAndFont(int type, long id, int& labelKind, double& fontSize) override;
    bool isDrawLaneCenterLine(long laneId) override;

    virtual bool ref_netFileSuffix(objstring& filter);
    virtual bool ref_curvaturePrecision(int type, long id, objreal& a, objreal& b, objreal& step);
    virtual bool ref_curvatureMinDist(int type, long id, objreal& minDist);
    virtual void ref_labelNameAndFont(int type, long id, objint& labelKind, objreal& fontSize);
};
