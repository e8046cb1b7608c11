#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpRotateItem.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QDebug>
#include <QtCore/QLineF>
#include <QtCore/QTimer>
#include <QtGui/QBrush>
#include <QtGui/QPainterPathStroker>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

namespace TGraphicsSideWalkItemLocal {

// A vertex dropped closer than this to a neighbour is removed (metres).
constexpr double kMergeDistance = 2.0;

template <typename Handle>
QList<IHelpModifyPedestrianRegionSizeDotItem*> asInterfaces(const QList<Handle*>& handles)
{
    QList<IHelpModifyPedestrianRegionSizeDotItem*> list;
    for (Handle* handle : handles)
        list.append(handle);
    return list;
}

} // namespace TGraphicsSideWalkItemLocal

TGraphicsSideWalkItem::TGraphicsSideWalkItem(QPolygonF vertices, QObject* parent)
    : PedestrianRegionItem(parent, true)
    , mVertices(vertices)
{
    initItem();
    setBrush(QBrush(getRegionColor()));
    calcControlPoints();
    qDebug() << " create TGraphicsSideWalkItem:" << getId();
    resetSideWalkPath();
    resetHelperPoints();
    centerOrigin();
}

TGraphicsSideWalkItem::TGraphicsSideWalkItem(PedestrianSideWalk* record, QObject* parent, bool newId)
    : PedestrianRegionItem(parent, newId)
{
    initItem();
    if (record) {
        setDBData(record, !newId);
        applyRecord(record);
    }
    resetSideWalkPath();
    resetHelperPoints();
    centerOrigin();
}

TGraphicsSideWalkItem::~TGraphicsSideWalkItem()
{
    qDebug() << " delete TGraphicsSideWalkItem:" << getId();
}

void TGraphicsSideWalkItem::applyRecord(const PedestrianSideWalk* record)
{
    mVertices = record->mainControlPoints;
    mControl1 = record->leftControlPoints;
    mControl2 = record->rightControlPoints;
    mWidth = record->width;
}

void TGraphicsSideWalkItem::initItem()
{
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setPen(Qt::NoPen);
}

void TGraphicsSideWalkItem::calcControlPoints()
{
    mControl1.clear();
    mControl2.clear();
    for (int i = 0; i + 1 < mVertices.size(); ++i) {
        mControl1.append(quarter(mVertices.at(i), mVertices.at(i + 1)));
        mControl2.append(threeQuarters(mVertices.at(i), mVertices.at(i + 1)));
    }
}

void TGraphicsSideWalkItem::resetSideWalkPath()
{
    // Without a segment the previous outline stays.
    if (mVertices.size() < 2)
        return;
    const int segments = std::min({mVertices.size() - 1, mControl1.size(), mControl2.size()});
    QPainterPath centre(mVertices.first());
    for (int i = 0; i < segments; ++i)
        centre.cubicTo(mControl1.at(i), mControl2.at(i), mVertices.at(i + 1));
    QPainterPathStroker stroker;
    stroker.setWidth(m2p(mWidth));
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::FlatCap);
    prepareGeometryChange();
    setPath(stroker.createStroke(centre).simplified());
}

TGraphicsHelpModifySizeDotItem* TGraphicsSideWalkItem::newHandle(HelpDotType kind, int index)
{
    auto* handle = new TGraphicsHelpModifySizeDotItem(kind, this, index);
    handle->setParentItem(this);
    handle->setVisible(isSelected() && isShowAllowed());
    return handle;
}

void TGraphicsSideWalkItem::dropHandle(TGraphicsHelpModifySizeDotItem* handle)
{
    mlHelperPoint.removeAll(handle);
    handle->setParentItem(nullptr);
    if (QGraphicsScene* qscene = handle->scene())
        qscene->removeItem(handle);
    delete handle;
}

void TGraphicsSideWalkItem::resetHelperPoints()
{
    deleteHelperPoints();
    mlVertexDot.clear();
    mlControl1Dot.clear();
    mlControl2Dot.clear();
    mlCandidateDot.clear();
    adoptHelperPoint(new TGraphicsHelpRotateItem(this));
    for (int i = 0; i < mVertices.size(); ++i)
        mlVertexDot.append(new TGraphicsHelpModifySizeDotItem(ControlPointDot, this, i));
    for (int i = 0; i + 1 < mVertices.size(); ++i) {
        mlCandidateDot.append(new TGraphicsHelpModifySizeDotItem(CandidateDot, this, i));
        mlControl1Dot.append(new TGraphicsHelpModifySizeDotItem(Control1Dot, this, i));
        mlControl2Dot.append(new TGraphicsHelpModifySizeDotItem(Control2Dot, this, i));
    }
    for (const QList<TGraphicsHelpModifySizeDotItem*>* list : {&mlVertexDot, &mlCandidateDot, &mlControl1Dot, &mlControl2Dot}) {
        for (TGraphicsHelpModifySizeDotItem* handle : *list)
            adoptHelperPoint(handle);
    }
}

