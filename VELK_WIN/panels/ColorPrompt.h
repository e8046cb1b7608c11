#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtGui/QColor>
#include <QtCore/QString>

#include <functional>

class QWidget;

// The colour chooser of the panels, answerable by tests like the file
// choosers of UiPrompt. Without an answerer it shows QColorDialog modally;
// on a platform without a screen it shows nothing and answers an invalid
// colour (a cancelled choice).
namespace ColorPrompt {

struct Request
{
    QWidget* parent = nullptr;
    QColor initial;
    QString title;
    bool showAlpha = false;
};

using Answerer = std::function<QColor(const Request&)>;

// The chosen colour; invalid when the choice was cancelled.
VELK_WIN_EXPORT QColor getColor(const Request& request);
// Installs the answerer (an empty one restores the dialog); answers the previous one.
VELK_WIN_EXPORT Answerer setAnswerer(Answerer answerer);

} // namespace ColorPrompt
