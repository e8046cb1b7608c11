#include "VelkInterfaces/plugin/PyCustomerNet.h"

#include "VelkInterfaces/plugin/BoxedForwarding.h"

using BoxedForwarding::viaBoxes;

PyCustomerNet::~PyCustomerNet() = default;

bool PyCustomerNet::netFileSuffix(QString& filter)
{
    return viaBoxes([&](objstring& f) { return ref_netFileSuffix(f); }, filter);
}

bool PyCustomerNet::curvaturePrecision(int type, long id, double& a, double& b, double& step)
{
    return viaBoxes([&](objreal& ba, objreal& bb, objreal& bs) {
        return ref_curvaturePrecision(type, id, ba, bb, bs);
    }, a, b, step);
}

bool PyCustomerNet::curvatureMinDist(int type, long id, double& minDist)
{
    return viaBoxes([&](objreal& d) { return ref_curvatureMinDist(type, id, d); }, minDist);
}

bool PyCustomerNet::isPermitForCustDraw() { return false; }

void PyCustomerNet::labelNameAndFont(int type, long id, int& labelKind, double& fontSize)
{
    viaBoxes([&](objint& k, objreal& s) { ref_labelNameAndFont(type, id, k, s); },
             labelKind, fontSize);
}

bool PyCustomerNet::isDrawLaneCenterLine(long laneId) { return true; }

bool PyCustomerNet::ref_netFileSuffix(objstring& filter) { return false; }
bool PyCustomerNet::ref_curvaturePrecision(int type, long id, objreal& a, objreal& b,
                                           objreal& step)
{
    return false;
}
bool PyCustomerNet::ref_curvatureMinDist(int type, long id, objreal& minDist) { return false; }
void PyCustomerNet::ref_labelNameAndFont(int type, long id, objint& labelKind,
                                         objreal& fontSize)
{
}
