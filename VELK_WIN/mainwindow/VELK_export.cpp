// The network-structure export of the main window: the folder is asked for,
// the five structure files are written there, and the menu action confirms.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/NetStructureExport.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QFileInfo>
#include <QtSql/QSqlDatabase>

namespace VelkExportText {
constexpr int kNoticeTitle = 475;      // "提示信息"
constexpr int kExported = 506;         // "当前路网结构数据已导出，文件目录为："
constexpr int kChooseFolder = 551;     // "选择输出路网结构文件夹"
} // namespace VelkExportText

void VELK::doExportNetStructure()
{
    using namespace VelkExportText;
    const QString strNetFile = QFileInfo(gDB.databaseName()).fileName();
    const QString strFolder = UiPrompt::existingDirectory(this, uiTextTable()[kChooseFolder],
                                                          FileHelper::roadStructureDir(QString(), strNetFile));
    if (strFolder.isEmpty())
        return;
    const bool bWritten = NetStructureExport::writeTo(gpScene, strFolder);
    // Only the menu action confirms; a file that could not be written is in
    // the log, and then no completion is claimed.
    const QObject* pSender = sender();
    if (bWritten && pSender && pSender->objectName() == QLatin1String("actionExpNetStruct"))
        UiPrompt::custom(this, uiTextTable()[kNoticeTitle], uiTextTable()[kExported] + strFolder, QMessageBox::Yes);
}
