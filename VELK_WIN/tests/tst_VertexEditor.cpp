// The vertex editor on a network file: loading a link into the table and the
// chart, table and chart kept in step, smoothing, straightening, the row
// click, saving with custom elevation on and off (vertices rebuilt, break-point
// elevations written, the mismatch warning and rebuild), the undo record and
// its undo, Cancel.

#include "VELK_WIN/editors/vertex/VertexEditor.h"
#include "VELK_WIN/editors/vertex/VertexEditorItemDelegate.h"
#include "VELK_WIN/editors/vertex/VertexEditorTableModel.h"

#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/tests/tst_api_fixture.h"
#include "platform/velkchart/VelkLineChart.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>

#include <cmath>
#include <memory>

using namespace ApiFixture;

namespace {

using Values = QVector<double>;
using Points3 = QList<QVector3D>;

const QString kNotice = QStringLiteral("提示信息");

// A network file, a live scene with a network view, the boxes asked through
// the message seam, the id-granting network interface and the editor.
class Stage
{
public:
    explicit Stage(double scale = 1.0)
    {
        ok = file.open();
        net.reset(new ApiNetwork);
        gNet.config()->scale = scale;
        builder.reset(new BuildingNet(net.get()));
        root.net = builder.get();
        view.reset(new GraphicsView);
        gpView = view.get();
        editor.reset(new VertexEditor);
    }
    ~Stage()
    {
        editor.reset();
        gpView = nullptr;
        root.net = nullptr;
        net.reset();
        view.reset();
    }

    GLink* link(const Points3& points)
    {
        return net->addLink3D(points, {3.5, 3.5});
    }

    template <typename T>
    T* widget(const char* name) const
    {
        return editor->findChild<T*>(QLatin1String(name));
    }
    void click(const char* button) const { QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton); }
    QStandardItemModel* model() const
    {
        return qobject_cast<QStandardItemModel*>(widget<QTableView>("tvLinkVertexsZ")->model());
    }
    Values column(int c) const
    {
        Values values;
        for (int row = 0; row < model()->rowCount(); ++row)
            values.append(model()->item(row, c)->text().toDouble());
        return values;
    }
    VelkLineChart* chart() const { return editor->chart(); }
    Values chartXs() const { return chart()->mChartAbout.xs.value(0); }
    Values chartYs() const { return chart()->mChartAbout.ys.value(0); }
    void setCustom(bool custom) const { widget<QCheckBox>("boxDiyZ")->setChecked(custom); }

    QList<AskedBox>& boxes() { return root.gui.boxes; }

    TestRoot root;
    NetFile file;
    std::unique_ptr<ApiNetwork> net;
    std::unique_ptr<BuildingNet> builder;
    std::unique_ptr<GraphicsView> view;
    std::unique_ptr<VertexEditor> editor;
    bool ok = false;
};

Values recordZ(GLink* link)
{
    Values values;
    for (Vertex* vertex : link->mpLink->mlVertex)
        values.append(vertex->z);
    return values;
}

QList<QPointF> recordXY(GLink* link)
{
    QList<QPointF> points;
    for (Vertex* vertex : link->mpLink->mlVertex)
        points.append(QPointF(vertex->x, vertex->y));
    return points;
}

QList<long> recordIds(GLink* link)
{
    QList<long> ids;
    for (Vertex* vertex : link->mpLink->mlVertex)
        ids.append(vertex->vertexID);
    return ids;
}

// A straight west-east link of 100 with its vertices every 25 (or as given).
Points3 straight(const Values& zs)
{
    Points3 points;
    const double step = zs.size() > 1 ? 100.0 / (zs.size() - 1) : 0.0;
    for (int i = 0; i < zs.size(); ++i)
        points.append(QVector3D(float(i * step), 0.0f, float(zs[i])));
    return points;
}

bool near(const Values& actual, const Values& expected, double tolerance = 1e-6)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance)
            return false;
    }
    return true;
}

QByteArray show(const Values& values)
{
    QStringList texts;
    for (double value : values)
        texts.append(QString::number(value, 'g', 8));
    return texts.join(QStringLiteral(", ")).toUtf8();
}

} // namespace

class TestVertexEditor : public QObject
{
    Q_OBJECT

private slots:
    // --- loading -----------------------------------------------------------------------------

