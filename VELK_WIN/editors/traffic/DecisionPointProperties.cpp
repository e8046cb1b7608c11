#include "VELK_WIN/editors/traffic/DecisionPointProperties.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/traffic/RouteLaneTools.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace DecisionPointPropertiesLocal {

QTableWidget* makeTable(QWidget* parent, const char* name, const QString& first, const QString& second)
{
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels({first, second});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

// Every link's and connector's route label off, no lane numbers.
void clearRouteLabels()
{
    if (!gpScene)
        return;
    for (GLink* link : gpScene->mlGLink) {
        link->setRoutingShowLabel(false);
        link->update();
    }
    RouteLaneTools::clearAllConnectorMarks();
}

} // namespace DecisionPointPropertiesLocal

DecisionPointProperties::DecisionPointProperties(QWidget* parent) : QMainWindow(parent)
{
    using namespace DecisionPointPropertiesLocal;
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormDecisionPointProperties"));
    form->setWindowTitle(QStringLiteral("决策点属性"));
    auto* heading = new QLabel(QStringLiteral("决 策 点 属 性"), form);
    heading->setObjectName(QStringLiteral("label"));
    heading->setStyleSheet(QStringLiteral("font: 75 12pt \"黑体\"\n"));
    heading->setAlignment(Qt::AlignCenter);
    label_2 = new QLabel(QStringLiteral("决策点编号"), form);
    label_2->setObjectName(QStringLiteral("label_2"));
    lblID = new QLabel(QStringLiteral("NO"), form);
    lblID->setObjectName(QStringLiteral("lblID"));
    label_4 = new QLabel(QStringLiteral("决策点名称"), form);
    label_4->setObjectName(QStringLiteral("label_4"));
    leName = new QLineEdit(form);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setEnabled(false);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(label_2);
    idRow->addWidget(lblID);
    idRow->addStretch();
    idRow->addWidget(label_4);
    idRow->addWidget(leName);

    twRoute = makeTable(form, "twRoute", QStringLiteral("路径编号"), QStringLiteral("长度(米)"));
    twLink = makeTable(form, "twLink", QStringLiteral("路段编号"), QStringLiteral("路段名称"));
    twConnector = makeTable(form, "twConnector", QStringLiteral("连接段编号"), QStringLiteral("连接段名称"));
    twLaneConnector =
        makeTable(form, "twLaneConnector", QStringLiteral("起始车道序号"), QStringLiteral("目标车道序号"));
    auto pane = [form](const QString& title, QTableWidget* table) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(title, form));
        box->addWidget(table);
        return box;
    };
    auto* tables = new QHBoxLayout;
    tables->addLayout(pane(QStringLiteral("决策路径"), twRoute), 12);
    tables->addLayout(pane(QStringLiteral("路段"), twLink), 10);
    tables->addLayout(pane(QStringLiteral("连接段"), twConnector), 10);
    tables->addLayout(pane(QStringLiteral("车道连接"), twLaneConnector), 12);

    btnClose = new QPushButton(QStringLiteral("关闭"), form);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(heading, 8);
    layout->addLayout(idRow, 8);
    layout->addLayout(tables, 80);
    layout->addLayout(buttons, 8);
    setCentralWidget(form);

    setAttribute(Qt::WA_ShowModal, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(int(900 / gScreenScaling), int(588 / gScreenScaling));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));

    connect(twRoute, &QTableWidget::clicked, this, &DecisionPointProperties::doSelectRouting);
    connect(twLink, &QTableWidget::clicked, this, &DecisionPointProperties::doSelectLink);
    connect(twConnector, &QTableWidget::clicked, this, &DecisionPointProperties::doSelectConnector);
    connect(btnClose, &QPushButton::clicked, this, &DecisionPointProperties::closeWindow);
}

GDecisionPoint* DecisionPointProperties::livePoint() const
{
    GDecisionPoint* point = mpPoint.data();
    return point && point->mpDecisionPoint && gpScene && gpScene->mlGDecisionPoint.contains(point) ? point : nullptr;
}

GRouting* DecisionPointProperties::currentRoute() const
{
    GRouting* route = mpRoute.data();
    return route && gpScene && gpScene->mlGRouting.contains(route) ? route : nullptr;
}

GConnector* DecisionPointProperties::currentConnector() const
{
    return mpConnector.data();
}

