#pragma once

// The family of pedestrian areas drawn inside an axis-aligned frame (the
// rectangle, the inscribed ellipse and the triangle over the frame's bottom
// edge): one implementation, told apart by a shape policy that gives the Qt
// item its geometry, the outline, the polygon, the pen width and the texts.

#include "VELK_DB/records/pedestrian/PedestrianRegion.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QDebug>
#include <QtGui/QPen>

#include <array>
#include <cmath>

template <class QtRegion, class Record, class Shape>
class VELK_NET_EXPORT PedestrianFramedArea : public PedestrianRegionItem<QtRegion>
{
    using Base = PedestrianRegionItem<QtRegion>;

public:
    static constexpr int kType = Shape::kType;

    // From a record (copied, never kept): with newId a new id, else the record's.
    PedestrianFramedArea(const Record* record, QObject* parent, bool newId)
        : Base(parent, newId)
    {
        initItem();
        this->setPen(outlinePen());
        if (record) {
            this->setDBData(record, !newId);
            mRect = record->rect;
        }
        Shape::apply(this, mRect);
        createHandles();
        emit this->rectChange();
        qDebug() << Shape::createText() << this->getId();
    }
    // A new area with a new id from a line in scene coordinates: a frame of the
    // line's width and height centred on the item origin (the creator places it).
    PedestrianFramedArea(QLineF line, QObject* parent)
        : Base(parent, true)
    {
        initItem();
        this->setBrush(QBrush(this->getRegionColor()));
        this->setPen(outlinePen());
        mRect = frameOf(line);
        Shape::apply(this, mRect);
        createHandles();
        emit this->rectChange();
        qDebug() << Shape::createText() << this->getId();
    }
    ~PedestrianFramedArea() override { qDebug() << Shape::destroyText() << this->getId(); }

    int type() const override { return Shape::kType; }
    QPainterPath shape() const override { return Shape::outline(mRect); }
    QPolygonF getPolygon(bool inScene) const override
    {
        const QPolygonF polygon = Shape::polygon(mRect);
        return inScene ? this->mapToScene(polygon) : polygon;
    }
    using Base::getPolygon;

    // The frame in item coordinates.
    QRectF frameRect() const { return mRect; }

    Record getDbData() const { return Record(this->getDBData(), mRect); }
    void restoreFromDbData(const Record* record)
    {
        if (!record)
            return;
        const QPointF before = this->getPosition();
        this->setDBData(record, true);
        mRect = record->rect;
        Shape::apply(this, mRect);
        emit this->rectChange();
        if (!(before == record->pos))
            this->resetPathPointPos(before - record->pos);
    }
    void backupDBData() override { mBackupDbData = getDbData(); }
    bool recordOperation() override
    {
        const Record current = getDbData();
        if (PedestrianUndo::sameRegion(current, mBackupDbData) && current.rect == mBackupDbData.rect)
            return false;
        PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(mBackupDbData), Shape::kType,
                               this->getId(), ModifiedItem::kDataChanged);
        return true;
    }
    void recordRemoveOperation(OneOper* oper) override
    {
        if (!oper)
            oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
        IGraphicsRegionItem::recordRemoveOperation(oper);
        PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), Shape::kType, this->getId(),
                                 ModifiedItem::kRemoved);
    }
    void setSceneLine(QLineF line) override
    {
        mRect = frameOf(line);
        Shape::apply(this, mRect);
        emit this->rectChange();
    }
    // A size handle was dragged: the matching corner or side follows the point.
    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int) override
    {
        this->prepareGeometryChange();
        switch (kind) {
        case TopLeftDot: mRect.setTopLeft(point); break;
        case TopRightDot: mRect.setTopRight(point); break;
        case BottomLeftDot: mRect.setBottomLeft(point); break;
        case BottomRightDot: mRect.setBottomRight(point); break;
        case TopDot: mRect.setTop(point.y()); break;
        case BottomDot: mRect.setBottom(point.y()); break;
        case LeftDot: mRect.setLeft(point.x()); break;
        case RightDot: mRect.setRight(point.x()); break;
        default: break;
        }
        Shape::apply(this, mRect);
        emit this->rectChange();
    }

protected:
    // Moves the origin to the frame's centre, keeping the area and its path
    // points where they are in the scene.
    void centerOrigin() override
    {
        this->prepareGeometryChange();
        const QPointF centre = this->mapToScene(mRect.center());
        const QPointF difference = this->pos() - centre;
        mRect.moveCenter(QPointF(0.0, 0.0));
        Shape::apply(this, mRect);
        this->setPos(centre);
        this->resetPathPointPos(difference);
        emit this->rectChange();
    }

    QRectF mRect;
    std::array<TGraphicsHelpModifySizeDotItem*, 8> mSizeDots{};
    TGraphicsHelpRotateItem* mpRotateDot = nullptr;
    Record mBackupDbData;

private:
    static QRectF frameOf(QLineF line)
    {
        const double halfWidth = std::abs(line.dx()) / 2.0;
        const double halfHeight = std::abs(line.dy()) / 2.0;
        return QRectF(QPointF(-halfWidth, -halfHeight), QPointF(halfWidth, halfHeight));
    }
    QPen outlinePen() const { return QPen(QBrush(this->getRegionColor()), Shape::penWidth(m2p(0.01))); }
    void initItem()
    {
        this->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable
                       | QGraphicsItem::ItemSendsGeometryChanges);
    }
    void createHandles()
    {
        for (int kind = TopLeftDot; kind <= RightDot; ++kind) {
            mSizeDots[std::size_t(kind)] = new TGraphicsHelpModifySizeDotItem(HelpDotType(kind), this, 0);
            this->adoptHelperPoint(mSizeDots[std::size_t(kind)]);
        }
        mpRotateDot = new TGraphicsHelpRotateItem(this);
        this->adoptHelperPoint(mpRotateDot);
    }
};
