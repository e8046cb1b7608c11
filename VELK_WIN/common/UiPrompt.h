#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VELK_DB/log/MessageSeam.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

#include <functional>

class QWidget;

// The window code's way to the one message seam (MessageSeam), and the seam
// for file and folder choosers. A message box goes to the seam, whose handler
// shows it: the main window installs `present` as that handler, so library
// code and the window reach the user through the same path. A box that
// "__allowspopup" suppresses is not shown and answers as confirmed. Tests
// install answerers (here for the window's boxes and choosers, or the seam's
// handler), so nothing blocks; on a platform without a screen (offscreen,
// minimal) a box or chooser that no answerer takes is not shown either and
// gets the confirming answer (empty for a chooser).
namespace UiPrompt {

enum class Kind
{
    Information,
    Warning,
    Critical,
    Question,
    // The system's own box (CustomMessageBox): no icon, the table's button texts.
    Custom,
};

struct Message
{
    Kind kind = Kind::Information;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // The answer when the box is not shown; NoButton: the first of Yes, Ok
    // among the buttons (else the first button).
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Optional boxes (not errors the user must see) honour "__allowspopup";
    // a box that must be seen is shown even when the seam suppresses boxes.
    bool optional = true;
};

// Answers a box instead of showing it: the QMessageBox::StandardButton pressed.
using MessageAnswerer = std::function<int(const Message&)>;

// Asks the answerer, else hands the box to the message seam; answers the
// button pressed (the confirming answer when nothing was shown).
VELK_WIN_EXPORT int message(const Message& box);
VELK_WIN_EXPORT int information(QWidget* pParent, const QString& strTitle, const QString& strText,
                                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
VELK_WIN_EXPORT int warning(QWidget* pParent, const QString& strTitle, const QString& strText,
                            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
VELK_WIN_EXPORT int critical(QWidget* pParent, const QString& strTitle, const QString& strText,
                             QMessageBox::StandardButtons buttons = QMessageBox::Ok);
VELK_WIN_EXPORT int custom(QWidget* pParent, const QString& strTitle, const QString& strText,
                           QMessageBox::StandardButtons buttons);

// False when the configuration holds "__allowspopup" with a value that is
// neither null nor true.
VELK_WIN_EXPORT bool popupsAllowed();

// The answer a box gets when it is not shown.
VELK_WIN_EXPORT int confirmingAnswer(const Message& box);

// Installs the answerer (an empty one restores the real boxes); answers the previous one.
VELK_WIN_EXPORT MessageAnswerer setMessageAnswerer(MessageAnswerer answerer);

// Shows a box of the message seam: with its icon and window icon, or the
// system's own box (no icon, the table's button texts) when it has no icon.
// An installed answerer answers it instead; not shown while "__allowspopup"
// switches boxes off, on a platform without a screen or off the GUI thread:
// then the confirming answer. The main window installs this as the seam's
// handler; the GUI interface's own box (execCustomMessageBox) shows through it.
VELK_WIN_EXPORT int present(const MessageSeam::Message& message);

enum class ChooserKind
{
    OpenFile,
    SaveFile,
    ExistingDirectory,
};

struct FileRequest
{
    ChooserKind kind = ChooserKind::OpenFile;
    QWidget* parent = nullptr;
    QString caption;
    QString dir;
    QString filter;
    QString selectedFilter;
};

// Answers a chooser instead of showing it: the chosen path, empty for none.
using FileAnswerer = std::function<QString(const FileRequest&)>;

VELK_WIN_EXPORT QString openFileName(QWidget* pParent, const QString& strCaption, const QString& strDir,
                                     const QString& strFilter, QString* pSelectedFilter = nullptr);
VELK_WIN_EXPORT QString saveFileName(QWidget* pParent, const QString& strCaption, const QString& strDir,
                                     const QString& strFilter, QString* pSelectedFilter = nullptr);
VELK_WIN_EXPORT QString existingDirectory(QWidget* pParent, const QString& strCaption, const QString& strDir);

VELK_WIN_EXPORT FileAnswerer setFileAnswerer(FileAnswerer answerer);

} // namespace UiPrompt
