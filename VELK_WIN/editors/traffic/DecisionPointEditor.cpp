#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/common/EditorForm.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

DecisionPointEditor::DecisionPointEditor(QWidget* parent) : QMainWindow(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("FormDeciPointEditor"));
    auto* heading = new QLabel(QStringLiteral("新建决策点"), form);
    heading->setObjectName(QStringLiteral("label"));
    heading->setStyleSheet(QStringLiteral("font: 75 12pt \"黑体\";"));
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(heading);
    top->addStretch();

    auto* grid = new QGridLayout;
    auto* idLabel = new QLabel(QStringLiteral("决策点编号"), form);
    idLabel->setObjectName(QStringLiteral("label_2"));
    lblID = new QLabel(QStringLiteral("NO"), form);
    lblID->setObjectName(QStringLiteral("lblID"));
    auto* nameLabel = new QLabel(QStringLiteral("决策点名称"), form);
    nameLabel->setObjectName(QStringLiteral("label_4"));
    leName = new QLineEdit(form);
    leName->setObjectName(QStringLiteral("leName"));
    grid->addWidget(idLabel, 0, 0);
    grid->addWidget(lblID, 0, 1);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(leName, 1, 1);

    QHBoxLayout* bottom = EditorForm::okCancelRow(form, btnSave, btnCancel);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(layout->contentsMargins().left(), 2, layout->contentsMargins().right(), 2);
    layout->addLayout(top, 10);
    layout->addLayout(grid, 50);
    layout->addLayout(bottom, 10);
    setCentralWidget(form);

    setWindowTitle(uiTextTable()[103]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    resize(int(300 / gScreenScaling), int(185 / gScreenScaling));

    connect(btnSave, &QPushButton::clicked, this, &DecisionPointEditor::save);
    connect(btnCancel, &QPushButton::clicked, this, &DecisionPointEditor::closeWindow);
}

DecisionPointEditor::~DecisionPointEditor()
{
    if (mbPending && mpPending)
        delete mpPending.data();
}

GDecisionPoint* DecisionPointEditor::pendingPoint() const
{
    return mbPending ? mpPending.data() : nullptr;
}

void DecisionPointEditor::openWindow(Proof proof, GLink* link)
{
    mpGLink = link;
    auto* point = new GDecisionPoint(proof, link);
    // Without an id the item has no record: nothing is created.
    if (!point->mpDecisionPoint) {
        delete point;
        return;
    }
    mpPending = point;
    lblID->setText(QString::number(point->mpDecisionPoint->deciPointID));
    leName->setText(lblID->text());
    mbPending = true;
    show();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void DecisionPointEditor::save()
{
    GDecisionPoint* point = pendingPoint();
    if (!point || !gpScene)
        return;
    point->mpDecisionPoint->deciPointName = leName->text().isEmpty() ? lblID->text() : leName->text();
    point->setParentItem(mpGLink);
    point->setFlag(QGraphicsItem::ItemIsMovable, true);
    // Registered, the point is the one its link answers in withGDeciPoint().
    for (GDecisionPoint* other : gpScene->mlGDecisionPoint.toList())
        other->setSelected(false);
    gpScene->mlGDecisionPoint.append(point);
    point->setSelected(true);
    mbPending = false;
    gpScene->appendOper(new OneOper(uiTextTable()[103], new ModifiedItem{nullptr, GDecisionPoint::kType, point->id(),
                                                                         QPointF(), ModifiedItem::kCreated}));
    close();
}

void DecisionPointEditor::closeWindow()
{
    close();
}

void DecisionPointEditor::closeEvent(QCloseEvent* event)
{
    if (mbPending) {
        if (mpPending) {
            DBTools::setIDByTableName(gDB, QStringLiteral("DecisionPoint"), mpPending->id());
            delete mpPending.data();
        }
        mpPending = nullptr;
        mbPending = false;
    }
    mGeometry = saveGeometry();
    QMainWindow::closeEvent(event);
}

void DecisionPointEditor::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return)
        save();
    else if (event->key() == Qt::Key_Escape)
        close();
}
