#include "VELK_WIN/common/EditorForm.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace EditorForm {

QHBoxLayout* okCancelRow(QWidget* form, QPushButton*& save, QPushButton*& cancel, const char* cancelName)
{
    save = new QPushButton(QStringLiteral("确定"), form);
    save->setObjectName(QStringLiteral("btnSave"));
    cancel = new QPushButton(QStringLiteral("取消"), form);
    cancel->setObjectName(QString::fromLatin1(cancelName));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save);
    row->addWidget(cancel);
    return row;
}

} // namespace EditorForm
