#include "VELK_WIN/common/UiPrompt.h"

#include "VELK_WIN/settings/CustomMessageBox.h"

#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QJsonValue>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>

namespace UiPromptState {

UiPrompt::MessageAnswerer gMessageAnswerer;
UiPrompt::FileAnswerer gFileAnswerer;

// A modal box on a platform without a screen would wait for ever.
bool canShowWindows()
{
    const QString strPlatform = QGuiApplication::platformName();
    return !strPlatform.isEmpty() && strPlatform != QLatin1String("offscreen")
           && strPlatform != QLatin1String("minimal");
}

QMessageBox::Icon iconOf(UiPrompt::Kind kind)
{
    switch (kind) {
    case UiPrompt::Kind::Information: return QMessageBox::Information;
    case UiPrompt::Kind::Warning: return QMessageBox::Warning;
    case UiPrompt::Kind::Critical: return QMessageBox::Critical;
    case UiPrompt::Kind::Question: return QMessageBox::Question;
    case UiPrompt::Kind::Custom: break;
    }
    return QMessageBox::NoIcon;
}

int showMessage(const UiPrompt::Message& box)
{
    if (box.kind == UiPrompt::Kind::Custom) {
        CustomMessageBox dialog(box.title, box.text, box.buttons, box.parent);
        return dialog.exec();
    }
    QMessageBox dialog(iconOf(box.kind), box.title, box.text, box.buttons, box.parent);
    if (box.defaultButton != QMessageBox::NoButton)
        dialog.setDefaultButton(box.defaultButton);
    return dialog.exec();
}

QString showChooser(const UiPrompt::FileRequest& request, QString* pSelectedFilter)
{
    QString strSelected = request.selectedFilter;
    QString strPath;
    switch (request.kind) {
    case UiPrompt::ChooserKind::OpenFile:
        strPath = QFileDialog::getOpenFileName(request.parent, request.caption, request.dir, request.filter, &strSelected);
        break;
    case UiPrompt::ChooserKind::SaveFile:
        strPath = QFileDialog::getSaveFileName(request.parent, request.caption, request.dir, request.filter, &strSelected);
        break;
    case UiPrompt::ChooserKind::ExistingDirectory:
        strPath = QFileDialog::getExistingDirectory(request.parent, request.caption, request.dir);
        break;
    }
    if (pSelectedFilter)
        *pSelectedFilter = strSelected;
    return strPath;
}

QString choose(UiPrompt::FileRequest request, QString* pSelectedFilter)
{
    if (gFileAnswerer)
        return gFileAnswerer(request);
    if (!canShowWindows())
        return QString();
    return showChooser(request, pSelectedFilter);
}

} // namespace UiPromptState

namespace UiPrompt {

bool popupsAllowed()
{
    const QJsonValue value = gJsonConfig.value(QStringLiteral("__allowspopup"));
    return value.isUndefined() || value.isNull() || (value.isBool() && value.toBool());
}

int confirmingAnswer(const Message& box)
{
    if (box.defaultButton != QMessageBox::NoButton)
        return box.defaultButton;
    for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::Ok}) {
        if (box.buttons.testFlag(button))
            return button;
    }
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (box.buttons & bit)
            return bit;
    }
    // A box without buttons shows Ok.
    return QMessageBox::Ok;
}

int message(const Message& box)
{
    if (UiPromptState::gMessageAnswerer)
        return UiPromptState::gMessageAnswerer(box);
    if ((box.optional && !popupsAllowed()) || !UiPromptState::canShowWindows())
        return confirmingAnswer(box);
    return UiPromptState::showMessage(box);
}

namespace {

int messageOfKind(Kind kind, QWidget* pParent, const QString& strTitle, const QString& strText,
                  QMessageBox::StandardButtons buttons)
{
    Message box;
    box.kind = kind;
    box.parent = pParent;
    box.title = strTitle;
    box.text = strText;
    box.buttons = buttons;
    return message(box);
}

} // namespace

int information(QWidget* pParent, const QString& strTitle, const QString& strText, QMessageBox::StandardButtons buttons)
{
    return messageOfKind(Kind::Information, pParent, strTitle, strText, buttons);
}

int warning(QWidget* pParent, const QString& strTitle, const QString& strText, QMessageBox::StandardButtons buttons)
{
    return messageOfKind(Kind::Warning, pParent, strTitle, strText, buttons);
}

int critical(QWidget* pParent, const QString& strTitle, const QString& strText, QMessageBox::StandardButtons buttons)
{
    return messageOfKind(Kind::Critical, pParent, strTitle, strText, buttons);
}

int custom(QWidget* pParent, const QString& strTitle, const QString& strText, QMessageBox::StandardButtons buttons)
{
    return messageOfKind(Kind::Custom, pParent, strTitle, strText, buttons);
}

MessageAnswerer setMessageAnswerer(MessageAnswerer answerer)
{
    MessageAnswerer previous = std::move(UiPromptState::gMessageAnswerer);
    UiPromptState::gMessageAnswerer = std::move(answerer);
    return previous;
}

QString openFileName(QWidget* pParent, const QString& strCaption, const QString& strDir, const QString& strFilter,
                     QString* pSelectedFilter)
{
    return UiPromptState::choose({ChooserKind::OpenFile, pParent, strCaption, strDir, strFilter,
                                  pSelectedFilter ? *pSelectedFilter : QString()},
                                 pSelectedFilter);
}

QString saveFileName(QWidget* pParent, const QString& strCaption, const QString& strDir, const QString& strFilter,
                     QString* pSelectedFilter)
{
    return UiPromptState::choose({ChooserKind::SaveFile, pParent, strCaption, strDir, strFilter,
                                  pSelectedFilter ? *pSelectedFilter : QString()},
                                 pSelectedFilter);
}

QString existingDirectory(QWidget* pParent, const QString& strCaption, const QString& strDir)
{
    return UiPromptState::choose({ChooserKind::ExistingDirectory, pParent, strCaption, strDir, QString(), QString()},
                                 nullptr);
}

FileAnswerer setFileAnswerer(FileAnswerer answerer)
{
    FileAnswerer previous = std::move(UiPromptState::gFileAnswerer);
    UiPromptState::gFileAnswerer = std::move(answerer);
    return previous;
}

} // namespace UiPrompt
