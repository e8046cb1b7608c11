// The colour and width tables of the network display editor: the rule
// switch, loading and collecting the maps, adding and deleting threshold
// rows and picking colours.
#include "VELK_WIN/panels/NetDisplayEditor.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/panels/ColorPrompt.h"
#include "VELK_WIN/panels/NetDisplayEditorForm.h"
#include "VELK_WIN/panels/NetDisplayEditorTableModel.h"

#include <QtGui/QBrush>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

namespace {

// The colour a cell shows: the name of its background colour.
QString ndtCellColor(const QStandardItemModel* model, int row)
{
    return model->item(row, 0)->background().color().name();
}

QString ndtKeyText(const QStandardItemModel* model, int row)
{
    return model->item(row, 1)->text();
}

// The rows of a model as a map, row by row: a later row with the same key wins.
template <typename Key, typename Value, typename KeyOf, typename ValueOf>
QMap<Key, Value> ndtRowsToMap(const QStandardItemModel* model, KeyOf keyOf, ValueOf valueOf)
{
    QMap<Key, Value> map;
    for (int row = 0; row < model->rowCount(); ++row)
        map.insert(keyOf(model, row), valueOf(model, row));
    return map;
}

QString ndtTypeKey(const QStandardItemModel* model, int row)
{
    return ndtKeyText(model, row);
}

double ndtThresholdKey(const QStandardItemModel* model, int row)
{
    return ndtKeyText(model, row).toDouble();
}

double ndtWidthValue(const QStandardItemModel* model, int row)
{
    return model->item(row, 0)->text().toDouble();
}

} // namespace

bool NetDisplayEditor::isValueRule(const QString& text) const
{
    return mValueRules.contains(text);
}

NetDisplayEditor::Rule* NetDisplayEditor::currentRule(Table& table)
{
    const QString strRule = table.ruleBox->currentText();
    for (Rule& rule : table.rules) {
        if (rule.text == strRule)
            return &rule;
    }
    return nullptr;
}

void NetDisplayEditor::loadRule(Rule& rule, NetDisplayConfig& config)
{
    NetDisplayEditorTableModel* model = rule.model;
    switch (rule.kind) {
    case MapKind::TypeColor:
        model->loadLinkTypeColor(config.*rule.typeColors);
        break;
    case MapKind::VehicleTypeColor:
        model->loadVehicleTypeColor(config.*rule.typeColors);
        break;
    case MapKind::TypeWidth:
        model->loadLinkTypeWidth(config.*rule.typeWidths);
        break;
    case MapKind::ThresholdWidth:
        model->loadLimitSpeedWidth(config.*rule.thresholdWidths);
        break;
    case MapKind::ThresholdColor:
        if (rule.keyHeader == 325)
            model->loadAvgSpeedColor(config.*rule.thresholdColors);
        else if (rule.keyHeader == 326)
            model->loadQueueLengthColor(config.*rule.thresholdColors);
        else if (rule.keyHeader == 328)
            model->loadVehicleSpeedColor(config.*rule.thresholdColors);
        else
            model->loadLimitSpeedColor(config.*rule.thresholdColors);
        break;
    }
}

void NetDisplayEditor::collectRule(const Rule& rule, NetDisplayConfig& config) const
{
    const QStandardItemModel* model = rule.model;
    switch (rule.kind) {
    case MapKind::TypeColor:
    case MapKind::VehicleTypeColor:
        config.*rule.typeColors = ndtRowsToMap<QString, QString>(model, ndtTypeKey, ndtCellColor);
        break;
    case MapKind::TypeWidth:
        config.*rule.typeWidths = ndtRowsToMap<QString, double>(model, ndtTypeKey, ndtWidthValue);
        break;
    case MapKind::ThresholdColor:
        config.*rule.thresholdColors = ndtRowsToMap<double, QString>(model, ndtThresholdKey, ndtCellColor);
        break;
    case MapKind::ThresholdWidth:
        config.*rule.thresholdWidths = ndtRowsToMap<double, double>(model, ndtThresholdKey, ndtWidthValue);
        break;
    }
}

void NetDisplayEditor::switchRule(Table& table)
{
    const QString strRule = table.ruleBox->currentText();
    const bool bValue = isValueRule(strRule);
    table.interpolationBox->setEnabled(bValue);
    table.frame->setEnabled(bValue);
    if (table.vehicle)
        table.view->setEnabled(true);
    if (Rule* rule = currentRule(table)) {
        table.view->setModel(rule->model);
        table.view->setItemDelegate(rule->delegate);
        table.interpolationBox->setChecked(rule->interpolation ? mConfig.*rule->interpolation : false);
    } else if (table.vehicle && strRule == uiTextTable()[319]) {
        // Colours by route have no table.
        table.view->setModel(nullptr);
        table.view->setEnabled(false);
    }
}

void NetDisplayEditor::onBoxLinkColorRule()
{
    switchRule(mLinkColor);
}

void NetDisplayEditor::onBoxLinkWidthRule()
{
    switchRule(mLinkWidth);
}

void NetDisplayEditor::onBoxConnColorRule()
{
    switchRule(mConnColor);
}

void NetDisplayEditor::onBoxVehicleColorRule()
{
    switchRule(mVehicleColor);
}

