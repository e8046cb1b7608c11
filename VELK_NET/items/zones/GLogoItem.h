#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QBitArray>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPixmap>

class GRoadWorkZone;
class GVertex;
class ISection;

// What a sign item hands over and is made from.
struct LogoItemData
{
    double value = 0.0;
    double angle = 0.0;
    QPointF topLeft;
    QPointF bottomRight;
    QString imagePath;
    QBitArray extra;
};

// The picture of one sign or traffic cone of a road work zone (or a sign
// placed on its own), drawn from the project's SVG drawings into the
// rectangle between its two corner handles, turned about its centre. Owns its
// corner handles; the 3D view reads its type, height, pitch and owner.
class VELK_NET_EXPORT GLogoItem : public CustomerGraphicsObject
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 3003;
    static_assert(kType == 68539, "sign item type");

    enum LogoItemType {
        broach = 0,
        roadWorkZoneStart = 1,
        roadWorkZoneStart100 = 2,
        roadWorkZoneStart200 = 3,
        roadWorkZoneStart300 = 4,
        roadWorkZoneStart400 = 5,
        roadWorkZoneStart500 = 6,
        roadWorkZoneStart600 = 7,
        roadWorkZoneStart800 = 8,
        roadWorkZoneStart900 = 9,
        roadWorkZoneLength100 = 101,
        roadWorkZoneLength200 = 102,
        roadWorkZoneLength300 = 103,
        roadWorkZoneLength400 = 104,
        roadWorkZoneLength500 = 105,
        roadWorkZoneLength600 = 106,
        roadWorkZoneLength800 = 107,
        roadWorkZoneLength900 = 108,
        roadWorkZoneStart_2 = 109,
        roadWorkZoneStart_3 = 110,
        leftConfluence = 21,
        rightConfluence = 22,
        rightConfluence_2 = 23,
        rightConfluence_3 = 24,
        leftConfluence_2 = 25,
        leftConfluence_3 = 26,
        leftRightConfluence = 27,
        leftRightConfluence_2 = 28,
        leftRightConfluence_3 = 29,
        limitedSpeed40 = 30,
        limitedSpeed60 = 31,
        limitedSpeed80 = 32,
        limitedSpeed90 = 33,
        leftDrive = 40,
        rightDrive = 41,
        leftrightDrive = 42,
        rightDrive_2 = 43,
        rightDrive_3 = 44,
        LeftDrive_2 = 45,
        LeftDrive_3 = 46,
        leftrightDrive_2 = 47,
        leftrightDrive_3 = 48,
        fence = 50,
        fence_2 = 51,
        fence_3 = 52,
        roadWorkZoneEnd = 60,
        roadWorkZoneEnd_2 = 61,
        roadWorkZoneEnd_3 = 62,
        removeLimited40 = 70,
        removeLimited60 = 71,
        removeLimited80 = 72,
        removeLimited90 = 73
    };
    Q_ENUM(LogoItemType)

    // A zone's sign: neither selectable nor movable, hidden corner handles.
    GLogoItem(QString imagePath, QPointF topLeft, QPointF bottomRight, double angle, ISection* road,
              QGraphicsItem* parent = nullptr);
    // A sign of its own: selectable and movable.
    GLogoItem(const LogoItemData& data, QGraphicsItem* parent = nullptr);
    GLogoItem(GVertex* a, GVertex* b, QGraphicsItem* parent = nullptr);
    ~GLogoItem() override;

    // The type whose key is name; broach (0) for a name that is none.
    static LogoItemType stringToLogoItemType(const QString& name);

    // CustomerGraphicsObject
    ISection* road() override { return mpRoad; }
    void adjust() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    int type() const override { return kType; }

    // The item's transform becomes a rotation by angle degrees about its centre.
    void setRotationAngle(double angle);
    QSizeF getSize() const;
    LogoItemData getImageItemData() const;
    void updateImage(QPointF topLeft, QPointF bottomRight, double angle, QString imagePath);

    QString mName;
    LogoItemType mLogoItemType = broach;
    ISection* mpRoad = nullptr;                 // not owned
    GRoadWorkZone* mpOwnerZone = nullptr;       // not owned
    double mZ = 0.0;
    double mPitch = 0.0;
    bool mbLogoRemoved = false;
    GVertex* mpFirstVertex = nullptr;           // owned
    GVertex* mpSecondVertex = nullptr;          // owned
    QPointF mPressPos;
    QPointF mCenter;
    QPixmap mPixmap;
    double mUserValue = 0.0;
    double mRotationAngle = 0.0;
    QPointF mTopLeft;
    QPointF mBottomRight;
    QString mImagePath;
    QBitArray mExtra;
    bool mbRectComputed = false;

protected:
    QVariant extension(const QVariant& variant) const override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The rectangle between the corner handles (only with compute).
    void calRectPoints(bool compute);
    GVertex* makeHandle(const QPointF& point, bool visible);
    void loadPixmap();
};
