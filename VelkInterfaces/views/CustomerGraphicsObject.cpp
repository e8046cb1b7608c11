#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QVariant>

#include <algorithm>

static_assert(CustomerGraphicsObject::kType == 65536 + 1000, "customer items report 66536");

namespace {
// Labels are drawn at least this large.
constexpr double kMinFontSize = 1.0;
} // namespace

CustomerGraphicsObject::CustomerGraphicsObject(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
}

CustomerGraphicsObject::~CustomerGraphicsObject() = default;

CustomerGraphicsObject* CustomerGraphicsObject::copyThis(qint64 /*newId*/, bool /*addToScene*/)
{
    return nullptr;
}

long CustomerGraphicsObject::identification()
{
    return -1;
}

QString CustomerGraphicsObject::tableName()
{
    return QString();
}

double CustomerGraphicsObject::distToStartPoint()
{
    return 0.0;
}

double CustomerGraphicsObject::length()
{
    return 0.0;
}

bool CustomerGraphicsObject::insertRecord(QSqlDatabase& /*db*/)
{
    return true;
}

ISection* CustomerGraphicsObject::road()
{
    return nullptr;
}

void CustomerGraphicsObject::adjust() {}

void CustomerGraphicsObject::detect() {}

void CustomerGraphicsObject::clearSubItem() {}

void CustomerGraphicsObject::restoreData(void* /*data*/, int /*kind*/) {}

int CustomerGraphicsObject::type() const
{
    return kType;
}

QRectF CustomerGraphicsObject::boundingRect() const
{
    return QRectF();
}

QPainterPath CustomerGraphicsObject::shape() const
{
    return QPainterPath();
}

void CustomerGraphicsObject::paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/,
                                   QWidget* /*widget*/)
{
}

double CustomerGraphicsObject::calcFontSize(double size) const
{
    return std::max(size, kMinFontSize);
}

QVariant CustomerGraphicsObject::extension(const QVariant& /*variant*/) const
{
    return QVariant();
}
