#pragma once

// Runs a copy of a program from a temporary program folder, the way the
// launcher's tests start QUOREL and its probes.

#include "platform/velksupport/NativeLibrary.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

namespace LauncherTest {

struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
    QString out;
    QString err;
};

// A temporary program folder holding a copy of the program, its own
// configuration home and whatever libraries a test places in it.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& strProgram)
        : mProgram(mDir.filePath(QFileInfo(strProgram).fileName()))
    {
        QFile::copy(strProgram, mProgram);
        QFile::setPermissions(mProgram, QFile::permissions(strProgram));
    }

    QString path() const { return mDir.path(); }
    QString program() const { return mProgram; }
    QString file(const QString& strName) const { return mDir.filePath(strName); }

    // Places a built library under its Linux name for a Windows library name.
    bool placeLibrary(const QString& strBuilt, const QString& strWindowsName) const
    {
        return QFile::copy(strBuilt, NativeLibrary::pathInFolder(mDir.path(), strWindowsName));
    }

    void writeConfig(const QByteArray& json) const
    {
        QFile file(mDir.filePath(QStringLiteral("config.json")));
        if (file.open(QIODevice::WriteOnly))
            file.write(json);
    }

    QString registry() const
    {
        QFile file(mDir.filePath(QStringLiteral("home/QUOREL/QUOREL.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Starts the program (or the given program line) from this folder and waits for it.
    Run run(const QStringList& arguments, const QProcessEnvironment& extra = QProcessEnvironment(),
            const QString& strProgram = QString(), int nSignalAfterMs = -1) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(QUOREL_BIN_DIR));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), mDir.filePath(QStringLiteral("home")));
        for (const QString& strKey : extra.keys())
            env.insert(strKey, extra.value(strKey));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(mDir.path());
        process.start(strProgram.isEmpty() ? mProgram : strProgram, arguments);
        process.waitForStarted();
        if (nSignalAfterMs >= 0) {
            QTest::qWait(nSignalAfterMs);
            process.terminate();
        }
        Run result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            result.err = QStringLiteral("the program did not end");
            return result;
        }
        result.exitCode = process.exitCode();
        result.status = process.exitStatus();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err += QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private:
    QTemporaryDir mDir;
    QString mProgram;
};

inline QProcessEnvironment environment(const QString& strKey, const QString& strValue = QStringLiteral("1"))
{
    QProcessEnvironment env;
    env.insert(strKey, strValue);
    return env;
}

} // namespace LauncherTest
