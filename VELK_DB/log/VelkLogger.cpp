#include "VELK_DB/log/VelkLogger.h"

#include "VELK_DB/log/VelkLogListeners.h"
#include "VELK_DB/log/VelkRotatingFileSink.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/details/thread_pool.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

constexpr size_t kQueueSize = 8192;
constexpr size_t kWorkerThreads = 1;
constexpr int kExpiryDays = 7;
constexpr int kStampLength = 15;   // "yyyyMMdd_HHmmss"
constexpr char kStampFormat[] = "yyyyMMdd_HHmmss";
constexpr char kLineFormat[] = "[{}] [{}] [{}] {}:{} {} | params: {} | msg: {}";

using ConsoleSink = spdlog::sinks::stdout_color_sink_st;

spdlog::level::level_enum libraryLevel(VelkLogLevel level)
{
    switch (level) {
    case DEBUG: return spdlog::level::debug;
    case WARNING: return spdlog::level::warn;
    case ERROR: return spdlog::level::err;
    default: return spdlog::level::info;
    }
}

const char* levelName(VelkLogLevel level)
{
    switch (level) {
    case DEBUG: return "DEBUG";
    case WARNING: return "WARNING";
    case ERROR: return "ERROR";
    default: return "INFO";
    }
}

// Source texts come from the compiler or from Qt; fall back to the local code
// page when they are not UTF-8.
QString decoded(const char* text)
{
    const QString strUtf8 = QString::fromUtf8(text);
    if (strUtf8.contains(QChar::ReplacementCharacter))
        return QString::fromLocal8Bit(text);
    return strUtf8;
}

QString orDefault(const char* text, const char* fallback)
{
    return (text && *text) ? decoded(text) : QString::fromLatin1(fallback);
}

QString lastPathComponent(const QString& strPath)
{
    const int separator = qMax(strPath.lastIndexOf(QLatin1Char('/')), strPath.lastIndexOf(QLatin1Char('\\')));
    const QString strName = strPath.mid(separator + 1);
    return strName.isEmpty() ? strPath : strName;
}

std::string utf8OrDash(const QString& text)
{
    return text.isEmpty() ? std::string("-") : text.toStdString();
}

} // namespace

class VelkLoggerPrivate
{
public:
    std::atomic<VelkLogLevel> minLevel{INFO};
    QString logFilePath;
    std::atomic<bool> consoleOutput{true};
    std::mutex mutex;
    // Read and replaced only through std::atomic_load / std::atomic_exchange.
    std::shared_ptr<spdlog::async_logger> logger;
    std::shared_ptr<spdlog::details::thread_pool> pool;
    std::shared_ptr<VelkRotatingFileSink> fileSink;
    std::shared_ptr<ConsoleSink> consoleSink;
    std::atomic<bool> shutDown{false};

    void releaseOutput()
    {
        std::lock_guard<std::mutex> locker(mutex);
        std::atomic_store(&logger, std::shared_ptr<spdlog::async_logger>());
        // The pool's destructor writes what is still queued and joins the worker.
        pool.reset();
        consoleSink.reset();
        fileSink.reset();
    }
};

VelkLogger& VelkLogger::instance()
{
    static VelkLogger* logger = new VelkLogger;
    return *logger;
}

VelkLogger::VelkLogger()
    : mpImpl(new VelkLoggerPrivate)
{
    try {
        const QString strLogDir = FileHelper::appDir() + QStringLiteral("Log");
        QDir().mkpath(strLogDir);

        // Whole seconds: the stamp in the file name is the start time.
        const QDateTime startTime = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
        mpImpl->logFilePath = QDir(strLogDir).filePath(startTime.toString(QLatin1String(kStampFormat))
                                                       + QStringLiteral("_1.log"));
        if (QDir(strLogDir).exists())
            removeExpiredLogFiles(strLogDir, startTime);

        QString strBaseName = QFileInfo(mpImpl->logFilePath).completeBaseName();
        const int underscore = strBaseName.lastIndexOf(QLatin1Char('_'));
        if (underscore > 0)
            strBaseName.truncate(underscore);

        auto fileSink = std::make_shared<VelkRotatingFileSink>(strLogDir, strBaseName);
        auto consoleSink = std::make_shared<ConsoleSink>();
        consoleSink->set_level(mpImpl->consoleOutput ? spdlog::level::trace : spdlog::level::off);
        auto pool = std::make_shared<spdlog::details::thread_pool>(kQueueSize, kWorkerThreads, [] {}, [] {});
        const std::string name = "VelkLogger_" + std::to_string(reinterpret_cast<quintptr>(mpImpl));
        auto logger = std::make_shared<spdlog::async_logger>(name, spdlog::sinks_init_list{fileSink, consoleSink},
                                                             pool, spdlog::async_overflow_policy::block);
        logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(
            "%v", spdlog::pattern_time_type::local, std::string("\r\n")));
        logger->set_level(libraryLevel(mpImpl->minLevel));
        logger->flush_on(spdlog::level::warn);

        std::lock_guard<std::mutex> locker(mpImpl->mutex);
        mpImpl->fileSink = fileSink;
        mpImpl->consoleSink = consoleSink;
        mpImpl->pool = pool;
        std::atomic_store(&mpImpl->logger, logger);
    } catch (...) {
        // Runs on without output: levels still answer, records are dropped.
        mpImpl->releaseOutput();
    }
}

