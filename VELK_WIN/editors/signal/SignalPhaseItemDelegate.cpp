#include "VELK_WIN/editors/signal/SignalPhaseItemDelegate.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/signal/SignalLampBinding.h"
#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"
#include "VELK_WIN/editors/signal/SignalPhaseEditor.h"

#include <QtCore/QSet>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace {

constexpr int kPhaseDelegateLampColumn = 3;

// Ids of a lamp text: split at ",", trimmed, read as decimals; "" gives none.
QSet<int> phaseDelegateLampIdSet(const QStringList& parts)
{
    QSet<int> ids;
    for (const QString& part : parts) {
        if (part.trimmed().isEmpty())
            continue;
        ids.insert(part.trimmed().toInt());
    }
    return ids;
}

} // namespace

SignalPhaseItemDelegate::SignalPhaseItemDelegate(QObject* parent, bool editLampColor, bool optimizeView,
                                                 bool briefView)
    : QStyledItemDelegate(parent), mbEditLampColor(editLampColor), mbOptimizeView(optimizeView),
      mbBriefView(briefView)
{
}

int SignalPhaseItemDelegate::maxPhaseTime() const
{
    return maxPhaseTotal(mpSignalPlan);
}

void SignalPhaseItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const int column = index.column();
    bool colourBar = false;
    bool greyed = false;
    if (mbOptimizeView) {
        greyed = column == 0 || column == 1;
        colourBar = column == 2;
    } else if (mbBriefView) {
        colourBar = column == 1;
    } else if (!mbEditLampColor) {
        greyed = column == 0;
        colourBar = column == 2;
    }
    if (colourBar) {
        // Row i shows phase i of the plan, in the plan's order.
        const QList<SignalPhase*> phases = mpSignalPlan ? mpSignalPlan->getPhases() : QList<SignalPhase*>();
        if (index.row() >= 0 && index.row() < phases.size())
            paintSignalPhaseBar(painter, option.rect, phases.at(index.row()), maxPhaseTime());
        return;
    }
    QStyledItemDelegate::paint(painter, greyed ? greyedCellOption(option) : option, index);
}

QWidget* SignalPhaseItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    const int column = index.column();
    if (mbOptimizeView) {
        if (column != 3)
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
            lineEdit->setInputMask(QStringLiteral("00000000"));
        return editor;
    }
    if (mbBriefView)
        return nullptr;
    if (mbEditLampColor) {
        if (column == 0) {
            auto* combo = new QComboBox(parent);
            const QString* text = uiTextTable();
            combo->addItems({gSpecialWords.getWord(text[942]), gSpecialWords.getWord(text[943]),
                             gSpecialWords.getWord(text[944])});
            return combo;
        }
        if (column == 1) {
            auto* spin = new QSpinBox(parent);
            spin->setRange(0, 3600);
            spin->setSingleStep(1);
            return spin;
        }
        return nullptr;
    }
    if (column == 1)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (column == 2) {
        // The intervals are edited in the phase editor, never in the cell.
        if (mpSignalPhaseEditor && mpSignalPhase)
            mpSignalPhaseEditor->openWindow(mpSignalPhase);
        return nullptr;
    }
    if (column != kPhaseDelegateLampColumn)
        return nullptr;

    mstrLampIdsBefore = index.data(Qt::DisplayRole).toString();
    auto* combo = new QComboBox(parent);
    auto* model = new QStandardItemModel(combo);
    // A lamp listed by another phase row is not offered.
    QSet<QString> taken;
    const QAbstractItemModel* table = index.model();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (row == index.row())
            continue;
        const QString cell = table->index(row, kPhaseDelegateLampColumn).data(Qt::DisplayRole).toString();
        for (const QString& part : cell.split(QLatin1Char(','), Qt::SkipEmptyParts))
            taken.insert(part.trimmed());
    }
    for (const QString& id : mlSignalLampIds) {
        if (taken.contains(id))
            continue;
        auto* item = new QStandardItem(id);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->appendRow(item);
    }
    combo->setModel(model);
    connect(combo, QOverload<int>::of(&QComboBox::highlighted), this,
            &SignalPhaseItemDelegate::onComboBoxHighlighted);
    return combo;
}

void SignalPhaseItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int column = index.column();
    if (mbEditLampColor && !mbOptimizeView && !mbBriefView) {
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && column == 0) {
            combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly
                                                                                               | Qt::MatchCaseSensitive));
            return;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor); spin && column == 1) {
            spin->setValue(index.data(Qt::DisplayRole).toString().toInt());
            return;
        }
    }
    if (!mbEditLampColor && !mbOptimizeView && !mbBriefView && column == kPhaseDelegateLampColumn) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QStringList parts = index.data(Qt::DisplayRole).toString().split(QLatin1Char(','));
            auto* model = qobject_cast<QStandardItemModel*>(combo->model());
            for (int row = 0; model && row < model->rowCount(); ++row) {
                QStandardItem* item = model->item(row);
                item->setData(parts.contains(item->text()) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            }
            return;
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void SignalPhaseItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const
{
    const int column = index.column();
    if (mbOptimizeView) {
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
            model->setData(index, lineEdit->text(), Qt::EditRole);
        return;
    }
    if (mbBriefView)
        return;
    if (mbEditLampColor) {
        setLampColorData(editor, model, index);
        return;
    }
    if (column == kPhaseDelegateLampColumn) {
        setLampListData(editor, model, index);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
    if (column == 1 && mpSignalPhase) {
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
            mpSignalPhase->setPhaseName(lineEdit->text());
    }
}

void SignalPhaseItemDelegate::setLampListData(QWidget* editor, QAbstractItemModel* model,
                                              const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    auto* items = combo ? qobject_cast<QStandardItemModel*>(combo->model()) : nullptr;
    if (!items)
        return;
    QStringList checked;
    for (int row = 0; row < items->rowCount(); ++row) {
        if (items->item(row)->data(Qt::CheckStateRole).toInt() == Qt::Checked)
            checked.append(items->item(row)->text());
    }
    const QString joined = checked.join(QLatin1Char(','));
    model->setData(index, joined, Qt::EditRole);
    if (!mpSignalPhase)
        return;
    mpSignalPhase->lsignalLampsId = joined;
    const QSet<int> before = phaseDelegateLampIdSet(mstrLampIdsBefore.split(QLatin1Char(',')));
    const QSet<int> after = phaseDelegateLampIdSet(checked);
    for (int id : after) {
        if (!before.contains(id))
            SignalLampBinding::bindPhaseToLampId(mpSignalPhase, id);
    }
    for (int id : before) {
        if (!after.contains(id))
            SignalLampBinding::unbindPhaseFromLampId(mpSignalPhase, id);
    }
    // The binding operations keep their own copy of the lamp text; the list's wins.
    mpSignalPhase->lsignalLampsId = joined;
}

void SignalPhaseItemDelegate::setLampColorData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    const int row = index.row();
    Online::ColorInterval copy;
    const bool hasInterval = mpSignalPhase && row >= 0 && row < mpSignalPhase->colorList.size();
    if (hasInterval)
        copy = mpSignalPhase->colorList.at(row);
    if (index.column() == 0) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo)
            return;
        model->setData(index, combo->currentText(), Qt::EditRole);
        copy.color = combo->currentText();
    } else if (index.column() == 1) {
        auto* spin = qobject_cast<QSpinBox*>(editor);
        if (!spin)
            return;
        spin->interpretText();
        model->setData(index, QString::number(spin->value()), Qt::EditRole);
        copy.interval = spin->value();
    } else {
        return;
    }
    // Replaced in place: the order of the intervals does not change.
    if (hasInterval) {
        mpSignalPhase->colorList.removeAt(row);
        mpSignalPhase->colorList.insert(row, copy);
    }
}

void SignalPhaseItemDelegate::onComboBoxHighlighted(int index)
{
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (index < 0 || !combo || !gpScene)
        return;
    const long id = combo->itemText(index).toLong();
    auto centreOn = [](QGraphicsItem* item) {
        if (gpView && item)
            gpView->centerOn(item);
    };
    if (mpHighlightedLamp) {
        mpHighlightedLamp->mbHighlightGreen = false;
        mpHighlightedLamp->update();
        mpHighlightedLamp = gpScene->findGSignalLampById(id);
        if (mpHighlightedLamp) {
            centreOn(mpHighlightedLamp);
            mpHighlightedLamp->mbHighlightGreen = true;
            mpHighlightedLamp->update();
        } else if ((mpHighlightedCrossWalkLamp = gpScene->findGraphicsTrafficLightById(id))) {
            centreOn(mpHighlightedCrossWalkLamp);
            mpHighlightedCrossWalkLamp->highlightGreen(true);
        }
    } else if (mpHighlightedCrossWalkLamp) {
        mpHighlightedCrossWalkLamp->highlightGreen(false);
        mpHighlightedCrossWalkLamp = gpScene->findGraphicsTrafficLightById(id);
        if (mpHighlightedCrossWalkLamp) {
            centreOn(mpHighlightedCrossWalkLamp);
            mpHighlightedCrossWalkLamp->highlightGreen(true);
        } else if ((mpHighlightedLamp = gpScene->findGSignalLampById(id))) {
            centreOn(mpHighlightedLamp);
            mpHighlightedLamp->mbHighlightGreen = true;
            mpHighlightedLamp->update();
        }
    } else {
        // The first mark does not move the view.
        if ((mpHighlightedLamp = gpScene->findGSignalLampById(id))) {
            mpHighlightedLamp->mbHighlightGreen = true;
            mpHighlightedLamp->update();
        }
        if ((mpHighlightedCrossWalkLamp = gpScene->findGraphicsTrafficLightById(id)))
            mpHighlightedCrossWalkLamp->highlightGreen(true);
    }
}