void TGraphicsSideWalkItem::renumberHandles()
{
    for (const QList<TGraphicsHelpModifySizeDotItem*>* list : {&mlVertexDot, &mlCandidateDot, &mlControl1Dot, &mlControl2Dot}) {
        for (int i = 0; i < list->size(); ++i)
            list->at(i)->setIndex(i);
    }
}

void TGraphicsSideWalkItem::setWidth(double width)
{
    mWidth = width;
    resetSideWalkPath();
    emit rectChange();
}

QList<IHelpModifyPedestrianRegionSizeDotItem*> TGraphicsSideWalkItem::getVetexs()
{
    return TGraphicsSideWalkItemLocal::asInterfaces(mlVertexDot);
}

QList<IHelpModifyPedestrianRegionSizeDotItem*> TGraphicsSideWalkItem::getControl1Vetexs()
{
    return TGraphicsSideWalkItemLocal::asInterfaces(mlControl1Dot);
}

QList<IHelpModifyPedestrianRegionSizeDotItem*> TGraphicsSideWalkItem::getControl2Vetexs()
{
    return TGraphicsSideWalkItemLocal::asInterfaces(mlControl2Dot);
}

QList<IHelpModifyPedestrianRegionSizeDotItem*> TGraphicsSideWalkItem::getCandidateVetexs()
{
    return TGraphicsSideWalkItemLocal::asInterfaces(mlCandidateDot);
}

QPolygonF TGraphicsSideWalkItem::getPolygon(bool inScene) const
{
    const QPolygonF polygon = path().toFillPolygon(QTransform());
    return inScene ? mapToScene(polygon) : polygon;
}

QPointF TGraphicsSideWalkItem::getPos(HelpDotType kind, int index)
{
    switch (kind) {
    case Control1Dot:
        return index >= 0 && index < mControl1.size() ? mControl1.at(index) : QPointF();
    case Control2Dot:
        return index >= 0 && index < mControl2.size() ? mControl2.at(index) : QPointF();
    case ControlPointDot:
        return index >= 0 && index < mVertices.size() ? mVertices.at(index) : QPointF();
    case CandidateDot:
        if (index >= 0 && index < mlCandidateDot.size() && index + 1 < mVertices.size())
            return (mVertices.at(index) + mVertices.at(index + 1)) / 2.0;
        return QPointF();
    default:
        return QPointF();
    }
}

void TGraphicsSideWalkItem::onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index)
{
    QPolygonF* target = kind == Control1Dot        ? &mControl1
                        : kind == Control2Dot      ? &mControl2
                        : kind == ControlPointDot  ? &mVertices
                                                   : nullptr;
    if (target && index >= 0 && index < target->size())
        (*target)[index] = point;
    resetSideWalkPath();
    emit rectChange();
}

void TGraphicsSideWalkItem::onHelperPointMouseReleased(QPointF point, HelpDotType kind, int index)
{
    if (kind == ControlPointDot) {
        const int n = mVertices.size();
        if (n < 3 || index < 0 || index >= n)
            return;
        const double merge = m2p(TGraphicsSideWalkItemLocal::kMergeDistance);
        const bool nearPrevious = index > 0 && QLineF(point, mVertices.at(index - 1)).length() < merge;
        const bool nearNext = index + 1 < n && QLineF(point, mVertices.at(index + 1)).length() < merge;
        if (nearPrevious || nearNext)
            QTimer::singleShot(0, this, [this, index] { removeVetex(index); });
    } else if (kind == CandidateDot) {
        if (index >= 0 && index < mlCandidateDot.size())
            QTimer::singleShot(0, this, [this, point, index] { insertVetex(point, index); });
    }
}

