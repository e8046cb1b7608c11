#include "VELK_WIN/editors/traffic/DepartureDistributionEditor.h"

#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace DepartureDistributionLocal {
const QString kGroup = QStringLiteral("SIMULATION");
const QString kVehicleKey = QStringLiteral("mbVehiDistWithPossion");
const QString kPedestrianKey = QStringLiteral("mbPedestrianDistWithPossion");
} // namespace DepartureDistributionLocal

DepartureDistributionEditor::DepartureDistributionEditor(QWidget* parent) : QDialog(parent)
{
    const QString* texts = uiTextTable();
    mpPoisson = new QRadioButton(texts[484], this);
    mpPoisson->setObjectName(QStringLiteral("rbPoisson"));
    mpUniform = new QRadioButton(texts[485], this);
    mpUniform->setObjectName(QStringLiteral("rbUniform"));
    mpOk = new QPushButton(texts[856], this);
    mpOk->setObjectName(QStringLiteral("btnSave"));
    mpCancel = new QPushButton(texts[857], this);
    mpCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mpOk);
    buttons->addWidget(mpCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mpPoisson);
    layout->addWidget(mpUniform);
    layout->addLayout(buttons);

    setWindowTitle(texts[483]);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/images/images/VELK-icons_00.gif")));
    setAttribute(Qt::WA_ShowModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(int(300 / gScreenScaling), int(140 / gScreenScaling));
    connect(mpOk, &QPushButton::clicked, this, &DepartureDistributionEditor::save);
    connect(mpCancel, &QPushButton::clicked, this, &QDialog::close);
}

DepartureDistributionEditor* DepartureDistributionEditor::instance(QWidget* parent)
{
    static DepartureDistributionEditor* dialog = nullptr;
    if (!dialog)
        dialog = new DepartureDistributionEditor(parent);
    return dialog;
}

void DepartureDistributionEditor::openWindow(const QString& title, const QString& key, bool poisson)
{
    setWindowTitle(title);
    mKey = key;
    mbPoisson = poisson;
    (poisson ? mpPoisson : mpUniform)->setChecked(true);
    exec();
    if (!mGeometry.isEmpty())
        restoreGeometry(mGeometry);
}

void DepartureDistributionEditor::save()
{
    mbPoisson = mpPoisson->isChecked();
    std::unique_ptr<QSettings> settings = UserRegistry::open(DepartureDistributionLocal::kGroup);
    if (settings) {
        settings->setValue(mKey, mbPoisson);
        settings->sync();
    }
    close();
}

void DepartureDistributionEditor::closeEvent(QCloseEvent* event)
{
    mGeometry = saveGeometry();
    QDialog::closeEvent(event);
}

void DepartureDistributionEditor::editVehicleDistribution(QWidget* parent)
{
    DepartureDistributionEditor* dialog = instance(parent);
    dialog->openWindow(uiTextTable()[483], DepartureDistributionLocal::kVehicleKey, gSimuConfig.mbVehiDistWithPossion);
    gSimuConfig.mbVehiDistWithPossion = dialog->isPoisson();
}

void DepartureDistributionEditor::editPedestrianDistribution(QWidget* parent)
{
    using namespace DepartureDistributionLocal;
    std::unique_ptr<QSettings> settings = UserRegistry::open(kGroup);
    if (settings && settings->contains(kPedestrianKey))
        gSimuConfig.mbPedestrianDistWithPossion = settings->value(kPedestrianKey).toBool();
    settings.reset();
    // A dialog for this one use.
    DepartureDistributionEditor dialog(parent);
    dialog.openWindow(uiTextTable()[542], kPedestrianKey, gSimuConfig.mbPedestrianDistWithPossion);
    gSimuConfig.mbPedestrianDistWithPossion = dialog.isPoisson();
}
