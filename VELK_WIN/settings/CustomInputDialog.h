#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// The shared input dialog of the editors: a label over a line edit (kind 0),
// a real-number spin box (kind 1), or a line edit followed by a second label
// and a drop-down (kind 2); "确定" accepts, "取消" rejects. One instance per
// kind, made on first use and kept for the process. Callers ask through
// ask(), which an installed answerer answers instead of showing the dialog,
// so no headless run or test blocks.
class VELK_WIN_EXPORT CustomInputDialog : public QDialog
{
    Q_OBJECT

public:
    enum Kind
    {
        TextKind = 0,
        RealKind = 1,
        TextAndChoiceKind = 2,
    };

    // Answers instead of the user: may fill the dialog's fields, returns
    // whether the dialog counts as accepted.
    using Answerer = std::function<bool(CustomInputDialog&)>;

    static CustomInputDialog* instance(QWidget* parent);
    static CustomInputDialog* instanceWithReal(QWidget* parent);
    static CustomInputDialog* instanceWithChoice(QWidget* parent);
    // The same shared dialogs under the names the editors' callers use.
    static CustomInputDialog* numberInstance(QWidget* parent) { return instanceWithReal(parent); }
    static CustomInputDialog* choiceInstance(QWidget* parent) { return instanceWithChoice(parent); }
    // Installs the answerer (an empty one restores the real dialog); answers the previous one.
    static Answerer setAnswerer(Answerer answerer);

    Kind kind() const { return mKind; }
    void setLabelAndText(QString label, QString text);
    // Label, text and second label; the drop-down lists the integers once
    // each, replacing earlier choices, and selects the one equal to
    // selected when listed (else the first stays selected).
    void setTextAndChoices(QString label, QString text, QString choiceLabel, QList<int> choices, int selected);
    void setLabelsAndChoices(QString label, QString text, QString choiceLabel, QList<int> choices, int selected)
    {
        setTextAndChoices(label, text, choiceLabel, choices, selected);
    }
    void setLabelAndValue(QString label, double value);
    QString text() const;
    QString choiceText() const;
    double value() const;
    // Test and answerer access to the editable fields.
    void setText(const QString& text);
    void setChoiceText(const QString& text);

    // The answerer's verdict, else exec().
    int ask();

private:
    CustomInputDialog(Kind kind, QWidget* parent);
    static CustomInputDialog* shared(Kind kind, QWidget* parent);

    Kind mKind;
    QLabel* mpLabel = nullptr;
    QLineEdit* mpLineEdit = nullptr;
    QDoubleSpinBox* mpSpinBox = nullptr;
    QLabel* mpChoiceLabel = nullptr;
    QComboBox* mpChoice = nullptr;
};
