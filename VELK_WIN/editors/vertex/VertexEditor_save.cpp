// VertexEditor: writing the dialog's result into the link (saving), the
// break-point elevations and the rebuild of a link from 3D points.

#include "VELK_WIN/editors/vertex/VertexEditor.h"

#include "ui_FormVertexEditor.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/vertex/VertexEditorTableModel.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velkchart/VelkLineChart.h"

#include <QtCore/QJsonArray>

namespace VertexEditorSave {

constexpr int kLinkEdit = 287;     // "路段编辑"
constexpr int kNoticeTitle = 475;  // "提示信息"
constexpr int kDataMismatch = 718; // "外部导入数据与路段数据不一致"

void emptyBreakPoints(Link* record)
{
    record->centerLinePointsJson = QJsonObject();
    record->leftBreakPointsJson = QJsonObject();
    record->rightBreakPointsJson = QJsonObject();
    for (Lane* lane : record->mlLane) {
        lane->centerLinePointsJson = QJsonObject();
        lane->leftBreakPointsJson = QJsonObject();
        lane->rightBreakPointsJson = QJsonObject();
    }
}

// Deletes every vertex item and record of the link but the first and the last.
void removeInteriorVertices(GLink* link)
{
    while (link->mlGVertex.size() > 2) {
        GVertex* vertex = link->mlGVertex.takeAt(1);
        vertex->setParentItem(nullptr);
        delete vertex;
    }
    QList<Vertex*>& records = link->mpLink->mlVertex;
    while (records.size() > 2)
        delete records.takeAt(1);
}

} // namespace VertexEditorSave

void VertexEditor::applyChanges()
{
    using namespace VertexEditorSave;
    GLink* link = currentLink();
    Link* record = link->mpLink;
    const QVector<double> xs = mpChart->mChartAbout.xs.value(0);
    const QVector<double> ys = mpChart->mChartAbout.ys.value(0);
    const double scale = RoadItemTools::netScale();

    record->autoZ = !mpForm->boxDiyZ->isChecked();
    if (gpView)
        gpView->setCurrentItem(nullptr);

    if (record->autoZ) {
        QList<double> values;
        for (double metres : mpModel->zValues())
            values.append(metres / scale);
        bool written = true;
        if (!record->centerLinePointsJson.isEmpty()) {
            written = writeBreakPointZ(record->centerLinePointsJson, values)
                      && writeBreakPointZ(record->leftBreakPointsJson, values)
                      && writeBreakPointZ(record->rightBreakPointsJson, values);
        }
        for (int i = 0; i < values.size(); ++i) {
            if (i < record->mlVertex.size())
                record->mlVertex.at(i)->z = values.at(i);
            if (i < link->mlCenterPoint3D.size())
                link->mlCenterPoint3D[i].setZ(float(values.at(i)));
        }
        if (!written)
            rebuildLinkFromPoints(link->castToLink(), link->mlCenterPoint3D, UnitOfMeasure::Default);
    } else {
        emptyBreakPoints(record);
        // The polyline as it was before the interior vertices go.
        QList<QPointF> polyline;
        for (GVertex* vertex : qAsConst(link->mlGVertex))
            polyline.append(QPointF(vertex->mpVertex->x, vertex->mpVertex->y));
        removeInteriorVertices(link);
        int position = 0;
        for (int i = 1; i <= xs.size() - 2 && i < ys.size(); ++i) {
            QPointF point;
            int segment = -1;
            // A smoothed profile can reach before the start or past the end of
            // the polyline: such a point has no place on the link and gets no vertex.
            if (polyline.isEmpty() || xs[i] < 0.0
                || !gGeometryTools.getPointAndIndexByPointAndDist(polyline.first(), xs[i], polyline, point, segment))
                continue;
            long id = 0;
            if (!DBTools::getIDByTableName(gDB, QStringLiteral("Vertex"), id) || id <= 0)
                continue;
            ++position;
            auto* vertex = new Vertex(id, point.x(), point.y());
            vertex->z = ys[i] / scale;
            record->mlVertex.insert(position, vertex);
            link->mlGVertex.insert(position, new GVertex(link, vertex));
        }
    }

    if (!ys.isEmpty()) {
        if (record->mpStartNode && record->mpStartNode->mpVertex)
            record->mpStartNode->mpVertex->z = ys.first() / scale;
        if (record->mpEndNode && record->mpEndNode->mpVertex)
            record->mpEndNode->mpVertex->z = ys.last() / scale;
    }
    link->adjust(true);
    if (gpScene && gpView)
        gpScene->update(gpView->sceneRect());

    if (gpScene && mpUndoLink) {
        auto* entry = new ModifiedItem;
        entry->mpData = mpUndoLink;
        entry->mItemType = GLink::kType;
        entry->mId = link->id();
        entry->mOffset = QPointF();
        entry->mOperType = ModifiedItem::kDataChanged;
        gpScene->appendOper(new OneOper(uiTextTable()[kLinkEdit], entry));
        // The undo record owns the copy from now on.
        mpUndoLink = nullptr;
    }
}

