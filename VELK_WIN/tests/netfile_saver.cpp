// A child program for the interrupted-save tests: opens a network file in an
// offscreen main window, adds a link, prints "ready", runs one file command
// and prints "done ok" or "done failed" with the messages the command gave.
//
//   netfile_saver <command> <network file> <program folder> [save-as target] [file size limit]
//
// command: none | save | saveas | convert | saveloop (saves until killed).
// A file size limit above 0 makes every write past it fail (EFBIG) as on a
// full disk.

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        say(QStringLiteral("usage: netfile_saver <command> <network file> <program folder> [target] [size limit]"));
        return 2;
    }
    const QString command = args.at(1);
    const QString path = args.at(2);
    FileHelper::setBaseDirPath(args.at(3));
    const QString target = args.value(4);
    const qint64 sizeLimit = args.value(5).toLongLong();

    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    std::unique_ptr<VELK> window = std::make_unique<VELK>(nullptr, 1, nullptr, Qt::WindowFlags(), false, QJsonObject());

    // Installed after the window, which puts in a message handler of its own.
    QStringList messages;
    MessageSeam::setHandler([&messages](const MessageSeam::Message& message) {
        messages << message.text;
        return 0;
    });
    UiPrompt::setMessageAnswerer([&messages](const UiPrompt::Message& message) {
        messages << message.text;
        return int(QMessageBox::Ok);
    });
    UiPrompt::setFileAnswerer([target](const UiPrompt::FileRequest&) { return target; });
    window->openFileByPath(path);
    if (!gDB.isOpen()) {
        say(QStringLiteral("open failed"));
        return 3;
    }
    window->setWindowTitle(QStringLiteral("QUOREL--") + path);

    // The edit the save has to carry: one more link.
    QString error;
    Link* record = gNetBuilder.createLink(gDB, QStringLiteral("added before the save"),
                                          {QVector3D(0, 400, 0), QVector3D(150, 400, 0)}, {3.5, 3.5}, error);
    if (!record) {
        say(QStringLiteral("edit failed: ") + error);
        return 3;
    }
    gNet.insertLink(record);
    for (Lane* lane : record->mlLane)
        gNet.insertLane(lane);
    gNetBuilder.wrapLink(record, true);

    if (sizeLimit > 0) {
        // Past the limit a write fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = rlim_t(sizeLimit);
        limit.rlim_max = rlim_t(sizeLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    say(QStringLiteral("ready"));

    bool ok = true;
    if (command == QLatin1String("save")) {
        window->saveNetData(false, false);
    } else if (command == QLatin1String("saveas")) {
        window->saveNetData(true, false);
        ok = gDB.databaseName() == target;
    } else if (command == QLatin1String("convert")) {
        window->updateToDB6();
        ok = gDB.databaseName().endsWith(QLatin1String("_ver6.velk"));
    } else if (command == QLatin1String("saveloop")) {
        for (;;) {
            if (!gpSaveDataWatcherWindow || !gpSaveDataWatcherWindow->saveNet(false))
                say(QStringLiteral("save failed: ") + messages.join(QLatin1Char('|')));
            else
                say(QStringLiteral("saved"));
        }
    }
    ok = ok && messages.isEmpty();
    say(QStringLiteral("open: ") + gDB.databaseName());
    say(QStringLiteral("done %1 %2").arg(ok ? QStringLiteral("ok") : QStringLiteral("failed"),
                                         messages.join(QLatin1Char('|'))));
    // The file work is over; the window's teardown is not what is tested.
    ::_exit(0);
}