void NetDisplayEditor::addThresholdRow(Table& table)
{
    Rule* rule = currentRule(table);
    if (!rule || !isValueRule(rule->text))
        return;
    NetDisplayEditorTableModel* model = rule->model;
    const int last = model->rowCount() - 1;
    const double dThreshold = last >= 0 ? ndtThresholdKey(model, last) : 0.0;
    if (rule->kind == MapKind::ThresholdWidth) {
        const double dWidth = last >= 0 ? ndtWidthValue(model, last) : 0.0;
        model->appendRow({NetDisplayEditorTableModel::numberItem(dWidth),
                          NetDisplayEditorTableModel::numberItem(dThreshold)});
        (mConfig.*rule->thresholdWidths).insert(dThreshold, dWidth);
        return;
    }
    const QString strColor = last >= 0 ? ndtCellColor(model, last) : QStringLiteral("#FFFFFF");
    model->appendRow({NetDisplayEditorTableModel::colorItem(strColor),
                      NetDisplayEditorTableModel::numberItem(dThreshold)});
    (mConfig.*rule->thresholdColors).insert(dThreshold, strColor);
}

void NetDisplayEditor::deleteThresholdRow(Table& table)
{
    const QModelIndex current = table.view->currentIndex();
    if (!table.view->selectionModel() || table.view->selectionModel()->selectedIndexes().size() != 1
        || !current.isValid())
        return;
    Rule* rule = currentRule(table);
    if (!rule || !isValueRule(rule->text))
        return;
    const double dThreshold = ndtThresholdKey(rule->model, current.row());
    rule->model->removeRow(current.row());
    if (rule->kind == MapKind::ThresholdWidth)
        (mConfig.*rule->thresholdWidths).remove(dThreshold);
    else
        (mConfig.*rule->thresholdColors).remove(dThreshold);
}

void NetDisplayEditor::btnAddLinkColor_clicked()
{
    addThresholdRow(mLinkColor);
}

void NetDisplayEditor::btnAddConnColor_clicked()
{
    addThresholdRow(mConnColor);
}

void NetDisplayEditor::btnAddVehicleColor_clicked()
{
    addThresholdRow(mVehicleColor);
}

void NetDisplayEditor::btnAddLinkWidth_clicked()
{
    addThresholdRow(mLinkWidth);
}

void NetDisplayEditor::btnDeleteLinkColor_clicked()
{
    deleteThresholdRow(mLinkColor);
}

void NetDisplayEditor::btnDeleteLinkWidth_clicked()
{
    deleteThresholdRow(mLinkWidth);
}

void NetDisplayEditor::btnDeleteConnColor_clicked()
{
    deleteThresholdRow(mConnColor);
}

void NetDisplayEditor::btnDeleteVehicleColor_clicked()
{
    deleteThresholdRow(mVehicleColor);
}

void NetDisplayEditor::pickTableColor(Table& table, const QModelIndex& index, int titleText)
{
    if (index.column() != 0)
        return;
    Rule* rule = currentRule(table);
    if (!rule || (rule->kind != MapKind::TypeColor && rule->kind != MapKind::VehicleTypeColor
                  && rule->kind != MapKind::ThresholdColor))
        return;
    const QStandardItemModel* model = rule->model;
    const QString strOld = ndtCellColor(model, index.row());
    ColorPrompt::Request request;
    request.parent = this;
    request.initial = QColor(strOld);
    request.title = uiTextTable()[titleText];
    const QColor chosen = ColorPrompt::getColor(request);
    const QString strColor = chosen.isValid() ? chosen.name() : strOld;

    // Rebuilt from its rows: equal keys merge and thresholds come out sorted.
    NetDisplayConfig rows;
    if (rule->kind == MapKind::ThresholdColor) {
        QMap<double, QString> map = ndtRowsToMap<double, QString>(model, ndtThresholdKey, ndtCellColor);
        map.insert(ndtThresholdKey(model, index.row()), strColor);
        rows.*rule->thresholdColors = map;
    } else {
        QMap<QString, QString> map = ndtRowsToMap<QString, QString>(model, ndtTypeKey, ndtCellColor);
        map.insert(ndtTypeKey(model, index.row()), strColor);
        rows.*rule->typeColors = map;
    }
    rule->model->setRowCount(0);
    loadRule(*rule, rows);
}

void NetDisplayEditor::pickLabelColor(QLabel* label)
{
    ColorPrompt::Request request;
    request.parent = this;
    request.initial = label->palette().color(QPalette::Window);
    request.showAlpha = true;
    const QColor chosen = ColorPrompt::getColor(request);
    if (!chosen.isValid())
        return;
    label->setText(chosen.name());
    label->setStyleSheet(QStringLiteral("background-color: ") + chosen.name()
                         + QStringLiteral(";border: 1px solid #909399;border-radius: 2px;"));
}

void NetDisplayEditor::btnLinkIdColor_clicked()
{
    pickLabelColor(mpForm->labelLinkIdColor);
}

void NetDisplayEditor::btnLinkNameColor_clicked()
{
    pickLabelColor(mpForm->labelLinkNameColor);
}

void NetDisplayEditor::btnConnIdColor_clicked()
{
    pickLabelColor(mpForm->labelConnIdColor);
}

void NetDisplayEditor::btnConnNameColor_clicked()
{
    pickLabelColor(mpForm->labelConnNameColor);
}

void NetDisplayEditor::btnVehicleIdColor_clicked()
{
    pickLabelColor(mpForm->labelVehicleIdColor);
}

void NetDisplayEditor::onBoxLinkSideLine(int state)
{
    mpForm->boxLinkSideLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxLinkMidLine(int state)
{
    mpForm->boxLinkMidLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxLaneLeftLine(int state)
{
    mpForm->boxLaneLeftLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxLaneMidLine(int state)
{
    mpForm->boxLaneMidLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxLaneRightLine(int state)
{
    mpForm->boxLaneRightLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxConnMidLine(int state)
{
    mpForm->boxConnMidLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxConnLeftLine(int state)
{
    mpForm->boxConnLeftLineStyle->setEnabled(state == Qt::Checked);
}

void NetDisplayEditor::onBoxConnRightLine(int state)
{
    mpForm->boxConnRightLineStyle->setEnabled(state == Qt::Checked);
}
