#include "VELK_WIN/editors/settings/SimuRunGuard.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

namespace {

constexpr int kRunGuardTitleText = 564;   // "提示信息"
constexpr int kRunGuardText = 758;        // "仿真进行中, 不可修改！"

} // namespace

bool SimuRunGuard::refuseWhileRunning(QWidget* parent)
{
    if (!gNetDisplayConfig.mbSimuRunning)
        return false;
    UiPrompt::Message box;
    box.kind = UiPrompt::Kind::Custom;
    box.parent = parent;
    box.title = uiTextTable()[kRunGuardTitleText];
    box.text = uiTextTable()[kRunGuardText];
    box.buttons = QMessageBox::Yes;
    box.optional = false;
    UiPrompt::message(box);
    return true;
}
