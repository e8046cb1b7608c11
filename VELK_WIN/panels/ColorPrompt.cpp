#include "VELK_WIN/panels/ColorPrompt.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QColorDialog>

#include <utility>

namespace {

ColorPrompt::Answerer& colorPromptAnswerer()
{
    static ColorPrompt::Answerer answerer;
    return answerer;
}

} // namespace

QColor ColorPrompt::getColor(const Request& request)
{
    if (colorPromptAnswerer())
        return colorPromptAnswerer()(request);
    // A modal dialog on a platform without a screen would wait for ever.
    const QString strPlatform = QGuiApplication::platformName();
    if (strPlatform.isEmpty() || strPlatform == QLatin1String("offscreen") || strPlatform == QLatin1String("minimal"))
        return QColor();
    QColorDialog dialog(request.initial, request.parent);
    dialog.setWindowTitle(request.title);
    dialog.setOption(QColorDialog::ShowAlphaChannel, request.showAlpha);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

ColorPrompt::Answerer ColorPrompt::setAnswerer(Answerer answerer)
{
    return std::exchange(colorPromptAnswerer(), std::move(answerer));
}
