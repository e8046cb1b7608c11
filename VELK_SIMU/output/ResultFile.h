#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Shared forms of the result files: each file is collected in memory and
// written whole (a crash or a failed write leaves the old file), in UTF-8;
// numbers never read "inf" or "nan"; element names cannot lead a file out of
// its result folder; text fields that hold a separator are quoted.
class VELK_SIMU_EXPORT ResultFile
{
public:
    explicit ResultFile(QString path);

    void write(const QString& text) { mText += text; }
    ResultFile& operator<<(const QString& text)
    {
        mText += text;
        return *this;
    }
    // Writes the whole file; false, with an error in the log, when it cannot.
    bool commit();
    const QString& path() const { return msPath; }

    // folder + prefix word + name + "(ID<id>)" + ".csv", with a safe name.
    static QString elementPath(const QString& folder, const QString& prefix, const QString& name, long id);
    // folder + prefix word + name + ".csv" (names without an id), with a safe name.
    static QString namedPath(const QString& folder, const QString& prefix, const QString& name);
    // The name with path separators and control characters replaced by "_",
    // and a name made only of dots replaced, so it stays one file name.
    static QString safeName(const QString& name);
    // A CSV field: quoted, with inner quotes doubled, when it holds a comma,
    // a quote or a line break.
    static QString csvField(const QString& text);
    // The header word, with a final "\n" added when it has none.
    static QString headerLine(const QString& word);
    // Fields joined by "," and ended by "\n" (fields are inserted as they are).
    static QString row(const QStringList& fields);
    // Fixed-point text with `decimals` decimals; 0 for a value that is not finite.
    static QString fixed(double value, int decimals);
    // Creates the folder and its missing parents, owner-writable only
    // (never world-writable); false when it cannot be made.
    static bool makeFolder(const QString& path);
    // a / b, or 0 when b is 0 or the quotient is not finite.
    static double ratio(double a, double b);
    // Appends text to a file (the trace files grow per batch); false on failure.
    static bool append(const QString& path, const QString& text);

private:
    QString msPath;
    QString mText;
};