bool VertexEditor::writeBreakPointZ(QJsonObject& json, QList<double> values)
{
    using namespace VertexEditorSave;
    const QJsonArray points = json.value(QStringLiteral("data")).toArray();
    if (points.isEmpty()) {
        json = QJsonObject();
        return false;
    }
    if (points.size() != values.size()) {
        const QString* texts = uiTextTable();
        UiPrompt::warning(this, texts[kNoticeTitle], texts[kDataMismatch]);
        return false;
    }
    QJsonArray written;
    for (int i = 0; i < points.size(); ++i) {
        QJsonObject point = points.at(i).toObject();
        point.insert(QStringLiteral("z"), QString::number(values.at(i), 'g', 6));
        written.append(point);
    }
    json.insert(QStringLiteral("data"), written);
    return true;
}

void VertexEditor::rebuildLinkFromPoints(ILink* iLink, QList<QVector3D> points, UnitOfMeasure)
{
    using namespace VertexEditorSave;
    GLink* link = GLink::iToGLink(iLink);
    if (!link || !link->mpLink || points.size() < 2 || link->mlGVertex.size() < 2
        || link->mpLink->mlVertex.size() < 2)
        return;
    Link* record = link->mpLink;
    emptyBreakPoints(record);

    Vertex* first = record->mlVertex.first();
    Vertex* last = record->mlVertex.last();
    first->x = points.first().x();
    first->y = points.first().y();
    first->z = points.first().z();
    last->x = points.last().x();
    last->y = points.last().y();
    last->z = points.last().z();
    link->mlGVertex.first()->setPos(first->x, first->y);
    link->mlGVertex.last()->setPos(last->x, last->y);
    removeInteriorVertices(link);

    NetInterface* net = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    int position = 0;
    for (int i = 1; i < points.size() - 1; ++i) {
        const long id = net ? net->getIDByItemName(QStringLiteral("Vertex")) : 0;
        if (id <= 0)
            continue;
        ++position;
        auto* vertex = new Vertex(id, points.at(i).x(), points.at(i).y());
        vertex->z = points.at(i).z();
        record->mlVertex.insert(position, vertex);
        link->mlGVertex.insert(position, new GVertex(link, vertex));
    }

    link->calculateLeftBreakPoints();
    link->calculateRightBreakPoints();
    link->buildLeftRightCenterPoints();
    link->buildSelf(true);
    link->adjust(true);
    if (gpScene) {
        gpScene->removeItemsByGLane(link);
        gpScene->removeItemsByGLaneConnector(link, nullptr);
    }
    const QList<GConnector*> connectors = link->mlFromGConnector.toList() + link->mlToGConnector.toList();
    for (GConnector* connector : connectors)
        connector->adjust();
    link->adjustFromConnectorArea(true);
    link->adjustToConnectorArea(true);
    if (gpScene && gpView)
        gpScene->update(gpView->sceneRect());
}
