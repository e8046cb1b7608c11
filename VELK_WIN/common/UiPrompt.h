#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

#include <functional>

class QWidget;

// The one seam for every modal message, question and file or folder chooser
// of the user interface. A box that "__allowspopup" suppresses is not shown
// and answers as confirmed. Tests install answerers, so nothing blocks; on a
// platform without a screen (offscreen, minimal) a box or chooser that no
// answerer takes is not shown either and gets the confirming answer (empty
// for a chooser).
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
    // Optional boxes (not errors the user must see) honour "__allowspopup".
    bool optional = true;
};

// Answers a box instead of showing it: the QMessageBox::StandardButton pressed.
using MessageAnswerer = std::function<int(const Message&)>;

// Shows the box (or asks the answerer); answers the button pressed.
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
