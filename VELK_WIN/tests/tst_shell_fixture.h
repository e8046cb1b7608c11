#pragma once

// Small fixtures shared by the tests of the user-interface library: a
// recorder for the message seam, a capture of standard output, and the test
// plug-in libraries copied into a folder.

#include "VELK_WIN/common/UiPrompt.h"

#include "platform/velksupport/JsonConfig.h"
#include "platform/velksupport/UserRegistry.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace ShellTest {

// Answers every box of the seam and keeps what was asked.
class MessageRecorder
{
public:
    explicit MessageRecorder(int nAnswer = QMessageBox::Ok)
        : mnAnswer(nAnswer)
    {
        mPrevious = UiPrompt::setMessageAnswerer([this](const UiPrompt::Message& box) {
            messages.append(box);
            return mnAnswer;
        });
    }
    ~MessageRecorder() { UiPrompt::setMessageAnswerer(mPrevious); }

    QStringList texts() const
    {
        QStringList result;
        for (const UiPrompt::Message& box : messages)
            result << box.text;
        return result;
    }

    QList<UiPrompt::Message> messages;

private:
    int mnAnswer;
    UiPrompt::MessageAnswerer mPrevious;
};

// Everything written to standard output while it lives (C stdio included).
class StdoutCapture
{
public:
    StdoutCapture()
    {
        mFile.open();
        std::fflush(stdout);
        mnSaved = dup(STDOUT_FILENO);
        dup2(mFile.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }

    QString text()
    {
        restore();
        mFile.seek(0);
        return QString::fromUtf8(mFile.readAll());
    }

private:
    void restore()
    {
        if (mnSaved < 0)
            return;
        std::fflush(stdout);
        dup2(mnSaved, STDOUT_FILENO);
        close(mnSaved);
        mnSaved = -1;
    }

    QTemporaryFile mFile;
    int mnSaved = -1;
};

// Copies a built library into a folder under a file name of the test's choice.
inline bool copyLibrary(const QString& strBuilt, const QString& strFolder, const QString& strFileName)
{
    QDir().mkpath(strFolder);
    const QString strTarget = strFolder + QLatin1Char('/') + strFileName;
    QFile::remove(strTarget);
    return QFile::copy(strBuilt, strTarget);
}

inline void clearRegistry()
{
    QFile::remove(UserRegistry::filePath());
}

inline void writeFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray readFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ShellTest