void TGraphicsSideWalkItem::insertVetex(QPointF point, int segment)
{
    if (segment < 0 || segment + 1 >= mVertices.size() || segment >= mlCandidateDot.size()
        || segment >= mControl1.size() || segment >= mControl2.size())
        return;
    TGraphicsHelpModifySizeDotItem* converted = mlCandidateDot.takeAt(segment);
    converted->setKind(ControlPointDot);
    for (int k = 0; k < 2; ++k) {
        TGraphicsHelpModifySizeDotItem* candidate = newHandle(CandidateDot, 0);
        mlCandidateDot.append(candidate);
        mlHelperPoint.append(candidate);
    }
    mVertices.insert(segment + 1, point);
    mlVertexDot.insert(segment + 1, converted);
    // Both halves of the split segment start straight.
    mControl1[segment] = quarter(mVertices.at(segment), point);
    mControl2[segment] = threeQuarters(mVertices.at(segment), point);
    mControl1.insert(segment + 1, quarter(point, mVertices.at(segment + 2)));
    mControl2.insert(segment + 1, threeQuarters(point, mVertices.at(segment + 2)));
    TGraphicsHelpModifySizeDotItem* first = newHandle(Control1Dot, 0);
    TGraphicsHelpModifySizeDotItem* second = newHandle(Control2Dot, 0);
    mlControl1Dot.append(first);
    mlControl2Dot.append(second);
    mlHelperPoint.append(first);
    mlHelperPoint.append(second);
    renumberHandles();
    resetSideWalkPath();
    centerOrigin();
    recordOperation();
}

void TGraphicsSideWalkItem::removeVetex(int index)
{
    const int n = mVertices.size();
    if (n < 2 || index < 0 || index >= n)
        return;
    // The segment whose control points and handles go with the vertex.
    const int segment = index == 0 ? 0 : index == n - 1 ? n - 2 : index;
    if (segment >= mControl1.size() || segment >= mControl2.size() || segment >= mlCandidateDot.size()
        || segment >= mlControl1Dot.size() || segment >= mlControl2Dot.size() || index >= mlVertexDot.size())
        return;
    mVertices.remove(index);
    dropHandle(mlVertexDot.takeAt(index));
    mControl1.remove(segment);
    mControl2.remove(segment);
    dropHandle(mlControl1Dot.takeAt(segment));
    dropHandle(mlControl2Dot.takeAt(segment));
    dropHandle(mlCandidateDot.takeAt(segment));
    if (index > 0 && index < n - 1) {
        // The segment that now joins the former neighbours becomes straight.
        mControl1[index - 1] = quarter(mVertices.at(index - 1), mVertices.at(index));
        mControl2[index - 1] = threeQuarters(mVertices.at(index - 1), mVertices.at(index));
    }
    renumberHandles();
    resetSideWalkPath();
    emit rectChange();
    centerOrigin();
}

void TGraphicsSideWalkItem::centerOrigin()
{
    prepareGeometryChange();
    const QPointF centre = mVertices.boundingRect().center();
    const QPointF sceneCentre = mapToScene(centre);
    const QPointF position = pos();
    mVertices.translate(-centre);
    mControl1.translate(-centre);
    mControl2.translate(-centre);
    resetSideWalkPath();
    setPos(sceneCentre);
    resetPathPointPos(position - sceneCentre);
    emit rectChange();
}

void TGraphicsSideWalkItem::onSceneScaleChanged(double factor)
{
    mWidth *= factor;
    resetSideWalkPath();
    emit scaleChange();
    emit rectChange();
}

PedestrianSideWalk TGraphicsSideWalkItem::getDbData() const
{
    return PedestrianSideWalk(getDBData(), mVertices, mControl1, mControl2, mWidth);
}

void TGraphicsSideWalkItem::restoreFromDbData(const PedestrianSideWalk* record)
{
    if (!record)
        return;
    const QPointF before = getPosition();
    setDBData(record, true);
    applyRecord(record);
    resetSideWalkPath();
    resetHelperPoints();
    centerOrigin();
    if (!(before == record->pos))
        resetPathPointPos(before - record->pos);
}

void TGraphicsSideWalkItem::backupDBData()
{
    mBackupDbData = getDbData();
}

bool TGraphicsSideWalkItem::recordOperation()
{
    const PedestrianSideWalk current = getDbData();
    const PedestrianSideWalk& backup = mBackupDbData;
    if (PedestrianUndo::sameRegion(current, backup) && current.mainControlPoints == backup.mainControlPoints
        && current.leftControlPoints == backup.leftControlPoints
        && current.rightControlPoints == backup.rightControlPoints && current.width == backup.width)
        return false;
    PedestrianUndo::record(PedestrianUndo::kTextModifyRegion, PedestrianUndo::copyOf(backup), kType, getId(),
                           ModifiedItem::kDataChanged);
    return true;
}

void TGraphicsSideWalkItem::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemoveRegion);
    IGraphicsRegionItem::recordRemoveOperation(oper);
    PedestrianUndo::addEntry(oper, PedestrianUndo::copyOf(getDbData()), kType, getId(), ModifiedItem::kRemoved);
}
