#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QProxyStyle>

// Makes a pop-up menu scrollable (the undo history can be long): scroll bars
// jump to the clicked position with the left and middle button and stop when
// the pointer leaves them; every other hint comes from the base style.
class VELK_WIN_EXPORT MenuScrollableProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
