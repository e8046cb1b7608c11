// VertexEditor: the window, loading a link, the table and the chart kept in
// step, smoothing, straightening and the row click.

#include "VELK_WIN/editors/vertex/VertexEditor.h"

#include "ui_FormVertexEditor.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/vertex/VertexEditorItemDelegate.h"
#include "VELK_WIN/editors/vertex/VertexEditorTableModel.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/geometry/AlgorithmTools.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "platform/velkchart/VelkLineChart.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>

#include <cmath>

VertexEditor* gpVertexEditor = nullptr;

namespace VertexEditorText {

constexpr int kTitle = 717;        // "断点编辑"
constexpr int kLinkIdPrefix = 719; // "(路段编号:"
constexpr int kElevation = 720;    // "高程"
constexpr int kDistance = 721;     // "距起点距离"

constexpr int kWidth = 800;
constexpr int kHeight = 400;
const char* const kIcon = ":/Resources/images/images/VELK-icons_00.gif";
const char* const kSeries = "zValue";

// a and b equal when |a - b| × 1e12 <= min(|a|, |b|).
bool vertexEditorSame(double a, double b)
{
    return std::fabs(a - b) * 1000000000000.0 <= std::min(std::fabs(a), std::fabs(b));
}

bool vertexEditorSamePoint(const QPointF& p, double x, double y)
{
    return vertexEditorSame(p.x(), x) && vertexEditorSame(p.y(), y);
}

VelkLineChartAbout vertexEditorProfile(const QVector<double>& xs, const QVector<double>& ys)
{
    const QString* texts = uiTextTable();
    VelkLineChartAbout about;
    about.xTitle = texts[kDistance];
    about.yTitle = texts[kElevation];
    about.keepAxisRange = false;
    about.names = QStringList{QString::fromLatin1(kSeries)};
    about.legends = about.names;
    about.xs = {xs};
    about.ys = {ys};
    return about;
}

} // namespace VertexEditorText

VertexEditor::VertexEditor(QWidget* parent)
    : QMainWindow(parent)
    , mpForm(new Ui::FormVertexEditor)
{
    using namespace VertexEditorText;
    mpCentralWidget = new QWidget(this);
    mpForm->setupUi(mpCentralWidget);
    setCentralWidget(mpCentralWidget);
    setWindowTitle(uiTextTable()[kTitle]);
    setAttribute(Qt::WA_ShowModal, true);
    setWindowIcon(QIcon(QString::fromLatin1(kIcon)));
    resize(int(kWidth / gScreenScaling), int(kHeight / gScreenScaling));

    mpModel = new VertexEditorTableModel;
    mpDelegate = new VertexEditorItemDelegate;
    mpForm->tvLinkVertexsZ->setModel(mpModel);
    mpForm->tvLinkVertexsZ->setItemDelegate(mpDelegate);

    mpChart = new VelkLineChart;
    mpForm->widget->layout()->addWidget(mpChart->customPlotDragPoint());

    connect(mpForm->btnSave, &QPushButton::clicked, this, &VertexEditor::save);
    connect(mpForm->btnCancel, &QPushButton::clicked, this, &VertexEditor::closeWindow);
    connect(mpForm->tvLinkVertexsZ, &QTableView::clicked, this, &VertexEditor::doClickTable);
    connect(mpForm->boxDiyZ, &QCheckBox::stateChanged, this,
            [this](int state) { applyEnabling(state == Qt::Checked); });
    connect(mpChart, &VelkLineChart::forUpdateGraphData, this, &VertexEditor::doUpdateGraphData);
    connect(mpChart, &VelkLineChart::forPointsSelected, this, &VertexEditor::doPointsSelected);
    connectTable();
    connect(mpForm->btnSmoothCurve, &QPushButton::clicked, this, &VertexEditor::onBtnSmoothCurve);
    connect(mpForm->btnStraightenCurve, &QPushButton::clicked, this, &VertexEditor::onBtnStraightenCurve);
}

VertexEditor::~VertexEditor()
{
    if (gpVertexEditor == this)
        gpVertexEditor = nullptr;
    // The table view goes with the form; the model and delegate are ours.
    mpForm->tvLinkVertexsZ->setModel(nullptr);
    delete mpModel;
    delete mpDelegate;
    delete mpUndoLink;
    // The plot is a child of the form and goes with the window.
    delete mpChart;
    delete mpForm;
}

void VertexEditor::connectTable()
{
    connect(mpModel, &QAbstractItemModel::dataChanged, this, &VertexEditor::onCellDataChanged,
            Qt::UniqueConnection);
}

