#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpPolygonVetexItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QDebug>
#include <QtCore/QLineF>
#include <QtCore/QTimer>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsScene>

#include <cmath>

namespace TGraphicsPolygonItemLocal {

// A vertex dropped closer than this to a neighbour is removed (metres).
constexpr double kMergeDistance = 0.5;

} // namespace TGraphicsPolygonItemLocal

TGraphicsPolygonItem::TGraphicsPolygonItem(PedestrianPolygonArea* record, QObject* parent, bool newId)
    : PedestrianRegionItem(parent, newId)
{
    initItem();
    if (record) {
        setDBData(record, !newId);
        mPolygon = record->polygon;
    }
    finishConstruction();
}

TGraphicsPolygonItem::TGraphicsPolygonItem(QPolygonF polygon)
    : PedestrianRegionItem(nullptr, true)
{
    initItem();
    setBrush(QBrush(getRegionColor()));
    mPolygon = polygon;
    finishConstruction();
}

void TGraphicsPolygonItem::finishConstruction()
{
    setPolygon(mPolygon);
    mpRotateDot = new TGraphicsHelpRotateItem(this);
    adoptHelperPoint(mpRotateDot);
    drawVertexForPolygon();
    centerOrigin();
    emit rectChange();
    qDebug() << " create TGraphicsPolygonItem:" << getId();
}

TGraphicsPolygonItem::~TGraphicsPolygonItem()
{
    qDebug() << " delete TGraphicsPolygonItem:" << getId();
}

void TGraphicsPolygonItem::initItem()
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges | ItemIsFocusable);
    // The integer part of the width: below one pixel Qt's cosmetic pen.
    setPen(QPen(QBrush(getRegionColor()), std::trunc(m2p(0.01))));
}

QPainterPath TGraphicsPolygonItem::shape() const
{
    QPainterPath path;
    path.addPolygon(mPolygon);
    path.closeSubpath();
    return path;
}

PedestrianPolygonArea TGraphicsPolygonItem::getDbData() const
{
    return PedestrianPolygonArea(getDBData(), mPolygon);
}

void TGraphicsPolygonItem::restoreFromDbData(const PedestrianPolygonArea* record)
{
    if (!record)
        return;
    const QPointF before = getPosition();
    setDBData(record, true);
    mPolygon = record->polygon;
    setPolygon(mPolygon);
    drawVertexForPolygon();
    centerOrigin();
    emit rectChange();
    if (!(before == record->pos))
        resetPathPointPos(before - record->pos);
}

void TGraphicsPolygonItem::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsPolygonItem::recordOperation()
{
    const PedestrianPolygonArea current = getDbData();
    if (PedestrianUndo::sameRegion(current, mBackupDbData) && current.polygon == mBackupDbData.polygon)
        return false;
    PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(mBackupDbData), kType, getId(),
                           ModifiedItem::kDataChanged);
    return true;
}

void TGraphicsPolygonItem::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kRemoved);
}

QPolygonF TGraphicsPolygonItem::getPolygon(bool inScene) const
{
    return inScene ? mapToScene(mPolygon) : mPolygon;
}

bool TGraphicsPolygonItem::helperPointsMoving() const
{
    for (const TGraphicsHelpPolygonVetexItem* handle : mlVertexDot + mlEdgeDot) {
        if (handle->isPressed())
            return true;
    }
    return false;
}

void TGraphicsPolygonItem::drawVertexForPolygon()
{
    for (TGraphicsHelpPolygonVetexItem* handle : mlVertexDot + mlEdgeDot) {
        handle->setParentItem(nullptr);
        mlHelperPoint.removeAll(handle);
        delete handle;
    }
    mlVertexDot.clear();
    mlEdgeDot.clear();
    for (int i = 0; i < mPolygon.size(); ++i) {
        auto* vertex = new TGraphicsHelpPolygonVetexItem(i, this);
        auto* edge = new TGraphicsHelpPolygonVetexItem(i, this);
        edge->setKind(PolygonEdgeDot);
        adoptHelperPoint(vertex);
        adoptHelperPoint(edge);
        mlVertexDot.append(vertex);
        mlEdgeDot.append(edge);
        vertex->setIndex(i);
        edge->setIndex(i);
    }
}

void TGraphicsPolygonItem::centerOrigin()
{
    prepareGeometryChange();
    const QPointF centre = mPolygon.boundingRect().center();
    const QPointF sceneCentre = mapToScene(centre);
    const QPointF position = pos();
    mPolygon.translate(-centre);
    setPolygon(mPolygon);
    setPos(sceneCentre);
    resetPathPointPos(position - sceneCentre);
    emit rectChange();
}

