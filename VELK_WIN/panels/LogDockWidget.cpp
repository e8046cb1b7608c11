#include "VELK_WIN/panels/LogDockWidget.h"

#include "VELK_DB/log/VelkLogListeners.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kLogDockTickMs = 100;

QString logFormTr(const char* text)
{
    return QCoreApplication::translate("LogDockWidgetUI", text);
}

QString logDockTr(const char* text)
{
    return QCoreApplication::translate("LogDockWidget", text);
}

QFrame* logDockSeparator(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::VLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QLabel* logDockLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QFont logDockListFont()
{
    return QFont(QStringLiteral("Courier New"), 9);
}

} // namespace

// The dock of the log widget; it tells the widget when it goes, so that a
// widget deleted with its dock does not delete the dock a second time.
class LogDockWidgetDock : public QDockWidget
{
public:
    LogDockWidgetDock(const QString& title, LogDockWidget* owner)
        : QDockWidget(title)
        , mpOwner(owner)
    {
    }
    ~LogDockWidgetDock() override
    {
        if (mpOwner)
            mpOwner->mpDock = nullptr;
    }
    LogDockWidget* mpOwner = nullptr;
};

LogDockWidget::LogDockWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();

    mpDock = new LogDockWidgetDock(uiTextTable()[306], this);
    mpDock->setObjectName(QStringLiteral("LogDock"));
    mpDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    mpDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                        | QDockWidget::DockWidgetFloatable);
    mpDock->setWidget(this);

    mpTimer = new QTimer(this);
    mpTimer->setInterval(kLogDockTickMs);
    connect(mpTimer, &QTimer::timeout, this, &LogDockWidget::processPendingLogs);
    mpTimer->start();

    listLogConsole->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listLogConsole->setMaximumHeight(QWIDGETSIZE_MAX);

    // Records of the process logger may come from any thread: queue them onto
    // this widget's thread, where appendLog runs.
    mListenerHandle = VelkLogListeners::addListener(
        [this](VelkLogLevel level, const QString& module, const QString& message) {
            const QDateTime time = QDateTime::currentDateTime();
            QMetaObject::invokeMethod(
                this, [this, level, module, message, time]() { appendLog(level, message, time, module); },
                Qt::QueuedConnection);
        });
}

LogDockWidget::~LogDockWidget()
{
    mpTimer->stop();
    // After this no listener call can queue work for this widget.
    VelkLogListeners::removeListener(mListenerHandle);
    if (mpDock) {
        // Deleted on its own: the dock goes too, without this widget.
        auto* pDock = static_cast<LogDockWidgetDock*>(mpDock);
        pDock->mpOwner = nullptr;
        mpDock = nullptr;
        setParent(nullptr);
        delete pDock;
    }
}