void VertexEditor::disconnectTable()
{
    disconnect(mpModel, &QAbstractItemModel::dataChanged, this, &VertexEditor::onCellDataChanged);
}

GLink* VertexEditor::currentLink() const
{
    return mpCurrentVertex ? mpCurrentVertex->mpGLink : nullptr;
}

void VertexEditor::applyEnabling(bool custom)
{
    mpForm->widget->setEnabled(custom);
    mpForm->boxSmoothNum->setEnabled(custom);
    mpForm->btnSmoothCurve->setEnabled(custom);
    mpForm->btnStraightenCurve->setEnabled(custom);
    mpChart->setPlotEnabled(custom);
}

// --- opening ------------------------------------------------------------------------------

void VertexEditor::openWindow(GVertex* vertex)
{
    // Only a vertex of a link has a profile to edit.
    if (!vertex || !vertex->mpGLink || !vertex->mpGLink->mpLink)
        return;
    mpCurrentVertex = vertex;
    loadLink();
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void VertexEditor::loadLink()
{
    using namespace VertexEditorText;
    disconnectTable();
    mpModel->clear();
    GLink* link = currentLink();
    Link* record = link->mpLink;
    const QList<GVertex*> vertices = link->mlGVertex;

    if (!mpUndoLink) {
        mpUndoLink = new Link;
        Net::copyLink(record, mpUndoLink, nullptr);
    }
    mpForm->boxSmoothNum->setValue(vertices.size());
    mpModel->loadVertices(vertices);
    {
        // The check box's own signal would apply the rule a second time.
        const QSignalBlocker blocker(mpForm->boxDiyZ);
        mpForm->boxDiyZ->setChecked(!record->autoZ);
    }
    applyEnabling(!record->autoZ);
    const QString* texts = uiTextTable();
    setWindowTitle(texts[kTitle] + texts[kLinkIdPrefix] + QString::number(link->id()) + QLatin1Char(')'));

    const double scale = RoadItemTools::netScale();
    QVector<double> xs;
    QVector<double> ys;
    for (GVertex* vertex : vertices) {
        xs.append(distanceFromStart(vertex));
        ys.append(vertex->mpVertex->z * scale);
    }
    mpChart->loadVelkLineChartAboutWithDragPoint(vertexEditorProfile(xs, ys));
    connectTable();
}

double VertexEditor::distanceFromStart(GVertex* vertex)
{
    if (!vertex || !vertex->mpGLink)
        return 0.0;
    const QList<GVertex*>& vertices = vertex->mpGLink->mlGVertex;
    double distance = 0.0;
    for (int i = 1; i < vertices.size(); ++i) {
        const Vertex* a = vertices.at(i - 1)->mpVertex;
        const Vertex* b = vertices.at(i)->mpVertex;
        distance += gGeometryTools.distanceTwoPoint(QPointF(a->x, a->y), QPointF(b->x, b->y));
        if (vertices.at(i) == vertex)
            return distance;
    }
    return 0.0;
}

// --- table and chart in step ----------------------------------------------------------------

void VertexEditor::reloadChangedProfile()
{
    // Changed in place: the axes are fitted again, with their margin.
    mpChart->mChartAbout.padAxisRange = true;
    mpChart->loadVelkLineChartAboutWithDragPoint(mpChart->mChartAbout);
}

void VertexEditor::onCellDataChanged()
{
    if (mpChart->mChartAbout.ys.isEmpty())
        return;
    mpChart->mChartAbout.ys[0] = mpModel->zValues();
    reloadChangedProfile();
}

void VertexEditor::doUpdateGraphData(QMap<QString, QVector<qreal>> data)
{
    disconnectTable();
    const QString key = QString::fromLatin1(VertexEditorText::kSeries);
    if (data.contains(key)) {
        const QVector<qreal> values = data.value(key);
        for (int i = 0; i < values.size() && i < mpModel->rowCount(); ++i) {
            if (QStandardItem* cell = mpModel->item(i, 1))
                cell->setText(QString::number(values[i], 'g', 6));
        }
    }
    connectTable();
}

void VertexEditor::doPointsSelected(QList<QPointF> points)
{
    mlSelectedPoints = points;
}

// --- smoothing and straightening ------------------------------------------------------------

void VertexEditor::onBtnSmoothCurve()
{
    using namespace VertexEditorText;
    VelkLineChartAbout& about = mpChart->mChartAbout;
    if (about.xs.isEmpty() || about.ys.isEmpty())
        return;
    disconnectTable();
    const int count = mpForm->boxSmoothNum->value();
    const QVector<double> xs = about.xs.first();
    const QVector<double> ys = about.ys.first();
    if (mlSelectedPoints.size() < 2) {
        mlSelectedPoints.clear();
        for (int i = 0; i < xs.size() && i < ys.size(); ++i)
            mlSelectedPoints.append(QPointF(xs[i], ys[i]));
    }
    if (count > 2 && mlSelectedPoints.size() >= 2) {
        const QList<QPointF> curve = gAlgorithmTools.curveByWaypoints(mlSelectedPoints, count);
        const QPointF first = mlSelectedPoints.first();
        const QPointF last = mlSelectedPoints.last();
        int i = -1;
        int d = -1;
        for (int k = 0; k < xs.size() && k < ys.size(); ++k) {
            if (i < 0 && vertexEditorSamePoint(first, xs[k], ys[k]))
                i = k;
            if (vertexEditorSamePoint(last, xs[k], ys[k]))
                d = k;
        }
        if (i < 0 || d < 0 || i >= d || curve.isEmpty()) {
            qWarning("Invalid point selection range");
        } else {
            QVector<double> newXs;
            QVector<double> newYs;
            for (int k = 0; k < i; ++k) {
                newXs.append(xs[k]);
                newYs.append(ys[k]);
            }
            for (const QPointF& point : curve) {
                newXs.append(point.x());
                newYs.append(point.y());
            }
            for (int k = d + 1; k < xs.size() && k < ys.size(); ++k) {
                newXs.append(xs[k]);
                newYs.append(ys[k]);
            }
            about.xs[0] = newXs;
            about.ys[0] = newYs;
            mpModel->clear();
            mpModel->loadZValues(newYs);
            reloadChangedProfile();
            mlSelectedPoints.clear();
        }
    }
    connectTable();
}

void VertexEditor::onBtnStraightenCurve()
{
    using namespace VertexEditorText;
    GLink* link = currentLink();
    if (!link)
        return;
    disconnectTable();
    const QList<GVertex*> vertices = link->mlGVertex;
    QVector<double> xs;
    QVector<double> ys;
    if (!vertices.isEmpty()) {
        const double scale = RoadItemTools::netScale();
        const double a = distanceFromStart(vertices.first());
        const double b = distanceFromStart(vertices.last());
        const double z1 = vertices.first()->mpVertex->z * scale;
        const double z2 = vertices.last()->mpVertex->z * scale;
        for (int k = 0; k < vertices.size(); ++k) {
            const double x = distanceFromStart(vertices.at(k));
            double y = z1 + (z2 - z1) * (x - a) / (b - a);
            if (k == 0)
                y = z1;
            else if (k == vertices.size() - 1)
                y = z2;
            else if (b - a <= 0.0)
                // All vertices on one spot: no grade to follow, the start's height.
                y = z1;
            xs.append(x);
            ys.append(y);
        }
    }
    mpModel->clear();
    mpModel->loadZValues(ys);
    VelkLineChartAbout about = vertexEditorProfile(xs, ys);
    about.padAxisRange = false;
    mpChart->loadVelkLineChartAboutWithDragPoint(about);
    connectTable();
}

// --- row click ---------------------------------------------------------------------------------

void VertexEditor::doClickTable(QModelIndex)
{
    if (gpScene)
        gpScene->clearSelection();
    QTableView* table = mpForm->tvLinkVertexsZ;
    const QModelIndex current = table->currentIndex();
    GLink* link = currentLink();
    if (table->selectionModel() && table->selectionModel()->selectedIndexes().size() == 1 && current.isValid()
        && link) {
        if (gpView)
            gpView->setFocus(Qt::OtherFocusReason);
        if (link->mlGVertex.size() == mpModel->rowCount() && current.row() < link->mlGVertex.size()) {
            GVertex* vertex = link->mlGVertex.at(current.row());
            if (gpView)
                gpView->setCurrentItem(vertex);
            vertex->setSelected(true);
            mpCurrentVertex = vertex;
        }
    }
    if (gpScene && gpView)
        gpScene->update(gpView->sceneRect());
}

// --- save and close ---------------------------------------------------------------------------

void VertexEditor::save()
{
    if (currentLink())
        applyChanges();
    close();
}

void VertexEditor::closeWindow()
{
    close();
}

void VertexEditor::closeEvent(QCloseEvent* event)
{
    delete mpUndoLink;
    mpUndoLink = nullptr;
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
