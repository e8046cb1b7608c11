#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <mutex>

// The file sink of VelkLogger: writes "<base>_<n>.log" in one folder and moves
// on to file n + 1 before a record would take the open file past the maximum
// size (0: never). Each new file starts with the UTF-8 byte-order mark. Files
// are never deleted here. Calls are serialised by the base class's mutex.
class VELK_DB_EXPORT VelkRotatingFileSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    static constexpr quint64 kDefaultMaxFileSize = 209715200;   // 200 MiB

    // Opens file number 1 (or the first later file below the limit); throws
    // spdlog's exception when it cannot be opened.
    VelkRotatingFileSink(const QString& folder, const QString& baseName, quint64 maxFileSize = kDefaultMaxFileSize);

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

private:
    void openFile(int index);
    bool holdsRecords() const;

    QString msFolder;
    QString msBaseName;
    quint64 mMaxFileSize = kDefaultMaxFileSize;
    qint32 mCurrentIndex = 0;
    qint64 mCurrentSize = 0;
    spdlog::details::file_helper mFile;
};
