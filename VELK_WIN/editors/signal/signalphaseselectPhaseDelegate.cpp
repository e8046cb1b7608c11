#include "VELK_WIN/editors/signal/signalphaseselectPhaseDelegate.h"

#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_WIN/editors/signal/SignalPhaseColorBar.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

signalphaseselectPhaseDelegate::signalphaseselectPhaseDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect signalphaseselectPhaseDelegate::checkArea(const QRect& cell)
{
    const int left = cell.left() + cell.width() / 2 - 9;
    return QRect(QPoint(left, cell.top()), cell.bottomRight());
}

void signalphaseselectPhaseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    if (index.column() == 3) {
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        QStyleOptionButton box;
        box.rect = checkArea(option.rect);
        const bool chosen = mpSignalPlan && selectedPhaseRows.contains(int(mpSignalPlan->id()))
                            && selectedPhaseRows.value(int(mpSignalPlan->id())) == index.row();
        box.state = QStyle::State_Enabled | (chosen ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
        return;
    }
    if (index.column() == 2) {
        const QList<SignalPhase*> phases = mpSignalPlan ? mpSignalPlan->getPhases() : QList<SignalPhase*>();
        if (index.row() >= 0 && index.row() < phases.size())
            paintSignalPhaseBar(painter, option.rect, phases.at(index.row()), maxPhaseTotal(mpSignalPlan));
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* signalphaseselectPhaseDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    if (index.column() > 1)
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() == 0)
        line->setReadOnly(true);
    return editor;
}

void signalphaseselectPhaseDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                  const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || index.column() != 1)
        return;
    model->setData(index, line->text(), Qt::DisplayRole);
    const QList<SignalPhase*> phases = mpSignalPlan ? mpSignalPlan->getPhases() : QList<SignalPhase*>();
    if (index.row() >= 0 && index.row() < phases.size())
        phases.at(index.row())->setPhaseName(line->text());
}

bool signalphaseselectPhaseDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    auto* mouse = event->type() == QEvent::MouseButtonRelease ? static_cast<QMouseEvent*>(event) : nullptr;
    const QList<SignalPhase*> phases = mpSignalPlan ? mpSignalPlan->getPhases() : QList<SignalPhase*>();
    const int row = index.row();
    if (!mouse || mouse->button() != Qt::LeftButton || index.column() != 3 || !mpSignalPlan || row < 0
        || row >= phases.size() || mouse->pos().x() < checkArea(option.rect).left()
        || mouse->pos().x() > option.rect.right())
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    const int planId = int(mpSignalPlan->id());
    auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
    auto repaint = [view, model](int atRow) {
        if (view && atRow >= 0 && atRow < model->rowCount())
            view->update(model->index(atRow, 3));
    };
    if (!selectedPhaseRows.contains(planId)) {
        // A choice belongs to one controller: one of another controller starts afresh.
        for (auto it = selectedPhaseRows.cbegin(); it != selectedPhaseRows.cend(); ++it) {
            SignalPlan* chosen = gpScene ? gpScene->findSignalPlanById(it.key()) : nullptr;
            if (chosen && chosen->TrafficLightId != mpSignalPlan->TrafficLightId) {
                selectedPhaseRows.clear();
                break;
            }
        }
        selectedPhaseRows.insert(planId, row);
        repaint(row);
        emit phaseSelected(phases.at(row));
    } else if (selectedPhaseRows.value(planId) == row) {
        selectedPhaseRows.remove(planId);
        repaint(row);
    } else {
        const int previous = selectedPhaseRows.value(planId);
        selectedPhaseRows.insert(planId, row);
        emit phaseSelected(phases.at(row));
        repaint(previous);
        repaint(row);
    }
    return true;
}
