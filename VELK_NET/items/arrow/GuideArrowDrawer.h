#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QPolygonF>

class GGuideArrow;
class QPainter;

// Short-lived drawing context of one guide arrow: builds the arrow's outline
// and, when it has a painter, paints the arrow. Every shape is built in the
// item's local frame (origin at the arrow's location, pointing towards
// negative y, positive x to the right of the driving direction), in scene
// pixels; sizes are multiples of the arrow length L = length / scale and of
// the stem width W = 0.0511 L. Owns nothing but its polygon.
class VELK_NET_EXPORT GuideArrowDrawer
{
public:
    // Sides of a turn arm.
    static constexpr int kLeftSide = 2;
    static constexpr int kRightSide = 3;

    // pPainter may be null: the context then only computes outlines.
    GuideArrowDrawer(GGuideArrow* pArrow, QPainter* pPainter);

    // The outline of the record's arrow type in scene coordinates (empty for a
    // type outside 0 to 14). With a painter it also strokes the outline's stem
    // (and, for the U-turn, its arc).
    QPolygonF buildOutline();
    QPolygonF polygon() const { return mPolygon; }

    // Paints the arrow of the item's current record and keeps its outline in
    // mPolygon; an arrow that breaks the distance rule paints nothing.
    void paintArrow();

    // The stem centred at c (local pixels), x metres long, of an arrow a metres
    // long: answers the line from tail to top and sets W (pixels).
    QLineF drawStem(QPointF c, double x, double a, double& W);
    // The half-turn arc rising from Q on the stem to the point 2r to its left,
    // r = 0.1 a / scale (0.08 with small); answers that far end.
    QPointF drawUturnArc(const QLineF& stem, double W, QPointF Q, double a, bool small);
    // The band of a turn arm joining the stem at J on side kLeftSide or
    // kRightSide; answers the middle of the band's outer edge.
    QPointF drawTurnArm(const QLineF& stem, double W, QPointF J, int side);

    // The painters of the fifteen arrow types, in the order of their values.
    void paintStraight();
    void paintLeft();
    void paintRight();
    void paintStraightLeft();
    void paintStraightRight();
    void paintStraightLeftRight();
    void paintLeftRight();
    void paintUturn();
    void paintStraightUturn();
    void paintLeftUturn();
    void paintStraightLeftUturn();
    void paintRightUturn();
    void paintLeftRightUturn();
    void paintStraightRightUturn();
    void paintStraightLeftRightUturn();

    GGuideArrow* mpArrow = nullptr;
    QPainter* mpPainter = nullptr;
    double mOffsetX = 0.0;
    double mOffsetY = 0.0;
    QColor mColor;
    QPolygonF mPolygon;
    double mStemWidthRatio = 0.0511;
    double mHeadWidthFactor = 2.8;
    double mHeadLengthFactor = 2.8;
    double mSideHeadFactor = 7.5;
    double mSideHeadDepthFactor = 0.22;
    double mArmBandFactor = 3.5;

    // One painted shape, in multiples of its base length (L, or 1.26 L for the
    // enlarged pure turn types).
    struct Shape {
        bool enlarged = false;          // built on 1.26 L
        double stemX = 0.0;             // stem centre
        double stemY = 0.0;
        double stemLength = 0.0;
        bool straightHead = false;
        bool leftArm = false;
        bool rightArm = false;
        double junctionY = 0.0;         // height of the arms' junction on the stem
        bool hook = false;
        bool hookAtTop = false;         // the hook starts at the stem top
        double hookStart = 0.0;         // distance of its start from the stem's tail
        bool smallHook = true;          // radius 0.08 instead of 0.1
        double hookDown = 0.0;          // length of its down-stroke
    };
    // The painted shape of each arrow type; null outside 0 to 14.
    static const Shape* shapeOf(int arrowType);

private:
    // Network scale (metres per pixel) and the record's arrow length (metres).
    double scale() const;
    double arrowLength() const;
    int arrowType() const;
    // The stem line without stroking it.
    QLineF stemLine(QPointF c, double x, double a, double& W) const;
    // Local outlines of the settled types and of the types built from the painted parts.
    QList<QPointF> settledOutline(int arrowType);
    QList<QPointF> outlineFromPaintedParts(int arrowType);
    void paintShape(const Shape& shape);
    // Filled triangles and quadrilaterals with the given pen width.
    void fillPolygon(const QPolygonF& polygon, double penWidth);
    void drawStraightHead(QPointF top, double W);
    void drawSideHead(QPointF M, double W, int side);
    void drawUturnHead(QPointF E, double W);
    // Line with the stem pen.
    void strokeLine(const QLineF& line, double W);
    QPolygonF toScene(const QList<QPointF>& local) const;
};
