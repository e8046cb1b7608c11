// VelkLogger: formatted messages, the callers' conversions and Qt's messages.
#include "VELK_DB/log/VelkLogger.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <fmt/args.h>
#include <fmt/format.h>

#include <cctype>
#include <cstdio>

namespace {

QString argumentText(const QVector<VelkLogFormatArg>& args)
{
    QStringList parts;
    for (const VelkLogFormatArg& arg : args) {
        switch (arg.kind) {
        case VelkLogFormatArg::String:
            parts << QLatin1Char('"') + QString::fromStdString(arg.text) + QLatin1Char('"');
            break;
        case VelkLogFormatArg::Int64:
            parts << QString::number(arg.value.i64);
            break;
        case VelkLogFormatArg::UInt64:
            parts << QString::number(arg.value.u64);
            break;
        case VelkLogFormatArg::Double:
        case VelkLogFormatArg::LongDouble:
            parts << QString::number(arg.value.d, 'g', 15);
            break;
        case VelkLogFormatArg::Bool:
            parts << (arg.value.b ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case VelkLogFormatArg::Char:
            parts << QStringLiteral("'%1'").arg(QChar::fromLatin1(arg.value.c));
            break;
        case VelkLogFormatArg::Pointer:
            parts << QStringLiteral("0x")
                         + QString::number(static_cast<quint64>(reinterpret_cast<quintptr>(arg.value.p)), 16);
            break;
        default:
            parts << QStringLiteral("<unknown>");
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString formattedMessage(const std::string& format, const QVector<VelkLogFormatArg>& args)
{
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const VelkLogFormatArg& arg : args) {
            switch (arg.kind) {
            case VelkLogFormatArg::String: store.push_back(arg.text); break;
            case VelkLogFormatArg::Int64: store.push_back(arg.value.i64); break;
            case VelkLogFormatArg::UInt64: store.push_back(arg.value.u64); break;
            case VelkLogFormatArg::Double: store.push_back(arg.value.d); break;
            case VelkLogFormatArg::LongDouble: store.push_back(static_cast<long double>(arg.value.d)); break;
            case VelkLogFormatArg::Bool: store.push_back(arg.value.b); break;
            case VelkLogFormatArg::Char: store.push_back(arg.value.c); break;
            case VelkLogFormatArg::Pointer: store.push_back(arg.value.p); break;
            default: store.push_back(std::string()); break;
            }
        }
        return QString::fromStdString(fmt::vformat(format, store));
    } catch (const std::exception& e) {
        try {
            QString strMessage = QStringLiteral("%1 [format_error: %2]")
                                     .arg(QString::fromStdString(format), QString::fromUtf8(e.what()));
            const QString strArgs = argumentText(args);
            if (!strArgs.isEmpty())
                strMessage += QStringLiteral(" | args: ") + strArgs;
            return strMessage;
        } catch (...) {
            return QStringLiteral("VelkLogger format failed.");
        }
    } catch (...) {
        return QStringLiteral("VelkLogger format failed with unknown exception.");
    }
}

// A Qt message raised while a Qt message is being logged goes to the error
// stream instead of back into the logger.
thread_local bool tInQtHandler = false;

} // namespace

void VelkLogger::writeFormatted(VelkLogLevel level, const char* module, const char* file, int line,
                                const char* function, const std::string& format,
                                const QVector<VelkLogFormatArg>& args)
{
    if (!shouldLog(level))
        return;
    write(level, module, file, line, function, QString(), formattedMessage(format, args));
}

bool VelkLogger::looksLikeFormatString(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;   // "{{" is an escaped brace
            continue;
        }
        if (i + 1 == text.size())
            return false;
        const size_t close = text.find('}', i + 1);
        if (close == std::string::npos)
            return false;
        const unsigned char next = static_cast<unsigned char>(text[i + 1]);
        if (close == i + 1 || next == ':' || std::isdigit(next))
            return true;
    }
    return false;
}

QString VelkLogger::toQString(const QString& text) { return text; }
QString VelkLogger::toQString(const std::string& text) { return stdStringToQString(text); }
QString VelkLogger::toQString(const QByteArray& text) { return QString::fromUtf8(text); }
QString VelkLogger::toQString(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
QString VelkLogger::toQString(char* text) { return toQString(static_cast<const char*>(text)); }
QString VelkLogger::stdStringToQString(const std::string& text) { return QString::fromStdString(text); }
std::string VelkLogger::toStdString(const std::string& text) { return text; }
std::string VelkLogger::toStdString(const QByteArray& text) { return text.toStdString(); }
std::string VelkLogger::toStdString(const QString& text) { return text.toStdString(); }
std::string VelkLogger::toStdString(const char* text) { return text ? std::string(text) : std::string(); }
std::string VelkLogger::toStdString(char* text) { return toStdString(static_cast<const char*>(text)); }

void VelkLogger::qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (tInQtHandler) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    tInQtHandler = true;
    VelkLogLevel level = INFO;
    switch (type) {
    case QtDebugMsg: level = DEBUG; break;
    case QtWarningMsg: level = WARNING; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = ERROR; break;
    default: break;
    }
    // Qt names messages without a category "default".
    QStringList params;
    if (context.category && *context.category && qstrcmp(context.category, "default") != 0)
        params << QStringLiteral("category=%1").arg(QString::fromLocal8Bit(context.category));
    VelkLogger& logger = instance();
    logger.write(level, "QT", context.file, context.line, context.function, params.join(QLatin1Char(',')), message);
    if (type == QtFatalMsg)
        logger.flush();
    tInQtHandler = false;
}

QtMessageHandler VelkLogger::installQtMessageHandler()
{
    return qInstallMessageHandler(&VelkLogger::qtMessageHandler);
}

void VelkLogger::removeQtMessageHandler()
{
    qInstallMessageHandler(nullptr);
}
