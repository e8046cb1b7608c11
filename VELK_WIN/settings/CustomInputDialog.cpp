#include "VELK_WIN/settings/CustomInputDialog.h"

#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace {

constexpr int kInputDialogOkText = 856;
constexpr int kInputDialogCancelText = 857;

CustomInputDialog::Answerer& inputDialogAnswerer()
{
    static CustomInputDialog::Answerer answerer;
    return answerer;
}

} // namespace

CustomInputDialog::CustomInputDialog(Kind kind, QWidget* parent)
    : QDialog(parent)
    , mKind(kind)
{
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    mpLabel = new QLabel(this);
    mpLabel->setObjectName(QStringLiteral("lblInput"));
    layout->addWidget(mpLabel);
    if (kind == RealKind) {
        mpSpinBox = new QDoubleSpinBox(this);
        mpSpinBox->setObjectName(QStringLiteral("spbInput"));
        mpSpinBox->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        layout->addWidget(mpSpinBox);
    } else {
        mpLineEdit = new QLineEdit(this);
        mpLineEdit->setObjectName(QStringLiteral("leInput"));
        layout->addWidget(mpLineEdit);
    }
    if (kind == TextAndChoiceKind) {
        mpChoiceLabel = new QLabel(this);
        mpChoiceLabel->setObjectName(QStringLiteral("lblChoice"));
        mpChoice = new QComboBox(this);
        mpChoice->setObjectName(QStringLiteral("cbxChoice"));
        layout->addWidget(mpChoiceLabel);
        layout->addWidget(mpChoice);
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(uiTextTable()[kInputDialogOkText], this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(uiTextTable()[kInputDialogCancelText], this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CustomInputDialog* CustomInputDialog::shared(Kind kind, QWidget* parent)
{
    // One per kind; a parent that goes away takes its dialog with it, and the
    // next use makes a new one.
    static QPointer<CustomInputDialog> dialogs[3];
    QPointer<CustomInputDialog>& dialog = dialogs[kind];
    if (!dialog)
        dialog = new CustomInputDialog(kind, parent);
    return dialog;
}

CustomInputDialog* CustomInputDialog::instance(QWidget* parent)
{
    return shared(TextKind, parent);
}

CustomInputDialog* CustomInputDialog::instanceWithReal(QWidget* parent)
{
    return shared(RealKind, parent);
}

CustomInputDialog* CustomInputDialog::instanceWithChoice(QWidget* parent)
{
    return shared(TextAndChoiceKind, parent);
}

CustomInputDialog::Answerer CustomInputDialog::setAnswerer(Answerer answerer)
{
    Answerer previous = inputDialogAnswerer();
    inputDialogAnswerer() = std::move(answerer);
    return previous;
}

void CustomInputDialog::setLabelAndText(QString label, QString text)
{
    mpLabel->setText(label);
    setText(text);
}

void CustomInputDialog::setTextAndChoices(QString label, QString text, QString choiceLabel, QList<int> choices,
                                          int selected)
{
    setLabelAndText(label, text);
    if (!mpChoice)
        return;
    mpChoiceLabel->setText(choiceLabel);
    mpChoice->clear();
    for (int choice : choices) {
        const QString item = QString::number(choice);
        if (mpChoice->findText(item) < 0)
            mpChoice->addItem(item);
    }
    const int index = mpChoice->findText(QString::number(selected));
    if (index >= 0)
        mpChoice->setCurrentIndex(index);
}

void CustomInputDialog::setLabelAndValue(QString label, double value)
{
    mpLabel->setText(label);
    if (mpSpinBox)
        mpSpinBox->setValue(value);
}

QString CustomInputDialog::text() const
{
    return mpLineEdit ? mpLineEdit->text() : QString();
}

QString CustomInputDialog::choiceText() const
{
    return mpChoice ? mpChoice->currentText() : QString();
}

double CustomInputDialog::value() const
{
    return mpSpinBox ? mpSpinBox->value() : 0.0;
}

void CustomInputDialog::setText(const QString& text)
{
    if (mpLineEdit)
        mpLineEdit->setText(text);
}

void CustomInputDialog::setChoiceText(const QString& text)
{
    if (mpChoice)
        mpChoice->setCurrentIndex(mpChoice->findText(text));
}

int CustomInputDialog::ask()
{
    if (inputDialogAnswerer()) {
        const int result = inputDialogAnswerer()(*this) ? QDialog::Accepted : QDialog::Rejected;
        setResult(result);
        return result;
    }
    return exec();
}
