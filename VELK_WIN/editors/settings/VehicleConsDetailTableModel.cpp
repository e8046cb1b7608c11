#include "VELK_WIN/editors/settings/VehicleConsDetailTableModel.h"

#include "VELK_WIN/common/UiTextTable.h"

namespace {

constexpr int kConsDetailCodeHeader = 558;
constexpr int kConsDetailTypeHeader = 555;
constexpr int kConsDetailShareHeader = 556;

} // namespace

VehicleConsDetailTableModel::VehicleConsDetailTableModel(QObject* parent)
    : QStandardItemModel(parent)
{
    setHorizontalHeaderLabels({uiTextTable()[kConsDetailCodeHeader], uiTextTable()[kConsDetailTypeHeader],
                               uiTextTable()[kConsDetailShareHeader]});
}
