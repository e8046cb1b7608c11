#include "VELK_WIN/editors/signal/signalphaseselectPlanModel.h"

signalphaseselectPlanModel::signalphaseselectPlanModel(QObject* parent) : SignalPlanTableModel(parent, false, false)
{
}