    void openLoadsTableChartAndEnabling_data()
    {
        QTest::addColumn<bool>("autoZ");
        QTest::addColumn<double>("scale");
        QTest::newRow("automatic elevation, 1 m per unit") << true << 1.0;
        QTest::newRow("custom elevation, 2 m per unit") << false << 2.0;
    }
    void openLoadsTableChartAndEnabling()
    {
        QFETCH(bool, autoZ);
        QFETCH(double, scale);
        Stage stage(scale);
        QVERIFY(stage.ok);
        GLink* link = stage.link({QVector3D(0, 0, 1), QVector3D(30, 40, 5), QVector3D(30, 100, 2)});
        QVERIFY(link);
        link->mpLink->autoZ = autoZ;
        for (int i = 0; i < 3; ++i)
            link->mpLink->mlVertex.at(i)->z = QVector<double>{1, 5, 2}[i];
        stage.editor->openWindow(link->mlGVertex.at(1));

        QVERIFY(stage.editor->isVisible());
        QVERIFY(stage.editor->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(stage.editor->windowTitle(), QStringLiteral("断点编辑(路段编号:%1)").arg(link->id()));
        QCOMPARE(stage.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("顶点序号"));
        QCOMPARE(stage.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Z(m)"));
        QCOMPARE(stage.column(0), (Values{1, 2, 3}));
        QVERIFY(!(stage.model()->item(0, 0)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(stage.column(1), (Values{1 * scale, 5 * scale, 2 * scale}));
        QCOMPARE(stage.widget<QSpinBox>("boxSmoothNum")->value(), 3);

        // Distances along the polyline (scene units), elevations in metres.
        QCOMPARE(stage.chartXs(), (Values{0, 50, 110}));
        QCOMPARE(stage.chartYs(), (Values{1 * scale, 5 * scale, 2 * scale}));
        QCOMPARE(stage.chart()->mChartAbout.xTitle, QStringLiteral("距起点距离"));
        QCOMPARE(stage.chart()->mChartAbout.yTitle, QStringLiteral("高程"));
        QCOMPARE(stage.chart()->mChartAbout.names, QStringList{QStringLiteral("zValue")});

        // Custom elevation enables the table, the chart and the curve commands.
        QCOMPARE(stage.widget<QCheckBox>("boxDiyZ")->isChecked(), !autoZ);
        for (const char* name : {"widget", "boxSmoothNum", "btnSmoothCurve", "btnStraightenCurve"})
            QVERIFY2(stage.widget<QWidget>(name)->isEnabled() == !autoZ, name);
        QCOMPARE(stage.chart()->isPlotEnabled(), !autoZ);
        stage.setCustom(autoZ);
        QCOMPARE(stage.widget<QWidget>("btnSmoothCurve")->isEnabled(), autoZ);
        QCOMPARE(stage.chart()->isPlotEnabled(), autoZ);
    }

    void tableAndChartFollowEachOther()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight({0, 0, 0}));
        stage.editor->openWindow(link->mlGVertex.first());
        stage.setCustom(true);

        stage.model()->item(1, 1)->setText(QStringLiteral("7.5"));
        QCOMPARE(stage.chartYs(), (Values{0, 7.5, 0}));
        stage.model()->item(2, 1)->setText(QStringLiteral("abc"));
        QCOMPARE(stage.chartYs(), (Values{0, 7.5, 0}));

        // A drag in the chart writes the table without echoing back.
        stage.chart()->movePoint(0, 0, -2.25);
        QCOMPARE(stage.model()->item(0, 1)->text(), QStringLiteral("-2.25"));
        QCOMPARE(stage.chartYs(), (Values{-2.25, 7.5, 0}));
        // Nothing was saved.
        QCOMPARE(recordZ(link), (Values{0, 0, 0}));
    }

    void delegateEditsOnlyTheElevation()
    {
        VertexEditorTableModel model;
        model.loadZValues({3.25});
        VertexEditorItemDelegate delegate;
        QWidget parent;
        QVERIFY(!delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 1)));
        auto* box = qobject_cast<QDoubleSpinBox*>(editor.get());
        QVERIFY(box);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), 99999.0);
        QCOMPARE(box->decimals(), 2);
        delegate.setEditorData(box, model.index(0, 1));
        QCOMPARE(box->value(), 3.25);
        box->setValue(12.5);
        delegate.setModelData(box, &model, model.index(0, 1));
        QCOMPARE(model.zValues(), (Values{12.5}));
    }

    // --- smoothing and straightening ----------------------------------------------------------

    void smoothing_data()
    {
        QTest::addColumn<Values>("zs");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("selection"); // profile indexes, empty: none
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("warned");
        QTest::newRow("whole profile of 4 into 7 points") << Values{0, 4, 2, 6} << 7 << QList<int>{} << 7 << false;
        QTest::newRow("two vertices at count 2: nothing") << Values{1, 3} << 2 << QList<int>{} << 2 << false;
        QTest::newRow("two vertices at count 5") << Values{1, 3} << 5 << QList<int>{} << 5 << false;
        QTest::newRow("stretch 1..3 of 5 into 6 points")
            << Values{0, 4, 2, 6, 1} << 6 << QList<int>{1, 3} << 1 + 6 + 1 << false;
        QTest::newRow("selection running backwards: warning, no change")
            << Values{0, 4, 2, 6} << 6 << QList<int>{3, 1} << 4 << true;
    }
    void smoothing()
    {
        QFETCH(Values, zs);
        QFETCH(int, count);
        QFETCH(QList<int>, selection);
        QFETCH(int, rows);
        QFETCH(bool, warned);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight(zs));
        link->mpLink->autoZ = false;
        for (int i = 0; i < zs.size(); ++i)
            link->mpLink->mlVertex.at(i)->z = zs[i];
        stage.editor->openWindow(link->mlGVertex.first());
        const Values xs = stage.chartXs();
        QList<QPointF> picked;
        for (int index : selection)
            picked.append(QPointF(xs[index], zs[index]));
        stage.editor->doPointsSelected(picked);
        stage.widget<QSpinBox>("boxSmoothNum")->setValue(count);

        LogCapture log;
        stage.click("btnSmoothCurve");
        QCOMPARE(log.warnings.contains(QStringLiteral("Invalid point selection range")), warned);
        QCOMPARE(stage.model()->rowCount(), rows);
        QCOMPARE(stage.chartYs().size(), rows);
        // The table shows six significant digits.
        QVERIFY(near(stage.column(1), stage.chartYs(), 1e-4));
        QCOMPARE(stage.column(0).last(), double(rows));
        // The ends of the profile stay.
        QCOMPARE(stage.chartYs().first(), zs.first());
        QCOMPARE(stage.chartYs().last(), zs.last());
        QCOMPARE(stage.chartXs().first(), 0.0);
        QCOMPARE(stage.chartXs().last(), 100.0);
        if (warned || rows == zs.size()) {
            QCOMPARE(stage.chartYs(), zs);
        }
        if (!selection.isEmpty() && !warned) {
            // Outside the stretch the profile is as it was.
            QCOMPARE(stage.chartYs().first(), zs[0]);
            QCOMPARE(stage.chartYs().last(), zs[4]);
            QCOMPARE(stage.chartYs().at(1), zs[1]);
            QCOMPARE(stage.chartYs().at(rows - 2), zs[3]);
        }
        // Table edits still reach the chart afterwards.
        stage.model()->item(0, 1)->setText(QStringLiteral("9"));
        QCOMPARE(stage.chartYs().first(), 9.0);
    }

    void straighteningStartsFromTheStoredVertices_data()
    {
        QTest::addColumn<Points3>("points");
        QTest::addColumn<Values>("expected");
        QTest::newRow("grade from 2 to 10 over 100")
            << straight({2, 7, 1, 10}) << Values{2, 2 + 8.0 / 3, 2 + 16.0 / 3, 10};
        QTest::newRow("uneven spacing follows the distance")
            << Points3{QVector3D(0, 0, 0), QVector3D(10, 0, 9), QVector3D(40, 0, 9), QVector3D(40, 60, 10)}
            << Values{0, 1, 4, 10};
        // All vertices on one spot: no grade to follow; nothing divides by zero.
        QTest::newRow("zero length") << Points3{QVector3D(5, 5, 1), QVector3D(5, 5, 8), QVector3D(5, 5, 3)}
                                     << Values{1, 1, 3};
    }
    void straighteningStartsFromTheStoredVertices()
    {
        QFETCH(Points3, points);
        QFETCH(Values, expected);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(points);
        QVERIFY(link);
        link->mpLink->autoZ = false;
        for (int i = 0; i < points.size(); ++i)
            link->mpLink->mlVertex.at(i)->z = points[i].z();
        stage.editor->openWindow(link->mlGVertex.first());
        // A smoothing first: straightening discards it.
        stage.widget<QSpinBox>("boxSmoothNum")->setValue(9);
        stage.click("btnSmoothCurve");
        stage.click("btnStraightenCurve");

        QVERIFY2(near(stage.chartYs(), expected), show(stage.chartYs()));
        QCOMPARE(stage.model()->rowCount(), points.size());
        QVERIFY2(near(stage.column(1), expected, 1e-4), show(stage.column(1)));
        for (double y : stage.chartYs())
            QVERIFY(std::isfinite(y));
        QVERIFY(!stage.chart()->mChartAbout.keepAxisRange);
        QVERIFY(!stage.chart()->mChartAbout.padAxisRange);
    }

    // --- the row click -----------------------------------------------------------------------------

    void rowClickSelectsTheVertexWhileRowsMatch()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight({0, 0, 0}));
        stage.editor->openWindow(link->mlGVertex.first());
        stage.setCustom(true);
        QTableView* table = stage.widget<QTableView>("tvLinkVertexsZ");
        const QModelIndex cell = stage.model()->index(1, 1);
        table->setCurrentIndex(cell);
        table->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
        stage.editor->doClickTable(cell);
        QCOMPARE(gpView->currentItem(), static_cast<QGraphicsItem*>(link->mlGVertex.at(1)));
        QVERIFY(link->mlGVertex.at(1)->isSelected());
        QCOMPARE(stage.editor->mpCurrentVertex, link->mlGVertex.at(1));

        // After a smoothing the rows no longer match the vertices.
        gpView->setCurrentItem(nullptr);
        stage.widget<QSpinBox>("boxSmoothNum")->setValue(5);
        stage.click("btnSmoothCurve");
        const QModelIndex other = stage.model()->index(2, 1);
        table->setCurrentIndex(other);
        table->selectionModel()->select(other, QItemSelectionModel::ClearAndSelect);
        stage.editor->doClickTable(other);
        QCOMPARE(gpView->currentItem(), nullptr);
        QVERIFY(!link->mlGVertex.at(2)->isSelected());
    }

    // --- saving -----------------------------------------------------------------------------------

    void savingWithCustomElevationRebuildsTheVertices_data()
    {
        QTest::addColumn<Values>("profileXs"); // empty: as loaded
        QTest::addColumn<Values>("profileYs");
        QTest::addColumn<bool>("idsRefused");
        QTest::addColumn<QList<QPointF>>("places");
        QTest::addColumn<Values>("zs");
        QTest::newRow("unchanged profile: new vertices at the same places")
            << Values{} << Values{} << false
            << QList<QPointF>{{0, 0}, {50, 0}, {100, 0}} << Values{1, 2, 3};
        QTest::newRow("a profile of 5 points")
            << Values{0, 20, 45, 70, 100} << Values{2, 3, 8, 5, 6} << false
            << QList<QPointF>{{0, 0}, {20, 0}, {45, 0}, {70, 0}, {100, 0}} << Values{2, 3, 8, 5, 6};
        QTest::newRow("points before the start and past the end get no vertex")
            << Values{0, -3, 60, 104, 100} << Values{2, 1, 9, 7, 6} << false
            << QList<QPointF>{{0, 0}, {60, 0}, {100, 0}} << Values{2, 9, 6};
        QTest::newRow("no ids: only the ends") << Values{} << Values{} << true
                                               << QList<QPointF>{{0, 0}, {100, 0}} << Values{1, 3};
    }
    void savingWithCustomElevationRebuildsTheVertices()
    {
        QFETCH(Values, profileXs);
        QFETCH(Values, profileYs);
        QFETCH(bool, idsRefused);
        QFETCH(QList<QPointF>, places);
        QFETCH(Values, zs);
        Stage stage(2.0);
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight({1, 2, 3}));
        QVERIFY(link);
        link->mpLink->autoZ = false;
        const QList<long> oldIds = recordIds(link);
        stage.editor->openWindow(link->mlGVertex.first());
        if (!profileXs.isEmpty()) {
            // Metres in the profile; scale 2 halves them in the records.
            Values metres;
            for (double z : profileYs)
                metres.append(z * 2.0);
            stage.chart()->mChartAbout.xs[0] = profileXs;
            stage.chart()->mChartAbout.ys[0] = metres;
        }
        if (idsRefused)
            QVERIFY(stage.file.failSequence(QStringLiteral("Vertex")));
        const int opers = gpScene->mlOneOper.size();
        stage.click("btnSave");

        QVERIFY(!stage.editor->isVisible());
        QVERIFY(!link->mpLink->autoZ);
        QCOMPARE(recordXY(link), places);
        QVERIFY2(near(recordZ(link), zs), show(recordZ(link)));
        QCOMPARE(link->mlGVertex.size(), places.size());
        for (int i = 0; i < places.size(); ++i)
            QCOMPARE(link->mlGVertex.at(i)->mpVertex, link->mpLink->mlVertex.at(i));
        // Ends kept, interior vertices new.
        const QList<long> ids = recordIds(link);
        QCOMPARE(ids.first(), oldIds.first());
        QCOMPARE(ids.last(), oldIds.last());
        for (int i = 1; i < ids.size() - 1; ++i)
            QVERIFY(!oldIds.contains(ids[i]));
        QCOMPARE(link->mpLink->mpStartNode->mpVertex->z, zs.first());
        QCOMPARE(link->mpLink->mpEndNode->mpVertex->z, zs.last());
        QCOMPARE(gpScene->mlOneOper.size(), opers + 1);
        QVERIFY(stage.boxes().isEmpty());
    }

    void savingWithoutCustomElevationWritesTheElevations_data()
    {
        QTest::addColumn<int>("breakPoints"); // points of the stored break-point data; 0: none
        QTest::addColumn<bool>("warned");
        QTest::newRow("no break-point data") << 0 << false;
        QTest::newRow("break-point data of as many points") << 3 << false;
        QTest::newRow("break-point data of another count: warning and rebuild") << 4 << true;
    }
    void savingWithoutCustomElevationWritesTheElevations()
    {
        QFETCH(int, breakPoints);
        QFETCH(bool, warned);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight({0, 0, 0}));
        QVERIFY(link);
        QJsonArray data;
        for (int i = 0; i < breakPoints; ++i)
            data.append(QJsonObject{{QStringLiteral("x"), i * 10}, {QStringLiteral("y"), 0}, {QStringLiteral("tag"), i}});
        const QJsonObject stored = breakPoints ? QJsonObject{{QStringLiteral("data"), data}} : QJsonObject();
        link->mpLink->centerLinePointsJson = stored;
        link->mpLink->leftBreakPointsJson = stored;
        link->mpLink->rightBreakPointsJson = stored;
        const QList<long> oldIds = recordIds(link);
        stage.editor->openWindow(link->mlGVertex.first());
        QVERIFY(!stage.widget<QCheckBox>("boxDiyZ")->isChecked());
        stage.model()->item(0, 1)->setText(QStringLiteral("4"));
        stage.model()->item(1, 1)->setText(QStringLiteral("6.5"));
        stage.model()->item(2, 1)->setText(QStringLiteral("8"));
        stage.click("btnSave");

        QVERIFY(link->mpLink->autoZ);
        QCOMPARE(link->mpLink->mlVertex.size(), 3);
        QCOMPARE(recordZ(link).first(), 4.0);
        QCOMPARE(recordZ(link).last(), 8.0);
        if (warned) {
            QCOMPARE(stage.boxes().size(), 1);
            QCOMPARE(stage.boxes().first().title, kNotice);
            QCOMPARE(stage.boxes().first().text, QStringLiteral("外部导入数据与路段数据不一致"));
            // Rebuilt from the 3D vertex points: new interior vertex, same places.
            QCOMPARE(recordXY(link), (QList<QPointF>{{0, 0}, {50, 0}, {100, 0}}));
            QVERIFY(recordIds(link).at(1) != oldIds.at(1));
            // Automatic elevation: the link's adjustment grades the interior linearly.
            QCOMPARE(recordZ(link).at(1), 6.0);
            QVERIFY(link->mpLink->centerLinePointsJson != stored);
        } else {
            QVERIFY(stage.boxes().isEmpty());
            QCOMPARE(recordIds(link), oldIds);
        }
        if (breakPoints == 3) {
            const QJsonArray written = link->mpLink->centerLinePointsJson.value(QStringLiteral("data")).toArray();
            QCOMPARE(written.size(), 3);
            QCOMPARE(written.at(1).toObject().value(QStringLiteral("z")).toString(), QStringLiteral("6.5"));
            QCOMPARE(written.at(2).toObject().value(QStringLiteral("tag")).toInt(), 2);
        }
    }

    void writeBreakPointZ_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<int>("boxes");
        const QJsonArray two{QJsonObject{{QStringLiteral("x"), 1}}, QJsonObject{{QStringLiteral("x"), 2}}};
        QTest::newRow("matching") << QJsonObject{{QStringLiteral("data"), two}} << true << false << 0;
        QTest::newRow("empty data array: emptied silently")
            << QJsonObject{{QStringLiteral("data"), QJsonArray()}, {QStringLiteral("k"), 1}} << false << true << 0;
        QTest::newRow("other count: warning")
            << QJsonObject{{QStringLiteral("data"), QJsonArray{QJsonObject()}}} << false << false << 1;
    }
    void writeBreakPointZ()
    {
        QFETCH(QJsonObject, json);
        QFETCH(bool, written);
        QFETCH(bool, emptied);
        QFETCH(int, boxes);
        Stage stage;
        QVERIFY(stage.ok);
        QCOMPARE(stage.editor->writeBreakPointZ(json, {1.5, -2.0}), written);
        QCOMPARE(json.isEmpty(), emptied);
        QCOMPARE(stage.boxes().size(), boxes);
        if (written) {
            const QJsonArray data = json.value(QStringLiteral("data")).toArray();
            QCOMPARE(data.at(0).toObject().value(QStringLiteral("z")).toString(), QStringLiteral("1.5"));
            QCOMPARE(data.at(1).toObject().value(QStringLiteral("z")).toString(), QStringLiteral("-2"));
            QCOMPARE(data.at(1).toObject().value(QStringLiteral("x")).toInt(), 2);
        }
    }

    // --- undo and cancel -----------------------------------------------------------------------

    void saveLeavesOneUndoRecordThatRestoresTheLink()
    {
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight({1, 2, 3}));
        link->mpLink->autoZ = false;
        const QList<QPointF> oldPlaces = recordXY(link);
        const QList<long> oldIds = recordIds(link);
        stage.editor->openWindow(link->mlGVertex.first());
        stage.widget<QSpinBox>("boxSmoothNum")->setValue(6);
        stage.click("btnSmoothCurve");
        const int opers = gpScene->mlOneOper.size();
        stage.click("btnSave");
        QCOMPARE(link->mpLink->mlVertex.size(), 6);

        QCOMPARE(gpScene->mlOneOper.size(), opers + 1);
        OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mOperName, QStringLiteral("路段编辑"));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        ModifiedItem* entry = oper->mlModifiedItem.first();
        QCOMPARE(entry->mItemType, 65538);
        QCOMPARE(entry->mId, link->id());
        QCOMPARE(entry->mOperType, 2);
        auto* copy = static_cast<Link*>(entry->mpData);
        QVERIFY(copy);
        QCOMPARE(copy->mlVertex.size(), 3);
        QVERIFY(!copy->autoZ);
        QVERIFY(!stage.editor->mpUndoLink);

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(recordXY(link), oldPlaces);
        QCOMPARE(recordIds(link), oldIds);
        QCOMPARE(recordZ(link), (Values{1, 2, 3}));
        QCOMPARE(link->mlGVertex.size(), 3);
    }

    void cancelAndCloseChangeNothing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Cancel button") << true;
        QTest::newRow("window closed") << false;
    }
    void cancelAndCloseChangeNothing()
    {
        QFETCH(bool, byButton);
        Stage stage;
        QVERIFY(stage.ok);
        GLink* link = stage.link(straight({1, 2, 3}));
        const QList<long> ids = recordIds(link);
        const int opers = gpScene->mlOneOper.size();
        stage.editor->openWindow(link->mlGVertex.first());
        stage.setCustom(true);
        stage.widget<QSpinBox>("boxSmoothNum")->setValue(8);
        stage.click("btnSmoothCurve");
        QVERIFY(stage.editor->mpUndoLink);
        const QByteArray geometry = stage.editor->saveGeometry();
        if (byButton)
            stage.click("btnCancel");
        else
            stage.editor->close();

        QVERIFY(!stage.editor->isVisible());
        QVERIFY(!stage.editor->mpUndoLink);
        QCOMPARE(recordIds(link), ids);
        QCOMPARE(recordZ(link), (Values{1, 2, 3}));
        QVERIFY(link->mpLink->autoZ);
        QCOMPARE(gpScene->mlOneOper.size(), opers);
        QCOMPARE(stage.editor->mGeometry, geometry);

        // The next opening takes a fresh copy and starts from the stored link.
        stage.editor->openWindow(link->mlGVertex.last());
        QVERIFY(stage.editor->mpUndoLink);
        QCOMPARE(stage.model()->rowCount(), 3);
    }
};

QUOREL_TEST_MAIN(TestVertexEditor)
#include "tst_VertexEditor.moc"
