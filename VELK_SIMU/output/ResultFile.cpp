#include "VELK_SIMU/output/ResultFile.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <cmath>

ResultFile::ResultFile(QString path)
    : msPath(std::move(path))
{
}

bool ResultFile::commit()
{
    QSaveFile file(msPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical().noquote() << QStringLiteral("cannot write result file %1: %2").arg(msPath, file.errorString());
        return false;
    }
    const QByteArray bytes = mText.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        qCritical().noquote() << QStringLiteral("cannot write result file %1: %2").arg(msPath, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QString ResultFile::elementPath(const QString& folder, const QString& prefix, const QString& name, long id)
{
    return folder + prefix + safeName(name) + QStringLiteral("(ID%1)").arg(id) + QStringLiteral(".csv");
}

QString ResultFile::namedPath(const QString& folder, const QString& prefix, const QString& name)
{
    return folder + prefix + safeName(name) + QStringLiteral(".csv");
}

QString ResultFile::safeName(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    // A name of dots alone would, after a prefix ending in "/", name a folder.
    bool onlyDots = !safe.isEmpty();
    for (const QChar c : qAsConst(safe))
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        safe.fill(QLatin1Char('_'));
    return safe;
}

QString ResultFile::csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ResultFile::headerLine(const QString& word)
{
    return word.endsWith(QLatin1Char('\n')) ? word : word + QLatin1Char('\n');
}

QString ResultFile::row(const QStringList& fields)
{
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString ResultFile::fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;
    // A value that rounds to zero is written without a minus sign.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    return QString::number(value, 'f', decimals);
}

bool ResultFile::makeFolder(const QString& path)
{
    QDir dir(path);
    if (dir.exists())
        return true;
    // Create each missing level with owner rwx, group and others read and enter.
    const QString absolute = QDir::cleanPath(dir.absolutePath());
    QStringList missing;
    QString current = absolute;
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    for (const QString& level : qAsConst(missing)) {
        if (!QDir().mkdir(level)) {
            qCritical().noquote() << QStringLiteral("cannot create result folder %1").arg(level);
            return false;
        }
        QFile::setPermissions(level, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                         | QFileDevice::ExeOther);
    }
    return true;
}

double ResultFile::ratio(double a, double b)
{
    if (b == 0.0)
        return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

bool ResultFile::append(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCritical().noquote() << QStringLiteral("cannot write result file %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qCritical().noquote() << QStringLiteral("cannot write result file %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