void LogDockWidget::buildForm()
{
    setObjectName(QStringLiteral("LogDockWidgetUI"));
    setWindowTitle(logFormTr("日志系统"));
    resize(800, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* frameToolBar = new QFrame(this);
    frameToolBar->setObjectName(QStringLiteral("frameToolBar"));
    frameToolBar->setFrameShape(QFrame::StyledPanel);
    frameToolBar->setFrameShadow(QFrame::Raised);
    auto* toolRow = new QHBoxLayout(frameToolBar);
    toolRow->setSpacing(8);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->addWidget(logDockLabel(frameToolBar, "labelLogLevel", logFormTr("日志级别:")));
    comboLogLevel = new QComboBox(frameToolBar);
    comboLogLevel->setObjectName(QStringLiteral("comboLogLevel"));
    comboLogLevel->addItems({logFormTr("全部"), logFormTr("调试 (Debug)"), logFormTr("信息 (Info)"),
                             logFormTr("警告 (Warning)"), logFormTr("错误 (Error)"), logFormTr("严重 (Critical)")});
    toolRow->addWidget(comboLogLevel);
    toolRow->addWidget(logDockSeparator(frameToolBar, "frame_separator1"));
    toolRow->addWidget(logDockLabel(frameToolBar, "labelSearch", logFormTr("搜索:")));
    editSearch = new QLineEdit(frameToolBar);
    editSearch->setObjectName(QStringLiteral("editSearch"));
    editSearch->setPlaceholderText(logFormTr("输入关键字搜索..."));
    editSearch->setMaxLength(100);
    toolRow->addWidget(editSearch);
    toolRow->addWidget(logDockSeparator(frameToolBar, "frame_separator2"));
    checkAutoScroll = new QCheckBox(logFormTr("自动滚动"), frameToolBar);
    checkAutoScroll->setObjectName(QStringLiteral("checkAutoScroll"));
    checkAutoScroll->setChecked(true);
    toolRow->addWidget(checkAutoScroll);
    labelStatistics = logDockLabel(frameToolBar, "labelStatistics", QStringLiteral("D:0  I:0  W:0  E:0  C:0"));
    labelStatistics->setAlignment(Qt::AlignCenter);
    toolRow->addWidget(labelStatistics);
    toolRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnExportLog = new QPushButton(logFormTr("导出"), frameToolBar);
    btnExportLog->setObjectName(QStringLiteral("btnExportLog"));
    btnExportLog->setToolTip(logFormTr("导出日志到文件"));
    btnExportLog->setMinimumWidth(80);
    toolRow->addWidget(btnExportLog);
    btnLogClear = new QPushButton(logFormTr("清空"), frameToolBar);
    btnLogClear->setObjectName(QStringLiteral("btnLogClear"));
    btnLogClear->setToolTip(logFormTr("清空所有日志"));
    btnLogClear->setMinimumWidth(80);
    toolRow->addWidget(btnLogClear);
    layout->addWidget(frameToolBar);

    listLogConsole = new QListWidget(this);
    listLogConsole->setObjectName(QStringLiteral("listLogConsole"));
    listLogConsole->setFont(logDockListFont());
    listLogConsole->setUniformItemSizes(true);
    listLogConsole->setAlternatingRowColors(true);
    layout->addWidget(listLogConsole);

    auto* frameStatusBar = new QFrame(this);
    frameStatusBar->setObjectName(QStringLiteral("frameStatusBar"));
    frameStatusBar->setFrameShape(QFrame::StyledPanel);
    frameStatusBar->setFrameShadow(QFrame::Raised);
    auto* statusRow = new QHBoxLayout(frameStatusBar);
    statusRow->setSpacing(8);
    statusRow->setContentsMargins(0, 0, 0, 0);
    labelTotalCount = logDockLabel(frameStatusBar, "labelTotalCount", logFormTr("总计: 0 条"));
    statusRow->addWidget(labelTotalCount);
    statusRow->addWidget(logDockSeparator(frameStatusBar, "frame_separator3"));
    labelDisplayCount = logDockLabel(frameStatusBar, "labelDisplayCount", logFormTr("显示: 0 条"));
    statusRow->addWidget(labelDisplayCount);
    statusRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelTimestamp = logDockLabel(frameStatusBar, "labelTimestamp", logFormTr("最后更新: --:--:--"));
    statusRow->addWidget(labelTimestamp);
    layout->addWidget(frameStatusBar);

    connect(comboLogLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LogDockWidget::on_comboLogLevel_currentIndexChanged);
    connect(editSearch, &QLineEdit::textChanged, this, &LogDockWidget::on_editSearch_textChanged);
    connect(checkAutoScroll, &QCheckBox::toggled, this, &LogDockWidget::on_checkAutoScroll_toggled);
    connect(btnLogClear, &QPushButton::clicked, this, &LogDockWidget::on_btnLogClear_clicked);
    connect(btnExportLog, &QPushButton::clicked, this, &LogDockWidget::on_btnExportLog_clicked);
}

void LogDockWidget::appendLog(qint32 level, const QString& message, const QDateTime& time, const QString& category)
{
    LogEntry entry;
    entry.level = level;
    entry.message = message;
    entry.time = time;
    entry.category = category;
    mPendingEntries.append(entry);
    // A tick shows newly taken entries only through the rebuild of a stale view.
    mbStale = true;
}

qint32 LogDockWidget::levelCount(int level) const
{
    return (level >= 0 && level < 5) ? mCounts[level] : 0;
}

void LogDockWidget::processPendingLogs()
{
    bool bTookAny = false;
    while (!mPendingEntries.isEmpty()) {
        const LogEntry entry = mPendingEntries.takeFirst();
        mKeptEntries.append(entry);
        if (entry.level >= 0 && entry.level < 5)
            ++mCounts[entry.level];
        if (mKeptEntries.size() > mMaxKept)
            mKeptEntries.removeFirst();
        bTookAny = true;
    }
    if (bTookAny)
        updateStatistics();
    if (mbStale) {
        rebuildView();
        mbStale = false;
    }
}

bool LogDockWidget::passesFilter(const LogEntry& entry) const
{
    if (mLevelFilter != kAllLevels && mLevelFilter != entry.level)
        return false;
    return mSearchText.isEmpty() || entry.message.contains(mSearchText, Qt::CaseInsensitive)
           || entry.category.contains(mSearchText, Qt::CaseInsensitive);
}

void LogDockWidget::rebuildView()
{
    static const struct
    {
        const char* tag;
        const char* colour;
    } kTags[] = {{"[DEBUG]", "#808080"}, {"[INFO]", "#000000"}, {"[WARNING]", "#FF8800"},
                 {"[ERROR]", "#FF0000"}, {"[CRITICAL]", "#880000"}};

    listLogConsole->clear();
    int nShown = 0;
    for (const LogEntry& entry : qAsConst(mKeptEntries)) {
        if (!passesFilter(entry))
            continue;
        const QString strLine = QStringLiteral("[%1] %2 %3")
                                    .arg(entry.time.toString(QStringLiteral("hh:mm:ss")), entry.category,
                                         entry.message);
        auto* item = new QListWidgetItem(strLine, listLogConsole);
        for (const auto& tag : kTags) {
            if (strLine.contains(QLatin1String(tag.tag), Qt::CaseSensitive)) {
                item->setForeground(QColor(QLatin1String(tag.colour)));
                if (qstrcmp(tag.tag, "[CRITICAL]") == 0) {
                    QFont font = logDockListFont();
                    font.setBold(true);
                    item->setFont(font);
                }
                break;
            }
        }
        ++nShown;
    }
    labelDisplayCount->setText(logFormTr("显示: %1 条").arg(nShown));
    if (mbAutoScroll)
        listLogConsole->scrollToBottom();
}

void LogDockWidget::updateStatistics()
{
    labelStatistics->setText(QStringLiteral("D:%1  I:%2  W:%3  E:%4  C:%5")
                                 .arg(mCounts[0])
                                 .arg(mCounts[1])
                                 .arg(mCounts[2])
                                 .arg(mCounts[3])
                                 .arg(mCounts[4]));
    labelTotalCount->setText(logFormTr("总计: %1 条").arg(mKeptEntries.size()));
    labelTimestamp->setText(
        logFormTr("最后更新: %1").arg(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss"))));
}

void LogDockWidget::updateLogDisplay() {}

void LogDockWidget::on_comboLogLevel_currentIndexChanged(int index)
{
    mLevelFilter = (index >= 1 && index <= 5) ? index - 1 : kAllLevels;
    mbStale = true;
}

void LogDockWidget::on_editSearch_textChanged(const QString& text)
{
    mSearchText = text;
    mbStale = true;
}

void LogDockWidget::on_boxLogType_editTextChanged(const QString& typeStr)
{
    static const char* const kWords[] = {"DEBUG", "INFO", "WARNING", "ERROR", "CRITICAL"};
    const QString strUpper = typeStr.toUpper();
    mLevelFilter = kAllLevels;
    for (int i = 0; i < 5; ++i) {
        if (strUpper.contains(QLatin1String(kWords[i]))) {
            mLevelFilter = i;
            break;
        }
    }
    mbStale = true;
}

void LogDockWidget::on_checkAutoScroll_toggled(bool checked)
{
    mbAutoScroll = checked;
    if (checked)
        listLogConsole->scrollToBottom();
}

void LogDockWidget::on_btnLogClear_clicked(bool)
{
    mKeptEntries.clear();
    mPendingEntries.clear();
    for (qint32& count : mCounts)
        count = 0;
    listLogConsole->clear();
    updateStatistics();
}

void LogDockWidget::on_btnExportLog_clicked()
{
    const QString strFile = UiPrompt::saveFileName(this, logDockTr("导出日志"), QString(),
                                                   logDockTr("文本文件 (*.txt);;CSV文件 (*.csv);;所有文件 (*)"));
    if (strFile.isEmpty())
        return;

    QString strText;
    strText += logDockTr("=== QUOREL 日志导出 ===") + QLatin1Char('\n');
    strText += logDockTr("导出时间: ")
               + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\n');
    strText += logDockTr("总条数: ") + QString::number(mKeptEntries.size()) + QLatin1Char('\n');
    strText += QString(32, QLatin1Char('=')) + QLatin1String("\n\n");
    for (const LogEntry& entry : qAsConst(mKeptEntries)) {
        strText += QStringLiteral("[%1] %2 %3\n")
                       .arg(entry.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), entry.category,
                            entry.message);
    }

    // Written whole: a failed write leaves any earlier file as it was.
    QSaveFile file(strFile);
    bool bWritten = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (bWritten) {
        const QByteArray bytes = strText.toUtf8();
        bWritten = file.write(bytes) == bytes.size() && file.commit();
        if (!bWritten)
            file.cancelWriting();
    }
    if (!bWritten) {
        UiPrompt::warning(this, logDockTr("错误"), logDockTr("无法打开文件进行写入"), QMessageBox::Ok);
        return;
    }
    UiPrompt::information(this, logDockTr("成功"), logDockTr("日志导出成功！"));
}