void DecisionPointProperties::display(GDecisionPoint* point)
{
    if (!point || !point->mpDecisionPoint)
        return;
    // 1.-2.
    twRoute->setColumnWidth(0, 80);
    twRoute->setColumnWidth(1, 80);
    twLink->setColumnWidth(0, 85);
    twLink->setColumnWidth(1, 85);
    twConnector->setColumnWidth(0, 85);
    twConnector->setColumnWidth(1, 85);
    twLaneConnector->setColumnWidth(0, 100);
    twLaneConnector->setColumnWidth(1, 100);
    if (ConfigFile::otherLanguage()) {
        resize(int(1200 / gScreenScaling), int(588 / gScreenScaling));
        setMinimumWidth(1200);
        label_2->setMinimumWidth(120);
        label_2->move(10, 10);
        lblID->move(label_2->x() + label_2->width() + 5, lblID->y());
        label_4->setMinimumWidth(150);
        label_4->move(width() / 2, label_4->y());
        leName->move(label_4->x() + label_4->width() + 5, leName->y());
        twRoute->setColumnWidth(1, 80);
        twConnector->setColumnWidth(0, 100);
        twConnector->setColumnWidth(1, 120);
    }
    // 3.
    for (QTableWidget* table : {twRoute, twLink, twConnector, twLaneConnector})
        table->setRowCount(0);
    mpPoint = point;
    mpConnector = nullptr;
    lblID->setText(QString::number(point->mpDecisionPoint->deciPointID));
    leName->setText(point->mpDecisionPoint->deciPointName);
    // 4. length [m] = length [scene units] * scale [m per scene unit]
    const double scale = gNet.config()->scale;
    for (GRouting* route : qAsConst(point->mlGRouting))
        RouteLaneTools::insertRow(twRoute, twRoute->rowCount(), QString::number(route->id()),
                                  QString::number(route->calcuLength() * scale, 'f', 2));
    // 5.
    mpRoute = point->mlGRouting.isEmpty() ? nullptr : point->mlGRouting.first();
    if (currentRoute()) {
        listLink();
        listConnector();
    }
    // 6. The source text has no placeholder; a translation may show the id.
    const QString title = uiTextTable()[108];
    setWindowTitle(title.contains(QLatin1String("%1")) ? title.arg(point->id()) : title);
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void DecisionPointProperties::listLink()
{
    GRouting* route = currentRoute();
    if (!route)
        return;
    twLink->setRowCount(0);
    GLink* previous = nullptr;
    for (const OneRouting& segment : qAsConst(route->mlOneRouting)) {
        for (GLink* link : segment.mlGLink) {
            if (!link || link == previous)
                continue;   // a link shared by two segments shows once
            previous = link;
            RouteLaneTools::insertRow(twLink, twLink->rowCount(), QString::number(link->mpLink->linkID),
                                      link->mpLink->linkName);
        }
    }
    if (twLink->rowCount() > 0)
        twLink->selectRow(0);
}

void DecisionPointProperties::listConnector()
{
    using namespace DecisionPointPropertiesLocal;
    GRouting* route = currentRoute();
    if (!route)
        return;
    QList<GConnector*> found;
    for (const OneRouting& segment : qAsConst(route->mlOneRouting)) {
        for (int i = 0; i + 1 < segment.mlGLink.size(); ++i) {
            for (GConnector* connector : segment.mlGLink.at(i)->mlToGConnector) {
                if (connector->mpToGLink == segment.mlGLink.at(i + 1)) {
                    found.append(connector);
                    break;
                }
            }
        }
    }
    twConnector->setRowCount(0);
    for (GConnector* connector : qAsConst(found)) {
        RouteLaneTools::insertRow(twConnector, twConnector->rowCount(), QString::number(connector->id()),
                                  connector->name());
        if (twConnector->rowCount() == 1) {
            clearRouteLabels();
            mpConnector = connector;
            if (gpScene)
                gpScene->update();
            twConnector->selectRow(0);
            listLaneConnector(connector);
        }
    }
    if (twConnector->rowCount() > 0)
        twConnector->selectRow(0);
}

void DecisionPointProperties::listLaneConnector(GConnector* connector)
{
    GRouting* route = currentRoute();
    if (!connector || !route)
        return;
    if (!RouteLaneTools::listPairs(route, connector, twLaneConnector))
        selectAllLaneConnector();
}

void DecisionPointProperties::selectAllLaneConnector()
{
    GRouting* route = currentRoute();
    const QList<QTableWidgetItem*> selected = twConnector->selectedItems();
    if (!route || selected.isEmpty() || !gpScene)
        return;
    const QTableWidgetItem* idItem = twConnector->item(selected.first()->row(), 0);
    GConnector* connector = idItem ? gpScene->findGConnectorByConnID(idItem->text().toLong()) : nullptr;
    if (connector)
        RouteLaneTools::takeAllLaneConnectors(route, connector, twLaneConnector);
}

void DecisionPointProperties::doSelectRouting(const QModelIndex& index)
{
    GDecisionPoint* point = livePoint();
    if (!point)
        return;
    gpScene->clearSelection();
    if (gpView)
        gpView->setCurrentItem(point);
    for (GRouting* route : qAsConst(point->mlGRouting))
        route->selectGLinkAndGConnector(false);
    if (index.isValid()) {
        const QTableWidgetItem* idItem = twRoute->item(index.row(), 0);
        GRouting* route = idItem ? gpScene->findGRoutingByID(idItem->text().toLong()) : nullptr;
        if (route)
            route->selectGLinkAndGConnector(true);
        mpRoute = route;
    }
    twLaneConnector->setRowCount(0);
    twConnector->setRowCount(0);
    if (currentRoute()) {
        listLink();
        listConnector();
    }
    gpScene->update();
}

void DecisionPointProperties::doSelectLink(const QModelIndex& index)
{
    if (twLink->selectedItems().isEmpty() || !gpScene || !index.isValid())
        return;
    const QTableWidgetItem* idItem = twLink->item(index.row(), 0);
    GLink* link = idItem ? gpScene->findGLinkByLinkID(idItem->text().toLong(), true) : nullptr;
    DecisionPointPropertiesLocal::clearRouteLabels();
    if (link)
        link->setRoutingShowLabel(true);
    gpScene->update();
}

void DecisionPointProperties::doSelectConnector(const QModelIndex& index)
{
    if (twConnector->selectedItems().isEmpty() || !gpScene || !index.isValid())
        return;
    const QTableWidgetItem* idItem = twConnector->item(index.row(), 0);
    GConnector* connector = idItem ? gpScene->findGConnectorByConnID(idItem->text().toLong()) : nullptr;
    if (!connector)
        return;
    listLaneConnector(connector);
    DecisionPointPropertiesLocal::clearRouteLabels();
    mpConnector = connector;
    RouteLaneTools::markConnector(connector);
    gpScene->update();
}

void DecisionPointProperties::closeWindow()
{
    close();
}

void DecisionPointProperties::closeEvent(QCloseEvent* event)
{
    DecisionPointPropertiesLocal::clearRouteLabels();
    if (GRouting* route = currentRoute())
        route->selectGLinkAndGConnector(true);
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
