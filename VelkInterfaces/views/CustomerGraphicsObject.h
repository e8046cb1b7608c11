#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsObject>

class ISection;
class QSqlDatabase;

// Common scene-item base of the items of the extension models and of the road-event zones.
// It draws nothing and stores nothing by itself; the derived item supplies its shape, its
// row in the network file and how it follows its road.
class VELKINTERFACES_EXPORT CustomerGraphicsObject : public QGraphicsObject
{
    Q_OBJECT

public:
    // Every such item reports this type unless it overrides type().
    static constexpr int kType = QGraphicsItem::UserType + 1000;

    explicit CustomerGraphicsObject(QGraphicsItem* parent = nullptr);
    ~CustomerGraphicsObject() override;

    // A copy of the item under a new id, or null when the item cannot be copied.
    virtual CustomerGraphicsObject* copyThis(qint64 newId, bool addToScene);
    virtual long identification();
    // Name of the table that stores the item.
    virtual QString tableName();
    virtual double distToStartPoint();
    virtual double length();
    // Writes the item's row.
    virtual bool insertRecord(QSqlDatabase& db);
    virtual ISection* road();
    // Re-places the item after its road changed.
    virtual void adjust();
    virtual void detect();
    virtual void clearSubItem();
    // Undo: gives the item back the state saved in data (of the given kind).
    virtual void restoreData(void* data, int kind);

    int type() const override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    // Font size for labels, never below 1.
    double calcFontSize(double size) const;

protected:
    QVariant extension(const QVariant& variant) const override;
};
