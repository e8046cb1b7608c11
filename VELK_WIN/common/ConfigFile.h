#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Reading and writing "config.json" of the program folder. The file holds
// database passwords: it is written whole, indented, through a save file
// (a crash leaves the old file), owner read-write only, and its contents never
// reach a log. A file that exists but is not a JSON object is the user's
// unparsed text: it is copied aside and never replaced by a partial object.
namespace ConfigFile {

enum class State
{
    Missing,
    Unreadable,   // exists, cannot be opened
    Unparsed,     // opened, not a JSON object
    Parsed,
};

struct Contents
{
    State state = State::Missing;
    QJsonObject object;   // empty unless Parsed
};

// The configuration file of the program folder (the base folder).
VELK_WIN_EXPORT QString path();

VELK_WIN_EXPORT Contents read(const QString& strPath);

// Writes the object whole. False, with the file left as it is, when the file
// holds unparsed text (a copy is kept beside it first) or cannot be written.
VELK_WIN_EXPORT bool write(const QString& strPath, const QJsonObject& object);

// Writes gJsonConfig's copy into the program folder's file (the tool-bar
// switches and the models use it).
VELK_WIN_EXPORT bool writeConfig(const QJsonObject& object);

// Keeps unparsed text beside the file as "<file>.unparsed" (or, when that
// copy holds other text, "<file>.unparsed-<time>"); owner read-write only.
// Answers the copy's path, empty when nothing could be kept.
VELK_WIN_EXPORT QString keepUnparsedCopy(const QString& strPath);

// A key holds true when it is present, not null, and true as a bool.
VELK_WIN_EXPORT bool holdsTrue(const QJsonObject& config, const QString& strKey);

// The interface language is not Chinese: gJsonConfig's "__language" holds a
// non-empty text other than "zh_CN". Windows then take their wider layouts.
VELK_WIN_EXPORT bool otherLanguage();

} // namespace ConfigFile
