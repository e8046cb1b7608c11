#include "VelkInterfaces/views/IGuidArrow.h"

IGuidArrow::~IGuidArrow() = default;

long IGuidArrow::id()
{
    return 0;
}

ILane* IGuidArrow::lane()
{
    return nullptr;
}

double IGuidArrow::length(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

double IGuidArrow::distToTerminal(UnitOfMeasure /*unit*/)
{
    return 0.0;
}

Online::GuideArrowType IGuidArrow::arrowType()
{
    return Online::Straight;
}

QPolygonF IGuidArrow::polygon()
{
    return QPolygonF();
}
