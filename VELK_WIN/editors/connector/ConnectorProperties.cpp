#include "VELK_WIN/editors/connector/ConnectorProperties.h"

#include "ui_FormConnectorPorperties.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDesktopWidget>
#include <QtWidgets/QTableWidgetItem>

namespace ConnectorPropertiesText {

constexpr int kTitle = 85;   // "连接段属性"
constexpr int kWidth = 420;
constexpr int kHeight = 370;
const char* const kIcon = ":/Resources/images/images/VELK-icons_00.gif";

// A lane's stored serial number (counted from 1), as text.
QString serialOf(const GLane* lane)
{
    return lane && lane->mpLane ? QString::number(lane->mpLane->serialNumber) : QString();
}

} // namespace ConnectorPropertiesText

ConnectorProperties::ConnectorProperties()
    : QMainWindow(nullptr)
    , mpForm(new Ui::FormConnectorPorperties)
{
    using namespace ConnectorPropertiesText;
    auto* central = new QWidget(this);
    mpForm->setupUi(central);
    setCentralWidget(central);
    setAttribute(Qt::WA_ShowModal, true);
    resize(int(kWidth / gScreenScaling), int(kHeight / gScreenScaling));
    setWindowTitle(uiTextTable()[kTitle]);
    setWindowIcon(QIcon(QString::fromLatin1(kIcon)));
    connect(mpForm->btnClose, &QPushButton::clicked, this, &QWidget::close);
}

ConnectorProperties::~ConnectorProperties()
{
    delete mpForm;
}

void ConnectorProperties::clearForm()
{
    mpForm->lblConnectorID->clear();
    mpForm->lblZValue->clear();
    mpForm->lblFromLinkID->clear();
    mpForm->lblToLinkID->clear();
    mpForm->tblAlreadySelect->setRowCount(0);
}

void ConnectorProperties::display(GConnector* pGConnector)
{
    using namespace ConnectorPropertiesText;
    clearForm();
    if (pGConnector) {
        const Connector* record = pGConnector->mpConnector;
        if (record) {
            mpForm->lblConnectorID->setText(QString::number(record->connID));
            if (record->mpFromLink)
                mpForm->lblFromLinkID->setText(QString::number(record->mpFromLink->linkID));
            if (record->mpToLink)
                mpForm->lblToLinkID->setText(QString::number(record->mpToLink->linkID));
        }
        mpForm->lblZValue->setText(QString::number(pGConnector->zValue(), 'g', 6));
        QTableWidget* table = mpForm->tblAlreadySelect;
        for (GLaneConnector* laneConnector : qAsConst(pGConnector->mlGLaneConnector)) {
            if (!laneConnector)
                continue;
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(serialOf(laneConnector->mpFromGLane)));
            table->setItem(row, 1, new QTableWidgetItem(serialOf(laneConnector->mpToGLane)));
        }
    }
    // Parented to the desktop as designed; a window flag keeps it a top-level window.
    setParent(QApplication::desktop(), windowFlags() | Qt::Window);
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void ConnectorProperties::closeWindow()
{
    clearForm();
    close();
}

void ConnectorProperties::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}
