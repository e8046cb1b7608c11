#include "VELK_WIN/editors/bus/BusLineProperties.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/bus/BusTables.h"
#include "VELK_WIN/editors/detector/DetectorEditorTools.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

BusLineProperties::BusLineProperties(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormBusLineProperties"));
    auto* heading = new QLabel(QStringLiteral("公 交 线 路 属 性"), form);
    heading->setObjectName(QStringLiteral("label"));
    heading->setStyleSheet(QStringLiteral("font: 11pt \"黑体\";"));
    BusTables::LineFields fields = BusTables::buildLineFields(form, true);

    tbwLine = new QTabWidget(form);
    tbwLine->setObjectName(QStringLiteral("tbwLine"));
    auto* stationPage = new QWidget;
    stationPage->setObjectName(QStringLiteral("stationList"));
    twBusStation = BusTables::idNameTable(stationPage, QStringLiteral("twBusStation"), QStringLiteral("站点编号"),
                                          QStringLiteral("站点名称"));
    (new QVBoxLayout(stationPage))->addWidget(twBusStation);
    auto* linkPage = new QWidget;
    linkPage->setObjectName(QStringLiteral("linkList"));
    twLink = BusTables::idNameTable(linkPage, QStringLiteral("twLink"), QStringLiteral("路段编号"),
                                    QStringLiteral("路段名称"));
    (new QVBoxLayout(linkPage))->addWidget(twLink);
    tbwLine->addTab(stationPage, QStringLiteral("站点"));
    tbwLine->addTab(linkPage, QStringLiteral("路段"));
    tbwLine->setCurrentIndex(0);

    auto* btnClose = new QPushButton(QStringLiteral("关闭"), form);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(form);
    layout->addWidget(heading);
    layout->addLayout(fields.grid);
    layout->addWidget(tbwLine, 1);
    layout->addLayout(buttons);
    setCentralWidget(form);

    setAttribute(Qt::WA_ShowModal);
    resize(int(490 / gScreenScaling), int(600 / gScreenScaling));
    setWindowTitle(uiTextTable()[52]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_19.gif")));

    connect(twBusStation, &QTableWidget::clicked, this, &BusLineProperties::doSelectBusStation);
    connect(twLink, &QTableWidget::clicked, this, &BusLineProperties::doSelectLink);
    connect(btnClose, &QPushButton::clicked, this, &BusLineProperties::closeWindow);
}

GBusLine* BusLineProperties::currentLine() const
{
    return mpLine.data();
}

void BusLineProperties::display(GBusLine* line)
{
    if (!line || !line->mpBusLine)
        return;
    tbwLine->setCurrentIndex(0);
    mpLine = line;
    emptyUi();
    fillUi();
    DetectorEditorTools::showRestoring(this, mGeometry);
}

void BusLineProperties::emptyUi()
{
    BusTables::clearLineFields(centralWidget());
    twBusStation->setRowCount(0);
    twLink->setRowCount(0);
}

void BusLineProperties::fillUi()
{
    GBusLine* line = mpLine.data();
    if (!line || !line->mpBusLine)
        return;
    BusTables::showLine(centralWidget(), line);
    BusTables::resetIdNameTable(twBusStation, 80, 240);
    for (const BusStationLine* stop : qAsConst(line->mpBusLine->stationLines)) {
        GBusStation* station = stop && gpScene ? gpScene->findGBusStationByID(stop->busStationID) : nullptr;
        if (!station)
            continue;
        station->setSelected(true);
        BusTables::appendIdNameRow(twBusStation, station->id(), station->name());
    }
    twLink->setRowCount(0);
    for (const Link* link : qAsConst(line->mpBusLine->links)) {
        if (link)
            BusTables::appendIdNameRow(twLink, link->linkID, link->linkName);
    }
}

void BusLineProperties::locateRow(QTableWidget* table, bool station)
{
    if (!gpScene)
        return;
    gpScene->clearSelection();
    if (table->selectionModel()->selectedIndexes().size() != 1 || !table->currentIndex().isValid())
        return;
    const long id = BusTables::idOfRow(table, table->currentIndex().row());
    QGraphicsItem* item = station ? static_cast<QGraphicsItem*>(gpScene->findGBusStationByID(id))
                                  : static_cast<QGraphicsItem*>(gpScene->findGLinkByLinkID(id, true));
    if (!item)
        return;
    item->setSelected(true);
    if (gpView)
        gpView->centerOn(item);
}

void BusLineProperties::doSelectBusStation(const QModelIndex& index)
{
    Q_UNUSED(index);
    locateRow(twBusStation, true);
}

void BusLineProperties::doSelectLink(const QModelIndex& index)
{
    Q_UNUSED(index);
    locateRow(twLink, false);
}

void BusLineProperties::closeWindow()
{
    close();
}

void BusLineProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
