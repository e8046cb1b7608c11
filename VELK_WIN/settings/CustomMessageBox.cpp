#include "VELK_WIN/settings/CustomMessageBox.h"

#include "VELK_WIN/common/UiTextTable.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {

constexpr int kYesText = 390;
constexpr int kNoText = 391;
constexpr int kCancelText = 486;
constexpr int kOkText = 742;

} // namespace

CustomMessageBox::CustomMessageBox(QString title, QString text, QMessageBox::StandardButtons buttons, QWidget* parent)
    : QMessageBox(parent)
{
    setWindowTitle(title);
    setText(text);
    setStandardButtons(buttons);
    const QString* pTexts = uiTextTable();
    const std::pair<QMessageBox::StandardButton, int> labels[] = {
        {QMessageBox::Yes, kYesText}, {QMessageBox::No, kNoText}, {QMessageBox::Cancel, kCancelText}, {QMessageBox::Ok, kOkText}};
    for (const auto& [standardButton, nText] : labels) {
        if (QAbstractButton* pButton = button(standardButton))
            pButton->setText(pTexts[nText]);
    }
    // A box without buttons shows one Ok button, labelled like the others.
    if (QMessageBox::buttons().isEmpty())
        addButton(QMessageBox::Ok)->setText(pTexts[kOkText]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setAttribute(Qt::WA_ShowModal, true);
}
