#include "VELK_WIN/editors/detector/DetectorEditorTools.h"
#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/ScreenScaling.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace DetectorEditorTools {

namespace {

constexpr double kDetectorKmhPerMetrePerSecond = 3.6;

void addDetectorField(QWidget* form, QGridLayout* grid, const Field& field, int row, int column, bool properties)
{
    if (!field.label)
        return;
    grid->addWidget(new QLabel(QString::fromUtf8(field.label), form), row, column);
    QWidget* widget = nullptr;
    if (field.edit) {
        auto* edit = new QLineEdit(form);
        edit->setReadOnly(properties);
        widget = edit;
    } else {
        widget = new QLabel(form);
    }
    widget->setObjectName(QString::fromLatin1(field.objectName));
    grid->addWidget(widget, row, column + 1);
}

} // namespace

QWidget* buildForm(QMainWindow* window, const QString& formName, const QString& heading,
                   const QList<FieldRow>& rows, bool properties)
{
    auto* form = new QWidget(window);
    form->setObjectName(formName);
    auto* title = new QLabel(heading, form);
    title->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout;
    for (int row = 0; row < rows.count(); ++row) {
        addDetectorField(form, grid, rows.at(row).left, row, 0, properties);
        addDetectorField(form, grid, rows.at(row).right, row, 2, properties);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (!properties) {
        auto* save = new QPushButton(QStringLiteral("确定"), form);
        save->setObjectName(QStringLiteral("btnSave"));
        buttons->addWidget(save);
    }
    auto* cancel = new QPushButton(properties ? QStringLiteral("退出") : QStringLiteral("取消"), form);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    window->setCentralWidget(form);
    return form;
}

void sizeWindow(QMainWindow* window, int width, int height, int wideWidth, int wideHeight, int wideMinimum)
{
    if (wideWidth > 0 && ConfigFile::otherLanguage()) {
        window->resize(int(wideWidth / gScreenScaling), int(wideHeight / gScreenScaling));
        window->setMinimumWidth(int(wideMinimum / gScreenScaling));
        return;
    }
    window->resize(int(width / gScreenScaling), int(height / gScreenScaling));
}

void showRestoring(QMainWindow* window, const QByteArray& geometry)
{
    window->show();
    if (!geometry.isEmpty())
        window->restoreGeometry(geometry);
}

QString text(const QWidget* form, const char* objectName)
{
    const QString name = QString::fromLatin1(objectName);
    if (auto* edit = form->findChild<QLineEdit*>(name))
        return edit->text();
    if (auto* label = form->findChild<QLabel*>(name))
        return label->text();
    return QString();
}

void setText(QWidget* form, const char* objectName, const QString& value)
{
    const QString name = QString::fromLatin1(objectName);
    if (auto* edit = form->findChild<QLineEdit*>(name))
        edit->setText(value);
    else if (auto* label = form->findChild<QLabel*>(name))
        label->setText(value);
}

void clearFields(QWidget* form)
{
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
        edit->clear();
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty())
            label->clear();
    }
}

QString metres(double pixels, char format, int precision)
{
    return QString::number(pixels * RoadItemTools::netScale(), format, precision);
}

double pixelsFromMetres(const QString& metresText)
{
    return metresText.toDouble() / RoadItemTools::netScale();   // not a number reads as 0
}

QString kmh(double pixelsPerSecond)
{
    return QString::number(pixelsPerSecond * kDetectorKmhPerMetrePerSecond * RoadItemTools::netScale(), 'g', 6);
}

double pixelsPerSecondFromKmh(const QString& kmhText)
{
    return kmhText.toDouble() / kDetectorKmhPerMetrePerSecond / RoadItemTools::netScale();
}

void recordUndo(const QString& name, int itemType, long id, void* backup, int operType)
{
    if (!gpScene) {
        ModifiedItem::deleteBackup(itemType, operType, backup);
        return;
    }
    gpScene->appendOper(new OneOper(name, new ModifiedItem{backup, itemType, id, QPointF(), operType}));
}

void forgetInView(QGraphicsItem* item)
{
    if (!gpView || !item)
        return;
    if (gpView->copiedItem() == item)
        gpView->setCopiedItem(nullptr);
    gpView->removeItemInRecentItemList(item);
}

} // namespace DetectorEditorTools
