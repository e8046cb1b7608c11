#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtCore/QtGlobal>

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

class QByteArray;
class QDateTime;
class QMessageLogContext;
class VelkLoggerPrivate;

enum VelkLogLevel : std::int32_t
{
    DEBUG = 0,
    INFO = 1,
    WARNING = 2,
    ERROR = 3,
};

// One typed argument of a formatted message; kind selects the field that holds it.
struct VelkLogFormatArg
{
    enum Kind : std::int32_t
    {
        String = 0,
        Int64 = 1,
        UInt64 = 2,
        Double = 3,
        LongDouble = 4,   // held as a double
        Bool = 5,
        Char = 6,
        Pointer = 7,      // shown in hexadecimal
    };

    std::int32_t kind = String;
    std::string text;     // UTF-8, kind String only
    union
    {
        std::int64_t i64;
        std::uint64_t u64;
        double d;
        bool b;
        char c;
        const void* p;
    } value = {0};
};

// The one logger of the process. Records are formatted on the calling thread
// and written by one background thread to the files in "Log" of the program
// folder and, when enabled, to standard output. Nothing in it throws to its
// callers; a failure costs at most the record. The instance is never deleted.
class VELK_DB_EXPORT VelkLogger
{
public:
    static VelkLogger& instance();

    void write(VelkLogLevel level, const char* module, const char* file, int line, const char* function,
               const QString& params, const QString& msg);
    void writeFormatted(VelkLogLevel level, const char* module, const char* file, int line, const char* function,
                        const std::string& format, const QVector<VelkLogFormatArg>& args);

    // False for DEBUG whatever the minimum level.
    bool shouldLog(VelkLogLevel level) const;
    VelkLogLevel minLevel() const;
    void setMinLevel(VelkLogLevel level);
    bool consoleOutputEnabled() const;
    void setConsoleOutputEnabled(bool enabled);
    // The first file of this run; it does not follow rotation.
    QString logFilePath() const;

    // Queues a flush behind the records already queued; does not wait for it.
    void flush();
    // Writes out every queued record, ends the writer thread and drops every
    // later record. Only the first call does anything.
    void shutdownForProcessExit();

    // Qt's messages, written under the module "QT".
    static void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Answers the handler it replaces.
    static QtMessageHandler installQtMessageHandler();
    // Gives Qt its default message output back.
    static void removeQtMessageHandler();

    // Logs (first, second): a first text that looks like a format string is
    // formatted with second as its one argument; otherwise first is the
    // parameters field and second the message. Nothing is converted for a
    // level that is not written.
    template <typename First, typename Second>
    static void logSafely(VelkLogger& logger, VelkLogLevel level, const char* module, const char* file, int line,
                          const char* function, const First& first, const Second& second)
    {
        if (!logger.shouldLog(level))
            return;
        try {
            const std::string firstText = toStdString(first);
            if (looksLikeFormatString(firstText)) {
                QVector<VelkLogFormatArg> args;
                appendFormatArgs(args, toStdString(second));
                logger.writeFormatted(level, module, file, line, function, firstText, args);
            } else {
                logger.write(level, module, file, line, function, toQString(first), toQString(second));
            }
        } catch (const std::exception& e) {
            logger.writeCompatibleFailure(level, module, file, line, function, e.what());
        } catch (...) {
            logger.writeCompatibleFailure(level, module, file, line, function, "unknown exception");
        }
    }

private:
    friend class TestVelkLogger;

    VelkLogger();
    ~VelkLogger();
    VelkLogger(const VelkLogger&) = delete;
    VelkLogger& operator=(const VelkLogger&) = delete;

    void writeCompatibleFailure(VelkLogLevel level, const char* module, const char* file, int line,
                                const char* function, const char* what);

    static bool looksLikeFormatString(const std::string& text);
    // Removes the "*.log" files of folder whose name starts with a stamp
    // strictly older than seven days before startTime.
    static void removeExpiredLogFiles(const QString& folder, const QDateTime& startTime);

    static void appendFormatArgs(QVector<VelkLogFormatArg>&) {}
    template <typename T, typename... Rest>
    static void appendFormatArgs(QVector<VelkLogFormatArg>& args, const T& value, const Rest&... rest)
    {
        args.append(makeFormatArg(value));
        appendFormatArgs(args, rest...);
    }

    template <typename T>
    static VelkLogFormatArg makeFormatArg(const T& value)
    {
        VelkLogFormatArg arg;
        if constexpr (std::is_same_v<T, bool>) {
            arg.kind = VelkLogFormatArg::Bool;
            arg.value.b = value;
        } else if constexpr (std::is_same_v<T, char>) {
            arg.kind = VelkLogFormatArg::Char;
            arg.value.c = value;
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            arg.kind = VelkLogFormatArg::Int64;
            arg.value.i64 = static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            arg.kind = VelkLogFormatArg::UInt64;
            arg.value.u64 = static_cast<std::uint64_t>(value);
        } else if constexpr (std::is_same_v<T, long double>) {
            arg.kind = VelkLogFormatArg::LongDouble;
            arg.value.d = static_cast<double>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            arg.kind = VelkLogFormatArg::Double;
            arg.value.d = static_cast<double>(value);
        } else if constexpr (std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
            arg.kind = VelkLogFormatArg::Pointer;
            arg.value.p = static_cast<const void*>(value);
        } else {
            arg.kind = VelkLogFormatArg::String;
            arg.text = toStdString(value);
        }
        return arg;
    }

    static QString toQString(const QString& text);
    static QString toQString(const std::string& text);
    static QString toQString(const QByteArray& text);
    static QString toQString(const char* text);
    static QString toQString(char* text);
    static QString stdStringToQString(const std::string& text);
    static std::string toStdString(const std::string& text);
    static std::string toStdString(const QByteArray& text);
    static std::string toStdString(const QString& text);
    static std::string toStdString(const char* text);
    static std::string toStdString(char* text);

    VelkLoggerPrivate* mpImpl = nullptr;
};
