#include "VELK_WIN/editors/link/LinkProperties.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LinkTypeNames.h"

#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kLinkPropertiesTitle = 305;
constexpr int kLinkPropertiesChineseWidths[] = {80, 80, 80, 100, 80};
constexpr int kLinkPropertiesOtherWidths[] = {120, 80, 100, 180, 150};

const Vertex* linkPropertiesEnd(const Link* link, bool start)
{
    const Node* node = start ? link->mpStartNode : link->mpEndNode;
    if (node && node->mpVertex)
        return node->mpVertex;
    if (link->mlVertex.isEmpty())
        return nullptr;
    return start ? link->mlVertex.first() : link->mlVertex.last();
}

} // namespace

LinkProperties::LinkProperties(QWidget* parent)
    : QMainWindow(parent)
{
    buildForm();
    setAttribute(Qt::WA_ShowModal, true);
    resize(LinkTypeNames::scaled(600), LinkTypeNames::scaled(600));
    setWindowTitle(uiTextTable()[kLinkPropertiesTitle]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    const int* widths = kLinkPropertiesChineseWidths;
    if (LinkTypeNames::otherLanguage()) {
        resize(LinkTypeNames::scaled(700), LinkTypeNames::scaled(490));
        setMinimumWidth(700);
        widths = kLinkPropertiesOtherWidths;
    }
    for (int column = 0; column < tblLane->columnCount(); ++column)
        tblLane->setColumnWidth(column, widths[column]);
    connect(btnClose, &QPushButton::clicked, this, &LinkProperties::closeLinkProperties);
}

LinkProperties::~LinkProperties() = default;

void LinkProperties::buildForm()
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormLinkProperties"));
    auto* column = new QVBoxLayout(form);
    auto* title = new QLabel(QObject::tr("路段属性"), form);
    title->setFont(QFont(QStringLiteral("黑体"), 16));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    auto field = [form](const char* name) {
        auto* edit = new QLineEdit(form);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(false);
        edit->setReadOnly(true);
        return edit;
    };
    lineEditLinkID = field("lineEditLinkID");
    lineEditLinkName = field("lineEditLinkName");
    lineEditMaxSpeed = field("lineEditMaxSpeed");
    lineEditMinSpeed = field("lineEditMinSpeed");
    leLength = field("leLength");
    lineEditLinkType = field("lineEditLinkType");
    lineEditStartNodeZ = field("lineEditStartNodeZ");
    lineEditEndNodeZ = field("lineEditEndNodeZ");
    lineEditStartNodeX = field("lineEditStartNodeX");
    lineEditEndNodeX = field("lineEditEndNodeX");
    lineEditStartNodeY = field("lineEditStartNodeY");
    lineEditEndNodeY = field("lineEditEndNodeY");
    auto place = [grid, form](int row, int col, QLabel* label, QWidget* input) {
        label->setParent(form);
        grid->addWidget(label, row, col);
        grid->addWidget(input, row, col + 1);
    };
    place(0, 0, new QLabel(QObject::tr("路段ID")), lineEditLinkID);
    place(0, 2, new QLabel(QObject::tr("路段名称")), lineEditLinkName);
    place(1, 0, new QLabel(QObject::tr("最大限速(km/h)")), lineEditMaxSpeed);
    auto* minLabel = new QLabel(QStringLiteral("<span style=\"color:#000000;\">%1</span>").arg(QObject::tr("最小限速(km/h)")));
    minLabel->setTextFormat(Qt::RichText);
    place(1, 2, minLabel, lineEditMinSpeed);
    place(2, 0, new QLabel(QObject::tr("路段长度(m)")), leLength);
    place(2, 2, new QLabel(QObject::tr("路段类型")), lineEditLinkType);
    place(3, 0, new QLabel(QObject::tr("起点高程(m)")), lineEditStartNodeZ);
    place(3, 2, new QLabel(QObject::tr("终点高程(m)")), lineEditEndNodeZ);
    place(4, 0, new QLabel(QObject::tr("起点坐标 X")), lineEditStartNodeX);
    place(4, 2, new QLabel(QObject::tr("终点坐标 X")), lineEditEndNodeX);
    place(5, 0, new QLabel(QStringLiteral("         Y")), lineEditStartNodeY);
    place(5, 2, new QLabel(QStringLiteral("         Y")), lineEditEndNodeY);
    column->addLayout(grid);

    auto* lanes = new QGroupBox(QObject::tr("车道"), form);
    auto* lanesColumn = new QVBoxLayout(lanes);
    tblLane = new QTableWidget(0, 5, lanes);
    tblLane->setObjectName(QStringLiteral("tblLane"));
    tblLane->setHorizontalHeaderLabels({QObject::tr("车道编号"), QObject::tr("车道ID"), QObject::tr("车道宽度"),
                                        QObject::tr("希望行驶方向"), QObject::tr("行为类型")});
    tblLane->setEnabled(false);
    lanesColumn->addWidget(tblLane);
    column->addWidget(lanes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnClose = new QPushButton(QObject::tr("关闭"), form);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnClose);
    column->addLayout(buttons);
    setCentralWidget(form);
}

void LinkProperties::emptyUi()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    tblLane->setRowCount(0);
}

void LinkProperties::display(Link* link)
{
    mpLink = link;
    emptyUi();
    if (!link)
        return;
    const double scale = RoadItemTools::netScale();
    lineEditLinkID->setText(QString::number(link->linkID));
    lineEditLinkName->setText(link->linkName);
    lineEditMaxSpeed->setText(LinkTypeNames::shortNumber(link->limitSpeed));
    lineEditMinSpeed->setText(LinkTypeNames::shortNumber(link->minSpeed));
    leLength->setText(QString::number(link->length * scale, 'f', 5));
    lineEditLinkType->setText(link->linkType);
    if (const Vertex* start = linkPropertiesEnd(link, true)) {
        // Elevations are shown as stored.
        lineEditStartNodeZ->setText(LinkTypeNames::shortNumber(start->z));
        lineEditStartNodeX->setText(QString::number(start->x * scale, 'f', 2));
        lineEditStartNodeY->setText(QString::number(-start->y * scale, 'f', 2));
    }
    if (const Vertex* end = linkPropertiesEnd(link, false)) {
        lineEditEndNodeZ->setText(LinkTypeNames::shortNumber(end->z));
        lineEditEndNodeX->setText(QString::number(end->x * scale, 'f', 2));
        lineEditEndNodeY->setText(QString::number(-end->y * scale, 'f', 2));
    }
    lineEditLinkName->setFocus();
    for (const Lane* lane : link->mlLane) {
        const int row = tblLane->rowCount();
        tblLane->insertRow(row);
        tblLane->setItem(row, 0, new QTableWidgetItem(QString::number(lane->serialNumber)));
        tblLane->setItem(row, 1, new QTableWidgetItem(QString::number(lane->laneID)));
        tblLane->setItem(row, 2, new QTableWidgetItem(LinkTypeNames::shortNumber(lane->width)));
        tblLane->setItem(row, 3, new QTableWidgetItem(lane->expectTravelDirection));
        tblLane->setItem(row, 4, new QTableWidgetItem(lane->actionType));
    }
    // A window of its own, not inside the main window.
    setParent(QApplication::desktop(), windowFlags());
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void LinkProperties::editLink(Link* link)
{
    emit forEditLink(link);
}

void LinkProperties::closeLinkProperties()
{
    emptyUi();
    close();
}

void LinkProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
