#include "VELK_WIN/panels/LayerControlListItem.h"

#include "VELK_WIN/common/UiPrompt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace {

QString layerRowTr(const char* text)
{
    return QCoreApplication::translate("LayerControlListItem", text);
}

QPushButton* layerRowButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIconSize(QSize(16, 16));
    return button;
}

QIcon layerRowIcon(const char* name)
{
    return QIcon(QStringLiteral(":/Resources/images/images/") + QLatin1String(name));
}

} // namespace

LayerControlListItem::LayerControlListItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LayerControlListItem"));
    setWindowTitle(layerRowTr("Form"));
    resize(608, 42);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);

    auto* nameWidget = new QWidget(this);
    auto* nameRow = new QHBoxLayout(nameWidget);
    nameRow->setSpacing(0);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameLabel = new QLabel(layerRowTr("第一层"), nameWidget);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameRow->addWidget(nameLabel);
    nameLineEdit = new QLineEdit(nameWidget);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    nameLineEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    nameLineEdit->hide();
    nameRow->addWidget(nameLineEdit);
    row->addWidget(nameWidget);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* heightWidget = new QWidget(this);
    auto* heightRow = new QHBoxLayout(heightWidget);
    heightRow->setSpacing(2);
    heightRow->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(layerRowTr("高程"), heightWidget);
    label->setObjectName(QStringLiteral("label"));
    heightRow->addWidget(label);
    heightLabel = new QLabel(QStringLiteral("0.00"), heightWidget);
    heightLabel->setObjectName(QStringLiteral("heightLabel"));
    heightRow->addWidget(heightLabel);
    heightDoubleSpinBox = new QDoubleSpinBox(heightWidget);
    heightDoubleSpinBox->setObjectName(QStringLiteral("heightDoubleSpinBox"));
    heightDoubleSpinBox->setRange(0.0, 99.99);
    heightDoubleSpinBox->setDecimals(2);
    heightDoubleSpinBox->setSingleStep(1.0);
    heightDoubleSpinBox->hide();
    heightRow->addWidget(heightDoubleSpinBox);
    auto* label_2 = new QLabel(QStringLiteral("m"), heightWidget);
    label_2->setObjectName(QStringLiteral("label_2"));
    heightRow->addWidget(label_2);
    row->addWidget(heightWidget);

    visiblePushButton = layerRowButton(this, "visiblePushButton");
    row->addWidget(visiblePushButton);
    lockPushButton = layerRowButton(this, "lockPushButton");
    lockPushButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(lockPushButton);
    deletePushButton = layerRowButton(this, "deletePushButton");
    deletePushButton->setIcon(layerRowIcon("delete.svg"));
    row->addWidget(deletePushButton);

    connect(nameLineEdit, &QLineEdit::editingFinished, this, &LayerControlListItem::finishEditing);
    connect(heightDoubleSpinBox, &QDoubleSpinBox::editingFinished, this, &LayerControlListItem::finishEditing);
    connect(visiblePushButton, &QPushButton::clicked, this, &LayerControlListItem::on_visiblePushButton_clicked);
    connect(lockPushButton, &QPushButton::clicked, this, &LayerControlListItem::on_lockPushButton_clicked);
    connect(deletePushButton, &QPushButton::clicked, this, &LayerControlListItem::on_deletePushButton_clicked);
    nameLabel->installEventFilter(this);
    heightLabel->installEventFilter(this);
    showIcons();
}

void LayerControlListItem::setLayerInfo(const LayerInfo& info)
{
    mLayerInfo = info;
    showName();
    showHeight();
    showIcons();
}

void LayerControlListItem::showName()
{
    nameLabel->setText(QStringLiteral("%1:%2").arg(mLayerInfo.id).arg(mLayerInfo.name));
    nameLineEdit->hide();
    nameLabel->show();
}

void LayerControlListItem::showHeight()
{
    heightLabel->setText(QString::number(mLayerInfo.height, 'f', 2));
    heightDoubleSpinBox->hide();
    heightLabel->show();
}

void LayerControlListItem::showIcons()
{
    visiblePushButton->setIcon(layerRowIcon(mLayerInfo.visible ? "visible.svg" : "invisible.svg"));
    lockPushButton->setIcon(layerRowIcon(mLayerInfo.locked ? "lock.svg" : "unlock.svg"));
}

bool LayerControlListItem::eventFilter(QObject* obj, QEvent* event)
{
    if ((obj == nameLabel || obj == heightLabel) && event->type() == QEvent::MouseButtonPress) {
        startEditing(obj);
        return true;
    }
    return QWidget::eventFilter(obj, event);
}

void LayerControlListItem::startEditing(QObject* obj)
{
    if (obj == nameLabel) {
        nameLabel->hide();
        nameLineEdit->setText(mLayerInfo.name);
        nameLineEdit->show();
        nameLineEdit->setFocus();
    } else if (obj == heightLabel) {
        heightLabel->hide();
        // The spin box clamps a height above its range.
        heightDoubleSpinBox->setValue(heightLabel->text().toDouble());
        heightDoubleSpinBox->show();
        heightDoubleSpinBox->setFocus();
    }
}

void LayerControlListItem::finishEditing()
{
    QObject* pSender = sender();
    // Hiding the focused editor ends its editing a second time: one edit, one commit.
    if ((pSender == nameLineEdit && nameLineEdit->isHidden())
        || (pSender == heightDoubleSpinBox && heightDoubleSpinBox->isHidden()))
        return;
    if (pSender == nameLineEdit) {
        mLayerInfo.name = nameLineEdit->text();
        showName();
    } else if (pSender == heightDoubleSpinBox) {
        mLayerInfo.height = heightDoubleSpinBox->value();
        showHeight();
    }
    emit updateRequested();
}

void LayerControlListItem::on_visiblePushButton_clicked()
{
    mLayerInfo.visible = !mLayerInfo.visible;
    showIcons();
    emit updateRequested();
}

void LayerControlListItem::on_lockPushButton_clicked()
{
    mLayerInfo.locked = !mLayerInfo.locked;
    showIcons();
    emit updateRequested();
}

void LayerControlListItem::on_deletePushButton_clicked()
{
    UiPrompt::Message box;
    box.kind = UiPrompt::Kind::Warning;
    box.parent = this;
    box.title = layerRowTr("确认");
    box.text = layerRowTr("删除该层以及所有该层面域？");
    box.buttons = QMessageBox::Yes | QMessageBox::No;
    // A box closed or not shown answers No: nothing is deleted unasked.
    box.defaultButton = QMessageBox::No;
    if (UiPrompt::message(box) != QMessageBox::Yes)
        return;
    emit deleteRequested();
    emit updateRequested();
}
