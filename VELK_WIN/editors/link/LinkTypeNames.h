#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

// What the link windows share: the link types they offer and the window
// settings read from the configuration.
namespace LinkTypeNames {

// The plug-in's list when its network hooks supply one; else the network's
// link types, or the built-in ten when it has none, each in the form the
// open network stores.
QStringList offered();

// True when "__language" names a language other than Chinese.
bool otherLanguage();

// Size in pixels divided by the screen scaling, truncated.
int scaled(int pixels);

// The refusal of a typed link length of 0 or less.
QString nonPositiveLengthText();

// Shortest decimal form, up to 6 significant digits.
QString shortNumber(double value);

} // namespace LinkTypeNames