void TGraphicsPolygonItem::onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index)
{
    prepareGeometryChange();
    const QRectF bounds = mPolygon.boundingRect();
    const double w = bounds.width();
    const double h = bounds.height();
    const int n = mPolygon.size();
    switch (kind) {
    case TopLeftDot:
    case TopRightDot:
    case BottomLeftDot:
    case BottomRightDot:
    case TopDot:
    case BottomDot:
    case LeftDot:
    case RightDot: {
        // Scales every vertex about the side or corner opposite the handle.
        const bool left = kind == TopLeftDot || kind == BottomLeftDot || kind == LeftDot;
        const bool right = kind == TopRightDot || kind == BottomRightDot || kind == RightDot;
        const bool top = kind == TopLeftDot || kind == TopRightDot || kind == TopDot;
        const bool bottom = kind == BottomLeftDot || kind == BottomRightDot || kind == BottomDot;
        const double xFactor = w == 0.0 ? 1.0
                               : left   ? (bounds.left() - point.x()) / w + 1.0
                               : right  ? (point.x() - bounds.right()) / w + 1.0
                                        : 1.0;
        const double yFactor = h == 0.0 ? 1.0
                               : top    ? (bounds.top() - point.y()) / h + 1.0
                               : bottom ? (point.y() - bounds.bottom()) / h + 1.0
                                        : 1.0;
        if (kind == BottomLeftDot)
            qDebug() << "xFactor:" << xFactor << " yFactor:" << yFactor;
        for (QPointF& vertex : mPolygon) {
            if (left)
                vertex.setX(bounds.right() - (bounds.right() - vertex.x()) * xFactor);
            else if (right)
                vertex.setX(bounds.left() + (vertex.x() - bounds.left()) * xFactor);
            if (top)
                vertex.setY(bounds.bottom() - (bounds.bottom() - vertex.y()) * yFactor);
            else if (bottom)
                vertex.setY(bounds.top() + (vertex.y() - bounds.top()) * yFactor);
        }
        break;
    }
    case PolygonVetexDot:
        if (index >= 0 && index < n) {
            const double merge = m2p(TGraphicsPolygonItemLocal::kMergeDistance);
            const QPointF previous = mPolygon.at((index + n - 1) % n);
            const QPointF next = mPolygon.at((index + 1) % n);
            if (QLineF(point, previous).length() >= merge && QLineF(point, next).length() >= merge) {
                mPolygon[index] = point;
            } else {
                // Removing deletes handles while a handle still handles its event.
                QTimer::singleShot(0, this, [this, index] { removeVetex(index); });
            }
        }
        break;
    case PolygonEdgeDot:
        QTimer::singleShot(0, this, [this, point, index] { insertVetex(point, index); });
        break;
    default:
        break;
    }
    setPolygon(mPolygon);
    emit rectChange();
}

void TGraphicsPolygonItem::reindexHandles()
{
    for (int i = 0; i < mlVertexDot.size(); ++i) {
        TGraphicsHelpPolygonVetexItem* handle = mlVertexDot.at(i);
        handle->setParentItem(this);
        handle->setKind(PolygonVetexDot);
        handle->setIndex(i);
    }
    for (int i = 0; i < mlEdgeDot.size(); ++i) {
        TGraphicsHelpPolygonVetexItem* handle = mlEdgeDot.at(i);
        handle->setParentItem(this);
        handle->setKind(PolygonEdgeDot);
        handle->setIndex(i);
    }
}

void TGraphicsPolygonItem::insertVetex(QPointF point, int index)
{
    if (index < 0 || index >= mPolygon.size() || index >= mlEdgeDot.size())
        return;
    mPolygon.insert(index + 1, point);
    setPolygon(mPolygon);
    TGraphicsHelpPolygonVetexItem* converted = mlEdgeDot.takeAt(index);
    converted->setKind(PolygonVetexDot);
    mlVertexDot.insert(index + 1, converted);
    for (int k = 0; k < 2; ++k) {
        auto* edge = new TGraphicsHelpPolygonVetexItem(0, this);
        edge->setParentItem(this);
        edge->setVisible(converted->isVisible());
        mlEdgeDot.append(edge);
        mlHelperPoint.append(edge);
    }
    reindexHandles();
    centerOrigin();
    recordOperation();
}

void TGraphicsPolygonItem::removeVetex(int index)
{
    const int n = mPolygon.size();
    if (n < 4 || index < 0 || index >= n || index >= mlVertexDot.size() || index >= mlEdgeDot.size())
        return;
    mPolygon.remove(index);
    setPolygon(mPolygon);
    for (TGraphicsHelpPolygonVetexItem* handle : {mlVertexDot.takeAt(index), mlEdgeDot.takeAt(index)}) {
        mlHelperPoint.removeAll(handle);
        handle->setParentItem(nullptr);
        // Out of the Qt scene too: a scene that dies first must not delete it.
        if (QGraphicsScene* qscene = handle->scene())
            qscene->removeItem(handle);
        handle->deleteLater();
    }
    reindexHandles();
    centerOrigin();
    recordOperation();
}

bool TGraphicsPolygonItem::verifySelfIntersect(QPointF point, HelpDotType kind, int index)
{
    QPolygonF outline;
    if (kind == PolygonVetexDot) {
        if (mlVertexDot.size() < 4)
            return false;
        for (const TGraphicsHelpPolygonVetexItem* handle : qAsConst(mlVertexDot))
            outline.append(handle->pos());
    } else if (kind == PolygonEdgeDot) {
        outline = mPolygon;
        if (index < 0 || index >= outline.size())
            return false;
        outline.insert(index + 1, point);
    } else {
        return false;
    }
    outline.append(outline.first());
    const int size = outline.size();
    for (int a = 0; a + 1 < size; ++a) {
        const QLineF first(outline.at(a), outline.at(a + 1));
        for (int b = a + 2; b + 1 < size; ++b) {
            const QLineF second(outline.at(b), outline.at(b + 1));
            QPointF crossing;
            if (first.intersects(second, &crossing) != QLineF::BoundedIntersection)
                continue;
            // Touching at a shared vertex is no crossing.
            if (crossing == outline.at(a) || crossing == outline.at(a + 1) || crossing == outline.at(b)
                || crossing == outline.at(b + 1))
                continue;
            return true;
        }
    }
    return false;
}
