#include "VELK_WIN/common/UiPrompt.h"

#include "VELK_WIN/settings/CustomMessageBox.h"

#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonValue>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QFileDialog>

namespace UiPromptState {

UiPrompt::MessageAnswerer gMessageAnswerer;
UiPrompt::FileAnswerer gFileAnswerer;

// The window's box on its way through the seam, so the box shown keeps its
// default button. Cleared while a box is open, so boxes raised from its event
// loop take the ordinary path.
thread_local const UiPrompt::Message* tpBoxInSeam = nullptr;

class BoxInSeam
{
public:
    explicit BoxInSeam(const UiPrompt::Message* pBox)
        : mpPrevious(tpBoxInSeam)
    {
        tpBoxInSeam = pBox;
    }
    ~BoxInSeam() { tpBoxInSeam = mpPrevious; }
    BoxInSeam(const BoxInSeam&) = delete;
    BoxInSeam& operator=(const BoxInSeam&) = delete;

private:
    const UiPrompt::Message* mpPrevious;
};

// A modal box on a platform without a screen would wait for ever, and a
// widget off the GUI thread is not allowed.
bool canShowWindows()
{
    const QString strPlatform = QGuiApplication::platformName();
    if (strPlatform.isEmpty() || strPlatform == QLatin1String("offscreen") || strPlatform == QLatin1String("minimal"))
        return false;
    const QCoreApplication* pApp = QCoreApplication::instance();
    return pApp && QThread::currentThread() == pApp->thread();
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

UiPrompt::Kind kindOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information: return UiPrompt::Kind::Information;
    case QMessageBox::Warning: return UiPrompt::Kind::Warning;
    case QMessageBox::Critical: return UiPrompt::Kind::Critical;
    case QMessageBox::Question: return UiPrompt::Kind::Question;
    case QMessageBox::NoIcon: break;
    }
    return UiPrompt::Kind::Custom;
}

MessageSeam::Message seamMessage(const UiPrompt::Message& box)
{
    MessageSeam::Message message;
    message.title = box.title;
    message.text = box.text;
    message.icon = iconOf(box.kind);
    message.buttons = box.buttons;
    message.parent = box.parent;
    return message;
}

int showMessage(const MessageSeam::Message& message, QMessageBox::StandardButton defaultButton)
{
    if (message.icon == QMessageBox::NoIcon) {
        CustomMessageBox dialog(message.title, message.text, message.buttons, message.parent);
        if (!message.windowIcon.isEmpty())
            dialog.setWindowIcon(QIcon(message.windowIcon));
        return dialog.exec();
    }
    QMessageBox dialog(message.icon, message.title, message.text, message.buttons, message.parent);
    if (!message.windowIcon.isEmpty())
        dialog.setWindowIcon(QIcon(message.windowIcon));
    if (defaultButton != QMessageBox::NoButton)
        dialog.setDefaultButton(defaultButton);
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
    return MessageSeam::popupsAllowedBy(gJsonConfig.value(QStringLiteral("__allowspopup")));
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

int present(const MessageSeam::Message& message)
{
    const Message* pBox = UiPromptState::tpBoxInSeam;
    Message answered;
    answered.buttons = message.buttons;
    if (pBox)
        answered.defaultButton = pBox->defaultButton;
    if (UiPromptState::gMessageAnswerer) {
        // A box of the libraries, answered like the window's own.
        answered.kind = UiPromptState::kindOf(message.icon);
        answered.parent = message.parent;
        answered.title = message.title;
        answered.text = message.text;
        return UiPromptState::gMessageAnswerer(answered);
    }
    if (!popupsAllowed() || !UiPromptState::canShowWindows())
        return confirmingAnswer(answered);
    const UiPromptState::BoxInSeam open(nullptr);
    return UiPromptState::showMessage(message, answered.defaultButton);
}

int message(const Message& box)
{
    if (UiPromptState::gMessageAnswerer)
        return UiPromptState::gMessageAnswerer(box);
    const UiPromptState::BoxInSeam inSeam(&box);
    if (!popupsAllowed()) {
        if (box.optional)
            return confirmingAnswer(box);
        // A box the user must see, even where the seam shows none.
        return present(UiPromptState::seamMessage(box));
    }
    const int answer = MessageSeam::exec(UiPromptState::seamMessage(box));
    // Nothing shown (no handler and no interface to show it).
    return answer == QMessageBox::NoButton ? confirmingAnswer(box) : answer;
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