VelkLogger::~VelkLogger()
{
    shutdownForProcessExit();
    delete mpImpl;
}

void VelkLogger::removeExpiredLogFiles(const QString& folder, const QDateTime& startTime)
{
    const QDateTime cutOff = startTime.addDays(-kExpiryDays);
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::NoSymLinks,
                                                              QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString strName = entry.completeBaseName();
        if (strName.size() < kStampLength)
            continue;
        if (strName.size() > kStampLength && strName.at(kStampLength) != QLatin1Char('_')
            && strName.at(kStampLength) != QLatin1Char('.'))
            continue;
        const QDateTime stamp = QDateTime::fromString(strName.left(kStampLength), QLatin1String(kStampFormat));
        if (stamp.isValid() && stamp < cutOff)
            QFile::remove(entry.absoluteFilePath());
    }
}

void VelkLogger::write(VelkLogLevel level, const char* module, const char* file, int line, const char* function,
                       const QString& params, const QString& msg)
{
    if (!shouldLog(level) || mpImpl->shutDown.load())
        return;
    try {
        const QString strTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const QString strFile = (file && *file) ? lastPathComponent(decoded(file)) : QStringLiteral("unknown");
        const std::string text = fmt::format(kLineFormat, strTime.toStdString(), levelName(level),
                                             orDefault(module, "VELK_UNKNOWN").toStdString(), strFile.toStdString(),
                                             line, orDefault(function, "unknown").toStdString(),
                                             utf8OrDash(params), utf8OrDash(msg));
        VelkLogListeners::notify(level, orDefault(module, "VELK_UNKNOWN"), msg);
        const std::shared_ptr<spdlog::async_logger> logger = std::atomic_load(&mpImpl->logger);
        if (!logger)
            return;
        logger->log(libraryLevel(level), "{}", text);
    } catch (...) {
        // The record is lost; the caller never sees the failure.
    }
}

void VelkLogger::writeCompatibleFailure(VelkLogLevel level, const char* module, const char* file, int line,
                                        const char* function, const char* what)
{
    const QString strWhat = what ? QString::fromUtf8(what) : QStringLiteral("unknown exception");
    write(level, module, file, line, function, QStringLiteral("logger=VelkLogger"),
          QStringLiteral("VelkLogger failed to format log arguments: %1").arg(strWhat));
}

bool VelkLogger::shouldLog(VelkLogLevel level) const
{
    if (!mpImpl)
        return false;
    return level != DEBUG && level >= mpImpl->minLevel.load();
}

VelkLogLevel VelkLogger::minLevel() const
{
    return mpImpl ? mpImpl->minLevel.load() : INFO;
}

void VelkLogger::setMinLevel(VelkLogLevel level)
{
    if (!mpImpl)
        return;
    std::lock_guard<std::mutex> locker(mpImpl->mutex);
    mpImpl->minLevel = level;
    if (const auto logger = std::atomic_load(&mpImpl->logger))
        logger->set_level(libraryLevel(level));
}

bool VelkLogger::consoleOutputEnabled() const
{
    return mpImpl && mpImpl->consoleOutput.load();
}

void VelkLogger::setConsoleOutputEnabled(bool enabled)
{
    if (!mpImpl)
        return;
    std::lock_guard<std::mutex> locker(mpImpl->mutex);
    mpImpl->consoleOutput = enabled;
    if (mpImpl->consoleSink)
        mpImpl->consoleSink->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

QString VelkLogger::logFilePath() const
{
    return mpImpl ? mpImpl->logFilePath : QString();
}

void VelkLogger::flush()
{
    if (!mpImpl)
        return;
    try {
        if (const auto logger = std::atomic_load(&mpImpl->logger))
            logger->flush();
    } catch (...) {
    }
}

void VelkLogger::shutdownForProcessExit()
{
    if (!mpImpl)
        return;
    bool expected = false;
    if (!mpImpl->shutDown.compare_exchange_strong(expected, true))
        return;
    try {
        std::shared_ptr<spdlog::async_logger> logger =
            std::atomic_exchange(&mpImpl->logger, std::shared_ptr<spdlog::async_logger>());
        if (logger)
            logger->flush();
        logger.reset();
        mpImpl->releaseOutput();
    } catch (...) {
    }
}
