#include "VELK_DB/log/VelkRotatingFileSink.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr qint64 kByteOrderMarkSize = 3;

} // namespace

VelkRotatingFileSink::VelkRotatingFileSink(const QString& folder, const QString& baseName, quint64 maxFileSize)
    : msFolder(folder)
    , msBaseName(baseName)
    , mMaxFileSize(maxFileSize)
{
    openFile(1);
}

// A file that holds nothing but its byte-order mark counts as empty, so a
// limit below the mark's size cannot make every fresh file look full.
bool VelkRotatingFileSink::holdsRecords() const
{
    return mCurrentSize > kByteOrderMarkSize;
}

void VelkRotatingFileSink::openFile(int index)
{
    for (;;) {
        mFile.close();
        const QString strName = QStringLiteral("%1_%2.log").arg(msBaseName).arg(index);
        const QString strPath = QDir::toNativeSeparators(QDir(msFolder).filePath(strName));
        mFile.open(QFile::encodeName(strPath).toStdString());
        mCurrentIndex = index;
        mCurrentSize = static_cast<qint64>(mFile.size());
        if (mCurrentSize == 0) {
            spdlog::memory_buf_t bom;
            bom.append(kByteOrderMark, kByteOrderMark + kByteOrderMarkSize);
            mFile.write(bom);
            mCurrentSize = kByteOrderMarkSize;
        }
        if (mMaxFileSize == 0 || !holdsRecords() || static_cast<quint64>(mCurrentSize) < mMaxFileSize)
            return;
        ++index;
    }
}

void VelkRotatingFileSink::sink_it_(const spdlog::details::log_msg& msg)
{
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    const quint64 recordSize = formatted.size();
    if (mMaxFileSize != 0 && holdsRecords()
        && static_cast<quint64>(mCurrentSize) + recordSize > mMaxFileSize)
        openFile(mCurrentIndex + 1);
    mFile.write(formatted);
    mCurrentSize += static_cast<qint64>(recordSize);
}

void VelkRotatingFileSink::flush_()
{
    mFile.flush();
}
